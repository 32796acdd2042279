#pragma once

#include <wx/stream.h>

#include <istream>

namespace platform {

// A wx input stream that reads a standard one. The document framework of this
// wx build hands documents std streams, while the label file is read through
// wx streams. The length is taken once, at construction, so readers can weigh
// every size they find against the bytes really left.
class StdInputStreamAdapter : public wxInputStream {
public:
    explicit StdInputStreamAdapter(std::istream& in);

    // Invalid when the standard stream cannot seek.
    wxFileOffset GetLength() const override { return length; }
    bool IsSeekable() const override { return length != wxInvalidOffset; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;
    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override;
    wxFileOffset OnSysTell() const override;

private:
    std::istream& in;
    wxFileOffset length = wxInvalidOffset;
};

}  // namespace platform
