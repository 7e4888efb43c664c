#include "core/hex/internal/source_reader.h"

#include <cctype>

#include "core/glyph/glyph_plane.h"

namespace dotforge {
namespace {

// Characters of the words of a C declaration: names, types, brackets, sizes and pointers.
bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '[' || c == ']' || c == '*' || c == '&' || c == '(' || c == ')' || c == ':';
}

// The longest directive kept: enough for any "#define NAME_width W" worth reading.
constexpr std::size_t kMaxDirective = 256;

// The words of a declaration kept to find its type and name: more than any declaration of an
// array of numbers has before its braces.
constexpr std::size_t kMaxWords = 32;

// The bits of each element of an array of the type these words declare: 8 for the byte types
// and when no type is named, 16 for short, int and word types (int as on the 8-bit boards that
// most sketches are written for), 32 for long, 64 for long long.
int ElementBits(const std::vector<std::string>& words) {
    int bits = 8;
    int longs = 0;
    for (const std::string& word : words) {
        if (word == "uint16_t" || word == "int16_t" || word == "u16" || word == "uint16" ||
            word == "short" || word == "int" || word == "word" || word == "WORD")
            bits = 16;
        else if (word == "uint32_t" || word == "int32_t" || word == "u32" || word == "uint32" ||
                 word == "DWORD")
            bits = 32;
        else if (word == "uint64_t" || word == "int64_t" || word == "u64" || word == "uint64")
            bits = 64;
        else if (word == "long")
            ++longs;
    }
    if (longs == 1) bits = 32;
    if (longs >= 2) bits = 64;
    return bits;
}

// The name of the array these words declare: the identifier in front of the first '['.
std::string ArrayName(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += word + ' ';
    std::size_t end = text.find('[');
    if (end == std::string::npos) return {};
    while (end > 0 && text[end - 1] == ' ') --end;
    std::size_t start = end;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) != 0 ||
                         text[start - 1] == '_'))
        --start;
    return text.substr(start, end - start);
}

}  // namespace

SplitSyntax SourceReader::syntax() const {
    switch (structure_) {
        case Structure::Start:
            return SplitSyntax::Start;
        case Structure::List:
            return SplitSyntax::Comments;
        case Structure::Declaration:
        case Structure::Array:
            break;
    }
    return SplitSyntax::Source;
}

bool SourceReader::beginItem(HexItemSplitter::Kind kind) {
    word_ = true;
    if (kind == HexItemSplitter::Kind::Directive && structure_ == Structure::Start)
        structure_ = Structure::Declaration;
    if (kind == HexItemSplitter::Kind::Directive || structure_ == Structure::Declaration) {
        directive_.clear();
        return true;
    }
    return false;
}

void SourceReader::characters(std::string_view piece, bool directive) {
    if (directive) {
        directive_.append(
            piece.substr(0, kMaxDirective - std::min(kMaxDirective, directive_.size())));
        return;
    }
    for (const char c : piece) word_ = word_ && IsWordCharacter(c);
}

std::optional<Error> SourceReader::endWord(std::string_view kept, bool directive) {
    if (directive) {
        if (this->directive()) return std::nullopt;
        Error error;
        error.code = ErrorCode::BadDefine;
        error.subject = directive_.substr(0, Error::kKeptBytes);
        error.cut = directive_.size() > Error::kKeptBytes;
        return error;
    }
    if (!word_) {
        Error error;
        error.code = ErrorCode::NotDeclaration;
        return error;
    }
    if (words_.size() < kMaxWords) words_.emplace_back(kept);
    // An X bitmap's array is named NAME_bits.
    std::string_view word = kept;
    if (const std::size_t bracket = word.find('['); bracket != std::string_view::npos)
        word = word.substr(0, bracket);
    if (word.size() > 5 && word.substr(word.size() - 5) == "_bits") facts_.xbm = true;
    return std::nullopt;
}

bool SourceReader::firstItemEnded(bool number, std::string_view kept, bool plain) {
    const bool word = !number && word_ && plain && !kept.empty() && IsWordCharacter(kept.front()) &&
                      !(kept.front() >= '0' && kept.front() <= '9');
    structure_ = word ? Structure::Declaration : Structure::List;
    if (word) words_.emplace_back(kept);
    return word;
}

// Reads "#define NAME_width W" and "#define NAME_height H"; other directives are passed over.
// False for a size #define that does not give a size from 1 to kMaxSide.
bool SourceReader::directive() {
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
    if (!number || value < 1 || value > GlyphPlane::kMaxSide) return false;
    (width ? facts_.width : facts_.height) = value;
    return true;
}

void SourceReader::openArray() {
    structure_ = Structure::Array;
    depth_ = 1;
    sawArray_ = true;
    elementBits_ = ElementBits(words_);
    if (!wanted_.empty())
        array_ = !done_ && ArrayName(words_) == wanted_ ? ArrayRead::Reading : ArrayRead::Skipping;
    else
        array_ = done_ ? ArrayRead::Skipping : ArrayRead::Candidate;
}

bool SourceReader::mark(char c) {
    switch (structure_) {
        case Structure::Start:
        case Structure::Declaration:
            if (c == '{') {
                openArray();
                return true;
            }
            if (c == ';') words_.clear();
            return c != '}';  // ';' and '=' end and join declarations
        case Structure::Array:
            if (c == '{') {
                ++depth_;
                return true;
            }
            if (c == '}') {
                if (--depth_ > 0) return true;
                structure_ = Structure::Declaration;
                if (array_ == ArrayRead::Reading) done_ = true;
                array_ = ArrayRead::No;
                words_.clear();
                return true;
            }
            break;
        case Structure::List:
            break;
    }
    return false;
}

}  // namespace dotforge
