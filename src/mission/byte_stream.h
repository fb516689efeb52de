#pragma once
// Sequential little-endian access to a byte image, field by field in file order.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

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

// A field of a run is a word or an array of words.
template <typename Field> struct WordCount : std::integral_constant<std::size_t, 1> {};
template <std::size_t N>
struct WordCount<std::array<std::int16_t, N>> : std::integral_constant<std::size_t, N> {};
template <typename Field>
constexpr std::size_t kWordCount = WordCount<std::remove_const_t<Field>>::value;

// Word `I` of a run, counted across its fields.
template <std::size_t I, typename Field, typename... Rest>
constexpr auto& WordAt(Field& field, Rest&... rest) {
    if constexpr (I >= kWordCount<Field>)
        return WordAt<I - kWordCount<Field>>(rest...);
    else if constexpr (std::is_integral_v<Field>)
        return field;
    else
        return field[I];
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
    // A run of neighbouring fields, each a word or an array of words, in file order.
    template <typename... Fields> void fields(Fields&... out) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            words(detail::WordAt<I>(out...)...);
        }
        (std::make_index_sequence<(detail::kWordCount<Fields> + ...)>());
    }
    template <std::size_t N> void chars(std::array<char, N>& out) {
        std::memcpy(out.data(), p_, N);
        p_ += N;
    }

private:
    // Every word of the run is loaded before any is stored. As far as the compiler knows, a
    // store into a field could change the bytes still to be read, so loads and stores taken in
    // turns would move two bytes at a time; this way a run moves as a block.
    template <typename... Words> void words(Words&... out) {
        const std::array<std::int16_t, sizeof...(Words)> values{
            (static_cast<void>(out), word())...};
        std::size_t i = 0;
        ((out = values[i++]), ...);
    }

    const std::uint8_t* p_;
};

class ByteWriter {
public:
    explicit ByteWriter(std::span<std::uint8_t> bytes) : p_(bytes.data()) {}

    void word(std::int16_t value) {
        detail::StoreLittle16(p_, static_cast<std::uint16_t>(value));
        p_ += 2;
    }
    // A run of neighbouring fields, each a word or an array of words, in file order.
    template <typename... Fields> void fields(const Fields&... in) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            words(detail::WordAt<I>(in...)...);
        }
        (std::make_index_sequence<(detail::kWordCount<Fields> + ...)>());
    }
    template <std::size_t N> void chars(const std::array<char, N>& in) {
        std::memcpy(p_, in.data(), N);
        p_ += N;
    }

private:
    // Loaded before any is stored, for the reader's reason: a store into the bytes could
    // otherwise change a field still to be written.
    template <typename... Words> void words(const Words&... in) {
        const std::array<std::int16_t, sizeof...(Words)> values{in...};
        for (auto value : values)
            word(value);
    }

    std::uint8_t* p_;
};

} // namespace velnok
