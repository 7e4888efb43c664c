/*
 * Lays out the controls that say how a picture becomes one-bit pixels and translates between them
 * and a OneBitSettings. The controls are the only state: settings() reads it out of them and
 * setSettings() writes it into them. A user's change to a setting runs edited(), which refreshes
 * the enabled states and the level caption and then emits the whole set. setSettings() silences
 * that path and so calls updateEnabled() itself. The pixel switch and the button stay outside the
 * settings and have signals of their own.
 */
#include "ui/widgets/picture_settings_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

#include "ui/text/translated.h"
#include "ui/widgets/named.h"

namespace dotforge::ui {
namespace {

// With no default case, a compiler can warn about an enumerator left out here; a value outside the
// enum falls through to an empty caption.
QString FitCaption(Fit fit) {
    switch (fit) {
        case Fit::Stretch:
            return Translated("Stretch");
        case Fit::Contain:
            return Translated("Contain");
        case Fit::Cover:
            return Translated("Cover");
        case Fit::None:
            return Translated("1:1");
    }
    return {};
}

// Dithers known by a proper name are literals, the same in every language; only descriptive
// captions go through Translated().
QString MethodCaption(ToneMethod method) {
    switch (method) {
        case ToneMethod::BlackPixels:
            return Translated("Black only");
        case ToneMethod::Threshold:
            return Translated("Threshold");
        case ToneMethod::FloydSteinberg:
            return QStringLiteral("Floyd–Steinberg");
        case ToneMethod::Atkinson:
            return QStringLiteral("Atkinson");
        case ToneMethod::JarvisJudiceNinke:
            return QStringLiteral("Jarvis–Judice–Ninke");
        case ToneMethod::Stucki:
            return QStringLiteral("Stucki");
        case ToneMethod::SierraLite:
            return QStringLiteral("Sierra Lite");
        case ToneMethod::Bayer4:
            return QStringLiteral("Bayer 4×4");
        case ToneMethod::Bayer8:
            return QStringLiteral("Bayer 8×8");
        case ToneMethod::BlueNoise:
            return Translated("Blue noise");
    }
    return {};
}

}  // namespace

PictureSettingsPanel::PictureSettingsPanel(QWidget* parent) : QWidget(parent) {
    fitChoice_ = Named(new QComboBox(this), "fitChoice");
    // The enum value travels as the item's data, so settings() and setSettings() depend neither on
    // the order of the entries nor on the translated captions.
    for (const Fit fit : kFits) fitChoice_->addItem(FitCaption(fit), static_cast<int>(fit));
    fitChoice_->setToolTip(Translated("How the picture covers the glyph"));

    methodChoice_ = Named(new QComboBox(this), "methodChoice");
    for (const ToneMethod method : kToneMethods)
        methodChoice_->addItem(MethodCaption(method), static_cast<int>(method));
    methodChoice_->setToolTip(
        Translated("How the picture's greys become pixels: nearly black ones only (as B/W Image -> "
                   "Hex always did), those below a level, or a dither in linear light"));

    levelLabel_ = Named(new QLabel(this), "levelLabel");
    levelSlider_ = Named(new QSlider(Qt::Horizontal, this), "levelSlider");
    // Whole percent: settings() divides by 100, so 50 stands for a level of 0.5.
    levelSlider_->setRange(0, 100);
    levelSlider_->setValue(50);
    levelSlider_->setPageStep(5);
    levelSlider_->setToolTip(
        Translated("Pixels darker than this share of white, in linear light, are lit"));
    autoLevelBox_ = Named(new QCheckBox(Translated("Auto"), this), "autoLevelBox");
    autoLevelBox_->setToolTip(
        Translated("The level that splits the picture's greys best (Otsu's method)"));

    invertBox_ = Named(new QCheckBox(Translated("Invert"), this), "invertBox");
    invertBox_->setToolTip(Translated("Light the pixels where the picture is light"));
    showPixelsBox_ = Named(new QCheckBox(Translated("Show pixels"), this), "showPixelsBox");
    showPixelsBox_->setToolTip(
        Translated("The preview shows the pixels that B/W Image -> Hex gives"));
    imageToGlyphButton_ =
        Named(new QPushButton(Translated("Image -> Glyph"), this), "imageToGlyphButton");
    imageToGlyphButton_->setToolTip(Translated("Put the picture's pixels into the editor grid"));

    for (QComboBox* choice : {fitChoice_, methodChoice_}) {
        // Narrow enough for the strip; the list opens as wide as its entries.
        choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        choice->setMinimumContentsLength(6);
    }
    imageToGlyphButton_->setMinimumHeight(25);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(4);
    layout->addWidget(new QLabel(Translated("Fit"), this), 0, 0);
    layout->addWidget(fitChoice_, 0, 1);
    layout->addWidget(new QLabel(Translated("Pixels"), this), 1, 0);
    layout->addWidget(methodChoice_, 1, 1);
    layout->addWidget(levelLabel_, 2, 0);
    layout->addWidget(levelSlider_, 2, 1);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(8);
    boxes->addWidget(autoLevelBox_);
    boxes->addWidget(invertBox_);
    boxes->addStretch(1);
    layout->addLayout(boxes, 3, 0, 1, 2);
    layout->addWidget(showPixelsBox_, 4, 0, 1, 2);
    layout->addWidget(imageToGlyphButton_, 5, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // The empty row below the button takes the spare height and keeps the controls together at the
    // top.
    layout->setRowStretch(6, 1);

    // Connected only after the lists are filled and the slider is set, since adding the first
    // entry to a combo box already changes its index and would report an edit.
    connect(fitChoice_, &QComboBox::currentIndexChanged, this, &PictureSettingsPanel::edited);
    connect(methodChoice_, &QComboBox::currentIndexChanged, this, &PictureSettingsPanel::edited);
    connect(levelSlider_, &QSlider::valueChanged, this, &PictureSettingsPanel::edited);
    connect(autoLevelBox_, &QCheckBox::toggled, this, &PictureSettingsPanel::edited);
    connect(invertBox_, &QCheckBox::toggled, this, &PictureSettingsPanel::edited);
    // Forwarded as it is, not through edited(), because this switch is no part of OneBitSettings.
    connect(showPixelsBox_, &QCheckBox::toggled, this, &PictureSettingsPanel::showPixelsToggled);
    connect(imageToGlyphButton_, &QPushButton::clicked, this,
            &PictureSettingsPanel::imageToGlyphClicked);
    // Shows the defaults of OneBitSettings and, through updateEnabled(), gives the level controls
    // their first enabled state and caption.
    setSettings({});
}

// The level is none while Auto is checked and the slider's share otherwise, whatever the method:
// it is filled in for a dither too, although the level controls are disabled then.
OneBitSettings PictureSettingsPanel::settings() const {
    OneBitSettings settings;
    settings.fit = static_cast<Fit>(fitChoice_->currentData().toInt());
    settings.method = static_cast<ToneMethod>(methodChoice_->currentData().toInt());
    if (autoLevelBox_->isChecked())
        settings.level = std::nullopt;
    else
        settings.level = levelSlider_->value() / 100.0;
    settings.invert = invertBox_->isChecked();
    return settings;
}

void PictureSettingsPanel::setSettings(const OneBitSettings& settings) {
    // The blockers last until the function returns. Without them each setter below could emit
    // settingsEdited() with a mix of old and new values.
    const QSignalBlocker blockers[] = {QSignalBlocker(fitChoice_), QSignalBlocker(methodChoice_),
                                       QSignalBlocker(levelSlider_), QSignalBlocker(autoLevelBox_),
                                       QSignalBlocker(invertBox_)};
    // findData() gives -1 for a value that has no entry; the combo box then has no selection, and
    // settings() would read its missing data as 0.
    fitChoice_->setCurrentIndex(fitChoice_->findData(static_cast<int>(settings.fit)));
    methodChoice_->setCurrentIndex(methodChoice_->findData(static_cast<int>(settings.method)));
    autoLevelBox_->setChecked(!settings.level.has_value());
    // Without a level the slider keeps its position, ready for Auto to be unchecked. Rounding
    // matters: 0.29 * 100 comes out just below 29 in binary floating point, and truncation would
    // show 28.
    if (settings.level)
        levelSlider_->setValue(static_cast<int>(std::lround(*settings.level * 100)));
    invertBox_->setChecked(settings.invert);
    updateEnabled();
}

bool PictureSettingsPanel::showsPixels() const {
    return showPixelsBox_->isChecked();
}

QList<QWidget*> PictureSettingsPanel::focusOrder() const {
    return {fitChoice_, methodChoice_,  levelSlider_,       autoLevelBox_,
            invertBox_, showPixelsBox_, imageToGlyphButton_};
}

// The signals' own arguments are dropped, as the settings are read afresh from the controls.
void PictureSettingsPanel::edited() {
    updateEnabled();
    Q_EMIT settingsEdited(settings());
}

// Must run after each change of method, Auto or level. With a dither chosen, the label, the slider
// and Auto are all disabled; with Threshold and Auto checked, only the slider is.
void PictureSettingsPanel::updateEnabled() {
    const bool threshold =
        static_cast<ToneMethod>(methodChoice_->currentData().toInt()) == ToneMethod::Threshold;
    autoLevelBox_->setEnabled(threshold);
    levelSlider_->setEnabled(threshold && !autoLevelBox_->isChecked());
    levelLabel_->setEnabled(threshold);
    // Only %1 is a place marker here; the last percent sign stays, so 50 reads as 50%.
    levelLabel_->setText(QStringLiteral("%1%").arg(levelSlider_->value()));
}

}  // namespace dotforge::ui
