#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dotforge {

// True for the characters that separate items besides the comma: U+0001 to U+0020, which covers
// space, tab, line breaks and the other control characters, but not NUL.
constexpr bool IsItemBlank(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 0x01 && code <= 0x20;
}

// Splits a hex text into items, leniently, taking the text in runs of any size, so that it can
// come in blocks:
// - blanks around items are dropped, and a run of blanks without a comma also separates items;
// - a comma ends an item; a comma with only blanks before it, or two commas with only blanks
//   between them, give an empty item, and so does a comma that is the very last character of the
//   text (a comma followed by blanks only does not);
// - an item that starts with '"' is quoted: it runs to the next single '"', in which "" stands
//   for one '"', or to the end of the text when no quote closes it;
// - only "," separates; any other punctuation stays inside the item.
// An empty or blank-only text gives no items. Each item goes to a sink: sink.begin(offset) where
// it starts (for a quoted item, at its opening quote), sink.characters(piece) for its characters,
// piece after piece, and sink.end() when it is complete; characters and end return false to stop.
class HexItemSplitter {
  public:
    // Takes the next run of the text, whose first character is at offset; an item that starts
    // there is reported at firstStart instead, which a caller that removed text in front of the
    // run may set earlier. Returns false if the sink stopped.
    template <class Sink>
    bool put(std::string_view run, std::uint64_t offset, std::uint64_t firstStart, Sink& sink);
    // The text has ended at offset end. Returns false if the sink stopped.
    template <class Sink>
    bool finish(std::uint64_t end, Sink& sink);

    // True between the start of an item and the character that shows it complete.
    bool inItem() const {
        return state_ == State::Unquoted || state_ == State::Quoted ||
               state_ == State::QuoteInQuoted;
    }

  private:
    enum class State : std::uint8_t {
        AtItem,         // where an item may start, blanks skipped
        AfterComma,     // right after a comma: at its end the text gives one more, empty, item
        Unquoted,       // inside an item that did not start with a quote
        Quoted,         // inside a quoted item
        QuoteInQuoted,  // after a quote inside a quoted item: its end, or half of ""
        AfterItem,      // after an item, blanks skipped, no comma yet
    };

    State state_ = State::AtItem;
};

template <class Sink>
bool HexItemSplitter::put(std::string_view run, std::uint64_t offset, std::uint64_t firstStart,
                          Sink& sink) {
    const std::size_t size = run.size();
    std::size_t i = 0;
    State state = state_;
    // Ends the split early, keeping the state as it is at i.
    const auto stop = [&] {
        state_ = state;
        return false;
    };
    while (i < size) {
        switch (state) {
            case State::Unquoted: {
                std::size_t end = i;
                while (end < size && run[end] != ',' && !IsItemBlank(run[end])) ++end;
                if (end > i && !sink.characters(run.substr(i, end - i))) return stop();
                i = end;
                if (i == size) break;
                state = run[i] == ',' ? State::AfterComma : State::AfterItem;
                ++i;
                if (!sink.end()) return stop();
                break;
            }
            case State::Quoted: {
                std::size_t end = i;
                while (end < size && run[end] != '"') ++end;
                if (end > i && !sink.characters(run.substr(i, end - i))) return stop();
                i = end;
                if (i == size) break;
                state = State::QuoteInQuoted;
                ++i;
                break;
            }
            case State::QuoteInQuoted:
                if (run[i] == '"') {
                    state = State::Quoted;
                    if (!sink.characters(run.substr(i, 1))) return stop();
                    ++i;
                    break;
                }
                // The quote before closed the item; this character comes after it.
                state = State::AfterItem;
                if (!sink.end()) return stop();
                break;
            case State::AtItem:
            case State::AfterComma:
            case State::AfterItem: {
                const char c = run[i];
                if (IsItemBlank(c)) {
                    if (state == State::AfterComma) state = State::AtItem;
                    ++i;
                    break;
                }
                if (c == ',' && state == State::AfterItem) {
                    state = State::AfterComma;
                    ++i;
                    break;
                }
                sink.begin(i == 0 ? firstStart : offset + i);
                if (c == '"') {
                    state = State::Quoted;
                    ++i;
                } else if (c == ',') {
                    state = State::AfterComma;
                    ++i;
                    if (!sink.end()) return stop();
                } else {
                    state = State::Unquoted;  // c is the item's first character
                }
                break;
            }
        }
    }
    state_ = state;
    return true;
}

template <class Sink>
bool HexItemSplitter::finish(std::uint64_t end, Sink& sink) {
    const State state = state_;
    state_ = State::AtItem;
    switch (state) {
        case State::Unquoted:
        case State::Quoted:
        case State::QuoteInQuoted:
            return sink.end();
        case State::AfterComma:
            sink.begin(end);
            return sink.end();
        case State::AtItem:
        case State::AfterItem:
            break;
    }
    return true;
}

// Receives one item of a split text and the offset in that text where the item starts (for a
// quoted item, its opening quote); returns false to stop the split.
using HexItemCallback = std::function<bool(std::string_view item, std::size_t offset)>;

// Calls onItem for each item of a whole text, as HexItemSplitter splits it. Returns false if
// onItem stopped the split.
bool ForEachHexItem(std::string_view text, const HexItemCallback& onItem);

// The items of text, as ForEachHexItem gives them.
std::vector<std::string> SplitHexItems(std::string_view text);

}  // namespace dotforge
