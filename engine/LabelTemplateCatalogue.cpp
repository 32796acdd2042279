/*
 * Turns a label type (1-based) and a template number (1-based) into the names of a template and
 * its pictures, all built from one row of constant strings per type. Every lookup checks the pair
 * with IsValidTemplate before it indexes the table, so unknown input gives an empty string rather
 * than a bad read. Form names (kind key, underscore, number) link the two directions.
 * ParseFormName reverses GetFormName by regenerating each candidate and comparing, while
 * GetMaskNameOfForm and GetRegionNameOfForm rebuild resource names from the text alone. A
 * static_assert keeps the name table and the template counts in agreement.
 */
#include "engine/LabelTemplateCatalogue.h"

namespace {

// One row per label type; the template-name slots a row leaves out are zero-initialised, so they
// hold null.
struct LabelKind {
    const char* kindKey;
    const char* previewPrefix;
    const char* maskPrefix;
    const char* regionPrefix;
    const char* templateNames[LabelTemplateCatalogue::kMaxTemplateCount];
};

// Indexed by label type - 1. Plain constant data: nothing to build at start-up
// or release at exit.
constexpr LabelKind kKinds[LabelTemplateCatalogue::kTypeCount] = {
    {"CDLBL",
     "IDR_CDTMPLTIMG0",
     "IDR_CDLBLMSK0",
     "IDR_CDLBLRGN0",
     {"Full Coverage CD/DVD", "Pro CD/DVD"}},
    {"MINICDLBL",
     "IDR_MINICDTMPLTIMG0",
     "IDR_MINICDLBLMSK0",
     "IDR_MINICDLBLRGN0",
     {"Full Coverage Mini CD", "Mini CD 5 Up"}},
    {"BCCDLBL",
     "IDR_BCCDTMPLTIMG0",
     "IDR_BCCDLBLMSK0",
     "IDR_BCCDLBLRGN0",
     {"Business Card CD", "Rectangular Business Card CD"}},
    {"CDCASELBL",
     "IDR_CDCASETMPLTIMG0",
     "IDR_CDCASELBLMSK0",
     "IDR_CDCASELBLRGN0",
     {"CD Jewel Case Insert (Front)", "CD Jewel Case Insert (Back)"}},
    {"DVDCASELBL",
     "IDR_DVDCASETMPLTIMG0",
     "IDR_DVDCASELBLMSK0",
     "IDR_DVDCASELBLRGN0",
     {"DVD Case Insert"}},
    {"CDSIDELBL",
     "IDR_CDSIDETMPLTIMG0",
     "IDR_CDSIDELBLMSK0",
     "IDR_CDSIDELBLRGN0",
     {"CD/DVD Rectangular Spine", "CD/DVD Rectangular Complement", "Mini CD Rectangular Complement",
      "CD/DVD Slim Spine"}},
};

// Every template the counts promise has a name, and no more.
constexpr bool NamesMatchCounts() {
    // Checked at compile time. For example, type 5 has a count of 1, so slot 0 must be named and
    // slots 1 to 3 must be null.
    for (int type = 1; type <= LabelTemplateCatalogue::kTypeCount; ++type) {
        for (int n = 0; n < LabelTemplateCatalogue::kMaxTemplateCount; ++n) {
            const bool named = kKinds[type - 1].templateNames[n] != nullptr;
            if (named != (n < LabelTemplateCatalogue::GetTemplateCount(type))) {
                return false;
            }
        }
    }
    return true;
}
static_assert(NamesMatchCounts(), "a template count and the template names disagree");

// Null for a type outside 1 to kTypeCount, so callers must check the result before they
// dereference it.
const LabelKind* KindOf(int type) {
    return LabelTemplateCatalogue::IsValidType(type) ? &kKinds[type - 1] : nullptr;
}

wxString Numbered(const char* prefix, int templateNumber) {
    // Appends the number in decimal: "IDR_CDLBLMSK0" and 1 give "IDR_CDLBLMSK01".
    return wxString(prefix) << templateNumber;
}

}  // namespace

bool LabelTemplateCatalogue::IsValidTemplate(int type, int templateNumber) {
    // An unknown type has a count of 0, so every template number fails for it.
    return templateNumber >= 1 && templateNumber <= GetTemplateCount(type);
}

wxString LabelTemplateCatalogue::GetKindKey(int type) {
    const LabelKind* kind = KindOf(type);
    return kind ? wxString(kind->kindKey) : wxString();
}

int LabelTemplateCatalogue::GetTypeOfKindKey(const wxString& kindKey) {
    for (int type = 1; type <= kTypeCount; ++type) {
        // Exact, case-sensitive comparison; "cdlbl" is not found.
        if (kindKey == kKinds[type - 1].kindKey) {
            return type;
        }
    }
    return 0;
}

int LabelTemplateCatalogue::GetTypeCommandId(int type) {
    return IsValidType(type) ? kTypeCommandBase + type : 0;
}

wxString LabelTemplateCatalogue::GetTemplateName(int type, int templateNumber) {
    if (!IsValidTemplate(type, templateNumber)) {
        return wxString();
    }
    // The pair is valid, so the static_assert guarantees that this slot holds a name and not null.
    return kKinds[type - 1].templateNames[templateNumber - 1];
}

wxString LabelTemplateCatalogue::GetFormName(int type, int templateNumber) {
    if (!IsValidTemplate(type, templateNumber)) {
        return wxString();
    }
    // Type 6, template 3 gives "CDSIDELBL_3".
    return wxString(kKinds[type - 1].kindKey) << '_' << templateNumber;
}

wxString LabelTemplateCatalogue::GetPreviewName(int type, int templateNumber) {
    if (!IsValidTemplate(type, templateNumber)) {
        return wxString();
    }
    return Numbered(kKinds[type - 1].previewPrefix, templateNumber);
}

wxString LabelTemplateCatalogue::GetMaskName(int type, int templateNumber) {
    if (!IsValidTemplate(type, templateNumber)) {
        return wxString();
    }
    return Numbered(kKinds[type - 1].maskPrefix, templateNumber);
}

wxString LabelTemplateCatalogue::GetRegionName(int type, int templateNumber) {
    if (!IsValidTemplate(type, templateNumber)) {
        return wxString();
    }
    return Numbered(kKinds[type - 1].regionPrefix, templateNumber);
}

wxString LabelTemplateCatalogue::GetMaskNameOfForm(const wxString& formName) {
    const int underscore = formName.Find('_');
    if (underscore == wxNOT_FOUND) {
        return wxString();
    }
    // "CDLBL_2" gives "IDR_CDLBLMSK02", the same name GetMaskName(1, 2) builds. Only the first
    // underscore splits the name, so "A_B_C" gives "IDR_AMSK0B_C".
    return "IDR_" + formName.Left(underscore) + "MSK0" + formName.Mid(underscore + 1);
}

wxString LabelTemplateCatalogue::GetRegionNameOfForm(const wxString& formName) {
    const int underscore = formName.Find('_');
    if (underscore == wxNOT_FOUND) {
        return wxString();
    }
    return "IDR_" + formName.Left(underscore) + "RGN0" + formName.Mid(underscore + 1);
}

bool LabelTemplateCatalogue::ParseFormName(const wxString& formName, int* type,
                                           int* templateNumber) {
    const int underscore = formName.Find('_');
    if (underscore == wxNOT_FOUND) {
        return false;
    }
    // An unknown key gives type 0, whose count of 0 skips the loop, so the function returns false.
    // On false, neither output is written.
    const int foundType = GetTypeOfKindKey(formName.Left(underscore));
    for (int n = 1; n <= GetTemplateCount(foundType); ++n) {
        // Compared as whole names so "CDLBL_01" or "CDLBL_1x" are not taken for CDLBL_1.
        if (formName == GetFormName(foundType, n)) {
            *type = foundType;
            *templateNumber = n;
            return true;
        }
    }
    return false;
}
