#include "engine/ResourceBitmapLoader.h"

#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/thread.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <map>
#include <set>

namespace {

// Created on first use (thread-safe since C++11), which the program makes on
// the GUI thread before the gallery thread starts; destroyed at exit.
wxCriticalSection& ResourceLock() {
    static wxCriticalSection lock;
    return lock;
}

// Where the resource compiler puts the XML resource files in memory.
const char kResourceFiles[] = "memory:XRC_resource/*.xrc";

// The picture files named by the registered resource files: resource name to
// the picture's location in the virtual file system. Guarded by ResourceLock.
struct PictureIndex {
    std::set<wxString> indexedFiles;
    std::map<wxString, wxString> locations;

    void AddResourceFile(wxFileSystem& fs, const wxString& xrcLocation) {
        std::unique_ptr<wxFSFile> file(fs.OpenFile(xrcLocation));
        if (!file || !file->GetStream()) {
            return;
        }
        wxXmlDocument doc;
        if (!doc.Load(*file->GetStream()) || !doc.GetRoot()) {
            return;
        }
        // Picture paths are relative to the resource file's own location.
        wxFileSystem relative;
        relative.ChangePathTo(xrcLocation);
        for (wxXmlNode* node = doc.GetRoot()->GetChildren(); node; node = node->GetNext()) {
            if (node->GetType() != wxXML_ELEMENT_NODE || node->GetName() != "object" ||
                node->GetAttribute("class") != "wxBitmap") {
                continue;
            }
            const wxString name = node->GetAttribute("name");
            const wxString path = node->GetNodeContent().Strip(wxString::both);
            if (name.empty() || path.empty() || locations.count(name)) {
                continue;
            }
            locations[name] = relative.GetPath() + path;
        }
    }

    // Picks up resource files registered since the last look.
    void Refresh() {
        wxFileSystem fs;
        for (wxString f = fs.FindFirst(kResourceFiles, wxFILE); !f.empty(); f = fs.FindNext()) {
            if (indexedFiles.insert(f).second) {
                AddResourceFile(fs, f);
            }
        }
    }
};

PictureIndex& Index() {
    static PictureIndex index;
    return index;
}

}  // namespace

wxBitmap LoadResourceBitmap(const wxString& name) {
    wxCriticalSectionLocker locker(ResourceLock());
    wxLogNull quiet;  // a missing name is an expected answer, not an error dialog
    return wxXmlResource::Get()->LoadBitmap(name);
}

std::unique_ptr<wxImage> LoadResourceImage(const wxString& name) {
    wxCriticalSectionLocker locker(ResourceLock());
    wxLogNull quiet;  // logging from this thread would reach the GUI as a dialog
    PictureIndex& index = Index();
    auto found = index.locations.find(name);
    if (found == index.locations.end()) {
        index.Refresh();
        found = index.locations.find(name);
        if (found == index.locations.end()) {
            return nullptr;
        }
    }
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(found->second));
    if (!file || !file->GetStream()) {
        return nullptr;
    }
    auto image = std::make_unique<wxImage>();
    if (!image->LoadFile(*file->GetStream(), wxBITMAP_TYPE_ANY) || !image->IsOk()) {
        return nullptr;
    }
    return image;
}
