// quorvane_bench [--size MB] [--keep DIR]
// Generates large G-code files, then times loading, assembling and writing them against wc -l
// and dd on the same bytes, and reports what a loaded slot costs in memory.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/gcode_generator.h"
#include "engine/engine.h"

namespace quorvane::bench {

namespace {

// The fastest of this many runs is reported, since other work on the machine can slow a run down
// but hardly speed it up.
constexpr int Runs = 3;
// With the default 200 MB this leaves 8000 bytes per layer. MeasureOutput narrows the loaded layer
// count to a signed 16-bit number, so this must stay at or below 32767.
constexpr int Layers = 25000;
constexpr double Mega = 1e6;

struct Options {
    std::uint64_t megabytes = 200;
    std::string keep;  // empty: a temporary folder, removed at the end
};

// A flag needs a value after it: "--size" as the last argument fails the i + 1 test and is refused
// like an unknown word. A size that reads as 0 is refused too.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            options.megabytes = std::strtoull(argv[++i], nullptr, 10);
            if (options.megabytes == 0) return false;
        } else if (arg == "--keep" && i + 1 < argc) {
            options.keep = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// Best wall time of a few runs, in seconds; a run that reports failure gives -1.
double BestOf(const std::function<bool()>& run) {
    double best = -1;
    for (int i = 0; i < Runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!run()) return -1;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (best < 0 || took.count() < best) best = took.count();
    }
    return best;
}

// Runs a tool with its output thrown away; true when it exits with 0.
bool RunTool(const std::vector<std::string>& args) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // Just standard output is redirected, so a tool's error messages still show. O_CLOEXEC
        // closes this descriptor at exec, while the copy made by dup2 lacks that flag and stays
        // open.
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (sink >= 0) dup2(sink, STDOUT_FILENO);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // execvp comes back only when the tool could not be started. _exit then ends the child
        // without flushing the stdout buffer it inherited, which would print the parent's pending
        // rows twice.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A field of /proc/self/status in kB (VmRSS, VmHWM).
std::uint64_t StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon makes the match cover the whole field name. strtoull skips the blanks before
        // the number and stops at the unit.
        if (line.rfind(field + ":", 0) == 0) return std::strtoull(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return 0;
}

// 200,000,000 bytes in 0.1 s give 2000 MB/s. A time of 0 gives a rate of 0 instead of a division
// by zero.
double Rate(std::uint64_t bytes, double seconds) { return seconds > 0 ? bytes / Mega / seconds : 0; }

void Row(const std::string& step, std::uint64_t bytes, double seconds, const std::string& note) {
    if (seconds < 0) {
        std::printf("%-22s %10s %9s  %s\n", step.c_str(), "failed", "", note.c_str());
        return;
    }
    std::printf("%-22s %10.0f %9.3f  %s\n", step.c_str(), Rate(bytes, seconds), seconds, note.c_str());
}

// 0.3 s against 0.1 s gives "3.00x" and the label. A failed run on either side, marked by -1,
// gives an empty text instead of a meaningless ratio.
std::string Ratio(double a, double b, const char* what) {
    if (a < 0 || b <= 0) return "";
    char text[64];
    std::snprintf(text, sizeof text, "%.2fx %s", a / b, what);
    return text;
}

}  // namespace
}  // namespace quorvane::bench

namespace quorvane::bench {

namespace {

struct LoadFigures {
    double loadSeconds = -1;
    double wcSeconds = -1;
    double slotBytesPerFileByte = 0;
    int layers = 0;
};

// Loads the file into slot 0 a few times, each time into an emptied table, so the memory a
// loaded slot costs is the growth of the resident set over the empty table.
LoadFigures MeasureLoad(LayerTable& table, const std::string& path, std::uint64_t bytes) {
    LoadFigures figures;
    figures.wcSeconds = BestOf([&] { return RunTool({"wc", "-l", path}); });
    for (int i = 0; i < Runs; ++i) {
        table.Clear();
        const std::uint64_t before = StatusKb("VmRSS");
        const auto start = std::chrono::steady_clock::now();
        const Result result = LayerAnalyze(table, 0, path);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!result.ok) {
            std::printf("load failed: %s\n", result.message.c_str());
            figures.loadSeconds = -1;
            return figures;
        }
        const std::uint64_t after = StatusKb("VmRSS");
        if (figures.loadSeconds < 0 || took.count() < figures.loadSeconds) figures.loadSeconds = took.count();
        // std::min turns a shrunken resident set into 0 instead of an unsigned wrap. Growth of
        // 200,000 kB for 200,000,000 bytes gives 204,800,000 / 200,000,000 = 1.02. The last run's
        // figure stands, while the time is the best of the runs.
        figures.slotBytesPerFileByte = (after - std::min(after, before)) * 1024.0 / bytes;
    }
    figures.layers = table.LayersIn(0);
    return figures;
}

// The goals are only printed beside the figures; nothing here compares them or changes the exit
// code.
void ReportLoad(const std::string& label, const LoadFigures& f, std::uint64_t bytes) {
    char note[160];
    std::snprintf(note, sizeof note, "%s, %d layers, slot memory %.2fx file (goal >=1200 MB/s, <=3x wc, <=1.2x)",
                  Ratio(f.loadSeconds, f.wcSeconds, "wc -l").c_str(), f.layers, f.slotBytesPerFileByte);
    Row("load " + label, bytes, f.loadSeconds, note);
    Row("wc -l " + label, bytes, f.wcSeconds, "");
}

// Works on what the last load left in slot 0, so it has to run after MeasureLoad. The text
// assembled in the last timed run is then the input of the write runs.
void MeasureOutput(const LayerTable& table, const std::filesystem::path& folder) {
    const std::vector<OrderEntry> whole = {{0, 0, static_cast<std::int16_t>(table.LayersIn(0))}};
    std::string text;
    const double assemble = BestOf([&] {
        std::string().swap(text);  // each run fills fresh memory, as a real Generate does
        text = AssembleOutput(table, whole);
        return true;
    });
    Row("assemble", text.size(), assemble, "goal >=2000 MB/s");

    const std::string out = (folder / "out.gcode").string();
    const std::string copy = (folder / "dd.gcode").string();
    std::string failure;
    const double write = BestOf([&] {
        // Removing the old file first makes each run create a new one instead of overwriting, as
        // the dd runs below do too.
        std::filesystem::remove(out);
        const Result result = WriteOutput(out, text);
        if (!result.ok) failure = result.message;
        return result.ok;
    });
    const double dd = BestOf([&] {
        std::filesystem::remove(copy);
        // dd reads the file the last write run left, so it must still exist here. conv=fsync makes
        // dd flush the copy to disk before it exits, and that wait is part of its time.
        return RunTool({"dd", "if=" + out, "of=" + copy, "bs=4M", "conv=fsync", "status=none"});
    });
    Row("write", text.size(), write, failure.empty() ? Ratio(write, dd, "dd, goal <=1.5x") : failure);
    Row("dd conv=fsync", text.size(), dd, "");
    std::filesystem::remove(copy);
}

// A height of most of the file, then Z moves to the end: a load must cost what the LF
// file of the same size costs, however long the height.
bool MeasureLongZ(LayerTable& table, const std::filesystem::path& folder, std::uint64_t bytes, const LoadFigures& lf) {
    const std::string path = (folder / "long-z.gcode").string();
    GeneratedFile made;
    std::string error;
    if (!GenerateLongZGcode(path, bytes, made, error)) {
        std::fprintf(stderr, "cannot generate %s\n", error.c_str());
        return false;
    }
    RunTool({"cat", path});
    const LoadFigures figures = MeasureLoad(table, path, made.bytes);
    Row("load long Z", made.bytes, figures.loadSeconds,
        Ratio(figures.loadSeconds, lf.loadSeconds, "the LF file's time, goal <=3x"));
    std::filesystem::remove(path);
    return true;
}

int Bench(const Options& options) {
    std::filesystem::path folder = options.keep;
    if (folder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 1;
        }
        folder = pattern;
    } else {
        std::filesystem::create_directories(folder);
    }
    const std::uint64_t target = options.megabytes * 1000000;
    auto table = std::make_unique<LayerTable>();
    std::printf("%-22s %10s %9s  %s\n", "step", "MB/s", "best s", "notes");
    struct Variant {
        const char* label;
        const char* lineEnd;
        const char* fileName;
    };
    // CR LF last, so its file is the one in slot 0 for the output steps.
    LoadFigures lf;
    std::uint64_t lfBytes = 0;
    for (const Variant& v : {Variant{"LF", "\n", "lf.gcode"}, Variant{"CR LF", "\r\n", "crlf.gcode"}}) {
        const std::string path = (folder / v.fileName).string();
        const std::string label = v.label;
        const std::string lineEnd = v.lineEnd;
        GeneratedFile made;
        std::string error;
        if (!GenerateGcode(path, target, Layers, lineEnd, made, error)) {
            std::fprintf(stderr, "cannot generate %s\n", error.c_str());
            return 1;
        }
        std::printf("%-22s %10.0f MB\n", ("file " + label).c_str(), made.bytes / Mega);
        RunTool({"cat", path});  // warm the page cache
        const LoadFigures figures = MeasureLoad(*table, path, made.bytes);
        ReportLoad(label, figures, made.bytes);
        if (lfBytes == 0) lf = figures, lfBytes = made.bytes;
    }
    MeasureOutput(*table, folder);
    if (!MeasureLongZ(*table, folder, lfBytes, lf)) return 1;
    table.reset();
    std::printf("peak memory (VmHWM)    %.0f MB\n", StatusKb("VmHWM") * 1024.0 / Mega);
    if (options.keep.empty()) std::filesystem::remove_all(folder);
    return 0;
}

}  // namespace

}  // namespace quorvane::bench

int main(int argc, char** argv) {
    quorvane::bench::Options options;
    if (!quorvane::bench::ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: quorvane_bench [--size MB] [--keep DIR]\n");
        return 2;
    }
    return quorvane::bench::Bench(options);
}
