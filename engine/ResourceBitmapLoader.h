#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include <memory>

// Pictures of the embedded resources by name. Every load that can run while
// the gallery thread runs goes through one of these, under one lock, so the
// resource files are never read by two threads at once. The lock is taken
// last: a caller may hold a gallery-theme lock, and nothing else is locked
// while it is held.

// The named bitmap through the XML resource system. A name that is not in the
// resources gives an invalid bitmap, quietly (no error dialog). GUI thread
// only: bitmaps and the XML resource system are GUI-thread objects.
wxBitmap LoadResourceBitmap(const wxString& name);

// The named picture decoded into an image that belongs to the caller alone,
// for a worker thread to hand over to the GUI thread, which makes the bitmap.
// Reads the registered XML resource files from the in-memory file system
// itself (no bitmap, no XML resource system), so it is safe on any thread once
// the resources are registered. Null, quietly, for an unknown name or a
// picture that cannot be decoded.
std::unique_ptr<wxImage> LoadResourceImage(const wxString& name);
