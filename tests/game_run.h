// Running the real game binary from a test, and reading its trace.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace gamerun {

struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// Runs build/sushi with the given arguments (already quoted where needed).
inline RunResult runGame(const std::string& args) {
    RunResult r;
    const std::string cmd = std::string("\"") + SUSHI_BINARY + "\" " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline std::string scriptPath(const std::string& name) { return std::string(SUSHI_TEST_DIR) + "/scripts/" + name; }

// An empty data folder for one run, removed afterwards.
struct TempDataDir {
    std::filesystem::path path;
    explicit TempDataDir(const std::string& tag)
        : path(std::filesystem::temp_directory_path() / ("sushi_" + tag + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDataDir() { std::filesystem::remove_all(path); }
};

// Plays a script headless on a fresh data folder.
inline RunResult playScript(const std::string& name, const std::string& extraArgs = "") {
    TempDataDir dir(name);
    return runGame("--headless --script \"" + scriptPath(name) + "\" --data-dir \"" + dir.path.string() + "\" " +
                   extraArgs);
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Whether a trace line's kind and arguments start with `what` ("<frame> <what>...").
inline bool lineStartsWith(const std::string& line, const std::string& what) {
    const auto sp = line.find(' ');
    return sp != std::string::npos && line.compare(sp + 1, what.size(), what) == 0;
}

// The index of the first trace line at or after `from` that starts with `what`; -1 when there
// is none.
inline long findLine(const std::vector<std::string>& ls, const std::string& what, long from = 0) {
    for (long i = std::max(from, 0L); i < static_cast<long>(ls.size()); ++i)
        if (lineStartsWith(ls[i], what)) return i;
    return -1;
}

// How many trace lines in [from, to) start with `what`.
inline int countBetween(const std::vector<std::string>& ls, const std::string& what, long from, long to) {
    int n = 0;
    for (long i = std::max(from, 0L); i < std::min<long>(to, static_cast<long>(ls.size())); ++i)
        if (lineStartsWith(ls[i], what)) ++n;
    return n;
}

}  // namespace gamerun
