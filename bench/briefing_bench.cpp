// Reading and writing a busy briefing, beside a memcpy of the same bytes. The two run
// interleaved in one process (repetitions in random order), so that both see the same machine.

#include "mission/briefing_file.h"
#include "support/briefing_fixtures.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using velnok::testing::BrfPage;
using velnok::testing::BrfSpec;
using Bytes = std::vector<std::uint8_t>;

// 24 icons in two sets, 12 map and text pages of 40 events each, 32 tags and 32 strings of
// 400 bytes with their highlights: more than the game's makers put in any one briefing.
const Bytes& BusyBriefing() {
    static const Bytes bytes = [] {
        BrfSpec s;
        s.icons = 24;
        s.pages.clear();
        for (int p = 0; p < 12; ++p) {
            BrfPage page{600, 1, p % 2, {}};
            for (int e = 0; e < 40; ++e) {
                const int time = e * 8;
                switch (e % 4) {
                case 0:
                    page.words.insert(page.words.end(), {time, 12, e % 32});
                    break;
                case 1:
                    page.words.insert(page.words.end(), {time, 15, e * 10, -e * 10});
                    break;
                case 2:
                    page.words.insert(page.words.end(), {time, 27, e % 32, e, -e});
                    break;
                default:
                    page.words.insert(page.words.end(), {time, 22, e % 24});
                    break;
                }
            }
            page.words.insert(page.words.end(), {320, 41});
            s.pages.push_back(page);
        }
        for (int t = 0; t < 32; ++t)
            s.tags[std::size_t(t)] = "Tag number " + std::to_string(t);
        for (auto& str : s.strings)
            str = {std::string(400, 'a'), std::string(400, '\1')};
        return velnok::testing::BriefingBytes(s);
    }();
    return bytes;
}

void BM_ReadWriteBriefing(benchmark::State& state) {
    const Bytes& file = BusyBriefing();
    // A codec that loses bytes would be measured doing less than its work.
    const velnok::BriefingRead check = velnok::ReadBriefing(file);
    if (!check.briefing || velnok::WriteBriefing(*check.briefing) != file) {
        state.SkipWithError("the briefing does not survive a read and a write");
        return;
    }
    for (auto _ : state) {
        const velnok::BriefingRead read = velnok::ReadBriefing(file);
        const Bytes written = velnok::WriteBriefing(*read.briefing);
        benchmark::DoNotOptimize(written.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
}
BENCHMARK(BM_ReadWriteBriefing);

// The plain baseline: the same bytes copied once into a buffer that already exists.
void BM_MemcpyBriefingBytes(benchmark::State& state) {
    const Bytes& file = BusyBriefing();
    Bytes copy(file.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), file.data(), file.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
}
BENCHMARK(BM_MemcpyBriefingBytes);

} // namespace

// Interleaved repetitions unless the command line asks for something else.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=12";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    bool asked = false;
    for (int i = 1; i < argc; ++i)
        asked = asked || std::string(argv[i]).starts_with("--benchmark_repetitions");
    if (!asked)
        args.insert(args.end(), {repetitions.data(), interleave.data(), aggregates.data()});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
