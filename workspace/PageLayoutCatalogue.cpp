/*
 * The page layouts are kept as constant tables. One row per template gives its layout count and
 * page-picture prefix, and one row per layout gives its paper, page and label sizes and the label
 * positions; each label type also has the display names of all its layouts. The static lookups
 * normalise a type number or command id and walk the template rows directly, so they work without
 * a build. BuildPageLayouts copies the tables into PageLayout values grouped by type and template
 * in the global catalogue. Layouts and DisplayNames read that copy until FreePageLayouts empties
 * it. A static_assert ties the template rows to the label template catalogue's counts.
 */
#include "workspace/PageLayoutCatalogue.h"

#include <wx/defs.h>

#include <iterator>

// Empty until BuildPageLayouts runs.
PageLayoutCatalogue pageLayoutCatalogue;

namespace {

// The layout counts also split a type's display names between its templates: template rows of a
// type take consecutive runs of that many names.
struct TemplateRow {
    int labelType;
    int layoutCount;
    const char* picturePrefix;
};

// In the template order of each label type.
constexpr TemplateRow kTemplates[] = {
    {1, 1, "IDR_CD_TMP1_PAGIMG0"},      {1, 3, "IDR_CD_TMP2_PAGIMG0"},
    {2, 1, "IDR_MINICD_TMP1_PAGIMG0"},  {2, 1, "IDR_MINICD_TMP2_PAGIMG0"},
    {3, 1, "IDR_BCCD_TMP1_PAGIMG0"},    {3, 1, "IDR_BCCD_TMP2_PAGIMG0"},
    {4, 2, "IDR_CDCASE_TMP1_PAGIMG0"},  {4, 2, "IDR_CDCASE_TMP2_PAGIMG0"},
    {5, 1, "IDR_DVDCASE_TMP1_PAGIMG0"}, {6, 2, "IDR_CDSIDE_TMP1_PAGIMG0"},
    {6, 1, "IDR_CDSIDE_TMP2_PAGIMG0"},  {6, 1, "IDR_CDSIDE_TMP3_PAGIMG0"},
    {6, 1, "IDR_CDSIDE_TMP4_PAGIMG0"},
};

// One row per template of the label template catalogue, no more, no fewer.
constexpr bool RowsMatchTemplateCounts() {
    // Counts the rows of each type. Type 6 has four rows, so the label template catalogue must
    // report four templates for type 6. The check is evaluated at compile time.
    for (int type = 1; type <= PageLayoutCatalogue::kLabelTypeCount; ++type) {
        int rows = 0;
        for (const TemplateRow& row : kTemplates) {
            rows += row.labelType == type ? 1 : 0;
        }
        if (rows != LabelTemplateCatalogue::GetTemplateCount(type)) {
            return false;
        }
    }
    return true;
}
// A template row added or removed without changing the label template catalogue stops the build.
// It also guarantees that FindTemplate finds a row for every template index below TemplateCount.
static_assert(RowsMatchTemplateCounts(), "the page layouts miss or add a template");

// What the user sees, per label type, all its templates one after another.
const char* const kCdNames[] = {
    "Full Coverage CD/DVD (Letter paper)",
    "Pro CD/DVD (Letter paper)",
    "Pro CD/DVD Vertical (Letter paper)",
    "Pro CD/DVD (A4 paper)",
};
const char* const kMiniCdNames[] = {
    "Mini CD (Letter paper)",
    "Mini CD 5 Up (Letter paper)",
};
const char* const kBusinessCardNames[] = {
    "Business Card CD (Letter paper)",
    "Rectangular Business Card CD (Letter paper)",
};
const char* const kCdCaseNames[] = {
    "CD Jewel Case (Front) (Letter paper)",
    "CD Jewel Case (Front) (A4 paper)",
    "CD Jewel Case (Back) (Letter paper)",
    "CD Jewel Case (Back) (A4 paper)",
};
const char* const kDvdCaseNames[] = {
    "DVD Case Insert (A4 paper)",
};
// Five names for type 6: its first template has two layouts and takes names 0 and 1, and the next
// three templates take one name each.
const char* const kSideNames[] = {
    "CD/DVD Rectangular Spine (Letter paper)",  "CD/DVD Rectangular Spine 2 (Letter paper)",
    "CD/DVD Rectangular Complement (A4 paper)", "Mini CD Rectangular Complement (Letter paper)",
    "CD/DVD Slim Spine (Letter paper)",
};

// A type's display names as a pointer and a count, so that the types' name arrays, which differ in
// length, fit in one table.
struct NameRun {
    const char* const* names;
    int count;
};

// The count is deduced from the array's size, so adding a name needs no separate count.
template <std::size_t N>
constexpr NameRun Run(const char* const (&names)[N]) {
    return {names, static_cast<int>(N)};
}

// Indexed by label type - 1.
constexpr NameRun kTypeNames[] = {
    Run(kCdNames),     Run(kMiniCdNames),  Run(kBusinessCardNames),
    Run(kCdCaseNames), Run(kDvdCaseNames), Run(kSideNames),
};

// The most labels any layout holds (the landscape business card sheet has nine). Entries past a
// row's label count are left zero.
constexpr int kMaxLabels = 9;

// The third layout of type 1 is a custom paper (wxPAPER_NONE): its page is drawn at 2159 x 2794,
// while the printer is given a 2159 x 2944 paper.
struct LayoutRow {
    int labelType;
    int templateNumber;  // 1-based
    int number;
    const char* name;
    int paperId;
    int orientation;
    int pageWidth, pageHeight;
    int paperWidth, paperHeight;
    int labelWidth, labelHeight;
    int labelCount;
    int positions[kMaxLabels][2];
};

// Letter is 2159 x 2794, A4 2100 x 2970; a custom paper is one of them 15 mm
// taller. Labels may overlap (the slim spines do): kept as measured.
// type, template, number, name, paper, orientation, page width x height,
// paper width x height, label width x height, label count, positions
// clang-format off
constexpr LayoutRow kLayouts[] = {
    {1, 1, 1, "Full Coverage CD/DVD Disposition 1", wxPAPER_LETTER, wxPORTRAIT, 2159, 2794, 2159, 2794, 1210, 1210, 2, {{100, 147}, {855, 1447}}},
    {1, 2, 2, "Pro CD/DVD Disposition 2", wxPAPER_LETTER, wxPORTRAIT, 2159, 2794, 2159, 2794, 1210, 1210, 2, {{100, 147}, {855, 1447}}},
    {1, 2, 3, "Pro CD/DVD Vertical Disposition 3", wxPAPER_NONE, wxPORTRAIT, 2159, 2794, 2159, 2944, 1210, 1210, 2, {{475, 160}, {475, 1445}}},
    {1, 2, 4, "Pro CD/DVD Disposition 4", wxPAPER_NONE, wxPORTRAIT, 2100, 2970, 2100, 3120, 1210, 1210, 2, {{112, 137}, {781, 1614}}},
    {2, 1, 1, "Mini CD Disposition 1", wxPAPER_LETTER, wxPORTRAIT, 2159, 2794, 2159, 2794, 810, 810, 6, {{230, 100}, {1135, 100}, {230, 990}, {1135, 990}, {230, 1875}, {1135, 1875}}},
    {2, 2, 2, "Mini CD 5Up Disposition 2", wxPAPER_NONE, wxPORTRAIT, 2159, 2794, 2159, 2944, 810, 810, 5, {{145, 140}, {1206, 140}, {676, 985}, {145, 1833}, {1206, 1833}}},
    {3, 1, 1, "Business Card CD Disposition 1", wxPAPER_LETTER, wxLANDSCAPE, 2794, 2159, 2794, 2159, 810, 640, 9, {{150, 98}, {150, 764}, {150, 1428}, {995, 98}, {995, 764}, {995, 1428}, {1845, 98}, {1845, 764}, {1845, 1428}}},
    {3, 2, 2, "Rectangular Business Card CD Disposition 2", wxPAPER_LETTER, wxPORTRAIT, 2159, 2794, 2159, 2794, 870, 620, 8, {{208, 134}, {1101, 134}, {208, 783}, {1101, 783}, {208, 1423}, {1101, 1423}, {208, 2064}, {1101, 2064}}},
    {4, 1, 1, "CD Jewel Case (Front) Disposition 1", wxPAPER_LETTER, wxPORTRAIT, 2159, 2794, 2159, 2944, 1240, 1230, 1, {{458, 141}}},
    {4, 1, 2, "CD Jewel Case (Front) Disposition 2", wxPAPER_A4, wxPORTRAIT, 2100, 2970, 2100, 3120, 1240, 1230, 1, {{435, 230}}},
    {4, 2, 3, "CD Jewel Case (Back) Disposition 3", wxPAPER_NONE, wxPORTRAIT, 2159, 2794, 2159, 2944, 1530, 1210, 1, {{318, 1465}}},
    {4, 2, 4, "CD Jewel Case (Back) Disposition 4", wxPAPER_NONE, wxPORTRAIT, 2100, 2970, 2100, 3120, 1530, 1210, 1, {{285, 1530}}},
    {5, 1, 1, "DVD Case Disposition 1", wxPAPER_A4, wxLANDSCAPE, 2970, 2100, 2970, 2100, 2780, 1830, 1, {{35, 120}}},
    {6, 1, 1, "Full Coverage CD/DVD Spine Disposition 1", wxPAPER_NONE, wxPORTRAIT, 2159, 2794, 2159, 2944, 330, 1200, 4, {{1395, 135}, {1725, 135}, {110, 1440}, {443, 1440}}},
    {6, 1, 2, "Pro CD CD/DVD Spine Disposition 2", wxPAPER_NONE, wxPORTRAIT, 2159, 2794, 2159, 2944, 330, 1200, 4, {{1395, 135}, {1725, 135}, {110, 1440}, {443, 1440}}},
    {6, 2, 3, "Pro CD/DVD Rectangular Complement Disposition 3", wxPAPER_A4, wxPORTRAIT, 2100, 2970, 2100, 2970, 630, 1030, 2, {{1362, 225}, {116, 1713}}},
    {6, 3, 4, "Mini CD 5Up Rectangular Complement Disposition 4", wxPAPER_LETTER, wxPORTRAIT, 2159, 2794, 2159, 2794, 525, 720, 2, {{113, 1033}, {1528, 1033}}},
    {6, 4, 5, "Pro CD/DVD Vertical Slim Spine Disposition 5", wxPAPER_LETTER, wxPORTRAIT, 2159, 2794, 2159, 2794, 70, 1220, 4, {{177, 795}, {245, 795}, {1850, 795}, {1915, 795}}},
};
// clang-format on

// 1..6 for a label type given by number or by command id, else 0.
int NormalisedType(int labelType) {
    // Command ids are tried first: kFirstLabelTypeId + 2 gives type 3. A plain number from 1 to 6
    // is taken as it is, and anything else gives 0.
    if (labelType >= PageLayoutCatalogue::kFirstLabelTypeId &&
        labelType < PageLayoutCatalogue::kFirstLabelTypeId + PageLayoutCatalogue::kLabelTypeCount) {
        return labelType - PageLayoutCatalogue::kFirstLabelTypeId + 1;
    }
    if (labelType >= 1 && labelType <= PageLayoutCatalogue::kLabelTypeCount) {
        return labelType;
    }
    return 0;
}

// The template's row, and through `firstName` where its run of the type's
// display names begins; null when there is no such template.
const TemplateRow* FindTemplate(int type, int templateIndex, int* firstName = nullptr) {
    // Type 0 is the result of a failed normalisation.
    if (type == 0 || templateIndex < 0) {
        return nullptr;
    }
    // `index` counts the type's templates passed and `names` sums their layout counts, so at the
    // match `names` is where the template's names begin. For type 1 and template index 1, the
    // first type-1 row adds 1, so the names start at kCdNames[1] and run for 3.
    int index = 0;
    int names = 0;
    for (const TemplateRow& row : kTemplates) {
        if (row.labelType != type) {
            continue;
        }
        if (index == templateIndex) {
            if (firstName != nullptr) {
                *firstName = names;
            }
            return &row;
        }
        ++index;
        names += row.layoutCount;
    }
    return nullptr;
}

// Only the first labelCount positions are copied, so positions holds exactly labelCount entries,
// label 1 first.
PageLayout MakeLayout(const LayoutRow& row) {
    PageLayout layout;
    layout.number = row.number;
    layout.name = row.name;
    layout.paperId = row.paperId;
    layout.orientation = row.orientation;
    layout.pageWidth = row.pageWidth;
    layout.pageHeight = row.pageHeight;
    layout.paperWidth = row.paperWidth;
    layout.paperHeight = row.paperHeight;
    layout.labelCount = row.labelCount;
    layout.labelWidth = row.labelWidth;
    layout.labelHeight = row.labelHeight;
    layout.positions.resize(row.labelCount);
    for (int i = 0; i < row.labelCount; ++i) {
        layout.positions[i] = {row.positions[i][0], row.positions[i][1]};
    }
    return layout;
}

}  // namespace

int PageLayoutCatalogue::TemplateCount(int labelType) {
    // An unknown type is normalised to 0 before it is passed on.
    return LabelTemplateCatalogue::GetTemplateCount(NormalisedType(labelType));
}

int PageLayoutCatalogue::LayoutCount(int labelType, int templateIndex) {
    const TemplateRow* row = FindTemplate(NormalisedType(labelType), templateIndex);
    return row ? row->layoutCount : 0;
}

wxString PageLayoutCatalogue::PagePicturePrefix(int labelType, int templateIndex) {
    const TemplateRow* row = FindTemplate(NormalisedType(labelType), templateIndex);
    return row ? wxString(row->picturePrefix) : wxString();
}

// The prefix "IDR_CD_TMP2_PAGIMG0" with layout index 2 gives "IDR_CD_TMP2_PAGIMG03". An index
// outside the template's layouts gives an empty name.
wxString PageLayoutCatalogue::PagePictureName(int labelType, int templateIndex, int layoutIndex) {
    const TemplateRow* row = FindTemplate(NormalisedType(labelType), templateIndex);
    if (row == nullptr || layoutIndex < 0 || layoutIndex >= row->layoutCount) {
        return wxString();
    }
    return wxString(row->picturePrefix) << (layoutIndex + 1);
}

// All of the type's names, across its templates, as the template dialog's layout lists need them.
// An unknown type gives an empty list.
std::vector<wxString> PageLayoutCatalogue::TypeDisplayNames(int labelType) {
    const int type = NormalisedType(labelType);
    if (type == 0) {
        return {};
    }
    const NameRun& run = kTypeNames[type - 1];
    return std::vector<wxString>(run.names, run.names + run.count);
}

void PageLayoutCatalogue::BuildPageLayouts() {
    // assign replaces any earlier build with six empty type lists, so calling this again rebuilds
    // and never appends. References returned by Layouts or DisplayNames before that point no
    // longer hold.
    built.assign(kLabelTypeCount, {});
    for (int type = 1; type <= kLabelTypeCount; ++type) {
        const NameRun& names = kTypeNames[type - 1];
        for (int t = 0; t < TemplateCount(type); ++t) {
            int firstName = 0;
            // Never null here: the static_assert makes the template rows match TemplateCount, so
            // every t has a row.
            const TemplateRow* row = FindTemplate(type, t, &firstName);
            TemplateLayouts entry;
            entry.displayNames.assign(names.names + firstName,
                                      names.names + firstName + row->layoutCount);
            // Scans every layout row and keeps the table's order, taking those of this type and of
            // template number t + 1.
            for (const LayoutRow& layout : kLayouts) {
                if (layout.labelType == type && layout.templateNumber == t + 1) {
                    entry.layouts.push_back(MakeLayout(layout));
                }
            }
            built[type - 1].push_back(std::move(entry));
        }
    }
}

void PageLayoutCatalogue::FreePageLayouts() {
    // shrink_to_fit also gives back the storage; every lookup afterwards gives nothing until the
    // next build.
    built.clear();
    built.shrink_to_fit();
}

const PageLayoutCatalogue::TemplateLayouts* PageLayoutCatalogue::Find(int labelType,
                                                                      int templateIndex) const {
    const int type = NormalisedType(labelType);
    // Before a build or after a free, `built` is empty, so this returns null for every type.
    if (type == 0 || static_cast<std::size_t>(type) > built.size()) {
        return nullptr;
    }
    const std::vector<TemplateLayouts>& templates = built[type - 1];
    if (templateIndex < 0 || static_cast<std::size_t>(templateIndex) >= templates.size()) {
        return nullptr;
    }
    return &templates[templateIndex];
}

const std::vector<PageLayout>& PageLayoutCatalogue::Layouts(int labelType,
                                                            int templateIndex) const {
    // A shared empty vector, so that an unknown template or an unbuilt catalogue still has
    // something to return by reference.
    static const std::vector<PageLayout> none;
    const TemplateLayouts* entry = Find(labelType, templateIndex);
    return entry ? entry->layouts : none;
}

const std::vector<wxString>& PageLayoutCatalogue::DisplayNames(int labelType,
                                                               int templateIndex) const {
    // Like Layouts: the names come from the built copy, so they are empty before a build even
    // though TypeDisplayNames works at any time.
    static const std::vector<wxString> none;
    const TemplateLayouts* entry = Find(labelType, templateIndex);
    return entry ? entry->displayNames : none;
}
