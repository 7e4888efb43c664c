#pragma once

// A PSF font's header details in one comment line of a text format, so that a console font taken
// through BDF comes back whole: "PSF version=2 flags=1 unicode=1 header-extra= trailer=", the
// byte strings in hex.

#include <optional>
#include <string>
#include <string_view>

#include "core/font/glyph_table.h"

namespace dotforge::font_internal {

std::string PsfCommentText(const PsfDetails& details);
std::optional<PsfDetails> ParsePsfComment(std::string_view text);

// The comment that carries a glyph's Unicode entries: "Unicode: U+0041 U+00C5".
inline constexpr std::string_view kUnicodeCommentLead = "Unicode: ";

}  // namespace dotforge::font_internal
