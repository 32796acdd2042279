#pragma once

// What the label canvas's tests share: new label documents in the running
// program, a fixture that leaves them unmodified, and a picture whose pixels
// tell where they came from.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/docview.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstdlib>
#include <memory>

#include "app/LabelApp.h"
#include "engine/Label.h"
#include "engine/LabelDoc.h"
#include "engine/LabelTemplateCatalogue.h"
#include "engine/LblForm.h"
#include "tests/support/ProgramFixture.h"

namespace canvastest {

// A new document of the running program with a label of the template;
// the canvas is left for the caller to set up. Ends the run when the
// document manager makes no label document: no test could go on.
inline LabelDoc& CreateLabelDocument(int type, int templateNumber) {
    StartProgram();
    wxDocument* created = wxGetApp().GetDocManager()->CreateDocument(wxString(), wxDOC_NEW);
    auto* doc = dynamic_cast<LabelDoc*>(created);
    if (!doc) {
        ADD_FAILURE() << "no label document";
        std::abort();
    }
    const std::unique_ptr<LblForm> form =
        LblForm::FromResources(LabelTemplateCatalogue::GetFormName(type, templateNumber));
    doc->GetLabel().SetForm(type, *form);
    return *doc;
}

// A picture whose red grows from left to right and blue from top to bottom
// (green stays at 60, so it is never mistaken for paper): where a canvas
// pixel comes from can be read off its colour.
inline wxBitmap Gradient(int width, int height) {
    wxImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetRGB(x, y, static_cast<unsigned char>(x * 255 / (width - 1)), 60,
                         static_cast<unsigned char>(y * 255 / (height - 1)));
        }
    }
    return wxBitmap(image);
}

// The program keeps its documents to the end of the run: they are left
// unmodified, so closing them at exit asks nothing.
class KeepDocumentsUnmodified : public testing::Test {
protected:
    void TearDown() override {
        if (!ProgramStarted()) {
            return;
        }
        for (wxObjectList::compatibility_iterator node =
                 wxGetApp().GetDocManager()->GetDocuments().GetFirst();
             node; node = node->GetNext()) {
            static_cast<wxDocument*>(node->GetData())->Modify(false);
        }
    }
};

}  // namespace canvastest
