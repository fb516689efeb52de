#pragma once
// Sequential little-endian access to a byte image, field by field in file order.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace velnok {

namespace detail {

// The file's words are little-endian whatever the host is.
inline std::uint16_t LoadLittle16(const std::uint8_t* p) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    } else {
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
}

inline void StoreLittle16(std::uint8_t* p, std::uint16_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &v, 2);
    } else {
        p[0] = static_cast<std::uint8_t>(v & 0xff);
        p[1] = static_cast<std::uint8_t>(v >> 8);
    }
}

} // namespace detail

// Callers hand it a block of exactly the size they walk; it does no bounds work of its own.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : p_(bytes.data()) {}

    std::int16_t word() {
        const auto v = detail::LoadLittle16(p_);
        p_ += 2;
        return static_cast<std::int16_t>(v);
    }
    template <std::size_t N> void words(std::array<std::int16_t, N>& out) {
        for (auto& w : out)
            w = word();
    }
    template <std::size_t N> void chars(std::array<char, N>& out) {
        std::memcpy(out.data(), p_, N);
        p_ += N;
    }

private:
    const std::uint8_t* p_;
};

class ByteWriter {
public:
    explicit ByteWriter(std::span<std::uint8_t> bytes) : p_(bytes.data()) {}

    void word(std::int16_t value) {
        detail::StoreLittle16(p_, static_cast<std::uint16_t>(value));
        p_ += 2;
    }
    template <std::size_t N> void words(const std::array<std::int16_t, N>& in) {
        for (auto w : in)
            word(w);
    }
    template <std::size_t N> void chars(const std::array<char, N>& in) {
        std::memcpy(p_, in.data(), N);
        p_ += N;
    }

private:
    std::uint8_t* p_;
};

} // namespace velnok
