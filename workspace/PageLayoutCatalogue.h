#pragma once

#include <wx/string.h>

#include <vector>

#include "engine/CommandIds.h"
#include "engine/LabelTemplateCatalogue.h"
#include "workspace/PageLayout.h"

// The fixed page layouts of every label type and template: one to three per
// template, 18 in all. A label type is given as its number (1 to 6) or as its
// command id (ID_LABEL_TYPE_FIRST to ID_LABEL_TYPE_LAST), a template as its
// 0-based index in the type's template order. Lookups outside those ranges
// give nothing.
//
// Counts, page-picture prefixes and display names are constant and always
// there; the layout records and each template's display names exist between
// BuildPageLayouts and FreePageLayouts (the Print page's lifetime).
class PageLayoutCatalogue {
public:
    static constexpr int kLabelTypeCount = LabelTemplateCatalogue::kTypeCount;
    static constexpr int kFirstLabelTypeId = ID_LABEL_TYPE_FIRST;

    // Templates of the label type (the label template catalogue's count); 0
    // for an unknown type.
    static int TemplateCount(int labelType);
    // Layouts of the template; 0 when unknown.
    static int LayoutCount(int labelType, int templateIndex);
    // Prefix of the template's page pictures ("IDR_CD_TMP2_PAGIMG0").
    static wxString PagePicturePrefix(int labelType, int templateIndex);
    // Resource name of the picture of the template's layout at `layoutIndex`
    // (0-based within the template): the prefix and the 1-based position.
    static wxString PagePictureName(int labelType, int templateIndex, int layoutIndex);
    // Display names of all layouts of the type, template after template.
    static std::vector<wxString> TypeDisplayNames(int labelType);

    void BuildPageLayouts();
    void FreePageLayouts();

    // The template's layouts in order; empty when unknown or not built.
    const std::vector<PageLayout>& Layouts(int labelType, int templateIndex) const;
    // The template's display names, in the order of its layouts.
    const std::vector<wxString>& DisplayNames(int labelType, int templateIndex) const;

private:
    struct TemplateLayouts {
        std::vector<PageLayout> layouts;
        std::vector<wxString> displayNames;
    };
    const TemplateLayouts* Find(int labelType, int templateIndex) const;

    std::vector<std::vector<TemplateLayouts>> built;  // by label type, then template
};

// The program's catalogue; the Print page builds it and frees it.
extern PageLayoutCatalogue pageLayoutCatalogue;
