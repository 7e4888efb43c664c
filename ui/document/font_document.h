#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/error/error.h"
#include "core/font/font_file.h"
#include "core/font/font_formats.h"
#include "core/font/table_operations.h"
#include "core/glyph/glyph_plane.h"

namespace dotforge::ui {

// A font or glyph table open in the window: the file it came from, as it was read, and its
// glyphs as they are edited. Each glyph is edited in the table's cell
// (core/font/table_operations.h), so that glyphs of a proportional font stand on one baseline in
// the editor; a fixed-cell table's glyphs are their cells. Saving writes the file back in its
// format, a C file changed only where its glyphs changed, replacing the file whole.
class FontDocument : public QObject {
    Q_OBJECT

  public:
    explicit FontDocument(QObject* parent = nullptr);

    // Reads the file; on failure the document stays as it was. read says which table of a C
    // file, and its shape where the file does not say it.
    Status open(const QString& path, const FontReadOptions& read = {});
    // Starts a table of no file, as a C table: saving it asks for a file (saveAs).
    void create(GlyphTable table);
    // Forgets the table: no file is open afterwards.
    void close();

    bool isOpen() const { return open_; }
    // The file's path; empty for a table of no file yet.
    const QString& path() const { return path_; }
    FontFormat format() const { return font_.format; }
    const GlyphTable& table() const { return font_.table; }
    int glyphCount() const { return static_cast<int>(font_.table.glyphs.size()); }
    const TableGlyph& glyph(int index) const {
        return font_.table.glyphs.at(static_cast<std::size_t>(index));
    }
    // The cell in which every glyph is edited, and whether it is every glyph's own.
    const EditCell& editCell() const { return cell_; }
    const FontBox& cell() const { return cell_.box; }
    bool fixedCell() const { return cell_.fixed; }
    // The glyph at index drawn in the cell.
    GlyphPlane glyphPlane(int index) const;

    // What the table's format allows of it.
    TableRules rules() const { return RulesOf(font_.format, font_.table); }
    // True for a table read from a C file, whose array keeps its length and its cells: glyphs
    // are added at its end, but none removed and the cell size kept.
    bool inCFile() const;

    // The changes that the table's undo steps make, each announced. Indexes are checked by the
    // callers.
    // The glyphs from at on become these, as many as given: pixels, code, metrics and all.
    void setGlyphs(int at, const std::vector<TableGlyph>& glyphs);
    // Removes count glyphs from at and puts these in their place.
    void spliceGlyphs(int at, int count, std::vector<TableGlyph> glyphs);
    // The whole table becomes this one (a new cell size); the file stays the document's.
    void setTable(GlyphTable table, int shown);
    // Moves the baseline down by rows (up when negative), every glyph staying where it is in the
    // cell.
    void moveBaseline(int rows, int shown);

    // Writes the table back to its file, replacing it whole; on failure the file and the
    // document stay as they were.
    Status save();
    // Writes the table to another file in format (gzip'd when the name ends in ".gz"), which is
    // the document's file from then on, read back as a fresh open would; on failure the file and
    // the document stay as they were. A C table or GFX font takes its name from the file's.
    Status saveAs(const QString& path, FontFormat format);
    // True when the file on disk is no longer the one read or saved here (another program wrote
    // it, or it is gone): the window asks before it overwrites it.
    bool changedOnDisk() const;

  Q_SIGNALS:
    // A table was opened or closed: every view of it starts again.
    void tableReset();
    // Glyphs from first on changed, count of them: their pixels, codes or metrics.
    void glyphsChanged(int first, int count);
    // Glyphs were removed or added, or the cell changed: every view of the glyphs starts again,
    // showing the glyph at index.
    void glyphsRearranged(int index);

  private:
    QDateTime stamp() const;

    bool open_ = false;
    QString path_;
    FontReadOptions read_;
    std::vector<std::uint8_t> original_;  // the file's bytes as read or last saved
    LoadedFont font_;
    EditCell cell_;
    QDateTime savedStamp_;
    qint64 savedSize_ = -1;
};

}  // namespace dotforge::ui
