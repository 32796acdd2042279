#include "platform/AtomicFileWriter.h"

#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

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

// A regular file takes fewer bytes than offered only when it cannot grow (a
// full disk, a size limit); the plain file stream would let that pass unseen.
class CompleteFileOutputStream : public wxFileOutputStream {
public:
    explicit CompleteFileOutputStream(wxFile& file) : wxFileOutputStream(file) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override {
        const size_t written = wxFileOutputStream::OnSysWrite(buffer, size);
        if (written != size) {
            m_lasterror = wxSTREAM_WRITE_ERROR;
        }
        return written;
    }
};

}  // namespace

AtomicFileWriter::AtomicFileWriter(const wxString& requested) {
    const wxCharBuffer requestedBytes = requested.fn_str();
    if (!requestedBytes || requestedBytes.length() == 0) {
        return;
    }
    const std::string target = FinalTarget(std::string(requestedBytes.data()));
    struct stat info;
    if (::stat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode) || !MayWrite(info)) {
            return;
        }
        replaced = true;
        mode = info.st_mode & 07777;
        owner = info.st_uid;
        group = info.st_gid;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // The temporary file lies beside the target, so the rename never crosses
    // file systems and stays atomic.
    const std::size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string pattern = folder + "." + name + ".XXXXXX";
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        return;
    }
    path = wxString(target.c_str(), *wxConvFileName);
    tempPath = wxString(pattern.c_str(), *wxConvFileName);
    file.Attach(descriptor);
    stream = std::make_unique<CompleteFileOutputStream>(file);
}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::Commit() {
    if (!stream) {
        return false;
    }
    const bool written = stream->GetLastError() == wxSTREAM_NO_ERROR && stream->IsOk();
    stream.reset();
    // The replaced file keeps its owner and group; one that would change
    // hands (another user's, writable through its group) is not replaced.
    const bool sameOwner = !replaced || ::fchown(file.fd(), owner, group) == 0;
    if (!written || !sameOwner || ::fchmod(file.fd(), mode) != 0 || !file.Flush() ||
        !file.Close() || std::rename(tempPath.fn_str(), path.fn_str()) != 0) {
        Discard();
        return false;
    }
    tempPath.clear();
    return true;
}

void AtomicFileWriter::Discard() {
    stream.reset();
    if (file.IsOpened()) {
        file.Close();
    }
    if (!tempPath.empty()) {
        ::remove(tempPath.fn_str());
        tempPath.clear();
    }
}

}  // namespace platform
