#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/FileDescriptor.h"

namespace platform {

// Writes a file so that the one it replaces survives every failure: the bytes
// go to a new temporary file in the same folder, which takes the old file's
// place in one rename once everything was written and synced to disk; the
// folder is synced after the rename, so the new name lasts too. Until then
// the old file is not touched; a writer destroyed without Commit removes its
// temporary file.
//
// A symbolic link is written through: its final target is replaced and the
// link stays. A target the user may not write (read-only, another user's) is
// refused, although the rename alone could replace it; so is a new file in a
// folder the user may not create files in.
//
// The temporary has no name while it is written (O_TMPFILE), so a killed
// save leaves nothing; it is named only for the rename, hidden and marked as
// this program's (".label.vlb.calvenor-save-XXXXXX", the label's name cut
// short where it would pass the file system's limit). Where the file system
// makes no unnamed files, the temporary has that name from the start. The
// next successful save of the same file removes such a leftover, and nothing
// else: only a file under that mark that is the user's, has no other name,
// is held by no running save and starts with the saved file's first bytes.
//
// Where no temporary can take the old file's place (a folder the user may not
// create files in, or a new file that could not keep the old one's owner and
// group), the old file is written over in place instead: the new bytes are
// gathered first, room for them is taken on the disk, and a copy of the old
// bytes is made before the file is touched. The copy is written as the file
// itself is, through a temporary, and gets its name only once it is whole and
// synced: beside the file ("label.vlb.calvenor-old.vlb", the file's own ending
// kept so the program that opens the file opens its copy), or, when its folder
// is closed or the name there is another file's, in the user's cache folder
// ($XDG_CACHE_HOME or ~/.cache, in calvenor/), named after the file's whole
// path: its tail, with '/' written as '%', and a digest of all of it. The copy
// goes once the new bytes are synced, or the old ones were written back after
// a failed rewrite. A copy already there (a killed save's) refuses the save;
// only this program's own copy counts as one (its name, a plain file of the
// user's alone with no other name, starting as the file does), and the writer
// never removes a copy it did not make.
class AtomicFileWriter {
public:
    // The calls that put a save on the disk, in the order the writer makes
    // them; tests put recorders in their place to see that order.
    struct DiskCalls {
        std::function<int(int descriptor)> sync;
        std::function<int(const char* from, const char* to)> rename;
        // Makes the temporary (O_TMPFILE) and the copy of a file written in place.
        std::function<int(const char* path, int flags, mode_t mode)> open;
        // Every write of the file's bytes, as pwrite.
        std::function<ssize_t(int descriptor, const void* bytes, size_t size, off_t offset)> write;
        // The system's own.
        static DiskCalls System();
    };

    explicit AtomicFileWriter(const wxString& path, DiskCalls calls = DiskCalls::System());
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    // The target may be written, and the temporary file could be created or
    // the old file opened to be written in place.
    bool IsOk() const { return fileStream != nullptr || bytesStream != nullptr; }
    // Where the bytes go; valid while IsOk.
    wxOutputStream& GetStream();
    // Syncs the bytes to disk and puts them in the target's place. False, with
    // the old file as it was and the temporary removed, when any write, the
    // sync or the rename failed.
    bool Commit();
    // Drops what was written.
    void Discard();
    // The system's error number for why the writer could not be made or the
    // commit failed (ENOSPC, EFBIG or EDQUOT when there was no room); 0 while
    // nothing failed.
    int GetError() const { return error; }
    // Where the old bytes of a file written in place are kept whole after a
    // failed commit: the copy this save made when it could not put them back,
    // or the one it found in its way (GetError() is then EEXIST). Empty
    // otherwise.
    wxString GetOldBytesCopy() const;
    // The folder a copy of the old bytes could not be made in (the cache
    // folder, full or closed to the user), when that refused the save; the
    // error says why. Empty otherwise.
    wxString GetFailedCopyFolder() const;

    // The copy a stopped save kept of the old bytes of the file at `path`
    // (one this program made, found where a save of that file puts it), or
    // empty.
    static wxString FindOldBytesCopy(const wxString& path);

private:
    class DescriptorOutputStream;
    class BytesOutputStream;
    struct UnderNewName {};

    // Writes a new file at `path` that takes no other file's place: its name
    // is given with a link, which fails where the name is taken.
    AtomicFileWriter(const std::string& path, DiskCalls calls, UnderNewName);

    void SplitTarget();
    bool MakeTemporary();
    bool AdoptTemporary(FileDescriptor made, const std::string& path);
    bool NameTemporary();
    bool LinkTemporary();
    bool OpenInPlace();
    bool CommitTemporary();
    bool CommitInPlace();
    bool KeepOldBytes(const std::string& old);
    // Makes the copy of the old bytes at `path`; false, with the reason in
    // `error`, when it could not be made whole.
    bool WriteCopy(const std::string& path, const std::string& old);
    // Writes the file in place with `bytes` and syncs it; then drops the
    // copy of the old bytes.
    bool Rewrite(const std::string& bytes);
    bool MakeFolders(const std::string& path);
    bool SyncFolder(const std::string& path);
    void RemoveStaleTemporaries(const std::string& leadingBytes) const;

    DiskCalls calls;
    // The file the save replaces: the path, or the file its links lead to;
    // the folder it lies in ("" or ending in '/') and its name, as bytes.
    std::string target;
    std::string folder;
    std::string name;
    // The temporary file's path while it has a name (empty otherwise).
    std::string temporaryPath;
    // The copy of the old bytes of a file written in place (see
    // GetOldBytesCopy).
    std::string oldBytesCopy;
    // See GetFailedCopyFolder.
    std::string failedCopyFolder;
    // The file is a copy of old bytes, named with a link rather than a rename.
    bool underNewName = false;
    // What the temporary takes over from the file it replaces (or the usual
    // permissions of a new file), and which file that was.
    bool replaced = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    dev_t device = 0;
    ino_t inode = 0;
    // The temporary, or the target itself when it is written in place.
    FileDescriptor file;
    std::unique_ptr<DescriptorOutputStream> fileStream;
    std::unique_ptr<BytesOutputStream> bytesStream;
    int error = 0;
};

}  // namespace platform
