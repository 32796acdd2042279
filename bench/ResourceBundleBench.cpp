// Start-up cost of the embedded resource bundle: the seven registrations, and
// decoding every picture once by name.
#include "engine/ResourceBitmapLoader.h"
#include "resources/ResourceBundle.h"

#include <benchmark/benchmark.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <memory>
#include <vector>

namespace {

// The seven memory-file names the registrations below fill; UnregisterAll unloads exactly these,
// and EveryPictureName searches only these for picture names.
const char* const kResourceFiles[] = {
    "resources$Resources.xrc",
    "labeltemplates$LabelTemplates.xrc",
    "galleries$Galleries.xrc",
    "cdgalleriesdata$CDGalleriesData.xrc",
    "dvdcasegalleriesdata$DVDCaseGalleriesData.xrc",
    "genericgalleriesdata$GenericGalleriesData.xrc",
    "pagelayout$PageLayout.xrc",
};

void RegisterAll() {
    InitResourcesXrc();
    InitLabelTemplatesXrc();
    InitGalleriesXrc();
    InitCDGalleriesDataXrc();
    InitDVDCaseGalleriesDataXrc();
    InitGenericGalleriesDataXrc();
    InitPageLayoutXrc();
}

// Takes every registered file out of memory again, so the next registration
// does the whole work.
void UnregisterAll() {
    for (const char* file : kResourceFiles) {
        wxXmlResource::Get()->Unload(wxString("memory:XRC_resource/") + file);
    }
    // Names are gathered first and removed afterwards, so the FindFirst/FindNext walk runs over a
    // set that does not change under it.
    std::vector<wxString> names;
    wxFileSystem fs;
    for (wxString f = fs.FindFirst("memory:XRC_resource/*", wxFILE); !f.empty();
         f = fs.FindNext()) {
        // RemoveFile takes the name without the scheme: "memory:XRC_resource/x" becomes
        // "XRC_resource/x".
        names.push_back(f.Mid(wxString("memory:").length()));
    }
    for (const wxString& name : names)
        wxMemoryFSHandler::RemoveFile(name);
}

std::vector<wxString> EveryPictureName() {
    std::vector<wxString> names;
    wxFileSystem fs;
    for (const char* file : kResourceFiles) {
        std::unique_ptr<wxFSFile> f(fs.OpenFile(wxString("memory:XRC_resource/") + file));
        wxXmlDocument doc;
        // A file that cannot be opened or parsed is skipped, so the list may hold fewer groups'
        // names.
        if (!f || !doc.Load(*f->GetStream()))
            continue;
        // Only the root's direct element children count, each by its "name" attribute; deeper
        // elements are not searched.
        for (wxXmlNode* n = doc.GetRoot()->GetChildren(); n; n = n->GetNext()) {
            if (n->GetType() == wxXML_ELEMENT_NODE)
                names.push_back(n->GetAttribute("name"));
        }
    }
    return names;
}

void BM_RegisterSevenGroups(benchmark::State& state) {
    wxXmlResource::Get()->InitAllHandlers();
    for (auto _ : state) {
        // Clearing is left out of the time, so each measured run is a full registration from
        // nothing.
        state.PauseTiming();
        UnregisterAll();
        state.ResumeTiming();
        RegisterAll();
    }
}
BENCHMARK(BM_RegisterSevenGroups)->Unit(benchmark::kMillisecond);

void BM_LoadEveryPictureOnce(benchmark::State& state) {
    // The files must be registered before their names can be read from memory.
    RegisterAll();
    const std::vector<wxString> names = EveryPictureName();
    for (auto _ : state) {
        for (const wxString& name : names)
            benchmark::DoNotOptimize(LoadResourceBitmap(name));
    }
    state.counters["pictures"] = static_cast<double>(names.size());
}
BENCHMARK(BM_LoadEveryPictureOnce)->Unit(benchmark::kMillisecond);

}  // namespace
