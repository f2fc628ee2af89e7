#include "engine/layer_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/decimal.h"
#include "engine/layer_source.h"
#include "engine/line_ends.h"
#include "engine/shown_text.h"

namespace quorvane {

namespace {

// Big enough that a read costs little per byte, small enough that a piece is still in the
// cache when its line ends and layers are looked at. The tests and the file fuzz target rely on
// its size, and on its dividing a MiB, to put lines across the edge of two reads.
constexpr std::size_t ReadBlockSize = std::size_t{1} << 18;

// The highest layer index; a layer start past it ends the load.
constexpr int LastLayerIndex = LayerCount - 1;

// The position of the blank that ends a Z text is kept as a 16-bit signed number, so a blank
// further right than this (counted from 1) cannot be held.
constexpr std::size_t LastBlankPosition = 32767;

// A Z text in a message is cut to this length so a line of junk stays readable.
constexpr std::size_t ExcerptLength = 40;

std::string ErrorText(int error) { return std::generic_category().message(error); }

std::string Where(const std::string& path) { return "\"" + ShownText(path) + "\""; }

std::string Where(const std::string& path, std::uint64_t line) {
    return Where(path) + ", line " + std::to_string(line);
}

Result NotEnoughMemory(const std::string& path) {
    return Result::Failure(Where(path) + ": there is not enough memory to load the file");
}

Result Changed(const std::string& path) {
    return Result::Failure(Where(path) + ": the file changed while it was read; load it again");
}

// memrchr is a GNU extension; elsewhere a plain loop finds the same byte.
const char* LastOf(const char* begin, std::size_t length, char byte) {
#if defined(__GLIBC__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
    return static_cast<const char*>(memrchr(begin, byte, length));
#else
    for (const char* p = begin + length; p != begin;)
        if (*--p == byte) return p;
    return nullptr;
#endif
}

// A file descriptor closed on every way out.
class DescriptorCloser {
public:
    explicit DescriptorCloser(int fd) : fd_(fd) {}
    // The file was only read, so a failing close loses nothing.
    ~DescriptorCloser() {
        if (fd_ >= 0) close(fd_);
    }
    DescriptorCloser(const DescriptorCloser&) = delete;
    DescriptorCloser& operator=(const DescriptorCloser&) = delete;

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
Result OpenSource(const std::string& path, OpenedFile& file) {
    if (path.empty()) return Result::Failure("No file was chosen.");
    const std::string cannot = Where(path) + ": the file cannot be opened: ";
    if (path.find('\0') != std::string::npos) return Result::Failure(cannot + "the name holds a NUL character");
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return Result::Failure(cannot + ErrorText(errno));
    if (auto refusal = RefusalOf(info)) return Result::Failure(cannot + *refusal);
    file.fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file.fd < 0) return Result::Failure(cannot + ErrorText(errno));
    if (fstat(file.fd, &info) != 0) return Result::Failure(cannot + ErrorText(errno));
    if (auto refusal = RefusalOf(info)) return Result::Failure(cannot + *refusal);
    file.size = static_cast<std::uint64_t>(info.st_size);
    file.modified = info.st_mtim;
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

// Finds the layers in a slot's text as its lines arrive. The text holds whole lines ended by
// CR LF, so a line is found from any byte of it with a search for the line ends around it.
// Only lines holding a "Z" can start a layer, and those are found with one fast search for
// "Z" over the text; all other lines are never looked at one by one.
class LayerCutter {
public:
    LayerCutter(const std::string& path, SlotText& text) : path_(path), text_(text) {
        text_.blockStart.assign(1, 0);
        text_.heights.assign(1, {});
    }

    // Looks at the lines in the text from where the last call stopped up to `end`, which must
    // be the start of a line (or the end of the text).
    bool cutUpTo(std::uint64_t end);
    void finish(std::uint64_t size) { text_.blockStart.push_back(size); }
    Result failure() const { return failure_; }

private:
    bool placeLine(std::string_view line, std::uint64_t lineStart);
    bool startsLayer(const Decimal& z) const;
    void startLayer(std::string_view zText, const Decimal& height, std::uint64_t lineStart);
    bool fail(std::uint64_t lineStart, std::string reason);

    const std::string& path_;
    SlotText& text_;
    Result failure_;
    std::uint64_t cutTo_ = 0;  // the lines before this place have been looked at
    int layer_ = 0;
    // The Z text of the current layer, in the text itself: the lines before the last whole
    // line stay where they are, so no copy of a text of any length is needed.
    std::string_view heightText_;
    Decimal height_;
    // The last Z text found to start no layer above the current one: travel hops repeat it.
    std::string_view lastHop_;
    const Decimal startCodeTop_ = *DecimalValue("0.5");
    const Decimal hopLimit_ = *DecimalValue("0.8");
};

bool LayerCutter::cutUpTo(std::uint64_t end) {
    const char* const base = text_.text.data();
    const char* lineFloor = base + cutTo_;  // a line starts here, and no "Z" lies before it unseen
    const char* const stop = base + end;
    for (const char* z = lineFloor; (z = static_cast<const char*>(std::memchr(z, 'Z', stop - z))) != nullptr;) {
        const char* const before = LastOf(lineFloor, static_cast<std::size_t>(z - lineFloor), '\n');
        const char* const lineStart = before != nullptr ? before + 1 : lineFloor;
        // Every line in the text ends in CR LF, and a CR stands nowhere else.
        const auto* const lineEnd = static_cast<const char*>(std::memchr(z, '\r', stop - z));
        if (!placeLine({lineStart, static_cast<std::size_t>(lineEnd - lineStart)},
                       static_cast<std::uint64_t>(lineStart - base)))
            return false;
        lineFloor = lineEnd + 2;
        z = lineFloor;
    }
    cutTo_ = end;
    return true;
}

// The line number is only needed for a message, so it is counted here rather than kept up
// while reading.
bool LayerCutter::fail(std::uint64_t lineStart, std::string reason) {
    const char* const base = text_.text.data();
    const auto line = static_cast<std::uint64_t>(std::count(base, base + lineStart, '\n')) + 1;
    failure_ = Result::Failure(Where(path_, line) + ": " + std::move(reason));
    return false;
}

bool LayerCutter::placeLine(std::string_view line, std::uint64_t lineStart) {
    const auto z = LayerStartCandidate(line);
    if (!z) return true;
    const auto blank = line.find(' ', *z);
    if (blank != std::string_view::npos && blank + 1 > LastBlankPosition)
        return fail(lineStart, "the blank after the Z lies beyond character " + std::to_string(LastBlankPosition));
    const std::string_view zText =
        blank == std::string_view::npos ? line.substr(*z + 1) : line.substr(*z + 1, blank - *z);
    // A travel hop and the move back to the layer's own Z text come in pairs, again and again;
    // texts already judged against this layer's height start nothing this time either.
    if (layer_ > 0 && !zText.empty() && (zText == heightText_ || zText == lastHop_)) return true;
    const auto value = DecimalValue(zText);
    if (!value) return fail(lineStart, "the Z text \"" + ShownExcerpt(zText, ExcerptLength) + "\" is not a number");
    if (!startsLayer(*value)) {
        lastHop_ = zText;
        return true;
    }
    if (layer_ == LastLayerIndex)
        return fail(lineStart, "the file has more than " + std::to_string(LastLayerIndex) + " layers");
    startLayer(zText, *value, lineStart);
    return true;
}

bool LayerCutter::startsLayer(const Decimal& z) const {
    // Before the first layer only a move down to the bed region counts; a lift of the start
    // code does not. Later a small rise starts a layer, while a Z-hop of 0.8 or more does not.
    if (layer_ == 0) return Compare(z, startCodeTop_) <= 0;
    return RisesBelow(height_, z, hopLimit_);
}

void LayerCutter::startLayer(std::string_view zText, const Decimal& height, std::uint64_t lineStart) {
    text_.blockStart.push_back(lineStart);
    text_.heights.push_back({static_cast<std::uint64_t>(zText.data() - text_.text.data()), zText.size()});
    ++layer_;
    heightText_ = zText;
    height_ = height;
    lastHop_ = {};
}

// Brings a file's bytes into a slot's text with every line end as CR LF. Each piece is read
// straight to its place in the text; a piece that is CR LF throughout (as a whole CR LF file
// is) stays there untouched. Other pieces are widened from a small spare buffer, and as long
// as pieces need widening they are read into that buffer in the first place. Either way a
// piece is looked at while it is still in the cache.
class LineIntake {
public:
    // No read is larger than the file, so a small file needs only a small spare buffer.
    LineIntake(SlotText& text, std::uint64_t fileSize)
        : text_(text), spare_(static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, PieceSize)) + 1) {}

    // Where the next read, of at most PieceSize bytes, goes.
    char* landing() { return (inPlace_ ? text_.text.data() + size_ : spare_.data()) + heldCr_; }
    static constexpr std::size_t PieceSize = ReadBlockSize;

    // Takes `got` bytes read to landing(); gives the end of the last whole line so far.
    std::uint64_t take(std::size_t got);
    // Ends the text once the file is read: the held CR ends its line, and a last line without
    // a line end gets one.
    std::uint64_t finish();

private:
    SlotText& text_;
    std::vector<char> spare_;
    std::uint64_t size_ = 0;        // bytes of the text that are final
    std::uint64_t wholeLines_ = 0;  // the end of the last whole line in the text
    std::size_t heldCr_ = 0;        // 1 when a piece ended in CR, kept for the next piece
    bool inPlace_ = true;
};

std::uint64_t LineIntake::take(std::size_t got) {
    char* const piece = landing() - heldCr_;
    if (heldCr_ != 0) piece[0] = '\r';
    std::size_t length = heldCr_ + got;
    // Whether a CR at the end is a line end of its own depends on the byte that follows it.
    heldCr_ = piece[length - 1] == '\r' ? 1 : 0;
    length -= heldCr_;
    char* const out = text_.text.data() + size_;
    const bool keep = IsCrLfThroughout(piece, length);
    if (inPlace_ && !keep) {
        std::memcpy(spare_.data(), piece, length);
        size_ += WidenLineEnds(spare_.data(), length, out);
    } else if (!inPlace_ && keep) {
        std::memcpy(out, piece, length);
        size_ += length;
    } else {
        size_ += keep ? length : WidenLineEnds(piece, length, out);
    }
    inPlace_ = keep;
    const char* const base = text_.text.data();
    const char* const lastEnd = LastOf(out, static_cast<std::size_t>(base + size_ - out), '\n');
    if (lastEnd != nullptr) wholeLines_ = static_cast<std::uint64_t>(lastEnd + 1 - base);
    return wholeLines_;
}

std::uint64_t LineIntake::finish() {
    char* const out = text_.text.data() + size_;
    if (heldCr_ != 0 || (size_ > 0 && out[-1] != '\n')) {
        std::memcpy(out, "\r\n", 2);
        size_ += 2;
    }
    text_.text.setSize(size_);
    return size_;
}

// Reads `size` bytes from the source into the text, cut into layers as they arrive.
Result ReadLayers(SlotText& text, const std::string& name, ByteSource& source, std::uint64_t size) {
    // Every line grows by at most one byte per byte of line end, and a last line without an end
    // by two.
    if (size > (std::numeric_limits<std::size_t>::max() - 2) / 2 || !text.text.reserve(2 * size + 2))
        return NotEnoughMemory(name);
    LayerCutter cutter(name, text);
    LineIntake intake(text, size);
    std::uint64_t total = 0;
    // No more than `size` bytes are asked for, so the buffer reserved for them cannot overflow
    // whatever the source does meanwhile.
    while (total < size) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size - total, LineIntake::PieceSize));
        const ssize_t got = source.read(intake.landing(), want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Result::Failure(Where(name) + ": the file could not be read: " + ErrorText(errno));
        if (got == 0) return Changed(name);
        total += static_cast<std::uint64_t>(got);
        if (!cutter.cutUpTo(intake.take(static_cast<std::size_t>(got)))) return cutter.failure();
    }
    if (total == 0) return Result::Failure(Where(name) + ": the file is empty");
    const std::uint64_t end = intake.finish();
    if (!cutter.cutUpTo(end)) return cutter.failure();
    cutter.finish(end);
    text.text.shrinkToFit();
    return Result::Success();
}

class FileSource : public ByteSource {
public:
    explicit FileSource(int fd) : fd_(fd) {}
    ssize_t read(char* into, std::size_t want) override { return ::read(fd_, into, want); }

private:
    int fd_;
};

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Whether the file is still as it was opened, once all its bytes were read: nothing more to
// read, and the same size and modification time.
bool Unchanged(const OpenedFile& file) {
    char probe = 0;
    ssize_t more = 0;
    do {
        more = ::read(file.fd, &probe, 1);
    } while (more < 0 && errno == EINTR);
    struct stat now {};
    if (more != 0 || fstat(file.fd, &now) != 0) return false;
    return static_cast<std::uint64_t>(now.st_size) == file.size && SameTime(now.st_mtim, file.modified);
}

// Loads through `read` into a new text and puts it into the slot only on success. Running out
// of memory anywhere in a load ends that load alone.
template <typename ReadText>
Result LoadSlot(LayerTable& table, int slot, const std::string& name, ReadText read) {
    if (!IsSlot(slot))
        return Result::Failure(Where(name) + ": there is no slot " + std::to_string(slot) + "; slots are 0 to " +
                               std::to_string(SlotCount - 1));
    try {
        SlotText text;
        const Result result = read(text);
        if (!result) return result;
        table.Replace(slot, std::move(text));
        return Result::Success();
    } catch (const std::bad_alloc&) {
        return NotEnoughMemory(name);
    }
}

}  // namespace

Result ReadOpenedFile(SlotText& text, const std::string& path, const OpenedFile& file) {
    posix_fadvise(file.fd, 0, 0, POSIX_FADV_SEQUENTIAL);  // only advice: reading works the same without it
    FileSource source(file.fd);
    const Result read = ReadLayers(text, path, source, file.size);
    if (read && !Unchanged(file)) return Changed(path);
    return read;
}

Result LayerAnalyzeFrom(LayerTable& table, int slot, const std::string& name, ByteSource& source, std::uint64_t size) {
    return LoadSlot(table, slot, name, [&](SlotText& text) { return ReadLayers(text, name, source, size); });
}

Result LayerAnalyze(LayerTable& table, int slot, const std::string& path) {
    return LoadSlot(table, slot, path, [&](SlotText& text) {
        OpenedFile file;
        const Result opened = OpenSource(path, file);
        const DescriptorCloser closer(file.fd);
        if (!opened) return opened;
        return ReadOpenedFile(text, path, file);
    });
}

}  // namespace quorvane
