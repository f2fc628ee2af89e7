#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "engine/file_size_signal.h"
#include "engine/output.h"
#include "engine/output_writer.h"
#include "tests/engine/unprivileged.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

const std::string Stitched = "header\r\nG1 Z0.2\r\nG1 X1 E1\r\n";

// Binary mode on both the read and the write side keeps CR LF as it is, so comparisons are byte
// for byte.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Keeps the permission, set-id and sticky bits and masks off the file type, so a regular file with
// mode 0644 compares equal to 0644. stat follows links, so a link would give its target's mode.
mode_t ModeOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(stat(file.c_str(), &info), 0);
    return info.st_mode & 07777;
}

std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.insert(item.path().filename());
    return names;
}

// A private folder per test; each test ends by checking that no temporary file was left in it.
class WriterFixture : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX inside this string, so folder_ may take it only after the
        // call.
        std::string pattern = (fs::temp_directory_path() / "quorvane-writer-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // A test may have made the folder read-only. Without the owner's write bit back, a user
        // other than root could not remove the entries in it.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    const fs::path& Folder() const { return folder_; }

    // The names in the folder, which must be exactly the ones the test made.
    std::set<std::string> Names() const { return NamesIn(folder_); }

private:
    fs::path folder_;
};

TEST_F(WriterFixture, NewFileGetsTextAndUsualMode) {
    const fs::path target = Folder() / "out.gcode";
    // A fixed umask makes the expected mode independent of the caller's: 0666 without 022 is 0644.
    // It belongs to the whole process, so it is put back before the ASSERT, which would return
    // early on failure.
    const mode_t old = umask(022);
    const Result result = WriteOutput(target, Stitched);
    umask(old);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(ReadFile(target), Stitched);
    EXPECT_EQ(ModeOf(target), 0644u);
    EXPECT_EQ(Names(), std::set<std::string>{"out.gcode"});
}

TEST_F(WriterFixture, LongerFileIsReplacedWholeAndKeepsItsMode) {
    const fs::path target = Folder() / "out.gcode";
    // Far longer than the new text, so an overwrite without truncation would leave a tail of x.
    // The mode 0640 differs from the 0644 that a new file gets under umask 022.
    WriteFile(target, std::string(100000, 'x'));
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    const Result result = WriteOutput(target, Stitched);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(ReadFile(target), Stitched);
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_EQ(Names(), std::set<std::string>{"out.gcode"});
}

TEST_F(WriterFixture, EmptyTextGivesEmptyFile) {
    const fs::path target = Folder() / "out.gcode";
    WriteFile(target, "old");
    ASSERT_TRUE(WriteOutput(target, "").ok);
    EXPECT_EQ(ReadFile(target), "");
}

TEST_F(WriterFixture, SymlinkIsFollowedAndStaysALink) {
    // A relative link is read against its own folder, not the working folder.
    fs::create_directory(Folder() / "links");
    const fs::path real = Folder() / "real.gcode";
    const fs::path link = Folder() / "links" / "out.gcode";
    WriteFile(real, "old content that is longer than the new one");
    // Resolved from "links" this reaches real.gcode in the test's folder; resolved from the
    // working folder it would point elsewhere.
    fs::create_symlink("../real.gcode", link);
    const Result result = WriteOutput(link, Stitched);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(real), Stitched);
    EXPECT_EQ(Names(), (std::set<std::string>{"links", "real.gcode"}));
}

TEST_F(WriterFixture, ReplacedFileKeepsItsOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
    const fs::path target = Folder() / "out.gcode";
    WriteFile(target, "old");
    // Numeric ids need no matching account, and they differ from root's, so a replacement file
    // left with the writer's own ids would fail the checks below.
    ASSERT_EQ(chown(target.c_str(), 12345, 23456), 0);
    ASSERT_TRUE(WriteOutput(target, Stitched).ok);
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
}

struct RefusalCase {
    const char* name;
    // Prepares the folder and gives the path to write to.
    std::function<std::string(const fs::path& folder)> prepare;
    const char* reason;
    // Checks that whatever stood at the path is still there as it was.
    std::function<bool(const fs::path& folder)> unchanged;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class WriterRefuses : public WriterFixture, public testing::WithParamInterface<RefusalCase> {};

TEST_P(WriterRefuses, LeavesTargetAndFolderAsTheyWere) {
    const std::string path = GetParam().prepare(Folder());
    // Taken after prepare, so what the case itself created belongs to the expected names.
    const std::set<std::string> before = Names();
    const Result result = WriteOutput(path, Stitched);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find(GetParam().reason), std::string::npos) << result.message;
    // Searching for an empty string succeeds in any message, so the check would prove nothing for
    // the empty path.
    if (!path.empty()) {
        EXPECT_NE(result.message.find(path), std::string::npos) << result.message;
    }
    EXPECT_TRUE(GetParam().unchanged(Folder()));
    EXPECT_EQ(Names(), before);
}

// For cases where nothing stands at the path beforehand; the comparison of names still shows
// whether something was created.
bool Always(const fs::path&) { return true; }

const RefusalCase RefusalCases[] = {
    {"MissingFolder", [](const fs::path& f) { return (f / "none" / "out.gcode").string(); },
     "No such file or directory", [](const fs::path& f) { return !fs::exists(f / "none"); }},
    {"FolderInTheWay",
     [](const fs::path& f) {
         fs::create_directory(f / "out.gcode");
         WriteFile(f / "out.gcode" / "inside", "kept");
         return (f / "out.gcode").string();
     },
     "folder", [](const fs::path& f) { return ReadFile(f / "out.gcode" / "inside") == "kept"; }},
    // a pipe is refused without being opened, so the write never blocks
    {"PipeIsNoFile",
     [](const fs::path& f) {
         EXPECT_EQ(mkfifo((f / "out.gcode").c_str(), 0644), 0);
         return (f / "out.gcode").string();
     },
     "not a regular file", [](const fs::path& f) { return fs::is_fifo(f / "out.gcode"); }},
    {"SymlinkToFolder",
     [](const fs::path& f) {
         fs::create_directory(f / "sub");
         fs::create_directory_symlink("sub", f / "out.gcode");
         return (f / "out.gcode").string();
     },
     "folder", [](const fs::path& f) { return fs::is_symlink(f / "out.gcode") && fs::is_directory(f / "sub"); }},
    {"SymlinkLoop",
     [](const fs::path& f) {
         fs::create_symlink("out.gcode", f / "out.gcode");
         return (f / "out.gcode").string();
     },
     "Too many levels of symbolic links", [](const fs::path& f) { return fs::is_symlink(f / "out.gcode"); }},
    {"FileUsedAsFolder",
     [](const fs::path& f) {
         WriteFile(f / "plain", "kept");
         return (f / "plain" / "out.gcode").string();
     },
     "Not a directory", [](const fs::path& f) { return ReadFile(f / "plain") == "kept"; }},
    {"TrailingSlash", [](const fs::path& f) { return (f / "out.gcode").string() + "/"; }, "Is a directory", Always},
    {"EmptyPath", [](const fs::path&) { return std::string(); }, "no file name", Always},
};

INSTANTIATE_TEST_SUITE_P(Targets, WriterRefuses, testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A path is the file system's bytes; the message shows it as text a user can read.
TEST_F(WriterFixture, MessageShowsThePathAsText) {
    const Result result = WriteOutput((Folder() / "缺\x01\xff" / "out.gcode").string(), Stitched);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("/缺?\xEF\xBF\xBD/out.gcode\": "), std::string::npos) << result.message;
}

// Runs the write in a child whose file size is capped, so writes come up short and then fail;
// the cap dies with the child. The child starts as the program does, with SIGXFSZ at its default
// (which ends the process) until the program's own start sets it aside. Gives the child's
// message, or "" when it succeeded.
std::string WriteUnderSizeCap(const fs::path& target, const std::string& text, rlim_t cap) {
    int channel[2];
    if (pipe(channel) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (signal(SIGXFSZ, SIG_DFL) == SIG_ERR || !IgnoreFileSizeSignal()) _exit(4);
        const rlimit limit{cap, cap};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        const Result result = WriteOutput(target, text);
        const std::string message = result.ok ? "" : result.message;
        if (write(channel[1], message.data(), message.size()) < 0) _exit(3);
        _exit(0);
    }
    close(channel[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return message;
}

TEST_F(WriterFixture, FileSizeLimitLeavesOldFileAndNoTemporary) {
    const fs::path target = Folder() / "out.gcode";
    WriteFile(target, "old content");
    const std::string big(1 << 20, 'G');
    const std::string message = WriteUnderSizeCap(target, big, 64 * 1024);
    EXPECT_NE(message.find("the file is larger than the file-size limit allows"), std::string::npos) << message;
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    EXPECT_EQ(ReadFile(target), "old content");
    EXPECT_EQ(Names(), std::set<std::string>{"out.gcode"});

    const fs::path fresh = Folder() / "new.gcode";
    EXPECT_NE(WriteUnderSizeCap(fresh, big, 64 * 1024), "");
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(Names(), std::set<std::string>{"out.gcode"});
}

struct FolderChangeCase {
    const char* name;
    // What someone else does to the folder "chosen" while the file is written into it.
    std::function<void(const fs::path& root)> change;
    const char* failure;  // part of the message, or "" when the write succeeds
    // Checks what stands in the folder's new place, "moved".
    std::function<bool(const fs::path& moved)> landed;
    std::set<std::string> rootNames;
};

void PrintTo(const FolderChangeCase& c, std::ostream* os) { *os << c.name; }

class FolderChangedBeforeReplace : public WriterFixture, public testing::WithParamInterface<FolderChangeCase> {};

// The folder is moved between the temporary file's last byte and the rename, where no timing
// is needed to hit the gap; the file must then not be left behind in the moved folder.
TEST_P(FolderChangedBeforeReplace, LeavesNoTemporaryFile) {
    fs::create_directory(Folder() / "chosen");
    WriteFile(Folder() / "chosen" / "out.gcode", "old");
    const Result result =
        WriteOutput(Folder() / "chosen" / "out.gcode", Stitched, [&] { GetParam().change(Folder()); });
    if (*GetParam().failure) {
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find(GetParam().failure), std::string::npos) << result.message;
    } else {
        EXPECT_TRUE(result.ok) << result.message;
    }
    EXPECT_TRUE(GetParam().landed(Folder() / "moved"));
    EXPECT_EQ(NamesIn(Folder() / "moved"), std::set<std::string>{"out.gcode"});
    EXPECT_EQ(Names(), GetParam().rootNames);
}

void MoveChosen(const fs::path& root) { fs::rename(root / "chosen", root / "moved"); }

bool HoldsNewText(const fs::path& moved) { return ReadFile(moved / "out.gcode") == Stitched; }

const FolderChangeCase FolderChangeCases[] = {
    // the folder the user chose keeps its file, wherever it has gone
    {"MovedFolderGetsTheFile", MoveChosen, "", HoldsNewText, {"moved"}},
    // a new folder in the old place is not the one chosen, and gets nothing
    {"NewFolderInTheOldPlaceStaysEmpty",
     [](const fs::path& root) {
         MoveChosen(root);
         fs::create_directory(root / "chosen");
     },
     "",
     [](const fs::path& moved) { return HoldsNewText(moved) && fs::is_empty(moved.parent_path() / "chosen"); },
     {"chosen", "moved"}},
    // the rename fails in the moved folder, and the temporary file goes from there
    {"RenameFailsInTheMovedFolder",
     [](const fs::path& root) {
         MoveChosen(root);
         fs::remove(root / "moved" / "out.gcode");
         fs::create_directory(root / "moved" / "out.gcode");
         WriteFile(root / "moved" / "out.gcode" / "inside", "kept");
     },
     "Is a directory",
     [](const fs::path& moved) { return ReadFile(moved / "out.gcode" / "inside") == "kept"; },
     {"moved"}},
};

INSTANTIATE_TEST_SUITE_P(Changes, FolderChangedBeforeReplace, testing::ValuesIn(FolderChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WriterFixture, ReadOnlyFolderCreatesNothing) {
    AsUnprivilegedUser(Folder(), [&] {
        const fs::path target = Folder() / "out.gcode";
        WriteFile(target, "old");
        // Mode 0555 forbids creating or renaming entries but still allows listing and opening
        // them, so the checks below can read the folder. The file is made first, while that is
        // still possible.
        ASSERT_EQ(chmod(Folder().c_str(), 0555), 0);
        const Result result = WriteOutput(target, Stitched);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find("Permission denied"), std::string::npos) << result.message;
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_EQ(Names(), std::set<std::string>{"out.gcode"});
    });
}

TEST_F(WriterFixture, ReadOnlyFileIsNotReplaced) {
    AsUnprivilegedUser(Folder(), [&] {
        const fs::path target = Folder() / "out.gcode";
        WriteFile(target, "old");
        // The folder stays writable, and renaming over a file needs only the folder's permission,
        // so here the refusal has to come from the file's own mode.
        ASSERT_EQ(chmod(target.c_str(), 0444), 0);
        const Result result = WriteOutput(target, Stitched);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find("Permission denied"), std::string::npos) << result.message;
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_EQ(Names(), std::set<std::string>{"out.gcode"});
    });
}

}  // namespace
}  // namespace quorvane
