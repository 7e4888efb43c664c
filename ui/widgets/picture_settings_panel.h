#pragma once

#include <QList>
#include <QWidget>

#include "core/picture/one_bit_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace dotforge::ui {

// How a picture becomes the glyph's pixels, chosen in the right strip: the fit, the method (the
// nearly-black rule, a threshold or a dither), the threshold's level or Otsu's, inversion; a
// switch that makes the preview show the pixels instead of the picture, and the button that puts
// them into the editor grid. Shows settings and reports what the user changes; holds none of its
// own beyond what the controls show.
class PictureSettingsPanel : public QWidget {
    Q_OBJECT

  public:
    explicit PictureSettingsPanel(QWidget* parent = nullptr);

    OneBitSettings settings() const;
    // Shows settings without reporting them as edited.
    void setSettings(const OneBitSettings& settings);
    bool showsPixels() const;
    // The controls in the order Tab walks them.
    QList<QWidget*> focusOrder() const;

  Q_SIGNALS:
    void settingsEdited(const dotforge::OneBitSettings& settings);
    void showPixelsToggled(bool on);
    void imageToGlyphClicked();

  private:
    void edited();
    void updateEnabled();

    QComboBox* fitChoice_ = nullptr;
    QComboBox* methodChoice_ = nullptr;
    QLabel* levelLabel_ = nullptr;
    QSlider* levelSlider_ = nullptr;
    QCheckBox* autoLevelBox_ = nullptr;
    QCheckBox* invertBox_ = nullptr;
    QCheckBox* showPixelsBox_ = nullptr;
    QPushButton* imageToGlyphButton_ = nullptr;
};

}  // namespace dotforge::ui
