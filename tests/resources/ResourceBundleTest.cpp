// The embedded resource bundle: every picture the windows ask for loads by name
// at its size, with a mask exactly where it is keyed, and the label shapes have
// the geometry the forms rely on.
#include "engine/ResourceBitmapLoader.h"
#include "resources/ResourceBundle.h"
#include "workspace/PageLayoutCatalogue.h"

#include <gtest/gtest.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Keeps what wx logs while it is active (errors would be dialogs in the program).
class CapturingLog : public wxLog {
public:
    // Every message is kept in the order it was logged.
    std::vector<wxString> messages;

protected:
    // The level is ignored, so any message at all, at any level, is captured.
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { messages.push_back(msg); }
};

// The file system's handler list is protected; counting its memory handlers
// needs a look inside.
class HandlerCensus : public wxFileSystem {
public:
    // m_Handlers is a static protected member of wxFileSystem, which is why the subclass can read
    // it without having an instance.
    static int MemoryHandlers() {
        int count = 0;
        for (wxList::compatibility_iterator node = m_Handlers.GetFirst(); node;
             node = node->GetNext()) {
            // Only memory file system handlers are counted; any other handler in the list is
            // ignored.
            if (dynamic_cast<wxMemoryFSHandlerBase*>(node->GetData()))
                ++count;
        }
        return count;
    }
};

// Holds what a single registration of the bundle logged, and how many memory handlers were
// installed once it finished.
struct Registration {
    std::vector<wxString> log;
    int memoryHandlers = 0;
};

// The bundle is registered once per process. The first registration here runs
// the groups out of their start-up order and repeats some, as any caller may.
const Registration& RegisterBundle() {
    // The function-local static runs the lambda only once. Later calls, from the suite set-up and
    // from the tests, all get the same record back.
    static const Registration registration = [] {
        Registration r;
        // The XRC handlers are installed before any group is registered, so the groups' files can
        // be read.
        wxXmlResource::Get()->InitAllHandlers();
        // The capture replaces the active log target for the duration of the registrations, so
        // messages are recorded rather than shown.
        CapturingLog* capture = new CapturingLog;
        wxLog* previous = wxLog::SetActiveTarget(capture);
        // LabelTemplates, Resources and PageLayout are each registered twice, and the groups are
        // called in mixed order.
        InitPageLayoutXrc();
        InitGenericGalleriesDataXrc();
        InitLabelTemplatesXrc();
        InitDVDCaseGalleriesDataXrc();
        InitResourcesXrc();
        InitLabelTemplatesXrc();
        InitCDGalleriesDataXrc();
        InitGalleriesXrc();
        InitResourcesXrc();
        InitPageLayoutXrc();
        wxLog::SetActiveTarget(previous);
        // The messages are copied out before the capture is deleted. The previous target has
        // already been restored, so the capture is no longer in use.
        r.log = capture->messages;
        delete capture;
        // The count is taken after all ten calls, so a repeated registration that added its own
        // handler would show up here as 2 or more.
        r.memoryHandlers = HandlerCensus::MemoryHandlers();
        return r;
    }();
    return registration;
}

// Opaque means no mask and no alpha. Keyed means a mask that covers at least one pixel. Alpha
// means an alpha channel.
enum class Keying { Opaque, Keyed, Alpha };

struct Expected {
    std::string name;
    int width;
    int height;
    Keying keying;
    // When set, the picture must contain exactly two distinct RGB colours.
    bool twoColours = false;
};

// Adds one entry for each stem and suffix pair, all with the same size and keying. For example,
// {"IDR_LBLBTN"} with {"UP", "DOWN"} adds IDR_LBLBTNUP and IDR_LBLBTNDOWN.
void AddFamily(std::vector<Expected>& out, const std::vector<std::string>& stems,
               const std::vector<std::string>& suffixes, int w, int h, Keying k) {
    for (const std::string& stem : stems) {
        for (const std::string& suffix : suffixes) {
            out.push_back({stem + suffix, w, h, k});
        }
    }
}

// The kind and template number make up the resource names. The width and height are the label's
// size in pixels.
struct Shape {
    std::string kind;
    int templateNumber;
    int width;
    int height;
};

// Mask sizes of every template: the label's size in pixels.
const std::vector<Shape>& Shapes() {
    // There are thirteen templates: two each for CD, MINICD, BCCD and CDCASE, one for DVDCASE and
    // four for CDSIDE.
    static const std::vector<Shape> shapes = {
        {"CD", 1, 710, 710},     {"CD", 2, 710, 710},     {"MINICD", 1, 465, 465},
        {"MINICD", 2, 474, 474}, {"BCCD", 1, 463, 364},   {"BCCD", 2, 506, 356},
        {"CDCASE", 1, 727, 723}, {"CDCASE", 2, 899, 710}, {"DVDCASE", 1, 756, 500},
        {"CDSIDE", 1, 112, 400}, {"CDSIDE", 2, 368, 604}, {"CDSIDE", 3, 307, 425},
        {"CDSIDE", 4, 49, 717},
    };
    return shapes;
}

std::vector<Expected> EveryPicture() {
    std::vector<Expected> all = {
        {"IDR_LOGOIMG", 207, 58, Keying::Opaque},
        {"IDR_SPLASHIMG", 350, 250, Keying::Alpha},
        {"IDR_TOPTB", 281, 48, Keying::Opaque, true},
        {"IDR_STATUSBAR", 250, 100, Keying::Opaque},
        {"IDR_LBLEDITWINDOW", 510, 372, Keying::Opaque},
        {"IDR_BOTTOMTB", 510, 35, Keying::Opaque},
        {"IDR_GALLERYBTN", 70, 36, Keying::Keyed},
        {"IDR_RADTXT", 68, 23, Keying::Keyed},
        {"IDR_PRNTVWWINDOW", 574, 406, Keying::Opaque},
        {"IDR_CALPANEL", 217, 108, Keying::Opaque, true},
        {"IDR_PAGPANEL", 250, 100, Keying::Opaque},
        {"IDR_PRINTTESTBTNUP", 102, 21, Keying::Keyed},
        {"IDR_PRINTTESTBTNDOWN", 101, 21, Keying::Keyed},
        {"IDR_CALBTN", 98, 37, Keying::Keyed},
        {"IDR_TMPLTDLG", 644, 535, Keying::Opaque},
        {"IDR_SML_GEN_ANI_IMG01", 48, 36, Keying::Opaque},
        {"IDR_SML_CD_ARC_IMG01", 48, 48, Keying::Opaque},
        {"IDR_SML_DVDCASE_ARC_IMG01", 48, 32, Keying::Opaque},
        {"IDR_LRG_CD_ARC_IMG01", 709, 709, Keying::Opaque},
        {"IDR_LRG_DVDCASE_ARC_IMG01", 1594, 1063, Keying::Opaque},
        {"IDR_LRG_GEN_ANI_IMG01", 450, 450, Keying::Opaque},
    };
    // An empty suffix stands for the bare stem.
    const std::vector<std::string> pair = {"UP", "DOWN"};
    const std::vector<std::string> triple = {"", "UP", "DOWN"};
    // The UP and DOWN pictures of these tabs differ in both height and keying, so each gets its
    // own call.
    AddFamily(all, {"IDR_LABELS", "IDR_EDIT", "IDR_PRINT"}, {"UP"}, 800, 120, Keying::Keyed);
    AddFamily(all, {"IDR_LABELS", "IDR_EDIT", "IDR_PRINT"}, {"DOWN"}, 800, 435, Keying::Opaque);
    AddFamily(all, {"IDR_LBLBTN"}, pair, 147, 46, Keying::Keyed);
    AddFamily(all, {"IDR_EDTBTN"}, pair, 116, 46, Keying::Keyed);
    AddFamily(all, {"IDR_PRNTBTN"}, pair, 138, 46, Keying::Keyed);
    // The triple adds the bare name as well, for example IDR_BGBTN, IDR_BGBTNUP and IDR_BGBTNDOWN.
    AddFamily(all, {"IDR_BGBTN"}, triple, 124, 21, Keying::Keyed);
    AddFamily(all, {"IDR_IMGBTN"}, triple, 77, 21, Keying::Keyed);
    AddFamily(all, {"IDR_TXTBTN"}, triple, 68, 21, Keying::Keyed);
    AddFamily(all,
              {"IDR_CURSORBTN", "IDR_DELETEBTN", "IDR_CUTBTN", "IDR_COPYBTN", "IDR_PASTEBTN",
               "IDR_FWDBTN", "IDR_BWDBTN", "IDR_TOPBTN", "IDR_BOTTOMBTN", "IDR_VFLIPBTN",
               "IDR_HFLIPBTN", "IDR_LTURNBTN", "IDR_RTURNBTN"},
              pair, 21, 21, Keying::Keyed);
    AddFamily(all, {"IDR_FILEBTN"}, pair, 70, 36, Keying::Keyed);
    // For the view buttons, the bare and UP pictures are 25x25, while DOWN is 25x36 and is added
    // on the next line.
    AddFamily(all, {"IDR_LISTVWBTN", "IDR_MOSAICVWBTN"}, {"", "UP"}, 25, 25, Keying::Keyed);
    AddFamily(all, {"IDR_LISTVWBTN", "IDR_MOSAICVWBTN"}, {"DOWN"}, 25, 36, Keying::Keyed);
    AddFamily(all, {"IDR_FMTBTN"}, pair, 69, 23, Keying::Keyed);
    AddFamily(all,
              {"IDR_LALGNBTN", "IDR_CALGNBTN", "IDR_RALGNBTN", "IDR_HTXTBTN", "IDR_VTXTBTN",
               "IDR_CONVEXTXTBTN", "IDR_CONCAVTXTBTN", "IDR_CIRCTXTLBTN", "IDR_CIRCTXTRBTN",
               "IDR_ALPHABTN"},
              pair, 23, 23, Keying::Keyed);
    AddFamily(all, {"IDR_PRINTBTN"}, pair, 64, 21, Keying::Keyed);
    AddFamily(all, {"IDR_PREVIEWBTN"}, pair, 84, 21, Keying::Keyed);
    AddFamily(all, {"IDR_UCALBTN", "IDR_LCALBTN", "IDR_RCALBTN", "IDR_DCALBTN", "IDR_CCALBTN"},
              pair, 25, 25, Keying::Keyed);
    AddFamily(all, {"IDR_UNCHECKEDBTN", "IDR_UNLOCKEDBTN", "IDR_LOCKEDBTN"}, {""}, 20, 20,
              Keying::Keyed);
    AddFamily(all, {"IDR_OKBTN", "IDR_CANCELBTN"}, pair, 80, 20, Keying::Keyed);
    AddFamily(all,
              {"IDR_CDLBLBTN", "IDR_MINICDLBLBTN", "IDR_BCCDLBLBTN", "IDR_CDCASELBLBTN",
               "IDR_DVDCASELBLBTN", "IDR_CDSIDELBLBTN"},
              pair, 116, 114, Keying::Keyed);
    // Each shape yields three pictures: a 300x300 keyed template picture, plus a mask and a region
    // at the shape's size. For example, {"CD", 1} gives IDR_CDTMPLTIMG01, IDR_CDLBLMSK01 and
    // IDR_CDLBLRGN01. The "0" prefix is enough because every template number is a single digit.
    for (const Shape& s : Shapes()) {
        const std::string n = std::to_string(s.templateNumber);
        all.push_back({"IDR_" + s.kind + "TMPLTIMG0" + n, 300, 300, Keying::Keyed});
        all.push_back({"IDR_" + s.kind + "LBLMSK0" + n, s.width, s.height, Keying::Opaque});
        all.push_back({"IDR_" + s.kind + "LBLRGN0" + n, s.width, s.height, Keying::Opaque});
    }
    // There are eighteen page pictures, each 150x150 and keyed. This is the same count that
    // PagePicturesShowTheirLayoutsLabels expects.
    for (const char* page :
         {"CD_TMP1_PAGIMG01", "CD_TMP2_PAGIMG01", "CD_TMP2_PAGIMG02", "CD_TMP2_PAGIMG03",
          "MINICD_TMP1_PAGIMG01", "MINICD_TMP2_PAGIMG01", "BCCD_TMP1_PAGIMG01",
          "BCCD_TMP2_PAGIMG01", "CDCASE_TMP1_PAGIMG01", "CDCASE_TMP1_PAGIMG02",
          "CDCASE_TMP2_PAGIMG01", "CDCASE_TMP2_PAGIMG02", "DVDCASE_TMP1_PAGIMG01",
          "CDSIDE_TMP1_PAGIMG01", "CDSIDE_TMP1_PAGIMG02", "CDSIDE_TMP2_PAGIMG01",
          "CDSIDE_TMP3_PAGIMG01", "CDSIDE_TMP4_PAGIMG01"}) {
        all.push_back({std::string("IDR_") + page, 150, 150, Keying::Keyed});
    }
    return all;
}

// IsTransparent covers both mask and alpha, so this counts the pixels the bitmap hides.
int MaskedPixels(const wxImage& image) {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.IsTransparent(x, y))
                ++count;
        }
    }
    return count;
}

// Each pixel's RGB bytes are packed into one integer. Only the RGB data is read, so masked pixels
// still count with their key colour.
size_t DistinctColours(const wxImage& image) {
    std::set<unsigned long> colours;
    const unsigned char* p = image.GetData();
    // The product is taken in long so that the largest pictures, such as 1594x1063, do not
    // overflow int.
    const long n = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < n; ++i, p += 3) {
        colours.insert((unsigned long)p[0] << 16 | (unsigned long)p[1] << 8 | p[2]);
    }
    return colours.size();
}

class ResourceBundle : public testing::Test {
protected:
    // Registers the bundle once, before any test in the suite runs.
    static void SetUpTestSuite() { RegisterBundle(); }
};

TEST_F(ResourceBundle, RegisteringInAnyOrderOrTwiceInstallsOneMemoryHandlerQuietly) {
    // Ten Init calls must still leave exactly one memory handler.
    EXPECT_EQ(RegisterBundle().memoryHandlers, 1);
    // Every captured message is reported as its own failure, so the registration has to log
    // nothing at all.
    for (const wxString& message : RegisterBundle().log)
        ADD_FAILURE() << message;
    // and the order did not cost any group its pictures
    EXPECT_TRUE(LoadResourceBitmap("IDR_LOGOIMG").IsOk());
    EXPECT_TRUE(LoadResourceBitmap("IDR_LRG_CD_ARC_IMG01").IsOk());
}

TEST_F(ResourceBundle, FilesLiveUnderTheirGroupNames) {
    wxFileSystem fs;
    for (const char* location :
         {"memory:XRC_resource/resources$Resources.xrc",
          "memory:XRC_resource/labeltemplates$LabelTemplates.xrc",
          "memory:XRC_resource/galleries$Galleries.xrc",
          "memory:XRC_resource/cdgalleriesdata$CDGalleriesData.xrc",
          "memory:XRC_resource/dvdcasegalleriesdata$DVDCaseGalleriesData.xrc",
          "memory:XRC_resource/genericgalleriesdata$GenericGalleriesData.xrc",
          "memory:XRC_resource/pagelayout$PageLayout.xrc",
          "memory:XRC_resource/resources$imagenes_Logo_logo.gif"}) {
        // A null result means the file is not registered at that location. unique_ptr frees the
        // wxFSFile once it is checked.
        std::unique_ptr<wxFSFile> file(fs.OpenFile(location));
        EXPECT_TRUE(file) << location;
    }
}

TEST_F(ResourceBundle, EveryPictureLoadsAtItsSizeAndKeying) {
    for (const Expected& e : EveryPicture()) {
        SCOPED_TRACE(e.name);
        const wxBitmap bitmap = LoadResourceBitmap(e.name);
        // A missing picture stops this test, since the checks below would be meaningless without
        // it.
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(bitmap.GetWidth(), e.width);
        EXPECT_EQ(bitmap.GetHeight(), e.height);
        const wxImage image = bitmap.ConvertToImage();
        switch (e.keying) {
            case Keying::Opaque:
                EXPECT_FALSE(image.HasMask());
                EXPECT_FALSE(image.HasAlpha());
                break;
            case Keying::Keyed:
                // a transparent colour that is really used
                EXPECT_TRUE(image.HasMask());
                // Having a mask is not enough: the key colour must actually occur in the picture.
                EXPECT_GT(MaskedPixels(image), 0);
                break;
            case Keying::Alpha:
                EXPECT_TRUE(image.HasAlpha());
                break;
        }
        if (e.twoColours) {
            EXPECT_EQ(DistinctColours(image), 2u);
        }
    }
}

TEST_F(ResourceBundle, UnknownNameGivesInvalidBitmapWithoutAnyMessage) {
    CapturingLog* capture = new CapturingLog;
    wxLog* previous = wxLog::SetActiveTarget(capture);
    const wxBitmap bitmap = LoadResourceBitmap("IDR_NOSUCHPICTURE");
    // Flushing before the old target comes back makes sure any buffered message reaches the
    // capture.
    wxLog::FlushActive();
    wxLog::SetActiveTarget(previous);
    EXPECT_FALSE(bitmap.IsOk());
    EXPECT_TRUE(capture->messages.empty());
    delete capture;
}

// The four corner pixels must be fully transparent. Points six pixels in along the edges, plus the
// centre and the edge midpoints, must be fully opaque, so the rounding stays within six pixels of
// each corner.
TEST_F(ResourceBundle, SplashIsOpaqueButForItsRoundedCorners) {
    const wxImage splash = LoadResourceBitmap("IDR_SPLASHIMG").ConvertToImage();
    ASSERT_TRUE(splash.HasAlpha());
    const int w = splash.GetWidth(), h = splash.GetHeight();
    for (const wxPoint corner :
         {wxPoint(0, 0), wxPoint(w - 1, 0), wxPoint(0, h - 1), wxPoint(w - 1, h - 1)}) {
        EXPECT_EQ(splash.GetAlpha(corner.x, corner.y), 0);
    }
    for (const wxPoint inside : {wxPoint(6, 0), wxPoint(0, 6), wxPoint(w / 2, h / 2),
                                 wxPoint(w - 1, h / 2), wxPoint(w / 2, h - 1)}) {
        EXPECT_EQ(splash.GetAlpha(inside.x, inside.y), 255);
    }
}

// The label area of a mask, made one-bit the way a form is built: white is label.
wxImage OneBit(const wxString& name) {
    // Converting to a one-bit wxBitmap reduces the mask to black and white; the result is then
    // converted back into an image to be sampled.
    const wxBitmap mask = LoadResourceBitmap(name);
    return wxBitmap(mask.ConvertToImage(), 1).ConvertToImage();
}

bool IsLabel(const wxImage& image, int x, int y) {
    // Only pure white counts as label.
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

// A disc diameter of 0 means the outer edge is not sampled. Centres given in pixel-edge
// coordinates mean 355 lies between pixels 354 and 355.
struct RoundLabel {
    const char* mask;
    double discDiameter;
    double holeDiameter;
    double centreX;  // in pixel-edge coordinates
    double centreY;
};

TEST_F(ResourceBundle, RoundMasksAreCentredDiscsWithCentredHoles) {
    const RoundLabel labels[] = {
        {"IDR_CDLBLMSK01", 710, 90, 355, 355},         {"IDR_CDLBLMSK02", 710, 158, 355, 355},
        {"IDR_MINICDLBLMSK01", 465, 59, 232.5, 232.5}, {"IDR_MINICDLBLMSK02", 474, 184, 237, 237},
        {"IDR_BCCDLBLMSK01", 462, 51, 231, 182},       {"IDR_BCCDLBLMSK02", 0, 106, 253, 178},
    };
    for (const RoundLabel& label : labels) {
        SCOPED_TRACE(label.mask);
        const wxImage mono = OneBit(label.mask);
        ASSERT_TRUE(mono.IsOk());
        const wxImage colour = LoadResourceBitmap(label.mask).ConvertToImage();
        // The colour mask must have exactly two colours, label and ground, before it is reduced to
        // one bit.
        EXPECT_EQ(DistinctColours(colour), 2u);
        // Sample rings two pixels inside and outside each edge, all the way round.
        for (int step = 0; step < 24; ++step) {
            // Twenty-four steps of 15 degrees go all the way round.
            const double a = step * M_PI / 12;
            auto at = [&](double radius, bool label_expected) {
                // floor turns an edge coordinate into a pixel index. Worked example: for
                // IDR_CDLBLMSK01 at angle 0, the hole samples fall at floor(355+43) = 398, which
                // must not be label, and at 402, which must be.
                const int x = static_cast<int>(std::floor(label.centreX + radius * std::cos(a)));
                const int y = static_cast<int>(std::floor(label.centreY + radius * std::sin(a)));
                // Samples that fall outside the picture are skipped. For IDR_BCCDLBLMSK01 at 90
                // degrees, the outer sample lands at row 182+233 = 415, past the mask's 364 rows.
                if (x < 0 || y < 0 || x >= mono.GetWidth() || y >= mono.GetHeight())
                    return;
                EXPECT_EQ(IsLabel(mono, x, y), label_expected)
                    << "radius " << radius << " at " << x << "," << y;
            };
            at(label.holeDiameter / 2 - 2, false);
            at(label.holeDiameter / 2 + 2, true);
            if (label.discDiameter > 0) {
                at(label.discDiameter / 2 - 2, true);
                at(label.discDiameter / 2 + 2, false);
            }
        }
        // The centre pixel lies inside the hole, so it is not label.
        EXPECT_FALSE(
            IsLabel(mono, static_cast<int>(label.centreX), static_cast<int>(label.centreY)));
    }
}

TEST_F(ResourceBundle, BusinessCardDiscIsCutFlatWithItsLastColumnOutside) {
    const wxImage mono = OneBit("IDR_BCCDLBLMSK01");
    // The mask is 463 wide while the disc is 462, which leaves column 462 entirely outside the
    // label.
    ASSERT_EQ(mono.GetWidth(), 463);
    for (int y = 0; y < mono.GetHeight(); ++y)
        EXPECT_FALSE(IsLabel(mono, 462, y)) << y;
    // straight top and bottom edges: the disc reaches the first and last rows
    EXPECT_TRUE(IsLabel(mono, 231, 0));
    EXPECT_TRUE(IsLabel(mono, 231, 363));
    // A point 120 pixels left of the centre column is still label on row 0, so the top edge is
    // flat there; the corner at 0,0 is not.
    EXPECT_TRUE(IsLabel(mono, 231 - 120, 0));
    EXPECT_FALSE(IsLabel(mono, 0, 0));
    EXPECT_TRUE(IsLabel(mono, 0, 182));

    // The card's corner pixels are outside the label, yet pixels three to six in from the corner
    // are inside, so the rounding is small.
    const wxImage card = OneBit("IDR_BCCDLBLMSK02");
    EXPECT_FALSE(IsLabel(card, 0, 0));
    EXPECT_FALSE(IsLabel(card, 505, 355));
    EXPECT_TRUE(IsLabel(card, 3, 3));
    EXPECT_TRUE(IsLabel(card, 6, 0));
}

TEST_F(ResourceBundle, RectangularMasksAreLabelEdgeToEdge) {
    for (const Shape& s : Shapes()) {
        // Only the rectangular kinds are checked; the round masks are covered above.
        if (s.kind != "CDCASE" && s.kind != "DVDCASE" && s.kind != "CDSIDE")
            continue;
        const wxString name = "IDR_" + s.kind + "LBLMSK0" + std::to_string(s.templateNumber);
        SCOPED_TRACE(name);
        // nothing but label: one colour, pure white
        EXPECT_EQ(DistinctColours(LoadResourceBitmap(name).ConvertToImage()), 1u);
        const wxImage mono = OneBit(name);
        for (const wxPoint p :
             {wxPoint(0, 0), wxPoint(s.width - 1, 0), wxPoint(0, s.height - 1),
              wxPoint(s.width - 1, s.height - 1), wxPoint(s.width / 2, s.height / 2)}) {
            EXPECT_TRUE(IsLabel(mono, p.x, p.y)) << p.x << "," << p.y;
        }
    }
}

TEST_F(ResourceBundle, RegionsAreWhiteWithDashedGuidesWhereTheLabelHasThem) {
    struct Probe {
        const char* region;
        wxPoint start;
        wxPoint step;  // walk along a guide line: some pixels dark, some white
    };
    const Probe probes[] = {
        {"IDR_CDLBLRGN01", {355, 7}, {1, 0}},        // outer circle, near its top
        {"IDR_CDCASELBLRGN02", {42, 40}, {0, 1}},    // left fold line
        {"IDR_DVDCASELBLRGN01", {358, 40}, {0, 1}},  // spine
        {"IDR_CDSIDELBLRGN04", {24, 5}, {0, 0}},     // top of the inset rectangle
        {"IDR_CDSIDELBLRGN04", {5, 40}, {0, 1}},     // its left side
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.region);
        const wxImage image = LoadResourceBitmap(probe.region).ConvertToImage();
        // A point a third of the way down the middle of the picture must be white.
        EXPECT_TRUE(IsLabel(image, image.GetWidth() / 2, image.GetHeight() / 3));
        int dark = 0, white = 0;
        wxPoint p = probe.start;
        // With a step of (0,0), the same pixel is read forty times, so only the dark count means
        // anything; that is why the white check below is skipped.
        for (int i = 0; i < 40; ++i, p += probe.step) {
            if (IsLabel(image, p.x, p.y))
                ++white;
            else
                ++dark;
        }
        EXPECT_GT(dark, 0);
        if (probe.step != wxPoint(0, 0)) {
            EXPECT_GT(white, 0);
        }
    }
}

TEST_F(ResourceBundle, PageSheetsAreCentredWithTheGroundAroundThemKeyed) {
    for (const Expected& e : EveryPicture()) {
        if (e.name.find("_PAGIMG") == std::string::npos)
            continue;
        SCOPED_TRACE(e.name);
        const wxImage page = LoadResourceBitmap(e.name).ConvertToImage();
        ASSERT_TRUE(page.IsOk());
        const int w = page.GetWidth();
        const int h = page.GetHeight();
        // The sheet is every pixel that is not keyed: one solid rectangle.
        int left = w, top = h, right = -1, bottom = -1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!page.IsTransparent(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // At least one opaque pixel must exist, or the box would be inverted.
        ASSERT_GE(right, left);
        // The two points are both inclusive corners, so right and bottom are inside the rectangle.
        const wxRect sheet(wxPoint(left, top), wxPoint(right, bottom));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Each pixel inside the box must be opaque and each one outside must be keyed, so
                // the sheet is one solid rectangle.
                ASSERT_EQ(page.IsTransparent(x, y), !sheet.Contains(x, y)) << x << "," << y;
            }
        }
        // It spans the picture one way and is centred the other, with the
        // ground keyed on both sides.
        const bool landscape =
            e.name.rfind("IDR_BCCD_TMP1", 0) == 0 || e.name.rfind("IDR_DVDCASE_TMP1", 0) == 0;
        const wxRect spanned =
            landscape ? wxRect(0, sheet.y, w, sheet.height) : wxRect(sheet.x, 0, sheet.width, h);
        EXPECT_EQ(sheet, spanned);
        const int before = landscape ? sheet.y : sheet.x;
        // GetBottom and GetRight are inclusive. Worked example: with h = 150 and a sheet from row
        // 20 to row 129, after is 150 - 129 - 1 = 20.
        const int after = landscape ? h - sheet.GetBottom() - 1 : w - sheet.GetRight() - 1;
        EXPECT_GT(before, 0);
        // The margins before and after the sheet may differ by at most one pixel.
        EXPECT_NEAR(before, after, 1);
    }
}

// The page pictures show the catalogue's layouts: the sheet in the page's
// proportions and every label where the layout puts it.
TEST_F(ResourceBundle, PagePicturesShowTheirLayoutsLabels) {
    PageLayoutCatalogue catalogue;
    catalogue.BuildPageLayouts();
    int pictures = 0;
    // Every layout of every template of every label type is walked, and each should have its own
    // page picture.
    for (int type = 1; type <= PageLayoutCatalogue::kLabelTypeCount; ++type) {
        for (int t = 0; t < PageLayoutCatalogue::TemplateCount(type); ++t) {
            const std::vector<PageLayout>& layouts = catalogue.Layouts(type, t);
            for (size_t k = 0; k < layouts.size(); ++k) {
                const PageLayout& layout = layouts[k];
                const wxString name = PageLayoutCatalogue::PagePictureName(type, t, k);
                SCOPED_TRACE(name);
                const wxImage page = LoadResourceBitmap(name).ConvertToImage();
                ASSERT_TRUE(page.IsOk());
                ++pictures;
                // the sheet: the opaque area, centred
                int x0 = 150, y0 = 150, x1 = -1, y1 = -1;
                for (int y = 0; y < 150; ++y) {
                    for (int x = 0; x < 150; ++x) {
                        if (page.IsTransparent(x, y))
                            continue;
                        x0 = std::min(x0, x);
                        y0 = std::min(y0, y);
                        x1 = std::max(x1, x);
                        y1 = std::max(y1, y);
                    }
                }
                const int sw = x1 - x0 + 1, sh = y1 - y0 + 1;
                // The sheet's pixel proportions must match the layout's page width to height
                // within 0.015.
                EXPECT_NEAR(double(sw) / sh, double(layout.pageWidth) / layout.pageHeight, 0.015);
                // The left margin x0 must equal the right margin 149 - x1 to within one pixel.
                EXPECT_NEAR(x0, 149 - x1, 1);
                EXPECT_NEAR(y0, 149 - y1, 1);
                // each label is drawn (bluish) where the layout puts it; a disc is
                // sampled beside its centre hole
                const double scale = double(sw) / layout.pageWidth;
                // Label types 1 to 3 are treated as discs. The sample is moved 0.43 label widths
                // to the right of the centre, so it falls on the disc rather than in the hole.
                const bool round = type <= 3;
                for (const PageLayout::Position& at : layout.positions) {
                    const double cx = at.x + layout.labelWidth * (round ? 0.5 + 0.43 : 0.5);
                    const double cy = at.y + layout.labelHeight * 0.5;
                    const int px = x0 + static_cast<int>(cx * scale);
                    const int py = y0 + static_cast<int>(cy * scale);
                    // A pixel is taken as bluish when its blue exceeds its red by more than 15.
                    EXPECT_GT(page.GetBlue(px, py) - page.GetRed(px, py), 15)
                        << "label at " << at.x << "," << at.y << " pixel " << px << "," << py;
                }
            }
        }
    }
    // Eighteen pictures matches the eighteen page names listed in EveryPicture.
    EXPECT_EQ(pictures, 18);
    catalogue.FreePageLayouts();
}

}  // namespace

// Captions drawn on a transparent ground show every word whole: nothing
// reaches the picture's right edge, where a word too long for it is cut
// ("Printer alignmer").
TEST_F(ResourceBundle, CaptionPicturesShowTheirWordsWhole) {
    for (const char* name : {"IDR_CALBTN", "IDR_RADTXT"}) {
        const wxImage image = LoadResourceBitmap(name).ConvertToImage();
        ASSERT_TRUE(image.IsOk()) << name;
        // The whole right-most column must be keyed.
        const int right = image.GetWidth() - 1;
        for (int y = 0; y < image.GetHeight(); ++y) {
            EXPECT_TRUE(image.IsTransparent(right, y)) << name << " at " << right << "," << y;
        }
    }
}
