#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace dotforge {

// True for the characters that separate items besides the comma: U+0001 to U+0020, which covers
// space, tab, line breaks and the other control characters, but not NUL.
constexpr bool IsItemBlank(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 0x01 && code <= 0x20;
}

// How much of C source syntax the split knows.
enum class SplitSyntax : std::uint8_t {
    Plain,     // the hex list only, as the window reads it
    Start,     // the first item of source text: comments are blanks; a '{' or '#' that starts an
               // item is a mark or a directive; anything else is read as a list item
    Comments,  // a list in source text: comments are blanks, nothing else changes
    Source,    // C declarations and arrays: comments are blanks, '{', '}', ';' and '=' are marks
               // that end the item before them, and '#' at an item's start reads a directive
};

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
//
// With a syntax other than Plain, "//" up to the end of the line and "/* ... */" count as blanks
// (a '/' that starts neither is an item's character), and in Source (and at the start of Start)
// sink.mark(c, offset) receives each mark, a directive ('#' up to the end of its line) is an
// item whose kind() is Directive, and a character literal ('A', ',' or '\'') one whose kind() is
// Character, its quotes among its characters. The sink may change the syntax from any of its calls.
// A sink that has sink.item(characters, offset) gets an unquoted item that ends inside the run
// through it instead of begin, characters and end; it returns false to stop.
class HexItemSplitter {
  public:
    enum class Kind : std::uint8_t { Item, Quoted, Directive, Character };

    explicit HexItemSplitter(SplitSyntax syntax = SplitSyntax::Plain) : syntax_(syntax) {}

    // Takes the next run of the text, whose first character is at offset; an item that starts
    // there is reported at firstStart instead, which a caller that removed text in front of the
    // run may set earlier. Returns false if the sink stopped.
    template <class Sink>
    bool put(std::string_view run, std::uint64_t offset, std::uint64_t firstStart, Sink& sink);
    // The text has ended at offset end. Returns false if the sink stopped.
    template <class Sink>
    bool finish(std::uint64_t end, Sink& sink);

    void setSyntax(SplitSyntax syntax) { syntax_ = syntax; }
    SplitSyntax syntax() const { return syntax_; }
    // What the item begun last is.
    Kind kind() const { return kind_; }

    // True between the start of an item and the character that shows it complete.
    bool inItem() const {
        return state_ == State::Unquoted || state_ == State::Quoted ||
               state_ == State::QuoteInQuoted || state_ == State::SlashInItem ||
               state_ == State::Directive || state_ == State::Character;
    }
    // Where a '/' that may yet start an item of its own stands, while the next character is
    // awaited.
    std::optional<std::uint64_t> pendingStart() const {
        if (state_ == State::SlashAtItem) return slashStart_;
        return std::nullopt;
    }
    // Where an item may start, blanks skipped: right after a comma, after an item (before a
    // comma), or anywhere else. A sink that reads a run of a list by itself takes the split from
    // here and leaves it at one of these.
    enum class Boundary : std::uint8_t { AtItem, AfterComma, AfterItem };
    std::optional<Boundary> boundary() const {
        switch (state_) {
            case State::AtItem:
                return Boundary::AtItem;
            case State::AfterComma:
                return Boundary::AfterComma;
            case State::AfterItem:
                return Boundary::AfterItem;
            default:
                return std::nullopt;
        }
    }
    void setBoundary(Boundary boundary) {
        state_ = boundary == Boundary::AtItem       ? State::AtItem
                 : boundary == Boundary::AfterComma ? State::AfterComma
                                                    : State::AfterItem;
    }

    // True inside a comment, where the text ends unfinished if "/*" has no "*/".
    bool inBlockComment() const {
        return state_ == State::BlockComment || state_ == State::BlockCommentStar;
    }

  private:
    enum class State : std::uint8_t {
        AtItem,         // where an item may start, blanks skipped
        AfterComma,     // right after a comma: at its end the text gives one more, empty, item
        Unquoted,       // inside an item that did not start with a quote
        Quoted,         // inside a quoted item
        QuoteInQuoted,  // after a quote inside a quoted item: its end, or half of ""
        AfterItem,      // after an item, blanks skipped, no comma yet
        SlashAtItem,    // a '/' where an item may start: a comment, or the item's first character
        SlashInItem,    // a '/' inside an unquoted item: a comment that ends it, or a character
        LineComment,    // after "//", up to the end of the line
        BlockComment,   // after "/*"
        BlockCommentStar,  // a '*' in a block comment: its end if '/' follows
        Directive,         // after '#' at an item's start, up to the end of the line
        Character,         // in Source, inside a character literal '...', quotes included
    };

    bool comments() const { return syntax_ != SplitSyntax::Plain; }
    bool marks() const { return syntax_ == SplitSyntax::Source; }
    bool isMark(char c) const { return marks() && (c == '{' || c == '}' || c == ';' || c == '='); }

    State state_ = State::AtItem;
    SplitSyntax syntax_;
    Kind kind_ = Kind::Item;
    // Where a comment leads back to: its end is a blank there.
    State afterComment_ = State::AtItem;
    std::uint64_t slashStart_ = 0;
    bool escaped_ = false;  // a backslash in a character literal takes the next character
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
    const auto startOf = [&](std::size_t at) { return at == 0 ? firstStart : offset + at; };
    // A blank after the comment: a comma before it no longer makes an empty item at the end.
    const auto blankState = [](State s) { return s == State::AfterComma ? State::AtItem : s; };
    while (i < size) {
        switch (state) {
            case State::Unquoted: {
                std::size_t end = i;
                if (syntax_ == SplitSyntax::Plain) {
                    while (end < size && run[end] != ',' && !IsItemBlank(run[end])) ++end;
                } else {
                    while (end < size && run[end] != ',' && !IsItemBlank(run[end]) &&
                           run[end] != '/' && !isMark(run[end]))
                        ++end;
                }
                if (end > i && !sink.characters(run.substr(i, end - i))) return stop();
                i = end;
                if (i == size) break;
                if (run[i] == '/') {
                    state = State::SlashInItem;
                    ++i;
                    break;
                }
                if (isMark(run[i])) {
                    state = State::AtItem;
                    if (!sink.end()) return stop();
                    // The mark is read where an item may start.
                    break;
                }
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
            case State::SlashInItem:
                if (run[i] == '/' || run[i] == '*') {
                    afterComment_ = State::AfterItem;
                    state = run[i] == '/' ? State::LineComment : State::BlockComment;
                    ++i;
                    if (!sink.end()) return stop();
                    break;
                }
                state = State::Unquoted;
                if (!sink.characters("/")) return stop();
                break;
            case State::SlashAtItem:
                if (run[i] == '/' || run[i] == '*') {
                    state = run[i] == '/' ? State::LineComment : State::BlockComment;
                    ++i;
                    break;
                }
                kind_ = Kind::Item;
                sink.begin(slashStart_);
                state = State::Unquoted;
                if (!sink.characters("/")) return stop();
                break;
            case State::LineComment: {
                const void* lineEnd = std::memchr(run.data() + i, '\n', size - i);
                if (lineEnd == nullptr) {
                    i = size;
                    break;
                }
                i = static_cast<std::size_t>(static_cast<const char*>(lineEnd) - run.data()) + 1;
                state = blankState(afterComment_);
                break;
            }
            case State::BlockComment: {
                const void* star = std::memchr(run.data() + i, '*', size - i);
                if (star == nullptr) {
                    i = size;
                    break;
                }
                i = static_cast<std::size_t>(static_cast<const char*>(star) - run.data()) + 1;
                state = State::BlockCommentStar;
                break;
            }
            case State::BlockCommentStar:
                if (run[i] == '/')
                    state = blankState(afterComment_);
                else if (run[i] != '*')
                    state = State::BlockComment;
                ++i;
                break;
            case State::Character: {
                // Up to and including the closing quote, or up to the end of the line.
                std::size_t end = i;
                bool closed = false;
                for (; end < size && !closed; ++end) {
                    if (escaped_)
                        escaped_ = false;
                    else if (run[end] == '\\')
                        escaped_ = true;
                    else if (run[end] == '\'' || run[end] == '\n')
                        closed = true;
                }
                if (!sink.characters(run.substr(i, end - i))) return stop();
                i = end;
                if (!closed) break;
                state = State::AfterItem;
                if (!sink.end()) return stop();
                break;
            }
            case State::Directive: {
                std::size_t end = i;
                while (end < size && run[end] != '\n') ++end;
                if (end > i && !sink.characters(run.substr(i, end - i))) return stop();
                i = end;
                if (i == size) break;
                state = State::AtItem;
                ++i;
                if (!sink.end()) return stop();
                break;
            }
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
                if (syntax_ != SplitSyntax::Plain) {
                    if (c == '/') {
                        afterComment_ = state;
                        slashStart_ = startOf(i);
                        state = State::SlashAtItem;
                        ++i;
                        break;
                    }
                    const bool leading = marks() || syntax_ == SplitSyntax::Start;
                    if (leading && (c == '{' || isMark(c))) {
                        // A closing brace stands where an item would: a comma after it separates.
                        state = c == '}' ? State::AfterItem : State::AtItem;
                        if (!sink.mark(c, startOf(i))) {
                            ++i;
                            return stop();
                        }
                        ++i;
                        break;
                    }
                    kind_ = leading && c == '#'    ? Kind::Directive
                            : c == '"'             ? Kind::Quoted
                            : marks() && c == '\'' ? Kind::Character
                                                   : Kind::Item;
                } else {
                    kind_ = c == '"' ? Kind::Quoted : Kind::Item;
                }
                if (kind_ == Kind::Item && c != ',') {
                    // An item that ends inside this run goes to the sink whole, when it takes
                    // whole items: most are a few characters between commas.
                    if constexpr (requires { sink.item(std::string_view(), std::uint64_t{}); }) {
                        std::size_t end = i + 1;
                        while (end < size && run[end] != ',' && !IsItemBlank(run[end]) &&
                               run[end] != '/' && run[end] != '"' && !isMark(run[end]))
                            ++end;
                        if (end < size && (run[end] == ',' || IsItemBlank(run[end]))) {
                            if (!sink.item(run.substr(i, end - i), startOf(i))) return stop();
                            state = run[end] == ',' ? State::AfterComma : State::AfterItem;
                            i = end + 1;
                            break;
                        }
                        // Read on from where the search stopped.
                        sink.begin(startOf(i));
                        state = State::Unquoted;
                        if (!sink.characters(run.substr(i, end - i))) return stop();
                        i = end;
                        break;
                    }
                }
                sink.begin(startOf(i));
                if (kind_ == Kind::Directive) {
                    state = State::Directive;
                } else if (kind_ == Kind::Character) {
                    // The opening quote is the item's first character.
                    state = State::Character;
                    escaped_ = false;
                    if (!sink.characters(run.substr(i, 1))) return stop();
                    ++i;
                } else if (c == '"') {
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
        case State::SlashInItem:
            if (!sink.characters("/")) return false;
            return sink.end();
        case State::SlashAtItem:
            kind_ = Kind::Item;
            sink.begin(slashStart_);
            if (!sink.characters("/")) return false;
            return sink.end();
        case State::Unquoted:
        case State::Quoted:
        case State::QuoteInQuoted:
        case State::Directive:
        case State::Character:
            return sink.end();
        case State::AfterComma:
            kind_ = Kind::Item;
            sink.begin(end);
            return sink.end();
        case State::AtItem:
        case State::AfterItem:
        case State::LineComment:
        case State::BlockComment:
        case State::BlockCommentStar:
            break;
    }
    return true;
}

}  // namespace dotforge
