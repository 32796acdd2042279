#include "platform/AtomicFileWriter.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <sys/stat.h>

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

}  // namespace
