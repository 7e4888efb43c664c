#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/error/error.h"
#include "core/font/font_file.h"
#include "core/font/glyph_table.h"
#include "core/glyph/glyph_plane.h"
#include "ui/document/font_document.h"
#include "ui/document/glyph_document.h"
#include "ui/document/hex_target.h"
#include "ui/document/picture_document.h"

class QUndoStack;

namespace dotforge::ui {

// Everything the window edits, in one place: the editor's own glyph, the table open (if any),
// the pictures and where bytes go, which glyph the editor shows, and the one undo stack. The
// editor shows one glyph: the table's glyph at shownGlyph() while a table is open, else its own.
// Every edit of it is one step on the document that holds it, pushed once; views follow the
// signals here and never write the glyph themselves.
class EditSession : public QObject {
    Q_OBJECT

  public:
    // A session of a blank 16 x 16 glyph and no table.
    explicit EditSession(QObject* parent = nullptr);

    GlyphDocument& glyph() { return *glyph_; }
    const GlyphDocument& glyph() const { return *glyph_; }
    PictureDocument& pictures() { return *pictures_; }
    const PictureDocument& pictures() const { return *pictures_; }
    // The picture in use as pixels of the size the fields hold, by the picture settings.
    Result<OneBitPicture> picturePixels();
    FontDocument& font() { return *font_; }
    const FontDocument& font() const { return *font_; }
    // Every step of the session, to undo and redo.
    QUndoStack& undoStack() { return *undoStack_; }

    // The glyph the editor shows, and its cells.
    const GlyphPlane& plane() const;
    int columns() const { return plane().width(); }
    int rows() const { return plane().height(); }
    bool isLit(int column, int row) const { return plane().isLit(column, row); }
    // All its cells as a rectangle, (0, 0) to (columns - 1, rows - 1).
    QRect bounds() const { return {0, 0, columns(), rows()}; }
    // The size fields' texts: the table's cell while a table is open, else as typed.
    const GlyphDocument::SizeTexts& sizeTexts() const;

    // The glyph of the table in the editor, or -1 (no table, or none of its glyphs).
    int shownGlyph() const { return shown_; }
    bool showsTableGlyph() const { return shown_ >= 0; }
    // Brings the table's glyph at index into the editor.
    void showGlyph(int index);

    // Edits of the glyph shown, each one step to undo (Steps of one stroke merge into one).
    void toggle(QPoint cell);
    // The glyph shown becomes after. In a table it is drawn into the cell, cut or padded at the
    // right and bottom: true when it had to be.
    bool changePlane(const QString& name, const GlyphPlane& after, int stroke = 0);
    // A glyph of a size of its own (read from a text, a new canvas): the editor's own glyph takes
    // it with its size, the size fields showing it; a table's glyph is fitted into the cell (true
    // when it had to be).
    bool takeGlyph(const QString& name, const GlyphPlane& plane);
    // A size field's text changed (field 0 columns, 1 rows): the editor's own glyph takes the
    // size and is cleared; edits of one field's session merge into one step.
    void resizeFromField(int field, int fieldSession, const QString& text);
    // A number for the steps of a new stroke, which merge into one.
    int newStroke() { return ++strokes_; }

    // How Glyph -> Hex, B/W Image -> Hex and Hex -> Glyph lay out and write bytes.
    const HexTarget& hexTarget() const { return hexTarget_; }
    void setHexTarget(const HexTarget& target);

    // The table: read from a file, made new, closed, saved. Opening, making and closing a table
    // forget the steps to undo, which were another table's; saving marks where the steps lead back
    // to the file. On failure nothing changes.
    Status openFont(const QString& path, const FontReadOptions& read = {});
    void createTable(GlyphTable table);
    void closeFont();
    Status saveFont();
    Status saveFontAs(const QString& path, FontFormat format);
    // True while the table has changes that its file does not hold: its steps do not lead back
    // to where it was read or last saved.
    bool isModified() const;

    // The table's operations, each one step to undo; each fails, changing nothing, where the
    // table or its format does not allow it.
    // A blank glyph after the glyph at current (at the end where codes are places).
    Status addGlyph(int current);
    // Removes the glyphs at those places (in order).
    Status removeGlyphs(const std::vector<int>& glyphs);
    Status setGlyphCode(int index, std::uint32_t code);
    // The glyphs at those places (in order) advance by advance.
    Status setAdvance(const std::vector<int>& glyphs, int advance);
    Status setCellSize(int width, int height);
    // The baseline goes under this many rows from the cell's top.
    Status setBaseline(int rowsAbove);
    // Glyphs brought from elsewhere over the glyph at and those after it, each keeping its code;
    // how many there was room for.
    std::size_t pasteGlyphs(int at, const std::vector<TableGlyph>& glyphs);

  Q_SIGNALS:
    // The table was read, made, closed, or its glyphs added, removed or renumbered: its views
    // start again. Sent before the session says which glyph it shows, so that views of the table
    // are in step with it by then.
    void tableRestarted();
    // Glyphs first to first + count - 1 of the table changed, before the glyph shown follows.
    void glyphsChanged(int first, int count);
    // Cells of the glyph shown changed: the rectangle of cells touched.
    void cellsChanged(QRect cells);
    // The glyph shown has another width or height.
    void dimensionsChanged();
    void sizeTextsChanged();
    // Another glyph of the table is shown, or none (-1).
    void shownGlyphChanged(int index);
    // A table was opened, made, closed or saved as another file.
    void tableChanged();
    void modifiedChanged(bool modified);
    void hexTargetChanged();

  private:
    // The table's glyph at shown_ drawn anew in the cell; what changed is announced.
    void refreshShown();
    // The plane shown before a change, and the signals of what the change made of it.
    void announce(const GlyphPlane& before);
    // The table's own changes, relayed to the views, then followed by the glyph shown.
    void followTableReset();
    void followGlyphsChanged(int first, int count);
    void followGlyphsRearranged(int index);
    // Pushes the glyph shown in the table as after, unless nothing changed.
    void pushTableGlyph(const QString& name, TableGlyph after, int stroke);

    GlyphDocument* glyph_;
    PictureDocument* pictures_;
    FontDocument* font_;
    QUndoStack* undoStack_;
    HexTarget hexTarget_;
    int shown_ = -1;
    GlyphPlane shownPlane_{1, 1};  // the table's glyph at shown_, drawn in its cell
    GlyphDocument::SizeTexts cellTexts_;
    int strokes_ = 0;
    bool modified_ = false;
};

}  // namespace dotforge::ui
