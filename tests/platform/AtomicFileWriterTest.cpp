#include "platform/AtomicFileWriter.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/ScopedFileSizeLimit.h"

namespace {

namespace fs = std::filesystem;

class AtomicFileWriterTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("atomic-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        target = (folder / "label.vlb").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    std::string target;
};

// Records the writer's disk calls by the files they touch, named from the
// test's folder ("." for the folder itself), a temporary's random letters
// shown as XXXXXX; then makes the system's call.
class DiskCallLog {
public:
    explicit DiskCallLog(fs::path folder) : folder(std::move(folder)) {}

    platform::AtomicFileWriter::DiskCalls Calls() {
        const platform::AtomicFileWriter::DiskCalls system =
            platform::AtomicFileWriter::DiskCalls::System();
        return {[this, system](int descriptor) {
                    const std::string open = "/proc/self/fd/" + std::to_string(descriptor);
                    calls.push_back("sync " + Name(fs::read_symlink(open)));
                    return system.sync(descriptor);
                },
                [this, system](const char* from, const char* to) {
                    calls.push_back("rename " + Name(from) + " " + Name(to));
                    return system.rename(from, to);
                }};
    }
    std::string Text() const {
        std::string text;
        for (const std::string& call : calls) {
            text += (text.empty() ? "" : ", ") + call;
        }
        return text;
    }

private:
    std::string Name(const fs::path& path) const {
        if (path == folder) {
            return ".";
        }
        std::string name = path.lexically_relative(folder).string();
        const std::size_t letters = std::string("XXXXXX").size();
        if (name.size() > letters + 1 && name[0] == '.' && name[name.size() - letters - 1] == '.') {
            name.replace(name.size() - letters, letters, "XXXXXX");
        }
        return name;
    }

    fs::path folder;
    std::vector<std::string> calls;
};

// A path's bytes as the writer is handed them.
wxString FileName(const std::string& bytes) {
    return wxString(bytes.c_str(), *wxConvFileName);
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Runs `body` in a child process as the user nobody (in no group but its own)
// and returns what it answered; "unreachable" when the child could not reach
// `folder` at all.
std::string AsNobody(const fs::path& folder, const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string answer = "cannot become nobody";
        if (::setgroups(0, nullptr) == 0 && ::setgid(kNoGroup) == 0 && ::setuid(kNobody) == 0) {
            answer = ::access(folder.c_str(), X_OK) == 0 ? body() : "unreachable";
        }
        const ssize_t written = ::write(pipeEnds[1], answer.data(), answer.size());
        ::_exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string answer;
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return answer;
}

// Saves `text` over `path`, telling what happened and the disk calls made:
// "saved: sync ...", or "refused <error>" / "failed <error>: <calls>".
std::string Save(const fs::path& folder, const std::string& path, const std::string& text) {
    DiskCallLog log(folder);
    platform::AtomicFileWriter writer(FileName(path), log.Calls());
    if (!writer.IsOk()) {
        return "refused " + std::string(std::strerror(writer.GetError()));
    }
    writer.GetStream().Write(text.data(), text.size());
    if (!writer.Commit()) {
        return "failed " + std::string(std::strerror(writer.GetError())) + ": " + log.Text();
    }
    return "saved: " + log.Text();
}

TEST_F(AtomicFileWriterTest, CommitPutsTheBytesInPlaceAndLeavesNoTemporary) {
    Write(target, "old contents");
    {
        platform::AtomicFileWriter writer(target);
        ASSERT_TRUE(writer.IsOk());
        writer.GetStream().Write("new", 3);
        // Until the commit the old file is what a reader sees.
        EXPECT_EQ(Read(target), "old contents");
        EXPECT_TRUE(writer.Commit());
    }
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(Entries(), std::vector<std::string>{"label.vlb"});
}

// A crash after the rename must find the new bytes under the name: they reach
// the disk before the rename, and the renamed entry after it.
TEST_F(AtomicFileWriterTest, SyncsTheBytesBeforeTheRenameAndTheFolderAfterIt) {
    const char* const expected =
        "saved: sync .label.vlb.XXXXXX, rename .label.vlb.XXXXXX label.vlb, sync .";
    EXPECT_EQ(Save(folder, target, "new label"), expected);  // a new file
    EXPECT_EQ(Save(folder, target, "newer"), expected);      // over an old one
    EXPECT_EQ(Read(target), "newer");
    EXPECT_EQ(Entries(), std::vector<std::string>{"label.vlb"});
}

// The longest names a folder takes still save, as new files and over old
// ones, through a temporary whose name, longer than the label's, is cut to
// fit.
TEST_F(AtomicFileWriterTest, LabelsWithTheLongestNamesSave) {
    std::string letters;
    while (letters.size() + 2 <= 250) {
        letters += "\xC3\xA9";
    }
    const std::string names[] = {
        std::string(243, 'n') + ".vlb",  // the temporary's name just fits
        std::string(244, 'n') + ".vlb",  // one byte too many for it
        std::string(251, 'n') + ".vlb",  // the longest a name can be
        letters + "n.vlb",               // two-byte letters up to the end
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const std::string path = (folder / name).string();
        EXPECT_EQ(Save(folder, path, "new").substr(0, 12), "saved: sync ");
        const std::string replaced = Save(folder, path, "newer");
        EXPECT_EQ(replaced.substr(0, 12), "saved: sync ");
        EXPECT_NE(replaced.find(", rename "), std::string::npos) << replaced;
        EXPECT_EQ(Read(path), "newer");
        EXPECT_EQ(Entries(), std::vector<std::string>{name});
        fs::remove(path);
    }
}

// A user's own file that a rename could not keep as it is (the user may not
// create files in its folder, or not give the new file the old one's group)
// is written over in place: same owner, group and permissions, new bytes.
// Only where that cannot be done either is the save refused, with the reason.
TEST_F(AtomicFileWriterTest, FilesARenameWouldChangeHandsAreWrittenInPlace) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs the administrator to act as another user";
    }
    const uid_t root = 0;
    const struct {
        const char* what;
        bool folderIsNobodys;
        bool fileExists;
        uid_t owner;
        gid_t group;
        mode_t mode;
        rlim_t sizeLimit;  // 0 for none
        const char* expected;
    } cases[] = {
        {"own file in the administrator's group, closed folder", false, true, kNobody, root, 0644,
         0, "saved: sync label.vlb"},
        {"own file in the administrator's group, own folder", true, true, kNobody, root, 0644, 0,
         "saved: sync label.vlb"},
        {"another's file open to all, closed folder", false, true, root, root, 0666, 0,
         "saved: sync label.vlb"},
        {"own file in its own group, own folder", true, true, kNobody, kNoGroup, 0640, 0,
         "saved: sync .label.vlb.XXXXXX, rename .label.vlb.XXXXXX label.vlb, sync ."},
        {"new file, closed folder", false, false, 0, 0, 0, 0, "refused Permission denied"},
        // No room for the new bytes: the old ones are put back.
        {"own file in the administrator's group, closed folder, full disk", false, true, kNobody,
         root, 0644, 1000, "failed File too large: sync label.vlb"},
    };
    const std::string old(100, 'o');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chown(folder.c_str(), c.folderIsNobodys ? kNobody : root, root), 0);
        if (c.fileExists) {
            Write(target, old);
            ASSERT_EQ(::chown(target.c_str(), c.owner, c.group), 0);
            ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        }
        const std::string answer = AsNobody(folder, [&] {
            if (c.sizeLimit != 0) {
                ::signal(SIGXFSZ, SIG_IGN);
                const struct rlimit limit = {c.sizeLimit, c.sizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            return Save(folder, target, std::string(5000, 'n'));
        });
        if (answer == "unreachable") {
            GTEST_SKIP() << "the user nobody cannot reach " << folder;
        }
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(Entries(), c.fileExists ? std::vector<std::string>{"label.vlb"}
                                          : std::vector<std::string>{});
        if (c.fileExists) {
            EXPECT_EQ(Read(target), c.sizeLimit != 0 ? old : std::string(5000, 'n'));
            struct stat info;
            ASSERT_EQ(::stat(target.c_str(), &info), 0);
            EXPECT_EQ(info.st_uid, c.owner);
            EXPECT_EQ(info.st_gid, c.group);
            EXPECT_EQ(info.st_mode & 07777, c.mode);
            fs::remove(target);
        }
    }
}

TEST_F(AtomicFileWriterTest, ReplacedFileKeepsItsPermissions) {
    Write(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    platform::AtomicFileWriter writer(target);
    writer.GetStream().Write("new", 3);
    ASSERT_TRUE(writer.Commit());
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(AtomicFileWriterTest, NewFileGetsTheUsualPermissionsNotTheTemporaryOnes) {
    const mode_t mask = ::umask(022);
    {
        platform::AtomicFileWriter writer(target);
        writer.GetStream().Write("new", 3);
        ASSERT_TRUE(writer.Commit());
    }
    ::umask(mask);
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(AtomicFileWriterTest, WriterDroppedWithoutCommitLeavesTheOldFileAlone) {
    Write(target, "old contents");
    {
        platform::AtomicFileWriter writer(target);
        writer.GetStream().Write("partial", 7);
    }
    EXPECT_EQ(Read(target), "old contents");
    EXPECT_EQ(Entries(), std::vector<std::string>{"label.vlb"});
}

TEST_F(AtomicFileWriterTest, FullDiskFailsTheCommitAndKeepsTheOldFile) {
    Write(target, "old contents");
    bool committed = true;
    {
        ScopedFileSizeLimit full(1000);
        ASSERT_TRUE(full.IsActive());
        platform::AtomicFileWriter writer(target);
        const std::string big(5000, 'x');
        writer.GetStream().Write(big.data(), big.size());
        committed = writer.Commit();
        // What the user is told: no room.
        EXPECT_EQ(writer.GetError(), EFBIG);
    }

    EXPECT_FALSE(committed);
    EXPECT_EQ(Read(target), "old contents");
    EXPECT_EQ(Entries(), std::vector<std::string>{"label.vlb"});
}

TEST_F(AtomicFileWriterTest, MissingFolderIsReportedNotWritten) {
    platform::AtomicFileWriter writer((folder / "gone" / "label.vlb").string());
    EXPECT_FALSE(writer.IsOk());
    EXPECT_FALSE(writer.Commit());
}

// The rename needs only the folder's permission, so without a check of its
// own the writer would replace files the user may not write.
TEST_F(AtomicFileWriterTest, RefusesATargetTheUserMayNotWrite) {
    const struct {
        const char* what;
        mode_t mode;
        bool otherOwner;
    } cases[] = {
        {"read-only", 0444, false},
        {"another user's", 0644, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(target, "old contents");
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        if (c.otherOwner && ::chown(target.c_str(), 65534, 65534) != 0) {
            ASSERT_EQ(errno, EPERM);  // only the administrator may give a file away
            continue;
        }
        {
            platform::AtomicFileWriter writer(target);
            EXPECT_FALSE(writer.IsOk());
            EXPECT_FALSE(writer.Commit());
        }
        EXPECT_EQ(Read(target), "old contents");
        struct stat info;
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        EXPECT_EQ(Entries(), std::vector<std::string>{"label.vlb"});
        fs::remove(target);
    }
}

TEST_F(AtomicFileWriterTest, WritesThroughASymbolicLinkToItsTarget) {
    fs::create_directories(folder / "real");
    const std::string real = (folder / "real" / "label.vlb").string();
    Write(real, "old contents");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    fs::create_symlink("real/label.vlb", target);
    {
        platform::AtomicFileWriter writer(target);
        ASSERT_TRUE(writer.IsOk());
        writer.GetStream().Write("new", 3);
        ASSERT_TRUE(writer.Commit());
    }
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(Read(real), "new");
    struct stat info;
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"label.vlb", "real"}));
    EXPECT_EQ(fs::directory_iterator(folder / "real")->path().filename(), "label.vlb");

    // A link to a file not yet there makes that file.
    fs::create_symlink("real/new.vlb", folder / "dangling.vlb");
    platform::AtomicFileWriter writer((folder / "dangling.vlb").string());
    ASSERT_TRUE(writer.IsOk());
    writer.GetStream().Write("made", 4);
    ASSERT_TRUE(writer.Commit());
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.vlb"));
    EXPECT_EQ(Read((folder / "real" / "new.vlb").string()), "made");
}

// Nothing can clean up after SIGKILL: what is left must say whose it is.
TEST_F(AtomicFileWriterTest, AKilledSaveLeavesAHiddenTemporaryNamedAfterTheLabel) {
    Write(target, "old contents");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::AtomicFileWriter writer(target);
        writer.GetStream().Write("partial", 7);
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Read(target), "old contents");
    const std::vector<std::string> names = Entries();
    ASSERT_EQ(names.size(), 2u);
    const std::string& left = names[0];  // a dot sorts first
    EXPECT_EQ(left.rfind(".label.vlb.", 0), 0u) << left;
    EXPECT_EQ(left.size(), std::string(".label.vlb.XXXXXX").size()) << left;
}

// Leaves a temporary as a save killed while writing does; its name.
std::string KillASave(const fs::path& folder, const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        platform::AtomicFileWriter writer(FileName(path));
        writer.GetStream().Write("partial", 7);
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string prefix = "." + fs::path(path).filename().string().substr(0, 10);
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) {
            return name;
        }
    }
    return std::string();
}

// The next save of the label removes what killed saves left of it, and
// nothing else: not another label's, not a file that only looks alike, not
// another user's, not the temporary of a save still running.
TEST_F(AtomicFileWriterTest, ASaveRemovesTemporariesKilledSavesLeftOfTheSameLabel) {
    std::string letters;  // two-byte letters up to the longest name
    while (letters.size() + 2 <= 250) {
        letters += "\xC3\xA9";
    }
    const std::string names[] = {"label.vlb", std::string(251, 'n') + ".vlb", letters + "n.vlb"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const std::string path = (folder / name).string();
        Write(path, "old contents");
        const std::string stale = KillASave(folder, path);
        ASSERT_FALSE(stale.empty());
        // A name cut to fit is cut between letters.
        EXPECT_FALSE(wxString::FromUTF8(stale).empty());
        const std::string otherLabel = KillASave(folder, (folder / "other.vlb").string());
        ASSERT_FALSE(otherLabel.empty());
        std::vector<std::string> kept = {otherLabel};
        const std::string stem = stale.substr(0, stale.size() - 6);
        std::vector<std::string> alikes = {stem + "Ab3d5", stem + "Ab-d5F"};
        if (stem.size() + 7 <= 255) {
            alikes.push_back(stem + "Ab3d5Fg");
        }
        for (const std::string& alike : alikes) {
            Write((folder / alike).string(), "mine");
            kept.push_back(alike);
        }
        if (::geteuid() == 0) {
            const std::string others = stem + "Zz9Zz9";
            Write((folder / others).string(), "someone else's");
            ASSERT_EQ(::chown((folder / others).c_str(), kNobody, kNoGroup), 0);
            kept.push_back(others);
        }
        platform::AtomicFileWriter running(FileName(path));
        ASSERT_TRUE(running.IsOk());
        running.GetStream().Write("second", 6);
        const std::vector<std::string> whileRunning = Entries();

        platform::AtomicFileWriter writer(FileName(path));
        writer.GetStream().Write("new", 3);
        ASSERT_TRUE(writer.Commit());

        EXPECT_EQ(Read(path), "new");
        std::vector<std::string> expected = whileRunning;
        expected.erase(std::find(expected.begin(), expected.end(), stale));
        EXPECT_EQ(Entries(), expected);
        for (const std::string& name : kept) {
            EXPECT_NE(std::find(expected.begin(), expected.end(), name), expected.end()) << name;
        }
        // The running save was left alone and still ends well.
        ASSERT_TRUE(running.Commit());
        EXPECT_EQ(Read(path), "second");
        for (const std::string& name : kept) {
            fs::remove(folder / name);
        }
        fs::remove(folder / "other.vlb");
        fs::remove(path);
        EXPECT_EQ(Entries(), std::vector<std::string>{});
    }
}

}  // namespace
