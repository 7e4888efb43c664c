/*
 * Reads brace initializers out of C source and edits that text in place, without a full C grammar.
 * ParseCSource runs Tokenize first and hands the tokens and comments to Parser, whose parse looks
 * for "= {" at file scope and has declare read the name, type and values. Declarations and numbers
 * carry byte offsets into the source, so changes can be expressed as CEdit spans: FormatLike words
 * a new number, AppendEntries plans insertions and ApplyEdits carries them out together. The
 * offsets hold only for the text that was parsed, so an edited text needs parsing again.
 */
#include "core/font/internal/c_source.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "core/hex/internal/c_literal.h"

namespace dotforge::font_internal {
namespace {

// A character literal is a Number too, since it can stand as a value in an array; only
// double-quoted text is a String.
enum class TokenKind : std::uint8_t { Identifier, Number, String, Punctuation };

// A half-open byte range of the source. The text itself is not stored; Parser::word cuts it out
// when needed.
struct Token {
    TokenKind kind;
    std::size_t begin;
    std::size_t end;
};

// Comments stay out of the token list so that the parser need not step over them; commentBefore
// ties them back to declarations by offset.
struct Comment {
    std::size_t begin;
    std::size_t end;
};

// The cast matters: the character functions are undefined for negative values, which bytes above
// 0x7F have where char is signed.
bool IsIdentifierStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The offset is where the unclosed part opens, not where the text ran out, so line and column
// point at its start.
Error UnclosedAt(std::string_view text, std::size_t offset, std::string subject) {
    Error error;
    error.code = ErrorCode::Unclosed;
    error.subject = std::move(subject);
    error.offset = offset;
    LineAndColumn(text, offset, error.line, error.column);
    return error;
}

// Splits the text into tokens, passing over blanks, comments (kept apart) and preprocessor lines.
Status Tokenize(std::string_view text, std::vector<Token>& tokens, std::vector<Comment>& comments) {
    std::size_t at = 0;
    // Holds until something other than blanks is met on a line, because '#' opens a preprocessor
    // line only there.
    bool lineStart = true;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\n') {
            lineStart = true;
            ++at;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++at;
            continue;
        }
        if (c == '#' && lineStart) {
            // A preprocessor line, with its continuations.
            while (at < text.size() && text[at] != '\n') {
                // Steps onto the line break so that the common step below passes it too. The
                // braces of a #define spread over several lines therefore never become tokens.
                if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == '\n')
                    ++at;
                else if (text[at] == '\\' && at + 2 < text.size() && text[at + 1] == '\r' &&
                         text[at + 2] == '\n')
                    at += 2;
                ++at;
            }
            continue;
        }
        lineStart = false;
        if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
            const std::size_t end = text.find('\n', at);
            comments.push_back({at, end == std::string_view::npos ? text.size() : end});
            at = comments.back().end;
            continue;
        }
        if (c == '/' && at + 1 < text.size() && text[at + 1] == '*') {
            const std::size_t close = text.find("*/", at + 2);
            if (close == std::string_view::npos) return UnclosedAt(text, at, "/*");
            comments.push_back({at, close + 2});
            at = close + 2;
            continue;
        }
        const std::size_t begin = at;
        if (IsIdentifierStart(c)) {
            while (at < text.size() && IsIdentifierChar(text[at])) ++at;
            // A character literal with a prefix (u'x', L'x') or a string with one reads on.
            if (at < text.size() && (text[at] == '\'' || text[at] == '"') && at - begin <= 2) {
                // The prefix gets no token of its own: the next round starts at the quote, so the
                // token for L'x' begins there and not at the L.
                const std::string_view prefix = text.substr(begin, at - begin);
                if (prefix == "u" || prefix == "U" || prefix == "L" || prefix == "u8") continue;
            }
            tokens.push_back({TokenKind::Identifier, begin, at});
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            while (at < text.size() && (IsIdentifierChar(text[at]) || text[at] == '.')) ++at;
            tokens.push_back({TokenKind::Number, begin, at});
        } else if (c == '"' || c == '\'') {
            ++at;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. That step can pass the end of the text, which the min below corrects.
            while (at < text.size() && text[at] != c && text[at] != '\n')
                at += text[at] == '\\' ? 2 : 1;
            at = std::min(at + 1, text.size());
            tokens.push_back({c == '"' ? TokenKind::String : TokenKind::Number, begin, at});
        } else {
            ++at;
            tokens.push_back({TokenKind::Punctuation, begin, at});
        }
    }
    return {};
}

// Works on token indices and looks at file scope only, stepping over bodies and initializers by
// their matching brace. It holds a view of the source, which must outlive it.
class Parser {
  public:
    Parser(std::string_view text, std::vector<Token> tokens, std::vector<Comment> comments)
        : text_(text), tokens_(std::move(tokens)), comments_(std::move(comments)) {}

    Result<CSource> parse() {
        CSource source;
        std::size_t start = 0;  // the first token of the statement being read
        std::size_t i = 0;
        while (i < tokens_.size()) {
            if (is(i, ";")) {
                start = ++i;
            } else if (is(i, "{")) {
                // extern "C" { ... } holds declarations; other braces at file scope are bodies of
                // functions, structs and enums, passed over whole.
                if (i >= 2 && tokens_[i - 1].kind == TokenKind::String && word(i - 2) == "extern") {
                    start = ++i;
                    continue;
                }
                // Jumping past the whole body keeps assignments and local arrays inside a function
                // from being taken for declarations at file scope.
                const auto close = matching(i);
                if (!close) return UnclosedAt(text_, tokens_[i].begin, "{");
                start = i = *close + 1;
            } else if (is(i, "}")) {
                start = ++i;  // the end of an extern "C" block
            } else if (is(i, "=") && i + 1 < tokens_.size() && is(i + 1, "{")) {
                const auto close = matching(i + 1);
                if (!close) return UnclosedAt(text_, tokens_[i + 1].begin, "{");
                // A statement that declare cannot read is left out without an error, and reading
                // goes on after its closing brace either way.
                if (auto declaration = declare(start, i, i + 1, *close))
                    source.declarations.push_back(std::move(*declaration));
                i = *close + 1;
                // The rest of the statement: its ';'.
                while (i < tokens_.size() && !is(i, ";") && !is(i, "{") && !is(i, "}")) ++i;
                if (i < tokens_.size() && is(i, ";")) ++i;
                start = i;
            } else {
                ++i;
            }
        }
        return source;
    }

  private:
    std::string_view word(std::size_t i) const {
        return text_.substr(tokens_[i].begin, tokens_[i].end - tokens_[i].begin);
    }
    bool is(std::size_t i, std::string_view punctuation) const {
        return tokens_[i].kind == TokenKind::Punctuation && word(i) == punctuation;
    }

    // The index of the '}' that closes the '{' at open.
    std::optional<std::size_t> matching(std::size_t open) const {
        // Braces inside strings and comments do not upset the count, since the tokenizer put the
        // former into literal tokens and kept the latter apart.
        int depth = 0;
        for (std::size_t i = open; i < tokens_.size(); ++i) {
            if (is(i, "{")) ++depth;
            if (is(i, "}") && --depth == 0) return i;
        }
        return std::nullopt;
    }

    std::optional<CDeclaration> declare(std::size_t first, std::size_t equals, std::size_t open,
                                        std::size_t close) {
        CDeclaration declaration;
        // Stays at equals when there is no '[', which selects the struct form below. In "const
        // uint8_t font[96][8] PROGMEM =" it is the first bracket: the token before it is the name,
        // the identifiers before that are the type words, and the dimensions are 96 and 8. The
        // loop over dimensions ends at PROGMEM.
        std::size_t bracket = equals;
        for (std::size_t i = first; i < equals; ++i)
            if (is(i, "[")) {
                bracket = i;
                break;
            }
        if (bracket < equals) {
            if (bracket == first || tokens_[bracket - 1].kind != TokenKind::Identifier)
                return std::nullopt;
            declaration.name = std::string(word(bracket - 1));
            for (std::size_t i = first; i + 1 < bracket; ++i)
                if (tokens_[i].kind == TokenKind::Identifier)
                    declaration.typeWords.emplace_back(word(i));
            for (std::size_t i = bracket; i < equals && is(i, "[");) {
                CDimension dimension;
                std::size_t end = i + 1;
                while (end < equals && !is(end, "]")) ++end;
                if (end == equals) return std::nullopt;
                dimension.empty = end == i + 1;
                // Only a single number is evaluated. A macro name or an expression such as 95 + 1
                // leaves number unset while empty is false, so the two cases stay distinct.
                if (end == i + 2 && tokens_[i + 1].kind == TokenKind::Number)
                    dimension.number = number(i + 1, false);
                declaration.dimensions.push_back(dimension);
                i = end + 1;
            }
        } else {
            // "const GFXfont Name PROGMEM": the name follows the type, the first word that is not
            // a qualifier.
            static constexpr std::string_view kQualifiers[] = {"const", "static", "volatile",
                                                               "extern", "struct"};
            std::size_t i = first;
            while (i < equals && tokens_[i].kind == TokenKind::Identifier &&
                   std::find(std::begin(kQualifiers), std::end(kQualifiers), word(i)) !=
                       std::end(kQualifiers)) {
                declaration.typeWords.emplace_back(word(i));
                ++i;
            }
            // A type and a name must both be left after the qualifiers; otherwise the statement is
            // not of this form.
            if (i + 1 >= equals || tokens_[i].kind != TokenKind::Identifier ||
                tokens_[i + 1].kind != TokenKind::Identifier)
                return std::nullopt;
            declaration.typeWords.emplace_back(word(i));
            declaration.name = std::string(word(i + 1));
        }
        if (first >= tokens_.size()) return std::nullopt;
        declaration.begin = tokens_[first].begin;
        // The range starts at the '{' itself and ends where the '}' begins, so the closing brace
        // lies outside it.
        declaration.initBegin = tokens_[open].begin;
        declaration.initEnd = tokens_[close].begin;
        declaration.comment = commentBefore(first);
        if (declaration.isArray())
            readArray(declaration, open, close);
        else
            readStruct(declaration, open, close);
        return declaration;
    }

    // True for a '-' or '+' at token i that is a number's sign: it starts an element.
    bool unarySign(std::size_t i) const {
        // An index computed as i - 1 from 0 wraps round to a huge value, which the size check
        // turns away.
        if (i == 0 || i >= tokens_.size() || !(is(i, "-") || is(i, "+"))) return false;
        // After a value, as in 5 - 3, the sign is an operator, and readArray reports it as not
        // numeric.
        return is(i - 1, "{") || is(i - 1, ",") || is(i - 1, "(");
    }

    // The number at token i, with the sign before it when signed is set and one stands there.
    std::optional<CNumber> number(std::size_t i, bool withSign) const {
        CLiteral literal;
        literal.add(word(i));
        const auto value = literal.value();
        // With the magnitude held to INT64_MAX, neither the cast nor the negation below can
        // overflow.
        if (!value || *value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        CNumber out{static_cast<std::int64_t>(*value), tokens_[i].begin, tokens_[i].end};
        if (withSign && unarySign(i - 1)) {
            if (is(i - 1, "-")) out.value = -out.value;
            // The range takes in the sign, so replacing it with the output of FormatLike, which
            // writes its own sign, leaves no second one behind.
            out.begin = tokens_[i - 1].begin;
        }
        return out;
    }

    // Collects the numbers of all levels in one flat list and records each brace pair at the
    // second level as a group over it. {{1, 2}, {3}} gives 1, 2, 3 with one group of 2 numbers
    // from index 0 and one of 1 number from index 2. Deeper braces form no groups; their numbers
    // count towards the group around them.
    void readArray(CDeclaration& declaration, std::size_t open, std::size_t close) {
        int depth = 0;
        // Keeps the offset of the first token that does not fit and carries on, so numbers after
        // it are still collected.
        const auto bad = [&](std::size_t i) {
            if (declaration.numeric) declaration.badOffset = tokens_[i].begin;
            declaration.numeric = false;
        };
        for (std::size_t i = open; i <= close; ++i) {
            if (is(i, "{")) {
                if (++depth == 2)
                    declaration.groups.push_back(
                        {tokens_[i].begin, 0, declaration.numbers.size(), 0});
            } else if (is(i, "}")) {
                // Compares the depth before lowering it, so this is the brace that closes a group
                // and not the one that closes the array.
                if (depth-- == 2) {
                    CGroup& group = declaration.groups.back();
                    group.end = tokens_[i].end;
                    group.numbers = declaration.numbers.size() - group.firstNumber;
                }
            } else if (is(i, ",")) {
            } else if (is(i, "-") || is(i, "+")) {
                // A valid sign adds nothing here; number picks it up when the loop reaches the
                // next token.
                if (!unarySign(i) || i + 1 > close || tokens_[i + 1].kind != TokenKind::Number)
                    bad(i);
            } else if (tokens_[i].kind == TokenKind::Number) {
                if (auto value = number(i, true))
                    declaration.numbers.push_back(*value);
                else
                    bad(i);
            } else {
                bad(i);
            }
        }
    }

    // Splits the initializer at commas outside nested braces and parentheses, so that a cast, a
    // macro call or an inner list stays one element.
    void readStruct(CDeclaration& declaration, std::size_t open, std::size_t close) {
        std::size_t elementStart = open + 1;
        int depth = 0;
        for (std::size_t i = open + 1; i <= close; ++i) {
            if (is(i, "{") || is(i, "(")) ++depth;
            if ((is(i, "}") || is(i, ")")) && depth > 0) {
                --depth;
                continue;
            }
            // The closing brace ends the last element as a comma would. After a trailing comma
            // nothing lies between the two, and no element is added.
            if (depth == 0 && (is(i, ",") || i == close)) {
                if (i > elementStart) {
                    CElement element;
                    const std::size_t last = i - 1;
                    // An element is a number only when it consists of one literal, with or without
                    // a sign; an expression gets no number.
                    if (tokens_[last].kind == TokenKind::Number &&
                        (last == elementStart ||
                         (last == elementStart + 1 &&
                          (is(elementStart, "-") || is(elementStart, "+")))))
                        element.number = number(last, true);
                    // The last identifier wins, so (uint8_t *)Bitmaps is named Bitmaps and not
                    // after the type in its cast.
                    for (std::size_t t = elementStart; t < i; ++t)
                        if (tokens_[t].kind == TokenKind::Identifier)
                            element.name = std::string(word(t));
                    declaration.elements.push_back(std::move(element));
                }
                elementStart = i + 1;
            }
        }
    }

    // The comment between the token before first and first, if any.
    std::string commentBefore(std::size_t first) {
        // The gap between the previous token and this statement. Comments lying wholly inside it
        // are joined by line breaks, with their comment marks kept.
        const std::size_t after = first == 0 ? 0 : tokens_[first - 1].end;
        const std::size_t before = tokens_[first].begin;
        std::string text;
        for (const Comment& comment : comments_)
            if (comment.begin >= after && comment.end <= before) {
                if (!text.empty()) text += '\n';
                text += text_.substr(comment.begin, comment.end - comment.begin);
            }
        return text;
    }

    std::string_view text_;
    std::vector<Token> tokens_;
    std::vector<Comment> comments_;
};

}  // namespace

int CDeclaration::elementBytes() const {
    // The first word of known size decides: "unsigned short" passes over unsigned and gives 2.
    // Types not listed, uint8_t and char among them, fall through to 1.
    for (const std::string& word : typeWords) {
        if (word == "uint16_t" || word == "int16_t" || word == "short" || word == "u16" ||
            word == "uint16")
            return 2;
        if (word == "uint32_t" || word == "int32_t" || word == "int" || word == "u32" ||
            word == "uint32" || word == "long")
            return 4;
        if (word == "uint64_t" || word == "int64_t") return 8;
    }
    return 1;
}

const CDeclaration* CSource::find(std::string_view name) const {
    for (const CDeclaration& declaration : declarations)
        if (declaration.name == name) return &declaration;
    return nullptr;
}

Result<CSource> ParseCSource(std::string_view text) {
    std::vector<Token> tokens;
    std::vector<Comment> comments;
    // A guess of one token for four bytes, which only saves reallocations.
    tokens.reserve(text.size() / 4);
    if (Status tokenized = Tokenize(text, tokens, comments); !tokenized.ok())
        return tokenized.error();
    return Parser(text, std::move(tokens), std::move(comments)).parse();
}

void LineAndColumn(std::string_view text, std::size_t offset, std::uint64_t& line,
                   std::uint64_t& column) {
    line = 1;
    std::size_t lineStart = 0;
    // An offset past the end counts as the end, which keeps both loops inside the text.
    offset = std::min(offset, text.size());
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    column = 1;
    // Columns count characters, not bytes: UTF-8 continuation bytes have 10 as their top bits and
    // are passed over. A two-byte letter at the start of a line puts the next character in column
    // 2.
    for (std::size_t i = lineStart; i < offset; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
}

// Writes value in the notation of like: its base, prefix, digit width, letter case and suffix. The
// sign comes from value alone, and an empty like gives plain decimal.
std::string FormatLike(std::string_view like, std::int64_t value) {
    if (!like.empty() && (like.front() == '-' || like.front() == '+')) like.remove_prefix(1);
    // Adding 1 before negating keeps the smallest int64_t in range, as its magnitude does not fit
    // the signed type; the 1 is put back after the cast.
    const std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1
                                              : static_cast<std::uint64_t>(value);
    std::string out = value < 0 ? "-" : "";
    // The suffix: the letters u and l at the end.
    std::size_t digitsEnd = like.size();
    while (digitsEnd > 0 && std::strchr("uUlL", like[digitsEnd - 1]) != nullptr &&
           like.front() != '\'')
        --digitsEnd;
    const std::string_view suffix = like.substr(digitsEnd);
    std::string_view body = like.substr(0, digitsEnd);

    std::string prefix;
    unsigned base = 10;
    bool upper = true;
    if (body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        prefix = body.substr(0, 2);
        base = 16;
        body.remove_prefix(2);
        // Lower case is used only when like shows a letter from a to f; 0x00 gives no hint and
        // gets upper case.
        upper = std::none_of(body.begin(), body.end(), [](char c) { return c >= 'a' && c <= 'f'; });
    } else if (body.size() >= 2 && body[0] == '0' && (body[1] == 'b' || body[1] == 'B')) {
        prefix = body.substr(0, 2);
        base = 2;
        body.remove_prefix(2);
    } else if (!body.empty() && body[0] == 'B') {
        // The form B00011000, a name rather than a C literal: 5 written like it becomes B00000101.
        prefix = "B";
        base = 2;
        body.remove_prefix(1);
    } else if (body.size() >= 2 && body[0] == '0') {
        prefix = "0";
        base = 8;
        body.remove_prefix(1);
    } else if (!body.empty() && body[0] == '\'') {
        // A character literal stays one while the value is a printable character.
        if (magnitude >= 0x20 && magnitude < 0x7F && magnitude != '\'' && magnitude != '\\' &&
            value >= 0)
            return "'" + std::string(1, static_cast<char>(magnitude)) + "'";
        // Other values become hex with at least two digits: 10 in place of 'A' gives 0x0A.
        prefix = "0x";
        base = 16;
        body = "00";
    }
    // Digits are produced lowest first, padded with zeros to the width of like, then reversed. 5
    // like 0x0F gives 0x05, while 300 gives 0x12C, since a wider value is not cut. Decimal is not
    // padded, because a leading 0 would make it octal.
    std::string digits;
    std::uint64_t rest = magnitude;
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    do {
        digits += alphabet[rest % base];
        rest /= base;
    } while (rest != 0);
    while (digits.size() < body.size() && base != 10) digits += '0';
    std::reverse(digits.begin(), digits.end());
    // The prefix already is the zero: 0 written like 07 gives 0, not 00.
    if (base == 8 && digits == "0") digits.clear();  // "0" and "00" stay octal zeros
    out += prefix;
    out += digits;
    out += suffix;
    return out;
}

// Plans the insertion of entries behind the last one, where after is the offset just past that
// entry. If the line ends there, apart from a comma and comments, each new entry gets a line of
// its own; otherwise all go in line. The style of the list, with or without a trailing comma, is
// kept.
std::vector<CEdit> AppendEntries(std::string_view text, std::size_t after,
                                 const std::vector<CEntry>& entries, std::string_view indent) {
    std::size_t at = after;
    const auto skipBlanks = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    };
    skipBlanks();
    const bool trailingComma = at < text.size() && text[at] == ',';
    if (trailingComma) {
        ++at;
        skipBlanks();
    }
    // Past comments that end the last entry's line, or where the line ends.
    while (text.substr(at, 2) == "/*") {
        // A block comment that runs on to another line stops the scan, and the entries then go in
        // line ahead of it.
        const std::size_t close = text.find("*/", at + 2);
        if (close == std::string_view::npos ||
            text.substr(at, close - at).find('\n') != std::string_view::npos)
            break;
        at = close + 2;
        skipBlanks();
    }
    std::size_t lineEnd = std::string_view::npos;
    if (text.substr(at, 2) == "//") {
        lineEnd = text.find('\n', at);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
    } else if (at >= text.size() || text[at] == '\n' || text[at] == '\r') {
        lineEnd = at;
    }
    std::vector<CEdit> edits;
    std::string added;
    if (lineEnd == std::string_view::npos) {
        // More follows on the line ("} };"): the entries go in line, without comments.
        for (const CEntry& entry : entries) added += ", " + entry.text;
        // Inserting directly behind the last entry leaves a trailing comma where it was: 3 added
        // to {1, 2,} gives {1, 2, 3,}.
        edits.push_back({after, after, added});
        return edits;
    }
    // Moves in front of the carriage return, so that the insertion does not split a CR LF pair.
    if (lineEnd > 0 && text[lineEnd - 1] == '\r') --lineEnd;
    // The missing comma belongs behind the entry itself, not at the end of the line, where a //
    // comment would swallow it.
    if (!trailingComma) edits.push_back({after, after, ","});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool last = i + 1 == entries.size();
        added += "\n";
        added += indent;
        added += entries[i].text;
        // The last new entry gets a comma only if the old last one had it.
        if (!last || trailingComma) added += ",";
        if (!entries[i].comment.empty())
            added += (last && !trailingComma ? "   " : "  ") + entries[i].comment;
    }
    edits.push_back({lineEnd, lineEnd, added});
    return edits;
}

// Copies the text once, putting each replacement in place of its range. All offsets refer to the
// text as passed in, so callers need not allow for the shifts that other edits cause.
std::string ApplyEdits(std::string_view text, std::vector<CEdit> edits) {
    std::sort(edits.begin(), edits.end(), [](const CEdit& a, const CEdit& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.end < b.end;
    });
    std::string out;
    out.reserve(text.size() + 64);
    std::size_t at = 0;
    for (const CEdit& edit : edits) {
        // Ranges must not overlap or pass the end of the text: the difference is unsigned and
        // would wrap if an edit began before the previous one ended.
        out.append(text.substr(at, edit.begin - at));
        out += edit.text;
        at = edit.end;
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace dotforge::font_internal
