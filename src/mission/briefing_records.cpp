#include "mission/briefing_records.h"

#include "mission/byte_stream.h"

#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

namespace velnok {

namespace {

// Each record's members in the order of its layout table. LayoutDescribes holds the two to
// each other, so a member left out, out of place or of another width fails to compile.
template <typename R> using Plain = std::remove_const_t<R>;

// R is deduced as const or not, and Plain strips the const for the test, so one overload serves
// both Decode, which writes through the references, and Encode, which only reads.
template <typename R>
requires std::is_same_v<Plain<R>, BriefingPoint>
auto Members(R& r) {
    return std::tie(r.x, r.y, r.z);
}
template <typename R>
requires std::is_same_v<Plain<R>, BriefingIcon>
auto Members(R& r) {
    return std::tie(r.icon_type, r.side, r.craft_count, r.wave_count, r.designation, r.cargo,
                    r.special_cargo, r.special_craft, r.yaw, r.pitch, r.roll);
}
template <typename R>
requires std::is_same_v<Plain<R>, ViewportElement>
auto Members(R& r) {
    return std::tie(r.top, r.left, r.bottom, r.right, r.visible);
}
template <typename R>
requires std::is_same_v<Plain<R>, BriefingHeaderCopy>
auto Members(R& r) {
    return std::tie(r.time_limit, r.end_event, r.word_06, r.deathstar_surface, r.completion_text);
}

// What a member of each C++ type is in the file.
template <typename T> struct FieldOf;
// FieldOf has no general definition, so a member of a type not listed here fails to compile until
// it gets a specialization, with a Load and a Store to match.
template <> struct FieldOf<std::int16_t> {
    static constexpr FieldKind kind = FieldKind::Word;
    static constexpr std::size_t width = 2;
};
template <std::size_t N> struct FieldOf<std::array<char, N>> {
    static constexpr FieldKind kind = FieldKind::Text;
    static constexpr std::size_t width = N;
};
// Fixed-width lines in a row, such as the three completion lines.
template <std::size_t N, std::size_t K> struct FieldOf<std::array<std::array<char, N>, K>> {
    static constexpr FieldKind kind = FieldKind::Text;
    static constexpr std::size_t width = N * K;
};

// std::tie yields references, so reference and const must come off before FieldOf can match.
template <typename Tuple, std::size_t I>
using MemberField = FieldOf<std::remove_cvref_t<std::tuple_element_t<I, Tuple>>>;

// The table lists every member in order, back to back, and ends at the record's size.
template <const auto& Layout, typename Record, std::size_t Size> consteval bool LayoutDescribes() {
    using Tuple = decltype(Members(std::declval<Record&>()));
    // The fold below runs over the table's entries and would not look at a member beyond them.
    if (std::tuple_size_v<Tuple> != Layout.size())
        return false;
    std::size_t at = 0;
    bool ok = true;
    // A comma fold runs left to right, so each check sees in `at` the sum of the widths before it.
    // For ViewportElement the offsets must be 0, 2, 4, 6 and 8, and `at` ends at 10.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((ok = ok && Layout[I].offset == at && Layout[I].kind == MemberField<Tuple, I>::kind &&
               Layout[I].width == MemberField<Tuple, I>::width,
          at += Layout[I].width),
         ...);
    }
    (std::make_index_sequence<Layout.size()>());
    return ok && at == Size;
}

static_assert(LayoutDescribes<kBriefingPointLayout, BriefingPoint, kBriefingPointSize>());
static_assert(LayoutDescribes<kBriefingIconLayout, BriefingIcon, BriefingIcon::kSize>());
static_assert(LayoutDescribes<kViewportElementLayout, ViewportElement, kViewportElementSize>());
static_assert(
    LayoutDescribes<kBriefingHeaderCopyLayout, BriefingHeaderCopy, BriefingHeaderCopy::kSize>());
static_assert(ViewportSetting::kSize == 5 * kViewportElementSize);

// The cast restores the sign: 0xFFFF becomes -1, and Store's cast turns it back into 0xFFFF.
void Load(const std::uint8_t* p, std::int16_t& out) {
    out = static_cast<std::int16_t>(detail::LoadLittle16(p));
}
// The full width is copied, bytes after a zero included, so that text survives a round trip
// unchanged. No terminator is added: a text that fills its field has none.
template <std::size_t N> void Load(const std::uint8_t* p, std::array<char, N>& out) {
    std::memcpy(out.data(), p, N);
}
// Line k starts k * N bytes into the field: 0, 64 and 128 for the completion text. The inner call
// finds the one-line overload only because that is declared above; argument-dependent lookup would
// search std, not this namespace.
template <std::size_t N, std::size_t K>
void Load(const std::uint8_t* p, std::array<std::array<char, N>, K>& out) {
    for (std::size_t k = 0; k < K; ++k)
        Load(p + k * N, out[k]);
}

void Store(std::int16_t in, std::uint8_t* p) {
    detail::StoreLittle16(p, static_cast<std::uint16_t>(in));
}
template <std::size_t N> void Store(const std::array<char, N>& in, std::uint8_t* p) {
    std::memcpy(p, in.data(), N);
}
template <std::size_t N, std::size_t K>
void Store(const std::array<std::array<char, N>, K>& in, std::uint8_t* p) {
    for (std::size_t k = 0; k < K; ++k)
        Store(in[k], p + k * N);
}

// Each member from or to the offset its table gives.
template <const auto& Layout, typename Record>
void Decode(std::span<const std::uint8_t> bytes, Record& out) {
    // The tuple holds references, so loading into its elements fills `out` itself.
    auto members = Members(out);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (Load(bytes.data() + Layout[I].offset, std::get<I>(members)), ...);
    }
    (std::make_index_sequence<Layout.size()>());
}

// As the table has no gaps, every byte of the record is written and nothing old shows through in
// the buffer; bytes past the record are left alone.
template <const auto& Layout, typename Record>
void Encode(const Record& in, std::span<std::uint8_t> bytes) {
    const auto members = Members(in);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (Store(std::get<I>(members), bytes.data() + Layout[I].offset), ...);
    }
    (std::make_index_sequence<Layout.size()>());
}

} // namespace

// The overloads are the only way in from outside, and each ties a record type to its table, so a
// caller cannot pair a record with the wrong layout.
void DecodeRecord(std::span<const std::uint8_t> bytes, BriefingPoint& out) {
    Decode<kBriefingPointLayout>(bytes, out);
}
void DecodeRecord(std::span<const std::uint8_t> bytes, BriefingIcon& out) {
    Decode<kBriefingIconLayout>(bytes, out);
}
void DecodeRecord(std::span<const std::uint8_t> bytes, ViewportElement& out) {
    Decode<kViewportElementLayout>(bytes, out);
}
void DecodeRecord(std::span<const std::uint8_t> bytes, BriefingHeaderCopy& out) {
    Decode<kBriefingHeaderCopyLayout>(bytes, out);
}

void EncodeRecord(const BriefingPoint& in, std::span<std::uint8_t> bytes) {
    Encode<kBriefingPointLayout>(in, bytes);
}
void EncodeRecord(const BriefingIcon& in, std::span<std::uint8_t> bytes) {
    Encode<kBriefingIconLayout>(in, bytes);
}
void EncodeRecord(const ViewportElement& in, std::span<std::uint8_t> bytes) {
    Encode<kViewportElementLayout>(in, bytes);
}
void EncodeRecord(const BriefingHeaderCopy& in, std::span<std::uint8_t> bytes) {
    Encode<kBriefingHeaderCopyLayout>(in, bytes);
}

} // namespace velnok
