#pragma once

#include <QMimeData>
#include <memory>
#include <optional>
#include <vector>

#include "core/font/glyph_table.h"

namespace dotforge::ui {

// Whole glyphs on the clipboard, between tables and between windows: a small BDF font of the
// glyphs copied, under a type of its own and as plain text (which other programs take as BDF).
inline constexpr const char* kGlyphsMimeType = "application/x-dotforge-glyphs";

// The glyphs at those places of the table, with its ascent and descent.
std::unique_ptr<QMimeData> GlyphsMimeData(const GlyphTable& table, const std::vector<int>& glyphs);

// The glyphs that the clipboard's data hold, each where it stands on its baseline: from the
// type of its own, or from plain text that is a BDF font. None when it holds no glyphs.
std::optional<std::vector<TableGlyph>> GlyphsOfMimeData(const QMimeData& data);

}  // namespace dotforge::ui
