#pragma once

#include <QImage>

#include "core/glyph/glyph_plane.h"

namespace dotforge::ui {

// The plane as a picture, one pixel per cell: lit cells white, dark ones black, as the editor
// shows them.
QImage PictureOfPlane(const GlyphPlane& plane);

}  // namespace dotforge::ui
