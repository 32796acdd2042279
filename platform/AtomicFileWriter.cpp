#include "platform/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// mkstemp's six letters, which end the temporary's name.
constexpr std::size_t kRandomLetters = 6;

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

// The temporary's name without its random letters: ".name.", with the name
// cut so that the whole stays within the longest name the folder allows
// (a 250-byte label name is legal; ".name.XXXXXX" of it is not). The cut
// never splits a UTF-8 letter.
std::string TemporaryStem(const std::string& folder, const std::string& name) {
    long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0) {
        longest = NAME_MAX;
    }
    const std::size_t room = static_cast<std::size_t>(longest) - 2 - kRandomLetters;
    std::size_t cut = name.size();
    if (cut > room) {
        cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut;
        }
    }
    return "." + name.substr(0, cut) + ".";
}

// Writes all of `size` bytes (at `offset`, or at the file position when it
// is null); fewer only when the file could not take them, errno then says why.
std::size_t WriteBytes(int descriptor, const void* buffer, std::size_t size, const off_t* offset) {
    const char* at = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = offset ? ::pwrite(descriptor, at + done, size - done,
                                                  *offset + static_cast<off_t>(done))
                                       : ::write(descriptor, at + done, size - done);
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

bool WriteAllAt(int descriptor, const std::string& bytes) {
    const off_t start = 0;
    return WriteBytes(descriptor, bytes.data(), bytes.size(), &start) == bytes.size();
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

}  // namespace

AtomicFileWriter::DiskCalls AtomicFileWriter::DiskCalls::System() {
    return {::fsync, ::rename};
}

// Writes straight to the file: a regular file takes fewer bytes than offered
// only when it cannot grow (a full disk, a size limit), which the plain file
// stream would let pass unseen. The system's reason is kept for the user.
class AtomicFileWriter::DescriptorOutputStream : public wxOutputStream {
public:
    explicit DescriptorOutputStream(int descriptor) : descriptor(descriptor) {}
    int GetErrorNumber() const { return errorNumber; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override {
        if (errorNumber != 0) {
            return 0;
        }
        const std::size_t written = WriteBytes(descriptor, buffer, size, nullptr);
        if (written != size) {
            errorNumber = errno;
            m_lasterror = wxSTREAM_WRITE_ERROR;
        }
        return written;
    }

private:
    int descriptor;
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
    const std::size_t slash = target.rfind('/');
    folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (!MakeTemporary() && replaced) {
        OpenInPlace();
    }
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

bool AtomicFileWriter::MakeTemporary() {
    // The temporary file lies beside the target, so the rename never crosses
    // file systems and stays atomic.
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
        // The replaced file keeps its owner and group, or it is not replaced
        // (the rename would hand it to the user's own group, or to the user).
        const bool keepsHands = !replaced || (opened.st_uid == owner && opened.st_gid == group) ||
                                ::fchown(descriptor.Get(), owner, group) == 0;
        if (!keepsHands || ::fchmod(descriptor.Get(), mode) != 0) {
            error = errno;
            ::unlink(made.c_str());
            return false;
        }
        temporaryPath = made;
        file = std::move(descriptor);
        fileStream = std::make_unique<DescriptorOutputStream>(file.Get());
        return true;
    }
    error = EAGAIN;
    return false;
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
    if (calls.sync(file.Get()) != 0 || calls.rename(temporaryPath.c_str(), target.c_str()) != 0) {
        error = errno;
        return false;
    }
    temporaryPath.clear();
    SyncFolder();
    RemoveStaleTemporaries();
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
    if (WriteAllAt(file.Get(), bytes) &&
        ::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) == 0 &&
        calls.sync(file.Get()) == 0) {
        return true;
    }
    error = errno;
    // The old bytes fitted where they were.
    if (WriteAllAt(file.Get(), old)) {
        if (::ftruncate(file.Get(), static_cast<off_t>(old.size())) == 0) {
            calls.sync(file.Get());
        }
    }
    return false;
}

void AtomicFileWriter::SyncFolder() {
    // Without it the rename may not outlast a crash, leaving the old label
    // (or none, for a new file) under the name. A folder that cannot be
    // opened, or a file system that cannot sync one, is left to the system.
    FileDescriptor opened(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.IsOpen() && calls.sync(opened.Get()) != 0 && errno != EINVAL) {
        error = errno;
    }
}

void AtomicFileWriter::RemoveStaleTemporaries() const {
    // Only this file's temporaries that are this user's and that no running
    // save holds: a save killed before its rename left them.
    const std::string stem = TemporaryStem(folder, name);
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string entryName = entry->d_name;
        if (entryName.size() != stem.size() + kRandomLetters ||
            entryName.compare(0, stem.size(), stem) != 0) {
            continue;
        }
        bool random = true;
        for (std::size_t i = stem.size(); i < entryName.size(); ++i) {
            const char letter = entryName[i];
            random =
                random && ((letter >= '0' && letter <= '9') || (letter >= 'A' && letter <= 'Z') ||
                           (letter >= 'a' && letter <= 'z'));
        }
        const std::string path = folder + entryName;
        struct stat named;
        if (!random || ::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) ||
            named.st_uid != ::geteuid()) {
            continue;
        }
        FileDescriptor stale(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        struct stat opened;
        if (stale.IsOpen() && ::flock(stale.Get(), LOCK_EX | LOCK_NB) == 0 &&
            ::fstat(stale.Get(), &opened) == 0 && SameFile(named, opened)) {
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
