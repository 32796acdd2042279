/*
 * Tests undo and redo of editor object commands through EditorFixture's commandHistory, editor,
 * list, selectedObject and redrawNeeded. Adding a box records an insertion, flipping or deleting
 * records its own command, and Movement commands are added by hand. Undo and Redo must restore
 * positions to the half pixel, relink objects into their layer and the label list, select the
 * object concerned, and free objects only once no command can bring them back.
 */
#include "engine/ObjectCommand.h"

#include <gtest/gtest.h>

#include "EditorTestSupport.h"

namespace {

class ObjectCommandTest : public EditorFixture {};

TEST_F(ObjectCommandTest, MoveUndoAndRedoRestoreCentresToTheHalfPixel) {
    struct Case {
        double from;
        double to;
        // Twice the value, truncated towards zero, halved.
        double undone;
        double redone;
    };
    const Case cases[] = {
        {100.75, 120.0, 100.5, 120.0},
        {100.5, 120.25, 100.5, 120.0},
        {-3.25, 4.0, -3.0, 4.0},
        {0.0, -7.75, 0.0, -7.5},
    };
    for (const Case& c : cases) {
        // The box is placed at from and then moved by setting its centre fields directly, so the
        // only command describing the move is the Movement added below.
        BoxObject* box = AddBox(c.from, c.from, 10, 10);
        box->centreX = c.to;
        box->centreY = c.to;
        commandHistory.Add(ObjectCommand::Movement(box, c.from, c.from));
        ASSERT_TRUE(commandHistory.Undo(nullptr));
        EXPECT_EQ(box->centreX, c.undone) << c.from;
        EXPECT_EQ(box->centreY, c.undone) << c.from;
        EXPECT_EQ(selectedObject, box);
        ASSERT_TRUE(commandHistory.Redo(nullptr));
        EXPECT_EQ(box->centreX, c.redone) << c.from;
        EXPECT_EQ(box->centreY, c.redone) << c.from;
    }
}

TEST_F(ObjectCommandTest, GeometryUndoSelectsTheObjectAndAsksForARedraw) {
    BoxObject* first = AddBox(50, 50, 10, 10);
    AddBox(80, 80, 10, 10);
    first->Flip(true);
    // Selection and the redraw flag are cleared first, so the checks below show that Undo itself
    // sets them.
    selectedObject = nullptr;
    redrawNeeded = false;
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(selectedObject, first);
    EXPECT_TRUE(redrawNeeded);
    EXPECT_FALSE(first->mirrorX);
}

TEST_F(ObjectCommandTest, UndoneInsertionComesBackOnTopAtTheFrontSelected) {
    BoxObject* below = AddBox(50, 50, 10, 10);
    BoxObject* added = AddBox(60, 60, 10, 10);
    ASSERT_EQ(selectedObject, added);

    ASSERT_TRUE(commandHistory.Undo(nullptr));
    // After the insertion is undone, the earlier box heads the layer that GetLayerHead(2) returns
    // and has nothing before it.
    EXPECT_EQ(editor->GetLayerHead(2), below);
    EXPECT_EQ(below->prev, nullptr);
    EXPECT_EQ(selectedObject, below);
    EXPECT_EQ(list, LabelObjectList({below}));

    ASSERT_TRUE(commandHistory.Redo(nullptr));
    EXPECT_EQ(editor->GetLayerHead(2), added);
    EXPECT_EQ(added->next, below);
    EXPECT_EQ(below->prev, added);
    EXPECT_EQ(selectedObject, added);
    EXPECT_EQ(list, LabelObjectList({added, below}));
    EXPECT_EQ(below->endEdits, 2);
}

TEST_F(ObjectCommandTest, DroppingAnUndoneInsertionFreesItsObject) {
    bool freed = false;
    AddBox(50, 50, 10, 10);
    BoxObject* added = AddBox(60, 60, 10, 10);
    added->destroyed = &freed;
    // Both insertions are undone, but the undone commands still hold their objects, so nothing is
    // freed yet.
    commandHistory.Undo(nullptr);
    commandHistory.Undo(nullptr);
    EXPECT_FALSE(freed);

    // A new command drops the undone ones, which frees the undone object and leaves only this
    // insertion in the history.
    AddBox(70, 70, 10, 10);
    EXPECT_TRUE(freed);
    EXPECT_EQ(commandHistory.GetCount(), 1);
}

TEST_F(ObjectCommandTest, DeletionIsUndoneIntoItsPlaceInLayerAndList) {
    BoxObject* bottom = AddBox(50, 50, 10, 10);
    BoxObject* middle = AddBox(60, 60, 10, 10);
    BoxObject* top = AddBox(70, 70, 10, 10);
    selectedObject = middle;
    middle->endEdits = 0;
    // The canvas removes the object from the list before calling DeleteSelected, so the test does
    // the same.
    list.remove(middle);  // the canvas takes it out of the label first
    editor->DeleteSelected(&list);
    EXPECT_EQ(selectedObject, nullptr);
    EXPECT_EQ(top->next, bottom);
    EXPECT_EQ(bottom->prev, top);

    // Undo relinks middle between top and bottom and puts it back at the same place in the list.
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(top->next, middle);
    EXPECT_EQ(middle->next, bottom);
    EXPECT_EQ(bottom->prev, middle);
    EXPECT_EQ(selectedObject, middle);
    EXPECT_EQ(list, LabelObjectList({top, middle, bottom}));

    ASSERT_TRUE(commandHistory.Redo(nullptr));
    EXPECT_EQ(top->next, bottom);
    EXPECT_EQ(selectedObject, nullptr);
    EXPECT_EQ(middle->endEdits, 2);
    EXPECT_EQ(list, LabelObjectList({top, bottom}));
}

TEST_F(ObjectCommandTest, DeletingTheOnlyObjectEmptiesTheLayerAndUndoRefillsIt) {
    BoxObject* only = AddBox(50, 50, 10, 10);
    list.clear();
    editor->DeleteSelected(&list);
    EXPECT_EQ(editor->GetLayerHead(2), nullptr);
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(editor->GetLayerHead(2), only);
    EXPECT_EQ(list, LabelObjectList({only}));
}

// With the history cleared and recording off, no command can keep the object, so deletion frees it
// at once and leaves nothing to undo.
TEST_F(ObjectCommandTest, DeletionWithRecordingOffFreesTheObjectAtOnce) {
    bool freed = false;
    BoxObject* box = AddBox(50, 50, 10, 10);
    box->destroyed = &freed;
    commandHistory.Clear();
    commandHistory.SetEnabled(false);
    editor->DeleteSelected(nullptr);
    EXPECT_TRUE(freed);
    EXPECT_EQ(editor->GetLayerHead(2), nullptr);
    EXPECT_FALSE(commandHistory.CanUndo());
}

TEST_F(ObjectCommandTest, TrimmingAHeldDeletionFreesItsObject) {
    bool freed = false;
    BoxObject* doomed = AddBox(50, 50, 10, 10);
    doomed->destroyed = &freed;
    BoxObject* keeper = AddBox(200, 150, 10, 10);
    commandHistory.Clear();
    selectedObject = doomed;
    editor->DeleteSelected(nullptr);
    selectedObject = keeper;
    // The deletion is the oldest command, and kMaxCommands nudges follow it. The object must
    // survive every nudge until the last one pushes the deletion out of the history.
    for (int i = 0; i < CommandHistory::kMaxCommands; ++i) {
        EXPECT_FALSE(freed);
        editor->NudgeRight(false);
    }
    EXPECT_TRUE(freed);
}

}  // namespace
