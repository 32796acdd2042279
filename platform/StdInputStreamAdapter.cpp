/*
 * Forwards the reads, seeks and tells of a wx stream to a std::istream, turning its state bits
 * into wx stream errors. The constructor measures the length by seeking to the end and back, and
 * leaves the length invalid when the stream cannot report positions.
 */
#include "platform/StdInputStreamAdapter.h"

namespace platform {

StdInputStreamAdapter::StdInputStreamAdapter(std::istream& in) : in(in) {
    if (!in) {
        return;
    }
    const std::istream::pos_type start = in.tellg();
    // A failed tellg sets failbit, which is cleared so reads still work on a stream that cannot
    // seek.
    if (start == std::istream::pos_type(-1)) {
        in.clear(in.rdstate() & ~std::ios::failbit);
        return;
    }
    in.seekg(0, std::ios::end);
    const std::istream::pos_type end = in.tellg();
    in.seekg(start);
    if (!in || end == std::istream::pos_type(-1)) {
        // Clearing and seeking back leaves the stream at its starting position after a failed
        // measurement.
        in.clear();
        in.seekg(start);
        return;
    }
    // The length is the absolute end offset, not the bytes left from the starting position.
    length = static_cast<wxFileOffset>(end);
}

size_t StdInputStreamAdapter::OnSysRead(void* buffer, size_t size) {
    if (!in) {
        m_lasterror = in.eof() ? wxSTREAM_EOF : wxSTREAM_READ_ERROR;
        return 0;
    }
    in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
    const auto got = static_cast<size_t>(in.gcount());
    if (got < size) {
        // A short read that ends at end of file is EOF; badbit or any other cause is a read error.
        m_lasterror = in.eof() && !in.bad() ? wxSTREAM_EOF : wxSTREAM_READ_ERROR;
    }
    return got;
}

wxFileOffset StdInputStreamAdapter::OnSysSeek(wxFileOffset pos, wxSeekMode mode) {
    std::ios::seekdir dir = std::ios::beg;
    if (mode == wxFromCurrent) {
        dir = std::ios::cur;
    } else if (mode == wxFromEnd) {
        dir = std::ios::end;
    }
    // A seek may follow the end of the data; only a real failure stays.
    in.clear(in.rdstate() & ~(std::ios::eofbit | std::ios::failbit));
    in.seekg(static_cast<std::istream::off_type>(pos), dir);
    return OnSysTell();
}

wxFileOffset StdInputStreamAdapter::OnSysTell() const {
    if (!in) {
        return wxInvalidOffset;
    }
    const std::istream::pos_type at = in.tellg();
    return at == std::istream::pos_type(-1) ? wxInvalidOffset : static_cast<wxFileOffset>(at);
}

}  // namespace platform
