#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dotforge {

// The stream of bits that a hex text gives, kept as bytes: bit 7 of the first byte is the first
// bit. Bytes that the bits do not reach are zero; bits past the kept bytes are counted, not kept.
class BitWriter {
  public:
    explicit BitWriter(std::uint64_t keptBits)
        : bytes_(static_cast<std::size_t>((keptBits + 7) / 8), 0), keptBits_(keptBits) {}

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Bits written, those past the kept bytes included.
    std::uint64_t count() const { return count_; }

    // Appends the count low bits of value, most significant first.
    void append(std::uint64_t value, int count) {
        for (int bit = count - 1; bit >= 0; --bit, ++count_) {
            if (count_ >= keptBits_ || ((value >> bit) & 1) == 0) continue;
            std::uint8_t& byte = bytes_[static_cast<std::size_t>(count_ >> 3)];
            byte = static_cast<std::uint8_t>(byte | (0x80u >> (count_ & 7)));
        }
    }

    // Puts count zero bits at bit position start, moving the bits from there on behind them.
    void insertZeros(std::uint64_t start, std::uint64_t count) {
        const auto bit = [&](std::uint64_t i) {
            return i < keptBits_ &&
                   ((bytes_[static_cast<std::size_t>(i >> 3)] >> (7 - (i & 7))) & 1);
        };
        const auto set = [&](std::uint64_t i, bool on) {
            if (i >= keptBits_) return;
            std::uint8_t& byte = bytes_[static_cast<std::size_t>(i >> 3)];
            const auto mask = static_cast<std::uint8_t>(0x80u >> (i & 7));
            byte = static_cast<std::uint8_t>(on ? byte | mask : byte & ~mask);
        };
        // Bits past the kept bytes are dropped: only the kept ones move.
        for (std::uint64_t i = std::min(count_, keptBits_); i-- > start;) set(i + count, bit(i));
        for (std::uint64_t i = start; i < start + count; ++i) set(i, false);
        count_ += count;
    }

    // Drops every bit written so far.
    void clear() {
        std::fill(bytes_.begin(), bytes_.end(), std::uint8_t{0});
        count_ = 0;
    }

    // Writes a run of hex digits, four bits each, with the write position in locals, where the
    // stores through the bytes cannot alias it: take one, write, then end() it.
    class DigitRun {
      public:
        explicit DigitRun(BitWriter& writer)
            : writer_(writer),
              out_(writer.bytes_.data()),
              kept_(writer.keptBits_),
              bits_(writer.count_) {}

        void digit(int value) {
            if (bits_ >= kept_) {
                bits_ += 4;  // past the kept bytes: counted, not kept
            } else if (bits_ + 4 <= kept_ && (bits_ & 3) == 0) {
                // The stream stays on whole hex digits unless binary digits came before.
                std::uint8_t& byte = out_[bits_ >> 3];
                byte = static_cast<std::uint8_t>((bits_ & 4) == 0 ? value << 4 : byte | value);
                bits_ += 4;
            } else {
                writer_.count_ = bits_;
                writer_.append(static_cast<std::uint64_t>(value), 4);
                bits_ = writer_.count_;
            }
        }
        void end() { writer_.count_ = bits_; }

      private:
        BitWriter& writer_;
        std::uint8_t* const out_;
        const std::uint64_t kept_;
        std::uint64_t bits_;
    };

  private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t keptBits_;
    std::uint64_t count_ = 0;
};

}  // namespace dotforge
