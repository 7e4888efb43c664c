#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <vector>

#include "core/guess/glyph_guess.h"

class QWidget;

namespace dotforge::ui {

// How long a ranking may take before the window shows that it is working and offers to stop.
inline constexpr std::chrono::milliseconds kGuessQuiet{250};

// Ranks the readings of a pasted table on a thread of its own, so that the window keeps painting
// while a long table is ranked. A ranking that takes longer than quiet shows a progress dialog,
// modal to parent, whose Cancel stops it; nothing when it was cancelled.
std::optional<std::vector<GuessCandidate>> GuessWhileWaiting(QWidget* parent,
                                                             std::span<const std::uint8_t> bytes,
                                                             GuessOptions options,
                                                             std::chrono::milliseconds quiet);

}  // namespace dotforge::ui
