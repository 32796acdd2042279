/*
 * Tests LblForm, a named label form that holds two optional pictures, a one-bit mask and a region,
 * and reports a size. The template cases load each form from the XRC label template resources by
 * the name LabelTemplateCatalogue gives, and check that the size matches the mask and where the
 * mask is white or black. Other tests cover unknown names, the threshold in MakeOneBitMask, what
 * the constructors keep, and copies sharing pixels. Any test that loads resources must call
 * RegisterTemplatePictures first.
 */
#include "engine/LblForm.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>

#include <memory>

#include "engine/LabelTemplateCatalogue.h"
#include "engine/PictureTestSupport.h"
#include "resources/ResourceBundle.h"

using namespace picturetest;

namespace {

// The static local's initializer runs only on the first call, so every test can call this and the
// XRC handlers and template resources are still registered once per process.
void RegisterTemplatePictures() {
    static const bool registered = [] {
        wxXmlResource::Get()->InitAllHandlers();
        InitLabelTemplatesXrc();
        return true;
    }();
    (void)registered;
}

// Checks raw RGB bytes one by one, not whole pixels, so a pixel such as (0, 255, 0) also passes.
// The count is computed as long so a large image's byte count does not overflow int.
bool IsBlackAndWhite(const wxImage& image) {
    const unsigned char* p = image.GetData();
    const long n = static_cast<long>(image.GetWidth()) * image.GetHeight() * 3;
    for (long i = 0; i < n; ++i) {
        if (p[i] != 0 && p[i] != 255) {
            return false;
        }
    }
    return true;
}

// The mask is probed at three points: the centre, 120 pixels below it on disc forms, and the
// top-left corner. For example, type 2 number 1 is 465 square, so the probes are (232, 232) in the
// hole, (232, 352) on the label ring and (0, 0) outside the round edge.
TEST(LblFormTest, EveryTemplateFormTakesItsSizeFromTheMaskAndKeepsBothPictures) {
    RegisterTemplatePictures();
    const struct {
        int type, number;
        wxSize size;
        bool centreHole;   // the label area stops around the centre
        bool roundCorner;  // the picture's corner lies outside the label
    } cases[] = {
        {1, 1, {710, 710}, true, true},   {1, 2, {710, 710}, true, true},
        {2, 1, {465, 465}, true, true},   {2, 2, {474, 474}, true, true},
        {3, 1, {463, 364}, true, true},   {3, 2, {506, 356}, true, true},
        {4, 1, {727, 723}, false, false}, {4, 2, {899, 710}, false, false},
        {5, 1, {756, 500}, false, false}, {6, 1, {112, 400}, false, false},
        {6, 2, {368, 604}, false, false}, {6, 3, {307, 425}, false, false},
        {6, 4, {49, 717}, false, false},
    };
    for (const auto& c : cases) {
        const wxString formName = LabelTemplateCatalogue::GetFormName(c.type, c.number);
        SCOPED_TRACE(formName);
        const std::unique_ptr<LblForm> form = LblForm::FromResources(formName);
        EXPECT_EQ(form->GetName(), formName);
        EXPECT_EQ(form->GetSize(), c.size);
        // These are ASSERTs because the lines below dereference both pointers.
        ASSERT_NE(form->GetMask(), nullptr);
        ASSERT_NE(form->GetRegion(), nullptr);
        EXPECT_EQ(form->GetMask()->GetDepth(), 1);
        EXPECT_EQ(form->GetMask()->GetSize(), c.size);
        EXPECT_EQ(form->GetRegion()->GetSize(), c.size);

        const wxImage mask = form->GetMask()->ConvertToImage();
        EXPECT_TRUE(IsBlackAndWhite(mask));
        const int cx = c.size.x / 2;
        const int cy = c.size.y / 2;
        // White is the label area: between the hole and the rim for discs.
        EXPECT_EQ(PixelOf(mask, cx, cy), c.centreHole ? *wxBLACK : *wxWHITE);
        EXPECT_EQ(PixelOf(mask, cx, c.centreHole ? cy + 120 : cy), *wxWHITE);
        EXPECT_EQ(PixelOf(mask, 0, 0), c.roundCorner ? *wxBLACK : *wxWHITE);
    }
}

// Each of these names, including the empty one, is kept as given, but the form gets zero size and
// no pictures.
TEST(LblFormTest, FormWithoutPicturesHasNoSizeMaskOrRegion) {
    RegisterTemplatePictures();
    for (const char* name : {"CDLBL_3", "No Name", ""}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<LblForm> form = LblForm::FromResources(name);
        EXPECT_EQ(form->GetName(), name);
        EXPECT_EQ(form->GetSize(), wxSize(0, 0));
        EXPECT_EQ(form->GetMask(), nullptr);
        EXPECT_EQ(form->GetRegion(), nullptr);
    }
}

// Only pixel 0 is exact opaque white. Pixel 1 is one step off white, pixels 2 to 4 are grey or
// dark, and pixel 5 has the mask colour, so it is transparent. All five of these must come out
// black.
TEST(LblFormTest, OneBitMaskIsWhiteExactlyOnOpaqueWhitePixels) {
    wxImage picture = Solid(6, 1, *wxWHITE);
    picture.SetRGB(1, 0, 254, 255, 255);
    picture.SetRGB(2, 0, 128, 128, 128);
    picture.SetRGB(3, 0, 0, 0, 0);
    picture.SetRGB(4, 0, 10, 10, 10);
    picture.SetRGB(5, 0, 7, 250, 7);
    picture.SetMaskColour(7, 250, 7);
    const wxBitmap oneBit = LblForm::MakeOneBitMask(wxBitmap(picture));
    ASSERT_TRUE(oneBit.IsOk());
    EXPECT_EQ(oneBit.GetDepth(), 1);
    const wxImage image = oneBit.ConvertToImage();
    const wxColour expected[] = {*wxWHITE, *wxBLACK, *wxBLACK, *wxBLACK, *wxBLACK, *wxBLACK};
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(PixelOf(image, x, 0), expected[x]) << x;
    }
    // As a mask, only the label area stays.
    wxBitmap colour(Solid(6, 1, *wxRED));
    // Used as a wxMask, the one-bit picture keeps the red pixel where it is white and makes every
    // black pixel transparent.
    colour.SetMask(new wxMask(oneBit));
    const wxImage masked = colour.ConvertToImage();
    EXPECT_FALSE(masked.IsTransparent(0, 0));
    for (int x = 1; x < 6; ++x) {
        EXPECT_TRUE(masked.IsTransparent(x, 0)) << x;
    }
    // A null bitmap gives an invalid result rather than an empty mask.
    EXPECT_FALSE(LblForm::MakeOneBitMask(wxNullBitmap).IsOk());
}

TEST(LblFormTest, ConstructorsKeepValidPicturesAndTheGivenSize) {
    // A default form has the name "No Name", zero size and no pictures.
    const LblForm empty;
    EXPECT_EQ(empty.GetName(), "No Name");
    EXPECT_EQ(empty.GetSize(), wxSize(0, 0));
    EXPECT_EQ(empty.GetMask(), nullptr);
    EXPECT_EQ(empty.GetRegion(), nullptr);

    const wxBitmap region(Solid(30, 20, *wxWHITE));
    // An invalid mask is dropped while the valid region is kept, and the size is the one passed
    // in, not one taken from a picture.
    const LblForm noMask("CDLBL_1", wxSize(30, 20), wxNullBitmap, region);
    EXPECT_EQ(noMask.GetSize(), wxSize(30, 20));
    EXPECT_EQ(noMask.GetMask(), nullptr);
    ASSERT_NE(noMask.GetRegion(), nullptr);
    EXPECT_EQ(noMask.GetRegion()->GetSize(), wxSize(30, 20));
}

TEST(LblFormTest, CopyOutlivesItsSourceAndSharesPixels) {
    const wxBitmap mask(Solid(8, 4, *wxWHITE), 1);
    auto source = std::make_unique<LblForm>("BCCDLBL_2", wxSize(8, 4), mask, wxNullBitmap);
    const LblForm copy(*source);
    // The count shows that the copy shares the bitmap's reference-counted data rather than
    // duplicating it. That shared reference is what keeps the copy's mask valid after the source
    // is destroyed below.
    EXPECT_EQ(ShareCount(mask), 3);  // ours, the source's and the copy's
    source.reset();
    EXPECT_EQ(copy.GetName(), "BCCDLBL_2");
    EXPECT_EQ(copy.GetSize(), wxSize(8, 4));
    ASSERT_NE(copy.GetMask(), nullptr);
    EXPECT_TRUE(copy.GetMask()->IsOk());
    EXPECT_EQ(copy.GetRegion(), nullptr);
}

}  // namespace
