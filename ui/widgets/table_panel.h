#pragma once

#include <QFrame>
#include <vector>

#include "ui/views/glyph_list_view.h"

class QLabel;
class QLineEdit;

namespace dotforge::ui {

class EditSession;
class FontDocument;
class GlyphCellDelegate;
class GlyphTableModel;

// The panel that shows the open table's glyphs beside the window's own regions, when a table is
// open: every glyph with its code, the one the editor shows selected. Choosing a glyph (a click,
// the arrow and page keys, typing its character) reports it; a line under them says how it
// stands. Under that, a line of sample text typed by the user is set in the font by its metrics,
// at 1:1 and zoomed, again after every edit.
class TablePanel : public QFrame {
    Q_OBJECT

  public:
    // Its width at the design size.
    static constexpr int kDesignWidth = 300;

    explicit TablePanel(const EditSession& session, QWidget* parent = nullptr);

    // Selects the glyph alone.
    void setCurrentGlyph(int index);
    int currentGlyph() const;
    // The glyphs selected (Shift and Ctrl with a click or the keys select several), in the
    // table's order; the current glyph when none is.
    std::vector<int> selectedGlyphs() const;
    GlyphListView* view() const { return view_; }

  Q_SIGNALS:
    void glyphChosen(int index);

  private:
    // Sets the sample text in the table as it is now.
    void showSample();
    // The current glyph's code, character, box and advance under the view.
    void showGlyphInfo();

    const EditSession& session_;
    const FontDocument* font_;
    GlyphTableModel* model_;
    GlyphCellDelegate* delegate_;
    GlyphListView* view_;
    QLabel* glyphInfo_;
    QLineEdit* sampleField_;
    QLabel* sampleActual_;
    QLabel* sampleZoomed_;
};

}  // namespace dotforge::ui
