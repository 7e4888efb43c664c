#pragma once

// The window as the tests drive it: shown and active, its questions answered as each test says
// (by default every dialog is cancelled), and what a user does to its controls.

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <initializer_list>
#include <optional>

#include "support/window_support.h"
#include "ui/controllers/prompts.h"
#include "ui/document/edit_session.h"
#include "ui/views/grid_view.h"
#include "ui/window/main_window.h"

namespace dotforge::testing {

// Answers to the window's questions, each a function a test may replace.
struct ScriptedPrompts : ui::Prompts {
    std::function<QString()> onImageFile = [] { return QString(); };
    std::function<QString()> onFontFile = [] { return QString(); };
    std::function<QString(const QString&)> onSaveFile = [](const QString&) { return QString(); };
    std::function<QString(const QString&)> onExportFile = [](const QString&) { return QString(); };
    std::function<std::optional<std::size_t>(std::span<const std::uint8_t>,
                                             const std::vector<GuessCandidate>&)>
        onReading = [](std::span<const std::uint8_t>, const std::vector<GuessCandidate>&) {
            return std::optional<std::size_t>();
        };
    std::function<QMessageBox::StandardButton(const QString&)> onUnsaved = [](const QString&) {
        return QMessageBox::Cancel;
    };
    std::function<bool(const QString&)> onOverwrite = [](const QString&) { return false; };
    std::function<std::optional<ui::NewTableShape>()> onNewTable = [] {
        return std::optional<ui::NewTableShape>();
    };
    std::function<std::optional<QString>(const QStringList&)> onTable = [](const QStringList&) {
        return std::optional<QString>();
    };
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> onValue =
        [](const QString&, const QString&, const QString&) { return std::optional<QString>(); };
    std::function<std::optional<ui::CanvasShape>(QSize)> onCanvas = [](QSize) {
        return std::optional<ui::CanvasShape>();
    };

    QString imageFile() override { return onImageFile(); }
    QString fontFile() override { return onFontFile(); }
    QString saveFile(const QString& current) override { return onSaveFile(current); }
    QString exportFile(const QString& current) override { return onExportFile(current); }
    std::optional<std::size_t> reading(std::span<const std::uint8_t> bytes,
                                       const std::vector<GuessCandidate>& readings) override {
        return onReading(bytes, readings);
    }
    QMessageBox::StandardButton unsaved(const QString& file) override { return onUnsaved(file); }
    bool overwrite(const QString& file) override { return onOverwrite(file); }
    std::optional<ui::NewTableShape> newTable() override { return onNewTable(); }
    std::optional<QString> table(const QStringList& tables) override { return onTable(tables); }
    std::optional<QString> value(const QString& title, const QString& label,
                                 const QString& current) override {
        return onValue(title, label, current);
    }
    std::optional<ui::CanvasShape> canvas(QSize current) override { return onCanvas(current); }
};

class WindowDriver {
  public:
    // A window of the locale's captions, shown and active unless told otherwise.
    explicit WindowDriver(const char* locale = "en_US", bool shown = true)
        : window({QString::fromLatin1(locale)}) {
        window.setPrompts(prompts);
        if (!shown) return;
        window.show();
        if (!QTest::qWaitForWindowActive(&window)) qFatal("window not active");
    }

    ui::EditSession& session() { return window.session(); }
    QUndoStack& undo() { return session().undoStack(); }
    ui::GridView& grid() { return Child<ui::GridView>(window, "editorGrid"); }
    QListView& view() { return Child<QListView>(window, "tableView"); }

    // Clicks a button of the window by its name.
    void click(const char* control) { QTest::mouseClick(&Child(window, control), Qt::LeftButton); }
    // A left click on a cell of the editor grid, as a user toggles it.
    void click(int column, int row) {
        QTest::mouseClick(&grid(), Qt::LeftButton, {}, grid().cellRect(column, row).center());
    }
    // A mouse event on a cell of the editor grid.
    void mouse(QEvent::Type type, QPoint cell, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = {}) {
        const QPoint point = grid().cellRect(cell.x(), cell.y()).center();
        QMouseEvent event(type, point, grid().mapToGlobal(point), button, held, modifiers);
        QApplication::sendEvent(&grid(), &event);
    }
    // A press on the first cell, a move onto each cell after it, a release on the last.
    void drag(Qt::MouseButton button, std::initializer_list<QPoint> cells,
              Qt::KeyboardModifiers modifiers = {}) {
        const QPoint first = *cells.begin();
        mouse(QEvent::MouseButtonPress, first, button, button, modifiers);
        QPoint last = first;
        for (const QPoint cell : cells) {
            mouse(QEvent::MouseMove, cell, Qt::NoButton, button, modifiers);
            last = cell;
        }
        mouse(QEvent::MouseButtonRelease, last, button, Qt::NoButton, modifiers);
    }
    // A key on the editor grid, which takes the focus for it.
    void key(int key, Qt::KeyboardModifiers modifiers = {}) {
        grid().setFocus();
        QTest::keyClick(&grid(), static_cast<Qt::Key>(key), modifiers);
    }
    // Runs an action of the window by its name.
    void trigger(const char* action) { Child<QAction>(window, action).trigger(); }

    // Makes the table view's glyph current, as a click on it does.
    void choose(int glyph) { view().setCurrentIndex(view().model()->index(glyph, 0)); }
    // Selects these glyphs, the first of them current.
    void select(std::initializer_list<int> glyphs) {
        view().setCurrentIndex(view().model()->index(*glyphs.begin(), 0));
        for (const int glyph : glyphs)
            view().selectionModel()->select(view().model()->index(glyph, 0),
                                            QItemSelectionModel::Select);
    }

    ScriptedPrompts prompts;
    ui::MainWindow window;
};

}  // namespace dotforge::testing
