#pragma once

// Helpers for tests that work on the whole window: find its controls by their role names.

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <stdexcept>

#include "core/glyph/glyph_plane.h"
#include "ui/document/edit_session.h"
#include "ui/views/grid_view.h"

namespace dotforge::testing {

// The window's child of that object name and type; throws when there is none, so a test fails
// with the name instead of crashing on a null pointer.
template <class T = QWidget>
T& Child(const QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    if (!child) throw std::runtime_error(std::string("no child named ") + name);
    return *child;
}

// Both views show the plane: the fill pixel of every visible cell has the cell's colour. Returns
// the first cell that does not, if any.
inline QString ViewsDiffer(ui::GridView& editor, ui::GridView& thumbnail, const GlyphPlane& plane) {
    for (ui::GridView* view : {&editor, &thumbnail}) {
        const QImage shot = view->grab().toImage();
        const QRect inside = view->rect().adjusted(1, 1, -1, -1);
        const bool editorView = view->kind() == ui::GridView::Kind::Editor;
        const int size = view->cellSize();
        if (editorView && size < 2) continue;  // no fill to see
        for (int r = 0; r < plane.height(); ++r)
            for (int c = 0; c < plane.width(); ++c) {
                // The focus rectangle covers the middle of a small current cell.
                if (view->hasFocus() && QPoint(c, r) == view->currentCell()) continue;
                // The middle of the fill, which starts one pixel in on the editor.
                const QPoint fill = view->cellRect(c, r).topLeft() +
                                    (editorView ? QPoint(1 + (size - 1) / 2, (size - 1) / 2)
                                                : QPoint(size / 2, size / 2));
                if (!inside.contains(fill)) continue;
                const QColor expected = plane.isLit(c, r) ? Qt::white : Qt::black;
                if (shot.pixelColor(fill) != expected)
                    return QStringLiteral("%1 at %2,%3").arg(view->objectName()).arg(c).arg(r);
            }
    }
    return {};
}

}  // namespace dotforge::testing
