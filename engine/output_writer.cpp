// Writes the stitched file so that a failure at any point leaves the old file as it was: the
// text goes to a temporary file beside the target, which replaces the target only once every
// byte is on disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "engine/output.h"
#include "engine/output_writer.h"
#include "engine/shown_text.h"

namespace quorvane {

namespace {

// Symbolic links are followed this many times at most, as the kernel does.
constexpr int LinkHopLimit = 40;
constexpr int TempNameAttempts = 100;
constexpr std::size_t TempStemLimit = 200;

std::string Reason(int error) {
    // The system's own words, "File too large", do not say which limit was met.
    if (error == EFBIG) return "the file is larger than the file-size limit allows";
    return std::generic_category().message(error);
}

Result Failed(const std::string& path, int error) {
    return Result::Failure("Could not write \"" + ShownText(path) + "\": " + Reason(error) + ".");
}

Result Failed(const std::string& path, const std::string& why) {
    return Result::Failure("Could not write \"" + ShownText(path) + "\": " + why + ".");
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What the write is to land on: the file a chain of symbolic links ends at (the links stay).
struct Target {
    std::string path;
    std::optional<struct stat> existing;  // unset when no file is there yet
};

std::optional<std::string> ReadLink(const std::string& link, int& error) {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            error = errno;
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Looks at the target without opening it, so a pipe or a device is never touched.
std::optional<Target> Resolve(const std::string& path, int& error) {
    Target target{path, std::nullopt};
    for (int hop = 0; hop <= LinkHopLimit; ++hop) {
        struct stat info {};
        if (lstat(target.path.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                error = errno;
                return std::nullopt;
            }
            return target;
        }
        if (!S_ISLNK(info.st_mode)) {
            target.existing = info;
            return target;
        }
        const std::optional<std::string> next = ReadLink(target.path, error);
        if (!next) return std::nullopt;
        target.path = (!next->empty() && next->front() == '/') ? *next : FolderOf(target.path) + "/" + *next;
    }
    error = ELOOP;
    return std::nullopt;
}

// A fresh, exclusively created file in the target's folder; its name is returned in `tempName`.
// A new file gets 0666 less the umask from the kernel, as an ordinary save would.
int CreateTemp(int folder, const Target& target, std::string& tempName, int& error) {
    // The name is cut so that the temporary name stays within the folder's name limit.
    const std::string stem = "." + NameOf(target.path).substr(0, TempStemLimit) + ".";
    const mode_t mode = target.existing ? S_IRUSR | S_IWUSR : 0666;
    std::random_device device;
    std::uniform_int_distribution<unsigned> digit(0, 35);
    const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < TempNameAttempts; ++attempt) {
        std::string name = stem;
        for (int i = 0; i < 8; ++i) name += digits[digit(device)];
        name += ".tmp";
        const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            tempName = name;
            return fd;
        }
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

// A replaced file keeps its owner where we may set it, and its permission bits (set after the
// owner, since a change of owner clears the set-id bits).
bool KeepAttributes(int fd, const struct stat& old, int& error) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0) (void)fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    if (fchmod(fd, old.st_mode & 07777) != 0) {
        error = errno;
        return false;
    }
    return true;
}

bool WriteAll(int fd, std::string_view text, int& error) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (written == 0) {
            error = EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Fills, flushes and closes the temporary file; the descriptor is closed in every case.
bool FillTemp(int fd, const Target& target, std::string_view text, int& error) {
    bool ok = (!target.existing || KeepAttributes(fd, *target.existing, error)) && WriteAll(fd, text, error);
    if (ok && fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    return ok;
}

// Removes the temporary file after a failure, and says so should even that fail.
Result Discarded(int folder, const std::string& tempName, const std::string& path, int error) {
    if (unlinkat(folder, tempName.c_str(), 0) == 0) return Failed(path, error);
    const int removeError = errno;
    return Failed(path, Reason(error) + "; its temporary file \"" + ShownText(tempName) +
                            "\" could not be removed either (" + Reason(removeError) + ")");
}

// The file is made, renamed and removed through the one handle on its folder, so that all three
// meet the same folder even when someone moves it meanwhile: the rename then lands in the moved
// folder beside the old file, and a failure never strands the temporary file there.
Result ReplaceIn(int folder, const Target& target, const std::string& path, std::string_view text,
                 const std::function<void()>& beforeReplace) {
    int error = 0;
    std::string tempName;
    const int fd = CreateTemp(folder, target, tempName, error);
    if (fd < 0) return Failed(path, error);
    if (!FillTemp(fd, target, text, error)) return Discarded(folder, tempName, path, error);
    if (beforeReplace) beforeReplace();
    if (renameat(folder, tempName.c_str(), folder, NameOf(target.path).c_str()) != 0) {
        return Discarded(folder, tempName, path, errno);
    }
    // Makes the rename itself durable. File systems that cannot sync a folder say so with EINVAL.
    if (fsync(folder) != 0 && errno != EINVAL) {
        error = errno;
        return Failed(path, "the file was replaced but could not be flushed to disk (" + Reason(error) + ")");
    }
    return Result::Success();
}

std::optional<std::string> Refusal(const Target& target) {
    if (!target.existing) return std::nullopt;
    const mode_t type = target.existing->st_mode & S_IFMT;
    if (type == S_IFREG) {
        // A file the user may not write is left alone, even though its folder would let us
        // replace it.
        if (access(target.path.c_str(), W_OK) != 0) return Reason(errno);
        return std::nullopt;
    }
    if (type == S_IFDIR) return "a folder of that name is in the way";
    return "it is not a regular file";
}

}  // namespace

Result WriteOutput(const std::string& path, std::string_view text, const std::function<void()>& beforeReplace) {
    if (path.empty()) return Result::Failure("Could not write the output: no file name was given.");
    if (path.back() == '/') return Failed(path, EISDIR);

    int error = 0;
    const std::optional<Target> target = Resolve(path, error);
    if (!target) return Failed(path, error);
    if (const std::optional<std::string> why = Refusal(*target)) return Failed(path, *why);

    // Opened for reading, not as a bare O_PATH handle, since fsync refuses those.
    const int folder = open(FolderOf(target->path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return Failed(path, errno);
    Result result = ReplaceIn(folder, *target, path, text, beforeReplace);
    close(folder);
    return result;
}

Result WriteOutput(const std::string& path, std::string_view text) { return WriteOutput(path, text, {}); }

}  // namespace quorvane
