#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include "core/glyph/glyph_plane.h"
#include "core/image/raster_image.h"
#include "core/picture/one_bit_settings.h"
#include "ui/document/hex_target.h"
#include "ui/document/plane_snapshot.h"

namespace dotforge::ui {

// What the user edits in the window: the glyph, the size as the size fields hold it, and the two
// pictures with the choice of which is the image source. Every change is announced, so that the
// views and fields that show the document follow it; undo commands change it through these same
// calls. Glyphs are addressed by their index, from 0: the window edits one glyph today, and the
// signals name the glyph they concern so that views of a table of glyphs can tell them apart.
class GlyphDocument : public QObject {
    Q_OBJECT

  public:
    // The size fields' texts, as typed: their values (DimensionValue) are the glyph's size, and a
    // text that is no number stays as typed.
    struct SizeTexts {
        QString columns;
        QString rows;
        friend bool operator==(const SizeTexts&, const SizeTexts&) = default;
    };
    // Which picture the preview shows and B/W Image -> Hex converts.
    enum class ImageSource { Pasted, File };

    // A glyph of columns x rows whose cells were never written (lit), with those sizes as texts.
    GlyphDocument(int columns, int rows, QObject* parent = nullptr);

    int glyphCount() const { return 1; }
    // The glyph the window edits.
    int currentGlyph() const { return 0; }

    // The current glyph's plane and its cells.
    const GlyphPlane& plane() const { return plane_; }
    int columns() const { return plane_.width(); }
    int rows() const { return plane_.height(); }
    bool isLit(int column, int row) const { return plane_.isLit(column, row); }
    // All cells of the plane as a rectangle, (0, 0) to (columns - 1, rows - 1).
    QRect bounds() const { return {0, 0, columns(), rows()}; }

    // Edits of the current glyph, as GlyphPlane's own: stored cells stay across a change of the
    // dimensions, counts are kept within 1..kMaxSide.
    void setDimensions(int columns, int rows);
    void toggle(int column, int row);
    void clear();
    void reverse();
    // Replaces the whole plane, stored cells and dimensions alike.
    void assign(const GlyphPlane& plane);
    // Puts back the cells and dimensions of a snapshot.
    void restore(const PlaneSnapshot& snapshot);

    const SizeTexts& sizeTexts() const { return sizeTexts_; }
    // The size fields' texts and the plane that goes with them, together.
    void setSize(const SizeTexts& texts, const GlyphPlane& plane);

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

    // How the image source becomes pixels (B/W Image -> Hex, Image -> Glyph, the preview's pixels).
    const OneBitSettings& pictureSettings() const { return pictureSettings_; }
    void setPictureSettings(const OneBitSettings& settings);

    // How Glyph -> Hex, B/W Image -> Hex and Hex -> Glyph lay out and write bytes.
    const HexTarget& hexTarget() const { return hexTarget_; }
    void setHexTarget(const HexTarget& target);

  Q_SIGNALS:
    // Cells of a glyph changed: the rectangle of cells touched.
    void cellsChanged(int glyph, QRect cells);
    // A glyph's width or height changed.
    void dimensionsChanged(int glyph);
    void sizeTextsChanged();
    // The image source, or one of the pictures, changed.
    void imageChanged();
    void pictureSettingsChanged();
    void hexTargetChanged();

  private:
    void announceAll(QSize before);

    GlyphPlane plane_;
    SizeTexts sizeTexts_;
    RasterImage fileImage_;
    RasterImage pastedImage_;
    ImageSource imageSource_ = ImageSource::Pasted;
    OneBitSettings pictureSettings_;
    HexTarget hexTarget_;
};

}  // namespace dotforge::ui
