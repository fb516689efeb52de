#pragma once
// A record's bytes and its struct, moved field by field as its description places them. Each
// record names its members once, in file order, in a walk (`walk(record, visit)` calls
// `visit(member)` for each); the description gives every member its offset. DescribesRecord
// holds the walk and the description to each other at compile time, so a member and its field
// cannot drift apart. Standard library only.

#include "mission/record_layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace velnok::record_codec {

// What a member of a record is in its description: how many fields it takes, of which kind and
// width. An array of texts (the completion lines) takes one Text field per line.
template <typename Member> struct Shape;
template <> struct Shape<std::int16_t> {
    static constexpr std::size_t fields = 1, width = 2;
    static constexpr FieldKind kind = FieldKind::Word;
};
template <std::size_t N> struct Shape<std::array<std::int16_t, N>> {
    static constexpr std::size_t fields = 1, width = 2 * N;
    static constexpr FieldKind kind = FieldKind::WordArray;
};
template <std::size_t N> struct Shape<std::array<char, N>> {
    static constexpr std::size_t fields = 1, width = N;
    static constexpr FieldKind kind = FieldKind::Text;
};
template <std::size_t N, std::size_t M> struct Shape<std::array<std::array<char, N>, M>> {
    static constexpr std::size_t fields = M, width = N;
    static constexpr FieldKind kind = FieldKind::Text;
};
template <typename Member> using ShapeOf = Shape<std::remove_cvref_t<Member>>;

// The file's words are little-endian whatever the host is.
inline std::int16_t LoadWord(const std::uint8_t* p) {
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}
inline void StoreWord(std::uint8_t* p, std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    p[0] = static_cast<std::uint8_t>(v & 0xff);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void Load(const std::uint8_t* bytes, const FieldLayout* f, std::int16_t& m) {
    m = LoadWord(bytes + f->offset);
}
template <std::size_t N>
void Load(const std::uint8_t* bytes, const FieldLayout* f, std::array<std::int16_t, N>& m) {
    for (std::size_t i = 0; i < N; ++i)
        m[i] = LoadWord(bytes + f->offset + 2 * i);
}
template <std::size_t N>
void Load(const std::uint8_t* bytes, const FieldLayout* f, std::array<char, N>& m) {
    std::memcpy(m.data(), bytes + f->offset, N);
}
template <std::size_t N, std::size_t M>
void Load(const std::uint8_t* bytes, const FieldLayout* f, std::array<std::array<char, N>, M>& m) {
    for (std::size_t i = 0; i < M; ++i)
        Load(bytes, f + i, m[i]);
}

// Each field's place is read before its bytes are stored: a store of bytes may alias anything,
// and would otherwise make the compiler read the description again after every byte.
inline void Store(std::uint8_t* bytes, const FieldLayout* f, std::int16_t m) {
    StoreWord(bytes + f->offset, m);
}
template <std::size_t N>
void Store(std::uint8_t* bytes, const FieldLayout* f, const std::array<std::int16_t, N>& m) {
    std::array<std::int16_t, N> words = m;
    std::uint8_t* p = bytes + f->offset;
    for (std::size_t i = 0; i < N; ++i)
        StoreWord(p + 2 * i, words[i]);
}
template <std::size_t N>
void Store(std::uint8_t* bytes, const FieldLayout* f, const std::array<char, N>& m) {
    std::memcpy(bytes + f->offset, m.data(), N);
}
template <std::size_t N, std::size_t M>
void Store(std::uint8_t* bytes, const FieldLayout* f, const std::array<std::array<char, N>, M>& m) {
    for (std::size_t i = 0; i < M; ++i)
        Store(bytes, f + i, m[i]);
}

// Reads `record` from the first Record::kSize bytes at `bytes`.
template <typename Record, std::size_t N, typename Walk>
void Decode(const std::uint8_t* bytes, const std::array<FieldLayout, N>& layout, Record& record,
            Walk walk) {
    const FieldLayout* f = layout.data();
    const auto load = [&](auto& member) __attribute__((always_inline)) {
        Load(bytes, f, member);
        f += ShapeOf<decltype(member)>::fields;
    };
    walk(record, load);
}

template <typename Record, std::size_t N, typename Walk>
void Encode(const Record& record, const std::array<FieldLayout, N>& layout, std::uint8_t* bytes,
            Walk walk) {
    const FieldLayout* f = layout.data();
    const auto store = [&](const auto& member) __attribute__((always_inline)) {
        Store(bytes, f, member);
        f += ShapeOf<decltype(member)>::fields;
    };
    walk(record, store);
}

// True when the fields of `layout` follow each other from offset 0 to `size` with nothing
// between or over them, each as wide as its kind allows.
template <std::size_t N>
constexpr bool TilesRecord(const std::array<FieldLayout, N>& layout, std::size_t size) {
    std::size_t at = 0;
    for (const FieldLayout& f : layout) {
        const bool width_fits = f.kind == FieldKind::Word        ? f.width == 2
                                : f.kind == FieldKind::WordArray ? f.width % 2 == 0 && f.width > 0
                                                                 : f.width > 0;
        if (f.offset != at || !width_fits || f.name.empty())
            return false;
        at += f.width;
    }
    return at == size;
}

// True when the walk's members are the description's fields one for one, in order, each of
// the field's kind and width, and the description covers the record exactly.
template <typename Record, std::size_t N, typename Walk>
constexpr bool DescribesRecord(const std::array<FieldLayout, N>& layout, Walk walk) {
    Record record{};
    std::size_t i = 0;
    bool ok = true;
    walk(record, [&](auto& member) {
        using S = ShapeOf<decltype(member)>;
        for (std::size_t k = 0; k < S::fields; ++k, ++i)
            ok = ok && i < N && layout[i].kind == S::kind && layout[i].width == S::width;
    });
    return ok && i == N && TilesRecord(layout, Record::kSize);
}

} // namespace velnok::record_codec
