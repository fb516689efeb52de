// How far two byte ranges agree from the front and from the back, against a plain loop: lengths
// around the vector and block sizes, differences at either end, inside and across blocks,
// starts at every alignment, and the version for processors without wide compares.

#include "mission/byte_compare.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace velnok {
namespace {

using Compare = std::function<std::size_t(const void*, const void*, std::size_t)>;

std::size_t PlainLeading(const unsigned char* a, const unsigned char* b, std::size_t n) {
    std::size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

std::size_t PlainTrailing(const unsigned char* a, const unsigned char* b, std::size_t n) {
    std::size_t i = 0;
    while (i < n && a[n - 1 - i] == b[n - 1 - i])
        ++i;
    return i;
}

struct Version {
    const char* name;
    Compare leading, trailing;
};

TEST(ByteCompare, AgreesWithAPlainLoopAtEverySizeAndPlace) {
    const std::vector<Version> versions = {
        {"dispatched", SameLeadingBytes, SameTrailingBytes},
        {"by blocks", detail::SameLeadingBytesByBlocks, detail::SameTrailingBytesByBlocks},
    };
    const std::vector<std::size_t> lengths = {0,    1,    7,    8,    31,    32,    33,    63,
                                              64,   65,   127,  128,  129,   130,   255,   1000,
                                              4095, 4096, 4097, 8191, 12289, 70001, 200003};
    for (const Version& v : versions) {
        for (const std::size_t n : lengths) {
            // The places of a difference: the ends, next to them, the middle and the block
            // edges that fall inside n.
            std::vector<std::size_t> places = {0, 1, n / 2, n - 1, n - 2};
            for (const std::size_t edge : {31, 32, 64, 127, 128, 4095, 4096, 12288, 69632})
                places.push_back(edge);
            for (const std::size_t shift : {0, 1, 3}) { // starts off every alignment
                std::vector<unsigned char> a(n + shift + 1), b(n + shift + 1);
                for (std::size_t i = 0; i < a.size(); ++i)
                    a[i] = b[i] = static_cast<unsigned char>(i * 7 + 3);
                const unsigned char* pa = a.data() + shift;
                unsigned char* pb = b.data() + shift;
                SCOPED_TRACE(std::string(v.name) + " n=" + std::to_string(n) +
                             " shift=" + std::to_string(shift));
                EXPECT_EQ(v.leading(pa, pb, n), n);
                EXPECT_EQ(v.trailing(pa + n, pb + n, n), n);
                for (const std::size_t at : places) {
                    if (at >= n)
                        continue;
                    SCOPED_TRACE("difference at " + std::to_string(at));
                    pb[at] ^= 0x40;
                    EXPECT_EQ(v.leading(pa, pb, n), PlainLeading(pa, pb, n));
                    EXPECT_EQ(v.trailing(pa + n, pb + n, n), PlainTrailing(pa, pb, n));
                    // A second difference further in changes neither answer's nearer end.
                    if (n >= 4) {
                        const std::size_t other = (at + n / 2 + 1) % n;
                        const unsigned char kept = pb[other];
                        pb[other] ^= 0x01;
                        EXPECT_EQ(v.leading(pa, pb, n), PlainLeading(pa, pb, n));
                        EXPECT_EQ(v.trailing(pa + n, pb + n, n), PlainTrailing(pa, pb, n));
                        pb[other] = kept;
                    }
                    pb[at] ^= 0x40;
                }
            }
        }
    }
}

} // namespace
} // namespace velnok
