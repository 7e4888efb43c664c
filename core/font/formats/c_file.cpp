/*
 * Finds the tables in C source text, settles which one is meant and hands it to the GFX or the
 * plain array code. Reading and updating both parse the text and then go through the same choice,
 * so one name picks the same table in both. Whether the found table has GFX parts decides the
 * branch from there on. What is found points into the parsed source, which must therefore outlive
 * it.
 */
#include "core/font/c_file.h"

#include <set>

#include "core/font/formats/c_tables.h"

namespace dotforge {
namespace {

using font_internal::CDeclaration;
using font_internal::CSource;
using font_internal::GfxParts;
using font_internal::PlainParts;

// The tables of the source, with what each is made of.
struct Found {
    std::string name;
    // Set for a GFX font only, in which case plain stays empty.
    std::optional<GfxParts> gfx;
    // The cells and, when there is one, their width array, otherwise null.
    PlainParts plain;
};

// Works in three passes, because an array is a table of its own only if nothing else uses it. GFX
// fonts claim their bitmaps and glyphs, cell arrays claim their widths, and what is left is
// listed. A source with digits and digits_widths therefore lists digits alone. GFX fonts come
// first, wherever they stand in the source.
std::vector<Found> TablesOf(const CSource& source) {
    std::vector<Found> tables;
    std::set<const CDeclaration*> parts;
    for (const CDeclaration& declaration : source.declarations)
        if (auto gfx = font_internal::GfxPartsOf(source, declaration)) {
            tables.push_back({declaration.name, gfx, {}});
            parts.insert(gfx->bitmaps);
            parts.insert(gfx->glyphs);
        }
    // Needs its own pass: a width array may be declared before its cells and would otherwise be
    // listed before it is claimed.
    for (const CDeclaration& declaration : source.declarations)
        if (declaration.isArray() && declaration.numeric && !declaration.numbers.empty())
            if (const CDeclaration* widths = font_internal::WidthsOf(source, declaration))
                parts.insert(widths);
    for (const CDeclaration& declaration : source.declarations)
        if (declaration.isArray() && declaration.numeric && !declaration.numbers.empty() &&
            !parts.contains(&declaration))
            tables.push_back({declaration.name,
                              std::nullopt,
                              {&declaration, font_internal::WidthsOf(source, declaration)}});
    return tables;
}

Result<Found> Choose(const CSource& source, const std::string& name) {
    const std::vector<Found> tables = TablesOf(source);
    if (name.empty()) {
        // Without a name the choice must be unambiguous, so exactly one table is accepted.
        if (tables.size() == 1) return tables.front();
        Error error;
        error.code = tables.empty() ? ErrorCode::NoArray : ErrorCode::SeveralTables;
        // Names the candidates, as in "small, large", so that the caller can pick one; with no
        // tables the subject stays empty.
        for (const Found& table : tables)
            error.subject += (error.subject.empty() ? "" : ", ") + table.name;
        return error;
    }
    for (const Found& table : tables)
        if (table.name == name) return table;
    // An array that holds more than numbers: reading it says where.
    const CDeclaration* declaration = source.find(name);
    // This also lets an array that TablesOf left out as a part, such as a width array, be read
    // when it is asked for by name. It is then taken as plain cells without widths.
    if (declaration != nullptr && declaration->isArray())
        return Found{name, std::nullopt, {declaration, nullptr}};
    Error error;
    error.code = ErrorCode::NoArray;
    error.subject = name;
    return error;
}

}  // namespace

Result<std::vector<CFileTable>> ListCFileTables(std::string_view text) {
    const Result<CSource> source = font_internal::ParseCSource(text);
    if (!source.ok()) return source.error();
    std::vector<CFileTable> tables;
    // The size listed for a plain array is its count of numbers, not of glyphs, since the cell
    // shape is not known yet. GFX fonts list 0.
    for (const Found& found : TablesOf(*source))
        tables.push_back({found.name, found.gfx ? FontFormat::Gfx : FontFormat::CTable,
                          found.gfx ? 0 : found.plain.cells->numbers.size()});
    return tables;
}

Result<GlyphTable> ReadCFile(std::string_view text, const CTableChoice& choice,
                             FontFormat* format) {
    // Checked before parsing, so that oversized text costs no work.
    if (text.size() > kMaxFontBytes) {
        Error error;
        error.code = ErrorCode::FontTooLarge;
        error.kind = "C";
        error.value = text.size();
        error.expected = kMaxFontBytes;
        error.flags = 1;
        return error;
    }
    const Result<CSource> source = font_internal::ParseCSource(text);
    if (!source.ok()) return source.error();
    const Result<Found> found = Choose(*source, choice.name);
    if (!found.ok()) return found.error();
    // Set as soon as the table is chosen, so it holds a value even if reading the table then
    // fails; earlier failures leave it untouched.
    if (format != nullptr) *format = found->gfx ? FontFormat::Gfx : FontFormat::CTable;
    if (found->gfx) return font_internal::ReadGfx(text, *found->gfx);
    return font_internal::ReadPlain(text, found->plain, choice.shape);
}

Result<std::string> UpdateCFile(std::string_view text, const CTableChoice& choice,
                                const GlyphTable& edited) {
    const Result<CSource> source = font_internal::ParseCSource(text);
    if (!source.ok()) return source.error();
    const Result<Found> found = Choose(*source, choice.name);
    if (!found.ok()) return found.error();
    // The edits hold offsets into text, so they must be applied to the very text that was parsed.
    // The choice must carry the same shape as the one used for reading, or the bytes would be
    // divided into other cells.
    const auto edits = found->gfx
                           ? font_internal::GfxEdits(text, *found->gfx, edited)
                           : font_internal::PlainEdits(text, found->plain, choice.shape, edited);
    if (!edits.ok()) return edits.error();
    return font_internal::ApplyEdits(text, *edits);
}

}  // namespace dotforge
