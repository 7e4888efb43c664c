#pragma once

#include "core/image/draw_image.h"
#include "core/picture/one_bit_settings.h"

namespace dotforge {

// Where a picture of sourceWidth x sourceHeight lands on a glyph of width x height (all at
// least 1): the rectangle the whole picture is drawn over, which may reach beyond the glyph on
// either side (Cover, None) or leave margins (Contain, None). Centred; an odd pixel left over
// goes to the right or bottom margin.
DrawRect FitRect(Fit fit, int sourceWidth, int sourceHeight, int width, int height);

}  // namespace dotforge
