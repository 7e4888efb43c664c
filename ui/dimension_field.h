#pragma once

#include <QAbstractSpinBox>

namespace dotforge::ui {

// A field for the number of the glyph's columns or rows: a line of text with up and down buttons.
// Its value is what DimensionValue reads from the text.
class DimensionField : public QAbstractSpinBox {
    Q_OBJECT

  public:
    static constexpr int kMinimum = 8;
    static constexpr int kMaximum = 128;
    static constexpr int kStep = 8;

    explicit DimensionField(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    int value() const;

  Q_SIGNALS:
    // Every change of the text, by the user or by the program.
    void textChanged(const QString& text);

  protected:
    StepEnabled stepEnabled() const override;
};

}  // namespace dotforge::ui
