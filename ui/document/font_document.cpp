/*
 * Holds one open font together with the bytes it was read from, and moves both between disk,
 * memory and the views. Opening reads, parses and only then replaces the members; the edit calls
 * change the glyph table in place and announce it by signal; saving rewrites the kept bytes and
 * notes the file's new time and size. Those two values are what the check for changes on disk
 * compares against, so they are taken again after each successful write.
 */
#include "ui/document/font_document.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <span>

#include "core/file/file_write.h"
#include "core/values/c_name.h"
#include "ui/document/file_input.h"

namespace dotforge::ui {
namespace {

// The error, naming the file's full path when it names none.
Error InFile(Error error, const QString& path) {
    if (error.path.empty()) error.path = QFileInfo(path).absoluteFilePath().toStdString();
    return error;
}

// An error from the write has its path overwritten with the absolute one, where InFile keeps a
// path that is already set.
Status Replace(const QString& path, const std::vector<std::uint8_t>& bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    Status written = ReplaceFile(QFile::encodeName(path).toStdString(), text);
    if (!written.ok()) {
        Error error = written.error();
        error.path = QFileInfo(path).absoluteFilePath().toStdString();
        return error;
    }
    return {};
}

}  // namespace

FontDocument::FontDocument(QObject* parent) : QObject(parent) {}

// Both steps that can fail run on locals before the first member is assigned, which is what keeps
// the old document whole on failure.
Status FontDocument::open(const QString& path, const FontReadOptions& read) {
    Result<QByteArray> bytes = ReadFileBytes(path, static_cast<qint64>(kMaxFontBytes));
    if (!bytes.ok()) return bytes.error();
    std::vector<std::uint8_t> original(bytes->begin(), bytes->end());
    Result<LoadedFont> loaded = ReadFont(original, read);
    if (!loaded.ok()) return InFile(loaded.error(), path);
    path_ = path;
    read_ = read;
    original_ = std::move(original);
    font_ = std::move(*loaded);
    cell_ = EditCellOf(font_.table, false);
    open_ = true;
    // stamp() reads path_, so this has to come after path_ is set.
    savedStamp_ = stamp();
    savedSize_ = QFileInfo(path_).size();
    Q_EMIT tableReset();
    return {};
}

// With path_ empty changedOnDisk() answers false, and with original_ empty inCFile() does too,
// although the format is CTable.
void FontDocument::create(GlyphTable table) {
    path_.clear();
    read_ = {};
    original_.clear();
    font_ = LoadedFont{std::move(table), FontFormat::CTable, false};
    // A new table stays one of fixed cells however its glyphs stand.
    cell_ = EditCellOf(font_.table, true);
    open_ = true;
    Q_EMIT tableReset();
}

void FontDocument::close() {
    open_ = false;
    path_.clear();
    original_.clear();
    font_ = {};
    cell_ = {};
    Q_EMIT tableReset();
}

GlyphPlane FontDocument::glyphPlane(int index) const {
    return PlaneInCell(glyph(index), cell_);
}

// The format alone does not decide: a table from create() is a CTable as well, but has no source
// bytes whose array must be kept.
bool FontDocument::inCFile() const {
    return !original_.empty() && FormatInfo(font_.format).inCSource;
}

void FontDocument::setGlyphs(int at, const std::vector<TableGlyph>& glyphs) {
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        font_.table.glyphs.at(static_cast<std::size_t>(at) + i) = glyphs[i];
    Q_EMIT glyphsChanged(at, static_cast<int>(glyphs.size()));
}

// The insert position is computed afresh because erase invalidates iterators from there on. The
// index announced is held to the last glyph: with 10 glyphs, removing 2 at 8 and adding none
// leaves 8, so 7 is shown.
void FontDocument::spliceGlyphs(int at, int count, std::vector<TableGlyph> glyphs) {
    auto& all = font_.table.glyphs;
    const auto begin = all.begin() + at;
    all.erase(begin, begin + count);
    all.insert(all.begin() + at, std::make_move_iterator(glyphs.begin()),
               std::make_move_iterator(glyphs.end()));
    Q_EMIT glyphsRearranged(std::min(at, glyphCount() - 1));
}

void FontDocument::setTable(GlyphTable table, int shown) {
    font_.table = std::move(table);
    // The fixed flag is carried over from the old cell, so a table begun by create() stays one of
    // fixed cells.
    cell_ = EditCellOf(font_.table, cell_.fixed);
    Q_EMIT glyphsRearranged(std::clamp(shown, 0, glyphCount() - 1));
}

void FontDocument::moveBaseline(int rows, int shown) {
    MoveBaseline(font_.table, rows);
    // The cell's offset moves by the same rows as the glyphs' metrics; without this the glyphs
    // would shift within the cell.
    cell_.box.yOffset += rows;
    // Every glyph's metrics changed: one new start rather than a signal per glyph.
    Q_EMIT glyphsRearranged(std::clamp(shown, 0, glyphCount() - 1));
}

Status FontDocument::save() {
    const Result<std::vector<std::uint8_t>> bytes = RewriteFont(original_, read_, font_);
    if (!bytes.ok()) return bytes.error();
    if (Status written = Replace(path_, *bytes); !written.ok()) return written;
    // What is on disk now is what later saves change; a C file's glyphs are read from it again,
    // as the core reads what it wrote.
    original_ = *bytes;
    // Taken after the write, or changedOnDisk() would report the document's own save.
    savedStamp_ = stamp();
    savedSize_ = QFileInfo(path_).size();
    return {};
}

Status FontDocument::saveAs(const QString& path, FontFormat format) {
    FontWriteOptions write;
    write.gzip = IsGzipName(path.toStdString());
    write.table.name = CNameOfFile(path.toStdString(), "font");
    const Result<std::vector<std::uint8_t>> bytes = WriteFont(font_.table, format, write);
    if (!bytes.ok()) return bytes.error();
    if (Status written = Replace(path, *bytes); !written.ok()) return written;
    // The new file as the document's, read as it was written.
    FontReadOptions read;
    read.format = format;
    // A C source is read back by the name just written, so that open() picks this table.
    if (FormatInfo(format).inCSource) read.table.name = write.table.name;
    return open(path, read);
}

bool FontDocument::changedOnDisk() const {
    if (!open_ || path_.isEmpty()) return false;
    const QFileInfo file(path_);
    return !file.exists() || stamp() != savedStamp_ || file.size() != savedSize_;
}

QDateTime FontDocument::stamp() const {
    return QFileInfo(path_).fileTime(QFileDevice::FileModificationTime);
}

}  // namespace dotforge::ui
