#include "ui/widgets/dimension_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include "ui/document/dimension_value.h"
#include "ui/widgets/dimension_rules.h"

namespace dotforge::ui {

DimensionField::DimensionField(QWidget* parent) : QAbstractSpinBox(parent) {
    setAccelerated(false);
    setKeyboardTracking(true);
    lineEdit()->setText(QStringLiteral("16"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &DimensionField::textChanged);
}

QString DimensionField::text() const {
    return lineEdit()->text();
}

void DimensionField::setText(const QString& text) {
    if (text != lineEdit()->text()) lineEdit()->setText(text);
}

int DimensionField::value() const {
    return DimensionValue(text());
}

void DimensionField::stepBy(int steps) {
    setText(DimensionRules::Stepped(text(), steps));
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled DimensionField::stepEnabled() const {
    // A step that would write the text already there (up at 128, down at 8) is no step.
    StepEnabled enabled = StepNone;
    if (DimensionRules::Stepped(text(), 1) != text()) enabled |= StepUpEnabled;
    if (DimensionRules::Stepped(text(), -1) != text()) enabled |= StepDownEnabled;
    return enabled;
}

// Any text may stand in the field: it is filtered as it is typed, not checked as a whole.
QValidator::State DimensionField::validate(QString&, int&) const {
    return QValidator::Acceptable;
}

void DimensionField::fixup(QString&) const {}

void DimensionField::keyPressEvent(QKeyEvent* event) {
    const QChar separator =
        locale().decimalPoint().isEmpty() ? QChar(u'.') : locale().decimalPoint().front();
    // Keys held with Ctrl or Meta are commands (select all, paste, undo), not typed characters:
    // the control characters they stand for are taken.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return QAbstractSpinBox::keyPressEvent(event);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    bool refused = enter;
    for (const QChar c : event->text())
        if (!DimensionRules::AcceptsTyped(c, separator)) refused = true;
    if (refused) {
        QApplication::beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void DimensionField::focusInEvent(QFocusEvent* event) {
    ++editSession_;
    QAbstractSpinBox::focusInEvent(event);
}

void DimensionField::focusOutEvent(QFocusEvent* event) {
    if (const std::optional<QString> clamped = DimensionRules::ClampedOnLeaving(text()))
        setText(*clamped);
    QAbstractSpinBox::focusOutEvent(event);
}

}  // namespace dotforge::ui
