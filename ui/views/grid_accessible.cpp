/*
 * Connects grid views to Qt's accessibility: a factory wraps each in an interface whose value text
 * is the description of its current cell.
 */
#include "ui/views/grid_accessible.h"

#include "ui/views/grid_view.h"

namespace dotforge::ui {
namespace {

QAccessibleInterface* GridFactory(const QString& className, QObject* object) {
    // Null for other classes lets Qt go on to its other factories. The class name and widget check
    // come before the static_cast, which tests nothing itself.
    if (className == QLatin1String(GridView::staticMetaObject.className()) && object != nullptr &&
        object->isWidgetType())
        return new GridAccessible(static_cast<GridView*>(object));
    return nullptr;
}

}  // namespace

GridAccessible::GridAccessible(GridView* grid) : QAccessibleWidget(grid, QAccessible::Canvas) {}

GridView* GridAccessible::grid() const {
    return static_cast<GridView*>(widget());
}

QString GridAccessible::text(QAccessible::Text kind) const {
    if (kind != QAccessible::Value) return QAccessibleWidget::text(kind);
    const QPoint cell = grid()->currentCell();
    return grid()->cellDescription(cell);
}

void GridAccessible::install() {
    // A local static is initialised once, so the factory is registered a single time however many
    // views call this.
    static const bool installed = [] {
        QAccessible::installFactory(GridFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace dotforge::ui
