// The window's menu bar, built of its features' actions, so that every action a user can take
// stands in a menu with its keys; and the two dialogs of the Help menu.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSlider>
#include <QUndoStack>

#include "ui/controllers/actions.h"
#include "ui/controllers/drawing_controller.h"
#include "ui/controllers/hex_controller.h"
#include "ui/controllers/picture_controller.h"
#include "ui/controllers/table_controller.h"
#include "ui/document/edit_session.h"
#include "ui/text/translated.h"
#include "ui/widgets/keys_dialog.h"
#include "ui/widgets/table_panel.h"
#include "ui/window/main_window.h"
#include "ui/window/window_regions.h"

namespace dotforge::ui {
namespace {

// The title goes through Translated and may carry an & for its Alt key. The bar owns the menu that
// is returned.
QMenu* AddMenu(QMenuBar* bar, const char* name, const char* title) {
    QMenu* menu = bar->addMenu(Translated(title));
    // The object name is the same in every language, unlike the title, so finding a menu by name
    // does not depend on the translation.
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Every action of a menu and its submenus, in order, with the path of submenus it stands under.
void CollectActions(const QMenu* menu, const QString& under,
                    QList<std::pair<QString, QAction*>>& out) {
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        // text() returns a copy, so dropping the & here leaves the action's own text and its Alt
        // key as they were.
        const QString text = action->text().remove(u'&');
        if (action->menu() != nullptr) {
            // A submenu gets no entry of its own; its title only lengthens the path of the actions
            // inside it.
            CollectActions(action->menu(), under + text + QStringLiteral(" › "), out);
            continue;
        }
        out.append({under + text, action});
    }
}

}  // namespace

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    QMenu* file = AddMenu(bar, "fileMenu", "&File");
    // The groups below are cut from this list by position: 0 and 1, then 2 to 4, then 5 to the
    // end. An action added or moved in the controller's list changes which group the later ones
    // fall into.
    const QList<QAction*>& fileActions = tables_->fileActions();
    file->addActions(fileActions.mid(0, 2));
    file->addAction(pictures_->openImageAction());
    file->addSeparator();
    file->addActions(fileActions.mid(2, 3));
    file->addSeparator();
    file->addActions(fileActions.mid(5));
    file->addSeparator();
    // Quitting goes through close(), so closeEvent can still ask about unsaved changes and keep
    // the window open.
    file->addAction(MakeAction(this, {"quitAction", "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                               [this] { close(); }));

    QMenu* edit = AddMenu(bar, "editMenu", "&Edit");
    // The undo and redo handlers refer to the session's own stack, not to a copy, so the stack has
    // to outlive these actions.
    QUndoStack& steps = session_->undoStack();
    QAction* undo = MakeAction(this, {"undoAction", "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
                               [&steps] { steps.undo(); });
    QAction* redo = MakeAction(this, {"redoAction", "Redo"}, [&steps] { steps.redo(); });
    // Redo answers to two key sequences, which setShortcuts takes as one list; showKeys prints
    // both in a single row.
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The stack signals only changes, so its present state is copied once by hand. Without this
    // the two actions would keep the state they were made with until the first change.
    undo->setEnabled(steps.canUndo());
    redo->setEnabled(steps.canRedo());
    connect(&steps, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&steps, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    edit->addActions({undo, redo});
    edit->addSeparator();
    edit->addActions(drawing_->menuActions());
    edit->addSeparator();
    edit->addActions(hex_->actions());
    edit->addSeparator();
    edit->addActions({pictures_->pasteImageAction(), pictures_->imageToGlyphAction()});

    QMenu* table = AddMenu(bar, "tableMenu", "&Table");
    table->addActions(tables_->tableActions());

    QMenu* view = AddMenu(bar, "viewMenu", "&View");
    // Both zoom actions move the slider by one step. Qt holds a slider's value within its range,
    // so a step past either end changes nothing.
    view->addAction(
        MakeAction(this, {"zoomInAction", "Zoom the thumbnail in", QKeySequence::ZoomIn},
                   [this] { regions_->zoomSlider->setValue(regions_->zoomSlider->value() + 1); }));
    view->addAction(
        MakeAction(this, {"zoomOutAction", "Zoom the thumbnail out", QKeySequence::ZoomOut},
                   [this] { regions_->zoomSlider->setValue(regions_->zoomSlider->value() - 1); }));
    view->addSeparator();
    // The handler reads the member when it runs, not when it is made, so it may name
    // tablePanelAction_ before this assignment is done.
    tablePanelAction_ =
        MakeAction(this, {"tablePanelAction", "Table panel", QKeySequence(Qt::Key_F9)},
                   [this] { setTablePanelShown(tablePanelAction_->isChecked()); });
    // Qt flips the check mark before it sends triggered, so the handler sees the new state: F9 on
    // an unchecked action asks for the panel to be shown.
    tablePanelAction_->setCheckable(true);
    tablePanelAction_->setEnabled(false);
    view->addAction(tablePanelAction_);

    QMenu* help = AddMenu(bar, "helpMenu", "&Help");
    help->addAction(MakeAction(this, {"keysAction", "Keys…", QKeySequence::HelpContents},
                               [this] { showKeys(); }));
    help->addAction(MakeAction(this, {"aboutAction", "About Dotforge"}, [this] { showAbout(); }));
}

void MainWindow::showKeys() {
    QList<std::pair<QString, QAction*>> actions;
    // The list is read from the menu bar at each call, so an action added to a menu appears
    // without further work. Quit, for example, gets the path "File › Quit".
    for (QAction* menu : menuBar()->actions())
        if (menu->menu() != nullptr)
            CollectActions(menu->menu(), menu->text().remove(u'&') + QStringLiteral(" › "),
                           actions);
    QList<std::pair<QString, QString>> rows;
    for (const auto& [path, action] : actions) {
        // An action without keys, such as About, still gets a row, with an empty second field.
        QStringList keys;
        for (const QKeySequence& sequence : action->shortcuts())
            keys << sequence.toString(QKeySequence::NativeText);
        rows.append({path, keys.join(QStringLiteral(", "))});
    }
    KeysDialog(rows, this).exec();
}

void MainWindow::showAbout() {
    QMessageBox::about(
        this, Translated("About Dotforge"),
        Translated("Dotforge %1: glyphs, bitmaps and bitmap fonts for dot-matrix displays, "
                   "drawn and turned into bytes for firmware.")
            .arg(QApplication::applicationVersion()));
}

}  // namespace dotforge::ui
