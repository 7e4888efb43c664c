#pragma once

// Compares glyphs by their ink alone: a reading of a table that shows the right glyphs with extra
// empty padding around them (8 wide for a font 6 wide, whose padding bits are zero) cannot be told
// from the right one, so the guesser's tests and its measurement judge it by this.

#include <algorithm>
#include <vector>

#include "core/glyph/glyph_plane.h"

namespace dotforge::testing {

// The box around the ink of all the glyphs: left, top, right and bottom, past the end; empty
// glyphs give an empty box at 0.
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

inline InkBox InkBoxOf(const std::vector<GlyphPlane>& glyphs) {
    InkBox box{1 << 20, 1 << 20, 0, 0};
    for (const GlyphPlane& g : glyphs)
        g.forEachCell([&](int c, int r) {
            if (!g.isLit(c, r)) return;
            box = {std::min(box.left, c), std::min(box.top, r), std::max(box.right, c + 1),
                   std::max(box.bottom, r + 1)};
        });
    if (box.right == 0) box = {};
    return box;
}

// The same ink in both: the glyphs equal within their ink boxes, whatever empty padding lies
// around them.
inline bool SameInk(const std::vector<GlyphPlane>& a, const std::vector<GlyphPlane>& b) {
    const InkBox x = InkBoxOf(a), y = InkBoxOf(b);
    if (x.right - x.left != y.right - y.left || x.bottom - x.top != y.bottom - y.top) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int r = 0; r < x.bottom - x.top; ++r)
            for (int c = 0; c < x.right - x.left; ++c)
                if (a[i].isLit(x.left + c, x.top + r) != b[i].isLit(y.left + c, y.top + r))
                    return false;
    return true;
}

}  // namespace dotforge::testing
