/*
 * Asks for a cell size and a code range in a modal dialog and returns them as a NewTableShape. The
 * fields start from that struct's own defaults, and the limits on the spin boxes keep the answer
 * in bounds, so shape() reads them without further checks. ask() runs the whole exchange and reads
 * the fields only after OK.
 */
#include "ui/widgets/new_table_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include "core/glyph/glyph_plane.h"
#include "ui/text/translated.h"

namespace dotforge::ui {
namespace {

// A spin box for one code, limited to Unicode's 0..0x10FFFF. The range is set before the value,
// because a new spin box allows 0..99 and would cut a default such as 0x7E (126) down to 99.
QSpinBox* CodeField(QWidget* parent, const char* name, std::uint32_t value) {
    auto* field = new QSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setDisplayIntegerBase(16);
    field->setPrefix(QStringLiteral("U+"));
    field->setRange(0, 0x10FFFF);
    field->setValue(static_cast<int>(value));
    return field;
}

}  // namespace

NewTableDialog::NewTableDialog(QWidget* parent)
    : QDialog(parent),
      widthField_(new QSpinBox(this)),
      heightField_(new QSpinBox(this)),
      firstField_(CodeField(this, "firstCodeField", NewTableShape{}.first)),
      lastField_(CodeField(this, "lastCodeField", NewTableShape{}.last)) {
    setObjectName(QStringLiteral("newTableDialog"));
    setWindowTitle(Translated("New glyph table"));
    widthField_->setObjectName(QStringLiteral("cellWidthField"));
    heightField_->setObjectName(QStringLiteral("cellHeightField"));
    for (QSpinBox* side : {widthField_, heightField_}) side->setRange(1, GlyphPlane::kMaxSide);
    widthField_->setValue(NewTableShape{}.width);
    heightField_->setValue(NewTableShape{}.height);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The last code is never before the first.
    connect(firstField_, &QSpinBox::valueChanged, this,
            [this](int first) { lastField_->setMinimum(first); });
    // valueChanged reports only later changes, so the starting minimum is set here. Afterwards a
    // first code raised above the last pulls the last up with it: first 0x80 turns last 0x7E into
    // 0x80.
    lastField_->setMinimum(firstField_->value());
    auto* layout = new QFormLayout(this);
    layout->addRow(Translated("Cell width"), widthField_);
    layout->addRow(Translated("Cell height"), heightField_);
    layout->addRow(Translated("First code"), firstField_);
    layout->addRow(Translated("Last code"), lastField_);
    layout->addRow(buttons);
}

NewTableShape NewTableDialog::shape() const {
    return {widthField_->value(), heightField_->value(),
            static_cast<std::uint32_t>(firstField_->value()),
            static_cast<std::uint32_t>(lastField_->value())};
}

std::optional<NewTableShape> NewTableDialog::ask(QWidget* parent) {
    NewTableDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.shape();
}

}  // namespace dotforge::ui
