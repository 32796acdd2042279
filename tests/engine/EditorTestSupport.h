#pragma once

// A small object type of the tests' own and a fixture with a real window and
// an editor, for the engine tests that need the editor's machinery.

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>

#include "engine/CommandHistory.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelEditor.h"
#include "engine/LabelObject.h"
#include "platform/DrawingSurface.h"

// A box that paints itself as one solid colour and counts what the editor
// asks of it.
class BoxObject : public LabelObject {
public:
    BoxObject(double cx, double cy, int w, int h, wxColour colour = *wxBLUE) : colour(colour) {
        centreX = cx;
        centreY = cy;
        width = w;
        height = h;
    }
    BoxObject(const BoxObject& other) : LabelObject(other), colour(other.colour) {}
    ~BoxObject() override {
        if (destroyed) {
            *destroyed = true;
        }
    }

    int GetType() const override { return 2; }
    void Draw(bool highQuality) override {
        ++draws;
        lastHighQuality = highQuality;
        ApplyTransform(false);
        drawingDC->SetPen(*wxTRANSPARENT_PEN);
        drawingDC->SetBrush(wxBrush(colour));
        drawingDC->DrawRectangle(-(width / 2), -(height / 2), width, height);
        drawingDC->ResetWorldTransform();
    }
    LabelObject* Clone() const override { return new BoxObject(*this); }
    void OnResized() override { ++resized; }
    void BeginEdit() override { ++beginEdits; }
    void EndEdit() override { ++endEdits; }
    void HideEditor() override { ++hideEditors; }

    wxColour colour;
    int draws = 0;
    bool lastHighQuality = false;
    int resized = 0;
    int beginEdits = 0;
    int endEdits = 0;
    int hideEditors = 0;
    bool* destroyed = nullptr;  // set to true by the destructor when given
};

// A window of 400 x 300 client pixels and an editor whose back buffer has
// that size and an identity base transform.
class EditorFixture : public testing::Test {
protected:
    void SetUp() override {
        commandHistory.Clear();
        commandHistory.SetEnabled(true);
        frame = new wxFrame(nullptr, wxID_ANY, "editor test");
        frame->SetClientSize(400, 300);
        editor = std::make_unique<LabelEditor>();
        editor->ResizeBackBuffer(wxSize(400, 300));
        moveDragCommand = nullptr;
        handleDragCommand = nullptr;
    }
    void TearDown() override {
        commandHistory.Clear();
        commandHistory.SetEnabled(true);
        editor.reset();
        frame->Destroy();
    }

    // A user object in layer 2, recorded with the fixture's list like an
    // insertion from the canvas.
    BoxObject* AddBox(double cx, double cy, int w, int h, wxColour colour = *wxBLUE) {
        auto* box = new BoxObject(cx, cy, w, h, colour);
        editor->AddObject(2, box, &list);
        list.push_front(box);
        return box;
    }

    static wxMouseEvent Mouse(wxEventType type, int x, int y, bool leftDown) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.m_leftDown = leftDown;
        return event;
    }
    bool Press(int x, int y) {
        wxMouseEvent e = Mouse(wxEVT_LEFT_DOWN, x, y, true);
        return editor->OnMouse(frame, e);
    }
    bool DragTo(int x, int y) {
        wxMouseEvent e = Mouse(wxEVT_MOTION, x, y, true);
        return editor->OnMouse(frame, e);
    }
    bool Hover(int x, int y) {
        wxMouseEvent e = Mouse(wxEVT_MOTION, x, y, false);
        return editor->OnMouse(frame, e);
    }
    bool Release(int x, int y) {
        wxMouseEvent e = Mouse(wxEVT_LEFT_UP, x, y, false);
        return editor->OnMouse(frame, e);
    }

    wxFrame* frame = nullptr;
    std::unique_ptr<LabelEditor> editor;
    LabelObjectList list;
};
