/*
 * Lays out and paints one item of the glyph list as a zoomed picture with its code underneath.
 * setCell fixes the cell and zoom that sizeHint measures with; paint takes the picture and the
 * label from the model through the index and applies the same zoom. The cell must therefore match
 * the table shown, or pictures and item sizes disagree.
 */
#include "ui/views/glyph_cell_delegate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "ui/views/glyph_table_model.h"

namespace dotforge::ui {
namespace {

constexpr int kMargin = 3;
constexpr int kLabelHeight = 14;
constexpr int kLabelWidth = 44;

}  // namespace

GlyphCellDelegate::GlyphCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void GlyphCellDelegate::setCell(QSize cell) {
    // At least 1 x 1, so the division below cannot be by zero.
    cell_ = cell.expandedTo({1, 1});
    // Whole-number zoom: a height of 8 gives 4, 16 gives 2, 24 gives 1; 40 would give 0 and is
    // raised to 1.
    zoom_ = std::clamp(32 / cell_.height(), 1, 4);
}

QSize GlyphCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // An 8 x 16 cell at zoom 2 is 16 wide, less than the label's 44, so the item becomes 50 x 52
    // with its margins.
    const int width = std::max(cell_.width() * zoom_, kLabelWidth);
    return {width + 2 * kMargin, cell_.height() * zoom_ + kLabelHeight + 2 * kMargin};
}

void GlyphCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette& palette = option.palette;
    if (selected) painter->fillRect(option.rect, palette.highlight());
    const QImage glyph = index.data(Qt::DecorationRole).value<QImage>();
    const QSize shown = glyph.size() * zoom_;
    const QRect area = option.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QRect target(area.left() + (area.width() - shown.width()) / 2, area.top(), shown.width(),
                       shown.height());
    painter->drawImage(target, glyph);
    painter->setPen(selected ? palette.color(QPalette::HighlightedText)
                             : palette.color(QPalette::Text));
    QFont small = option.font;
    // pointSizeF is -1 for a font sized in pixels; the lower limit of 6 covers that case too.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
    painter->setFont(small);
    painter->drawText(QRect(area.left(), target.bottom() + 1, area.width(), kLabelHeight),
                      Qt::AlignHCenter | Qt::AlignVCenter,
                      index.data(GlyphTableModel::kCodeRole).toString());
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(palette.color(QPalette::Highlight), 1, Qt::DotLine));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is
        // shrunk to stay inside the item.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

}  // namespace dotforge::ui
