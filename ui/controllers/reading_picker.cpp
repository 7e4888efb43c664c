/*
 * Takes bytes to one chosen reading: ranks candidates, lets the prompts show them, and reports
 * whether one was picked, none was found or the user stopped.
 */
#include "ui/controllers/reading_picker.h"

#include "ui/controllers/prompts.h"
#include "ui/controllers/window_access.h"

namespace dotforge::ui {

ReadingPicker::Choice ReadingPicker::pick(std::span<const std::uint8_t> bytes,
                                          const TableHints& hints) const {
    GuessOptions options;
    options.top = kShown;
    options.hints = hints;
    const std::optional<std::vector<GuessCandidate>> readings =
        GuessWhileWaiting(window_.dialogParent(), bytes, options, quiet_);
    if (!readings) return {};
    if (readings->empty()) return {Choice::Outcome::NoneFound, {}};
    const std::optional<std::size_t> chosen = window_.prompts().reading(bytes, *readings);
    // A place outside the list counts as stopped, so the index below stays in range.
    if (!chosen || *chosen >= readings->size()) return {};
    return {Choice::Outcome::Picked, (*readings)[*chosen]};
}

}  // namespace dotforge::ui
