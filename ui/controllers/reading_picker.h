#pragma once

#include <chrono>
#include <cstdint>
#include <span>

#include "core/guess/glyph_guess.h"
#include "core/guess/table_hints.h"
#include "ui/controllers/background_guess.h"

namespace dotforge::ui {

class WindowAccess;

// How bytes of no stated size and layout are read: guess ranks the readings beside the window
// (showing its progress when it takes long), those that fit what the text says first, and the
// user picks one of the best.
class ReadingPicker {
  public:
    // The readings offered.
    static constexpr std::size_t kShown = 6;

    struct Choice {
        enum class Outcome {
            Picked,     // reading is the one taken
            NoneFound,  // guess found no reading
            Stopped,    // the ranking was stopped, or none was taken
        };
        Outcome outcome = Outcome::Stopped;
        GuessCandidate reading;
    };

    explicit ReadingPicker(WindowAccess& window) : window_(window) {}

    // How long a ranking runs before its progress shows; tests shorten it.
    void setQuietTime(std::chrono::milliseconds quiet) { quiet_ = quiet; }

    Choice pick(std::span<const std::uint8_t> bytes, const TableHints& hints) const;

  private:
    WindowAccess& window_;
    std::chrono::milliseconds quiet_ = kGuessQuiet;
};

}  // namespace dotforge::ui
