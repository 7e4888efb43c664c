/*
 * Carries glyphs over the clipboard by writing them as a small BDF font and parsing such a font
 * back. Both directions go through the core's font writer and reader, so what is pasted is bound
 * by what BDF can hold.
 */
#include "ui/document/glyph_clipboard.h"

#include <span>
#include <string>

#include "core/font/font_file.h"

namespace dotforge::ui {
namespace {

// The most a clipboard's glyphs are read from: far more than any font's BDF text copied by hand.
constexpr qsizetype kMaxGlyphsBytes = qsizetype{32} << 20;

}  // namespace

std::unique_ptr<QMimeData> GlyphsMimeData(const GlyphTable& table, const std::vector<int>& glyphs) {
    GlyphTable copied;
    copied.name = table.name.empty() ? "glyphs" : table.name;
    copied.ascent = table.ascent;
    copied.descent = table.descent;
    for (const int index : glyphs)
        copied.glyphs.push_back(table.glyphs.at(static_cast<std::size_t>(index)));
    // Measured over the copied glyphs alone, so it has to follow the loop.
    copied.bounds = BoundingBox(copied);
    auto data = std::make_unique<QMimeData>();
    const Result<std::vector<std::uint8_t>> bdf = WriteFont(copied, FontFormat::Bdf);
    // When writing fails the caller still gets an object, one with no data in it.
    if (!bdf.ok()) return data;
    const QByteArray bytes(reinterpret_cast<const char*>(bdf->data()),
                           static_cast<qsizetype>(bdf->size()));
    data->setData(QString::fromLatin1(kGlyphsMimeType), bytes);
    data->setText(QString::fromUtf8(bytes));
    return data;
}

std::optional<std::vector<TableGlyph>> GlyphsOfMimeData(const QMimeData& data) {
    QByteArray bytes = data.data(QString::fromLatin1(kGlyphsMimeType));
    // Text is tried only when the own type is absent or empty; own data that does not parse gives
    // no glyphs, without a second try.
    if (bytes.isEmpty() && data.hasText()) bytes = data.text().toUtf8();
    if (bytes.isEmpty() || bytes.size() > kMaxGlyphsBytes) return std::nullopt;
    const std::span<const std::uint8_t> view(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()),
        static_cast<std::size_t>(bytes.size()));
    FontReadOptions read;
    read.format = FontFormat::Bdf;
    Result<LoadedFont> font = ReadFont(view, read);
    if (!font.ok() || font->table.glyphs.empty()) return std::nullopt;
    return std::move(font->table.glyphs);
}

}  // namespace dotforge::ui
