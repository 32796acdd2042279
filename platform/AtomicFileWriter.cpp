#include "platform/AtomicFileWriter.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <sys/stat.h>

#include <cstdio>

namespace platform {

namespace {

// The permissions the replaced file had, or those a new file would get; the
// temporary file starts readable by its owner only.
mode_t TargetMode(const wxString& path) {
    struct stat info;
    if (::stat(path.fn_str(), &info) == 0) {
        return info.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

AtomicFileWriter::AtomicFileWriter(const wxString& path) : path(path) {
    // The temporary file lies beside the target, so the rename never crosses
    // file systems and stays atomic.
    tempPath = wxFileName::CreateTempFileName(path, &file);
    if (tempPath.empty() || !file.IsOpened()) {
        tempPath.clear();
        return;
    }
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
    if (!written || !file.Flush() || !file.Close() ||
        ::chmod(tempPath.fn_str(), TargetMode(path)) != 0 ||
        std::rename(tempPath.fn_str(), path.fn_str()) != 0) {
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
