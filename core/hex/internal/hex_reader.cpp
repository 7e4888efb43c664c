#include "core/hex/internal/hex_reader.h"

#include <algorithm>
#include <utility>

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

// Where a list is not plain at all, the stripper and the splitter read at least this much of it
// before the plain reading is tried again.
constexpr std::size_t kGeneralStretch = 256;

}  // namespace

HexReader::HexReader(std::string_view prefix, HexSyntax syntax, std::uint64_t keptBits)
    : stripper_(prefix),
      splitter_(syntax.source ? SplitSyntax::Start : SplitSyntax::Plain),
      bits_(keptBits),
      source_(syntax.source, syntax.arrayName),
      sourceText_(syntax.source),
      binaryAllowed_(syntax.source && !prefix.empty()),
      cHexPrefix_(prefix == "0x" || prefix == "0X") {}

bool HexReader::kept(std::string_view run, std::uint64_t offset) {
    const std::uint64_t firstStart = afterRemoval_ ? removalsFrom_ : offset;
    removalsInFront_ = afterRemoval_ ? pendingRemovals_ : 0;
    if (afterRemoval_) {
        prefixRunFrom_ = removalsFrom_;
        prefixRunCount_ = pendingRemovals_;
    }
    pendingRemovals_ = 0;
    afterRemoval_ = false;
    runOffset_ = offset;
    return splitter_.put(run, offset, firstStart, *this);
}

void HexReader::removed(std::uint64_t offset) {
    ++removals_;
    ++pendingRemovals_;
    // A prefix removed inside an element is part of the literal as written.
    if (itemMode_ == ItemMode::Literal && splitter_.inItem()) {
        literal_.add(stripper_.prefix());
        literalText_.append(stripper_.prefix().substr(
            0, Error::kKeptBytes - std::min(Error::kKeptBytes, literalText_.size())));
    }
    if (!afterRemoval_) removalsFrom_ = offset;
    afterRemoval_ = true;
}

void HexReader::begin(std::uint64_t offset) {
    itemOffset_ = offset;
    itemLength_ = 0;
    significantDigits_ = 0;
    notHex_ = false;
    itemFirstBit_ = bits_.count();
    if (!sourceText_) return;  // a plain list: every item is hex, itemMode_ stays Hex
    // An item reported before the run it starts in begins with removed prefixes.
    itemAfterPrefix_ = offset < runOffset_;
    const HexItemSplitter::Kind kind = splitter_.kind();
    if (source_.beginItem(kind)) {
        splitter_.setSyntax(source_.syntax());
        itemMode_ = ItemMode::Word;
    } else if (source_.structure() == SourceReader::Structure::Array) {
        itemMode_ = source_.readsElements() ? ItemMode::Literal : ItemMode::Skip;
        literal_ = CLiteral();
        literalText_.clear();
        // The prefixes removed in front of it are part of the literal as written.
        const std::uint64_t inFront = offset == prefixRunFrom_ ? prefixRunCount_ : 0;
        for (std::uint64_t i = 0; itemAfterPrefix_ && i < inFront; ++i) {
            literal_.add(stripper_.prefix());
            literalText_ += stripper_.prefix();
        }
    } else if (binaryAllowed_ && !itemAfterPrefix_ && kind == HexItemSplitter::Kind::Item) {
        itemMode_ = ItemMode::Undecided;
    } else {
        itemMode_ = ItemMode::Hex;
    }
}

bool HexReader::item(std::string_view characters, std::uint64_t offset) {
    // A list item of hex digits alone, short enough to be a valid number, goes straight into the
    // bits; anything else (a word, a binary literal, a bad item) is read as begin, characters and
    // end would read it.
    const bool list = !sourceText_ || source_.structure() == SourceReader::Structure::List;
    const bool maybeBinary = binaryAllowed_ && offset >= runOffset_ && characters.size() > 1 &&
                             characters[0] == '0' && (characters[1] == 'b' || characters[1] == 'B');
    bool digits = list && !maybeBinary && characters.size() <= kMaxSignificantDigits;
    for (std::size_t i = 0; digits && i < characters.size(); ++i)
        digits = kDigitValues[static_cast<unsigned char>(characters[i])] >= 0;
    if (!digits) {
        begin(offset);
        return this->characters(characters) && end();
    }
    BitWriter::DigitRun run(bits_);
    // In source text a C hex literal stands for whole bytes.
    const bool afterPrefix = offset < runOffset_;
    if (sourceText_ && afterPrefix && cHexPrefix_ && characters.size() % 2 == 1) run.digit(0);
    for (const char c : characters) run.digit(kDigitValues[static_cast<unsigned char>(c)]);
    run.end();
    ++index_;
    return true;
}

bool HexReader::characters(std::string_view piece) {
    // Items are mostly a few characters long: a plain loop beats a call to memcpy.
    for (std::size_t i = 0; i < piece.size() && itemLength_ + i < itemStart_.size(); ++i)
        itemStart_[itemLength_ + i] = piece[i];
    const std::size_t before = itemLength_;
    itemLength_ += piece.size();
    if (!sourceText_) {
        if (notHex_) return itemLength_ <= itemStart_.size() || fail();
        return hexDigits(piece);
    }

    if (itemMode_ == ItemMode::Literal) {
        literal_.add(piece);
        literalText_.append(
            piece.substr(0, Error::kKeptBytes - std::min(Error::kKeptBytes, literalText_.size())));
        // What cannot be a literal is settled once the report has its bytes.
        return !literal_.invalid() || itemLength_ <= itemStart_.size() || endLiteral();
    }
    if (itemMode_ == ItemMode::Skip) return true;
    if (itemMode_ == ItemMode::Word || source_.structure() == SourceReader::Structure::Start) {
        const bool directive = splitter_.kind() == HexItemSplitter::Kind::Directive;
        source_.characters(piece, directive);
        if (itemMode_ == ItemMode::Word) {
            // A word goes on as long as it may; anything else is settled once it is kept.
            return directive || source_.wordSoFar() || itemLength_ <= itemStart_.size() || fail();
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

inline bool HexReader::hexDigits(std::string_view piece) {
    BitWriter::DigitRun run(bits_);
    std::size_t significant = significantDigits_;
    for (const char c : piece) {
        const int value = kDigitValues[static_cast<unsigned char>(c)];
        if (value < 0) {
            notHex_ = true;
            break;
        }
        if (value != 0 || significant != 0) ++significant;
        run.digit(value);
    }
    run.end();
    significantDigits_ = significant;
    // Nothing later can make an item with a character that is not a hex digit valid; once the
    // report has its bytes, stop.
    return !notHex_ || itemLength_ <= itemStart_.size() || fail();
}

bool HexReader::binaryDigits(std::string_view piece) {
    for (const char c : piece) {
        if (c != '0' && c != '1') {
            notHex_ = true;
            break;
        }
        if (c == '1' || significantDigits_ != 0) ++significantDigits_;
        bits_.append(c == '1' ? 1u : 0u, 1);
    }
    return !notHex_ || itemLength_ <= itemStart_.size() || fail();
}

bool HexReader::end() {
    if (!sourceText_) {
        if (itemLength_ > 0 && (notHex_ || significantDigits_ > kMaxSignificantDigits))
            return fail();
        ++index_;
        return true;
    }
    if (itemMode_ == ItemMode::Word) return endWord();
    if (itemMode_ == ItemMode::Literal) return endLiteral();
    if (itemMode_ == ItemMode::Skip) return true;
    if (itemMode_ == ItemMode::Undecided && itemLength_ == 1 && !hexDigits("0")) return false;
    const std::size_t maxSignificant = itemMode_ == ItemMode::Binary ? 64 : kMaxSignificantDigits;
    const bool noDigits = itemMode_ == ItemMode::Binary && itemLength_ == 2;
    const bool bad =
        itemLength_ > 0 && (notHex_ || noDigits || significantDigits_ > maxSignificant);

    if (source_.structure() == SourceReader::Structure::Start) {
        const bool plain = splitter_.kind() == HexItemSplitter::Kind::Item && !itemAfterPrefix_;
        const bool declaration = source_.firstItemEnded(!bad, keptItem(), plain);
        splitter_.setSyntax(source_.syntax());
        if (declaration) {
            // The first word of a declaration: the bits it gave are not the glyph's. If no array
            // follows, the text was not source after all, and this item is its first error.
            fail();
            firstItemError_ = std::move(error_);
            error_.reset();
            locate(*firstItemError_);
            bits_.clear();
            return true;
        }
    }
    if (bad) return fail();
    padToWholeBytes();
    ++index_;
    return true;
}

void HexReader::padToWholeBytes() {
    if (source_.structure() != SourceReader::Structure::List) return;
    const std::uint64_t written = bits_.count() - itemFirstBit_;
    std::uint64_t pad = 0;
    if (itemMode_ == ItemMode::Binary)
        pad = (8 - written % 8) % 8;
    else if (itemAfterPrefix_ && cHexPrefix_)
        pad = written % 8;  // 4 after an odd number of digits
    if (pad > 0) bits_.insertZeros(itemFirstBit_, pad);
}

bool HexReader::endLiteral() {
    const std::optional<std::uint64_t> value = literal_.value();
    const bool number = value || literal_.tooLarge();
    // The first element of an array that may be the first of numbers decides whether it is.
    if (!number && !source_.elementsRequired()) {
        source_.elementRead(false);
        return true;
    }
    const int bits = source_.elementBits();
    if (!value || (bits < 64 && (*value >> bits) != 0)) {
        failWith(number ? ErrorCode::LiteralTooLarge : ErrorCode::NotALiteral, itemOffset_,
                 literalText_);
        error_->cut = itemLength_ > literalText_.size();
        error_->expected = static_cast<std::uint64_t>(bits);
        return false;
    }
    source_.elementRead(true);
    bits_.append(*value, bits);
    ++index_;
    return true;
}

bool HexReader::endWord() {
    const bool directive = splitter_.kind() == HexItemSplitter::Kind::Directive;
    std::optional<Error> fault = source_.endWord(keptItem(), directive);
    if (!fault) return true;
    fail();
    error_->code = fault->code;
    if (fault->code == ErrorCode::BadDefine) {
        error_->subject = std::move(fault->subject);
        error_->cut = fault->cut;
    }
    return false;
}

bool HexReader::mark(char c, std::uint64_t offset) {
    if (!source_.mark(c)) return failWith(ErrorCode::Misplaced, offset, std::string_view(&c, 1));
    splitter_.setSyntax(source_.syntax());
    return true;
}

bool HexReader::failWith(ErrorCode code, std::uint64_t offset, std::string_view subject) {
    Error error;
    error.code = code;
    error.index = index_;
    error.offset = offset;
    error.subject = std::string(subject.substr(0, Error::kKeptBytes));
    error.cut = subject.size() > Error::kKeptBytes;
    error_ = std::move(error);
    return false;
}

bool HexReader::fail() {
    ErrorCode code = notHex_ ? ErrorCode::NotHex : ErrorCode::ItemTooLarge;
    if (itemMode_ == ItemMode::Word)
        code = ErrorCode::NotDeclaration;
    else if (itemMode_ == ItemMode::Binary && (notHex_ || itemLength_ == 2))
        code = ErrorCode::NotBinary;
    failWith(code, itemOffset_, keptItem());
    error_->cut = itemLength_ > itemStart_.size();
    return false;
}

void HexReader::locate(Error& error) const {
    const TextPosition position = positions_.at(error.offset);
    error.line = position.line;
    error.column = position.column;
}

// Reads the tokens at the start of block that lists are mostly made of (the prefix, one to 16 hex
// digits, then a comma or a blank, and the commas and blanks between them) straight into the
// bits, as the stripper and the splitter would read them, and returns how many bytes it took. It
// stops at the first token that is anything else, and a token short of the block's end, so that
// the stripper and the splitter take over at a token's start with nothing held.
std::size_t HexReader::plainTokens(std::string_view block) {
    const bool list = !sourceText_ || source_.structure() == SourceReader::Structure::List;
    const std::optional<HexItemSplitter::Boundary> boundary = splitter_.boundary();
    if (!list || !boundary || stripper_.held() != 0 || afterRemoval_) return 0;
    using Boundary = HexItemSplitter::Boundary;
    Boundary state = *boundary;
    const std::string_view prefix = stripper_.prefix();
    const std::size_t length = prefix.size();
    const std::size_t size = block.size();
    // Whether an occurrence of the prefix starts at i, which the stripper would remove; i is at
    // least a character short of the block's end.
    const char first = length > 0 ? prefix[0] : '\0';
    const char second = length > 1 ? prefix[1] : '\0';
    const auto prefixAt = [&](std::size_t i) {
        if (length == 0 || block[i] != first) return false;
        if (length == 1) return true;
        return block[i + 1] == second && (length == 2 || block.substr(i, length) == prefix);
    };
    std::size_t at = 0;
    std::size_t index = index_;
    std::uint64_t removals = removals_;
    BitWriter::DigitRun run(bits_);
    while (at + length + kMaxSignificantDigits + 1 < size) {
        const char c = block[at];
        if (IsItemBlank(c) || c == ',') {
            if (prefixAt(at)) break;
            if (c == ',') {
                if (state != Boundary::AfterItem) ++index;  // an empty item
                state = Boundary::AfterComma;
            } else if (state == Boundary::AfterComma) {
                state = Boundary::AtItem;
            }
            ++at;
            continue;
        }
        std::size_t digits = at;
        const bool removed = prefixAt(at);
        if (removed) digits += length;
        std::size_t end = digits;
        while (end < digits + kMaxSignificantDigits &&
               kDigitValues[static_cast<unsigned char>(block[end])] >= 0 && !prefixAt(end))
            ++end;
        const char after = block[end];
        if (end == digits || !(after == ',' || IsItemBlank(after)) || prefixAt(end)) break;
        // Bare "0b..." in source text is a binary literal.
        if (!removed && binaryAllowed_ && end - digits > 1 && block[digits] == '0' &&
            (block[digits + 1] == 'b' || block[digits + 1] == 'B'))
            break;
        // In source text a C hex literal stands for whole bytes.
        if (sourceText_ && removed && cHexPrefix_ && (end - digits) % 2 == 1) run.digit(0);
        for (std::size_t i = digits; i < end; ++i)
            run.digit(kDigitValues[static_cast<unsigned char>(block[i])]);
        ++index;
        removals += removed;
        state = after == ',' ? Boundary::AfterComma : Boundary::AfterItem;
        at = end + 1;
    }
    run.end();
    index_ = index;
    removals_ = removals;
    splitter_.setBoundary(state);
    stripper_.skip(at);
    return at;
}

bool HexReader::feed(std::string_view block) {
    if (error_) return false;
    // A list is read token by token where it is plain (plainTokens), and by the stripper and the
    // splitter from each token that is not up to the next comma, or over a stretch, when nothing
    // was plain, so that the way back costs little; other text goes to them whole.
    while (!block.empty()) {
        const bool list = !sourceText_ || source_.structure() == SourceReader::Structure::List;
        std::size_t piece = block.size();
        std::size_t plain = 0;
        if (list) {
            plain = plainTokens(block);
            const std::size_t from = plain + (plain == 0 ? kGeneralStretch : 1);
            const std::size_t comma = block.find(',', std::min(from, block.size()));
            piece = comma == std::string_view::npos ? block.size() : comma + 1;
        }
        if (!feedPiece(block.substr(0, piece), plain)) return false;
        block.remove_prefix(piece);
    }
    return true;
}

bool HexReader::feedPiece(std::string_view piece, std::size_t plain) {
    positions_.enter(piece, stripper_.offset() - plain);
    if (!stripper_.feed(piece.substr(plain), *this)) {
        locate(*error_);
        return false;
    }
    // What a later report may name before the next piece: the start of the item being read (a
    // later part of it cannot be reported), a '/' that may yet start an item, the removals that
    // the next item would start behind, and the held characters, which may yet start an item of
    // their own, even inside a quoted item that the next character closes.
    std::optional<std::uint64_t> item, pending, removals, held;
    if (splitter_.inItem()) item = itemOffset_;
    pending = splitter_.pendingStart();
    if (afterRemoval_) removals = removalsFrom_;
    if (stripper_.held() > 0) held = stripper_.offset() - stripper_.held();
    positions_.leave({item, pending, removals}, held,
                     stripper_.prefix().substr(0, stripper_.held()));
    return true;
}

Status HexReader::finish() {
    if (!error_ && stripper_.finish(*this)) {
        const bool inComment = splitter_.inBlockComment();
        if (splitter_.finish(stripper_.offset(), *this)) {
            const bool declarations = source_.structure() == SourceReader::Structure::Declaration;
            if (inComment || source_.insideArray())
                failWith(ErrorCode::Unclosed, stripper_.offset(), inComment ? "/*" : "{");
            else if (declarations && !source_.sawArray() && source_.wantedArray().empty())
                error_ = firstItemError_;
            else if (sourceText_ && !source_.arrayRead() &&
                     (source_.sawArray() || !source_.wantedArray().empty()))
                failWith(ErrorCode::NoArray, stripper_.offset(), source_.wantedArray());
            if (!error_) return {};
        }
    }
    if (error_->line == 0) locate(*error_);
    return *error_;
}

}  // namespace dotforge
