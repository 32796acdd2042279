#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

// A picture of the embedded resources by name. Every load that can run while
// the gallery thread runs goes through here, so the resource system is never
// entered by two threads at once. A name that is not in the resources gives an
// invalid bitmap, quietly. GUI thread only (bitmaps are GUI-thread objects).
wxBitmap LoadResourceBitmap(const wxString& name);
