/*
 * Holds the galleries' fixed theme tables, picks the background gallery for a label type, and
 * builds the resource names of a theme's thumbnails and full-size pictures from its prefix.
 * GetGallery indexes the table by GalleryKind, so the table's order must follow the enum's values.
 */
#include "workspace/GalleryCatalogue.h"

#include "engine/CommandIds.h"

namespace {

const GalleryTheme kClipartThemes[] = {
    {"ANIVERSARY", "IDR_GEN_ANI_IMG0", 1},
};
// Theme 0 stands for the absence of a background picture.
const GalleryTheme kCDBackgroundThemes[] = {
    {"[NO BACKGROUND]", "", 0},
    {"ARCHITECTURE", "IDR_CD_ARC_IMG0", 1},
};
const GalleryTheme kCaseBackgroundThemes[] = {
    {"[NO BACKGROUND]", "", 0},
    {"ARCHITECTURE", "IDR_DVDCASE_ARC_IMG0", 1},
};

// Count gives an array's length at compile time, so the theme counts in kGalleries follow the
// tables' entries.
template <int N>
constexpr int Count(const GalleryTheme (&)[N]) {
    return N;
}

const Gallery kGalleries[kGalleryCount] = {
    {kClipartThemes, Count(kClipartThemes), wxSize(48, 36)},
    {kCDBackgroundThemes, Count(kCDBackgroundThemes), wxSize(48, 48)},
    {kCaseBackgroundThemes, Count(kCaseBackgroundThemes), wxSize(48, 32)},
};

// Label types 1 to 3 are round (CD labels), 4 to 6 rectangular (cases).
constexpr int kLastRoundLabelType = ID_LABEL_TYPE_BASE + 3;

wxString ResourceName(const char* prefix, const char* size, int n) {
    const wxString p(prefix);
    // Example: prefix "IDR_CD_ARC_IMG0", size "_SML_" and n 1 give "IDR" + "_SML_" + "CD_ARC_IMG0"
    // + "1", that is "IDR_SML_CD_ARC_IMG01".
    return p.BeforeFirst('_') + size + p.AfterFirst('_') + wxString::Format("%d", n);
}

}  // namespace

const Gallery& GetGallery(GalleryKind kind) {
    return kGalleries[kind];
}

bool BackgroundGalleryForLabelType(int labelTypeId, GalleryKind* kind) {
    // Out-of-range ids return false and leave *kind unchanged.
    if (labelTypeId < ID_LABEL_TYPE_FIRST || labelTypeId > ID_LABEL_TYPE_LAST) {
        return false;
    }
    *kind = labelTypeId <= kLastRoundLabelType ? kCDBackgroundGallery : kCaseBackgroundGallery;
    return true;
}

wxString ThumbnailResourceName(const char* prefix, int n) {
    return ResourceName(prefix, "_SML_", n);
}

wxString FullSizeResourceName(const char* prefix, int n) {
    return ResourceName(prefix, "_LRG_", n);
}
