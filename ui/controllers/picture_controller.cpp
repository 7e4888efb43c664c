/*
 * Brings pictures from a file or the clipboard into the session's picture document, keeps the
 * preview in step with them, and turns the picture into glyph cells. Loading only stores the image
 * and chooses the source; the document's signals then lead back here to refresh the preview. The
 * preview gets either the source itself or a black and white rendering cached in pixelsImage_,
 * which pixelsKey_ vouches for. Image -> Glyph computes its pixels through the session and does
 * not use that cache.
 */
#include "ui/controllers/picture_controller.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "ui/controllers/actions.h"
#include "ui/controllers/busy_cursor.h"
#include "ui/controllers/error_boundary.h"
#include "ui/controllers/prompts.h"
#include "ui/controllers/window_access.h"
#include "ui/document/dimension_value.h"
#include "ui/document/edit_session.h"
#include "ui/document/file_input.h"
#include "ui/document/image_conversion.h"
#include "ui/text/messages.h"
#include "ui/views/preview_surface.h"
#include "ui/widgets/picture_settings_panel.h"

namespace dotforge::ui {

PictureController::PictureController(EditSession& session, PreviewSurface& preview,
                                     PictureSettingsPanel& settings, WindowAccess& window,
                                     QObject* parent)
    : QObject(parent), session_(session), preview_(preview), settings_(settings), window_(window) {
    openImage_ = MakeAction(this, {"openImageAction", "Open Image…"}, [this] { openImage(); });
    pasteImage_ = MakeAction(this, {"pasteImageAction", "Paste Image"}, [this] { pasteImage(); });
    imageToGlyph_ =
        MakeAction(this, {"imageToGlyphAction", "Image -> Glyph"}, [this] { imageToGlyph(); });
    PictureDocument& pictures = session_.pictures();
    // The preview shows the image source, or its pixels, from its next paint on.
    connect(&pictures, &PictureDocument::imageChanged, this, [this] {
        // The key knows the picture only by its address, so new content at the same address would
        // still match; the cached pixels are dropped first.
        pixelsKey_.reset();
        preview_.setImage(&previewImage());
    });
    connect(&settings_, &PictureSettingsPanel::settingsEdited, &pictures,
            &PictureDocument::setPictureSettings);
    connect(&pictures, &PictureDocument::pictureSettingsChanged, this, [this] {
        settings_.setSettings(session_.pictures().pictureSettings());
        showPreviewImage();
    });
    connect(&settings_, &PictureSettingsPanel::showPixelsToggled, this,
            &PictureController::showPreviewImage);
    // The panel's button goes through the action, so button and menu share one handler, and a
    // disabled action ignores the button too.
    connect(&settings_, &PictureSettingsPanel::imageToGlyphClicked, imageToGlyph_,
            &QAction::trigger);
}

void PictureController::openImage() {
    // The file image becomes the image source first, whatever follows: a cancelled dialog too.
    session_.pictures().setImageSource(PictureDocument::ImageSource::File);
    const QString path = window_.prompts().imageFile();
    // An empty path leaves the file image loaded earlier in place, now as the source.
    if (path.isEmpty()) return;
    loadImageFile(path);
}

void PictureController::loadImageFile(const QString& path) {
    PictureDocument& pictures = session_.pictures();
    pictures.setImageSource(PictureDocument::ImageSource::File);
    // The optional lets the result outlive the inner block, whose end removes the busy cursor
    // before an error can be thrown.
    std::optional<Result<RasterImage>> read;
    {
        BusyCursor busy;
        read.emplace(ReadPictureFile(path));
    }
    // A file that cannot be read leaves no picture.
    pictures.setFileImage(read->ok() ? std::move(read->value()) : RasterImage());
    // Thrown only after the empty image is stored, so the old picture is gone by then and
    // pictureLoaded() is not emitted.
    if (!read->ok()) throw UserError(FileFault(path, read->error()));
    Q_EMIT pictureLoaded();
}

void PictureController::pasteImage() {
    PictureDocument& pictures = session_.pictures();
    pictures.setImageSource(PictureDocument::ImageSource::Pasted);
    // Qt offers any picture on the clipboard as an image: PNG, BMP or an X pixmap alike.
    const QImage image = QGuiApplication::clipboard()->image();
    // With no picture to paste, the source has already switched to the pasted image, and one
    // pasted earlier is kept.
    if (image.isNull()) {
        window_.showStatus(Translated("Paste Image: the clipboard holds no picture"));
        return;
    }
    pictures.setPastedImage(OpaqueRasterFrom(image));
    Q_EMIT pictureLoaded();
}

void PictureController::imageToGlyph() {
    // The lambda is called on the spot, so the busy cursor lasts only for the computation and is
    // gone before an error or a message appears.
    const Result<OneBitPicture> pixels = [this] {
        BusyCursor busy;
        return session_.picturePixels();
    }();
    if (!pixels.ok()) throw UserError(WindowMessage(pixels.error()));
    session_.changePlane(Translated("Image -> Glyph"), pixels->glyph);
    if (const QString said = FlatResultMessage(FlatResultOf(*pixels)); !said.isEmpty())
        window_.showStatus(said);
}

// Returns a reference to the document's picture or to the member pixelsImage_, never to a local,
// because callers hand its address to the preview.
const RasterImage& PictureController::previewImage() {
    PictureDocument& pictures = session_.pictures();
    const RasterImage& source = pictures.sourceImage();
    if (!settings_.showsPixels() || source.empty()) return source;
    const GlyphDocument::SizeTexts& size = session_.sizeTexts();
    // All that the pixels depend on: with the same picture and settings at 16 x 16, a second call
    // returns the cached image, while changing the columns to 24 makes it anew.
    const PixelsKey key{&source, DimensionValue(size.columns), DimensionValue(size.rows),
                        pictures.pictureSettings()};
    if (pixelsKey_ && *pixelsKey_ == key) return pixelsImage_;
    // Cleared before the work starts, so a failure on the way leaves no key that vouches for
    // outdated pixels, and the next call tries again.
    pixelsKey_.reset();
    // A picture that cannot be made into pixels (memory) is shown as it is; the conversions
    // report the error.
    const Result<OneBitPicture> made = pictures.sourcePixels(key.columns, key.rows);
    if (!made.ok()) return source;
    const GlyphPlane& pixels = made->glyph;
    pixelsImage_ = RasterImage(pixels.width(), pixels.height());
    pixels.forEachCell([&](int column, int row) {
        // Lit cells become black (0) and unlit ones white (255), equal in all three channels.
        const std::uint8_t level = pixels.isLit(column, row) ? 0 : 255;
        pixelsImage_.setPixel(column, row, {level, level, level});
    });
    // Set last, once every cell is written.
    pixelsKey_ = key;
    return pixelsImage_;
}

// update() is needed because setImage() takes effect only at the next paint, and rebuilt pixels
// may sit at the same address as before.
void PictureController::showPreviewImage() {
    preview_.setImage(&previewImage());
    preview_.update();
}

}  // namespace dotforge::ui
