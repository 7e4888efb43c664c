/*
 * Turns the bytes of a PCF font into a GlyphTable. ReadPcf checks the size and signature, then
 * PcfReader reads the table of contents and runs one step for each kind of table, with a
 * TableReader that checks bounds and handles byte order. The steps share the metrics, the growing
 * glyph table and a running count of bitmap bytes, and their order matters: later ones rely on
 * what earlier ones stored. Metrics and bitmaps are required, while the other tables may be
 * missing. The first fault ends the reading with an error.
 */
#include <algorithm>
#include <array>

#include "core/font/font_formats.h"
#include "core/font/formats/pcf.h"
#include "core/font/internal/font_errors.h"
#include "core/font/internal/text_lines.h"

namespace dotforge {
namespace {

using font_internal::Damaged;

constexpr FontFormat kPcf = FontFormat::Pcf;

// The tables of a PCF file, by type.
enum TableType : std::uint32_t {
    kProperties = 1 << 0,
    kAccelerators = 1 << 1,
    kMetrics = 1 << 2,
    kBitmaps = 1 << 3,
    kInkMetrics = 1 << 4,
    kEncodings = 1 << 5,
    kScalableWidths = 1 << 6,
    kGlyphNames = 1 << 7,
    kBdfAccelerators = 1 << 8,
};

// The bits of a table's format word.
constexpr std::uint32_t kFormatMask = 0xFFFFFF00;
// Compared with the format word after kFormatMask has cleared the low byte, where the byte order,
// bit order and padding are noted.
constexpr std::uint32_t kCompressedMetrics = 0x00000100;
// Below these two flags, bits 0 and 1 give the row padding, and bits 4 and 5 the scan unit, both
// as powers of two.
constexpr std::uint32_t kMostSignificantByteFirst = 1 << 2;
constexpr std::uint32_t kMostSignificantBitFirst = 1 << 3;

// Gives the name that error messages use. Types without a case, unknown ones from the file among
// them, come out as plain "table".
const char* TableName(std::uint32_t type) {
    switch (type) {
        case kProperties:
            return "properties";
        case kAccelerators:
        case kBdfAccelerators:
            return "accelerators";
        case kMetrics:
            return "metrics";
        case kBitmaps:
            return "bitmaps";
        case kEncodings:
            return "encodings";
        case kScalableWidths:
            return "scalable widths";
        case kGlyphNames:
            return "glyph names";
        default:
            return "table";
    }
}

// Bearings are measured from the origin to the left and right edges, and ascent and descent from
// the baseline, so the bitmap is rightBearing - leftBearing wide and ascent + descent high.
struct Metrics {
    int leftBearing = 0, rightBearing = 0, advance = 0, ascent = 0, descent = 0;
};

// Reads one table: its format word, then numbers in the byte order it gives. Every read is
// checked against the table's end; a read past it marks the reader failed and gives 0.
class TableReader {
  public:
    TableReader(std::span<const std::uint8_t> table) : data_(table) {
        // The format word is least significant byte first in any table, and must be read before
        // bigEndian() means anything. A table under four bytes leaves the reader failed from the
        // start.
        format_ = read32(/*bigEndian=*/false);
    }

    std::uint32_t format() const { return format_; }
    bool bigEndian() const { return (format_ & kMostSignificantByteFirst) != 0; }
    bool failed() const { return failed_; }
    std::size_t position() const { return at_; }
    std::size_t size() const { return data_.size(); }

    std::uint32_t u32() { return read32(bigEndian()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::int16_t i16() {
        if (!has(2)) return 0;
        const std::uint16_t value =
            bigEndian() ? static_cast<std::uint16_t>(data_[at_] << 8 | data_[at_ + 1])
                        : static_cast<std::uint16_t>(data_[at_ + 1] << 8 | data_[at_]);
        at_ += 2;
        // The bits are put together unsigned and then taken as signed: 0xFFFE becomes -2. Callers
        // that want an unsigned number cast it back.
        return static_cast<std::int16_t>(value);
    }
    std::uint8_t u8() {
        if (!has(1)) return 0;
        return data_[at_++];
    }
    // A skip past the end fails like a read and does not move the position.
    void skip(std::size_t bytes) {
        if (has(bytes)) at_ += bytes;
    }
    // The bytes from the position on, count of them, or an empty span after a fault.
    std::span<const std::uint8_t> bytes(std::size_t count) {
        if (!has(count)) return {};
        const auto span = data_.subspan(at_, count);
        at_ += count;
        return span;
    }

    Metrics metrics(bool compressed) {
        Metrics m;
        if (compressed) {
            // Compressed metrics are unsigned bytes with 0x80 added: 0x86 stands for 6 and 0x7E
            // for -2. After a failed read the 0 becomes -128, so callers must test failed() before
            // they use the result.
            m.leftBearing = u8() - 0x80;
            m.rightBearing = u8() - 0x80;
            m.advance = u8() - 0x80;
            m.ascent = u8() - 0x80;
            m.descent = u8() - 0x80;
        } else {
            m.leftBearing = i16();
            m.rightBearing = i16();
            m.advance = i16();
            m.ascent = i16();
            m.descent = i16();
            i16();  // attributes
        }
        return m;
    }

  private:
    // The position does not pass the end, so the subtraction cannot wrap round. Once set, the
    // failure stays, which lets callers make a run of reads and test failed() once after it.
    bool has(std::size_t bytes) {
        if (failed_ || data_.size() - at_ < bytes) {
            failed_ = true;
            return false;
        }
        return true;
    }
    std::uint32_t read32(bool bigEndian) {
        if (!has(4)) return 0;
        const std::uint8_t* p = data_.data() + at_;
        at_ += 4;
        if (bigEndian)
            return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
                   static_cast<std::uint32_t>(p[2]) << 8 | p[3];
        return static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
               static_cast<std::uint32_t>(p[1]) << 8 | p[0];
    }

    std::span<const std::uint8_t> data_;
    std::size_t at_ = 0;
    std::uint32_t format_ = 0;
    bool failed_ = false;
};

// A C string at offset in a string pool, or nothing when it does not end inside it.
std::optional<std::string> PoolString(std::span<const std::uint8_t> pool, std::uint32_t offset) {
    // The iterator below may not be moved past the pool's end, so the offset is tested first. This
    // also refuses any offset into an empty pool.
    if (offset >= pool.size()) return std::nullopt;
    const auto begin = pool.begin() + offset;
    const auto end = std::find(begin, pool.end(), 0);
    if (end == pool.end()) return std::nullopt;
    // The closing zero is left out; an offset that points right at a zero gives an empty string,
    // which is valid.
    return std::string(begin, end);
}

// Holds the state of one reading. The bytes are not copied, so they must outlive the reader, and
// read() moves the table out, so a reader serves once.
class PcfReader {
  public:
    explicit PcfReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    Result<GlyphTable> read() {
        if (Status toc = readToc(); !toc.ok()) return toc.error();
        // Bitmaps need the metrics. Names and widths are matched with the glyphs one to one, so
        // they come before the encodings, which may append copies. The accelerators come last,
        // since they look at the properties and measure the finished glyphs.
        for (const auto& step :
             {&PcfReader::readProperties, &PcfReader::readMetrics, &PcfReader::readBitmaps,
              &PcfReader::readNames, &PcfReader::readWidths, &PcfReader::readEncodings,
              &PcfReader::readAccelerators})
            if (Status status = (this->*step)(); !status.ok()) return status.error();
        return std::move(table_);
    }

  private:
    struct Entry {
        std::uint32_t type = 0;
        std::uint32_t format = 0;
        std::uint32_t size = 0;
        std::uint32_t offset = 0;
    };

    Status readToc() {
        // The table of contents: its numbers are always least significant byte first.
        const auto le = [&](std::size_t at) {
            // Reads four bytes without a check, so the size tests below must come before the calls
            // they cover.
            const std::uint8_t* p = bytes_.data() + at;
            return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                   static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        };
        // Eight bytes are the signature and the number of tables.
        if (bytes_.size() < 8) return Damaged(kPcf, FontFault::EndsEarly);
        const std::uint32_t count = le(4);
        if (count > 64) return Damaged(kPcf, FontFault::BadHeader);
        // Each entry takes 16 bytes, so ten tables need 168 bytes in all. The size is worked out
        // as std::size_t, and the count is limited before it is used.
        if (bytes_.size() < 8 + std::size_t{count} * 16) return Damaged(kPcf, FontFault::EndsEarly);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = 8 + i * 16;
            // The braces call le in order: type, format, size and offset, as the file and the
            // struct have them.
            Entry entry{le(at), le(at + 4), le(at + 8), le(at + 12)};
            if (entry.offset > bytes_.size())
                return Damaged(kPcf, FontFault::TableOutside, 0, TableName(entry.type));
            // bdftopcf may give a table more bytes than the file has left; what is read of it
            // is checked as it is read.
            entry.size = std::min<std::uint32_t>(
                entry.size, static_cast<std::uint32_t>(bytes_.size() - entry.offset));
            entries_.push_back(entry);
        }
        return {};
    }

    // When a type is listed twice, the first entry counts.
    const Entry* find(std::uint32_t type) const {
        for (const Entry& entry : entries_)
            if (entry.type == type) return &entry;
        return nullptr;
    }

    // The range needs no check here, because readToc has cut each entry to the bytes of the file.
    TableReader tableOf(const Entry& entry) const {
        return TableReader(bytes_.subspan(entry.offset, entry.size));
    }

    static Error bad(std::uint32_t type) {
        return Damaged(kPcf, FontFault::BadTable, 0, TableName(type));
    }

    Status readProperties() {
        const Entry* entry = find(kProperties);
        // A font without properties is still readable, so a missing table is no fault.
        if (entry == nullptr) return {};
        TableReader table = tableOf(*entry);
        const std::uint32_t count = table.u32();
        // A property takes 9 bytes: a name offset of 4, a flag of 1 and a value of 4. The count is
        // tested against that before memory is taken for it.
        if (count > table.size() / 9) return bad(kProperties);
        struct Raw {
            std::uint32_t name;
            bool isString;
            std::int32_t value;
        };
        // The string pool lies after the records, so they are kept raw until their offsets can be
        // looked up.
        std::vector<Raw> raw(count);
        for (Raw& property : raw) {
            property.name = table.u32();
            property.isString = table.u8() != 0;
            property.value = table.i32();
        }
        // Records of 9 bytes are padded to a multiple of four: five of them take 45 bytes, so 3
        // are skipped. As 9 leaves 1 over when divided by 4, the count's low bits are enough to
        // tell.
        if ((count & 3) != 0) table.skip(4 - (count & 3));
        const std::uint32_t poolSize = table.u32();
        const auto pool = table.bytes(poolSize);
        // This one test covers the count, the records, the padding and the pool, since a failure
        // sticks.
        if (table.failed()) return bad(kProperties);
        for (const Raw& property : raw) {
            const auto name = PoolString(pool, property.name);
            if (!name) return bad(kProperties);
            FontProperty out{*name, {}, property.isString};
            if (property.isString) {
                // For a string property the value is another offset into the pool; a number is
                // kept as its decimal text.
                const auto value = PoolString(pool, static_cast<std::uint32_t>(property.value));
                if (!value) return bad(kProperties);
                out.value = *value;
            } else {
                out.value = std::to_string(property.value);
            }
            // The FONT property also names the table, and remains among the properties.
            if (out.name == "FONT") table_.name = out.value;
            table_.properties.push_back(std::move(out));
        }
        return {};
    }

    Status readMetrics() {
        const Entry* entry = find(kMetrics);
        if (entry == nullptr) return Damaged(kPcf, FontFault::BadTable, 0, TableName(kMetrics));
        TableReader table = tableOf(*entry);
        const bool compressed = (table.format() & kFormatMask) == kCompressedMetrics;
        const std::uint32_t count =
            compressed ? static_cast<std::uint16_t>(table.i16()) : table.u32();
        if (count > kMaxGlyphs) return font_internal::TooLarge(kPcf, count);
        // A glyph takes 5 bytes compressed and 12 otherwise, so a count that the table cannot hold
        // is refused before the vector grows.
        if (count > table.size() / (compressed ? 5 : 12)) return bad(kMetrics);
        metrics_.resize(count);
        for (Metrics& m : metrics_) m = table.metrics(compressed);
        if (table.failed()) return bad(kMetrics);
        return {};
    }

    Status readBitmaps() {
        const Entry* entry = find(kBitmaps);
        if (entry == nullptr) return bad(kBitmaps);
        TableReader table = tableOf(*entry);
        const std::uint32_t format = table.format();
        const std::uint32_t count = table.u32();
        // The two tables are matched by index. The equality also bounds the vectors below, as
        // readMetrics limited its own count.
        if (count != metrics_.size())
            return Damaged(kPcf, FontFault::GlyphCount, 0, {}, count, metrics_.size());
        std::vector<std::uint32_t> offsets(count);
        for (std::uint32_t& offset : offsets) offset = table.u32();
        // There are four sizes, one for each possible row padding; the padding bits of the format
        // pick the one that holds for the stored data.
        std::array<std::uint32_t, 4> sizes{};
        for (std::uint32_t& size : sizes) size = table.u32();
        // A format with 0x0E in its low byte has padding bits 2, so rows fill up to 4 bytes, and
        // scan unit bits 0, so units of a single byte.
        const std::size_t padBytes = std::size_t{1} << (format & 3);
        const std::size_t unitBytes = std::size_t{1} << (format >> 4 & 3);
        const auto stored = table.bytes(sizes[format & 3]);
        if (table.failed()) return bad(kBitmaps);
        // The bits as BDF has them, the first pixel in the most significant bit of the first
        // byte: bits reversed in each byte when the font has them the other way, and bytes
        // swapped within each scan unit, through all of the data, when its byte order differs from
        // its bit order.
        const bool msbBits = (format & kMostSignificantBitFirst) != 0;
        const bool msbBytes = (format & kMostSignificantByteFirst) != 0;
        // The bits are put in order in a copy, because the file's bytes are read-only.
        std::vector<std::uint8_t> data(stored.begin(), stored.end());
        if (!msbBits)
            for (std::uint8_t& byte : data) byte = Reversed(byte);
        // Units of one byte have nothing to swap. A last unit that is cut short is left as it is,
        // so the swap stays inside the data.
        if (msbBytes != msbBits && unitBytes > 1)
            for (std::size_t unit = 0; unit + unitBytes <= data.size(); unit += unitBytes)
                std::reverse(data.begin() + static_cast<long>(unit),
                             data.begin() + static_cast<long>(unit + unitBytes));

        table_.glyphs.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const Metrics& m = metrics_[i];
            // Glyphs may share their rows; all of them together may not take much more than
            // the file holds.
            allocated_ += RowBytesOf(m.rightBearing - m.leftBearing) *
                          static_cast<std::size_t>(std::max(m.ascent + m.descent, 0));
            // For 1000 bytes of data the limit is 2000 + 1048576. It is tested glyph by glyph,
            // before the bitmap of the glyph at hand is made.
            if (allocated_ > 2 * data.size() + (std::size_t{1} << 20)) return bad(kBitmaps);
            const int width = m.rightBearing - m.leftBearing, height = m.ascent + m.descent;
            if (width < 0 || height < 0 || width > kMaxGlyphSide || height > kMaxGlyphSide)
                return Damaged(kPcf, FontFault::BadSize, 0, {},
                               static_cast<std::uint64_t>(std::int64_t{width}),
                               static_cast<std::uint64_t>(std::int64_t{height}));
            TableGlyph& glyph = table_.glyphs[i];
            glyph.bitmap = GlyphBitmap(width, height);
            glyph.advance = m.advance;
            glyph.xOffset = m.leftBearing;
            // The table counts up from the baseline to the bitmap's bottom row, so a descent of 2
            // becomes -2.
            glyph.yOffset = -m.descent;
            // Rows are rounded up to the padding: 9 pixels need 2 bytes, and with 4-byte padding
            // the next row starts 4 bytes on.
            const std::size_t stride = (RowBytesOf(width) + padBytes - 1) / padBytes * padBytes;
            // The offset is compared first so that the subtraction cannot wrap round. Together the
            // tests keep the row copies below inside the data.
            if (offsets[i] > data.size() ||
                stride * static_cast<std::size_t>(height) > data.size() - offsets[i])
                return Damaged(kPcf, FontFault::GlyphOutside, 0, {}, i);
            for (int y = 0; y < height; ++y) {
                const auto source =
                    data.begin() +
                    static_cast<long>(offsets[i] + stride * static_cast<std::size_t>(y));
                const auto out = glyph.bitmap.row(y);
                // Just the bytes that hold pixels are copied, and the padding after them is left
                // behind.
                std::copy(source, source + static_cast<long>(out.size()), out.begin());
                // Bits past the width are cleared, as the file may have anything there: for 9
                // pixels the last byte is masked with 0x80.
                if (width % 8 != 0)
                    out[out.size() - 1] &= static_cast<std::uint8_t>(0xFF << (8 - width % 8));
            }
        }
        return {};
    }

    // Swaps the halves of the byte, then pairs, then single bits: 0x01 goes to 0x10, 0x40 and
    // 0x80.
    static std::uint8_t Reversed(std::uint8_t byte) {
        byte = static_cast<std::uint8_t>((byte & 0xF0) >> 4 | (byte & 0x0F) << 4);
        byte = static_cast<std::uint8_t>((byte & 0xCC) >> 2 | (byte & 0x33) << 2);
        return static_cast<std::uint8_t>((byte & 0xAA) >> 1 | (byte & 0x55) << 1);
    }

    Status readEncodings() {
        const Entry* entry = find(kEncodings);
        // Without encodings the glyphs simply have no codes.
        if (entry == nullptr) return {};
        TableReader table = tableOf(*entry);
        const int firstColumn = table.i16(), lastColumn = table.i16();
        const int firstRow = table.i16(), lastRow = table.i16();
        const auto defaultCharacter = static_cast<std::uint16_t>(table.i16());
        // 0xFFFF means that there is no default character. A DEFAULT_CHAR among the font's own
        // properties is kept in preference to this one.
        if (defaultCharacter != 0xFFFF && FindProperty(table_, "DEFAULT_CHAR") == nullptr)
            table_.properties.push_back({"DEFAULT_CHAR", std::to_string(defaultCharacter), false});
        // The limits keep rows and columns to a byte each, so the loops make at most 65536 turns
        // and the code below fits in 16 bits.
        if (table.failed() || firstColumn < 0 || lastColumn > 255 || firstColumn > lastColumn ||
            firstRow < 0 || lastRow > 255 || firstRow > lastRow)
            return bad(kEncodings);
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column) {
                // Cast to unsigned so that the mark for a code without a glyph compares as 0xFFFF
                // and not as -1.
                const auto index = static_cast<std::uint16_t>(table.i16());
                if (table.failed()) return bad(kEncodings);
                if (index == 0xFFFF) continue;
                // Compared with the metrics, not with the glyph list, which grows in this loop; an
                // index may refer just to glyphs stored in the file.
                if (index >= metrics_.size()) return bad(kEncodings);
                // The row is the high byte: row 0x20 and column 0xAC make 0x20AC.
                const auto code = static_cast<std::uint32_t>(row << 8 | column);
                if (!table_.glyphs[index].code) {
                    table_.glyphs[index].code = code;
                } else {
                    // A glyph under several codes is, as BDF has it, a glyph for each.
                    if (table_.glyphs.size() >= kMaxGlyphs)
                        return font_internal::TooLarge(kPcf, table_.glyphs.size() + 1);
                    // The count goes on from what readBitmaps added up, so copies and originals
                    // share one limit, this time measured against the size of the file.
                    allocated_ += table_.glyphs[index].bitmap.bytes().size();
                    if (allocated_ > 2 * bytes_.size() + (std::size_t{1} << 20))
                        return bad(kEncodings);
                    // The copy takes along the name and the widths, as those steps have run by
                    // now. It is made as a separate object first, since push_back may move the
                    // list that it comes from.
                    TableGlyph copy = table_.glyphs[index];
                    copy.code = code;
                    table_.glyphs.push_back(std::move(copy));
                }
            }
        return {};
    }

    Status readNames() {
        const Entry* entry = find(kGlyphNames);
        if (entry == nullptr) return {};
        TableReader table = tableOf(*entry);
        const std::uint32_t count = table.u32();
        // Names have no index of their own: the i-th belongs to the i-th glyph, so the counts must
        // agree.
        if (count != table_.glyphs.size()) return bad(kGlyphNames);
        std::vector<std::uint32_t> offsets(count);
        for (std::uint32_t& offset : offsets) offset = table.u32();
        // The pool's size stands right before it and is read by the inner call first.
        const auto pool = table.bytes(table.u32());
        if (table.failed()) return bad(kGlyphNames);
        for (std::uint32_t i = 0; i < count; ++i) {
            auto name = PoolString(pool, offsets[i]);
            if (!name) return bad(kGlyphNames);
            table_.glyphs[i].name = std::move(*name);
        }
        return {};
    }

    Status readWidths() {
        const Entry* entry = find(kScalableWidths);
        if (entry == nullptr) return {};
        TableReader table = tableOf(*entry);
        const std::uint32_t count = table.u32();
        if (count != table_.glyphs.size()) return bad(kScalableWidths);
        for (TableGlyph& glyph : table_.glyphs) {
            const std::int32_t width = table.i32();
            // BDF gives SWIDTH as an x and a y part; PCF stores just the first, so 0 is written
            // for the other.
            glyph.extras.push_back({"SWIDTH", std::to_string(width) + " 0"});
        }
        // Testing after the loop is enough: it runs once for each glyph, and an error here
        // discards the zeros that were stored.
        if (table.failed()) return bad(kScalableWidths);
        return {};
    }

    // Ascent and descent come from the accelerators when there are any, else from the FONT_ASCENT
    // and FONT_DESCENT properties, else from the glyphs' bounding box.
    Status readAccelerators() {
        const Entry* entry = find(kBdfAccelerators);
        if (entry == nullptr) entry = find(kAccelerators);
        // Measured before anything else because the fallbacks below use it; it also remains the
        // result when there are no accelerators.
        table_.bounds = BoundingBox(table_);
        const auto integer = [&](std::string_view name) -> std::optional<int> {
            const FontProperty* property = FindProperty(table_, name);
            // A string property of that name is passed over, as is a number outside the metric
            // range, so that the fallback applies.
            if (property == nullptr || property->isString) return std::nullopt;
            std::string_view value = property->value;
            const auto number = font_internal::TakeInteger<int>(value);
            if (!number || !IsMetric(*number)) return std::nullopt;
            return number;
        };
        // The box's top is its height plus its offset: 16 high from -4 gives an ascent of 12 and a
        // descent of 4.
        table_.ascent =
            integer("FONT_ASCENT").value_or(table_.bounds.height + table_.bounds.yOffset);
        table_.descent = integer("FONT_DESCENT").value_or(-table_.bounds.yOffset);
        if (entry == nullptr) return {};
        TableReader table = tableOf(*entry);
        table.skip(8);  // the flags: no overlap, constant metrics, terminal font ...
        const std::int32_t ascent = table.i32(), descent = table.i32();
        table.i32();  // the largest overlap
        // The smallest metrics come before the largest in the table, and the declarators are
        // evaluated in that order. Both are in the uncompressed form.
        const Metrics least = table.metrics(false), most = table.metrics(false);
        if (table.failed() || !IsMetric(ascent) || !IsMetric(descent)) return bad(kAccelerators);
        table_.ascent = ascent;
        table_.descent = descent;
        // As BDF has them, when the properties leave them out.
        if (FindProperty(table_, "FONT_ASCENT") == nullptr)
            table_.properties.push_back({"FONT_ASCENT", std::to_string(ascent), false});
        // A property that is there already is not overwritten, even when it differs from the
        // ascent or descent taken over above.
        if (FindProperty(table_, "FONT_DESCENT") == nullptr)
            table_.properties.push_back({"FONT_DESCENT", std::to_string(descent), false});
        // The box as bdftopcf took it from FONTBOUNDINGBOX.
        const FontBox bounds{most.rightBearing - least.leftBearing, most.ascent + most.descent,
                             least.leftBearing, -most.descent};
        // The differences and sums of two 16-bit values can exceed what a metric may be, though
        // not an int, so they are tested after the arithmetic.
        if (!IsMetric(bounds.width) || !IsMetric(bounds.height) || !IsMetric(bounds.xOffset) ||
            !IsMetric(bounds.yOffset))
            return bad(kAccelerators);
        table_.bounds = bounds;
        return {};
    }

    std::span<const std::uint8_t> bytes_;
    std::vector<Entry> entries_;
    std::vector<Metrics> metrics_;
    // Counted up in readBitmaps and again for the copies in readEncodings, in both cases to stop
    // before memory use runs far ahead of the file's size.
    std::size_t allocated_ = 0;  // bytes of the glyphs' bitmaps
    GlyphTable table_;
};

}  // namespace

Result<GlyphTable> ReadPcf(std::span<const std::uint8_t> bytes) {
    // The size is tested first, so that the 32-bit arithmetic on offsets and sizes in the reader
    // deals with input of limited length.
    if (bytes.size() > kMaxFontBytes) return font_internal::TooLarge(kPcf, bytes.size(), true);
    // The length test stands first because the bytes are indexed right after it. The signature is
    // the byte 1 followed by the letters fcp.
    if (bytes.size() < 4 || bytes[0] != 1 || bytes[1] != 'f' || bytes[2] != 'c' || bytes[3] != 'p')
        return Damaged(kPcf, FontFault::BadHeader);
    return PcfReader(bytes).read();
}

}  // namespace dotforge
