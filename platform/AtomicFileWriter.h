#pragma once

#include <wx/file.h>
#include <wx/string.h>
#include <wx/wfstream.h>

#include <sys/types.h>

#include <memory>

namespace platform {

// Writes a file so that the one it replaces survives every failure: the bytes
// go to a new temporary file in the same folder, which takes the old file's
// place in one rename once everything was written and flushed to disk. Until
// then the old file is not touched; a writer destroyed without Commit removes
// its temporary file.
//
// A symbolic link is written through: its final target is replaced and the
// link stays. A target the user may not write (read-only, another user's) is
// refused as a folder without write permission is, although the rename alone
// could replace it. The temporary is hidden and named after the target
// (".label.vlb.XXXXXX"), so one left by a killed save is recognisable.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const wxString& path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    // The target may be written and the temporary file could be created.
    bool IsOk() const { return stream != nullptr; }
    // The temporary file's path while it exists (empty otherwise).
    const wxString& GetTemporaryPath() const { return tempPath; }
    // Where the bytes go; valid while IsOk.
    wxOutputStream& GetStream() { return *stream; }
    // Flushes the bytes to disk and moves them over the target. False, with
    // the old file untouched and the temporary removed, when any write, the
    // flush, the close or the rename failed.
    bool Commit();
    // Drops what was written.
    void Discard();

private:
    // The file the rename replaces: the path, or the file its links lead to.
    wxString path;
    wxString tempPath;
    // What the temporary takes over from the file it replaces (or the usual
    // permissions of a new file).
    bool replaced = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    wxFile file;
    std::unique_ptr<wxFileOutputStream> stream;
};

}  // namespace platform
