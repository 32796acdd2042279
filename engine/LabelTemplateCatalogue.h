#pragma once

#include <wx/string.h>

#include "engine/CommandIds.h"

// The fixed catalogue of label types and their templates. A label type is an
// integer 1 to 6 (0 is a cleared label); a template is addressed by its 1-based
// number within its type. Every name is built from the type's kind key and
// resource-name prefixes, so a form name alone identifies the form's pictures.
//
// Unknown types or template numbers give empty names and a count of 0.
class LabelTemplateCatalogue {
public:
    static constexpr int kTypeCount = ID_LABEL_TYPE_LAST - ID_LABEL_TYPE_BASE;
    // The Labels page names a label type by this command id plus the type.
    static constexpr int kTypeCommandBase = ID_LABEL_TYPE_BASE;

    static constexpr bool IsValidType(int type) { return type >= 1 && type <= kTypeCount; }
    static bool IsValidTemplate(int type, int templateNumber);
    // The program's one record of how many templates each type has; the page
    // layouts are checked against it when they are compiled.
    static constexpr int GetTemplateCount(int type) {
        constexpr int kTemplateCounts[kTypeCount] = {2, 2, 2, 2, 1, 4};
        return IsValidType(type) ? kTemplateCounts[type - 1] : 0;
    }
    static constexpr int kMaxTemplateCount = 4;

    // "CDLBL", "MINICDLBL", "BCCDLBL", "CDCASELBL", "DVDCASELBL", "CDSIDELBL".
    static wxString GetKindKey(int type);
    // The type whose kind key this is, or 0.
    static int GetTypeOfKindKey(const wxString& kindKey);
    static int GetTypeCommandId(int type);

    static wxString GetTemplateName(int type, int templateNumber);
    // Kind key, an underscore and the template number: "CDLBL_1".
    static wxString GetFormName(int type, int templateNumber);
    // The template dialog's picture of the template ("IDR_CDTMPLTIMG01").
    static wxString GetPreviewName(int type, int templateNumber);
    // The form's shape, white on the label area ("IDR_CDLBLMSK01").
    static wxString GetMaskName(int type, int templateNumber);
    // The shape overlay drawn over the label ("IDR_CDLBLRGN01").
    static wxString GetRegionName(int type, int templateNumber);

    // Mask and region names straight from a form name, split at its first
    // underscore; the name is not checked against the catalogue (a label file
    // may carry any name). No underscore: empty names.
    static wxString GetMaskNameOfForm(const wxString& formName);
    static wxString GetRegionNameOfForm(const wxString& formName);

    // Type and template of a form name that the catalogue holds: true only when
    // the name is exactly GetFormName of one of its templates.
    static bool ParseFormName(const wxString& formName, int* type, int* templateNumber);
};
