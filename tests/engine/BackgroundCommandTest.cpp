#include "engine/BackgroundCommand.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/BackgroundObject.h"
#include "engine/CommandHistory.h"
#include "engine/EditorGlobals.h"
#include "engine/LabelCanvas.h"
#include "engine/PictureTestSupport.h"

using namespace picturetest;

namespace {

class CountingCanvas : public LabelCanvas {
public:
    void RedrawLabel() override { ++redraws; }
    int redraws = 0;

    // What the label document asks of the canvas plays no part here.
    LabelEditor* GetEditor() override { return nullptr; }
    wxWindow* GetWindow() override { return nullptr; }
    wxSize GetCanvasPictureSize() const override { return wxSize(0, 0); }
    LabelView* GetView() const override { return nullptr; }
    void SetView(LabelView*) override {}
    void SetupCanvas(bool) override {}
    void ResetInsertPosition() override {}
    void SetSelectedObject(LabelObject*) override {}
};

// What the Edit page and the canvas do: the old picture goes to the command,
// the background gets the new one (or none), and the command is recorded.
void ReplaceBackground(CommandHistory& history, BackgroundObject& background,
                       const wxBitmap* picture, LabelCanvas* canvas) {
    std::unique_ptr<wxBitmap> old = background.TakePicture();
    background.SetPicture(picture);
    history.Add(std::make_unique<BackgroundCommand>(std::move(old), &background, canvas));
}

wxSize ShownSize(const BackgroundObject& background) {
    return background.HasPicture() ? background.GetBitmap().GetSize() : wxSize();
}

TEST(BackgroundCommandTest, UndoAndRedoExchangeTheShownAndTheHeldPicture) {
    const wxBitmap first(Solid(30, 20, *wxRED));
    const wxBitmap second(Solid(10, 40, *wxBLUE));
    BackgroundObject background;
    CountingCanvas canvas;
    CommandHistory history;

    ReplaceBackground(history, background, &first, &canvas);   // none -> first
    ReplaceBackground(history, background, &second, &canvas);  // first -> second
    ReplaceBackground(history, background, nullptr, &canvas);  // removed
    EXPECT_FALSE(background.HasPicture());

    const struct {
        bool undo;
        wxSize shown;
    } steps[] = {
        {true, {10, 40}},  {true, {30, 20}}, {true, {}},       {false, {30, 20}},
        {false, {10, 40}}, {false, {}},      {true, {10, 40}},
    };
    int redraws = 0;
    for (const auto& s : steps) {
        redrawNeeded = false;
        ASSERT_TRUE(s.undo ? history.Undo(nullptr) : history.Redo(nullptr));
        EXPECT_EQ(ShownSize(background), s.shown);
        EXPECT_EQ(canvas.redraws, ++redraws);
        EXPECT_TRUE(redrawNeeded);
    }
}

TEST(BackgroundCommandTest, CommandOwnsOnlyThePictureNotShown) {
    const wxBitmap first(Solid(30, 20, *wxRED));
    const wxBitmap second(Solid(10, 40, *wxBLUE));
    BackgroundObject background;
    background.SetPicture(&first);
    {
        CommandHistory history;
        ReplaceBackground(history, background, &second, nullptr);
        EXPECT_EQ(ShareCount(first), 2);  // held by the command
        ASSERT_TRUE(history.Undo(nullptr));
        EXPECT_EQ(ShownSize(background), wxSize(30, 20));
        EXPECT_EQ(ShareCount(second), 2);  // now the command holds the new one
    }
    // Dropping the command frees what it held and leaves the shown picture.
    EXPECT_EQ(ShareCount(second), 1);
    EXPECT_EQ(ShownSize(background), wxSize(30, 20));
}

TEST(BackgroundCommandTest, WithoutACanvasTheSwapStillHappens) {
    BackgroundObject background;
    const wxBitmap picture(Solid(5, 5, *wxRED));
    BackgroundCommand command(std::make_unique<wxBitmap>(picture), &background, nullptr);
    EXPECT_TRUE(command.Do());
    EXPECT_EQ(ShownSize(background), wxSize(5, 5));
    EXPECT_EQ(command.GetHeldPicture(), nullptr);
    EXPECT_TRUE(command.Undo());
    EXPECT_FALSE(background.HasPicture());
    ASSERT_NE(command.GetHeldPicture(), nullptr);
}

}  // namespace
