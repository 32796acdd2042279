#include "platform/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/OwnedHandle.h"

namespace platform {

namespace {

// mkstemp's six letters, which end the temporary's name.
constexpr std::size_t kRandomLetters = 6;
// Stands between the label's name and those letters: nobody else names a file
// so (rsync's copies and people's own ".name.backup" have the bare shape).
constexpr char kTemporaryMark[] = ".calvenor-save-";
// How many of the saved file's first bytes a leftover must share with it: a
// file format's signature fits in them.
constexpr std::size_t kLeadingBytes = 8;
// Ends the name of a copy of a file's old bytes, before the file's own ending:
// nobody else names a file so.
constexpr char kCopyMark[] = ".calvenor-old";
// How much of a path's digest a copy's name carries: 128 bits, so no two
// paths meet in one name.
constexpr std::size_t kDigestLetters = 32;
// Longer endings are no file type's; a copy then has none.
constexpr std::size_t kLongestEnding = 16;

// The file a save really replaces: the path itself, or, through any chain of
// symbolic links, the file they lead to (which need not exist yet). A rename
// over the link would turn it into a plain file and leave its target as it was.
std::string FinalTarget(const std::string& path) {
    std::string at = path;
    // More links than this is a loop; the rename then fails on its own.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return at;
        }
        if (char* resolved = ::realpath(at.c_str(), nullptr)) {
            std::string result(resolved);
            std::free(resolved);
            return result;
        }
        // A dangling link: follow it one step.
        std::string next(PATH_MAX, '\0');
        const ssize_t length = ::readlink(at.c_str(), next.data(), next.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= next.size()) {
            return at;
        }
        next.resize(static_cast<std::size_t>(length));
        if (next[0] != '/') {
            const std::size_t slash = at.rfind('/');
            next = (slash == std::string::npos ? std::string() : at.substr(0, slash + 1)) + next;
        }
        at = next;
    }
    return at;
}

// What the permission bits let this user do to an existing file: the owner's,
// the group's or everyone else's write bit, whichever class the user is in.
// Checked from the bits rather than asked of the system, so a read-only label
// stays protected for the administrator too.
bool MayWrite(const struct stat& info) {
    if (info.st_uid == ::geteuid()) {
        return (info.st_mode & S_IWUSR) != 0;
    }
    if (info.st_gid == ::getegid()) {
        return (info.st_mode & S_IWGRP) != 0;
    }
    gid_t groups[NGROUPS_MAX];
    const int count = ::getgroups(NGROUPS_MAX, groups);
    for (int i = 0; i < count; ++i) {
        if (groups[i] == info.st_gid) {
            return (info.st_mode & S_IWGRP) != 0;
        }
    }
    return (info.st_mode & S_IWOTH) != 0;
}

long LongestName(const std::string& folder) {
    const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? longest : NAME_MAX;
}

// Moves `at` back to the start of the UTF-8 letter it falls in.
std::size_t LetterStart(const std::string& text, std::size_t at) {
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
        --at;
    }
    return at;
}

// `name` cut so that `added` more bytes fit within the longest name the folder
// allows (a 250-byte label name is legal; ".name.calvenor-save-XXXXXX" of it
// is not). The cut never splits a UTF-8 letter.
std::string CutName(const std::string& folder, const std::string& name, std::size_t added) {
    const std::size_t room = static_cast<std::size_t>(LongestName(folder)) - added;
    return name.size() <= room ? name : name.substr(0, LetterStart(name, room));
}

// The temporary's name without its random letters.
std::string TemporaryStem(const std::string& folder, const std::string& name) {
    const std::size_t added = 1 + std::strlen(kTemporaryMark) + kRandomLetters;
    return "." + CutName(folder, name, added) + kTemporaryMark;
}

bool IsTemporaryName(const std::string& entry, const std::string& stem) {
    if (entry.size() != stem.size() + kRandomLetters || entry.compare(0, stem.size(), stem) != 0) {
        return false;
    }
    for (std::size_t i = stem.size(); i < entry.size(); ++i) {
        const char letter = entry[i];
        if (!((letter >= '0' && letter <= '9') || (letter >= 'A' && letter <= 'Z') ||
              (letter >= 'a' && letter <= 'z'))) {
            return false;
        }
    }
    return true;
}

std::string RandomLetters() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string made;
    for (std::size_t i = 0; i < kRandomLetters; ++i) {
        made += letters[pick(source)];
    }
    return made;
}

// The folder and the name of `path`; the folder is "" or ends in '/'.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
    const std::size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Digest(const std::string& bytes) {
    const OwnedHandle<gchar, g_free> sum(g_compute_checksum_for_data(
        G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()), bytes.size()));
    return std::string(sum.get(), kDigestLetters);
}

// The ending of a file's name (".vlb"), which its copy ends with too, so that
// the program and file dialog that take the file take its copy.
std::string Ending(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || name.size() - dot > kLongestEnding) {
        return std::string();
    }
    return name.substr(dot);
}

// The name of the copy of `name`'s old bytes beside it: "label.vlb.calvenor-
// old.vlb". A name too long for that is cut, and a digest of it whole tells
// it from every other name cut alike.
std::string BesideCopyName(const std::string& folder, const std::string& name) {
    const std::string ending = Ending(name);
    const std::string plain = name + kCopyMark + ending;
    if (plain.size() <= static_cast<std::size_t>(LongestName(folder))) {
        return plain;
    }
    const std::string marked = std::string(kCopyMark) + "-" + Digest(name) + ending;
    return CutName(folder, name, marked.size()) + marked;
}

// Where the old bytes of a file in a folder closed to the user are kept while
// it is written in place: in the user's cache folder, named after the file's
// whole path. The path's tail, '/' written as '%' (as editors name backups
// kept apart), says whose copy it is; a digest of the whole path keeps apart
// the paths that tail cannot ("a%b/x" and "a/b/x", paths cut alike at the
// name limit). Empty when there is no cache folder.
std::string CacheCopyPath(const std::string& folder, const std::string& name) {
    std::string home;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* user = std::getenv("HOME");
    if (cache != nullptr && cache[0] == '/') {
        home = cache;
    } else if (user != nullptr && user[0] == '/') {
        home = std::string(user) + "/.cache";
    }
    char* resolved = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    if (home.empty() || resolved == nullptr) {
        std::free(resolved);
        return std::string();
    }
    const std::string whole = std::string(resolved) + "/" + name;
    std::free(resolved);
    std::string tail = whole;
    std::replace(tail.begin(), tail.end(), '/', '%');
    const std::string marked = std::string(kCopyMark) + "-" + Digest(whole) + Ending(name);
    const std::size_t room = static_cast<std::size_t>(LongestName(home)) - marked.size();
    if (tail.size() > room) {
        std::size_t from = tail.size() - room;
        while (from < tail.size() && (static_cast<unsigned char>(tail[from]) & 0xC0) == 0x80) {
            ++from;
        }
        tail.erase(0, from);
    }
    return home + "/calvenor/" + tail + marked;
}

using WriteCall = std::function<ssize_t(int, const void*, size_t, off_t)>;

// Writes all of `size` bytes at `offset`; fewer only when the file could not
// take them, errno then says why.
std::size_t WriteBytes(const WriteCall& write, int descriptor, const void* buffer, std::size_t size,
                       off_t offset) {
    const char* at = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written =
            write(descriptor, at + done, size - done, offset + static_cast<off_t>(done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = ENOSPC;
            }
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    return done;
}

bool WriteAllAt(const WriteCall& write, int descriptor, const std::string& bytes) {
    return WriteBytes(write, descriptor, bytes.data(), bytes.size(), 0) == bytes.size();
}

bool ReadAll(int descriptor, std::string& bytes) {
    struct stat info;
    if (::fstat(descriptor, &info) != 0) {
        return false;
    }
    bytes.assign(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t read =
            ::pread(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            return false;
        }
        if (read == 0) {
            bytes.resize(done);
            break;
        }
        done += static_cast<std::size_t>(read);
    }
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file's first bytes are those the save began with, as far as the file
// goes: an empty leftover of a save killed before it wrote holds nothing to
// lose.
bool StartsWith(int descriptor, const std::string& leading) {
    std::string head(leading.size(), '\0');
    ssize_t got = 0;
    do {
        got = ::pread(descriptor, head.data(), head.size(), 0);
    } while (got < 0 && errno == EINTR);
    return got >= 0 && leading.compare(0, static_cast<std::size_t>(got), head, 0,
                                       static_cast<std::size_t>(got)) == 0;
}

std::string ReadHead(int descriptor) {
    std::string head(kLeadingBytes, '\0');
    ssize_t got = 0;
    do {
        got = ::pread(descriptor, head.data(), head.size(), 0);
    } while (got < 0 && errno == EINTR);
    head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return head;
}

// Only the user may read a copy, and it has no other name.
bool HasCopyShape(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1 &&
           (info.st_mode & 077) == 0;
}

// Whether the file at `path` is a copy this program kept of the old bytes of a
// file that starts with `head`. A name proves nothing: the user's own file, or
// another user's in a shared folder, may be called so.
bool IsKeptCopy(const std::string& path, const std::string& head) {
    struct stat named;
    if (::lstat(path.c_str(), &named) != 0 || !HasCopyShape(named)) {
        return false;
    }
    const FileDescriptor copy(
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened;
    return copy.IsOpen() && ::fstat(copy.Get(), &opened) == 0 && SameFile(named, opened) &&
           HasCopyShape(opened) && StartsWith(copy.Get(), head);
}

// The copy a stopped save kept of the file `name` in `folder`, whose bytes
// start with `head`: beside it or in the cache, wherever a save put it.
std::string FindKeptCopy(const std::string& folder, const std::string& name,
                         const std::string& head) {
    for (const std::string& path :
         {folder + BesideCopyName(folder, name), CacheCopyPath(folder, name)}) {
        if (!path.empty() && IsKeptCopy(path, head)) {
            return path;
        }
    }
    return std::string();
}

}  // namespace

AtomicFileWriter::DiskCalls AtomicFileWriter::DiskCalls::System() {
    return {::fsync, ::rename,
            [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
            ::pwrite};
}

// Writes straight to the file: a regular file takes fewer bytes than offered
// only when it cannot grow (a full disk, a size limit), which the plain file
// stream would let pass unseen. The system's reason is kept for the user.
class AtomicFileWriter::DescriptorOutputStream : public wxOutputStream {
public:
    DescriptorOutputStream(int descriptor, WriteCall write)
        : descriptor(descriptor), write(std::move(write)) {}
    int GetErrorNumber() const { return errorNumber; }
    // What a leftover of an earlier save of the same file starts with too.
    const std::string& GetLeadingBytes() const { return leading; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override {
        if (errorNumber != 0) {
            return 0;
        }
        if (leading.size() < kLeadingBytes) {
            leading.append(static_cast<const char*>(buffer),
                           std::min(size, kLeadingBytes - leading.size()));
        }
        const std::size_t written = WriteBytes(write, descriptor, buffer, size, offset);
        offset += static_cast<off_t>(written);
        if (written != size) {
            errorNumber = errno;
            m_lasterror = wxSTREAM_WRITE_ERROR;
        }
        return written;
    }

private:
    int descriptor;
    WriteCall write;
    off_t offset = 0;
    std::string leading;
    int errorNumber = 0;
};

// Gathers the bytes of a file written in place: nothing of the old file may
// go before the whole new one is known.
class AtomicFileWriter::BytesOutputStream : public wxOutputStream {
public:
    const std::string& GetBytes() const { return bytes; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override {
        bytes.append(static_cast<const char*>(buffer), size);
        return size;
    }

private:
    std::string bytes;
};

AtomicFileWriter::AtomicFileWriter(const wxString& requested, DiskCalls diskCalls)
    : calls(std::move(diskCalls)) {
    const wxCharBuffer requestedBytes = requested.fn_str();
    if (!requestedBytes || requestedBytes.length() == 0) {
        error = ENOENT;
        return;
    }
    target = FinalTarget(std::string(requestedBytes.data()));
    struct stat info;
    if (::stat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
            return;
        }
        if (!MayWrite(info)) {
            error = EACCES;
            return;
        }
        replaced = true;
        mode = info.st_mode & 07777;
        owner = info.st_uid;
        group = info.st_gid;
        device = info.st_dev;
        inode = info.st_ino;
    } else if (errno != ENOENT) {
        error = errno;
        return;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    SplitPath(target, folder, name);
    if (!MakeTemporary() && replaced) {
        OpenInPlace();
    }
}

AtomicFileWriter::AtomicFileWriter(const std::string& path, DiskCalls diskCalls, UnderNewName)
    : calls(std::move(diskCalls)), target(path), underNewName(true) {
    // Only the user reads a copy: beside the file it would be in the user's
    // group, not the file's.
    mode = 0600;
    SplitPath(target, folder, name);
    MakeTemporary();
}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

wxOutputStream& AtomicFileWriter::GetStream() {
    if (fileStream) {
        return *fileStream;
    }
    return *bytesStream;
}

wxString AtomicFileWriter::GetOldBytesCopy() const {
    return wxString(oldBytesCopy.c_str(), *wxConvFileName);
}

wxString AtomicFileWriter::GetFailedCopyFolder() const {
    return wxString(failedCopyFolder.c_str(), *wxConvFileName);
}

wxString AtomicFileWriter::FindOldBytesCopy(const wxString& path) {
    const wxCharBuffer pathBytes = path.fn_str();
    if (!pathBytes || pathBytes.length() == 0) {
        return wxString();
    }
    const std::string file = FinalTarget(std::string(pathBytes.data()));
    const FileDescriptor opened(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!opened.IsOpen()) {
        return wxString();
    }
    std::string folder;
    std::string name;
    SplitPath(file, folder, name);
    return wxString(FindKeptCopy(folder, name, ReadHead(opened.Get())).c_str(), *wxConvFileName);
}

bool AtomicFileWriter::MakeTemporary() {
    // The temporary file lies beside the target, so the rename never crosses
    // file systems and stays atomic. Unnamed, it cannot outlive a killed save;
    // naming it later goes through /proc.
    if (::access("/proc/self/fd", X_OK) == 0) {
        FileDescriptor unnamed(calls.open(folder.empty() ? "." : folder.c_str(),
                                          O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        if (unnamed.IsOpen()) {
            // Taken before the file has a name, so no cleaning save can take it.
            if (::flock(unnamed.Get(), LOCK_EX) != 0) {
                error = errno;
                return false;
            }
            return AdoptTemporary(std::move(unnamed), std::string());
        }
        // Other file systems, and kernels before 3.11 (which take the flag for
        // O_DIRECTORY).
        if (errno != EOPNOTSUPP && errno != EISDIR) {
            error = errno;
            return false;
        }
    }
    const std::string pattern = folder + TemporaryStem(folder, name) + "XXXXXX";
    // A save cleaning up after a killed one may take a temporary between its
    // making and its lock: a new one is made then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string made = pattern;
        FileDescriptor descriptor(::mkostemp(made.data(), O_CLOEXEC));
        if (!descriptor.IsOpen()) {
            error = errno;
            return false;
        }
        // Held as long as the temporary exists: it marks the file as one a
        // running save writes.
        struct stat opened;
        struct stat named;
        if (::flock(descriptor.Get(), LOCK_EX) != 0 || ::fstat(descriptor.Get(), &opened) != 0) {
            error = errno;
            ::unlink(made.c_str());
            return false;
        }
        if (::stat(made.c_str(), &named) != 0 || !SameFile(opened, named)) {
            continue;
        }
        return AdoptTemporary(std::move(descriptor), made);
    }
    error = EAGAIN;
    return false;
}

bool AtomicFileWriter::AdoptTemporary(FileDescriptor made, const std::string& path) {
    // The replaced file keeps its owner and group, or it is not replaced
    // (the rename would hand it to the user's own group, or to the user).
    struct stat opened;
    const bool keepsHands = ::fstat(made.Get(), &opened) == 0 &&
                            (!replaced || (opened.st_uid == owner && opened.st_gid == group) ||
                             ::fchown(made.Get(), owner, group) == 0);
    if (!keepsHands || ::fchmod(made.Get(), mode) != 0) {
        error = errno;
        if (!path.empty()) {
            ::unlink(path.c_str());
        }
        return false;
    }
    temporaryPath = path;
    file = std::move(made);
    fileStream = std::make_unique<DescriptorOutputStream>(file.Get(), calls.write);
    return true;
}

bool AtomicFileWriter::NameTemporary() {
    const std::string stem = folder + TemporaryStem(folder, name);
    const std::string unnamed = "/proc/self/fd/" + std::to_string(file.Get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = stem + RandomLetters();
        if (::linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporaryPath = path;
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    error = errno;
    return false;
}

bool AtomicFileWriter::LinkTemporary() {
    // A link, unlike a rename, never takes the place of a file already under
    // the name.
    const std::string from =
        temporaryPath.empty() ? "/proc/self/fd/" + std::to_string(file.Get()) : temporaryPath;
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        // File systems without hard links (FAT) still rename without replacing.
        if (temporaryPath.empty() || (errno != EPERM && errno != EOPNOTSUPP) ||
            ::renameat2(AT_FDCWD, temporaryPath.c_str(), AT_FDCWD, target.c_str(),
                        RENAME_NOREPLACE) != 0) {
            error = errno;
            return false;
        }
    } else if (!temporaryPath.empty()) {
        ::unlink(temporaryPath.c_str());
    }
    temporaryPath.clear();
    return true;
}

bool AtomicFileWriter::OpenInPlace() {
    // Read as well as written: the old bytes are what a failed rewrite puts
    // back.
    FileDescriptor opened(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    struct stat info;
    if (!opened.IsOpen() || ::fstat(opened.Get(), &info) != 0) {
        error = errno;
        return false;
    }
    if (info.st_dev != device || info.st_ino != inode) {
        // Another file took the name since it was looked at.
        error = EAGAIN;
        return false;
    }
    error = 0;
    file = std::move(opened);
    bytesStream = std::make_unique<BytesOutputStream>();
    return true;
}

bool AtomicFileWriter::Commit() {
    if (!IsOk()) {
        if (error == 0) {
            error = EBADF;
        }
        return false;
    }
    const bool done = fileStream ? CommitTemporary() : CommitInPlace();
    Discard();
    return done;
}

bool AtomicFileWriter::CommitTemporary() {
    if (fileStream->GetErrorNumber() != 0) {
        error = fileStream->GetErrorNumber();
        return false;
    }
    if (!fileStream->IsOk()) {
        error = EIO;
        return false;
    }
    // The bytes reach the disk before the name points at them: a crash after
    // the rename must not leave an empty or partial label.
    if (calls.sync(file.Get()) != 0) {
        error = errno;
        return false;
    }
    if (underNewName) {
        if (!LinkTemporary()) {
            return false;
        }
    } else {
        if (temporaryPath.empty() && !NameTemporary()) {
            return false;
        }
        if (calls.rename(temporaryPath.c_str(), target.c_str()) != 0) {
            error = errno;
            return false;
        }
        temporaryPath.clear();
    }
    SyncFolder(folder);
    RemoveStaleTemporaries(fileStream->GetLeadingBytes());
    return error == 0;
}

bool AtomicFileWriter::CommitInPlace() {
    const std::string& bytes = bytesStream->GetBytes();
    std::string old;
    if (!ReadAll(file.Get(), old)) {
        error = errno;
        return false;
    }
    // Room for the new bytes is taken before the file is touched, so a full
    // disk refuses the save while the old label is whole. A file system that
    // cannot reserve room still gets the rewrite, with the old bytes to put back.
    if (bytes.size() > old.size() &&
        ::fallocate(file.Get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        error = errno;
        return false;
    }
    // A save killed during the rewrite leaves a file part new, part old, that
    // still reads as a label: its old bytes must be whole somewhere first.
    if (!KeepOldBytes(old)) {
        return false;
    }
    if (Rewrite(bytes)) {
        return true;
    }
    error = errno;
    // The old bytes fitted where they were. Their copy stays, and is named to
    // the user, unless they are back on the disk.
    Rewrite(old);
    return false;
}

bool AtomicFileWriter::Rewrite(const std::string& bytes) {
    if (!WriteAllAt(calls.write, file.Get(), bytes) ||
        ::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0 ||
        calls.sync(file.Get()) != 0) {
        return false;
    }
    // Only now are the bytes on the disk whole.
    ::unlink(oldBytesCopy.c_str());
    oldBytesCopy.clear();
    return true;
}

bool AtomicFileWriter::KeepOldBytes(const std::string& old) {
    // A killed save's copy may be the only whole one of the old bytes.
    const std::string kept = FindKeptCopy(folder, name, old.substr(0, kLeadingBytes));
    if (!kept.empty()) {
        oldBytesCopy = kept;
        error = EEXIST;
        return false;
    }
    // Beside the file, unless another file has the copy's name there: that one
    // is left alone.
    const std::string beside = folder + BesideCopyName(folder, name);
    struct stat taken;
    if (::lstat(beside.c_str(), &taken) != 0 && WriteCopy(beside, old)) {
        return true;
    }
    // The folder is closed to the user (or out of room).
    const std::string cached = CacheCopyPath(folder, name);
    if (cached.empty()) {
        if (error == 0) {
            error = EEXIST;
        }
        return false;
    }
    const std::string copies = cached.substr(0, cached.rfind('/') + 1);
    if (!MakeFolders(copies) || !WriteCopy(cached, old)) {
        failedCopyFolder = copies.substr(0, copies.size() - 1);
        return false;
    }
    return true;
}

bool AtomicFileWriter::WriteCopy(const std::string& path, const std::string& old) {
    AtomicFileWriter copy(path, calls, UnderNewName());
    if (copy.IsOk()) {
        copy.GetStream().Write(old.data(), old.size());
        if (copy.Commit()) {
            oldBytesCopy = path;
            error = 0;
            return true;
        }
    }
    error = copy.GetError();
    return false;
}

bool AtomicFileWriter::MakeFolders(const std::string& path) {
    // Each new folder's entry is synced too, or the copy in it may not outlast
    // a crash.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string made = path.substr(0, slash);
        if (::mkdir(made.c_str(), 0700) == 0) {
            if (!SyncFolder(made.substr(0, made.rfind('/') + 1))) {
                return false;
            }
        } else if (errno != EEXIST) {
            error = errno;
            return false;
        }
    }
    return true;
}

bool AtomicFileWriter::SyncFolder(const std::string& path) {
    // Without it a new name may not outlast a crash: the rename leaving the
    // old label (or none, for a new file) under the name, or the copy of the
    // old bytes lost. A folder that cannot be opened, or a file system that
    // cannot sync one, is left to the system.
    FileDescriptor opened(
        ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.IsOpen() && calls.sync(opened.Get()) != 0 && errno != EINVAL) {
        error = errno;
        return false;
    }
    return true;
}

void AtomicFileWriter::RemoveStaleTemporaries(const std::string& leadingBytes) const {
    // A name's shape proves nothing (other tools and people use it too), so
    // only what this program's own save can have left goes: this file's mark,
    // the user's, a plain file of one name, held by no running save, starting
    // as this save's bytes do.
    const std::string stem = TemporaryStem(folder, name);
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string entryName = entry->d_name;
        const std::string path = folder + entryName;
        struct stat named;
        if (!IsTemporaryName(entryName, stem) || ::lstat(path.c_str(), &named) != 0 ||
            !S_ISREG(named.st_mode) || named.st_uid != ::geteuid() || named.st_nlink != 1) {
            continue;
        }
        FileDescriptor stale(
            ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened;
        if (stale.IsOpen() && ::flock(stale.Get(), LOCK_EX | LOCK_NB) == 0 &&
            ::fstat(stale.Get(), &opened) == 0 && SameFile(named, opened) && opened.st_nlink == 1 &&
            StartsWith(stale.Get(), leadingBytes)) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(listing);
}

void AtomicFileWriter::Discard() {
    fileStream.reset();
    bytesStream.reset();
    // Removed before it is closed, so its lock holds until it is gone.
    if (!temporaryPath.empty()) {
        ::unlink(temporaryPath.c_str());
        temporaryPath.clear();
    }
    file.Reset();
}

}  // namespace platform
