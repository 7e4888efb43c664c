/*
 * Asks for a new glyph size and an anchor in a modal dialog. The constructor fills the fields from
 * the current size and builds the anchor buttons from a table, whose index serves as button id,
 * grid position and Anchor value. ask() runs the dialog and reads the controls back through
 * shape() only when it was accepted.
 */
#include "ui/widgets/canvas_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QSpinBox>
#include <QToolButton>

#include "ui/text/translated.h"
#include "ui/widgets/dimension_rules.h"

namespace dotforge::ui {
namespace {

// The anchors in reading order, with the arrow each button shows: the way the picture leans.
struct AnchorButton {
    const char* name;
    const char* mark;
    const char* description;
};
// The order matters: an entry's index becomes its button id, which shape() casts to Anchor, so it
// must match the values of that enum.
constexpr AnchorButton kAnchors[] = {
    {"anchorTopLeft", "↖", "Keep the picture at the top left"},
    {"anchorTop", "↑", "Keep the picture at the top, centred"},
    {"anchorTopRight", "↗", "Keep the picture at the top right"},
    {"anchorLeft", "←", "Keep the picture at the left, centred"},
    {"anchorCentre", "•", "Keep the picture in the centre"},
    {"anchorRight", "→", "Keep the picture at the right, centred"},
    {"anchorBottomLeft", "↙", "Keep the picture at the bottom left"},
    {"anchorBottom", "↓", "Keep the picture at the bottom, centred"},
    {"anchorBottomRight", "↘", "Keep the picture at the bottom right"},
};

}  // namespace

CanvasDialog::CanvasDialog(QSize current, QWidget* parent)
    : QDialog(parent),
      widthField_(new QSpinBox(this)),
      heightField_(new QSpinBox(this)),
      anchors_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("canvasDialog"));
    setWindowTitle(Translated("Canvas size"));
    widthField_->setObjectName(QStringLiteral("canvasWidthField"));
    heightField_->setObjectName(QStringLiteral("canvasHeightField"));
    widthField_->setAccessibleName(Translated("Width"));
    heightField_->setAccessibleName(Translated("Height"));
    // The range comes before the values because a spin box clamps what it is given to its range,
    // which is 0 to 99 by default. A current size outside the range therefore shows as the nearest
    // limit.
    for (QSpinBox* side : {widthField_, heightField_})
        side->setRange(DimensionRules::kMinimum, DimensionRules::kMaximum);
    widthField_->setValue(current.width());
    heightField_->setValue(current.height());

    auto* square = new QGridLayout;
    square->setSpacing(2);
    for (int i = 0; i < 9; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(kAnchors[i].name));
        // The arrows are not Latin-1 characters, so the marks are read as UTF-8, unlike the plain
        // names above.
        button->setText(QString::fromUtf8(kAnchors[i].mark));
        button->setCheckable(true);
        button->setFixedSize(28, 28);
        const QString description = Translated(kAnchors[i].description);
        button->setToolTip(description);
        button->setAccessibleName(description);
        anchors_->addButton(button, i);
        // Three buttons to a row: i = 5 gives row 1, column 2, the right edge's middle.
        square->addWidget(button, i / 3, i % 3);
    }
    // The group is exclusive by default, so with one button checked from the start a click can
    // only move the choice, and checkedId() does not return -1 for no button.
    anchors_->button(static_cast<int>(Anchor::TopLeft))->setChecked(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(Translated("Width"), widthField_);
    layout->addRow(Translated("Height"), heightField_);
    layout->addRow(Translated("Anchor"), square);
    layout->addRow(buttons);
}

CanvasShape CanvasDialog::shape() const {
    return {QSize(widthField_->value(), heightField_->value()),
            static_cast<Anchor>(anchors_->checkedId())};
}

std::optional<CanvasShape> CanvasDialog::ask(QWidget* parent, QSize current) {
    CanvasDialog dialog(current, parent);
    // exec() blocks until the dialog closes; the dialog lives on the stack, so its fields can
    // still be read afterwards.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.shape();
}

}  // namespace dotforge::ui
