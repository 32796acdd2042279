#pragma once

#include <wx/stream.h>

#include <ostream>

namespace platform {

// A wx output stream that writes a standard one (the document framework of this
// wx build hands documents std streams). A write the standard stream refuses
// is reported as a write error.
class StdOutputStreamAdapter : public wxOutputStream {
public:
    explicit StdOutputStreamAdapter(std::ostream& out);

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;
    wxFileOffset OnSysTell() const override;

private:
    std::ostream& out;
};

}  // namespace platform
