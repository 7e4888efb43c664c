/*
 * Turns an Error into a Wording: an English pattern with numbered places, and the arguments that
 * go into them. Words picks the pattern by error.code and hands the larger families, such as text
 * art, font faults and refused tables, to helpers. The fields value, expected, flags and subject
 * mean something else from code to code, so each case must read them as its own code sets them.
 * FontFaultWords and DescribeItem number their details from %1, and Words renumbers them when it
 * puts its own details in front. Nothing is filled in here: Fill does that later, so patterns and
 * arguments must agree in number and order.
 */
#include "core/error/error_text.h"

#include <cstdio>

#include "core/error/internal/wording_parts.h"

namespace dotforge {
namespace {

using namespace error_internal;

// Each entry whose bit is set in faults adds its phrase, in the order of the table. With
// kWidthZero and kBadInterlace both set the result is two phrases, which Fill joins as "the width
// is 0; the interlace method is not 0 or 1". A bit without an entry adds nothing, so a new fault
// bit needs a line here to be seen.
std::vector<std::string> HeaderFaults(std::uint16_t faults) {
    static constexpr std::pair<std::uint16_t, const char*> kFaults[] = {
        {kWidthZero, "the width is 0"},
        {kWidthOutOfRange, "the width is out of range"},
        {kWidthTooLargeHere, "the width is too large"},
        {kWidthAboveLimit, "the width is above 65535"},
        {kHeightZero, "the height is 0"},
        {kHeightOutOfRange, "the height is out of range"},
        {kHeightAboveLimit, "the height is above 65535"},
        {kBadBitDepth, "the bit depth is not 1, 2, 4, 8 or 16"},
        {kBadColourType, "the colour type is not 0, 2, 3, 4 or 6"},
        {kBadDepthForType, "the bit depth is not allowed for the colour type"},
        {kBadInterlace, "the interlace method is not 0 or 1"},
        {kBadCompression, "the compression method is not 0"},
        {kBadFilterMethod, "the filter method is not 0"},
    };
    std::vector<std::string> phrases;
    for (const auto& [bit, fault] : kFaults)
        if ((faults & bit) != 0) phrases.emplace_back(fault);
    return phrases;
}

// What a bad text-art character is.
Wording BadCharacter(const Error& error) {
    // front() of an empty string is undefined, so an error without a subject is worded as byte
    // 0x00.
    const char c = error.subject.empty() ? '\0' : error.subject.front();
    // Unsigned, so that bytes from 0x80 up compare as 128 to 255 and print as two hex digits.
    // Where char is signed, 0xC3 would otherwise widen to FFFFFFC3.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') return {"line %1, column %2: carriage return without a line feed after it", {}};
    // Visible ASCII is shown as itself. A space, a tab or a byte of a UTF-8 sequence would be hard
    // to see or broken between the quotes, so it goes on to the hex form: a space reads
    // "unexpected byte 0x20".
    if (byte > 0x20 && byte < 0x7F)
        return {"line %1, column %2: unexpected character '%3', rows hold only '#' and '.'",
                {{}, {}, Text(std::string(1, c))}};
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", byte);
    return {"line %1, column %2: unexpected byte %3, rows hold only '#' and '.'",
            {{}, {}, Text(code)}};
}

// The pattern of a fault of text art, with its line and column as %1 and %2 where it has them.
Wording TextArtWords(const Error& error) {
    // The limit, for the errors that have one; RaggedRow keeps the length of the first row in the
    // same field. The details below start at %3, behind two empty arguments that Words overwrites
    // with the line and column.
    const Argument max = Number(error.expected);
    switch (error.code) {
        case ErrorCode::NoRows:
            return {"no rows: the text is empty", {}};
        case ErrorCode::EmptyRow:
            return {"line %1: empty row", {}};
        case ErrorCode::BadCharacter:
            return BadCharacter(error);
        case ErrorCode::RaggedRow:
            return {"line %1: row has %3 cells, the first row has %4",
                    {{}, {}, Number(error.value), Number(error.expected)}};
        case ErrorCode::TooManyColumns:
            return {"line %1: row has more than %3 cells", {{}, {}, max}};
        case ErrorCode::BadMetricsLine:
            return {
                "line %1: '%3' does not belong in a line of metrics, which reads "
                "'# WxH --advance N --x-offset N --y-offset N'",
                {{}, {}, Text(error.subject)}};
        // TooManyRows is worded here, the one text-art code without a case of its own. A new code
        // that Words sends here needs its own case, or it would be reported as too many rows.
        default:
            return {"line %1: more than %3 rows", {{}, {}, max}};
    }
}

// A file error: the system's words, behind what could not be done to the file when it is named.
Wording FileWords(const Error& error, const char* named) {
    // The reason is an argument and not the pattern, so a % in the system's words is not taken for
    // a place, and Fill does not hand those words to translate.
    if (error.path.empty()) return {"%1", {Text(error.reason)}};
    return {named, {Text(error.path), Text(error.reason)}};
}

// What is wrong in a damaged font file, its details numbered from %1.
Wording FontFaultWords(const Error& error) {
    const Argument subject = Text(error.subject);
    // For a damaged font flags holds one FontFault value, not a set of bits as it does for
    // InvalidHeader.
    switch (static_cast<FontFault>(error.flags)) {
        case FontFault::EndsEarly:
            return {"it ends early", {}};
        case FontFault::BadHeader:
            return {"its header is not valid", {}};
        case FontFault::MissingKeyword:
            return {"%1 is missing here", {subject}};
        case FontFault::BadNumbers:
            return {"%1 does not give valid numbers", {subject}};
        case FontFault::BadBitmapRow:
            return {"a bitmap row is not hex digits", {}};
        // value is what was found and expected what the file declares, here and in the glyph count
        // below.
        case FontFault::RowCount:
            return {"the bitmap has %1 rows where its box gives %2",
                    {Number(error.value), Number(error.expected)}};
        case FontFault::GlyphCount:
            return {"it holds %1 glyphs where it says %2",
                    {Number(error.value), Number(error.expected)}};
        // Both sides are turned back into signed numbers, because a damaged file can give a
        // negative size: -8 kept unsigned would read 18446744073709551608.
        case FontFault::BadSize:
            return {"a glyph of %1 x %2 pixels is not from 0 to 1024 pixels each way",
                    {Signed(error.value), Signed(error.expected)}};
        case FontFault::BadTable:
            return {"its %1 table is not valid", {subject}};
        case FontFault::TableOutside:
            return {"its %1 table lies outside the file", {subject}};
        case FontFault::GlyphOutside:
            return {"the bitmap of glyph %1 lies outside the bitmaps", {Number(error.value)}};
        case FontFault::BadUnicodeTable:
            return {"its Unicode table is damaged", {}};
        case FontFault::BadLine:
            return {"the line is not CODE:HEX", {}};
        case FontFault::BadGlyphLength:
            return {"%1 hex digits do not make a glyph 16 pixels high", {Number(error.value)}};
        case FontFault::BadCompressedData:
            if (error.reason.empty()) return {"its compressed data does not inflate", {}};
            return {"its compressed data does not inflate: %1", {Text(error.reason)}};
        case FontFault::BadStruct:
            return {"the GFXfont %1 does not give its arrays and codes", {subject}};
    }
    // Reached when flags matches none of the cases, so that a number outside the enum still gives
    // a sentence. The other switches over flags end the same way.
    return {"its data is not valid", {}};
}

// Why a table cannot be written in a format.
Wording FormatLimitWords(const Error& error) {
    // The format's name is the first argument of each sentence here, wherever the sentence puts
    // it.
    const Argument kind = Text(error.kind);
    switch (static_cast<FormatLimit>(error.flags)) {
        case FormatLimit::Height:
            return {"%1 holds glyphs %2 pixels high; this table's are %3",
                    {kind, Number(error.expected), Number(error.value)}};
        // Places are numbered by the argument list and not by the order of reading: the format is
        // %1 although it comes third in the sentence. subject names the field, value is the code
        // point of the glyph and expected the largest number that fits.
        case FormatLimit::FieldRange:
            return {
                "The %2 of the glyph of %3 does not fit in %1 (at most %4)",
                {kind, Text(error.subject), Text(CodePoint(error.value)), Number(error.expected)}};
        case FormatLimit::BitmapsSize:
            return {"%1 addresses at most %2 bytes of bitmaps; this table needs %3",
                    {kind, Number(error.expected), Number(error.value)}};
        case FormatLimit::CodeRange:
            return {"%1 holds codes up to %2; this table has %3",
                    {kind, Text(CodePoint(error.expected)), Text(CodePoint(error.value))}};
        case FormatLimit::NoCodes:
            return {"%1 needs codes, and no glyph of this table has one", {kind}};
        // Both sides go into one argument, so value 2000 and expected 600 read "2000 x 600" at %2.
        case FormatLimit::CellSize:
            return {
                "%1 holds every glyph in one cell, and this table's glyphs span %2 pixels, more "
                "than 1024 x 1024",
                {kind, Text(std::to_string(error.value) + " x " + std::to_string(error.expected))}};
    }
    return {"%1 cannot hold this table", {kind}};
}

// What a table does not allow.
Wording TableRefusalWords(const Error& error) {
    // flags selects one refusal, and that decides what value is: a code point for CodeTaken, a
    // count of glyphs for TooLarge, and unused in the others.
    switch (static_cast<TableRefusal>(error.flags)) {
        case TableRefusal::Full:
            return {"The table holds as many glyphs as it can", {}};
        case TableRefusal::KeepsItsLength:
            return {"Glyphs cannot be removed from a table in a C file: its array keeps its length",
                    {}};
        case TableRefusal::KeepsOneGlyph:
            return {"A table keeps at least one glyph", {}};
        case TableRefusal::CodesArePlaces:
            return {"In a %1 a glyph's code is its place in the table", {Text(error.kind)}};
        case TableRefusal::CodeTaken:
            return {"%1 is the code of another glyph", {Text(CodePoint(error.value))}};
        case TableRefusal::FixedAdvance:
            return {"Every glyph of a fixed-cell table advances by its cell", {}};
        case TableRefusal::NoOneCell:
            return {"The glyphs of a proportional font have no one cell size", {}};
        case TableRefusal::KeepsItsCell:
            return {
                "A table in a C file keeps the cell its array is read in; Save As writes it anew",
                {}};
        case TableRefusal::TooLarge:
            return {"A table of %1 glyphs of %2 x %3 is too large",
                    {Number(error.value), Number(error.width), Number(error.height)}};
    }
    return {"The table does not allow this", {}};
}

// What a typed value should have been.
Wording TypedValueWords(const Error& error) {
    // Where a sentence gives a range, expected is its upper end; the lower end is part of the
    // pattern.
    switch (static_cast<TypedValue>(error.flags)) {
        // The pattern brings its own double quotes, and Escaped gets false, so a quote or
        // backslash is shown just as it was typed. Control bytes are still escaped: a tab reads
        // \x09 and cannot break the line.
        case TypedValue::CodePoint:
            return {"\"%1\" is no code point: type U+0041, 0x41, 65 or the character",
                    {Text(Escaped(error.subject, false))}};
        case TypedValue::Advance:
            return {"The advance is a number from 0 to %1", {Number(error.expected)}};
        case TypedValue::CellSize:
            return {"A cell is 1 to %1 pixels each way, typed as 8 x 16", {Number(error.expected)}};
        case TypedValue::Baseline:
            return {"The baseline lies 0 to %1 rows under the cell's top",
                    {Number(error.expected)}};
    }
    return {"\"%1\" is not a value this takes", {Text(Escaped(error.subject, false))}};
}

}  // namespace

// Builds three wordings that can each stand alone, so each numbers its details from %1. Words
// joins them into one sentence and has to renumber them for that.
ItemWords DescribeItem(const Error& error) {
    ItemWords words;
    words.where = {"line %1, column %2", {Number(error.line), Number(error.column)}};
    // index counts from 0 and the message from 1, so index 5 reads "item 6".
    words.item = {"item %1, %2",
                  {Number(error.index + 1), Text(QuotedItem(error.subject, error.cut))}};
    switch (error.code) {
        case ErrorCode::ItemTooLarge:
            words.fault = {"is too large: items hold values below 2^64", {}};
            break;
        case ErrorCode::NotBinary:
            words.fault = {"is not a binary number", {}};
            break;
        case ErrorCode::NotALiteral:
            words.fault = {"is not a C integer literal", {}};
            break;
        case ErrorCode::LiteralTooLarge:
            // expected is the width of an element in bits, so 8 reads "the array's 8-bit
            // elements".
            words.fault = {"does not fit in the array's %1-bit elements", {Number(error.expected)}};
            break;
        // NotHex is worded here. So would be a code that is no item error, so callers must pass
        // one of the five item codes that Words sends here.
        default:
            words.fault = {"is not a hex number", {}};
            break;
    }
    return words;
}

// Chooses the wording by error.code alone. The details that several cases share are built before
// the switch, whether or not the chosen case uses them; for an error without a size, size is
// simply left unused.
Wording Words(const Error& error) {
    const Argument chunk = Text(error.subject);
    const Argument size = Text(std::to_string(error.width) + " x " + std::to_string(error.height));
    const std::vector<Argument> where = {Number(error.line), Number(error.column)};
    // Starts a wording whose first two arguments are the line and the column, so the arguments in
    // more are numbered from %3. Each call copies where, which leaves it whole for the next.
    const auto at = [&](std::string pattern, std::vector<Argument> more = {}) {
        Wording wording{std::move(pattern), where};
        for (Argument& argument : more) wording.arguments.push_back(std::move(argument));
        return wording;
    };
    switch (error.code) {
        case ErrorCode::CannotOpen:
            return FileWords(error, "Cannot open %1: %2");
        case ErrorCode::CannotRead:
            return FileWords(error, "Cannot read %1: %2");
        case ErrorCode::CannotWrite:
            return FileWords(error, "Cannot write %1: %2");
        case ErrorCode::InputTooLarge:
            // The limit is kept in bytes, and the shift divides it by 1048576: 67108864 reads 64
            // MiB. A limit that is no whole number of MiB is rounded down.
            return {"larger than %1 MiB, more than this tool reads", {Number(error.value >> 20)}};

        case ErrorCode::NoRows:
        case ErrorCode::EmptyRow:
        case ErrorCode::BadCharacter:
        case ErrorCode::RaggedRow:
        case ErrorCode::TooManyColumns:
        case ErrorCode::TooManyRows:
        case ErrorCode::BadMetricsLine: {
            Wording wording = TextArtWords(error);
            // Patterns such as that of EmptyRow come back without arguments, so room for the line
            // and column is made before they are written by index. Those with details already hold
            // two empty places and keep what follows. NoRows gets both as well, though its pattern
            // names neither and Fill leaves them out.
            if (wording.arguments.size() < 2) wording.arguments.resize(2);
            wording.arguments[0] = Number(error.line);
            wording.arguments[1] = Number(error.column);
            return wording;
        }

        case ErrorCode::NotHex:
        case ErrorCode::ItemTooLarge:
        case ErrorCode::NotBinary:
        case ErrorCode::NotALiteral:
        case ErrorCode::LiteralTooLarge: {
            // The where, the item and the fault, the fault's own details numbered after theirs.
            const ItemWords words = DescribeItem(error);
            // The line, column, item number and item text take %1 to %4, so the fault moves up by
            // 4: "the array's %1-bit elements" becomes "%5-bit", and its argument is pushed on as
            // the fifth. The shift and the number of arguments in front must change together.
            Wording wording =
                at("line %1, column %2: item %3, %4, " + Shifted(words.fault.pattern, 4),
                   {words.item.arguments[0], words.item.arguments[1]});
            for (const Argument& argument : words.fault.arguments)
                wording.arguments.push_back(argument);
            return wording;
        }
        case ErrorCode::NotDeclaration:
            return at(
                "line %1, column %2: %3 is neither a hex number nor a word of a C declaration",
                {Text(QuotedItem(error.subject, error.cut))});
        case ErrorCode::Misplaced:
            // subject is the misplaced item itself: a lone closing brace has no array to close,
            // and anything else is reported as standing where only the array's contents belong.
            return at(error.subject == "}"
                          ? "line %1, column %2: %3 closes no array"
                          : "line %1, column %2: %3 stands inside an array's braces",
                      {Text(QuotedItem(error.subject, error.cut))});
        case ErrorCode::BadDefine:
            return at("line %1, column %2: %3 does not give a size from 1 to 1024",
                      {Text(QuotedItem(error.subject, error.cut))});
        case ErrorCode::Unclosed:
            // subject says what was left open. Anything other than { is worded as a comment, so a
            // third kind would need its own branch.
            return at(error.subject == "{"
                          ? "line %1, column %2: the text ends inside an array: a } is missing"
                          : "line %1, column %2: the text ends inside a /* comment");
        case ErrorCode::NoArray:
            // With no name in the error, the sentence is about arrays of any name. A name given is
            // escaped for the quotes put around it, so a quote inside it cannot seem to end it.
            if (error.subject.empty()) return {"holds no array of numbers", {}};
            return {"holds no array named %1", {Text("\"" + Escaped(error.subject) + "\"")}};

        case ErrorCode::NotPng:
            return {"Not a PNG file: the first eight bytes are not the PNG signature", {}};
        case ErrorCode::SignatureDamaged:
            return {"Not a PNG file: its signature was damaged by a text-mode transfer", {}};
        case ErrorCode::EndsEarly:
            return {"The PNG data ends early: the file stops before its IEND chunk", {}};
        case ErrorCode::FirstChunkNotHeader:
            return {"Invalid PNG file: the first chunk is %1, not IHDR", {chunk}};
        case ErrorCode::HeaderLength:
            return {"Invalid IHDR chunk: it holds %1 bytes, not 13", {Number(error.value)}};
        case ErrorCode::InvalidHeader:
            // With no bit set the list of phrases would be empty and the sentence would stop at
            // its colon. The empty reasons further down are caught for the same cause.
            if (error.flags == 0) return {"Invalid IHDR chunk", {}};
            // The argument has no text of its own, just phrases, so Fill can translate them one by
            // one before joining them.
            return {"Invalid IHDR chunk: %1", {{{}, HeaderFaults(error.flags)}}};
        case ErrorCode::TooManyPixels:
            // size is the image's own and value the limit it exceeds.
            return {
                "The image is too large: %1 pixels is more than the %2 pixels this reader "
                "decodes",
                {size, Number(error.value)}};
        case ErrorCode::DataTooShort:
            return {"Damaged PNG file: %1 bytes cannot hold the image data of %2 pixels",
                    {Number(error.value), size}};
        case ErrorCode::OutOfMemory: {
            // If either side is 0 there is no picture size to name and no amount of memory to work
            // out from it.
            if (error.width == 0 || error.height == 0)
                return {"Not enough memory to read the PNG file", {}};
            // Four bytes a pixel, rounded up to whole MiB by adding one byte less than a MiB
            // before the shift. A picture of 1000 x 1000 takes 4000000 bytes and reads 4 MiB; one
            // pixel reads 1 MiB and not 0.
            const std::uint64_t mebibytes = (error.width * error.height * 4 + (1 << 20) - 1) >> 20;
            return {"Not enough memory for the %1 picture: its pixels take %2 MiB",
                    {size, Number(mebibytes)}};
        }
        case ErrorCode::BadCrc:
            return {"Damaged PNG file: the CRC of the %1 chunk does not match its data", {chunk}};
        case ErrorCode::EmptyPalette:
            return {"Invalid PLTE chunk: it has no entries", {}};
        case ErrorCode::BadPaletteLength:
            return {
                "Invalid PLTE chunk: its length must be a multiple of 3, with at most 256 "
                "entries",
                {}};
        case ErrorCode::MissingPalette:
            return {"Invalid PNG file: a palette image has no PLTE chunk before its image data",
                    {}};
        case ErrorCode::TransparencyTooLong:
            return {"Invalid tRNS chunk: it holds %1 bytes, more than 256", {Number(error.value)}};
        case ErrorCode::NoImageData:
            return {"Invalid PNG file: there is no IDAT chunk, so no image data", {}};
        case ErrorCode::UnknownCriticalChunk:
            return {"Unsupported PNG file: unknown critical chunk %1", {chunk}};
        case ErrorCode::BadChunkType:
            return {"Invalid PNG file: the chunk type %1 is not four letters", {chunk}};
        case ErrorCode::NumberTooLarge:
            return {"Invalid PNG file: a chunk length or image size is above 2147483647", {}};
        case ErrorCode::ImageDataTooShort:
            return {"Damaged PNG file: the image data ends before the last row", {}};
        case ErrorCode::BadFilter:
            return {"Damaged PNG file: a row of the image data has an unknown filter type", {}};
        case ErrorCode::BadCompressedData:
            return {"Damaged PNG file: the image data does not inflate: %1", {Text(error.reason)}};
        case ErrorCode::MissingPaletteEntry:
            return {
                "The picture cannot be drawn: a pixel names a palette entry that the palette "
                "does not have",
                {}};
        case ErrorCode::InvalidPng:
            if (error.reason.empty()) return {"Invalid PNG file", {}};
            return {"Invalid PNG file: %1", {Text(error.reason)}};
        case ErrorCode::NothingToEncode:
            return {"cannot write an image without pixels", {}};
        case ErrorCode::PngEncoderFailed:
            if (error.reason.empty()) return {"PNG encoder failed", {}};
            return {"%1", {Text(error.reason)}};

        case ErrorCode::NoBytes:
            return {"holds no bytes to guess from", {}};
        case ErrorCode::TooManyBytes:
            return {"holds more than %1 bytes, the most that guess ranks", {Number(error.value)}};
        case ErrorCode::NoGlyphFits:
            // Two choices make four patterns, each a whole sentence by the time Fill passes it to
            // translate, so a translation needs all four. With value 3, flags 0 and a size of 8 x
            // 16 it reads "its 3 bytes hold no glyph of 8 x 16 in any layout".
            return {std::string(error.value == 1 ? "its %1 byte holds" : "its %1 bytes hold") +
                        (error.flags != 0 ? " no glyph of %2 or more"
                                          : " no glyph of %2 in any layout"),
                    {Number(error.value), size}};

        case ErrorCode::HexTextTooLong:
            return {"The hex text would take %1 MB: the prefix of %2 characters is too long",
                    {Number(error.value), Number(error.expected)}};
        case ErrorCode::NotAPicture:
            return {"%1 is no picture that this program reads", {Text(error.path)}};
        case ErrorCode::NotText:
            return {"%1 is neither a picture nor a text", {Text(error.path)}};

        case ErrorCode::NotAFont:
            // Without a path the sentence begins at its verb, so that it can follow a name the
            // caller puts before it.
            if (error.path.empty()) return {"is no font or glyph table that this tool reads", {}};
            return {"%1 is no font or glyph table that this tool reads", {Text(error.path)}};
        case ErrorCode::FontDamaged: {
            const Wording fault = FontFaultWords(error);
            // The kind is %1 and the line %2, so the fault's places move up by 2: "it holds %1
            // glyphs where it says %2" takes %3 and %4. The line is passed even when it is 0 and
            // the sentence has no %2; without it the fault's arguments would land one place too
            // early.
            Wording wording{error.line != 0
                                ? "Damaged %1 file, line %2: " + Shifted(fault.pattern, 2)
                                : "Damaged %1 file: " + Shifted(fault.pattern, 2),
                            {Text(error.kind), Number(error.line)}};
            for (const Argument& argument : fault.arguments) wording.arguments.push_back(argument);
            return wording;
        }
        case ErrorCode::FontTooLarge:
            // flags decides what expected counts: bytes of the file when it is set, shown in MiB,
            // and glyphs when it is 0.
            if (error.flags != 0)
                return {"The %1 file is larger than %2 MiB, the most this tool reads",
                        {Text(error.kind), Number(error.expected >> 20)}};
            return {"The %1 file holds %2 glyphs, more than the %3 this tool reads",
                    {Text(error.kind), Number(error.value), Number(error.expected)}};
        case ErrorCode::NoSuchGlyph:
            // value is the code asked for. flags tells a table that has no place for such a code
            // from one that merely lacks the glyph.
            return {error.flags != 0 ? "has no place for a glyph of %1" : "has no glyph of %1",
                    {Text(CodePoint(error.value))}};
        case ErrorCode::CellSizeMismatch:
            // Two sizes are needed here: the glyph's comes from width and height, the table's from
            // value and expected.
            return {
                "The glyph is %1; the table's glyphs are %2",
                {size, Text(std::to_string(error.value) + " x " + std::to_string(error.expected))}};
        case ErrorCode::FormatCannotHold:
            return FormatLimitWords(error);
        case ErrorCode::ReadOnlyFormat:
            return {"%1 files are read here but not written: write BDF instead",
                    {Text(error.kind)}};
        case ErrorCode::SeveralTables:
            return {"holds several glyph tables: %1; name the one to use", {Text(error.subject)}};
        case ErrorCode::TableShapeUnknown:
            return {"does not say the size of the glyphs of %1: give their size",
                    {Text("\"" + Escaped(error.subject) + "\"")}};
        case ErrorCode::TableSizeMismatch:
            // value is the array's length and expected the bytes of one glyph: 100 bytes in glyphs
            // of 16 leave 4 over.
            return {"%1 holds %2 bytes, not a whole number of glyphs of %3 bytes",
                    {Text("\"" + Escaped(error.subject) + "\""), Number(error.value),
                     Number(error.expected)}};
        case ErrorCode::SampleTooLarge:
            return {"The text would make a picture of %1 pixels, more than %2",
                    {size, Number(error.value)}};
        case ErrorCode::TableRefuses:
            return TableRefusalWords(error);
        case ErrorCode::NotAValue:
            return TypedValueWords(error);
    }
    // Each case above returns, so this is reached just by a code that has no case.
    return {"Unknown error", {}};
}

}  // namespace dotforge
