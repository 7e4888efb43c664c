#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <optional>

#include "ui/cell_raster.h"

namespace dotforge::ui {

class GlyphModel;

// A view of the glyph plane as a grid of square cells inside a one-pixel frame: the editor grid
// (cells with grid lines, the fill one pixel in from each cell's left edge) and the thumbnail
// (touching cells of the zoom size) are both this widget with other settings. Cells that do not
// fit lie out of view at the right and bottom; there are no scroll bars.
class GridView : public QWidget {
    Q_OBJECT

  public:
    enum class Kind { Editor, Thumbnail };

    GridView(const GlyphModel& model, Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    int cellSize() const { return cellSize_; }
    void setCellSize(int size);
    // Width of the grid line right of and below every cell: 1 for the editor, 0 for the thumbnail.
    int lineWidth() const { return kind_ == Kind::Editor ? 1 : 0; }
    // Cell size plus grid line: the distance from one cell to the next.
    int pitch() const { return cellSize_ + lineWidth(); }
    // The cell shown at the top-left corner of the view.
    QPoint firstVisible() const { return firstVisible_; }

    // The pixels of a cell in widget coordinates, its grid lines included.
    QRect cellRect(int column, int row) const;
    // The cell under a point, its grid lines included, if the point lies on a cell of the plane.
    std::optional<QPoint> cellAt(QPointF point) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void repaintCells(QRect cells);
    CellLook look() const;
    QRect cellArea() const { return rect().adjusted(kFrame, kFrame, -kFrame, -kFrame); }

    static constexpr int kFrame = 1;
    const GlyphModel& model_;
    Kind kind_;
    int cellSize_ = 1;
    QPoint firstVisible_{0, 0};
};

}  // namespace dotforge::ui
