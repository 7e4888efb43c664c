#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

class QSpinBox;

namespace dotforge::ui {

// What Ctrl+N asks for a new table of fixed cells: the cell's size and the first and last codes.
struct NewTableShape {
    int width = 8;
    int height = 16;
    std::uint32_t first = 0x20;
    std::uint32_t last = 0x7E;
};

// The dialog of a new table: width and height of the cell, first and last code (in hex, as
// U+0020), OK and Cancel.
class NewTableDialog : public QDialog {
    Q_OBJECT

  public:
    explicit NewTableDialog(QWidget* parent = nullptr);

    NewTableShape shape() const;

    // Runs the dialog: the shape taken, or none when cancelled.
    static std::optional<NewTableShape> ask(QWidget* parent);

  private:
    QSpinBox* widthField_;
    QSpinBox* heightField_;
    QSpinBox* firstField_;
    QSpinBox* lastField_;
};

}  // namespace dotforge::ui
