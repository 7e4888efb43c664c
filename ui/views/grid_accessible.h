#pragma once

#include <QAccessibleWidget>

namespace dotforge::ui {

class GridView;

// What assistive technology learns of a grid view: a canvas whose value is the current cell's
// place and state ("Column 3, row 5: lit"), sent again whenever either changes.
class GridAccessible : public QAccessibleWidget {
  public:
    explicit GridAccessible(GridView* grid);
    QString text(QAccessible::Text kind) const override;

    // Makes Qt's accessibility ask this class for every grid view.
    static void install();

  private:
    GridView* grid() const;
};

}  // namespace dotforge::ui
