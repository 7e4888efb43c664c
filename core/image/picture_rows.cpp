/*
 * Replays an image held in memory through the row-by-row PictureRows interface. FeedRows runs
 * begin and stops on its error; FeedBegunRows then asks for the wanted columns and rows and passes
 * on copies with the opacity settled.
 */
#include "core/image/picture_rows.h"

#include <algorithm>
#include <vector>

namespace dotforge {

Status FeedRows(const RasterImage& image, PictureRows& rows) {
    if (Status begun = rows.begin(image.width(), image.height()); !begun.ok()) return begun;
    FeedBegunRows(image, rows);
    return {};
}

void FeedBegunRows(const RasterImage& image, PictureRows& rows) {
    const int first = std::clamp(rows.firstColumn(), 0, image.width());
    // The lower bound is first, so a reversed range becomes empty instead of giving a negative
    // size.
    const int end = std::clamp(rows.endColumn(), first, image.width());
    // One buffer serves all rows, so a receiver must copy what it keeps beyond the row() call.
    std::vector<std::uint8_t> pixels(4 * static_cast<std::size_t>(end - first));
    const Rgb key = image.keyColour();
    for (int y = 0; y < image.height(); ++y) {
        if (!rows.wantsRow(y)) continue;
        const std::uint8_t* source = image.row(y) + 4 * static_cast<std::size_t>(first);
        std::copy(source, source + pixels.size(), pixels.begin());
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            std::uint8_t& opacity = pixels[i + 3];
            switch (image.transparency()) {
                // The stored opacity byte is overridden here, since setPixel can store another
                // value whatever the kind.
                case Transparency::Opaque:
                    opacity = 255;
                    break;
                case Transparency::ColourKey:
                    opacity = Rgb{pixels[i], pixels[i + 1], pixels[i + 2]} == key ? 0 : 255;
                    break;
                case Transparency::Alpha:
                case Transparency::PaletteAlpha:
                    break;
            }
        }
        rows.row(y, pixels.data());
    }
}

}  // namespace dotforge
