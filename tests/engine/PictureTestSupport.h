#pragma once

// Small helpers the picture, background and label tests share: solid and
// half-transparent pictures, picture files in a private temporary folder, a
// drawing surface to draw objects into, and a recorder for error boxes.

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/string.h>

#include <utility>
#include <vector>

#include "engine/EditorGlobals.h"
#include "platform/DrawingSurface.h"
#include "platform/ErrorBox.h"

namespace picturetest {

inline wxImage Solid(int w, int h, const wxColour& c) {
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), c.Red(), c.Green(), c.Blue());
    return image;
}

// The left half (x < w / 2) transparent through a mask colour, the rest `c`.
inline wxImage LeftHalfMasked(int w, int h, const wxColour& c) {
    wxImage image = Solid(w, h, c);
    image.SetRGB(wxRect(0, 0, w / 2, h), 7, 250, 7);
    image.SetMaskColour(7, 250, 7);
    return image;
}

inline wxColour PixelOf(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Counts the references to a bitmap's pixels: 1 when only `bitmap` holds them.
inline int ShareCount(const wxBitmap& bitmap) {
    return bitmap.GetRefData() ? bitmap.GetRefData()->GetRefCount() : 0;
}

// Files written here vanish with the folder at the end of the test.
class TempFolder {
public:
    TempFolder() {
        const wxString base = wxFileName::CreateTempFileName("calvenor");
        wxRemoveFile(base);
        path = base + "_d";
        wxFileName::Mkdir(path);
    }
    ~TempFolder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }
    wxString File(const wxString& name) const { return path + "/" + name; }
    wxString Save(const wxString& name, const wxImage& image, wxBitmapType type) const {
        const wxString file = File(name);
        EXPECT_TRUE(image.SaveFile(file, type)) << file;
        return file;
    }

private:
    wxString path;
};

// A white back buffer that label objects draw into, with an identity base
// transform; restores the previous drawing state at the end.
class DrawingScope {
public:
    explicit DrawingScope(wxSize size) : previous(drawingDC), previousBase(baseTransform) {
        surface.CreateBackBuffer(size);
        surface.Clear(*wxWHITE);
        drawingDC = &surface;
        baseTransform = platform::WorldTransform::Identity();
    }
    ~DrawingScope() {
        drawingDC = previous;
        baseTransform = previousBase;
    }
    wxImage Image() const { return surface.GetBackBufferImage(); }
    platform::DrawingSurface& Surface() { return surface; }

private:
    platform::DrawingSurface surface;
    platform::DrawingSurface* previous;
    platform::WorldTransform previousBase;
};

// Collects error boxes instead of showing them.
class ErrorBoxRecorder {
public:
    ErrorBoxRecorder() {
        previous =
            platform::SetErrorBoxHandler([this](const wxString& caption, const wxString& text) {
                boxes.emplace_back(caption, text);
            });
    }
    ~ErrorBoxRecorder() { platform::SetErrorBoxHandler(std::move(previous)); }
    std::vector<std::pair<wxString, wxString>> boxes;

private:
    platform::ErrorBoxHandler previous;
};

}  // namespace picturetest
