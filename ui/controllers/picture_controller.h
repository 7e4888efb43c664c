#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "core/image/raster_image.h"
#include "core/picture/one_bit_settings.h"

class QAction;

namespace dotforge::ui {

class EditSession;
class PictureSettingsPanel;
class PreviewSurface;
class WindowAccess;

// Pictures to trace or to turn into pixels: Open Image and Paste Image make a picture the image
// source, which the preview shows under the grid of the glyph's cells (or its pixels, when the
// settings panel asks), and Image -> Glyph puts its pixels into the glyph as one step.
class PictureController : public QObject {
    Q_OBJECT

  public:
    PictureController(EditSession& session, PreviewSurface& preview, PictureSettingsPanel& settings,
                      WindowAccess& window, QObject* parent);

    QAction* openImageAction() const { return openImage_; }
    QAction* pasteImageAction() const { return pasteImage_; }
    QAction* imageToGlyphAction() const { return imageToGlyph_; }

    // Reads a picture file into the file image and makes it the image source; a file that
    // cannot be read leaves no picture, and says why.
    void loadImageFile(const QString& path);
    // What the preview shows: the image source, or its pixels when the settings panel asks.
    const RasterImage& previewImage();

  Q_SIGNALS:
    // A picture was opened or pasted: the preview takes its place anew.
    void pictureLoaded();

  private:
    void openImage();
    void pasteImage();
    void imageToGlyph();
    // The preview shows previewImage() from now on.
    void showPreviewImage();

    EditSession& session_;
    PreviewSurface& preview_;
    PictureSettingsPanel& settings_;
    WindowAccess& window_;
    QAction* openImage_ = nullptr;
    QAction* pasteImage_ = nullptr;
    QAction* imageToGlyph_ = nullptr;
    // The preview's picture of the pixels, and what it was made from.
    RasterImage pixelsImage_;
    struct PixelsKey {
        const RasterImage* picture = nullptr;
        int columns = 0;
        int rows = 0;
        OneBitSettings settings;
        friend bool operator==(const PixelsKey&, const PixelsKey&) = default;
    };
    std::optional<PixelsKey> pixelsKey_;
};

}  // namespace dotforge::ui
