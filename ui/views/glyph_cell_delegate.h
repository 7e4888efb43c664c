#pragma once

#include <QStyledItemDelegate>

namespace dotforge::ui {

// Paints a glyph of GlyphTableModel: its pixels zoomed, white on black as the editor grid shows
// them, above its code. Every item has the size of the table's cell at the zoom, so that a view
// with uniform item sizes lays out even Unifont's tens of thousands of glyphs at once and paints
// only those in sight.
class GlyphCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    explicit GlyphCellDelegate(QObject* parent = nullptr);

    // The table's cell in glyph pixels; the zoom follows from it, so that glyphs show between
    // about 24 and 48 screen pixels high.
    void setCell(QSize cell);
    int zoom() const { return zoom_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    QSize cell_{8, 16};
    int zoom_ = 2;
};

}  // namespace dotforge::ui
