// Start-up to first paint: the program's main window against a plain, empty Qt main window of the same
// size, each started as a process of its own, alternately within one run, so that both see the same
// machine load. Each is timed from just before the process is started to the end of its window's
// first paint ("first_paint"), and from the start of main to the same point ("from_main"), which
// leaves out loading the libraries. The ratios are of the medians. An empty window draws no text and
// so never sets up the fonts; a third child, the empty window with one line of text, shows what that
// set-up costs every window with text ("text_ms", "ratio_text").
//
// bench_startup --against=<child> also starts another build of the program's child in the same turns
// ("other_ms", "ratio_other" against the empty window), so that a change is measured before and after
// under one and the same load. The children's order changes from turn to turn, so that each starts in
// every place equally often.

#include "first_paint.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string otherProgramChild; // --against

struct Times {
    double first_paint_ms = 0; // from the parent's start of the process
    double from_main_ms = 0;   // from the child's main
};

// The children's environment: offscreen, and their own user folders, so that no real settings, recent
// files or engine folder are read or written.
std::vector<std::string> child_environment(const std::filesystem::path& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.starts_with("QT_QPA_PLATFORM=") || entry.starts_with("XDG_DATA_HOME=") ||
            entry.starts_with("XDG_CONFIG_HOME=") || entry.starts_with("XDG_RUNTIME_DIR="))
            continue;
        env.push_back(entry);
    }
    for (const char* sub : {"data", "config", "runtime"})
        std::filesystem::create_directories(home / sub);
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("XDG_DATA_HOME=" + (home / "data").string());
    env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    env.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
    return env;
}

Times start_child(const std::string& program, const std::vector<std::string>& env, const char* argument = nullptr) {
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument), nullptr};

    const std::int64_t started = zob::bench::monotonic_ns();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + program);
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    long long mainNs = 0, paintNs = 0;
    const auto mainAt = text.find("main ");
    const auto paintAt = text.find("paint ");
    if (mainAt == std::string::npos || paintAt == std::string::npos)
        throw std::runtime_error(program + " did not report its first paint: " + text);
    mainNs = std::atoll(text.c_str() + mainAt + 5);
    paintNs = std::atoll(text.c_str() + paintAt + 6);
    return {(paintNs - started) / 1e6, (paintNs - mainNs) / 1e6};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartupToFirstPaint(benchmark::State& state) {
    const auto home = std::filesystem::temp_directory_path() / ("zbr_startup_bench_" + std::to_string(getpid()));
    const auto env = child_environment(home);
    std::vector<double> emptyFirst, windowFirst, emptyMain, windowMain, textFirst, otherFirst;
    int turn = 0;
    try {
        // One start of each before timing: the libraries are then in the page cache for both.
        start_child(ZOB_EMPTY_WINDOW_CHILD, env);
        start_child(ZOB_PROGRAM_CHILD, env);
        if (!otherProgramChild.empty())
            start_child(otherProgramChild, env);
        for (auto _ : state) {
            Times empty, window, text, other;
            // Each child starts in every place of the turn equally often, so that none gains from coming
            // after another (caches, the clock speed the previous one left).
            std::vector<std::function<void()>> starts = {
                [&] { window = start_child(ZOB_PROGRAM_CHILD, env); },
                [&] { empty = start_child(ZOB_EMPTY_WINDOW_CHILD, env); },
                [&] { text = start_child(ZOB_EMPTY_WINDOW_CHILD, env, "text"); },
            };
            if (!otherProgramChild.empty())
                starts.push_back([&] { other = start_child(otherProgramChild, env); });
            std::rotate(starts.begin(), starts.begin() + turn % starts.size(), starts.end());
            if (turn / starts.size() % 2 == 1)
                std::reverse(starts.begin(), starts.end());
            ++turn;
            for (const auto& start : starts)
                start();
            textFirst.push_back(text.first_paint_ms);
            if (!otherProgramChild.empty())
                otherFirst.push_back(other.first_paint_ms);
            state.SetIterationTime(window.first_paint_ms / 1e3);
            emptyFirst.push_back(empty.first_paint_ms);
            windowFirst.push_back(window.first_paint_ms);
            emptyMain.push_back(empty.from_main_ms);
            windowMain.push_back(window.from_main_ms);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);

    state.counters["empty_ms"] = median(emptyFirst);
    state.counters["window_ms"] = median(windowFirst);
    state.counters["ratio"] = median(windowFirst) / median(emptyFirst);
    state.counters["empty_main_ms"] = median(emptyMain);
    state.counters["window_main_ms"] = median(windowMain);
    state.counters["ratio_main"] = median(windowMain) / median(emptyMain);
    state.counters["text_ms"] = median(textFirst);
    state.counters["ratio_text"] = median(windowFirst) / median(textFirst);
    if (!otherFirst.empty()) {
        state.counters["other_ms"] = median(otherFirst);
        state.counters["ratio_other"] = median(otherFirst) / median(emptyFirst);
    }
}
BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Iterations(24)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with("--against="))
            otherProgramChild = argument.substr(10);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
