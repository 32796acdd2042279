#pragma once

#include <wx/file.h>
#include <wx/string.h>
#include <wx/wfstream.h>

#include <memory>

namespace platform {

// Writes a file so that the one it replaces survives every failure: the bytes
// go to a new temporary file in the same folder, which takes the old file's
// place in one rename once everything was written and flushed to disk. Until
// then the old file is not touched; a writer destroyed without Commit removes
// its temporary file.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const wxString& path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    // The temporary file could be created.
    bool IsOk() const { return stream != nullptr; }
    // Where the bytes go; valid while IsOk.
    wxOutputStream& GetStream() { return *stream; }
    // Flushes the bytes to disk and moves them over the target. False, with
    // the old file untouched and the temporary removed, when any write, the
    // flush, the close or the rename failed.
    bool Commit();
    // Drops what was written.
    void Discard();

private:
    wxString path;
    wxString tempPath;
    wxFile file;
    std::unique_ptr<wxFileOutputStream> stream;
};

}  // namespace platform
