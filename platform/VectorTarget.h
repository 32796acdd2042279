#pragma once

#include <cairo.h>

namespace platform {

// Whether `cr` draws on a target without pixels of its own (PDF, PostScript,
// SVG, a recording), as a printout's is: what it is given is kept as shapes,
// text and pictures and rasterised later, at a resolution not known here.
inline bool IsVectorTarget(cairo_t* cr) {
    switch (cairo_surface_get_type(cairo_get_target(cr))) {
        case CAIRO_SURFACE_TYPE_PDF:
        case CAIRO_SURFACE_TYPE_PS:
        case CAIRO_SURFACE_TYPE_SVG:
        case CAIRO_SURFACE_TYPE_RECORDING:
        case CAIRO_SURFACE_TYPE_SCRIPT:
            return true;
        default:
            return false;
    }
}

}  // namespace platform
