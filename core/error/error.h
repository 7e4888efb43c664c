#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace dotforge {

// Why something could not be done. Every failure of the core is one of these codes with the
// details its message needs (the comment on each code names the fields it fills); Describe
// (core/error/error_text.h) words every code.
enum class ErrorCode : std::uint8_t {
    // Files and streams.
    CannotOpen,     // reason (the system's words); path when the message should name the file
    CannotRead,     // reason: a read failed after the file was opened; path as for CannotOpen
    CannotWrite,    // reason; path as for CannotOpen
    InputTooLarge,  // value: the most bytes read

    // Text art: line and column of the fault (column 0 where it concerns the whole line).
    NoRows,          // the text is empty
    EmptyRow,        // a line holds no cells
    BadCharacter,    // subject: the offending byte (a CR counts when no LF follows it)
    RaggedRow,       // value: the row's length; expected: the first row's length
    TooManyColumns,  // a row is longer than expected, the most columns a glyph has
    TooManyRows,     // more lines than expected, the most rows a glyph has
    BadMetricsLine,  // a glyph's first line of metrics (core/font/glyph_art.h): subject, the word

    // Hex text: index, offset, line and column of the item, and the item as split (prefix
    // removed) in subject, cut when it goes on past what is kept.
    NotHex,           // a character other than a hex digit
    ItemTooLarge,     // hex digits only, but a value of 2^64 or more (64 binary digits)
    NotBinary,        // a binary literal (0b...) with a character other than 0 or 1, or none
    NotDeclaration,   // source text: a word or mark that cannot stand before an array's '{'
    Misplaced,        // source text: a '}', ';' or '=' where the items or marks do not allow it
    BadDefine,        // source text: a #define of a width or height that is not 1 to 1024
    Unclosed,         // source text: it ends inside an array (subject "{") or a comment ("/*")
    NotALiteral,      // source text: an element of the array read is not a C integer literal
    LiteralTooLarge,  // source text: an element's value needs more bits than its type's, expected
    NoArray,          // source text: no array of numbers, or (subject) none of that name

    // PNG files.
    NotPng,                // the first eight bytes are not the PNG signature
    SignatureDamaged,      // the signature's line-ending bytes were changed in transfer
    EndsEarly,             // the data stops before the IEND chunk
    FirstChunkNotHeader,   // subject: the chunk that comes first instead of IHDR
    HeaderLength,          // value: the IHDR chunk's length, not 13
    InvalidHeader,         // flags: which IHDR fields are wrong (PngHeaderFault bits)
    TooManyPixels,         // width, height; value: the reader's pixel limit
    DataTooShort,          // width, height; value: the file's length, too short for the pixels
    OutOfMemory,           // width, height of the picture whose raster could not be allocated,
                           // or 0 x 0 when the reader itself ran out of memory
    BadCrc,                // subject: the chunk whose CRC does not match its data
    EmptyPalette,          // PLTE holds no entries
    BadPaletteLength,      // PLTE's length is not 3 x 1..256
    MissingPalette,        // a palette picture without PLTE before its image data
    TransparencyTooLong,   // value: the tRNS chunk's length, above 256
    NoImageData,           // no IDAT chunk
    UnknownCriticalChunk,  // subject: the chunk
    BadChunkType,          // subject: a chunk type that is not four letters
    NumberTooLarge,        // a chunk length or image size above 2^31 - 1
    ImageDataTooShort,     // the image data ends before the last row
    BadFilter,             // a row has an unknown filter type
    BadCompressedData,     // reason: zlib's words for the fault
    // A pixel of a picture whose palette entries carry opacities (palette alpha) names a palette
    // entry that the palette does not have.
    MissingPaletteEntry,
    InvalidPng,        // reason: libpng's words for a fault not named above, if any
    NothingToEncode,   // an image without pixels was to be written
    PngEncoderFailed,  // reason: libpng's words

    // Guessing a table's layout.
    NoBytes,       // the text holds no bytes
    TooManyBytes,  // value: the most bytes ranked
    NoGlyphFits,   // value: the bytes held; width, height: the size asked for, or the least
                   // size tried when none was asked for (flags 1)

    // The window.
    HexTextTooLong,  // value: the text's size in MiB; expected: the prefix's length
    NotAPicture,     // path: a file that no picture reader takes
    NotText,         // path: a dropped file that is neither a picture nor a text

    // Fonts and glyph tables: kind names the format ("BDF", "PSF", "GFX font" ...).
    NotAFont,           // no reader takes the file (path when the message should name it)
    FontDamaged,        // kind; flags: the FontFault; line where a text format's fault lies (0
                        // for the whole file or a binary format); subject, value, expected as the
                        // fault says
    FontTooLarge,       // kind; value: the glyphs (flags 0) or bytes (flags 1) it would take;
                        // expected: the most read
    NoSuchGlyph,        // value: the code point; flags 1 when the table has no room to add it
    CellSizeMismatch,   // width, height: the glyph given; value x expected: the table's cell
    FormatCannotHold,   // kind: the format to write; flags: the FormatLimit; subject, value,
                        // expected as the limit says
    ReadOnlyFormat,     // kind: a format that is read but not written
    SeveralTables,      // subject: the names of the tables, joined by ", "
    TableShapeUnknown,  // subject: a plain array whose glyph size nothing gives
    TableSizeMismatch,  // subject: the array; value: its bytes; expected: the bytes of a glyph
    SampleTooLarge,     // width, height: the picture text would make; value: the most pixels

    // Editing a table.
    TableRefuses,  // flags: the TableRefusal; kind, value, width, height as it says
    NotAValue,     // flags: the TypedValue; subject: the text typed; expected: the most it may be
};

// The last code, for code that goes through all of them.
inline constexpr ErrorCode kLastErrorCode = ErrorCode::NotAValue;

// What is wrong in a damaged font file, as Error::flags for FontDamaged.
enum class FontFault : std::uint16_t {
    EndsEarly,          // the file ends before its last glyph or table
    BadHeader,          // the header or magic number is not valid
    MissingKeyword,     // subject: the keyword a line should start with here
    BadNumbers,         // subject: the keyword or field whose numbers are missing or invalid
    BadBitmapRow,       // a bitmap row that is not hex digits for the glyph's width
    RowCount,           // value: the bitmap rows given; expected: the glyph's height
    GlyphCount,         // value: the glyphs found; expected: the count the file gives
    BadSize,            // value x expected: a glyph size that is not 0 to 1024 each way
    BadTable,           // subject: the table (binary formats) that is not valid
    TableOutside,       // subject: a table that lies partly outside the file
    GlyphOutside,       // value: the number of a glyph whose bitmap lies outside the bitmaps
    BadUnicodeTable,    // the Unicode table does not end for every glyph
    BadLine,            // a line that is not CODE:HEX
    BadGlyphLength,     // value: the hex digits of a line, not those of a glyph 16 pixels high
    BadCompressedData,  // reason: zlib's words
    BadStruct,          // subject: a GFX font's struct that does not give its arrays and codes
};

// Why a table cannot be written in a format, as Error::flags for FormatCannotHold.
enum class FormatLimit : std::uint16_t {
    Height,       // value: the table's height; expected: the one the format holds (Unifont 16)
    FieldRange,   // subject: the field; value: the code point of the glyph; expected: the most
                  // the field holds (GFX: sizes, advances and offsets of a byte)
    BitmapsSize,  // value: the bytes; expected: the most the format addresses
    CodeRange,    // value: a code point above expected, the most the format holds
    NoCodes,      // no glyph has a code point
    CellSize,     // value x expected: the cell that would hold every glyph, past 1024 x 1024
};

// What a table or its format does not allow, as Error::flags for TableRefuses.
enum class TableRefusal : std::uint16_t {
    Full,            // it holds a glyph for every code point
    KeepsItsLength,  // a table in a C file: its array keeps its length
    KeepsOneGlyph,   // every glyph would go
    CodesArePlaces,  // kind: a format whose codes are places
    CodeTaken,       // value: the code, another glyph's
    FixedAdvance,    // every glyph of a fixed-cell table advances by its cell
    NoOneCell,       // a proportional font's glyphs have no one cell to resize
    KeepsItsCell,    // a table in a C file keeps the cell its array is read in
    TooLarge,        // value glyphs of width x height, more than a table may hold
};

// What a typed value was to be, as Error::flags for NotAValue.
enum class TypedValue : std::uint16_t {
    CodePoint,  // a code point: U+0041, 0x41, 65 or the character
    Advance,    // an advance of 0 to expected
    CellSize,   // a cell of 1 to expected pixels each way
    Baseline,   // a baseline 0 to expected rows under the cell's top
};

// The fields of the IHDR chunk that are wrong, as bits of Error::flags for InvalidHeader, in the
// order in which they are checked.
enum PngHeaderFault : std::uint16_t {
    kWidthZero = 1 << 0,
    kWidthOutOfRange = 1 << 1,
    kWidthTooLargeHere = 1 << 2,  // too large for this machine's address space
    kWidthAboveLimit = 1 << 3,
    kHeightZero = 1 << 4,
    kHeightOutOfRange = 1 << 5,
    kHeightAboveLimit = 1 << 6,
    kBadBitDepth = 1 << 7,
    kBadColourType = 1 << 8,
    kBadDepthForType = 1 << 9,
    kBadInterlace = 1 << 10,
    kBadCompression = 1 << 11,
    kBadFilterMethod = 1 << 12,
};

struct Error {
    // At most this many bytes of an item are kept in subject.
    static constexpr std::size_t kKeptBytes = 64;

    ErrorCode code{};  // every error sets its own
    std::string path;
    std::string reason;   // the system's or a library's own words
    std::string subject;  // what the fault lies in: an item, a chunk type, a character
    std::string kind;     // the kind of file, for faults of a format: "BDF", "PSF" ...
    bool cut = false;     // the subject goes on past what is kept
    // Where in a text: the item's number among the text's items (from 0), its byte offset, and
    // its line and column (from 1; columns count characters, the text taken as UTF-8).
    std::uint64_t index = 0;
    std::uint64_t offset = 0;
    std::uint64_t line = 0;
    std::uint64_t column = 0;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t value = 0;
    std::uint64_t expected = 0;
    std::uint16_t flags = 0;
};

// What a fallible operation gives: its value, or the error that stopped it.
template <class T>
class Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }

    // The value, only when ok().
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // The error, only when not ok().
    const Error& error() const { return std::get<1>(state_); }
    Error& error() { return std::get<1>(state_); }

  private:
    std::variant<T, Error> state_;
};

// What a fallible operation without a value gives: done, or the error that stopped it.
template <>
class Result<void> {
  public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    const Error& error() const { return error_; }
    Error& error() { return error_; }

  private:
    Error error_;
    bool failed_ = false;
};

using Status = Result<void>;

}  // namespace dotforge
