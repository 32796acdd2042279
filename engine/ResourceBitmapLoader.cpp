#include "engine/ResourceBitmapLoader.h"

#include <wx/log.h>
#include <wx/thread.h>
#include <wx/xrc/xmlres.h>

namespace {
wxCriticalSection& ResourceLock() {
    static wxCriticalSection lock;
    return lock;
}
}  // namespace

wxBitmap LoadResourceBitmap(const wxString& name) {
    wxCriticalSectionLocker locker(ResourceLock());
    wxLogNull quiet;  // a missing name is an expected answer, not an error dialog
    return wxXmlResource::Get()->LoadBitmap(name);
}
