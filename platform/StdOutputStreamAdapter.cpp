/*
 * Passes wx writes straight to a std::ostream, all or nothing: a failed write reports 0 bytes and
 * sets a write error.
 */
#include "platform/StdOutputStreamAdapter.h"

namespace platform {

StdOutputStreamAdapter::StdOutputStreamAdapter(std::ostream& out) : out(out) {}

size_t StdOutputStreamAdapter::OnSysWrite(const void* buffer, size_t size) {
    if (!out) {
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
    out.write(static_cast<const char*>(buffer), static_cast<std::streamsize>(size));
    if (!out) {
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
    return size;
}

wxFileOffset StdOutputStreamAdapter::OnSysTell() const {
    // tellp gives -1 when the stream cannot report a position, which becomes wxInvalidOffset.
    const std::ostream::pos_type at = out.tellp();
    return at == std::ostream::pos_type(-1) ? wxInvalidOffset : static_cast<wxFileOffset>(at);
}

}  // namespace platform
