// Loads arbitrary bytes as a G-code file through a real file, placed so that its lines and
// line ends meet the edge between two reads of the file.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/layer_reader.h"
#include "tests/fuzz/reader_checks.h"

namespace {

using namespace quorvane;
using namespace quorvane::fuzz;

constexpr int Slot = 6;

// One file name for the whole run, in a memory-backed folder so the file system does not set
// the fuzzer's pace. The file is removed after every input, so nothing stays behind.
const std::string& InputPath() {
    static const std::string path = [] {
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        pattern += "/quorvane-fuzz-reader-XXXXXX";
        const int fd = mkstemp(pattern.data());
        Require(fd >= 0 && close(fd) == 0, "make the input file");
        return pattern;
    }();
    return path;
}

void WriteInput(std::string_view bytes) {
    const int fd = open(InputPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Require(fd >= 0, "open the input file");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        Require(n > 0, "write the input file");
        done += static_cast<std::size_t>(n);
    }
    Require(close(fd) == 0, "close the input file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static LayerTable table;
    // A first byte of 1 modulo 8 puts the input a little before 256 KiB, the size of one read;
    // the filler is one whole line, so the file's lines are the filler's and the input's.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string file;
    std::string lines;
    if (size > 0 && data[0] % 8 == 1) {
        const std::string filler((std::size_t{1} << 18) - 2 - (data[0] >> 3), 'x');
        file = filler + "\n";
        lines = filler + "\r\n";
    }
    file.append(input);
    lines += WithCrLf(input);
    WriteInput(file);
    const std::vector<std::string> before = Snapshot(table, Slot);
    const Result result = LayerAnalyze(table, Slot, InputPath());
    Require(unlink(InputPath().c_str()) == 0, "remove the input file");
    CheckOutcome(result, table, Slot, lines, before);
    return 0;
}
