/*
 * Exercises the label editor's object geometry, stacking and file record through the BoxObject
 * test shape inside EditorFixture, which supplies the drawing context, base transform, command
 * history, selection and redraw flag that these objects act on. Geometry tests set fields
 * directly, call HitTest, Rotate, Scale, Resize or Flip, and read the fields back. Several of them
 * then step the command history to check that undo and redo restore exact values. The z-order
 * tests rebuild layer 2 for each case and compare its linked order, and the fixture's list,
 * against letter strings. The file-record tests write bytes with LabelFileWriter and read them
 * back with LabelFileReader.
 */
#include "engine/LabelObject.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <cmath>
#include <limits>
#include <vector>

#include "EditorTestSupport.h"
#include "engine/LabelFileReader.h"
#include "engine/LabelFileWriter.h"

namespace {

// Single-precision values of a quarter turn and an eighth of a turn in radians, used both as box
// angles and as expected angles.
constexpr float kHalfPi = 1.5707964f;
constexpr float kQuarterPi = 0.78539819f;

// One hit-test probe: the box's centre, size, angle and mirrors, the base transform's translation,
// the window point tried, and whether that point must count as inside.
struct HitCase {
    const char* name;
    double cx, cy;
    int w, h;
    float angle;
    bool mirrorX, mirrorY;
    float baseDx, baseDy;
    int x, y;
    bool inside;
};

class LabelObjectTest : public EditorFixture {};

TEST_F(LabelObjectTest, HitTestFollowsTheHalfOpenRotatedBox) {
    // Edges are half-open: along each axis the low edge belongs to the box and the high edge does
    // not. The quarter-turned 100 x 20 box at (200, 200) covers y from 150 through 249. The 41 x
    // 41 eighth-turned box reaches 28 pixels above its centre but only 27 below.
    const HitCase cases[] = {
        // A 101 x 51 box centred on a half pixel spans -50..49 by -25..24.
        {"odd left edge inside", 100.5, 50.5, 101, 51, 0, false, false, 0, 0, 50, 50, true},
        {"odd beyond left edge", 100.5, 50.5, 101, 51, 0, false, false, 0, 0, 49, 50, false},
        {"odd last column inside", 100.5, 50.5, 101, 51, 0, false, false, 0, 0, 149, 50, true},
        {"odd right edge outside", 100.5, 50.5, 101, 51, 0, false, false, 0, 0, 150, 50, false},
        {"odd top edge inside", 100.5, 50.5, 101, 51, 0, false, false, 0, 0, 100, 25, true},
        {"odd bottom edge outside", 100.5, 50.5, 101, 51, 0, false, false, 0, 0, 100, 75, false},
        // Turned a quarter: the long side stands upright, and the object's
        // right edge lies below the centre.
        {"quarter turn low end", 200, 200, 100, 20, kHalfPi, false, false, 0, 0, 200, 249, true},
        {"quarter turn past low end", 200, 200, 100, 20, kHalfPi, false, false, 0, 0, 200, 250,
         false},
        {"quarter turn high end", 200, 200, 100, 20, kHalfPi, false, false, 0, 0, 200, 150, true},
        {"quarter turn left side", 200, 200, 100, 20, kHalfPi, false, false, 0, 0, 210, 200, true},
        {"quarter turn right side", 200, 200, 100, 20, kHalfPi, false, false, 0, 0, 190, 200,
         false},
        // An eighth turn, 41 x 41: asymmetric along the screen's vertical.
        {"eighth turn above, inside", 100, 100, 41, 41, kQuarterPi, false, false, 0, 0, 100, 72,
         true},
        {"eighth turn above, outside", 100, 100, 41, 41, kQuarterPi, false, false, 0, 0, 100, 71,
         false},
        {"eighth turn below, inside", 100, 100, 41, 41, kQuarterPi, false, false, 0, 0, 100, 127,
         true},
        {"eighth turn below, outside", 100, 100, 41, 41, kQuarterPi, false, false, 0, 0, 100, 128,
         false},
        // The mirror is ignored: the same edges as without it.
        {"mirrored left edge inside", 100.5, 50.5, 101, 51, 0, true, true, 0, 0, 50, 50, true},
        {"mirrored right edge outside", 100.5, 50.5, 101, 51, 0, true, true, 0, 0, 150, 50, false},
        // The base transform moves the canvas inside the window.
        {"base offset inside", 50, 50, 20, 20, 0, false, false, 30, 40, 71, 81, true},
        {"base offset outside", 50, 50, 20, 20, 0, false, false, 30, 40, 50, 50, false},
        // A box of no size holds no point.
        {"zero width", 50, 50, 0, 20, 0, false, false, 0, 0, 50, 50, false},
    };
    // Each case builds a fresh box and resets the fixture's base transform, so no setting carries
    // over from one case to the next.
    for (const HitCase& c : cases) {
        BoxObject box(c.cx, c.cy, c.w, c.h);
        box.angle = c.angle;
        box.mirrorX = c.mirrorX;
        box.mirrorY = c.mirrorY;
        // Only a translation is set. Window point (71, 81) with base (30, 40) lands on canvas (41,
        // 41), inside the 20 x 20 box spanning 40..59. Point (50, 50) lands on (20, 10), which is
        // outside.
        baseTransform = platform::WorldTransform::FromFloats(1, 0, 0, 1, c.baseDx, c.baseDy);
        EXPECT_EQ(box.HitTest(c.x, c.y), c.inside) << c.name;
        // HitTest may use the drawing context's world transform, but it must leave the transform
        // reset when it returns; this is checked after every case.
        EXPECT_TRUE(drawingDC->GetWorldTransform().IsIdentity()) << c.name;
    }
}

// One rotation case: the stored angle in radians, the turn in degrees, and the angle expected
// afterwards.
struct RotateCase {
    const char* name;
    float start;
    float degrees;
    float expected;
};

TEST_F(LabelObjectTest, RotateKeepsTheAngleWithinOneTurn) {
    // Rotate converts degrees to radians, adds them and folds the sum into one turn. For example,
    // 6 + 30 x 0.0174533 = 6.5236 exceeds 2 pi and becomes 0.2404. Likewise -1 + 0.1745 = -0.8255
    // is raised to 5.4577, and -90 degrees from zero gives 3 pi / 2.
    const RotateCase cases[] = {
        {"full turn", 0.0f, 360.0f, 0.0f},
        {"back a quarter", 0.0f, -90.0f, 4.712389f},
        {"two turns at once", 0.0f, 720.0f, 0.0f},
        {"a quarter", 0.0f, 90.0f, kHalfPi},
        {"past a turn", 6.0f, 30.0f,
         static_cast<float>(6.0 + 30 * 0.017453292519943295) - 6.2831855f},
        {"from below zero", -1.0f, 10.0f,
         static_cast<float>(-1.0 + 10 * 0.017453292519943295) + 6.2831855f},
    };
    for (const RotateCase& c : cases) {
        BoxObject box(10, 10, 10, 10);
        box.angle = c.start;
        box.Rotate(c.degrees);
        EXPECT_FLOAT_EQ(box.angle, c.expected) << c.name;
    }
}

// Very large turns must still fold into [0, 2 pi] and return. Infinite or NaN turns must leave the
// angle untouched.
TEST_F(LabelObjectTest, RotateEndsForHugeAndUndefinedTurns) {
    const float huge[] = {1.0e30f, -1.0e30f, 3.0e38f, 123456789.0f};
    for (float degrees : huge) {
        BoxObject box(10, 10, 10, 10);
        box.Rotate(degrees);
        EXPECT_GE(box.angle, 0.0f) << degrees;
        EXPECT_LE(box.angle, 6.2831855f) << degrees;
    }
    const float undefined[] = {std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
    for (float degrees : undefined) {
        BoxObject box(10, 10, 10, 10);
        box.angle = 1.0f;
        box.Rotate(degrees);
        EXPECT_EQ(box.angle, 1.0f) << degrees;
    }
    // Only the four finite rotations record a command, even though these boxes were never added to
    // the editor. The three undefined turns record nothing.
    EXPECT_EQ(commandHistory.GetCount(), 4);
}

TEST_F(LabelObjectTest, RotateIsUndoneToTheOldAngle) {
    BoxObject* box = AddBox(100, 100, 40, 20);
    box->angle = 0.5f;
    // The flag is cleared first, so the check shows that Rotate itself asks for a redraw.
    redrawNeeded = false;
    box->Rotate(-45.0f);
    EXPECT_TRUE(redrawNeeded);
    const float turned = box->angle;
    // Undo and redo are passed no window, and they must restore the exact float angles from before
    // and after the turn.
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(box->angle, 0.5f);
    ASSERT_TRUE(commandHistory.Redo(nullptr));
    EXPECT_EQ(box->angle, turned);
}

TEST_F(LabelObjectTest, ScaleTruncatesTheSizeAndScalesTheCentreExactly) {
    BoxObject box(50.5, 30.25, 101, 101);
    // 101 x 0.5 = 50.5 is truncated to 50. The centre stays a double, so 50.5 x 0.5 = 25.25 and
    // 30.25 x 0.5 = 15.125 come out exactly.
    box.Scale(0.5f, 0.5f);
    EXPECT_EQ(box.width, 50);
    EXPECT_EQ(box.height, 50);
    EXPECT_EQ(box.centreX, 25.25);
    EXPECT_EQ(box.centreY, 15.125);
    // Scale records no undo command.
    EXPECT_EQ(commandHistory.GetCount(), 0);

    // An infinite factor clamps the size to the largest int, and a NaN factor gives zero.
    box.Scale(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(box.width, std::numeric_limits<int>::max());
    EXPECT_EQ(box.height, 0);
}

TEST_F(LabelObjectTest, ResizeKeepsTheTopLeftCornerAndUndoRestoresTheBox) {
    BoxObject* box = AddBox(200.7, 100.2, 100, 50);
    // Resize(2.0) doubles the size around the top-left corner. Horizontally, 200.7 - 50 puts the
    // corner on whole pixel 150, and 150 + 200 / 2 puts the new centre at 250. Vertically, 100.2 -
    // 25 gives 75, and 75 + 50 gives 125.
    box->Resize(2.0f);
    EXPECT_EQ(box->width, 200);
    EXPECT_EQ(box->height, 100);
    EXPECT_EQ(box->centreX, 250.0);
    EXPECT_EQ(box->centreY, 125.0);

    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(box->width, 100);
    EXPECT_EQ(box->height, 50);
    // Centres come back to the half pixel.
    EXPECT_EQ(box->centreX, 200.5);
    EXPECT_EQ(box->centreY, 100.0);
    EXPECT_EQ(box->resized, 1);
}

TEST_F(LabelObjectTest, FlipsTurnTheDrawingAndUndoEachSeparately) {
    BoxObject* box = AddBox(100, 80, 40, 20);
    box->Flip(true);
    box->Flip(false);
    EXPECT_TRUE(box->mirrorX);
    EXPECT_TRUE(box->mirrorY);
    // Both mirrors together are a half turn about the centre.
    box->ApplyTransform(false);
    // With both mirrors set, logical point (10, 5) maps to (100 - 10, 80 - 5), so it is negated on
    // both axes about the centre (100, 80).
    const wxPoint p = drawingDC->LogicalToDevice(wxPoint(10, 5));
    // ApplyTransform leaves its transform set on the shared drawing context, so it is reset as
    // soon as the point has been read.
    drawingDC->ResetWorldTransform();
    EXPECT_EQ(p, wxPoint(90, 75));

    // Each Flip call records its own command, so two undos are needed to clear both mirrors,
    // newest first.
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_TRUE(box->mirrorX);
    EXPECT_FALSE(box->mirrorY);
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_FALSE(box->mirrorX);
    EXPECT_FALSE(box->mirrorY);
}

// --- z order ---------------------------------------------------------------

enum class Move { ToFront, ToBack, Forward, Backward };

// One z-order case. Letters name the objects by their starting position, so the expected string
// shows where each one ended up.
struct ZOrderCase {
    const char* name;
    int objects;  // objects in the layer, named A, B, C from the top
    int moved;    // index of the object moved, 0 = top
    Move move;
    const char* expected;  // the layer from the top afterwards
};

// Rebuilds editor layer 2 and reads it back, naming each object by its index in boxes. The
// fixture's list is the list passed to each move.
class ZOrderTest : public EditorFixture {
protected:
    // Walks layer 2 from its head along next and checks at each step that prev points to the
    // object before it. A one-way relink therefore fails even when the forward order is right.
    std::string LayerOrder() {
        std::string s;
        LabelObject* above = nullptr;
        for (LabelObject* o = editor->GetLayerHead(2); o; o = o->next) {
            EXPECT_EQ(o->prev, above) << "broken back link";
            s += Name(o);
            above = o;
        }
        return s;
    }
    std::string ListOrder() {
        std::string s;
        for (LabelObject* o : list) {
            s += Name(o);
        }
        return s;
    }
    // Returns '?' for an object that is not in boxes, so a stray object shows up in the compared
    // string.
    char Name(LabelObject* o) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i] == o) {
                return static_cast<char>('A' + i);
            }
        }
        return '?';
    }
    void Build(int n) {
        // Inserted bottom first, so A ends on top.
        boxes.assign(n, nullptr);
        for (int i = n - 1; i >= 0; --i) {
            boxes[i] = AddBox(100 + 10 * i, 100, 50, 50);
        }
        // Clearing the history leaves the move under test as the only undoable command.
        commandHistory.Clear();
    }
    void Apply(LabelObject* o, Move move) {
        switch (move) {
            case Move::ToFront:
                o->BringToFront(&list);
                break;
            case Move::ToBack:
                o->SendToBack(&list);
                break;
            case Move::Forward:
                o->BringForward(&list);
                break;
            case Move::Backward:
                o->SendBackward(&list);
                break;
        }
    }

    // Objects in top-to-bottom starting order, so boxes[0] is A.
    std::vector<BoxObject*> boxes;
};

TEST_F(ZOrderTest, MovesRelinkTheLayerAndUndoRedoKeepTheListInStep) {
    const ZOrderCase cases[] = {
        {"alone to front", 1, 0, Move::ToFront, "A"},
        {"alone to back", 1, 0, Move::ToBack, "A"},
        {"alone forward", 1, 0, Move::Forward, "A"},
        {"alone backward", 1, 0, Move::Backward, "A"},
        {"two, bottom to front", 2, 1, Move::ToFront, "BA"},
        {"two, top to back", 2, 0, Move::ToBack, "BA"},
        {"two, bottom forward", 2, 1, Move::Forward, "BA"},
        {"two, top backward", 2, 0, Move::Backward, "BA"},
        {"two, top to front", 2, 0, Move::ToFront, "AB"},
        {"two, bottom to back", 2, 1, Move::ToBack, "AB"},
        {"two, top forward", 2, 0, Move::Forward, "AB"},
        {"two, bottom backward", 2, 1, Move::Backward, "AB"},
        {"three, bottom to front", 3, 2, Move::ToFront, "CAB"},
        {"three, middle to front", 3, 1, Move::ToFront, "BAC"},
        {"three, top to back", 3, 0, Move::ToBack, "BCA"},
        {"three, middle to back", 3, 1, Move::ToBack, "ACB"},
        {"three, bottom forward", 3, 2, Move::Forward, "ACB"},
        {"three, middle forward", 3, 1, Move::Forward, "BAC"},
        {"three, top backward", 3, 0, Move::Backward, "BAC"},
        {"three, middle backward", 3, 1, Move::Backward, "ACB"},
    };
    for (const ZOrderCase& c : cases) {
        // Each case starts from an empty history, layer and list.
        commandHistory.Clear();
        editor->ClearLayer(2);
        list.clear();
        Build(c.objects);
        const std::string before = LayerOrder();
        // A move that changes nothing, such as sending the bottom object back, must record no
        // command. CanUndo must therefore equal whether the order changed.
        const bool moves = before != c.expected;

        Apply(boxes[c.moved], c.move);
        EXPECT_EQ(LayerOrder(), c.expected) << c.name;
        EXPECT_EQ(commandHistory.CanUndo(), moves) << c.name;
        if (!moves) {
            continue;
        }
        ASSERT_TRUE(commandHistory.Undo(nullptr)) << c.name;
        EXPECT_EQ(LayerOrder(), before) << c.name;
        EXPECT_EQ(ListOrder(), before) << c.name;
        // Undo also clears the selection, leaves drawMode at 1, and brings the fixture's list into
        // the layer's order.
        EXPECT_EQ(selectedObject, nullptr) << c.name;
        EXPECT_EQ(drawMode, 1) << c.name;
        ASSERT_TRUE(commandHistory.Redo(nullptr)) << c.name;
        EXPECT_EQ(LayerOrder(), c.expected) << c.name;
        EXPECT_EQ(ListOrder(), c.expected) << c.name;
    }
}

TEST_F(ZOrderTest, MovesWithoutAListTouchOnlyTheLayer) {
    Build(3);
    // With a null list only the layer moves; the fixture's list keeps its ABC order through the
    // move and its undo.
    boxes[0]->SendToBack(nullptr);
    EXPECT_EQ(LayerOrder(), "BCA");
    ASSERT_TRUE(commandHistory.Undo(nullptr));
    EXPECT_EQ(LayerOrder(), "ABC");
    EXPECT_EQ(ListOrder(), "ABC");
}

// --- links and lifetime ------------------------------------------------------

TEST_F(LabelObjectTest, UnlinkingAnObjectOutsideAnyLayerIsHarmless) {
    BoxObject* inLayer = AddBox(50, 50, 10, 10);
    // Clone yields an object with no layer and no neighbours. Unlinking and destroying it must not
    // disturb the original's layer.
    std::unique_ptr<LabelObject> clone(inLayer->Clone());
    EXPECT_EQ(clone->layerHead, nullptr);
    EXPECT_EQ(clone->next, nullptr);
    clone->Unlink();
    clone.reset();
    EXPECT_EQ(editor->GetLayerHead(2), inLayer);

    // An object that names a layer but is no longer in it leaves the head alone.
    BoxObject* other = AddBox(60, 60, 10, 10);
    // The first Unlink takes other out of the layer. The second Unlink and the delete then find it
    // outside the layer and must leave inLayer as head.
    other->Unlink();
    EXPECT_EQ(editor->GetLayerHead(2), inLayer);
    other->Unlink();
    EXPECT_EQ(editor->GetLayerHead(2), inLayer);
    commandHistory.Clear();
    delete other;
    EXPECT_EQ(editor->GetLayerHead(2), inLayer);
}

TEST_F(LabelObjectTest, DestroyingTheSelectedObjectClearsTheSelection) {
    BoxObject* top = AddBox(50, 50, 10, 10);
    BoxObject* below = AddBox(60, 60, 10, 10);
    // AddBox selects the box it adds, so below is the selection.
    ASSERT_EQ(selectedObject, below);
    commandHistory.Clear();
    redrawNeeded = false;
    // Deleting the selected object clears the selection, asks for a redraw and takes the object
    // out of the layer, which leaves top with no predecessor.
    delete below;
    EXPECT_EQ(selectedObject, nullptr);
    EXPECT_TRUE(redrawNeeded);
    EXPECT_EQ(editor->GetLayerHead(2), top);
    EXPECT_EQ(top->prev, nullptr);
}

TEST_F(LabelObjectTest, CopiesCarryGeometryButNoLinks) {
    BoxObject* above = AddBox(2, 2, 2, 2);
    BoxObject* box = AddBox(12.5, 7.25, 30, 40);
    BoxObject* below = AddBox(1, 1, 1, 1);
    box->id = 7;
    box->angle = 2.0f;
    box->mirrorY = true;
    // The original sits between two others, so a copied link would show.
    ASSERT_NE(box->prev, nullptr);
    ASSERT_NE(box->next, nullptr);
    const LabelObject* head = editor->GetLayerHead(2);

    // Clone copies id, centre, size, angle and mirrors, but none of prev, next or layerHead.
    std::unique_ptr<LabelObject> copy(box->Clone());
    EXPECT_EQ(copy->id, 7);
    EXPECT_EQ(copy->centreX, 12.5);
    EXPECT_EQ(copy->centreY, 7.25);
    EXPECT_EQ(copy->width, 30);
    EXPECT_EQ(copy->height, 40);
    EXPECT_EQ(copy->angle, 2.0f);
    EXPECT_TRUE(copy->mirrorY);
    EXPECT_FALSE(copy->mirrorX);
    EXPECT_EQ(copy->prev, nullptr);
    EXPECT_EQ(copy->next, nullptr);
    EXPECT_EQ(copy->layerHead, nullptr);

    // Taking the copy out of a layer and deleting it leave the original's
    // layer exactly as it was.
    copy->Unlink();
    copy.reset();
    EXPECT_EQ(editor->GetLayerHead(2), head);
    // Either neighbour may sit on either side, because only intact links are checked, not the
    // direction AddBox stacks in. Both back links must still point at box.
    const LabelObject* order[3] = {box->prev, box, box->next};
    EXPECT_TRUE((order[0] == above && order[2] == below) ||
                (order[0] == below && order[2] == above));
    EXPECT_EQ(box->prev->next, box);
    EXPECT_EQ(box->next->prev, box);
}

// --- the common record of the label file ---------------------------------------

TEST_F(LabelObjectTest, CommonRecordSurvivesARoundTrip) {
    BoxObject saved(123.5, -7.25, 101, 33);
    saved.angle = 4.712389f;
    saved.mirrorX = true;
    wxMemoryOutputStream out;
    LabelFileWriter writer(out);
    ASSERT_TRUE(saved.Save(writer));
    // The common record is three 10-byte extended values (centre x, centre y, angle) and four
    // 32-bit ints (width, height and the two mirror values): 3 x 10 + 4 x 4 = 46 bytes.
    EXPECT_EQ(out.GetLength(), 3 * 10 + 4 * 4);

    wxMemoryInputStream in(out);
    LabelFileReader reader(in);
    // The record is loaded into a box holding different values, so every field checked must come
    // from the stream.
    BoxObject loaded(0, 0, 1, 1);
    ASSERT_TRUE(loaded.Load(reader));
    EXPECT_EQ(loaded.centreX, 123.5);
    EXPECT_EQ(loaded.centreY, -7.25);
    EXPECT_EQ(loaded.width, 101);
    EXPECT_EQ(loaded.height, 33);
    EXPECT_EQ(loaded.angle, 4.712389f);
    EXPECT_TRUE(loaded.mirrorX);
    EXPECT_FALSE(loaded.mirrorY);
}

TEST_F(LabelObjectTest, DamagedCommonRecordIsRefusedAndChangesNothing) {
    struct Damage {
        const char* name;
        double x;
        double angle;
        // A value of 20 keeps only the two centre values. A value of 46 keeps the whole record, so
        // those cases fail on a bad value rather than on length.
        size_t keepBytes;  // how much of the record survives
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Damage cases[] = {
        {"cut short", 1.0, 0.0, 20},
        {"infinite centre", inf, 0.0, 46},
        {"infinite angle", 1.0, -inf, 46},
        {"angle beyond single precision", 1.0, 1.0e300, 46},
    };
    for (const Damage& c : cases) {
        wxMemoryOutputStream out;
        LabelFileWriter writer(out);
        writer.WriteExt80(c.x);
        writer.WriteExt80(2.0);
        writer.WriteInt32(10);
        writer.WriteInt32(20);
        writer.WriteExt80(c.angle);
        writer.WriteInt32(7);
        writer.WriteInt32(0);
        std::vector<char> bytes(out.GetLength());
        out.CopyTo(bytes.data(), bytes.size());
        // Each case writes one full record field by field, then lets the reader see only keepBytes
        // of it.
        wxMemoryInputStream in(bytes.data(), c.keepBytes);
        LabelFileReader reader(in);
        // Load must refuse before assigning anything, so the box keeps its constructor values.
        BoxObject loaded(5, 6, 7, 8);
        EXPECT_FALSE(loaded.Load(reader)) << c.name;
        EXPECT_EQ(loaded.centreX, 5.0) << c.name;
        EXPECT_EQ(loaded.width, 7) << c.name;
        EXPECT_FALSE(loaded.mirrorY) << c.name;
    }
}

// Each mirror int is tested only for zero, so -3 and 2 both read as set.
TEST_F(LabelObjectTest, AnyNonZeroMirrorValueSetsTheFlag) {
    wxMemoryOutputStream out;
    LabelFileWriter writer(out);
    writer.WriteExt80(1.0);
    writer.WriteExt80(2.0);
    writer.WriteInt32(10);
    writer.WriteInt32(20);
    writer.WriteExt80(0.0);
    writer.WriteInt32(-3);
    writer.WriteInt32(2);
    wxMemoryInputStream in(out);
    LabelFileReader reader(in);
    BoxObject loaded(0, 0, 1, 1);
    ASSERT_TRUE(loaded.Load(reader));
    EXPECT_TRUE(loaded.mirrorY);
    EXPECT_TRUE(loaded.mirrorX);
}

}  // namespace
