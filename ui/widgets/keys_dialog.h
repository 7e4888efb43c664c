#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <utility>

namespace dotforge::ui {

// A list of what a user can do and the keys that do it, one row each: an action's place in the
// menus ("Edit › Flip horizontally") and its keys ("H"), with a Close button.
class KeysDialog : public QDialog {
    Q_OBJECT

  public:
    KeysDialog(const QList<std::pair<QString, QString>>& rows, QWidget* parent = nullptr);
};

}  // namespace dotforge::ui
