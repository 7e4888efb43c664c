#pragma once

#include <QObject>

#include "core/error/error.h"
#include "core/glyph/glyph_plane.h"
#include "core/image/raster_image.h"
#include "core/picture/one_bit_settings.h"
#include "ui/document/one_bit_cache.h"

namespace dotforge::ui {

// The pictures the window traces and converts: the file image, the pasted image, which of the two
// is the image source, and how a picture becomes pixels. Every change is announced.
class PictureDocument : public QObject {
    Q_OBJECT

  public:
    // Which picture the preview shows and B/W Image -> Hex converts.
    enum class ImageSource { Pasted, File };

    explicit PictureDocument(QObject* parent = nullptr);

    const RasterImage& fileImage() const { return fileImage_; }
    const RasterImage& pastedImage() const { return pastedImage_; }
    ImageSource imageSource() const { return imageSource_; }
    bool sourceIsFile() const { return imageSource_ == ImageSource::File; }
    // The picture of the image source.
    const RasterImage& sourceImage() const {
        return imageSource_ == ImageSource::File ? fileImage_ : pastedImage_;
    }
    void setImageSource(ImageSource source);
    void setFileImage(RasterImage image);
    void setPastedImage(RasterImage image);

    // How the image source becomes pixels (B/W Image -> Hex, Image -> Glyph, the preview's
    // pixels).
    const OneBitSettings& pictureSettings() const { return pictureSettings_; }
    void setPictureSettings(const OneBitSettings& settings);

    // The image source's pixels at columns x rows by the settings; the scaled greys of the last
    // picture are kept, so that a setting other than the fit does not scale it again.
    Result<OneBitPicture> sourcePixels(int columns, int rows);

  Q_SIGNALS:
    // The image source, or one of the pictures, changed.
    void imageChanged();
    void pictureSettingsChanged();

  private:
    RasterImage fileImage_;
    RasterImage pastedImage_;
    ImageSource imageSource_ = ImageSource::Pasted;
    OneBitSettings pictureSettings_;
    OneBitCache oneBits_;
};

}  // namespace dotforge::ui
