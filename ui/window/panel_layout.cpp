/*
 * Keeps a list of child items, each with a way of being placed and a design rectangle, and turns
 * that list into widget rectangles whenever Qt calls setGeometry. The public add methods differ in
 * the entry they append through add. Order matters: each docked strip is cut from the rectangle
 * that earlier ones left, and a fill or a half takes that rectangle as it stands, so strips must
 * be added before them. Pinned and stretched children ignore the strips and may overlap them.
 */
#include "ui/window/panel_layout.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>

namespace dotforge::ui {
namespace {

// A parent smaller than the distances kept around a child would give a negative size; it becomes
// zero instead.
QRect Sized(int left, int top, int width, int height) {
    return {left, top, std::max(width, 0), std::max(height, 0)};
}

}  // namespace

PanelLayout::PanelLayout(QWidget* parent, QSize designSize)
    : QLayout(parent), designSize_(designSize) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

PanelLayout::~PanelLayout() {
    // The layout owns the items it holds, as Qt expects of a QLayout subclass. Deleting an item
    // leaves its widget alone, which belongs to its parent widget.
    for (const Entry& entry : entries_) delete entry.item;
}

void PanelLayout::add(QWidget* widget, Placement placement, QRect design) {
    // Gives the widget the layout's parent widget, so the positions in setGeometry are in that
    // parent's coordinates.
    addChildWidget(widget);
    entries_.append({new QWidgetItem(widget), placement, design});
    invalidate();
}

void PanelLayout::addPinned(QWidget* widget, QRect design) {
    add(widget, Placement::Pinned, design);
}
void PanelLayout::addStretched(QWidget* widget, QRect design) {
    add(widget, Placement::Stretched, design);
}
void PanelLayout::addDockedBottom(QWidget* widget, int height) {
    // A bottom strip keeps its thickness in the design's height, a right strip in its width;
    // minimumSize and setGeometry read the same sides.
    add(widget, Placement::DockedBottom, QRect(0, 0, 0, height));
}
void PanelLayout::addDockedRight(QWidget* widget, int width) {
    add(widget, Placement::DockedRight, QRect(0, 0, width, 0));
}
void PanelLayout::addFill(QWidget* widget) {
    add(widget, Placement::Fill, {});
}
void PanelLayout::addHalves(QWidget* left, QWidget* right) {
    add(left, Placement::LeftHalf, {});
    add(right, Placement::RightHalf, {});
}

void PanelLayout::addItem(QLayoutItem* item) {
    // Reached through QLayout's generic interface, which gives no placement: the item is pinned
    // where it currently lies.
    entries_.append({item, Placement::Pinned, item->geometry()});
    invalidate();
}

QLayoutItem* PanelLayout::itemAt(int index) const {
    // Null past the end is how Qt's own loops over a layout know to stop.
    return index >= 0 && index < entries_.size() ? entries_[index].item : nullptr;
}

QLayoutItem* PanelLayout::takeAt(int index) {
    if (index < 0 || index >= entries_.size()) return nullptr;
    // The item leaves the list, so the destructor no longer deletes it; the caller does.
    QLayoutItem* item = entries_.takeAt(index).item;
    invalidate();
    return item;
}

QSize PanelLayout::minimumSize() const {
    // The docked strips keep their thickness, so the parent never gets smaller than they are.
    QSize minimum(0, 0);
    for (const Entry& entry : entries_) {
        if (entry.placement == Placement::DockedBottom) minimum.rheight() += entry.design.height();
        if (entry.placement == Placement::DockedRight) minimum.rwidth() += entry.design.width();
    }
    const QMargins margins = contentsMargins();
    return minimum.grownBy(margins);
}

void PanelLayout::setGeometry(const QRect& given) {
    QLayout::setGeometry(given);
    // Qt hands a layout its widget's rectangle less the frame that the style draws; places are
    // counted from the widget's own corner whatever the style, so take the whole widget.
    const QRect rect = parentWidget() ? parentWidget()->rect() : given;
    QRect free = rect.marginsRemoved(contentsMargins());
    for (const Entry& entry : entries_) {
        QRect place;
        const QRect& d = entry.design;
        switch (entry.placement) {
            case Placement::Pinned: {
                const QSize hint = entry.item->sizeHint();
                place = Sized(rect.left() + d.left(), rect.top() + d.top(),
                              d.width() > 0 ? d.width() : hint.width(),
                              d.height() > 0 ? d.height() : hint.height());
                break;
            }
            case Placement::Stretched: {
                // Distances to the far edges come from the design size. In a design 331 wide, a
                // child at 10 and 301 wide keeps 20 on the right, so a parent 431 wide makes it
                // 401.
                const int right = designSize_.width() - (d.left() + d.width());
                const int bottom = designSize_.height() - (d.top() + d.height());
                place = Sized(rect.left() + d.left(), rect.top() + d.top(),
                              rect.width() - d.left() - right, rect.height() - d.top() - bottom);
                break;
            }
            case Placement::DockedBottom: {
                const int height = std::min(d.height(), std::max(free.height(), 0));
                // QRect's bottom is its last row, hence the + 1. In 448 rows a strip of 80 starts
                // at 447 + 1 - 80 = 368, and 368 rows stay free.
                place = Sized(free.left(), free.bottom() + 1 - height, free.width(), height);
                free.setBottom(free.bottom() - height);
                break;
            }
            case Placement::DockedRight: {
                const int width = std::min(d.width(), std::max(free.width(), 0));
                place = Sized(free.right() + 1 - width, free.top(), width, free.height());
                free.setRight(free.right() - width);
                break;
            }
            case Placement::Fill:
                place = Sized(free.left(), free.top(), free.width(), free.height());
                break;
            case Placement::LeftHalf:
                place = Sized(free.left(), free.top(), free.width() / 2, free.height());
                break;
            case Placement::RightHalf: {
                const int left = free.width() / 2;
                place = Sized(free.left() + left, free.top(), free.width() - left, free.height());
                break;
            }
        }
        // Widgets take the exact place, whatever their size policy would allow a layout.
        if (QWidget* widget = entry.item->widget())
            widget->setGeometry(place);
        else
            entry.item->setGeometry(place);
    }
}

}  // namespace dotforge::ui
