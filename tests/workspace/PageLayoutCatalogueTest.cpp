/*
 * Checks a page-layout catalogue against a fixed table of every expected sheet layout: label types
 * 1 to 6, each with numbered templates, each template holding a list of layouts with paper,
 * orientation, sizes in tenths of a millimetre and label positions. A fixture builds the
 * catalogue's layout records before each test, while counts, picture names and display-name tables
 * are read through static calls that need no building. The tests compare counts, values and
 * picture names row by row and check every page against Letter or A4 geometry. They also cover
 * command ids as aliases of types, out-of-range lookups, freeing and rebuilding, and copies that
 * outlive the catalogue.
 */
#include "workspace/PageLayoutCatalogue.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "engine/LabelTemplateCatalogue.h"

#include <string>
#include <vector>

namespace {

// One expected layout row; rows of the same type and template must stay adjacent and in the
// catalogue's order, since the value test derives each row's index within its template from that
// order.
struct Expected {
    int type;
    int templateIndex;
    int number;
    const char* name;
    const char* displayName;
    int paperId;
    int orientation;
    // Page sizes are the printable sheet; paper sizes differ only on wxPAPER_NONE rows, where
    // paper height is page height plus 150, e.g. 2794 gives 2944.
    int pageWidth, pageHeight, paperWidth, paperHeight;
    int labelWidth, labelHeight;
    // Top-left corner of each label in the catalogue's order; the vector's length is the expected
    // labelCount.
    std::vector<std::pair<int, int>> positions;
};

// Built once on first call and returned by reference; its 18 rows must equal the sum of all
// per-template layout counts checked in the first test.
const std::vector<Expected>& Catalogue() {
    // clang-format off
    static const std::vector<Expected> rows = {
        {1, 0, 1, "Full Coverage CD/DVD Disposition 1", "Full Coverage CD/DVD (Letter paper)", wxPAPER_LETTER, wxPORTRAIT, 2159, 2794, 2159, 2794, 1210, 1210, {{100, 147}, {855, 1447}}},
        {1, 1, 2, "Pro CD/DVD Disposition 2", "Pro CD/DVD (Letter paper)", wxPAPER_LETTER, wxPORTRAIT, 2159, 2794, 2159, 2794, 1210, 1210, {{100, 147}, {855, 1447}}},
        {1, 1, 3, "Pro CD/DVD Vertical Disposition 3", "Pro CD/DVD Vertical (Letter paper)", wxPAPER_NONE, wxPORTRAIT, 2159, 2794, 2159, 2944, 1210, 1210, {{475, 160}, {475, 1445}}},
        {1, 1, 4, "Pro CD/DVD Disposition 4", "Pro CD/DVD (A4 paper)", wxPAPER_NONE, wxPORTRAIT, 2100, 2970, 2100, 3120, 1210, 1210, {{112, 137}, {781, 1614}}},
        {2, 0, 1, "Mini CD Disposition 1", "Mini CD (Letter paper)", wxPAPER_LETTER, wxPORTRAIT, 2159, 2794, 2159, 2794, 810, 810, {{230, 100}, {1135, 100}, {230, 990}, {1135, 990}, {230, 1875}, {1135, 1875}}},
        {2, 1, 2, "Mini CD 5Up Disposition 2", "Mini CD 5 Up (Letter paper)", wxPAPER_NONE, wxPORTRAIT, 2159, 2794, 2159, 2944, 810, 810, {{145, 140}, {1206, 140}, {676, 985}, {145, 1833}, {1206, 1833}}},
        {3, 0, 1, "Business Card CD Disposition 1", "Business Card CD (Letter paper)", wxPAPER_LETTER, wxLANDSCAPE, 2794, 2159, 2794, 2159, 810, 640, {{150, 98}, {150, 764}, {150, 1428}, {995, 98}, {995, 764}, {995, 1428}, {1845, 98}, {1845, 764}, {1845, 1428}}},
        {3, 1, 2, "Rectangular Business Card CD Disposition 2", "Rectangular Business Card CD (Letter paper)", wxPAPER_LETTER, wxPORTRAIT, 2159, 2794, 2159, 2794, 870, 620, {{208, 134}, {1101, 134}, {208, 783}, {1101, 783}, {208, 1423}, {1101, 1423}, {208, 2064}, {1101, 2064}}},
        {4, 0, 1, "CD Jewel Case (Front) Disposition 1", "CD Jewel Case (Front) (Letter paper)", wxPAPER_LETTER, wxPORTRAIT, 2159, 2794, 2159, 2944, 1240, 1230, {{458, 141}}},
        {4, 0, 2, "CD Jewel Case (Front) Disposition 2", "CD Jewel Case (Front) (A4 paper)", wxPAPER_A4, wxPORTRAIT, 2100, 2970, 2100, 3120, 1240, 1230, {{435, 230}}},
        {4, 1, 3, "CD Jewel Case (Back) Disposition 3", "CD Jewel Case (Back) (Letter paper)", wxPAPER_NONE, wxPORTRAIT, 2159, 2794, 2159, 2944, 1530, 1210, {{318, 1465}}},
        {4, 1, 4, "CD Jewel Case (Back) Disposition 4", "CD Jewel Case (Back) (A4 paper)", wxPAPER_NONE, wxPORTRAIT, 2100, 2970, 2100, 3120, 1530, 1210, {{285, 1530}}},
        {5, 0, 1, "DVD Case Disposition 1", "DVD Case Insert (A4 paper)", wxPAPER_A4, wxLANDSCAPE, 2970, 2100, 2970, 2100, 2780, 1830, {{35, 120}}},
        {6, 0, 1, "Full Coverage CD/DVD Spine Disposition 1", "CD/DVD Rectangular Spine (Letter paper)", wxPAPER_NONE, wxPORTRAIT, 2159, 2794, 2159, 2944, 330, 1200, {{1395, 135}, {1725, 135}, {110, 1440}, {443, 1440}}},
        {6, 0, 2, "Pro CD CD/DVD Spine Disposition 2", "CD/DVD Rectangular Spine 2 (Letter paper)", wxPAPER_NONE, wxPORTRAIT, 2159, 2794, 2159, 2944, 330, 1200, {{1395, 135}, {1725, 135}, {110, 1440}, {443, 1440}}},
        {6, 1, 3, "Pro CD/DVD Rectangular Complement Disposition 3", "CD/DVD Rectangular Complement (A4 paper)", wxPAPER_A4, wxPORTRAIT, 2100, 2970, 2100, 2970, 630, 1030, {{1362, 225}, {116, 1713}}},
        {6, 2, 4, "Mini CD 5Up Rectangular Complement Disposition 4", "Mini CD Rectangular Complement (Letter paper)", wxPAPER_LETTER, wxPORTRAIT, 2159, 2794, 2159, 2794, 525, 720, {{113, 1033}, {1528, 1033}}},
        {6, 3, 5, "Pro CD/DVD Vertical Slim Spine Disposition 5", "CD/DVD Slim Spine (Letter paper)", wxPAPER_LETTER, wxPORTRAIT, 2159, 2794, 2159, 2794, 70, 1220, {{177, 795}, {245, 795}, {1850, 795}, {1915, 795}}},
    };  // clang-format on

    return rows;
}

class PageLayoutCatalogueTest : public testing::Test {
protected:
    // Every test starts from a built catalogue; tests of the unbuilt state make their own object
    // or free this one.
    void SetUp() override { catalogue.BuildPageLayouts(); }
    PageLayoutCatalogue catalogue;
};

TEST_F(PageLayoutCatalogueTest, HoldsEveryLayoutOfEveryTemplate) {
    // Expected templates per type, indexed by type minus 1; type 6 has four templates.
    const int templateCounts[] = {2, 2, 2, 2, 1, 4};
    // Layouts per template; trailing entries are zero-initialised and never read, because the
    // inner loop stops at the type's template count. E.g. type 1 template 1 holds three layouts.
    const int layoutCounts[6][4] = {{1, 3}, {1, 1}, {1, 1}, {2, 2}, {1}, {2, 1, 1, 1}};
    // Picture prefix per template; the picture name of layout k appends k + 1 to it.
    const char* const prefixes[6][4] = {
        {"IDR_CD_TMP1_PAGIMG0", "IDR_CD_TMP2_PAGIMG0"},
        {"IDR_MINICD_TMP1_PAGIMG0", "IDR_MINICD_TMP2_PAGIMG0"},
        {"IDR_BCCD_TMP1_PAGIMG0", "IDR_BCCD_TMP2_PAGIMG0"},
        {"IDR_CDCASE_TMP1_PAGIMG0", "IDR_CDCASE_TMP2_PAGIMG0"},
        {"IDR_DVDCASE_TMP1_PAGIMG0"},
        {"IDR_CDSIDE_TMP1_PAGIMG0", "IDR_CDSIDE_TMP2_PAGIMG0", "IDR_CDSIDE_TMP3_PAGIMG0",
         "IDR_CDSIDE_TMP4_PAGIMG0"},
    };
    int total = 0;
    for (int type = 1; type <= 6; ++type) {
        // ASSERT stops the test on a wrong template count, so the inner loop never reads past a
        // row of the tables above.
        ASSERT_EQ(PageLayoutCatalogue::TemplateCount(type), templateCounts[type - 1]);
        for (int t = 0; t < templateCounts[type - 1]; ++t) {
            const int count = layoutCounts[type - 1][t];
            EXPECT_EQ(PageLayoutCatalogue::LayoutCount(type, t), count);
            // The built records and the display-name list must both agree with the static count.
            EXPECT_EQ(catalogue.Layouts(type, t).size(), static_cast<std::size_t>(count));
            EXPECT_EQ(catalogue.DisplayNames(type, t).size(), static_cast<std::size_t>(count));
            EXPECT_EQ(PageLayoutCatalogue::PagePicturePrefix(type, t), prefixes[type - 1][t]);
            total += count;
        }
    }
    // Ties the counts to the expected table: 4 + 2 + 2 + 4 + 1 + 5 = 18 rows.
    EXPECT_EQ(total, static_cast<int>(Catalogue().size()));
}

TEST_F(PageLayoutCatalogueTest, EveryLayoutHasItsValues) {
    std::vector<int> seen(7, 0);  // layouts met so far per type, for the type's name table
    // previousType starts at 0, which no row has, so the first row always gets k = 0.
    int previousTemplate = -1, previousType = 0, k = 0;
    for (const Expected& e : Catalogue()) {
        // k is the row's index within its template's list: it grows while type and template repeat
        // and resets otherwise. E.g. the fourth row, the third of type 1 template 1, gets k = 2.
        k = (e.type == previousType && e.templateIndex == previousTemplate) ? k + 1 : 0;
        previousType = e.type;
        previousTemplate = e.templateIndex;
        SCOPED_TRACE(e.name);

        const std::vector<PageLayout>& layouts = catalogue.Layouts(e.type, e.templateIndex);
        // ASSERT keeps layouts[k] in range if the catalogue holds fewer layouts than the table.
        ASSERT_LT(static_cast<std::size_t>(k), layouts.size());
        const PageLayout& l = layouts[k];
        EXPECT_EQ(l.number, e.number);
        EXPECT_EQ(l.name, e.name);
        EXPECT_EQ(l.paperId, e.paperId);
        EXPECT_EQ(l.orientation, e.orientation);
        EXPECT_EQ(l.pageWidth, e.pageWidth);
        EXPECT_EQ(l.pageHeight, e.pageHeight);
        EXPECT_EQ(l.paperWidth, e.paperWidth);
        EXPECT_EQ(l.paperHeight, e.paperHeight);
        EXPECT_EQ(l.labelWidth, e.labelWidth);
        EXPECT_EQ(l.labelHeight, e.labelHeight);
        // labelCount must match the position list's length as well as the positions matching one
        // by one.
        EXPECT_EQ(l.labelCount, static_cast<int>(e.positions.size()));
        ASSERT_EQ(l.positions.size(), e.positions.size());
        for (std::size_t i = 0; i < e.positions.size(); ++i) {
            EXPECT_EQ(l.positions[i].x, e.positions[i].first) << "label " << i + 1;
            EXPECT_EQ(l.positions[i].y, e.positions[i].second) << "label " << i + 1;
        }

        // The display name sits at the record's index, in the template's list
        // and in the type's list.
        EXPECT_EQ(catalogue.DisplayNames(e.type, e.templateIndex)[k], e.displayName);
        // The type-wide list concatenates its templates' lists in order, so seen[type] walks it
        // one row at a time.
        const std::vector<wxString> typeNames = PageLayoutCatalogue::TypeDisplayNames(e.type);
        ASSERT_LT(static_cast<std::size_t>(seen[e.type]), typeNames.size());
        EXPECT_EQ(typeNames[seen[e.type]++], e.displayName);

        // The picture suffix follows the layout's index within the template, not its number: Pro
        // CD/DVD Disposition 4 is k = 2 and takes suffix 3.
        EXPECT_EQ(PageLayoutCatalogue::PagePictureName(e.type, e.templateIndex, k),
                  PageLayoutCatalogue::PagePicturePrefix(e.type, e.templateIndex) +
                      std::to_string(k + 1));
    }
    // Every type-wide name must have been matched, so the type lists hold no entries beyond the
    // table's rows.
    for (int type = 1; type <= 6; ++type) {
        EXPECT_EQ(PageLayoutCatalogue::TypeDisplayNames(type).size(),
                  static_cast<std::size_t>(seen[type]));
    }
}

TEST_F(PageLayoutCatalogueTest, PagesArePaperSizedAndHoldTheirLabels) {
    for (int type = 1; type <= 6; ++type) {
        for (int t = 0; t < PageLayoutCatalogue::TemplateCount(type); ++t) {
            for (const PageLayout& l : catalogue.Layouts(type, t)) {
                SCOPED_TRACE(l.name);
                // Landscape pages store width and height swapped, so short and long sides are
                // taken by orientation before comparing with Letter (2159 x 2794) and A4 (2100 x
                // 2970).
                const bool landscape = l.orientation == wxLANDSCAPE;
                const int shortSide = landscape ? l.pageHeight : l.pageWidth;
                const int longSide = landscape ? l.pageWidth : l.pageHeight;
                const bool letter = shortSide == 2159 && longSide == 2794;
                const bool a4 = shortSide == 2100 && longSide == 2970;
                EXPECT_TRUE(letter || a4);
                if (l.paperId == wxPAPER_NONE) {
                    // A custom paper is the page 15 mm taller.
                    EXPECT_EQ(l.paperWidth, l.pageWidth);
                    EXPECT_EQ(l.paperHeight, l.pageHeight + 150);
                } else {
                    // A named paper must match the page's size: Letter-sized pages get
                    // wxPAPER_LETTER, the others wxPAPER_A4.
                    EXPECT_EQ(l.paperId, letter ? wxPAPER_LETTER : wxPAPER_A4);
                }
                // Each label lies whole on the page; e.g. a Mini CD label at x 1135 plus width 810
                // ends at 1945, within 2159.
                for (const PageLayout::Position& p : l.positions) {
                    EXPECT_GE(p.x, 0);
                    EXPECT_GE(p.y, 0);
                    EXPECT_LE(p.x + l.labelWidth, l.pageWidth);
                    EXPECT_LE(p.y + l.labelHeight, l.pageHeight);
                }
            }
        }
    }
}

// Template 1 of type 1 starts at layout number 2, yet its pictures are numbered from 1 by index.
TEST_F(PageLayoutCatalogueTest, CdTemplateTwoOffersLayoutsTwoToFourWithTheirPictures) {
    const std::vector<PageLayout>& layouts = catalogue.Layouts(1, 1);
    ASSERT_EQ(layouts.size(), 3u);
    const char* const pictures[] = {"IDR_CD_TMP2_PAGIMG01", "IDR_CD_TMP2_PAGIMG02",
                                    "IDR_CD_TMP2_PAGIMG03"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(layouts[k].number, k + 2);
        EXPECT_EQ(PageLayoutCatalogue::PagePictureName(1, 1, k), pictures[k]);
    }
}

// Slim spine labels are 70 wide, so the first at x 177 ends at 247, past the second at 245; the
// catalogue keeps such overlapping positions as given.
TEST_F(PageLayoutCatalogueTest, SlimSpinesOverlapAndAreKept) {
    const PageLayout& slim = catalogue.Layouts(6, 3).at(0);
    EXPECT_GT(slim.positions[0].x + slim.labelWidth, slim.positions[1].x);
    // The two spine layouts differ only in number and names.
    const std::vector<PageLayout>& spines = catalogue.Layouts(6, 0);
    ASSERT_EQ(spines.size(), 2u);
    EXPECT_NE(spines[0].number, spines[1].number);
    EXPECT_NE(spines[0].name, spines[1].name);
    EXPECT_EQ(spines[0].paperHeight, spines[1].paperHeight);
    EXPECT_EQ(spines[0].labelWidth, spines[1].labelWidth);
    // Both spine layouts hold four positions, so indexing spines[1] by spines[0]'s size stays in
    // range.
    for (std::size_t i = 0; i < spines[0].positions.size(); ++i) {
        EXPECT_EQ(spines[0].positions[i].x, spines[1].positions[i].x);
        EXPECT_EQ(spines[0].positions[i].y, spines[1].positions[i].y);
    }
}

// Type command ids are 6080 plus the type and must select the same data as the bare type.
TEST_F(PageLayoutCatalogueTest, CommandIdsSelectTheSameTypes) {
    for (int type = 1; type <= 6; ++type) {
        const int id = 6080 + type;
        EXPECT_EQ(PageLayoutCatalogue::TemplateCount(id), PageLayoutCatalogue::TemplateCount(type));
        EXPECT_EQ(PageLayoutCatalogue::TypeDisplayNames(id),
                  PageLayoutCatalogue::TypeDisplayNames(type));
        for (int t = 0; t < PageLayoutCatalogue::TemplateCount(type); ++t) {
            // Comparing addresses requires both lookups to return references to the one stored
            // vector.
            EXPECT_EQ(&catalogue.Layouts(id, t), &catalogue.Layouts(type, t));
            EXPECT_EQ(PageLayoutCatalogue::PagePicturePrefix(id, t),
                      PageLayoutCatalogue::PagePicturePrefix(type, t));
        }
    }
}

TEST_F(PageLayoutCatalogueTest, AgreesWithTheLabelTemplateCatalogue) {
    // The Labels page names a type by the template catalogue's command id; the
    // Print page must find that type's templates, in the same order: each
    // template's page pictures carry its kind ("CDCASELBL" -> "IDR_CDCASE_TMP2").
    for (int type = 1; type <= LabelTemplateCatalogue::kTypeCount; ++type) {
        SCOPED_TRACE(type);
        const int id = LabelTemplateCatalogue::GetTypeCommandId(type);
        const int templates = LabelTemplateCatalogue::GetTemplateCount(type);
        ASSERT_GT(templates, 0);
        EXPECT_EQ(PageLayoutCatalogue::TemplateCount(id), templates);
        EXPECT_EQ(PageLayoutCatalogue::TypeDisplayNames(id),
                  PageLayoutCatalogue::TypeDisplayNames(type));
        const wxString key = LabelTemplateCatalogue::GetKindKey(type);
        ASSERT_TRUE(key.EndsWith("LBL"));
        // Strips the three-character "LBL" suffix asserted above, leaving the kind that each
        // picture prefix must embed.
        const wxString kind = key.Left(key.length() - 3);
        for (int t = 0; t < templates; ++t) {
            EXPECT_EQ(PageLayoutCatalogue::PagePicturePrefix(id, t),
                      wxString::Format("IDR_%s_TMP%d_PAGIMG0", kind, t + 1));
            EXPECT_GT(PageLayoutCatalogue::LayoutCount(id, t), 0);
        }
    }
    EXPECT_EQ(PageLayoutCatalogue::kLabelTypeCount, LabelTemplateCatalogue::kTypeCount);
    // The command base itself is not a type and gives no templates.
    EXPECT_EQ(PageLayoutCatalogue::TemplateCount(LabelTemplateCatalogue::kTypeCommandBase), 0);
}

TEST_F(PageLayoutCatalogueTest, UnknownTypesTemplatesAndLayoutsGiveNothing) {
    // Types 0, 7 and -1 and ids 6080 and 6087 lie outside the valid ranges; the other pairs name a
    // template past a type's count, e.g. type 5 has only template 0. Every lookup must give zero
    // or empty rather than fail.
    const std::pair<int, int> outside[] = {
        {0, 0}, {7, 0}, {-1, 0}, {6080, 0}, {6087, 0}, {1, -1}, {1, 2}, {5, 1}, {6, 4}, {6086, 4},
    };
    for (const auto& [type, t] : outside) {
        EXPECT_EQ(PageLayoutCatalogue::LayoutCount(type, t), 0) << type << "/" << t;
        EXPECT_TRUE(PageLayoutCatalogue::PagePicturePrefix(type, t).empty());
        EXPECT_TRUE(PageLayoutCatalogue::PagePictureName(type, t, 0).empty());
        EXPECT_TRUE(catalogue.Layouts(type, t).empty());
        EXPECT_TRUE(catalogue.DisplayNames(type, t).empty());
    }
    EXPECT_EQ(PageLayoutCatalogue::TemplateCount(7), 0);
    EXPECT_TRUE(PageLayoutCatalogue::TypeDisplayNames(0).empty());
    // Layout index 3 is one past template 1's three layouts, and -1 is below any.
    EXPECT_TRUE(PageLayoutCatalogue::PagePictureName(1, 1, 3).empty());
    EXPECT_TRUE(PageLayoutCatalogue::PagePictureName(1, 1, -1).empty());
}

TEST_F(PageLayoutCatalogueTest, RecordsExistOnlyWhileBuilt) {
    // A catalogue never built has no records, while the static counts still answer.
    PageLayoutCatalogue fresh;
    EXPECT_TRUE(fresh.Layouts(1, 0).empty());
    // The constant tables need no building.
    EXPECT_EQ(PageLayoutCatalogue::LayoutCount(1, 1), 3);
    // Freeing drops the records; building again restores them, e.g. the first business-card layout
    // with nine labels.
    catalogue.FreePageLayouts();
    EXPECT_TRUE(catalogue.Layouts(1, 0).empty());
    EXPECT_TRUE(catalogue.DisplayNames(1, 0).empty());
    catalogue.BuildPageLayouts();
    EXPECT_EQ(catalogue.Layouts(3, 0).at(0).labelCount, 9);
}

TEST_F(PageLayoutCatalogueTest, CopiedLayoutIsIndependentOfTheCatalogue) {
    // The copy owns its positions, so editing and clearing it leaves the stored record's first x
    // at 230.
    PageLayout current = catalogue.Layouts(2, 0).at(0);
    current.positions[0].x = 9999;
    current.positions.clear();
    EXPECT_EQ(catalogue.Layouts(2, 0).at(0).positions.at(0).x, 230);
    // And outlives it.
    PageLayout kept = catalogue.Layouts(3, 1).at(0);
    catalogue.FreePageLayouts();
    ASSERT_EQ(kept.positions.size(), 8u);
    EXPECT_EQ(kept.positions[7].x, 1101);
    EXPECT_EQ(kept.positions[7].y, 2064);
}

}  // namespace
