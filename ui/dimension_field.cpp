/*
 * The line edit's text is the field's one state: reading, writing, the number and the change
 * signal go through it, and text that is no number may stand there.
 */
#include "ui/dimension_field.h"

#include <QLineEdit>

#include "ui/dimension_value.h"

namespace dotforge::ui {

DimensionField::DimensionField(QWidget* parent) : QAbstractSpinBox(parent) {
    // Set before the connection, so the starting text emits no textChanged.
    lineEdit()->setText(QStringLiteral("16"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &DimensionField::textChanged);
}

QString DimensionField::text() const {
    return lineEdit()->text();
}

void DimensionField::setText(const QString& text) {
    lineEdit()->setText(text);
}

int DimensionField::value() const {
    return DimensionValue(text());
}

QAbstractSpinBox::StepEnabled DimensionField::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

}  // namespace dotforge::ui
