// velnok-tool check over 1,000 missions in one run, beside cat of the same files.

#include "mission/xwi_file.h"
#include "support/mission_fixtures.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; passing it to posix_spawnp gives the child this
// process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A finished mission as designers save it: 16 named ShipGroups and 24 asteroids, clean.
std::vector<std::uint8_t> FinishedMission() {
    velnok::AppState st;
    velnok::testing::NewGroupsMission(st, 16, 24);
    st.format_id = 2;
    st.time_limit = 20;
    for (int n = 1; n <= 16; ++n)
        velnok::SetFieldText(st.ShipGroups[n].designation, "GROUP " + std::to_string(n));
    for (int n = 1; n <= 24; ++n)
        st.ObjectGroups[n].object_type = 26;
    return velnok::WriteMission(st);
}

// 1,000 such missions in a scratch folder, made once.
const std::vector<std::string>& Missions() {
    // The initialiser runs at the first call, which RunOverMissions makes ahead of its timed loop,
    // so writing the files is not measured.
    static const std::vector<std::string> files = [] {
        const fs::path dir =
            fs::temp_directory_path() / ("velnok-bench-" + std::to_string(getpid()));
        fs::create_directories(dir);
        // std::atexit takes a plain function, so the lambda cannot capture dir and builds the same
        // path again from the process id.
        std::atexit([] {
            fs::remove_all(fs::temp_directory_path() /
                           ("velnok-bench-" + std::to_string(getpid())));
        });
        const auto image = FinishedMission();
        std::vector<std::string> paths;
        for (int i = 0; i < 1000; ++i) {
            // Appended rather than "m" + ...: GCC 12 warns falsely of overlapping copies there.
            std::string name = "m";
            name += std::to_string(i);
            name += ".xwi";
            paths.push_back((dir / name).string());
            // The temporary stream closes at the end of the statement, so each file is complete
            // before a child opens it.
            std::ofstream(paths.back(), std::ios::binary)
                .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
        }
        return paths;
    }();
    return files;
}

// Runs `program` with `first` and then every mission as arguments, output to /dev/null.
void RunOverMissions(benchmark::State& state, const char* program, std::vector<std::string> first) {
    for (const auto& path : Missions())
        first.push_back(path);
    // Taken only once `first` has all its strings: a later push_back could move them and leave
    // these pointers dangling. For the check run argv holds the program, "check" and 1,000 paths,
    // 1,002 entries before the closing null.
    std::vector<char*> argv{const_cast<char*>(program)};
    for (auto& arg : first)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only descriptor 1 is redirected; the child's error messages still appear.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        int status = 0;
        // Waiting inside the loop puts the child's whole run into the measured time, and also
        // reaps it.
        waitpid(pid, &status, 0);
        // Exit statuses 0 and 1 both count as a completed run; 2 or more, or death by a signal,
        // ends the benchmark with an error.
        if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

void BM_CatMissions(benchmark::State& state) {
    RunOverMissions(state, "cat", {});
}
BENCHMARK(BM_CatMissions)->Unit(benchmark::kMillisecond);

void BM_ToolCheckMissions(benchmark::State& state) {
    RunOverMissions(state, VELNOK_TOOL_PATH, {"check"});
}
BENCHMARK(BM_ToolCheckMissions)->Unit(benchmark::kMillisecond);

} // namespace
