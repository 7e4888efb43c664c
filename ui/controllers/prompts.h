#pragma once

#include <QMessageBox>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/guess/glyph_guess.h"
#include "ui/widgets/canvas_dialog.h"
#include "ui/widgets/new_table_dialog.h"

class QWidget;

namespace dotforge::ui {

// Everything the window's features ask the user in a dialog. The window's own asks with Qt's
// dialogs (DialogPrompts); tests answer with their own.
class Prompts {
  public:
    virtual ~Prompts() = default;

    // A picture to open (Open Image): its path, or empty when cancelled.
    virtual QString imageFile() = 0;
    // A font or table to open: its path, or empty when cancelled.
    virtual QString fontFile() = 0;
    // Where to save the table (Save As), starting at current; the name's ending gives the
    // format. Empty when cancelled.
    virtual QString saveFile(const QString& current) = 0;
    // Where to export the table as C, starting at current. Empty when cancelled.
    virtual QString exportFile(const QString& current) = 0;
    // Which reading of bytes to take among those guess found: its place, or none.
    virtual std::optional<std::size_t> reading(std::span<const std::uint8_t> bytes,
                                               const std::vector<GuessCandidate>& readings) = 0;
    // What to do with the unsaved changes of the table of file: Save, Discard or Cancel.
    virtual QMessageBox::StandardButton unsaved(const QString& file) = 0;
    // Whether to save over file, which another program changed since it was read.
    virtual bool overwrite(const QString& file) = 0;
    // The shape of a new table, or none.
    virtual std::optional<NewTableShape> newTable() = 0;
    // Which table of a C file that holds several to open, or none.
    virtual std::optional<QString> table(const QStringList& tables) = 0;
    // A value for a table's operation (a code, an advance, a cell size, a baseline): the text
    // typed, or none. current is the value now.
    virtual std::optional<QString> value(const QString& title, const QString& label,
                                         const QString& current) = 0;
    // The glyph's new size and anchor (Canvas size), or none.
    virtual std::optional<CanvasShape> canvas(QSize current) = 0;
};

// The prompts as dialogs over parent.
class DialogPrompts : public Prompts {
  public:
    explicit DialogPrompts(QWidget* parent) : parent_(parent) {}

    QString imageFile() override;
    QString fontFile() override;
    QString saveFile(const QString& current) override;
    QString exportFile(const QString& current) override;
    std::optional<std::size_t> reading(std::span<const std::uint8_t> bytes,
                                       const std::vector<GuessCandidate>& readings) override;
    QMessageBox::StandardButton unsaved(const QString& file) override;
    bool overwrite(const QString& file) override;
    std::optional<NewTableShape> newTable() override;
    std::optional<QString> table(const QStringList& tables) override;
    std::optional<QString> value(const QString& title, const QString& label,
                                 const QString& current) override;
    std::optional<CanvasShape> canvas(QSize current) override;

  private:
    QWidget* parent_;
};

}  // namespace dotforge::ui
