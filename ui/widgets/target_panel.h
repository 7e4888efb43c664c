#pragma once

#include <QList>
#include <QWidget>

#include "ui/document/hex_target.h"

class QComboBox;
class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace dotforge::ui {

// Where the window's bytes go, chosen in the right strip: a display's layout by the name of what
// reads it (each preset's tip says which displays and libraries), or any layout, bit order and
// partial byte; and the text's format: the list, a C array (its name, PROGMEM) or binary
// literals, with the bytes per line. Shows a target and reports what the user changes; holds
// none of its own beyond what the controls show.
class TargetPanel : public QWidget {
    Q_OBJECT

  public:
    explicit TargetPanel(QWidget* parent = nullptr);

    HexTarget target() const;
    // Shows target without reporting it as edited.
    void setTarget(const HexTarget& target);
    // The controls in the order Tab walks them.
    QList<QWidget*> focusOrder() const;

  Q_SIGNALS:
    void targetEdited(const dotforge::ui::HexTarget& target);

  private:
    void presetChosen();
    void formatChosen();
    void edited();
    void showLayout(const ByteLayout& layout);
    void updateEnabled();

    QComboBox* targetChoice_ = nullptr;
    QComboBox* layoutChoice_ = nullptr;
    QComboBox* bitOrderChoice_ = nullptr;
    QComboBox* partialChoice_ = nullptr;
    QComboBox* formatChoice_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QCheckBox* progmemBox_ = nullptr;
    QSpinBox* perLineField_ = nullptr;
};

}  // namespace dotforge::ui
