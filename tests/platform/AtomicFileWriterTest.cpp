#include "platform/AtomicFileWriter.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/FileDescriptor.h"
#include "support/ChildProcess.h"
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

// How a saved file of this program starts: its format's signature.
const std::string kLabelStart("\x04\0\0\0VKL3", 8);

// The name a save marks its temporaries with, before their random letters.
const char kMark[] = ".calvenor-save-";

// The file an open descriptor is, as /proc tells it.
fs::path OpenFile(int descriptor) {
    return fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor));
}

// Records the writer's disk calls by the files they touch, named from the
// test's folder ("." for the folder itself, "(unnamed)" for a file without a
// name), a temporary's random letters shown as XXXXXX; then makes the
// system's call. Made without unnamed files, it answers an O_TMPFILE open as
// a file system that has none.
class DiskCallLog {
public:
    explicit DiskCallLog(fs::path folder, bool unnamedFiles = true)
        : folder(std::move(folder)), unnamedFiles(unnamedFiles) {}

    platform::AtomicFileWriter::DiskCalls Calls() {
        platform::AtomicFileWriter::DiskCalls made =
            platform::AtomicFileWriter::DiskCalls::System();
        const platform::AtomicFileWriter::DiskCalls system = made;
        made.sync = [this, system](int descriptor) {
            calls.push_back("sync " + Name(OpenFile(descriptor)));
            return system.sync(descriptor);
        };
        made.rename = [this, system](const char* from, const char* to) {
            calls.push_back("rename " + Name(from) + " " + Name(to));
            return system.rename(from, to);
        };
        if (!unnamedFiles) {
            made.open = [system](const char* path, int flags, mode_t mode) {
                if ((flags & O_TMPFILE) == O_TMPFILE) {
                    errno = EOPNOTSUPP;
                    return -1;
                }
                return system.open(path, flags, mode);
            };
        }
        return made;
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
        const std::string unnamed = " (deleted)";
        const std::string file = fs::path(name).filename().string();
        if (file[0] == '#' && file.size() > unnamed.size() &&
            file.compare(file.size() - unnamed.size(), unnamed.size(), unnamed) == 0) {
            return "(unnamed)";
        }
        const std::size_t letters = std::string("XXXXXX").size();
        const std::size_t mark = name.rfind(kMark);
        if (mark != std::string::npos && mark + std::strlen(kMark) + letters == name.size()) {
            name.replace(name.size() - letters, letters, "XXXXXX");
        }
        return name;
    }

    fs::path folder;
    bool unnamedFiles;
    std::vector<std::string> calls;
};

// A path's bytes as the writer is handed them.
wxString FileName(const std::string& bytes) {
    return wxString(bytes.c_str(), *wxConvFileName);
}

// Saves `text` over `path`, telling what happened and the disk calls made:
// "saved: sync ...", or "refused <error>" / "failed <error>: <calls>", with
// " (old bytes in <copy>)" where the writer names one and " (no copy in
// <folder>)" where it could not make one. `adjust` changes the disk calls.
std::string Save(const fs::path& folder, const std::string& path, const std::string& text,
                 bool unnamedFiles = true,
                 const std::function<void(platform::AtomicFileWriter::DiskCalls&)>& adjust = {}) {
    DiskCallLog log(folder, unnamedFiles);
    platform::AtomicFileWriter::DiskCalls calls = log.Calls();
    if (adjust) {
        adjust(calls);
    }
    platform::AtomicFileWriter writer(FileName(path), calls);
    if (!writer.IsOk()) {
        return "refused " + std::string(std::strerror(writer.GetError()));
    }
    writer.GetStream().Write(text.data(), text.size());
    if (!writer.Commit()) {
        const std::string copy(writer.GetOldBytesCopy().fn_str());
        const std::string copyFolder(writer.GetFailedCopyFolder().fn_str());
        return "failed " + std::string(std::strerror(writer.GetError())) + ": " + log.Text() +
               (copy.empty() ? "" : " (old bytes in " + copy + ")") +
               (copyFolder.empty() ? "" : " (no copy in " + copyFolder + ")");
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
// the disk before the rename, and the renamed entry after it; also where the
// file system makes no unnamed files.
TEST_F(AtomicFileWriterTest, SyncsTheBytesBeforeTheRenameAndTheFolderAfterIt) {
    const char* const unnamed =
        "saved: sync (unnamed), rename .label.vlb.calvenor-save-XXXXXX label.vlb, sync .";
    EXPECT_EQ(Save(folder, target, "new label"), unnamed);  // a new file
    EXPECT_EQ(Save(folder, target, "newer"), unnamed);      // over an old one
    EXPECT_EQ(Read(target), "newer");
    EXPECT_EQ(Save(folder, target, "newest", false),
              "saved: sync .label.vlb.calvenor-save-XXXXXX, rename "
              ".label.vlb.calvenor-save-XXXXXX label.vlb, sync .");
    EXPECT_EQ(Read(target), "newest");
    EXPECT_EQ(Entries(), std::vector<std::string>{"label.vlb"});
}

// A save whose renamed entry may not last must not say it was saved.
TEST_F(AtomicFileWriterTest, AFolderThatCannotBeSyncedFailsTheSave) {
    Write(target, "old");
    platform::AtomicFileWriter::DiskCalls calls = platform::AtomicFileWriter::DiskCalls::System();
    calls.sync = [](int descriptor) {
        struct stat info;
        if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
            errno = EIO;
            return -1;
        }
        return ::fsync(descriptor);
    };
    platform::AtomicFileWriter writer(target, calls);
    ASSERT_TRUE(writer.IsOk());
    writer.GetStream().Write("new", 3);
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.GetError(), EIO);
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
        std::string(229, 'n') + ".vlb",  // the temporary's name just fits
        std::string(230, 'n') + ".vlb",  // one byte too many for it
        std::string(251, 'n') + ".vlb",  // the longest a name can be
        letters + "n.vlb",               // two-byte letters up to the end
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const std::string path = (folder / name).string();
        for (const bool unnamedFiles : {true, false}) {
            EXPECT_EQ(Save(folder, path, "new", unnamedFiles).substr(0, 12), "saved: sync ");
            const std::string replaced = Save(folder, path, "newer", unnamedFiles);
            EXPECT_EQ(replaced.substr(0, 12), "saved: sync ");
            EXPECT_NE(replaced.find(", rename "), std::string::npos) << replaced;
            EXPECT_EQ(Read(path), "newer");
            EXPECT_EQ(Entries(), std::vector<std::string>{name});
            fs::remove(path);
        }
    }
}

// The cache folder the tests' saves as nobody keep copies in, made anew
// (inside the test's folder, so the disk calls name it from there).
fs::path NobodysCache(const fs::path& folder) {
    const fs::path cache = folder / "cache";
    fs::remove_all(cache);
    fs::create_directories(cache);
    EXPECT_EQ(::chown(cache.c_str(), kNobody, kNoGroup), 0);
    return cache;
}

// Everything in the folder a save keeps its copies in under `cache`.
std::vector<std::string> CacheEntries(const fs::path& cache) {
    std::vector<std::string> names;
    if (fs::exists(cache / "calvenor")) {
        for (const auto& entry : fs::directory_iterator(cache / "calvenor")) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Whether `name` is a copy of `path`'s old bytes in the cache as the user
// should find it: the path, '/' written as '%', as much of its end as fits,
// then the mark, a digest of 32 hex letters and the label's own ending.
bool IsCacheCopyOf(const std::string& name, const fs::path& path) {
    std::string escaped =
        fs::canonical(path.parent_path()).string() + "/" + path.filename().string();
    std::replace(escaped.begin(), escaped.end(), '/', '%');
    const std::string mark = ".calvenor-old-";
    const std::size_t at = name.rfind(mark);
    const std::size_t digest = at + mark.size();
    if (at == std::string::npos || at == 0 || name.size() != digest + 32 + 4 ||
        name.compare(name.size() - 4, 4, ".vlb") != 0 ||
        !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(digest), name.end() - 4,
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
        return false;
    }
    const std::string tail = name.substr(0, at);
    return escaped.size() >= tail.size() &&
           escaped.compare(escaped.size() - tail.size(), tail.size(), tail) == 0;
}

// Where a save written in place is killed.
enum class InPlaceKill { kWhileCopying, kBeforeTheRewrite, kDuringTheRewrite, kAfterTheRewrite };

// Disk calls that kill the saving process at `point` of a save written in
// place over the file named `label`: half-way through a write, or right after
// the label's sync.
std::function<void(platform::AtomicFileWriter::DiskCalls&)> KillAt(
    InPlaceKill point, const std::string& label = "label.vlb") {
    return [point, label](platform::AtomicFileWriter::DiskCalls& calls) {
        const platform::AtomicFileWriter::DiskCalls made = calls;
        calls.write = [=](int descriptor, const void* bytes, size_t count, off_t at) {
            const bool toLabel = OpenFile(descriptor).filename() == label;
            if (toLabel && point == InPlaceKill::kBeforeTheRewrite) {
                ::_exit(0);
            }
            if ((toLabel && point == InPlaceKill::kDuringTheRewrite) ||
                (!toLabel && point == InPlaceKill::kWhileCopying)) {
                made.write(descriptor, bytes, count / 2, at);
                ::_exit(0);
            }
            return made.write(descriptor, bytes, count, at);
        };
        calls.sync = [=](int descriptor) {
            const int synced = made.sync(descriptor);
            if (point == InPlaceKill::kAfterTheRewrite &&
                OpenFile(descriptor).filename() == label) {
                ::_exit(0);
            }
            return synced;
        };
    };
}

// Saves as nobody, copies kept in `cache`: what Save answers, "" when the save
// was killed.
std::string SaveAsNobody(
    const fs::path& folder, const fs::path& cache, const std::string& path, const std::string& text,
    bool unnamedFiles = true,
    const std::function<void(platform::AtomicFileWriter::DiskCalls&)>& adjust = {}) {
    return AsNobody(folder, [&] {
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        return Save(folder, path, text, unnamedFiles, adjust);
    });
}

// The kept copy of `path` the user nobody would be told of.
std::string CopyFoundByNobody(const fs::path& folder, const fs::path& cache,
                              const std::string& path) {
    return AsNobody(folder, [&] {
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        return std::string(platform::AtomicFileWriter::FindOldBytesCopy(FileName(path)).fn_str());
    });
}

// A user's own file that a rename could not keep as it is (the user may not
// create files in its folder, or not give the new file the old one's group)
// is written over in place: same owner, group and permissions, new bytes,
// after a copy of the old ones was synced beside it or, in a closed folder, in
// the user's cache. Only where that cannot be done either is the save
// refused, with the reason.
TEST_F(AtomicFileWriterTest, FilesARenameWouldChangeHandsAreWrittenInPlace) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs the administrator to act as another user";
    }
    const uid_t root = 0;
    const fs::path cache = folder / "cache";
    // The copy is named only once it is whole, and its folder synced then.
    const std::string inCache = "sync cache, sync (unnamed), sync cache/calvenor";
    const struct {
        const char* what;
        bool folderIsNobodys;
        bool fileExists;
        uid_t owner;
        gid_t group;
        mode_t mode;
        rlim_t sizeLimit;  // 0 for none
        std::string expected;
    } cases[] = {
        {"own file in the administrator's group, closed folder", false, true, kNobody, root, 0644,
         0, "saved: " + inCache + ", sync label.vlb"},
        {"own file in the administrator's group, own folder", true, true, kNobody, root, 0644, 0,
         "saved: sync (unnamed), sync ., sync label.vlb"},
        {"another's file open to all, closed folder", false, true, root, root, 0666, 0,
         "saved: " + inCache + ", sync label.vlb"},
        {"own file in its own group, own folder", true, true, kNobody, kNoGroup, 0640, 0,
         "saved: sync (unnamed), rename .label.vlb.calvenor-save-XXXXXX label.vlb, sync ."},
        {"new file, closed folder", false, false, 0, 0, 0, 0, "refused Permission denied"},
        // No room for the new bytes: the old ones are put back.
        {"own file in the administrator's group, closed folder, full disk", false, true, kNobody,
         root, 0644, 1000, "failed File too large: " + inCache + ", sync label.vlb"},
    };
    const std::string old(100, 'o');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chown(folder.c_str(), c.folderIsNobodys ? kNobody : root, root), 0);
        NobodysCache(folder);
        if (c.fileExists) {
            Write(target, old);
            ASSERT_EQ(::chown(target.c_str(), c.owner, c.group), 0);
            ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        }
        const std::string answer = AsNobody(folder, [&] {
            ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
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
        // No copy stays behind.
        EXPECT_EQ(Entries(), c.fileExists ? (std::vector<std::string>{"cache", "label.vlb"})
                                          : std::vector<std::string>{"cache"});
        EXPECT_EQ(CacheEntries(cache), std::vector<std::string>{});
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

// A save written in place and killed anywhere leaves the label whole old,
// whole new, or its old bytes whole in their copy; the next save finds that
// copy, names it, and leaves it and the label as they are. A copy is named
// only once it is whole: killed while it is written, it leaves nothing in the
// next save's way (or a marked temporary that save removes).
TEST_F(AtomicFileWriterTest, AKilledSaveInPlaceLeavesTheOldBytesWhole) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs the administrator to act as another user";
    }
    const struct {
        const char* what;
        InPlaceKill point;
        bool labelOld;  // else new, or neither (mixed) where the copy is whole
        bool labelNew;
        bool copyKept;
    } points[] = {
        {"while the copy is written", InPlaceKill::kWhileCopying, true, false, false},
        {"before the rewrite", InPlaceKill::kBeforeTheRewrite, true, false, true},
        {"during the rewrite", InPlaceKill::kDuringTheRewrite, false, false, true},
        {"after the new bytes were synced", InPlaceKill::kAfterTheRewrite, false, true, true},
    };
    const fs::path cache = folder / "cache";
    const std::string old = kLabelStart + std::string(20000, 'o');
    for (const bool closedFolder : {false, true}) {
        for (const bool unnamedFiles : {true, false}) {
            for (const std::size_t size : {std::size_t(50000), std::size_t(5000)}) {
                for (const auto& p : points) {
                    SCOPED_TRACE(std::string(p.what) + (closedFolder ? ", closed folder" : "") +
                                 (unnamedFiles ? "" : ", no unnamed files") + ", new size " +
                                 std::to_string(size));
                    ASSERT_EQ(::chown(folder.c_str(), closedFolder ? 0 : kNobody, 0), 0);
                    NobodysCache(folder);
                    Write(target, old);
                    ASSERT_EQ(::chown(target.c_str(), kNobody, 0), 0);
                    const std::string updated = kLabelStart + std::string(size - 8, 'n');
                    const std::string answer =
                        SaveAsNobody(folder, cache, target, updated, unnamedFiles, KillAt(p.point));
                    if (answer == "unreachable") {
                        GTEST_SKIP() << "the user nobody cannot reach " << folder;
                    }
                    ASSERT_EQ(answer, "");  // killed
                    const std::string label = Read(target);
                    EXPECT_EQ(label == old, p.labelOld);
                    EXPECT_EQ(label == updated, p.labelNew);

                    std::string copy;
                    if (closedFolder) {
                        for (const std::string& name : CacheEntries(cache)) {
                            if (name[0] != '.') {
                                EXPECT_TRUE(copy.empty()) << name;
                                EXPECT_TRUE(IsCacheCopyOf(name, target)) << name;
                                copy = (cache / "calvenor" / name).string();
                            }
                        }
                    } else if (fs::exists(target + ".calvenor-old.vlb")) {
                        copy = target + ".calvenor-old.vlb";
                    }
                    EXPECT_EQ(!copy.empty(), p.copyKept);
                    EXPECT_EQ(CopyFoundByNobody(folder, cache, target), copy);
                    if (!p.copyKept) {
                        EXPECT_EQ(SaveAsNobody(folder, cache, target, "newer").substr(0, 6),
                                  "saved:");
                        EXPECT_EQ(Read(target), "newer");
                        // Nothing is left of the killed save's copy.
                        EXPECT_EQ(Entries(), (std::vector<std::string>{"cache", "label.vlb"}));
                        EXPECT_EQ(CacheEntries(cache), std::vector<std::string>{});
                        continue;
                    }
                    EXPECT_EQ(Read(copy), old);
                    EXPECT_EQ(SaveAsNobody(folder, cache, target, "newer"),
                              "failed File exists:  (old bytes in " + copy + ")");
                    EXPECT_EQ(Read(target), label);
                    EXPECT_EQ(Read(copy), old);
                    fs::remove(copy);
                }
            }
        }
    }
}

// Two labels never share a copy in the cache: not where '%' stands for '/' in
// one path and is a letter of the other's, not where the paths differ only in
// the front that is cut to fit the name limit. Each label's stopped save keeps
// a copy of its own, and each is found for its own label.
TEST_F(AtomicFileWriterTest, CopiesOfDifferentLabelsInTheCacheNeverShareAName) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs the administrator to act as another user";
    }
    const std::string deep(240, 'd');
    const struct {
        const char* what;
        fs::path first;
        fs::path second;
    } pairs[] = {
        {"'%' in a name", fs::path("a%b") / "cover.vlb", fs::path("a") / "b" / "cover.vlb"},
        {"paths alike in their last 255 bytes", fs::path("one") / deep / "cover.vlb",
         fs::path("two") / deep / "cover.vlb"},
    };
    const fs::path cache = folder / "cache";
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.what);
        NobodysCache(folder);
        std::vector<std::string> copies;
        for (const fs::path& relative : {pair.first, pair.second}) {
            // Its folder closed to the user, so its copy goes to the cache.
            const fs::path path = folder / relative;
            fs::create_directories(path.parent_path());
            Write(path.string(), kLabelStart + "old " + relative.string());
            ASSERT_EQ(::chown(path.c_str(), kNobody, 0), 0);
            const std::string answer =
                SaveAsNobody(folder, cache, path.string(), kLabelStart + "new", true,
                             KillAt(InPlaceKill::kBeforeTheRewrite, "cover.vlb"));
            if (answer == "unreachable") {
                GTEST_SKIP() << "the user nobody cannot reach " << folder;
            }
            EXPECT_EQ(answer, "");  // killed, not refused for the other's copy
            copies.push_back(CopyFoundByNobody(folder, cache, path.string()));
            ASSERT_FALSE(copies.back().empty());
            EXPECT_TRUE(IsCacheCopyOf(fs::path(copies.back()).filename().string(), path));
            EXPECT_EQ(Read(copies.back()), kLabelStart + "old " + relative.string());
        }
        EXPECT_NE(copies[0], copies[1]);
        EXPECT_EQ(CacheEntries(cache).size(), 2u);
        fs::remove_all(folder / *pair.first.begin());
        fs::remove_all(folder / *pair.second.begin());
    }
}

// Only a copy this program kept stops a save: a file that merely has a copy's
// name, or is the user's backup under the usual "~" name, is not one, is left
// alone, and the copy goes to the cache instead.
TEST_F(AtomicFileWriterTest, OnlyItsOwnCopyStopsASave) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs the administrator to act as another user";
    }
    const std::string copyName = "label.vlb.calvenor-old.vlb";
    const uid_t someoneElse = 12345;
    const std::string old = kLabelStart + "old";
    const auto file = [](const std::string& text, uid_t owner, mode_t mode) {
        return [=](const fs::path& path) {
            Write(path.string(), text);
            EXPECT_EQ(::chown(path.c_str(), owner, kNoGroup), 0);
            EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        };
    };
    enum Folder { kOwn, kClosed, kShared };
    const std::string beside = "saved: sync (unnamed), sync ., sync label.vlb";
    const std::string inCache =
        "saved: sync cache, sync (unnamed), sync cache/calvenor, sync label.vlb";
    const struct {
        const char* what;
        Folder folderKind;
        std::string name;
        std::function<void(const fs::path&)> make;
        std::string expected;  // "" for: refused, naming the file
    } cases[] = {
        {"the user's own backup", kOwn, "label.vlb~", file(old, kNobody, 0600), beside},
        {"another user's file, closed folder", kClosed, copyName, file(old, someoneElse, 0600),
         inCache},
        {"another user's file, shared folder", kShared, copyName, file(old, someoneElse, 0600),
         inCache},
        {"readable by others", kOwn, copyName, file(old, kNobody, 0644), inCache},
        {"another label's start", kOwn, copyName, file("not a label", kNobody, 0600), inCache},
        {"with a second name", kOwn, copyName,
         [&](const fs::path& path) {
             file(old, kNobody, 0600)(folder / "elsewhere.vlb");
             fs::create_hard_link(folder / "elsewhere.vlb", path);
         },
         inCache},
        {"a link to a copy", kOwn, copyName,
         [&](const fs::path& path) {
             file(old, kNobody, 0600)(folder / "elsewhere.vlb");
             fs::create_symlink("elsewhere.vlb", path);
         },
         inCache},
        {"a folder", kOwn, copyName, [](const fs::path& path) { fs::create_directory(path); },
         inCache},
        {"its own copy", kOwn, copyName, file(old + " whole", kNobody, 0600), ""},
    };
    const fs::path cache = folder / "cache";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(folder)) {
            fs::remove_all(entry.path());
        }
        ASSERT_EQ(::chown(folder.c_str(), c.folderKind == kOwn ? kNobody : 0, 0), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderKind == kShared ? 01777 : 0755), 0);
        NobodysCache(folder);
        Write(target, old);
        // In the administrator's group: a rename would hand it to nobody's.
        ASSERT_EQ(::chown(target.c_str(), kNobody, 0), 0);
        const fs::path other = folder / c.name;
        c.make(other);
        const std::string before = fs::is_regular_file(other) ? Read(other.string()) : "";
        const std::vector<std::string> entries = Entries();

        const std::string found = CopyFoundByNobody(folder, cache, target);
        if (found == "unreachable") {
            GTEST_SKIP() << "the user nobody cannot reach " << folder;
        }
        EXPECT_EQ(found, c.expected.empty() ? other.string() : "");
        const std::string answer = SaveAsNobody(folder, cache, target, kLabelStart + "new");
        if (c.expected.empty()) {
            EXPECT_EQ(answer, "failed File exists:  (old bytes in " + other.string() + ")");
            EXPECT_EQ(Read(target), old);
        } else {
            EXPECT_EQ(answer, c.expected);
            EXPECT_EQ(Read(target), kLabelStart + "new");
        }
        EXPECT_EQ(Entries(), entries);
        EXPECT_EQ(CacheEntries(cache), std::vector<std::string>{});
        if (fs::is_regular_file(other)) {
            EXPECT_EQ(Read(other.string()), before);
        }
    }
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
}

// When the label must be written in place and its folder is closed, a cache
// folder that is closed or full refuses the save, which says which folder,
// and the label stays as it was.
TEST_F(AtomicFileWriterTest, ACacheThatCannotKeepTheCopyRefusesTheSaveNamingIt) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs the administrator to act as another user";
    }
    const fs::path cache = folder / "cache";
    const std::string copies = (cache / "calvenor").string();
    const std::string old = kLabelStart + std::string(20000, 'o');
    const struct {
        const char* what;
        bool full;  // else closed
        std::string expected;
    } cases[] = {
        {"closed", false, "failed Permission denied:  (no copy in " + copies + ")"},
        {"full", true, "failed No space left on device: sync cache (no copy in " + copies + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(cache);
        fs::create_directories(cache);  // the administrator's: closed to nobody
        Write(target, old);
        ASSERT_EQ(::chown(target.c_str(), kNobody, 0), 0);
        const std::string answer = AnswerFromChild([&] {
            // A small file system of its own, seen only by this process.
            if (c.full && (::unshare(CLONE_NEWNS) != 0 ||
                           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                           ::mount("tmpfs", cache.c_str(), "tmpfs", 0, "size=4k,mode=0777") != 0)) {
                return "no file system of its own: " + std::string(std::strerror(errno));
            }
            return SaveAsNobody(folder, cache, target, kLabelStart + "new");
        });
        if (answer.rfind("no file system", 0) == 0) {
            GTEST_SKIP() << answer;
        }
        if (answer == "unreachable") {
            GTEST_SKIP() << "the user nobody cannot reach " << folder;
        }
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(Read(target), old);
        EXPECT_EQ(Entries(), (std::vector<std::string>{"cache", "label.vlb"}));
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

// Where a save is killed: while it writes its bytes, or at its rename, when
// its temporary has just been given a name.
enum class KilledAt { kWriting, kRename };

// Kills a save of `text` to `path` at `point`; the name of what it left in
// `folder`, or "" when it left nothing.
std::string KillASave(const fs::path& folder, const std::string& path, KilledAt point,
                      bool unnamedFiles = true, const std::string& text = kLabelStart + "partial") {
    const std::vector<fs::path> before(fs::directory_iterator(folder), {});
    AnswerFromChild([&] {
        DiskCallLog log(folder, unnamedFiles);
        platform::AtomicFileWriter::DiskCalls calls = log.Calls();
        calls.rename = [](const char*, const char*) {
            ::kill(::getpid(), SIGKILL);
            return -1;
        };
        platform::AtomicFileWriter writer(FileName(path), calls);
        writer.GetStream().Write(text.data(), text.size());
        if (point == KilledAt::kRename) {
            writer.Commit();
        }
        ::kill(::getpid(), SIGKILL);
        return std::string();
    });
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (std::find(before.begin(), before.end(), entry.path()) == before.end()) {
            return entry.path().filename().string();
        }
    }
    return std::string();
}

// Nothing can clean up after SIGKILL: a save killed while writing leaves
// nothing, or, where the file system makes no unnamed files, a hidden
// temporary marked as this program's; the next save removes it.
TEST_F(AtomicFileWriterTest, AKilledSaveLeavesNothingOrAMarkedTemporaryTheNextSaveRemoves) {
    Write(target, "old contents");
    EXPECT_EQ(KillASave(folder, target, KilledAt::kWriting), "");
    EXPECT_EQ(Read(target), "old contents");
    EXPECT_EQ(Entries(), std::vector<std::string>{"label.vlb"});

    for (const KilledAt point : {KilledAt::kWriting, KilledAt::kRename}) {
        Write(target, "old contents");
        const std::string left = KillASave(folder, target, point, false);
        EXPECT_EQ(left.rfind(".label.vlb.calvenor-save-", 0), 0u) << left;
        EXPECT_EQ(left.size(), std::string(".label.vlb.calvenor-save-XXXXXX").size()) << left;
        EXPECT_EQ(Read(target), "old contents");
        EXPECT_EQ(Entries(), (std::vector<std::string>{left, "label.vlb"}));
        EXPECT_EQ(Save(folder, target, kLabelStart + "new", false).substr(0, 6), "saved:");
        EXPECT_EQ(Entries(), std::vector<std::string>{"label.vlb"});
    }
    // Killed before it wrote a byte: an empty temporary, which holds nothing
    // to lose.
    const std::string empty = KillASave(folder, target, KilledAt::kWriting, false, "");
    EXPECT_EQ(fs::file_size(folder / empty), 0u);
    EXPECT_EQ(Save(folder, target, kLabelStart + "new").substr(0, 6), "saved:");
    EXPECT_EQ(Entries(), std::vector<std::string>{"label.vlb"});
}

// The next save of the label removes what killed saves left of it, also
// under the longest names, and nothing else: not another label's, not a file
// that only looks alike, not another user's, not the temporary of a save
// still running.
TEST_F(AtomicFileWriterTest, ASaveRemovesTemporariesKilledSavesLeftOfTheSameLabel) {
    std::string letters;  // two-byte letters up to the longest name
    while (letters.size() + 2 <= 250) {
        letters += "\xC3\xA9";
    }
    const std::string names[] = {"label.vlb", std::string(251, 'n') + ".vlb", letters + "n.vlb"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const std::string path = (folder / name).string();
        Write(path, kLabelStart + "old contents");
        const std::string stale = KillASave(folder, path, KilledAt::kRename);
        ASSERT_FALSE(stale.empty());
        // A name cut to fit is cut between letters.
        EXPECT_FALSE(wxString::FromUTF8(stale).empty());
        const std::string otherLabel =
            KillASave(folder, (folder / "other.vlb").string(), KilledAt::kRename);
        ASSERT_FALSE(otherLabel.empty());
        std::vector<std::string> kept = {otherLabel};
        const std::string stem = stale.substr(0, stale.size() - 6);
        std::vector<std::string> alikes = {stem + "Ab3d5", stem + "Ab-d5F"};
        if (stem.size() + 7 <= 255) {
            alikes.push_back(stem + "Ab3d5Fg");
        }
        for (const std::string& alike : alikes) {
            Write((folder / alike).string(), kLabelStart + "mine");
            kept.push_back(alike);
        }
        if (::geteuid() == 0) {
            const std::string others = stem + "Zz9Zz9";
            Write((folder / others).string(), kLabelStart + "someone else's");
            ASSERT_EQ(::chown((folder / others).c_str(), kNobody, kNoGroup), 0);
            kept.push_back(others);
        }
        for (const bool unnamedFiles : {true, false}) {
            DiskCallLog log(folder, unnamedFiles);
            platform::AtomicFileWriter running(FileName(path), log.Calls());
            ASSERT_TRUE(running.IsOk());
            running.GetStream().Write("second", 6);
            const std::vector<std::string> whileRunning = Entries();

            platform::AtomicFileWriter writer(FileName(path));
            writer.GetStream().Write((kLabelStart + "new").data(), kLabelStart.size() + 3);
            ASSERT_TRUE(writer.Commit());

            EXPECT_EQ(Read(path), kLabelStart + "new");
            std::vector<std::string> expected = whileRunning;
            const auto gone = std::find(expected.begin(), expected.end(), stale);
            if (gone != expected.end()) {
                expected.erase(gone);
            }
            EXPECT_EQ(Entries(), expected);
            for (const std::string& name : kept) {
                EXPECT_NE(std::find(expected.begin(), expected.end(), name), expected.end())
                    << name;
            }
            // The running save was left alone and still ends well.
            ASSERT_TRUE(running.Commit());
            EXPECT_EQ(Read(path), "second");
        }
        for (const std::string& name : kept) {
            fs::remove(folder / name);
        }
        fs::remove(folder / "other.vlb");
        fs::remove(path);
        EXPECT_EQ(Entries(), std::vector<std::string>{});
    }
}

// Whatever is not a killed save's own leftover survives a save, however much
// its name looks like one: a name's shape proves nothing.
TEST_F(AtomicFileWriterTest, ASaveLeavesEveryNeighbourThatIsNotItsOwnLeftover) {
    Write(target, kLabelStart + "old");
    const fs::path notes = folder / "notes.txt";
    Write(notes.string(), kLabelStart + "notes");
    const std::string marked = std::string(".label.vlb") + kMark;
    const auto file = [](const std::string& text) {
        return [text](const fs::path& path) { Write(path.string(), text); };
    };
    const auto hardLink = [&](const fs::path& path) { fs::create_hard_link(notes, path); };
    std::vector<platform::FileDescriptor> held;
    const struct {
        std::string name;
        std::function<void(const fs::path&)> make;
        bool needsAdministrator;
    } neighbours[] = {
        {".label.vlb.backup", file(kLabelStart + "the user's backup"), false},
        {".label.vlb.notes1", file(kLabelStart + "the user's notes"), false},
        // Another program's copy in the making, open without a lock (rsync's
        // shape).
        {".label.vlb.Rs9ync",
         [&](const fs::path& path) {
             Write(path.string(), kLabelStart + "rsync's");
             held.emplace_back(::open(path.c_str(), O_RDONLY));
         },
         false},
        {".label.vlb.Hl1nk2", hardLink, false},
        {".label.vlb.Ab3d5F", file(kLabelStart + "a name of the old shape"), false},
        {".other.vlb" + std::string(kMark) + "Ab3d5F", file(kLabelStart + "another label's"),
         false},
        {marked + "Hl1nk2", hardLink, false},
        {marked + "Link01", [&](const fs::path& path) { fs::create_symlink(notes, path); }, false},
        {marked + "Fold01", [](const fs::path& path) { fs::create_directory(path); }, false},
        {marked + "Fifo01", [](const fs::path& path) { ::mkfifo(path.c_str(), 0600); }, false},
        {marked + "Other1", file("not a label's bytes"), false},
        {marked + "Nob0dy",
         [&](const fs::path& path) {
             Write(path.string(), kLabelStart + "nobody's");
             EXPECT_EQ(::chown(path.c_str(), kNobody, kNoGroup), 0);
         },
         true},
    };
    std::vector<std::string> expected = {"label.vlb", "notes.txt"};
    for (const auto& neighbour : neighbours) {
        if (!neighbour.needsAdministrator || ::geteuid() == 0) {
            neighbour.make(folder / neighbour.name);
            expected.push_back(neighbour.name);
        }
    }
    std::sort(expected.begin(), expected.end());
    const std::vector<std::string> bytesBefore = [&] {
        std::vector<std::string> bytes;
        for (const std::string& name : expected) {
            bytes.push_back(fs::is_regular_file(folder / name) ? Read((folder / name).string())
                                                               : std::string());
        }
        return bytes;
    }();
    // What killed saves left of this label is all that goes.
    const std::string left = KillASave(folder, target, KilledAt::kRename);
    const std::string leftNamed = KillASave(folder, target, KilledAt::kWriting, false);
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(leftNamed.empty());

    EXPECT_EQ(Save(folder, target, kLabelStart + "new").substr(0, 6), "saved:");

    EXPECT_EQ(Entries(), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        const fs::path path = folder / expected[i];
        if (expected[i] != "label.vlb" && fs::is_regular_file(path)) {
            EXPECT_EQ(Read(path.string()), bytesBefore[i]);
        }
    }
    EXPECT_TRUE(fs::is_fifo(folder / (marked + "Fifo01")));
    EXPECT_TRUE(fs::is_symlink(folder / (marked + "Link01")));
    EXPECT_TRUE(fs::is_directory(folder / (marked + "Fold01")));
    EXPECT_EQ(fs::hard_link_count(notes), 3u);
}

}  // namespace
