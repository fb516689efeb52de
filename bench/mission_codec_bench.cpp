// Decoding and encoding a full mission, beside a plain copy of the same number of bytes.

#include "mission/app_state.h"
#include "mission/mission_files.h"
#include "mission/xwi_file.h"
#include "support/mission_fixtures.h"

#include <benchmark/benchmark.h>

#include <cstdint>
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

// Runs `work` once per iteration on one AppState (as in the program) that already holds the
// full mission, and reports the mission's bytes as the bytes processed.
template <typename Work> void RunOnMission(benchmark::State& state, Work work) {
    const Bytes& image = FullMission();
    AppState st;
    // A codec that loses bytes would be measured doing less than its work.
    if (!velnok::ReadMission(st, image) || velnok::WriteMission(st) != image) {
        state.SkipWithError("the image does not survive a read and a write");
        return;
    }
    for (auto _ : state) {
        work(st, image);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(image.size()));
}

void Decode(AppState& st, const Bytes& image) {
    benchmark::DoNotOptimize(velnok::ReadMission(st, image));
}

void Encode(const AppState& st) {
    std::vector<std::uint8_t> written = velnok::WriteMission(st);
    benchmark::DoNotOptimize(written.data());
}

void BM_DecodeEncodeFullMission(benchmark::State& state) {
    RunOnMission(state, [](AppState& st, const Bytes& image) {
        Decode(st, image);
        Encode(st);
    });
}
BENCHMARK(BM_DecodeEncodeFullMission);

// What File > Open then Save does: the reset before the read drops the groups every time.
void BM_ResetDecodeEncodeFullMission(benchmark::State& state) {
    RunOnMission(state, [](AppState& st, const Bytes& image) {
        velnok::ResetMission(st);
        Decode(st, image);
        Encode(st);
    });
}
BENCHMARK(BM_ResetDecodeEncodeFullMission);

// The halves on their own, to tell which one costs the time.
void BM_DecodeFullMission(benchmark::State& state) {
    RunOnMission(state, Decode);
}
BENCHMARK(BM_DecodeFullMission);

void BM_EncodeFullMission(benchmark::State& state) {
    RunOnMission(state, [](AppState& st, const Bytes&) { Encode(st); });
}
BENCHMARK(BM_EncodeFullMission);

// Encoding into a buffer that is already there, as the copy below gets one.
void BM_EncodeFullMissionInPlace(benchmark::State& state) {
    std::vector<std::uint8_t> out(FullMission().size());
    RunOnMission(state, [&out](AppState& st, const Bytes&) {
        velnok::WriteMission(st, out);
        benchmark::DoNotOptimize(out.data());
    });
}
BENCHMARK(BM_EncodeFullMissionInPlace);

void BM_MemcpyMission(benchmark::State& state) {
    std::vector<std::uint8_t> copy(FullMission().size());
    RunOnMission(state, [&copy](AppState&, const Bytes& image) {
        benchmark::DoNotOptimize(image.data());
        std::memcpy(copy.data(), image.data(), image.size());
        benchmark::DoNotOptimize(copy.data());
    });
}
BENCHMARK(BM_MemcpyMission);

} // namespace

BENCHMARK_MAIN();
