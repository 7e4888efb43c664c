#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/font/c_file.h"

class QAction;

namespace dotforge::ui {

class EditSession;
class ReadingPicker;
class TablePanel;
class WindowAccess;

// The window's side of fonts and glyph tables: opening, making, saving, exporting and closing
// them (asking about unsaved changes first), and the table's operations from its panel's context
// menu, its keys and the Table menu, each one step of the session. What the table or its format
// does not allow is greyed out.
class TableController : public QObject {
    Q_OBJECT

  public:
    TableController(EditSession& session, TablePanel& panel, const ReadingPicker& readings,
                    WindowAccess& window, QObject* parent);

    // Opens a font or table file, asking about the unsaved changes of the table open first, which
    // of a C file's tables, and how to read a plain array that states no size. False when nothing
    // was opened (cancelled, or the file could not be read: the error box says why).
    bool openFont(const QString& path);
    // True when the table open may be closed: it has no unsaved changes, or the user saved or
    // discarded them.
    bool mayClose();
    // The open table's file name, or "New table" for one of no file yet.
    QString fontName() const;

    // The File menu's actions, and the Table menu's.
    const QList<QAction*>& fileActions() const { return fileActions_; }
    const QList<QAction*>& tableActions() const { return tableActions_; }

  private:
    QAction* fileAction(const char* name, const char* text, const QKeySequence& keys,
                        std::function<void()> handler);
    QAction* tableAction(const char* name, const char* text, const QKeySequence& keys,
                         std::function<void()> handler);
    void buildActions();
    // What the table and its format do not allow is offered greyed out.
    void offer();

    void chooseFont();
    void newTable();
    void closeFont();
    // Writes the table back to its file. False when it was not saved (the error box says why) or
    // the user chose not to overwrite a file changed on disk.
    bool saveFont();
    void saveFontAs();
    void exportTable();
    void copyTable();
    // The size and layout of a C file's plain array that states none, as the user picks them
    // among the readings that guess finds; none when nothing was picked.
    std::optional<CTableShape> guessTableShape(std::string_view source, const std::string& array);

    // The value the user types for an operation, or none when cancelled.
    std::optional<QString> ask(const char* title, const char* label, const QString& current);
    void addGlyph();
    void removeGlyphs();
    void setGlyphCode();
    void goToCode();
    void setGlyphAdvance();
    void setCellSize();
    void setBaseline();
    void copyGlyphs();
    void pasteGlyphs();

    EditSession& session_;
    TablePanel& panel_;
    const ReadingPicker& readings_;
    WindowAccess& window_;
    QList<QAction*> fileActions_;
    QList<QAction*> tableActions_;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* exportAction_ = nullptr;
    QAction* closeAction_ = nullptr;
    QAction* removeAction_ = nullptr;
    QAction* codeAction_ = nullptr;
    QAction* advanceAction_ = nullptr;
    QAction* cellSizeAction_ = nullptr;
};

}  // namespace dotforge::ui
