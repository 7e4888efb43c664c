#pragma once

#include <QLocale>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <chrono>
#include <memory>

#include "ui/controllers/window_access.h"

namespace dotforge::ui {

class DialogPrompts;
class DrawingController;
class EditSession;
class HexController;
class PictureController;
class Prompts;
class ReadingPicker;
class TableController;
class TablePanel;
class WindowRegions;

// What the window takes from its surroundings at start-up.
struct MainWindowOptions {
    // Japanese captions when this holds "ja" (case-sensitive).
    QString localeName = QLocale::system().name();
};

// The editor's one window: a menu bar over the left half (the dimension fields, the editor grid
// and its buttons), the right half (the image buttons and the preview), the right strip (the
// thumbnail and its zoom slider, the picture settings and the target) and the bottom strip (the
// hex prefix, the conversion and clipboard buttons and the hex text), and the status bar; the
// table panel beside them while a table is open. The window lays these out and wires them to the
// session and to its features (drawing, the table, the hex text, pictures), which own their
// actions; its menus are built of those actions. Every control carries an object name after its
// role (editorGrid, columnsField, hexText ...). Sizes are logical pixels of a design drawn for
// 96 dpi; Qt scales them on screens of other densities.
class MainWindow : public QMainWindow, private WindowAccess {
    Q_OBJECT

  public:
    // How long a message stays in the status bar's left part.
    static constexpr int kStatusMessageMilliseconds = 8000;

    explicit MainWindow(const MainWindowOptions& options = {});
    ~MainWindow() override;

    // The size of the area inside the window's frame at the design size: the regions under the
    // menu bar.
    QSize designSize() const;

    // Everything the window edits: the glyph, the table, the pictures and the steps to undo.
    EditSession& session() { return *session_; }

    // How the window asks the user; the default is its dialogs. Tests put their own answers in.
    void setPrompts(Prompts& prompts) { prompts_ = &prompts; }
    // How long a ranking of bytes runs before the window shows its progress; tests shorten it.
    void setGuessQuietTime(std::chrono::milliseconds quiet);

    // Opens a font or glyph table file: the table panel shows its glyphs beside the window's own
    // regions, and its first glyph comes into the editor. Unsaved changes of the table open are
    // asked about first. False when nothing was opened (cancelled, or the file could not be
    // read: the error box says why).
    bool openFont(const QString& path);

    // Fits the editor grid's cells into its current size for the glyph's size and sizes the
    // preview surface to the same pitch. Changes no pixel of the glyph.
    void layoutGrids();
    // Paints the preview surface now from the image source, at the editor's cell pitch.
    void drawPreview();

  private:
    void showStatus(const QString& message) override;
    Prompts& prompts() override { return *prompts_; }
    QWidget* dialogParent() override { return this; }

    // The features, and the wiring of the controls to them and to the session.
    void buildFeatures();
    // The menu bar, of the features' actions (main_window_menus.cpp).
    void buildMenus();
    // A dialog of every action in the menus with its keys.
    void showKeys();
    void showAbout();

    // A table was opened, made or closed: the panel beside the regions, the size fields, the
    // title.
    void showTable();
    // Shows or hides the table panel, the window growing or giving its width back.
    void setTablePanelShown(bool shown);
    void showTitle();
    // The session's size changed: the fields show it, the grids are laid out for it and the
    // preview is painted again.
    void showSize();
    // Opens a file dropped on the window: a font as a table, a picture as the file image, a text
    // into the hex text.
    void openDroppedFile(const QString& path);

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    EditSession* session_ = nullptr;
    std::unique_ptr<WindowRegions> regions_;
    std::unique_ptr<DialogPrompts> dialogs_;
    Prompts* prompts_ = nullptr;
    std::unique_ptr<ReadingPicker> readings_;
    DrawingController* drawing_ = nullptr;
    TableController* tables_ = nullptr;
    HexController* hex_ = nullptr;
    PictureController* pictures_ = nullptr;
    QAction* tablePanelAction_ = nullptr;
    // The window's width before the table panel made it grow, which hiding it gives back.
    int widthWithoutTable_ = 0;

    TablePanel* tablePanel_ = nullptr;
};

}  // namespace dotforge::ui
