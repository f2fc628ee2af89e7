#include "engine/layer_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/decimal.h"

namespace quorvane {

namespace {

// Big enough that a read costs little per byte, small enough to stay in the cache while the
// lines are cut out of it.
constexpr std::size_t ReadBlockSize = std::size_t{1} << 20;

// The highest layer index; a layer start past it ends the load.
constexpr int LastLayerIndex = LayerCount - 1;

// The position of the blank that ends a Z text is kept as a 16-bit signed number, so a blank
// further right than this (counted from 1) cannot be held.
constexpr std::size_t LastBlankPosition = 32767;

// A Z text in a message is cut to this length so a line of junk stays readable.
constexpr std::size_t ExcerptLength = 40;

std::string ErrorText(int error) { return std::generic_category().message(error); }

std::string Where(const std::string& path) { return "\"" + path + "\""; }

std::string Where(const std::string& path, std::uint64_t line) {
    return Where(path) + ", line " + std::to_string(line);
}

std::string Excerpt(std::string_view text) {
    std::string shown;
    for (char c : text.substr(0, ExcerptLength)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += (byte < 0x20 || byte == 0x7f) ? '?' : c;
    }
    if (text.size() > ExcerptLength) shown += "...";
    return shown;
}

// A file descriptor closed on every way out.
class SourceFile {
public:
    explicit SourceFile(int fd) : fd_(fd) {}
    // The file was only read, so a failing close loses nothing.
    ~SourceFile() {
        if (fd_ >= 0) close(fd_);
    }
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Why a path cannot be read as a source file, or nothing when it can. Only regular files are
// read: a FIFO or a device could block the window or never end.
std::optional<std::string> RefusalOf(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return "it is a folder, not a file";
    if (!S_ISREG(info.st_mode)) return "it is not a regular file";
    return std::nullopt;
}

// Opens the file for reading, or says why it cannot be. The stat before the open keeps a
// device from seeing an open at all; the non-blocking open and the second look cover a file
// swapped in between.
Result OpenSource(const std::string& path, int& fd, std::uint64_t& size) {
    if (path.empty()) return Result::Failure("No file was chosen.");
    const std::string cannot = Where(path) + ": the file cannot be opened: ";
    if (path.find('\0') != std::string::npos) return Result::Failure(cannot + "the name holds a NUL character");
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return Result::Failure(cannot + ErrorText(errno));
    if (auto refusal = RefusalOf(info)) return Result::Failure(cannot + *refusal);
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Result::Failure(cannot + ErrorText(errno));
    if (fstat(fd, &info) != 0) return Result::Failure(cannot + ErrorText(errno));
    if (auto refusal = RefusalOf(info)) return Result::Failure(cannot + *refusal);
    size = static_cast<std::uint64_t>(info.st_size);
    return Result::Success();
}

// Whether a line can start a layer: no comment, a G0 or G1 move without "G2" anywhere, and a
// "Z" from the third character on. Gives the place of that "Z".
std::optional<std::size_t> LayerStartCandidate(std::string_view line) {
    if (line.size() < 3 || line.front() == ';') return std::nullopt;
    const auto z = line.find('Z', 2);
    if (z == std::string_view::npos) return std::nullopt;
    if (line.find("G2") != std::string_view::npos) return std::nullopt;
    if (line.find("G0") == std::string_view::npos && line.find("G1") == std::string_view::npos) return std::nullopt;
    return z;
}

// Cuts one file into a slot's text as its bytes arrive, block after block. Every byte goes
// straight to its place in the slot's buffer and every line end becomes CR LF there, so a line
// is whole in the buffer once it ends, however many blocks it spanned.
class SlotLoader {
public:
    SlotLoader(const std::string& path, SlotText& text) : path_(path), text_(text) {
        text_.blockStart.assign(1, 0);
        text_.heights.assign(1, {});
    }

    bool feed(const char* data, std::size_t length);
    bool finish();
    Result failure() const { return failure_; }

private:
    bool placeLine(std::string_view line, std::uint64_t lineStart);
    bool startsLayer(const Decimal& z) const;
    void startLayer(std::string_view zText, std::uint64_t lineStart, std::uint64_t zTextStart);
    bool fail(std::string reason) {
        failure_ = Result::Failure(Where(path_, line_) + ": " + std::move(reason));
        return false;
    }

    const std::string& path_;
    SlotText& text_;
    Result failure_;
    std::uint64_t size_ = 0;       // bytes written to the slot's buffer
    std::uint64_t lineStart_ = 0;  // where the current line begins in the buffer
    std::uint64_t line_ = 1;       // number of the current line, from 1
    bool candidate_ = false;       // the current line holds a "Z" from its third character on
    bool skipLineFeed_ = false;    // the last block ended in CR, so a LF that follows belongs to it
    int layer_ = 0;
    std::string heightText_;       // the Z text of the current layer; height_ points into it
    Decimal height_;
    const Decimal startCodeTop_ = *DecimalValue("0.5");
    const Decimal hopLimit_ = *DecimalValue("0.8");
};

// Copies bytes up to the next CR, LF or "Z" and gives its place (or the end), moving `out` on.
// Sixteen bytes are tested and stored at a time; what is stored past the stop is overwritten by
// the next bytes, and it stays inside the reserved room, since every one of those input bytes
// still adds at least one byte to the buffer.
const char* CopyPlain(const char* p, const char* end, char*& out) {
    using Bytes = char __attribute__((vector_size(16)));
    static_assert(std::endian::native == std::endian::little, "the first hit is found from the low byte");
    while (end - p >= 16) {
        Bytes bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        std::memcpy(out, &bytes, sizeof bytes);
        const Bytes hit = (bytes == '\n') | (bytes == '\r') | (bytes == 'Z');
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::memcpy(&low, &hit, 8);
        std::memcpy(&high, reinterpret_cast<const char*>(&hit) + 8, 8);
        if ((low | high) != 0) {
            const int skip = low != 0 ? std::countr_zero(low) / 8 : 8 + std::countr_zero(high) / 8;
            out += skip;
            return p + skip;
        }
        p += 16;
        out += 16;
    }
    while (p < end && *p != '\n' && *p != '\r' && *p != 'Z') *out++ = *p++;
    return p;
}

// The loop keeps its cursors in locals: a store through a char pointer may alias any member,
// which would make the compiler reload every member after each byte.
bool SlotLoader::feed(const char* data, std::size_t length) {
    const char* p = data;
    const char* const end = data + length;
    if (std::exchange(skipLineFeed_, false) && p < end && *p == '\n') ++p;
    char* const base = text_.text.data();
    char* out = base + size_;
    char* lineStart = base + lineStart_;
    bool candidate = candidate_;
    std::uint64_t line = line_;
    bool ok = true;
    while (ok && p < end) {
        p = CopyPlain(p, end, out);
        if (p == end) break;
        if (*p == 'Z') {
            // Only lines with such a "Z" can start a layer; all others are never looked at.
            candidate = candidate || out - lineStart >= 2;
            *out++ = *p++;
            continue;
        }
        if (*p == '\r' && p + 1 == end) skipLineFeed_ = true;
        else if (*p == '\r' && p[1] == '\n') ++p;
        ++p;
        char* const lineEnd = out;
        *out++ = '\r';
        *out++ = '\n';
        if (candidate) {
            candidate = false;
            line_ = line;
            ok = placeLine({lineStart, static_cast<std::size_t>(lineEnd - lineStart)},
                           static_cast<std::uint64_t>(lineStart - base));
        }
        lineStart = out;
        ++line;
    }
    line_ = line;
    size_ = static_cast<std::uint64_t>(out - base);
    lineStart_ = static_cast<std::uint64_t>(lineStart - base);
    candidate_ = candidate;
    return ok;
}

bool SlotLoader::finish() {
    // A last line without a line end is read as if it had one; after a line end no line follows.
    if (size_ > lineStart_ && !feed("\n", 1)) return false;
    text_.blockStart.push_back(size_);
    text_.text.setSize(size_);
    text_.text.shrinkToFit();
    return true;
}

bool SlotLoader::placeLine(std::string_view line, std::uint64_t lineStart) {
    const auto z = LayerStartCandidate(line);
    if (!z) return true;
    const auto blank = line.find(' ', *z);
    if (blank != std::string_view::npos && blank + 1 > LastBlankPosition)
        return fail("the blank after the Z lies beyond character " + std::to_string(LastBlankPosition));
    const std::string_view zText =
        blank == std::string_view::npos ? line.substr(*z + 1) : line.substr(*z + 1, blank - *z);
    const auto value = DecimalValue(zText);
    if (!value) return fail("the Z text \"" + Excerpt(zText) + "\" is not a number");
    if (!startsLayer(*value)) return true;
    if (layer_ == LastLayerIndex)
        return fail("the file has more than " + std::to_string(LastLayerIndex) + " layers");
    startLayer(zText, lineStart, lineStart + *z + 1);
    return true;
}

bool SlotLoader::startsLayer(const Decimal& z) const {
    // Before the first layer only a move down to the bed region counts; a lift of the start
    // code does not. Later a small rise starts a layer, while a Z-hop of 0.8 or more does not.
    if (layer_ == 0) return Compare(z, startCodeTop_) <= 0;
    return RisesBelow(height_, z, hopLimit_);
}

void SlotLoader::startLayer(std::string_view zText, std::uint64_t lineStart, std::uint64_t zTextStart) {
    text_.blockStart.push_back(lineStart);
    text_.heights.push_back({zTextStart, zText.size()});
    ++layer_;
    heightText_.assign(zText);
    height_ = *DecimalValue(heightText_);
}

Result ReadInto(SlotText& text, const std::string& path, int fd, std::uint64_t size) {
    // Every line grows by at most one byte per byte of line end, and a last line without an end
    // by two.
    if (size > (std::numeric_limits<std::size_t>::max() - 2) / 2 || !text.text.reserve(2 * size + 2))
        return Result::Failure(Where(path) + ": there is not enough memory to load the file");
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);  // only advice: reading works the same without it
    SlotLoader loader(path, text);
    std::vector<char> block(std::min<std::uint64_t>(size, ReadBlockSize));
    std::uint64_t total = 0;
    // The file is read as large as it was when opened; growth in the meantime is not seen, so
    // the buffer reserved for it cannot overflow.
    while (total < size) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size - total, block.size()));
        const ssize_t got = read(fd, block.data(), want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Result::Failure(Where(path) + ": the file could not be read: " + ErrorText(errno));
        if (got == 0) break;
        total += static_cast<std::uint64_t>(got);
        if (!loader.feed(block.data(), static_cast<std::size_t>(got))) return loader.failure();
    }
    if (total == 0) return Result::Failure(Where(path) + ": the file is empty");
    if (!loader.finish()) return loader.failure();
    return Result::Success();
}

}  // namespace

Result LayerAnalyze(LayerTable& table, int slot, const std::string& path) {
    if (!IsSlot(slot))
        return Result::Failure(Where(path) + ": there is no slot " + std::to_string(slot) + "; slots are 0 to " +
                               std::to_string(SlotCount - 1));
    int fd = -1;
    std::uint64_t size = 0;
    const Result opened = OpenSource(path, fd, size);
    const SourceFile file(fd);
    if (!opened) return opened;

    SlotText text;
    const Result read = ReadInto(text, path, file.fd(), size);
    if (!read) return read;
    table.Replace(slot, std::move(text));
    return Result::Success();
}

}  // namespace quorvane
