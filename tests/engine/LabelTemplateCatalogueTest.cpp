/*
 * Checks LabelTemplateCatalogue, a set of static lookups keyed by a template type and a number
 * within that type. From the pair it gives a form name, a display name, and preview, mask and
 * region resource names. From a form name alone it gives the mask and region names back and can
 * parse the pair out again. The 13 table rows match the per-type counts 2, 2, 2, 2, 1 and 4, and
 * the remaining tests probe values just outside them.
 */
#include "engine/LabelTemplateCatalogue.h"

#include <gtest/gtest.h>

namespace {

// One expected row: the type, the number within the type, and the five names the catalogue must
// return for them.
struct TemplateCase {
    int type;
    int number;
    const char* formName;
    const char* templateName;
    const char* preview;
    const char* mask;
    const char* region;
};

const TemplateCase kTemplates[] = {
    {1, 1, "CDLBL_1", "Full Coverage CD/DVD", "IDR_CDTMPLTIMG01", "IDR_CDLBLMSK01",
     "IDR_CDLBLRGN01"},
    {1, 2, "CDLBL_2", "Pro CD/DVD", "IDR_CDTMPLTIMG02", "IDR_CDLBLMSK02", "IDR_CDLBLRGN02"},
    {2, 1, "MINICDLBL_1", "Full Coverage Mini CD", "IDR_MINICDTMPLTIMG01", "IDR_MINICDLBLMSK01",
     "IDR_MINICDLBLRGN01"},
    {2, 2, "MINICDLBL_2", "Mini CD 5 Up", "IDR_MINICDTMPLTIMG02", "IDR_MINICDLBLMSK02",
     "IDR_MINICDLBLRGN02"},
    {3, 1, "BCCDLBL_1", "Business Card CD", "IDR_BCCDTMPLTIMG01", "IDR_BCCDLBLMSK01",
     "IDR_BCCDLBLRGN01"},
    {3, 2, "BCCDLBL_2", "Rectangular Business Card CD", "IDR_BCCDTMPLTIMG02", "IDR_BCCDLBLMSK02",
     "IDR_BCCDLBLRGN02"},
    {4, 1, "CDCASELBL_1", "CD Jewel Case Insert (Front)", "IDR_CDCASETMPLTIMG01",
     "IDR_CDCASELBLMSK01", "IDR_CDCASELBLRGN01"},
    {4, 2, "CDCASELBL_2", "CD Jewel Case Insert (Back)", "IDR_CDCASETMPLTIMG02",
     "IDR_CDCASELBLMSK02", "IDR_CDCASELBLRGN02"},
    {5, 1, "DVDCASELBL_1", "DVD Case Insert", "IDR_DVDCASETMPLTIMG01", "IDR_DVDCASELBLMSK01",
     "IDR_DVDCASELBLRGN01"},
    {6, 1, "CDSIDELBL_1", "CD/DVD Rectangular Spine", "IDR_CDSIDETMPLTIMG01", "IDR_CDSIDELBLMSK01",
     "IDR_CDSIDELBLRGN01"},
    {6, 2, "CDSIDELBL_2", "CD/DVD Rectangular Complement", "IDR_CDSIDETMPLTIMG02",
     "IDR_CDSIDELBLMSK02", "IDR_CDSIDELBLRGN02"},
    {6, 3, "CDSIDELBL_3", "Mini CD Rectangular Complement", "IDR_CDSIDETMPLTIMG03",
     "IDR_CDSIDELBLMSK03", "IDR_CDSIDELBLRGN03"},
    {6, 4, "CDSIDELBL_4", "CD/DVD Slim Spine", "IDR_CDSIDETMPLTIMG04", "IDR_CDSIDELBLMSK04",
     "IDR_CDSIDELBLRGN04"},
};

TEST(LabelTemplateCatalogueTest, EveryTemplateHasItsNamesAndResources) {
    for (const TemplateCase& c : kTemplates) {
        SCOPED_TRACE(c.formName);
        EXPECT_EQ(LabelTemplateCatalogue::GetFormName(c.type, c.number), c.formName);
        EXPECT_EQ(LabelTemplateCatalogue::GetTemplateName(c.type, c.number), c.templateName);
        EXPECT_EQ(LabelTemplateCatalogue::GetPreviewName(c.type, c.number), c.preview);
        EXPECT_EQ(LabelTemplateCatalogue::GetMaskName(c.type, c.number), c.mask);
        EXPECT_EQ(LabelTemplateCatalogue::GetRegionName(c.type, c.number), c.region);
        // A label file keeps only the form name: it alone must lead to the same pictures.
        EXPECT_EQ(LabelTemplateCatalogue::GetMaskNameOfForm(c.formName), c.mask);
        EXPECT_EQ(LabelTemplateCatalogue::GetRegionNameOfForm(c.formName), c.region);
        // Type and number start at 0, so a parse that returned true without writing them would
        // fail the checks below.
        int type = 0;
        int number = 0;
        EXPECT_TRUE(LabelTemplateCatalogue::ParseFormName(c.formName, &type, &number));
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(number, c.number);
    }
}

TEST(LabelTemplateCatalogueTest, TypesHaveKindKeysCountsAndCommandIds) {
    struct TypeCase {
        int type;
        const char* kindKey;
        int templates;
        int commandId;
    };
    // Each kind key is the form-name prefix before the underscore, and GetTypeOfKindKey must
    // invert GetKindKey.
    const TypeCase cases[] = {
        {1, "CDLBL", 2, 6081},     {2, "MINICDLBL", 2, 6082},  {3, "BCCDLBL", 2, 6083},
        {4, "CDCASELBL", 2, 6084}, {5, "DVDCASELBL", 1, 6085}, {6, "CDSIDELBL", 4, 6086},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.kindKey);
        EXPECT_TRUE(LabelTemplateCatalogue::IsValidType(c.type));
        EXPECT_EQ(LabelTemplateCatalogue::GetKindKey(c.type), c.kindKey);
        EXPECT_EQ(LabelTemplateCatalogue::GetTypeOfKindKey(c.kindKey), c.type);
        EXPECT_EQ(LabelTemplateCatalogue::GetTemplateCount(c.type), c.templates);
        EXPECT_EQ(LabelTemplateCatalogue::GetTypeCommandId(c.type), c.commandId);
    }
}

TEST(LabelTemplateCatalogueTest, OutOfRangeTypesAndTemplatesGiveNothing) {
    // Pairs one step outside each range: type 0, 7 and -1, number 0 and -1, and one past the count
    // for types 1, 5 and 6.
    const std::pair<int, int> outside[] = {{0, 1}, {7, 1}, {-1, 1}, {1, 0},
                                           {1, 3}, {5, 2}, {6, 5},  {6, -1}};
    for (const auto& [type, number] : outside) {
        SCOPED_TRACE(testing::Message() << type << "/" << number);
        EXPECT_FALSE(LabelTemplateCatalogue::IsValidTemplate(type, number));
        EXPECT_TRUE(LabelTemplateCatalogue::GetFormName(type, number).empty());
        EXPECT_TRUE(LabelTemplateCatalogue::GetTemplateName(type, number).empty());
        EXPECT_TRUE(LabelTemplateCatalogue::GetPreviewName(type, number).empty());
        EXPECT_TRUE(LabelTemplateCatalogue::GetMaskName(type, number).empty());
        EXPECT_TRUE(LabelTemplateCatalogue::GetRegionName(type, number).empty());
    }
    EXPECT_EQ(LabelTemplateCatalogue::GetTemplateCount(0), 0);
    EXPECT_TRUE(LabelTemplateCatalogue::GetKindKey(0).empty());
    EXPECT_EQ(LabelTemplateCatalogue::GetTypeCommandId(7), 0);
    // Kind keys match case-sensitively, so CDlbl finds no type.
    EXPECT_EQ(LabelTemplateCatalogue::GetTypeOfKindKey("CDlbl"), 0);
}

TEST(LabelTemplateCatalogueTest, FormNamesOutsideTheCatalogueAreNotParsed) {
    // Rejected names include unknown or lower-case prefixes, a missing or doubled underscore, a
    // zero-padded number or one with trailing characters, and numbers past a type's count
    // (CDLBL_3, DVDCASELBL_2).
    const char* names[] = {"No Name", "",       "CDLBL_3",      "CDLBL_01", "CDLBL_1x",
                           "CDLBL1",  "XLBL_1", "DVDCASELBL_2", "cdlbl_1",  "CDLBL__1"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The value -5 marks outputs that a refused parse must leave unwritten.
        int type = -5;
        int number = -5;
        EXPECT_FALSE(LabelTemplateCatalogue::ParseFormName(name, &type, &number));
        EXPECT_EQ(type, -5);
        EXPECT_EQ(number, -5);
    }
}

TEST(LabelTemplateCatalogueTest, ResourceNamesOfAnyFormNameSplitAtTheFirstUnderscore) {
    // The label file may carry a name the catalogue doesn't know; the names are
    // still formed, and simply find no picture.
    EXPECT_EQ(LabelTemplateCatalogue::GetMaskNameOfForm("AB_7_2"), "IDR_ABMSK07_2");
    EXPECT_EQ(LabelTemplateCatalogue::GetRegionNameOfForm("AB_7_2"), "IDR_ABRGN07_2");
    EXPECT_TRUE(LabelTemplateCatalogue::GetMaskNameOfForm("No Name").empty());
    EXPECT_TRUE(LabelTemplateCatalogue::GetRegionNameOfForm("").empty());
}

}  // namespace
