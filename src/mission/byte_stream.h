#pragma once
// Sequential little-endian access to a byte image, field by field in file order.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace velnok {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::int16_t word() {
        const auto lo = bytes_[pos_];
        const auto hi = bytes_[pos_ + 1];
        pos_ += 2;
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
    template <std::size_t N> void words(std::array<std::int16_t, N>& out) {
        for (auto& w : out)
            w = word();
    }
    template <std::size_t N> void chars(std::array<char, N>& out) {
        for (auto& c : out)
            c = static_cast<char>(bytes_[pos_++]);
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

class ByteWriter {
public:
    explicit ByteWriter(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

    void word(std::int16_t value) {
        const auto u = static_cast<std::uint16_t>(value);
        bytes_[pos_++] = static_cast<std::uint8_t>(u & 0xff);
        bytes_[pos_++] = static_cast<std::uint8_t>(u >> 8);
    }
    template <std::size_t N> void words(const std::array<std::int16_t, N>& in) {
        for (auto w : in)
            word(w);
    }
    template <std::size_t N> void chars(const std::array<char, N>& in) {
        for (auto c : in)
            bytes_[pos_++] = static_cast<std::uint8_t>(c);
    }

private:
    std::span<std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

} // namespace velnok
