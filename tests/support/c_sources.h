#pragma once

// Tables in C source for the tests: read as the core reads them, and glyphs drawn as rows of '#'.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "core/error/error_text.h"
#include "core/font/formats/c_formats.h"

namespace dotforge::testing {

inline GlyphTable Read(std::string_view source, const CTableChoice& choice = {},
                       FontFormat* format = nullptr) {
    Result<GlyphTable> table = ReadCFile(source, choice, format);
    EXPECT_TRUE(table.ok()) << Describe(table.error());
    return table.ok() ? *table : GlyphTable{};
}

inline GlyphBitmap Art(std::initializer_list<std::string_view> rows) {
    GlyphBitmap bitmap(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int row = 0;
    for (const std::string_view line : rows) {
        for (std::size_t column = 0; column < line.size(); ++column)
            bitmap.set(static_cast<int>(column), row, line[column] == '#');
        ++row;
    }
    return bitmap;
}

}  // namespace dotforge::testing
