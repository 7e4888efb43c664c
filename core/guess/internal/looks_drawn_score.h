#pragma once

#include "core/guess/internal/picture_features.h"

namespace dotforge {

// The weights of LooksDrawnScore, each beside what it rewards or costs. The score ranks the
// readings of one table against each other; only the differences between readings matter.
struct ScoreWeights {
    // The main signal: how much better the cells are told from their neighbours than from chance,
    // in bits saved per bit of the bytes (ink in padding included).
    double saved = 6;
    // Padding is zero in every table that a program wrote: ink in bits that no cell reads means
    // the reading cuts the bytes wrongly; this much more, beyond the bits it costs in `saved`.
    double inkInPadding = 1.0;
    // Glyphs keep a margin: ink on their outer ring beyond the picture's average share hints at
    // glyphs cut in the wrong places; on the excess.
    double inkOnRing = 1.0;
    // A glyph cut from its neighbours in the right place touches few sides of its cell (a letter
    // at most its left and bottom); one cut in the wrong place touches the cut: per side touched,
    // on average over the glyphs (a font without margins in its cells touches every side in
    // every reading).
    double touchedSide = 0.25;
    // Latin letters mostly hold their stems at the left (B, D, E, F, K, L, P, R, b, h, k, p), when
    // every glyph is heavier at the left: for the same.
    double leftHeavy = 0.2;
    // A table's glyphs share a baseline more than a top line (capitals, x-height and ascenders
    // differ at the top, descenders are few): on the difference of the shares, which sets an
    // upright table apart from an upside-down or turned reading of it.
    double baseline = 0.3;
    // Glyphs cut from a table in the right places share their margins and much of their strokes;
    // cut in the wrong places, the margins of one fall on the ink of another and every position
    // looks alike: on the structure.
    double structure = 1.0;
    // A band of rows or columns dark in every glyph, inside the glyph, is where two glyphs
    // stacked into one meet: each.
    double innerBand = 0.5;
    // Strokes that run on from one glyph into the next show a glyph cut in two or glyphs cut apart
    // where they are not: of the ink on the sparer side of the seams, the share that meets ink on
    // the other side, beyond the share that ink would meet by chance (the stronger way). Box-
    // drawing glyphs that join on purpose cost a little.
    double seam = 1.5;
    // Among readings that show the same strokes, a table of more, smaller glyphs explains the
    // bytes better than one of glyphs stacked two or more at a time: per doubling of the count.
    double glyphCount = 0.15;
    // Glyphs and pictures are seldom more than four times as long one way as the other; a reading
    // that makes them so mostly lays a table's glyphs end to end: per doubling beyond that.
    double elongation = 0.5;
    // Most tables use their layout's usual bit order, which settles a mirror image that the
    // glyphs' own shapes leave open.
    double usualOrder = 0.1;
    // Letters are taller than wide, and a turned reading of a table is wider than high: for a
    // glyph of a font's size (not a picture, which is as often wide) that is not wider than high.
    double upright = 0.3;
    // A table read at the wrong size or layout often cuts every glyph in two or more strips, the
    // strips alternating between ink and almost none: on PictureFeatures::torn.
    double torn = 1.0;
    // Glyphs that look like the letters, digits and signs of known fonts, rather than mirrored,
    // turned or cut in the wrong places: on how much nearer than an unknown shape the glyphs'
    // shapes lie to the nearest known glyph, in shares of the 8 x 8 points, on average.
    double likeKnown = 16.0;
    // Each glyph competes with itself mirrored, upside down and turned: a glyph of an upright
    // reading lies nearer a known shape as it is than any way turned, one of a mirrored or turned
    // reading nearer some turned way; symmetric glyphs tell nothing. On the glyphs that say
    // upright less those that say turned, as a share of the glyphs compared (at least four: one
    // glyph says little). Set to 1, as structure and torn, without trying other values on the
    // held-out fonts.
    double orientation = 1.0;
    // Font tables are mostly drawn in a few cells that displays and font formats made common;
    // where the pixels leave the height of a table open (glyphs with no blank rows between them),
    // one of these is the likelier.
    double commonCell = 0.4;
};

inline constexpr ScoreWeights kScoreWeights{};

// How much the glyphs look like drawn pixels rather than noise, for ranking the readings of one
// table against each other: higher is more.
double LooksDrawnScore(const PictureFeatures& features);

}  // namespace dotforge
