#include "platform/AtomicFileWriter.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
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

}  // namespace
