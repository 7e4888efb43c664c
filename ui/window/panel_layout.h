#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

namespace dotforge::ui {

// Places a panel's children by pixel positions from a design of fixed size, the way the window
// was drawn: strips docked to the bottom or right edge keep their thickness, a filling child takes
// what they leave, two halves share it equally, pinned children keep their place from the parent's
// top-left corner and stretched children keep their distances to all four edges. Docked, filling
// and halved children lie inside the layout's contents margins (a panel's border); everything is
// placed from the parent's own corner, whatever frame the style draws.
class PanelLayout : public QLayout {
  public:
    PanelLayout(QWidget* parent, QSize designSize);
    ~PanelLayout() override;

    // At design.topLeft(); a zero width or height is taken from the widget's size hint.
    void addPinned(QWidget* widget, QRect design);
    // At design when the parent has its design size; keeps the distances to the four edges.
    void addStretched(QWidget* widget, QRect design);
    // A strip of the given thickness along the bottom or right edge of what earlier docked
    // children left, in the order they are added.
    void addDockedBottom(QWidget* widget, int height);
    void addDockedRight(QWidget* widget, int width);
    // What the docked children leave.
    void addFill(QWidget* widget);
    // What the docked children leave, cut into a left and a right half; the left one gets the
    // smaller half when the width is odd.
    void addHalves(QWidget* left, QWidget* right);

    QSize sizeHint() const override { return designSize_; }
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(entries_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

  private:
    enum class Placement {
        Pinned,
        Stretched,
        DockedBottom,
        DockedRight,
        Fill,
        LeftHalf,
        RightHalf
    };
    struct Entry {
        QLayoutItem* item = nullptr;
        Placement placement = Placement::Pinned;
        QRect design;  // pinned and stretched: the design rect; docked: the thickness in width
    };

    void add(QWidget* widget, Placement placement, QRect design);

    QSize designSize_;
    QList<Entry> entries_;
};

}  // namespace dotforge::ui
