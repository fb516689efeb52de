// Start-up to the first painted main window: the program as built, beside a bare Qt program
// with the same windows (startup_bare_qt), each started as a real process on the X server
// that DISPLAY names (run it under xvfb-run -a -s "-screen 0 1600x1000x24"): offscreen, the
// costs of a real window system (the icons handed to the window manager, for one) would not
// show. A preloaded probe (startup_probe) reports the first paint of the main window with
// the process's resident memory at that moment, and ends the process.
//
// StartUp/velnok and StartUp/bare_qt give each on its own; StartUpRatio starts the two in
// turn in every iteration, so that both see the same machine, and reports the ratios.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct StartUp {
    double seconds = 0;
    double resident_mb = 0;
    std::string error; // empty when the window was painted
};

// The programs' settings and data go to a folder of the benchmark's own, so that every start
// finds the same (none) and the user's own are left alone.
const std::filesystem::path& HomeFolder() {
    static const std::filesystem::path folder = [] {
        std::string name = (std::filesystem::temp_directory_path() / "startup_bench-XXXXXX");
        return std::filesystem::path(mkdtemp(name.data()) ? name : std::string());
    }();
    return folder;
}

std::vector<std::string> ProbeEnvironment() {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "QT_QPA_PLATFORM=", 16) != 0 &&
            std::strncmp(*variable, "LD_PRELOAD=", 11) != 0 &&
            std::strncmp(*variable, "XDG_CONFIG_HOME=", 16) != 0 &&
            std::strncmp(*variable, "XDG_DATA_HOME=", 14) != 0)
            variables.emplace_back(*variable);
    variables.emplace_back("QT_QPA_PLATFORM=xcb");
    variables.emplace_back(std::string("LD_PRELOAD=") + STARTUP_PROBE);
    variables.emplace_back("XDG_CONFIG_HOME=" + (HomeFolder() / "config").string());
    variables.emplace_back("XDG_DATA_HOME=" + (HomeFolder() / "data").string());
    return variables;
}

// Reads the probe's line; empty when the process ended or took longer than 30 s.
std::string ProbeLine(int from) {
    std::string line;
    char c = 0;
    pollfd wait_for{from, POLLIN, 0};
    while (poll(&wait_for, 1, 30000) == 1 && read(from, &c, 1) == 1 && c != '\n')
        line += c;
    return c == '\n' ? line : std::string();
}

StartUp StartUntilPainted(const char* program) {
    StartUp result;
    static const std::vector<std::string> variables = ProbeEnvironment();
    std::vector<char*> envp;
    for (const std::string& v : variables)
        envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return {0, 0, std::strerror(errno)};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The platform's warnings are not the measurement.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return {0, 0, std::string(program) + ": " + std::strerror(spawned)};
    }
    const std::string line = ProbeLine(out[0]);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(out[0]);
    if (line.rfind("painted ", 0) == 0) {
        result.resident_mb = std::atol(line.c_str() + 8) / 1024.0;
    } else {
        kill(pid, SIGKILL);
        result.error = std::string(program) + " painted no main window";
    }
    waitpid(pid, nullptr, 0);
    return result;
}

void BM_StartUp(benchmark::State& state, const char* program) {
    double resident = 0;
    for (auto _ : state) {
        const StartUp run = StartUntilPainted(program);
        if (!run.error.empty())
            return state.SkipWithError(run.error.c_str());
        state.SetIterationTime(run.seconds);
        resident += run.resident_mb;
    }
    state.counters["rss_MB"] = resident / state.iterations();
}
BENCHMARK_CAPTURE(BM_StartUp, velnok, VELNOK_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_StartUp, bare_qt, BARE_QT_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_StartUpRatio(benchmark::State& state) {
    double velnok_s = 0, bare_s = 0, velnok_mb = 0, bare_mb = 0;
    for (auto _ : state) {
        const StartUp velnok = StartUntilPainted(VELNOK_PROGRAM);
        const StartUp bare = StartUntilPainted(BARE_QT_PROGRAM);
        for (const StartUp* run : {&velnok, &bare})
            if (!run->error.empty())
                return state.SkipWithError(run->error.c_str());
        state.SetIterationTime(velnok.seconds + bare.seconds);
        velnok_s += velnok.seconds;
        bare_s += bare.seconds;
        velnok_mb += velnok.resident_mb;
        bare_mb += bare.resident_mb;
    }
    const double n = state.iterations();
    state.counters["time_ratio"] = velnok_s / bare_s;
    state.counters["rss_ratio"] = velnok_mb / bare_mb;
    state.counters["rss_extra_MB"] = (velnok_mb - bare_mb) / n;
}
BENCHMARK(BM_StartUpRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(4.0);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
        std::fputs("startup_bench: needs an X server; run it under "
                   "xvfb-run -a -s \"-screen 0 1600x1000x24\"\n",
                   stderr);
        return EXIT_FAILURE;
    }
    if (HomeFolder().empty())
        return EXIT_FAILURE;
    // The first start of each fills the font and file caches, which no later start pays for.
    for (const char* program : {VELNOK_PROGRAM, BARE_QT_PROGRAM})
        StartUntilPainted(program);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(HomeFolder());
    return EXIT_SUCCESS;
}
