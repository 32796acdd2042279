#pragma once

// A tiny embedded resource bundle for tests, registered the way the resource
// compiler's generated code registers the real one: pictures and an XML
// resource file in the in-memory file system under XRC_resource.

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/xrc/xmlres.h>

namespace testresources {

inline wxImage Picture(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), r, g, b);
    image.SetRGB(0, 0, 1, 2, 3);  // a marker pixel, so pictures differ in more than colour
    return image;
}

inline void AddPicture(const wxString& path, const wxImage& image, wxBitmapType type,
                       const wxString& mime) {
    wxMemoryOutputStream out;
    image.SaveFile(out, type);
    const size_t size = out.GetLength();
    std::vector<char> bytes(size);
    out.CopyTo(bytes.data(), size);
    wxMemoryFSHandler::AddFileWithMimeType(path, bytes.data(), size, mime);
}

// Registers IDR_TESTRED (8 x 6 PNG, red) and IDR_TESTBLUE (5 x 9 PNG, blue)
// once per process, also with the XML resource system.
inline void Register() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    if (!wxFileSystem::HasHandlerForPath("memory:XRC_resource/x")) {
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    AddPicture("XRC_resource/test.cpp$pics_red.png", Picture(8, 6, 255, 0, 0), wxBITMAP_TYPE_PNG,
               "image/png");
    AddPicture("XRC_resource/test.cpp$pics_blue.png", Picture(5, 9, 0, 0, 255), wxBITMAP_TYPE_PNG,
               "image/png");
    const char xrc[] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<resource xmlns=\"http://www.wxwidgets.org/wxxrc\" version=\"2.5.3.0\">\n"
        "  <object class=\"wxBitmap\" name=\"IDR_TESTRED\">test.cpp$pics_red.png</object>\n"
        "  <object class=\"wxBitmap\" name=\"IDR_TESTBLUE\">test.cpp$pics_blue.png</object>\n"
        "</resource>\n";
    wxMemoryFSHandler::AddFileWithMimeType("XRC_resource/test.cpp$test.xrc", xrc, sizeof(xrc) - 1,
                                           "text/xml");
}

// Also makes the XML resource system know the bundle (GUI side only).
inline void RegisterWithXmlResources() {
    static bool done = false;
    Register();
    if (done) {
        return;
    }
    done = true;
    wxXmlResource::Get()->InitAllHandlers();
    wxXmlResource::Get()->Load("memory:XRC_resource/test.cpp$test.xrc");
}

}  // namespace testresources
