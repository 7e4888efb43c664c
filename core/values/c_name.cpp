/*
 * Checks C identifiers and derives one from a file path. CNameOfFile replaces what a name cannot
 * hold, character by character, and then puts the result through IsCName, so both follow the same
 * ASCII rule, whatever the locale.
 */
#include "core/values/c_name.h"

namespace dotforge {
namespace {

bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool IsCName(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (const char c : name)
        if (!IsWordCharacter(c)) return false;
    return true;
}

std::string CNameOfFile(std::string_view path, std::string_view fallback) {
    const std::size_t slash = path.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    base = base.substr(0, base.find('.'));
    std::string name;
    for (const char c : base) {
        // One '_' for each character that is no letter, digit or '_', its UTF-8 bytes together.
        if (IsWordCharacter(c))
            name += c;
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            name += '_';
    }
    if (!name.empty() && name.front() >= '0' && name.front() <= '9')
        name.insert(0, std::string(fallback) + "_");
    // An empty name, as from ".h", ends here. fallback is returned unchecked, so callers must pass
    // a valid C name.
    if (!IsCName(name)) return std::string(fallback);
    return name;
}

}  // namespace dotforge
