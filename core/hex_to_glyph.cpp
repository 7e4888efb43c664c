#include "core/hex_to_glyph.h"

#include <string.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/byte_layout.h"

namespace dotforge {
namespace {

// Hex digit values by byte, -1 for bytes that are not hex digits.
constexpr std::array<std::int8_t, 256> kDigitValues = [] {
    std::array<std::int8_t, 256> values{};
    for (int c = 0; c < 256; ++c) values[static_cast<std::size_t>(c)] = -1;
    for (int d = 0; d < 10; ++d)
        values[static_cast<std::size_t>('0' + d)] = static_cast<std::int8_t>(d);
    for (int d = 0; d < 6; ++d) {
        values[static_cast<std::size_t>('a' + d)] = static_cast<std::int8_t>(10 + d);
        values[static_cast<std::size_t>('A' + d)] = static_cast<std::int8_t>(10 + d);
    }
    return values;
}();

// Digits of an item from its first that is not 0: more than 16 make a value of 2^64 or more.
constexpr std::size_t kMaxSignificantDigits = 16;

constexpr std::uint64_t kLowBits = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// The number of bytes of x whose high bit is set, where no other bit is.
std::uint64_t HighBitsSet(std::uint64_t x) {
    return ((x >> 7) * kLowBits) >> 56;
}

std::uint64_t Word(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Bytes of text equal to c, eight at a time.
std::uint64_t CountByte(std::string_view text, char c) {
    const std::uint64_t pattern = kLowBits * static_cast<unsigned char>(c);
    std::uint64_t count = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        const std::uint64_t x = Word(text.data() + i) ^ pattern;
        // The high bit of each byte of x that is 0, exactly (no carry crosses a byte).
        const std::uint64_t zero = ~(((x & ~kHighBits) + ~kHighBits) | x | ~kHighBits);
        count += HighBitsSet(zero);
    }
    for (; i < text.size(); ++i) count += text[i] == c;
    return count;
}

// Characters of text taken as UTF-8: every byte but the continuation bytes 10xxxxxx.
std::uint64_t Characters(std::string_view text) {
    std::uint64_t continuation = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        const std::uint64_t x = Word(text.data() + i);
        continuation += HighBitsSet(x & ~(x << 1) & kHighBits);
    }
    for (; i < text.size(); ++i)
        continuation += (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    return text.size() - continuation;
}

}  // namespace

// The position reached from position over text.
HexImport::Position HexImport::Advanced(Position position, std::string_view text) {
    if (text.empty()) return position;  // whose data may be null, which memrchr must not be given
    const auto* lastBreak = static_cast<const char*>(memrchr(text.data(), '\n', text.size()));
    if (lastBreak == nullptr) {
        position.column += Characters(text);
    } else {
        const auto lineStart = static_cast<std::size_t>(lastBreak - text.data()) + 1;
        position.line += CountByte(text.substr(0, lineStart), '\n');
        position.column = 1 + Characters(text.substr(lineStart));
    }
    return position;
}

HexImport::HexImport(std::string_view prefix, int width, int height) : stripper_(prefix) {
    keptBits_ = static_cast<std::uint64_t>(std::clamp(width, 1, GlyphPlane::kMaxSide)) *
                static_cast<std::uint64_t>(std::clamp(height, 1, GlyphPlane::kMaxSide));
    bytes_.assign(static_cast<std::size_t>((keptBits_ + 7) / 8), 0);
}

HexImport::HexImport(std::string_view prefix, HexSyntax syntax, std::size_t keptBytes)
    : stripper_(prefix), syntax_(syntax), binaryAllowed_(syntax.source && !prefix.empty()) {
    bytes_.assign(std::min(keptBytes, kMaxBytes), 0);
    keptBits_ = static_cast<std::uint64_t>(bytes_.size()) * 8;
    if (syntax.source) {
        structure_ = Structure::Start;
        splitter_.setSyntax(SplitSyntax::Start);
    }
}

bool HexImport::kept(std::string_view run, std::uint64_t offset) {
    const std::uint64_t firstStart = afterRemoval_ ? removalsFrom_ : offset;
    afterRemoval_ = false;
    runOffset_ = offset;
    return splitter_.put(run, offset, firstStart, *this);
}

void HexImport::removed(std::uint64_t offset) {
    ++removals_;
    if (!afterRemoval_) removalsFrom_ = offset;
    afterRemoval_ = true;
}

void HexImport::begin(std::uint64_t offset) {
    itemOffset_ = offset;
    itemLength_ = 0;
    significantDigits_ = 0;
    notHex_ = false;
    if (!syntax_.source) return;  // a plain list: every item is hex, itemMode_ stays Hex
    itemWord_ = true;
    // An item reported before the run it starts in begins with removed prefixes.
    itemAfterPrefix_ = offset < runOffset_;
    const HexItemSplitter::Kind kind = splitter_.kind();
    if (kind == HexItemSplitter::Kind::Directive && structure_ == Structure::Start) {
        structure_ = Structure::Declaration;
        splitter_.setSyntax(SplitSyntax::Source);
    }
    if (kind == HexItemSplitter::Kind::Directive || structure_ == Structure::Declaration) {
        itemMode_ = ItemMode::Word;
        directive_.clear();
    } else if (binaryAllowed_ && !itemAfterPrefix_ && kind == HexItemSplitter::Kind::Item) {
        itemMode_ = ItemMode::Undecided;
    } else {
        itemMode_ = ItemMode::Hex;
    }
}

namespace {

// Characters of the words of a C declaration: names, types, brackets, sizes and pointers.
bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '[' || c == ']' || c == '*' || c == '&' || c == '(' || c == ')' || c == ':';
}

// The longest directive kept: enough for any "#define NAME_width W" worth reading.
constexpr std::size_t kMaxDirective = 256;

}  // namespace

// Appends the count low bits of value to the stream, most significant first.
void HexImport::appendBits(std::uint32_t value, int count) {
    for (int bit = count - 1; bit >= 0; --bit, ++bitCount_) {
        if (bitCount_ >= keptBits_ || ((value >> bit) & 1) == 0) continue;
        std::uint8_t& byte = bytes_[static_cast<std::size_t>(bitCount_ >> 3)];
        byte = static_cast<std::uint8_t>(byte | (0x80u >> (bitCount_ & 7)));
    }
}

bool HexImport::characters(std::string_view piece) {
    // Items are mostly a few characters long: a plain loop beats a call to memcpy.
    for (std::size_t i = 0; i < piece.size() && itemLength_ + i < itemStart_.size(); ++i)
        itemStart_[itemLength_ + i] = piece[i];
    const std::size_t before = itemLength_;
    itemLength_ += piece.size();
    if (!syntax_.source) {
        if (notHex_) return itemLength_ <= itemStart_.size() || fail();
        return hexDigits(piece);
    }

    if (itemMode_ == ItemMode::Word || structure_ == Structure::Start) {
        for (const char c : piece) itemWord_ = itemWord_ && IsWordCharacter(c);
        if (itemMode_ == ItemMode::Word) {
            if (splitter_.kind() == HexItemSplitter::Kind::Directive) {
                directive_.append(
                    piece.substr(0, kMaxDirective - std::min(kMaxDirective, directive_.size())));
                return true;
            }
            // A word goes on as long as it may; anything else is settled once it is kept.
            return itemWord_ || itemLength_ <= itemStart_.size() || fail();
        }
    }
    if (notHex_) return itemLength_ <= itemStart_.size() || fail();

    std::string_view rest = piece;
    if (itemMode_ == ItemMode::Undecided) {
        if (itemStart_[0] != '0') {
            itemMode_ = ItemMode::Hex;
        } else if (itemLength_ < 2) {
            removalsAtZero_ = removals_;
            return true;  // a lone '0' so far: 0b may follow
        } else if ((itemStart_[1] == 'b' || itemStart_[1] == 'B') &&
                   (before != 1 || removals_ == removalsAtZero_)) {
            itemMode_ = ItemMode::Binary;
            rest.remove_prefix(2 - before);
        } else {
            itemMode_ = ItemMode::Hex;
            if (before == 1 && !hexDigits("0")) return false;
        }
    }
    return itemMode_ == ItemMode::Binary ? binaryDigits(rest) : hexDigits(rest);
}

inline bool HexImport::hexDigits(std::string_view piece) {
    // Locals, not members, in the loop: the byte stores could otherwise alias them.
    std::uint8_t* const out = bytes_.data();
    const std::uint64_t kept = keptBits_;
    std::uint64_t bits = bitCount_;
    std::size_t significant = significantDigits_;
    for (const char c : piece) {
        const int value = kDigitValues[static_cast<unsigned char>(c)];
        if (value < 0) {
            notHex_ = true;
            break;
        }
        if (value != 0 || significant != 0) ++significant;
        if (bits >= kept) {
            bits += 4;  // past the kept bytes: counted, not kept
        } else if (bits + 4 <= kept && (bits & 3) == 0) {
            // The stream stays on whole hex digits unless binary digits came before.
            std::uint8_t& byte = out[bits >> 3];
            byte = static_cast<std::uint8_t>((bits & 4) == 0 ? value << 4 : byte | value);
            bits += 4;
        } else {
            bitCount_ = bits;
            appendBits(static_cast<std::uint32_t>(value), 4);
            bits = bitCount_;
        }
    }
    bitCount_ = bits;
    significantDigits_ = significant;
    // Nothing later can make an item with a character that is not a hex digit valid; once the
    // report has its bytes, stop.
    return !notHex_ || itemLength_ <= itemStart_.size() || fail();
}

bool HexImport::binaryDigits(std::string_view piece) {
    for (const char c : piece) {
        if (c != '0' && c != '1') {
            notHex_ = true;
            break;
        }
        if (c == '1' || significantDigits_ != 0) ++significantDigits_;
        appendBits(c == '1' ? 1u : 0u, 1);
    }
    return !notHex_ || itemLength_ <= itemStart_.size() || fail();
}

bool HexImport::end() {
    if (!syntax_.source) {
        if (itemLength_ > 0 && (notHex_ || significantDigits_ > kMaxSignificantDigits))
            return fail();
        ++index_;
        return true;
    }
    if (itemMode_ == ItemMode::Word) return endWord();
    if (itemMode_ == ItemMode::Undecided && itemLength_ == 1 && !hexDigits("0")) return false;
    const std::size_t maxSignificant = itemMode_ == ItemMode::Binary ? 64 : kMaxSignificantDigits;
    const bool noDigits = itemMode_ == ItemMode::Binary && itemLength_ == 2;
    const bool bad =
        itemLength_ > 0 && (notHex_ || noDigits || significantDigits_ > maxSignificant);

    if (structure_ == Structure::Start) {
        const bool word = bad && itemWord_ && splitter_.kind() == HexItemSplitter::Kind::Item &&
                          !itemAfterPrefix_ && IsWordCharacter(itemStart_[0]) &&
                          !(itemStart_[0] >= '0' && itemStart_[0] <= '9');
        if (word) {
            // The first word of a declaration: the bits it gave are not the glyph's. If no array
            // follows, the text was not source after all, and this item is its first error.
            fail();
            firstItemError_ = std::move(error_);
            error_.reset();
            const Position position = positionAt(firstItemError_->offset);
            firstItemError_->line = position.line;
            firstItemError_->column = position.column;
            std::fill(bytes_.begin(), bytes_.end(), std::uint8_t{0});
            bitCount_ = 0;
            structure_ = Structure::Declaration;
            splitter_.setSyntax(SplitSyntax::Source);
            return true;
        }
        structure_ = Structure::List;
        splitter_.setSyntax(SplitSyntax::Comments);
    }
    if (bad) return fail();
    ++index_;
    return true;
}

bool HexImport::endWord() {
    if (splitter_.kind() == HexItemSplitter::Kind::Directive) return directive();
    if (!itemWord_) return fail();
    // An X bitmap's array is named NAME_bits.
    std::string_view word(itemStart_.data(), std::min(itemLength_, itemStart_.size()));
    if (const std::size_t bracket = word.find('['); bracket != std::string_view::npos)
        word = word.substr(0, bracket);
    if (word.size() > 5 && word.substr(word.size() - 5) == "_bits") facts_.xbm = true;
    return true;
}

// Reads "#define NAME_width W" and "#define NAME_height H"; other directives are passed over.
bool HexImport::directive() {
    std::string_view words[3];
    std::size_t count = 0;
    std::string_view rest = directive_;
    while (count < 3) {
        while (!rest.empty() && IsItemBlank(rest.front())) rest.remove_prefix(1);
        if (rest.empty()) break;
        std::size_t end = 0;
        while (end < rest.size() && !IsItemBlank(rest[end])) ++end;
        words[count++] = rest.substr(0, end);
        rest.remove_prefix(end);
    }
    if (count < 2 || words[0] != "#define") return true;
    const auto endsWith = [](std::string_view name, std::string_view ending) {
        return name.size() > ending.size() && name.substr(name.size() - ending.size()) == ending;
    };
    const bool width = endsWith(words[1], "_width");
    if (!width && !endsWith(words[1], "_height")) return true;

    int value = 0;
    bool number = count == 3;
    for (const char c : words[2]) {
        number = number && c >= '0' && c <= '9';
        if (number && value <= GlyphPlane::kMaxSide) value = value * 10 + (c - '0');
    }
    if (!number || value < 1 || value > GlyphPlane::kMaxSide) {
        fail();
        error_->fault = HexItemError::Fault::BadDefine;
        error_->item = directive_.substr(0, HexItemError::kKeptBytes);
        error_->cut = directive_.size() > HexItemError::kKeptBytes;
        return false;
    }
    (width ? facts_.width : facts_.height) = value;
    return true;
}

bool HexImport::mark(char c, std::uint64_t offset) {
    switch (structure_) {
        case Structure::Start:
        case Structure::Declaration:
            if (c == '{') {
                structure_ = Structure::Array;
                splitter_.setSyntax(SplitSyntax::Source);
                depth_ = 1;
                sawArray_ = true;
                firstItemError_.reset();
                return true;
            }
            if (c == '}') break;
            return true;  // ';' and '=' end and join declarations
        case Structure::Array:
            if (c == '{') {
                ++depth_;
                return true;
            }
            if (c == '}') {
                if (--depth_ == 0) structure_ = Structure::Declaration;
                return true;
            }
            break;
        case Structure::List:
            break;
    }
    return failWith(HexItemError::Fault::Misplaced, offset, std::string_view(&c, 1));
}

bool HexImport::failWith(HexItemError::Fault fault, std::uint64_t offset, std::string_view item) {
    HexItemError error;
    error.fault = fault;
    error.index = index_;
    error.offset = offset;
    error.item = std::string(item.substr(0, HexItemError::kKeptBytes));
    error.cut = item.size() > HexItemError::kKeptBytes;
    error_ = std::move(error);
    return false;
}

// Files the item being read as the import's error; returns false to stop the split.
bool HexImport::fail() {
    HexItemError error;
    if (itemMode_ == ItemMode::Word)
        error.fault = HexItemError::Fault::NotDeclaration;
    else if (itemMode_ == ItemMode::Binary && (notHex_ || itemLength_ == 2))
        error.fault = HexItemError::Fault::NotBinary;
    else
        error.fault = notHex_ ? HexItemError::Fault::NotHex : HexItemError::Fault::TooLarge;
    error.index = index_;
    error.offset = itemOffset_;
    const std::size_t kept = std::min(itemLength_, itemStart_.size());
    error.item.assign(itemStart_.data(), kept);
    error.cut = itemLength_ > kept;
    error_ = std::move(error);
    return false;
}

// The offsets before the next block that a report may still name, with their positions: the
// start of the item being read (a later part of it cannot be reported), the removals that the
// next item would start behind, and the held characters, which may yet start an item of their
// own, even inside a quoted item that the next character closes. Then the position where the next
// block starts. One pass over the block: the offsets in it are taken in ascending order.
void HexImport::rememberPositions() {
    std::optional<Remembered> item, pending, removals, held;
    if (splitter_.inItem()) item = Remembered{itemOffset_, {}};
    if (const auto start = splitter_.pendingStart()) pending = Remembered{*start, {}};
    if (afterRemoval_) removals = Remembered{removalsFrom_, {}};
    if (stripper_.held() > 0) held = Remembered{stripper_.offset() - stripper_.held(), {}};

    std::array<Remembered*, 4> inBlock{};
    std::size_t count = 0;
    for (auto* remembered : {&item, &pending, &removals, &held}) {
        if (!*remembered) continue;
        if ((*remembered)->offset < blockStart_)
            (*remembered)->position = positionAt((*remembered)->offset);
        else
            inBlock[count++] = &**remembered;
    }
    for (std::size_t i = 1; i < count; ++i)  // four at most: an insertion sort
        for (std::size_t j = i; j > 0 && inBlock[j]->offset < inBlock[j - 1]->offset; --j)
            std::swap(inBlock[j], inBlock[j - 1]);
    Position position = blockPosition_;
    std::size_t reached = 0;  // in the block
    for (std::size_t i = 0; i < count; ++i) {
        const auto to = static_cast<std::size_t>(inBlock[i]->offset - blockStart_);
        position = Advanced(position, block_.substr(reached, to - reached));
        reached = to;
        inBlock[i]->position = position;
    }
    blockPosition_ = Advanced(position, block_.substr(reached));

    rememberedItem_ = item;
    rememberedPending_ = pending;
    rememberedRemovals_ = removals;
    rememberedHeld_ = held;
    rememberedHeldCount_ = stripper_.held();
}

// The position of offset, which lies in the block being read or was remembered.
HexImport::Position HexImport::positionAt(std::uint64_t offset) const {
    if (offset >= blockStart_) {
        const auto before =
            static_cast<std::size_t>(std::min<std::uint64_t>(offset - blockStart_, block_.size()));
        return Advanced(blockPosition_, block_.substr(0, before));
    }
    for (const auto& remembered : {rememberedItem_, rememberedPending_, rememberedRemovals_})
        if (remembered && remembered->offset == offset) return remembered->position;
    if (rememberedHeld_ && offset >= rememberedHeld_->offset &&
        offset - rememberedHeld_->offset < rememberedHeldCount_) {
        const auto into = static_cast<std::size_t>(offset - rememberedHeld_->offset);
        return Advanced(rememberedHeld_->position, stripper_.prefix().substr(0, into));
    }
    return {0, 0};  // not reached: every offset a report can name is one of the above
}

bool HexImport::feed(std::string_view block) {
    if (error_) return false;
    block_ = block;
    blockStart_ = stripper_.offset();
    const bool going = stripper_.feed(block, *this);
    if (going) {
        rememberPositions();
    } else {
        const Position position = positionAt(error_->offset);
        error_->line = position.line;
        error_->column = position.column;
    }
    block_ = {};
    blockStart_ = stripper_.offset();
    return going;
}

std::optional<HexItemError> HexImport::finish() {
    if (!error_ && stripper_.finish(*this)) {
        const bool inComment = splitter_.inBlockComment();
        if (splitter_.finish(stripper_.offset(), *this)) {
            if (inComment || structure_ == Structure::Array)
                failWith(HexItemError::Fault::Unclosed, stripper_.offset(), inComment ? "/*" : "{");
            else if (structure_ == Structure::Declaration && !sawArray_)
                error_ = firstItemError_;
            if (!error_) return std::nullopt;
        }
    }
    if (error_->line == 0) {
        const Position position = positionAt(error_->offset);
        error_->line = position.line;
        error_->column = position.column;
    }
    return error_;
}

std::optional<HexItemError> HexImport::finish(GlyphPlane& plane) {
    if (auto error = finish()) return error;
    UnpackGlyph(bytes_, kPackedStream, plane);
    return std::nullopt;
}

std::optional<HexItemError> HexToGlyph(std::string_view text, std::string_view prefix,
                                       GlyphPlane& plane) {
    HexImport import(prefix, plane.width(), plane.height());
    import.feed(text);
    return import.finish(plane);
}

}  // namespace dotforge
