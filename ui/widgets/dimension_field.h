#pragma once

#include <QAbstractSpinBox>

namespace dotforge::ui {

// A field for the number of the glyph's columns or rows: a line of text with up and down buttons,
// which, unlike QSpinBox, lets any number stand while it is typed (0, 300) and brings it into
// 8..128 only when the field is left. Its value is what DimensionValue reads from the text. Typed
// characters other than digits, signs, the decimal separator and control characters are refused
// with a beep; pasted text is taken as it is. Up and down (keys, buttons, held buttons) step by 8.
// Every change of the text, by the user or by the program, is announced once.
class DimensionField : public QAbstractSpinBox {
    Q_OBJECT

  public:
    explicit DimensionField(QWidget* parent = nullptr);

    QString text() const;
    // Writing the text the field already holds changes nothing and announces nothing.
    void setText(const QString& text);
    int value() const;

    void stepBy(int steps) override;

    // Counts the times the field took the focus: edits with the same count belong together.
    int editSession() const { return editSession_; }

  Q_SIGNALS:
    void textChanged(const QString& text);

  protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    int editSession_ = 0;
};

}  // namespace dotforge::ui
