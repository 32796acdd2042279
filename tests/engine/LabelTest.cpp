/*
 * Checks Label, which holds a copied form, a template type, a background object, a name, a saved
 * canvas size and an id counter, alongside a list of object pointers that Clear leaves untouched.
 * SetForm and Clear both return the label to the fresh state checked by ExpectFreshState; they
 * differ only in whether a form remains. AddObject numbers objects from the counter and puts each
 * one at the front of the list. WatchedObject and ShareCount let the tests see whether objects
 * were destroyed and whether bitmap data is still shared.
 */
#include "engine/Label.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/BackgroundObject.h"
#include "engine/ImageObject.h"
#include "engine/LblForm.h"
#include "engine/PictureTestSupport.h"

using namespace picturetest;

namespace {

// A picture object that reports its own destruction.
class WatchedObject : public ImageObject {
public:
    // Records its destruction through a caller's flag, so a test can tell whether RemoveObject
    // deleted it. The flag must outlive the object.
    explicit WatchedObject(bool* destroyed) : destroyed(destroyed) {}
    ~WatchedObject() override { *destroyed = true; }

private:
    bool* destroyed;
};

// A 12 x 8 form with plain white pictures, the first of them built at depth 1.
LblForm SmallForm(const wxString& name) {
    return LblForm(name, wxSize(12, 8), wxBitmap(Solid(12, 8, *wxWHITE), 1),
                   wxBitmap(Solid(12, 8, *wxWHITE)));
}

// The state that a new label, a label after SetForm and a label after Clear all share.
void ExpectFreshState(const Label& label) {
    EXPECT_EQ(label.GetName(), "No Name");
    ASSERT_NE(label.GetBackground(), nullptr);
    EXPECT_FALSE(label.GetBackground()->HasPicture());
    EXPECT_EQ(label.GetLastObjectId(), 0);
    EXPECT_EQ(label.GetSavedCanvasWidth(), -1);
    EXPECT_EQ(label.GetSavedCanvasHeight(), -1);
    EXPECT_TRUE(label.HasSavedCanvasSize());
}

TEST(LabelTest, NewLabelIsClearedAndHandsOutIdsFromOne) {
    Label label;
    ExpectFreshState(label);
    EXPECT_EQ(label.GetType(), 0);
    EXPECT_EQ(label.GetForm(), nullptr);
    EXPECT_TRUE(label.GetObjects().empty());

    ImageObject first;
    ImageObject second;
    EXPECT_EQ(label.AddObject(&first), 1);
    EXPECT_EQ(label.AddObject(&second), 2);
    // The newest is topmost.
    EXPECT_EQ(label.GetObjects().front(), &second);
    EXPECT_EQ(label.GetObjects().back(), &first);
    // The list is emptied before the stack objects and the label go out of scope, so the label no
    // longer holds pointers to them.
    label.GetObjects().clear();
}

TEST(LabelTest, SetFormKeepsAnIndependentCopyAndRestartsTheLabel) {
    Label label;
    ImageObject object;
    label.AddObject(&object);
    // The object is removed without being destroyed so it can be re-added after SetForm, where it
    // gets id 1 again.
    label.RemoveObject(object.id, false);
    label.SetName("Holiday");
    const wxBitmap picture(Solid(20, 20, *wxRED));
    label.GetBackground()->SetPicture(&picture);
    label.SetSavedCanvasSize(300, 200, false);

    auto form = std::make_unique<LblForm>(SmallForm("CDCASELBL_2"));
    label.SetForm(4, *form);
    // Destroying the caller's form shows that the label kept its own copy.
    form.reset();

    ExpectFreshState(label);
    EXPECT_EQ(label.GetType(), 4);
    ASSERT_NE(label.GetForm(), nullptr);
    EXPECT_EQ(label.GetForm()->GetName(), "CDCASELBL_2");
    EXPECT_EQ(label.GetForm()->GetSize(), wxSize(12, 8));
    ASSERT_NE(label.GetForm()->GetMask(), nullptr);
    EXPECT_TRUE(label.GetForm()->GetMask()->IsOk());
    EXPECT_EQ(label.AddObject(&object), 1);
    label.GetObjects().clear();

    // A second form replaces the first.
    label.SetForm(6, SmallForm("CDSIDELBL_4"));
    EXPECT_EQ(label.GetForm()->GetName(), "CDSIDELBL_4");
    EXPECT_EQ(label.GetType(), 6);
}

TEST(LabelTest, ClearDropsTheFormAndTheBackgroundPicture) {
    Label label;
    label.SetForm(1, SmallForm("CDLBL_1"));
    const wxBitmap picture(Solid(20, 20, *wxRED));
    label.GetBackground()->SetPicture(&picture);
    ImageObject object;
    label.AddObject(&object);
    label.Clear();
    ExpectFreshState(label);
    EXPECT_EQ(label.GetType(), 0);
    EXPECT_EQ(label.GetForm(), nullptr);
    // A share count of 1 shows that the label released its reference to the picture's data.
    EXPECT_EQ(ShareCount(picture), 1);
    // The object list belongs to the editor's layer: untouched.
    EXPECT_EQ(label.GetObjects().size(), 1u);
    label.GetObjects().clear();
}

TEST(LabelTest, RemoveObjectTakesTheFirstMatchAndDestroysOnlyWhenAsked) {
    bool destroyedA = false;
    bool destroyedB = false;
    bool destroyedC = false;
    auto* a = new WatchedObject(&destroyedA);
    auto* b = new WatchedObject(&destroyedB);
    auto* c = new WatchedObject(&destroyedC);
    Label label;
    a->id = label.AddObject(a);
    b->id = label.AddObject(b);
    c->id = label.AddObject(c);

    // An id that matches nothing removes nothing and destroys nothing.
    label.RemoveObject(99, true);
    EXPECT_EQ(label.GetObjects().size(), 3u);

    label.RemoveObject(b->id, false);
    EXPECT_EQ(label.GetObjects(), (LabelObjectList{c, a}));
    EXPECT_FALSE(destroyedB);
    // Kept alive, it can come back with a new id.
    EXPECT_EQ(label.AddObject(b), 4);
    b->id = 4;

    label.RemoveObject(a->id, true);
    EXPECT_TRUE(destroyedA);
    EXPECT_EQ(label.GetObjects(), (LabelObjectList{b, c}));

    // Two objects with one id: only the first (topmost) goes.
    c->id = 4;
    label.RemoveObject(4, true);
    EXPECT_TRUE(destroyedB);
    EXPECT_FALSE(destroyedC);
    EXPECT_EQ(label.GetObjects(), (LabelObjectList{c}));
    label.RemoveObject(4, true);
    EXPECT_TRUE(destroyedC);
    EXPECT_TRUE(label.GetObjects().empty());
}

TEST(LabelTest, BackgroundPictureIsCopiedFromItsCarrierAndCanBeRemoved) {
    Label label;
    {
        BackgroundObject carrier;
        const wxBitmap picture(Solid(40, 30, *wxBLUE));
        carrier.SetPicture(&picture);
        // The label copies the carrier's picture, so the picture survives both the carrier and the
        // source bitmap leaving scope.
        label.SetBackgroundPicture(carrier);
    }
    ASSERT_TRUE(label.GetBackground()->HasPicture());
    EXPECT_EQ(label.GetBackground()->GetBitmap().GetSize(), wxSize(40, 30));

    // An empty carrier removes the picture.
    label.SetBackgroundPicture(BackgroundObject());
    EXPECT_FALSE(label.GetBackground()->HasPicture());

    const wxBitmap again(Solid(10, 10, *wxRED));
    label.GetBackground()->SetPicture(&again);
    BackgroundObject* background = label.GetBackground();
    // Only the picture is dropped. The background stays the same instance and no longer shares the
    // bitmap.
    label.RemoveBackgroundPicture();
    EXPECT_EQ(label.GetBackground(), background);
    EXPECT_FALSE(background->HasPicture());
    EXPECT_EQ(ShareCount(again), 1);
}

TEST(LabelTest, LabelAndFormAreCreatableByClassName) {
    for (const char* name : {"Label", "LblForm"}) {
        SCOPED_TRACE(name);
        // Both classes are registered with wxWidgets run-time type information under their names,
        // derive directly from wxObject, and can be default-built by name, starting out as No
        // Name.
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->GetBaseClassName1(), wxT("wxObject"));
        std::unique_ptr<wxObject> object(info->CreateObject());
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->IsKindOf(info));
    }
    std::unique_ptr<wxObject> label(wxCreateDynamicObject("Label"));
    ASSERT_NE(wxDynamicCast(label.get(), Label), nullptr);
    EXPECT_EQ(wxDynamicCast(label.get(), Label)->GetName(), "No Name");
    std::unique_ptr<wxObject> form(wxCreateDynamicObject("LblForm"));
    ASSERT_NE(wxDynamicCast(form.get(), LblForm), nullptr);
    EXPECT_EQ(wxDynamicCast(form.get(), LblForm)->GetName(), "No Name");
}

}  // namespace
