#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "core/error/error.h"
#include "core/font/font_file.h"
#include "core/glyph/glyph_plane.h"

namespace dotforge::ui {

// A font or glyph table open in the window: the file it came from, as it was read, and its
// glyphs as they are edited. Each glyph is edited in the table's cell (the box that holds every
// glyph, from descent to ascent), so that glyphs of a proportional font stand on one baseline in
// the editor; a fixed-cell table's glyphs are their cells. Saving writes the file back in its
// format, a C file changed only where its glyphs changed, replacing the file whole.
class FontDocument : public QObject {
    Q_OBJECT

  public:
    explicit FontDocument(QObject* parent = nullptr);

    // Reads the file; on failure the document stays as it was. choice says which table of a C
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
    // True when every glyph fills one cell (PSF, Unifont hex, C tables, most BDF fonts of a
    // console): the cell's size is the table's, and every glyph keeps it.
    bool fixedCell() const { return fixedCell_; }
    // The cell in which every glyph is edited.
    const FontBox& cell() const { return cell_; }

    // The glyph at index drawn in the cell.
    GlyphPlane glyphPlane(int index) const;
    // The glyph at index takes the plane's pixels, drawn in the cell. A proportional font's glyph
    // is cut to its ink, its advance kept; a fixed cell's glyph takes the plane as it is. Planes
    // of another size than the cell are refused in a fixed-cell table.
    Status setGlyphPlane(int index, const GlyphPlane& plane);

    // Changes since the file was read or last saved.
    bool isModified() const { return modified_; }
    // The window says so where its undo steps lead back to the file as saved, or away from it.
    void setModified(bool modified);

    // The edits of the table as a whole that its undo steps make, each announced. Indexes are
    // checked by the callers.
    const TableGlyph& glyph(int index) const {
        return font_.table.glyphs.at(static_cast<std::size_t>(index));
    }
    // The glyphs from at on become these, as many as given: pixels, code, metrics and all.
    void setGlyphs(int at, const std::vector<TableGlyph>& glyphs);
    // Removes count glyphs from at and puts these in their place.
    void spliceGlyphs(int at, int count, std::vector<TableGlyph> glyphs);
    // The whole table becomes this one (a new cell size); the file stays the document's. Views
    // start again at the glyph shown.
    void setTable(GlyphTable table, int shown);
    // Moves the baseline down by rows (up when negative): every glyph stays where it is in the
    // cell and stands that much higher above the baseline. Views start again at the glyph shown.
    void moveBaseline(int rows, int shown);

    // True when a glyph's code is its place in the table (C tables, GFX fonts, PSF): glyphs are
    // added at the end only, and their codes are not set one by one.
    bool codesFollowPlaces() const;
    // True for a table read from a C file, whose array keeps its length and its cells: glyphs
    // are added at its end, but none removed and the cell size kept.
    bool inCFile() const;
    // The first code after the glyph's own that no glyph has, for a glyph added after it.
    std::uint32_t freeCodeAfter(int index) const;
    // A blank glyph of the code, as the table's glyphs are: a fixed cell blank, a proportional
    // glyph of no pixels advancing as the glyph at like does.
    TableGlyph blankGlyph(std::uint32_t code, int like) const;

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
    // A glyph changed: its pixels, code or metrics.
    void glyphChanged(int index);
    // Glyphs were removed or added, or the cell changed: every view of the glyphs starts again,
    // showing the glyph at index.
    void glyphsRearranged(int index);
    void modifiedChanged(bool modified);

  private:
    QDateTime stamp() const;
    // The cell every glyph is edited in, from the table as it is.
    void findCell();

    bool open_ = false;
    QString path_;
    FontReadOptions read_;
    std::vector<std::uint8_t> original_;  // the file's bytes as read or last saved
    LoadedFont font_;
    bool fixedCell_ = false;
    FontBox cell_;
    bool modified_ = false;
    QDateTime savedStamp_;
    qint64 savedSize_ = -1;
};

}  // namespace dotforge::ui
