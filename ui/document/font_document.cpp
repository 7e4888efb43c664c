#include "ui/document/font_document.h"

#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <span>

#include "core/file/file_write.h"
#include "core/font/glyph_bitmap.h"
#include "ui/document/file_input.h"

namespace dotforge::ui {

std::string CNameOf(const QString& path) {
    std::string name;
    for (const QChar c : QFileInfo(path).baseName()) {
        const char latin = c.toLatin1();
        name += (c.unicode() < 0x80 && (std::isalnum(static_cast<unsigned char>(latin)) != 0))
                    ? latin
                    : '_';
    }
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())) != 0)
        name.insert(name.begin(), '_');
    return name;
}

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
    fixedCell_ = IsFixedCell(font_.table) && !font_.table.glyphs.empty() &&
                 !font_.table.glyphs.front().bitmap.empty();
    cell_ = fixedCell_ ? font_.table.glyphs.front().box() : CellBox(font_.table);
    // A cell of no pixels (a table of blank glyphs only) is edited as one pixel.
    cell_.width = std::max(cell_.width, 1);
    cell_.height = std::max(cell_.height, 1);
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
    fixedCell_ = true;
    cell_ = font_.table.glyphs.empty() ? FontBox{1, 1, 0, 0} : font_.table.glyphs.front().box();
    cell_.width = std::max(cell_.width, 1);
    cell_.height = std::max(cell_.height, 1);
    open_ = true;
    modified_ = false;
    Q_EMIT tableReset();
    Q_EMIT modifiedChanged(false);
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
    write.table.name = CNameOf(path);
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
