#pragma once

#include "core/glyph/glyph_plane.h"
#include "core/image/draw_image.h"
#include "core/picture/grey_plane.h"
#include "core/picture/one_bit_settings.h"

namespace dotforge {

// Gamma, brightness and contrast of settings applied to every grey, in linear light; nothing
// changes at their neutral values.
void AdjustTones(GreyPlane& greys, const OneBitSettings& settings);

// The level that splits the greys inside area best into two tones (Otsu's method: the largest
// variance between the two classes), 0 to 1; 0.5 when area holds a single tone.
double OtsuLevel(const GreyPlane& greys, DrawRect area);

// The greys as cells, lit where dark, by a method that works on greys (UsesGreys). Threshold
// lights greys below level; error diffusion compares with one half and scans serpentine; the
// ordered methods compare with their matrices.
GlyphPlane ToOneBit(const GreyPlane& greys, ToneMethod method, double level);

}  // namespace dotforge
