/*
 * Lets the user choose how glyphs are written as bytes and hands the choice out as a HexTarget.
 * The controls themselves are the state: target() reads them, and setTarget() fills them with
 * their signals blocked. A change by the user ends in edited(), which refreshes what is enabled
 * and emits targetEdited; choosing a preset or a format first adjusts the controls that depend on
 * it, silently, so that one choice makes one report. The list entries carry their enum values as
 * item data, and choices are read and set by that value, not by row or caption.
 */
#include "ui/widgets/target_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>

#include "ui/text/translated.h"
#include "ui/widgets/named.h"

namespace dotforge::ui {
namespace {

// The data of the target list's last entry, which leaves the layout to the user.
constexpr int kCustom = -1;

// There is no default case, so a compiler that checks switches can point out a Layout added
// without a caption. A value outside the enum gives an empty string.
QString LayoutCaption(Layout layout) {
    switch (layout) {
        case Layout::Rows:
            return Translated("Rows");
        case Layout::Packed:
            return Translated("Packed");
        case Layout::Pages:
            return Translated("Pages");
        case Layout::Columns:
            return Translated("Columns");
    }
    return {};
}

}  // namespace

TargetPanel::TargetPanel(QWidget* parent) : QWidget(parent) {
    targetChoice_ = Named(new QComboBox(this), "targetChoice");
    for (const DisplayTargetInfo& info : DisplayTargets()) {
        targetChoice_->addItem(Translated(info.name), static_cast<int>(info.target));
        // The tip belongs to the entry, for the open list; updateEnabled copies the chosen entry's
        // tip to the closed box.
        targetChoice_->setItemData(targetChoice_->count() - 1, Translated(info.readBy),
                                   Qt::ToolTipRole);
    }
    // kCustom shares the data role with the DisplayTarget values, so no target may have the value
    // -1.
    targetChoice_->addItem(Translated("Custom"), kCustom);
    targetChoice_->setItemData(targetChoice_->count() - 1,
                               Translated("Any layout, bit order and partial byte"),
                               Qt::ToolTipRole);

    layoutChoice_ = Named(new QComboBox(this), "layoutChoice");
    for (const Layout layout : {Layout::Rows, Layout::Pages, Layout::Columns, Layout::Packed})
        layoutChoice_->addItem(LayoutCaption(layout), static_cast<int>(layout));
    layoutChoice_->setToolTip(Translated("How the pixels are cut into bytes"));
    bitOrderChoice_ = Named(new QComboBox(this), "bitOrderChoice");
    bitOrderChoice_->addItem(Translated("MSB first"), static_cast<int>(BitOrder::Msb));
    bitOrderChoice_->addItem(Translated("LSB first"), static_cast<int>(BitOrder::Lsb));
    bitOrderChoice_->setToolTip(
        Translated("Which bit of a byte holds its first pixel (the leftmost, or the topmost in "
                   "pages and columns)"));
    partialChoice_ = Named(new QComboBox(this), "partialChoice");
    partialChoice_->addItem(Translated("Low bits"), static_cast<int>(PartialByte::Low));
    partialChoice_->addItem(Translated("High bits"), static_cast<int>(PartialByte::High));
    partialChoice_->setToolTip(
        Translated("Where the pixels of a byte that is only partly filled sit"));

    formatChoice_ = Named(new QComboBox(this), "formatChoice");
    formatChoice_->addItem(Translated("List"), static_cast<int>(ByteFormat::List));
    formatChoice_->addItem(Translated("C array"), static_cast<int>(ByteFormat::C));
    formatChoice_->addItem(Translated("Binary"), static_cast<int>(ByteFormat::Binary));
    formatChoice_->setToolTip(
        Translated("The text of the bytes: the prefixed list, a C array, or 0b literals"));
    nameField_ = Named(new QLineEdit(QStringLiteral("glyph"), this), "arrayNameField");
    // A letter or underscore and up to 63 characters more, 64 in all: font_8x16 passes, while 8x16
    // is refused at its first digit. An empty field can still be left behind, as it counts as
    // unfinished rather than wrong; target() handles that case.
    nameField_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z_][A-Za-z0-9_]{0,63}")), nameField_));
    nameField_->setToolTip(Translated("The C array's name"));
    progmemBox_ = Named(new QCheckBox(QStringLiteral("PROGMEM"), this), "progmemBox");
    progmemBox_->setToolTip(Translated("Put the array in program memory (AVR Arduino boards)"));
    perLineField_ = Named(new QSpinBox(this), "perLineField");
    perLineField_->setRange(0, 4096);
    // A spin box shows this text in place of its minimum, so 0 reads as "One line".
    perLineField_->setSpecialValueText(Translated("One line"));
    perLineField_->setToolTip(Translated("Bytes on each line of the text"));

    for (QComboBox* choice :
         {targetChoice_, layoutChoice_, bitOrderChoice_, partialChoice_, formatChoice_}) {
        // Narrow enough for the strip; the list opens as wide as its entries.
        choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        choice->setMinimumContentsLength(6);
    }

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(4);
    layout->addWidget(line, 0, 0, 1, 2);
    // Captions are passed untranslated and translated here. The buddy ties each label to its field
    // for assistive technology and for a mnemonic in the caption.
    const auto row = [&](int at, const char* caption, QWidget* field) {
        auto* label = new QLabel(Translated(caption), this);
        label->setBuddy(field);
        layout->addWidget(label, at, 0);
        layout->addWidget(field, at, 1);
    };
    row(1, "Target", targetChoice_);
    row(2, "Layout", layoutChoice_);
    row(3, "Bits", bitOrderChoice_);
    row(4, "Partial", partialChoice_);
    row(5, "Format", formatChoice_);
    row(6, "Name", nameField_);
    row(7, "Per line", perLineField_);
    layout->addWidget(progmemBox_, 8, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // The empty row below the last control takes the spare height, which keeps the controls
    // together at the top.
    layout->setRowStretch(9, 1);

    // Connected only now that the lists are filled: the first entry added to a combo box moves its
    // index from -1 to 0, and a handler run by that would reach controls not yet created.
    connect(targetChoice_, &QComboBox::currentIndexChanged, this, &TargetPanel::presetChosen);
    for (QComboBox* choice : {layoutChoice_, bitOrderChoice_, partialChoice_})
        connect(choice, &QComboBox::currentIndexChanged, this, &TargetPanel::edited);
    connect(formatChoice_, &QComboBox::currentIndexChanged, this, &TargetPanel::formatChosen);
    // textEdited reports typing but not setText, unlike textChanged.
    connect(nameField_, &QLineEdit::textEdited, this, &TargetPanel::edited);
    connect(progmemBox_, &QCheckBox::toggled, this, &TargetPanel::edited);
    connect(perLineField_, &QSpinBox::valueChanged, this, &TargetPanel::edited);
    // Shows a default HexTarget, so that the values and the enabled state agree from the start.
    // Nothing is emitted.
    setTarget({});
}

HexTarget TargetPanel::target() const {
    HexTarget target;
    const int preset = targetChoice_->currentData().toInt();
    if (preset == kCustom) {
        // A HexTarget without a preset means Custom; setTarget reads it the same way.
        target.preset.reset();
        target.layout = {static_cast<Layout>(layoutChoice_->currentData().toInt()),
                         static_cast<BitOrder>(bitOrderChoice_->currentData().toInt()),
                         static_cast<PartialByte>(partialChoice_->currentData().toInt())};
    } else {
        target.preset = static_cast<DisplayTarget>(preset);
        // The layout comes from the preset itself, not from the three boxes, which merely display
        // it.
        target.layout = TargetInfo(*target.preset).layout;
    }
    target.format = static_cast<ByteFormat>(formatChoice_->currentData().toInt());
    // An empty or unfinished name keeps the one a C array needs.
    target.name = nameField_->hasAcceptableInput() ? nameField_->text().toStdString() : "glyph";
    target.progmem = progmemBox_->isChecked();
    target.perLine = perLineField_->value();
    return target;
}

void TargetPanel::setTarget(const HexTarget& target) {
    // Held until the function returns. Without them the handlers would run after the first changes
    // and report targets that mix old and new values.
    const QSignalBlocker blockers[] = {
        QSignalBlocker(targetChoice_),   QSignalBlocker(layoutChoice_),
        QSignalBlocker(bitOrderChoice_), QSignalBlocker(partialChoice_),
        QSignalBlocker(formatChoice_),   QSignalBlocker(nameField_),
        QSignalBlocker(progmemBox_),     QSignalBlocker(perLineField_)};
    targetChoice_->setCurrentIndex(
        targetChoice_->findData(target.preset ? static_cast<int>(*target.preset) : kCustom));
    // The target's own layout is shown even when it names a preset, so the caller keeps the two in
    // step; target() would then report the preset's.
    showLayout(target.layout);
    formatChoice_->setCurrentIndex(formatChoice_->findData(static_cast<int>(target.format)));
    nameField_->setText(QString::fromStdString(target.name));
    progmemBox_->setChecked(target.progmem);
    // The spin box holds the value within 0 to 4096.
    perLineField_->setValue(target.perLine);
    // The blocked handlers would have done this, so it is called directly.
    updateEnabled();
}

// Follows the grid's rows from top to bottom; a control added there needs its place here too.
QList<QWidget*> TargetPanel::focusOrder() const {
    return {targetChoice_, layoutChoice_, bitOrderChoice_, partialChoice_,
            formatChoice_, nameField_,    perLineField_,   progmemBox_};
}

// A preset's layout is copied into the three layout boxes. Custom leaves them as they are, so the
// user starts from the layout of the preset shown before.
void TargetPanel::presetChosen() {
    const int preset = targetChoice_->currentData().toInt();
    if (preset != kCustom) {
        // Each box that changes would otherwise run edited() by itself, giving up to three extra
        // reports with the layout half changed.
        const QSignalBlocker blockers[] = {QSignalBlocker(layoutChoice_),
                                           QSignalBlocker(bitOrderChoice_),
                                           QSignalBlocker(partialChoice_)};
        showLayout(TargetInfo(static_cast<DisplayTarget>(preset)).layout);
    }
    edited();
}

void TargetPanel::formatChosen() {
    // A C array is written 16 bytes to a line, the list on one line, unless the user chose.
    const auto format = static_cast<ByteFormat>(formatChoice_->currentData().toInt());
    {
        // The inner scope ends the blocking before edited() sends the one report.
        const QSignalBlocker blocker(perLineField_);
        // From List at 0, choosing C gives 16, and going back to List gives 0; an 8 stays 8 both
        // ways. The number is the only record of who set it, so a 16 typed by hand counts as the
        // default too.
        if (format == ByteFormat::C && perLineField_->value() == 0)
            perLineField_->setValue(kCArrayPerLine);
        else if (format != ByteFormat::C && perLineField_->value() == kCArrayPerLine)
            perLineField_->setValue(0);
    }
    edited();
}

void TargetPanel::edited() {
    updateEnabled();
    // The target is read from the controls at this point, so dependent controls must be settled
    // before edited() is called.
    Q_EMIT targetEdited(target());
}

// Blocks no signals itself: both callers hold blockers on these boxes. Each value needs an entry
// in its box, since findData gives -1 for one it lacks and that leaves the box with nothing
// chosen.
void TargetPanel::showLayout(const ByteLayout& layout) {
    layoutChoice_->setCurrentIndex(layoutChoice_->findData(static_cast<int>(layout.layout)));
    bitOrderChoice_->setCurrentIndex(bitOrderChoice_->findData(static_cast<int>(layout.order)));
    partialChoice_->setCurrentIndex(partialChoice_->findData(static_cast<int>(layout.partial)));
}

void TargetPanel::updateEnabled() {
    const bool custom = targetChoice_->currentData().toInt() == kCustom;
    for (QComboBox* choice : {layoutChoice_, bitOrderChoice_, partialChoice_})
        choice->setEnabled(custom);
    targetChoice_->setToolTip(targetChoice_->currentData(Qt::ToolTipRole).toString());
    // The name and PROGMEM are only disabled, not reset: they stay in target() for every format
    // and are there again when C is chosen.
    const bool c = static_cast<ByteFormat>(formatChoice_->currentData().toInt()) == ByteFormat::C;
    nameField_->setEnabled(c);
    progmemBox_->setEnabled(c);
}

}  // namespace dotforge::ui
