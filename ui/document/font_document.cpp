#include "ui/document/font_document.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <span>

#include "core/file/file_write.h"
#include "core/font/font_formats.h"
#include "core/font/glyph_bitmap.h"
#include "core/values/c_name.h"
#include "ui/document/file_input.h"

namespace dotforge::ui {

FontDocument::FontDocument(QObject* parent) : QObject(parent) {}

Status FontDocument::open(const QString& path, const FontReadOptions& read) {
    Result<QByteArray> bytes = ReadFileBytes(path, static_cast<qint64>(kMaxFontBytes));
    if (!bytes.ok()) return bytes.error();
    std::vector<std::uint8_t> original(bytes->begin(), bytes->end());
    Result<LoadedFont> loaded = ReadFont(original, read);
    if (!loaded.ok()) {
        Error error = loaded.error();
        if (error.path.empty()) error.path = QFileInfo(path).absoluteFilePath().toStdString();
        return error;
    }
    path_ = path;
    read_ = read;
    original_ = std::move(original);
    font_ = std::move(*loaded);
    findCell();
    open_ = true;
    savedStamp_ = stamp();
    savedSize_ = QFileInfo(path_).size();
    modified_ = false;
    Q_EMIT tableReset();
    Q_EMIT modifiedChanged(false);
    return {};
}

void FontDocument::create(GlyphTable table) {
    path_.clear();
    read_ = {};
    original_.clear();
    font_ = LoadedFont{std::move(table), FontFormat::CTable, false};
    findCell();
    open_ = true;
    modified_ = false;
    Q_EMIT tableReset();
    Q_EMIT modifiedChanged(false);
}

void FontDocument::findCell() {
    const std::vector<TableGlyph>& glyphs = font_.table.glyphs;
    fixedCell_ = IsFixedCell(font_.table) && !glyphs.empty() && !glyphs.front().bitmap.empty();
    // A new table stays one of fixed cells however its glyphs stand.
    if (font_.format == FontFormat::CTable && original_.empty() && !glyphs.empty())
        fixedCell_ = true;
    cell_ = fixedCell_ ? glyphs.front().box() : CellBox(font_.table);
    // A cell of no pixels (a table of blank glyphs only) is edited as one pixel.
    cell_.width = std::max(cell_.width, 1);
    cell_.height = std::max(cell_.height, 1);
}

void FontDocument::close() {
    open_ = false;
    path_.clear();
    original_.clear();
    font_ = {};
    modified_ = false;
    Q_EMIT tableReset();
    Q_EMIT modifiedChanged(false);
}

GlyphPlane FontDocument::glyphPlane(int index) const {
    const TableGlyph& glyph = font_.table.glyphs.at(static_cast<std::size_t>(index));
    if (fixedCell_) return PlaneOf(glyph.bitmap);
    return PlaneOf(CellBitmap(cell_, glyph));
}

Status FontDocument::setGlyphPlane(int index, const GlyphPlane& plane) {
    TableGlyph& glyph = font_.table.glyphs.at(static_cast<std::size_t>(index));
    if (plane.width() != cell_.width || plane.height() != cell_.height) {
        Error error;
        error.code = ErrorCode::CellSizeMismatch;
        error.width = static_cast<std::uint64_t>(plane.width());
        error.height = static_cast<std::uint64_t>(plane.height());
        error.value = static_cast<std::uint64_t>(cell_.width);
        error.expected = static_cast<std::uint64_t>(cell_.height);
        return error;
    }
    GlyphBitmap bitmap = BitmapOf(plane);
    if (fixedCell_) {
        if (bitmap == glyph.bitmap) return {};
        glyph.bitmap = std::move(bitmap);
    } else {
        TableGlyph drawn = glyph;
        drawn.bitmap = std::move(bitmap);
        drawn.xOffset = cell_.xOffset;
        drawn.yOffset = cell_.yOffset;
        drawn = Trimmed(drawn);
        const TableGlyph was = Trimmed(glyph);
        if (drawn.bitmap == was.bitmap && drawn.box() == was.box()) return {};
        glyph = std::move(drawn);
    }
    setModified(true);
    Q_EMIT glyphChanged(index);
    return {};
}

void FontDocument::setGlyphs(int at, const std::vector<TableGlyph>& glyphs) {
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const int index = at + static_cast<int>(i);
        TableGlyph& glyph = font_.table.glyphs.at(static_cast<std::size_t>(index));
        if (glyph == glyphs[i]) continue;
        glyph = glyphs[i];
        setModified(true);
        Q_EMIT glyphChanged(index);
    }
}

void FontDocument::spliceGlyphs(int at, int count, std::vector<TableGlyph> glyphs) {
    auto& all = font_.table.glyphs;
    const auto begin = all.begin() + at;
    all.erase(begin, begin + count);
    all.insert(all.begin() + at, std::make_move_iterator(glyphs.begin()),
               std::make_move_iterator(glyphs.end()));
    setModified(true);
    Q_EMIT glyphsRearranged(std::min(at, glyphCount() - 1));
}

void FontDocument::setTable(GlyphTable table, int shown) {
    font_.table = std::move(table);
    findCell();
    setModified(true);
    Q_EMIT glyphsRearranged(std::clamp(shown, 0, glyphCount() - 1));
}

void FontDocument::moveBaseline(int rows, int shown) {
    GlyphTable& table = font_.table;
    for (TableGlyph& glyph : table.glyphs) glyph.yOffset += rows;
    table.ascent += rows;
    table.descent -= rows;
    table.bounds.yOffset += rows;
    cell_.yOffset += rows;
    setModified(true);
    // Every glyph's metrics changed: one new start rather than a signal per glyph.
    Q_EMIT glyphsRearranged(std::clamp(shown, 0, glyphCount() - 1));
}

bool FontDocument::codesFollowPlaces() const {
    return RulesOf(font_.format, font_.table).codesArePlaces();
}

bool FontDocument::inCFile() const {
    return !original_.empty() && FormatInfo(font_.format).inCSource;
}

std::uint32_t FontDocument::freeCodeAfter(int index) const {
    std::vector<std::uint32_t> codes;
    codes.reserve(font_.table.glyphs.size());
    for (const TableGlyph& glyph : font_.table.glyphs)
        if (glyph.code) codes.push_back(*glyph.code);
    std::sort(codes.begin(), codes.end());
    std::uint32_t code = 0;
    if (index >= 0 && index < glyphCount() && glyph(index).code)
        code = *glyph(index).code + 1;
    else if (!codes.empty())
        code = codes.back() + 1;
    for (auto at = std::lower_bound(codes.begin(), codes.end(), code);
         at != codes.end() && *at == code; ++at)
        ++code;
    return code;
}

TableGlyph FontDocument::blankGlyph(std::uint32_t code, int like) const {
    TableGlyph glyph;
    glyph.code = code;
    if (fixedCell_) {
        glyph.bitmap = GlyphBitmap(cell_.width, cell_.height);
        glyph.xOffset = cell_.xOffset;
        glyph.yOffset = cell_.yOffset;
        glyph.advance = cell_.width;
    }
    if (like >= 0 && like < glyphCount()) {
        const TableGlyph& model = this->glyph(like);
        glyph.advance = model.advance;
        // A font whose glyphs have names gives the new one its own.
        if (!model.name.empty())
            glyph.name = "uni" + QString::number(code, 16).toUpper().rightJustified(4, QChar(u'0'))
                                     .toStdString();
    }
    return glyph;
}

Status FontDocument::save() {
    const Result<std::vector<std::uint8_t>> bytes = RewriteFont(original_, read_, font_);
    if (!bytes.ok()) return bytes.error();
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    Status written = ReplaceFile(QFile::encodeName(path_).toStdString(), text);
    if (!written.ok()) {
        Error error = written.error();
        error.path = QFileInfo(path_).absoluteFilePath().toStdString();
        return error;
    }
    // What is on disk now is what later saves change; a C file's glyphs are read from it again,
    // as the core reads what it wrote.
    original_ = *bytes;
    savedStamp_ = stamp();
    savedSize_ = QFileInfo(path_).size();
    setModified(false);
    return {};
}

Status FontDocument::saveAs(const QString& path, FontFormat format) {
    FontWriteOptions write;
    write.gzip = IsGzipName(path.toStdString());
    write.table.name = CNameOfFile(path.toStdString(), "font");
    const Result<std::vector<std::uint8_t>> bytes = WriteFont(font_.table, format, write);
    if (!bytes.ok()) return bytes.error();
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (Status written = ReplaceFile(QFile::encodeName(path).toStdString(), text); !written.ok()) {
        Error error = written.error();
        error.path = QFileInfo(path).absoluteFilePath().toStdString();
        return error;
    }
    // The new file as the document's, read as it was written.
    FontReadOptions read;
    read.format = format;
    if (format == FontFormat::CTable || format == FontFormat::Gfx)
        read.table.name = write.table.name;
    return open(path, read);
}

bool FontDocument::changedOnDisk() const {
    if (!open_ || path_.isEmpty()) return false;
    const QFileInfo file(path_);
    return !file.exists() || stamp() != savedStamp_ || file.size() != savedSize_;
}

void FontDocument::setModified(bool modified) {
    if (modified_ == modified) return;
    modified_ = modified;
    Q_EMIT modifiedChanged(modified);
}

QDateTime FontDocument::stamp() const {
    return QFileInfo(path_).fileTime(QFileDevice::FileModificationTime);
}

}  // namespace dotforge::ui
