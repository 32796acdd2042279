#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

// The Edit page's galleries: clip-art for the image sub-mode, and background
// pictures for the background sub-mode, one gallery per label shape (CD or
// rectangular). Each gallery is a fixed list of themes; a theme's pictures
// are embedded resources named from its prefix.

enum GalleryKind {
    kClipartGallery = 0,
    kCDBackgroundGallery = 1,
    kCaseBackgroundGallery = 2,
};
constexpr int kGalleryCount = 3;

struct GalleryTheme {
    const char* name;    // shown in the theme list
    const char* prefix;  // picture prefix; empty for a theme without pictures
    int pictureCount;
};

struct Gallery {
    const GalleryTheme* themes;
    int themeCount;
    wxSize thumbnailSize;
};

const Gallery& GetGallery(GalleryKind kind);

// The background gallery offered for a label type id (ID_LABEL_TYPE_FIRST..
// LAST); false for any other value.
bool BackgroundGalleryForLabelType(int labelTypeId, GalleryKind* kind);

// For prefix "B_A": picture n (from 1) is "B_SML_A<n>" as a thumbnail and
// "B_LRG_A<n>" in full size.
wxString ThumbnailResourceName(const char* prefix, int n);
wxString FullSizeResourceName(const char* prefix, int n);
