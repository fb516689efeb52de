// Decoding and encoding a full mission, beside a plain copy of the same number of bytes.

#include "mission/app_state.h"
#include "mission/mission_files.h"
#include "mission/xwi_file.h"
#include "support/mission_fixtures.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using velnok::AppState;
using velnok::testing::Bytes;

constexpr int kShips = 16;
constexpr int kObjects = 24;

const Bytes& FullMission() {
    static const Bytes image = velnok::testing::MissionImage(kShips, kObjects);
    return image;
}

// One AppState for the run, as in the program; each iteration reads the image and writes it.
void BM_DecodeEncodeFullMission(benchmark::State& state) {
    const Bytes& image = FullMission();
    AppState st;
    // A codec that loses bytes would be measured doing less than its work.
    if (!velnok::ReadMission(st, image) || velnok::WriteMission(st) != image) {
        state.SkipWithError("the image does not survive a read and a write");
        return;
    }
    for (auto _ : state) {
        if (!velnok::ReadMission(st, image)) {
            state.SkipWithError("the image ends early");
            break;
        }
        std::vector<std::uint8_t> written = velnok::WriteMission(st);
        benchmark::DoNotOptimize(written.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(image.size()));
}
BENCHMARK(BM_DecodeEncodeFullMission);

// What File > Open then Save does: the reset before the read drops the groups every time.
void BM_ResetDecodeEncodeFullMission(benchmark::State& state) {
    const Bytes& image = FullMission();
    AppState st;
    for (auto _ : state) {
        velnok::ResetMission(st);
        if (!velnok::ReadMission(st, image)) {
            state.SkipWithError("the image ends early");
            break;
        }
        std::vector<std::uint8_t> written = velnok::WriteMission(st);
        benchmark::DoNotOptimize(written.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(image.size()));
}
BENCHMARK(BM_ResetDecodeEncodeFullMission);

// The two halves on their own, to tell which one costs the time.
void BM_DecodeFullMission(benchmark::State& state) {
    const Bytes& image = FullMission();
    AppState st;
    for (auto _ : state) {
        benchmark::DoNotOptimize(velnok::ReadMission(st, image));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(image.size()));
}
BENCHMARK(BM_DecodeFullMission);

void BM_EncodeFullMission(benchmark::State& state) {
    const Bytes& image = FullMission();
    AppState st;
    if (!velnok::ReadMission(st, image)) {
        state.SkipWithError("the image ends early");
        return;
    }
    for (auto _ : state) {
        std::vector<std::uint8_t> written = velnok::WriteMission(st);
        benchmark::DoNotOptimize(written.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(image.size()));
}
BENCHMARK(BM_EncodeFullMission);

// Encoding alone, into a buffer that is already there (as memcpy gets one below).
void BM_EncodeFullMissionInPlace(benchmark::State& state) {
    const Bytes& image = FullMission();
    AppState st;
    if (!velnok::ReadMission(st, image)) {
        state.SkipWithError("the image ends early");
        return;
    }
    std::vector<std::uint8_t> out(velnok::MissionFileSize(st));
    for (auto _ : state) {
        velnok::WriteMission(st, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(image.size()));
}
BENCHMARK(BM_EncodeFullMissionInPlace);

void BM_MemcpyMission(benchmark::State& state) {
    const Bytes& image = FullMission();
    std::vector<std::uint8_t> copy(image.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(image.data());
        std::memcpy(copy.data(), image.data(), image.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(image.size()));
}
BENCHMARK(BM_MemcpyMission);

} // namespace

BENCHMARK_MAIN();
