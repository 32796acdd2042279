"""Every picture of the bundle: its resource name, group, file, format, size and
how it is drawn."""

import functools

import controls
import gallery
import glyphs
import labels
import scenes
import shapes
import skin

GROUPS = [
    ("resources", "Resources.xrc"),
    ("labeltemplates", "LabelTemplates.xrc"),
    ("galleries", "Galleries.xrc"),
    ("cdgalleriesdata", "CDGalleriesData.xrc"),
    ("dvdcasegalleriesdata", "DVDCaseGalleriesData.xrc"),
    ("genericgalleriesdata", "GenericGalleriesData.xrc"),
    ("pagelayout", "PageLayout.xrc"),
]


class Picture:
    def __init__(self, name, group, folder, size, fmt, draw, section, matte=None, file=None,
                 quality=88, two_colours=None, dither=False):
        self.name = name
        self.group = group
        ext = {"jpeg": "jpg", "png": "png"}.get(fmt, "gif")
        self.path = "imagenes/%s/%s.%s" % (folder, file or name[4:].lower(), ext)
        self.size = size
        self.format = fmt
        self.draw = draw
        self.section = section
        self.matte = matte
        self.quality = quality
        self.two_colours = two_colours
        self.dither = dither


def _p(*args, **kw):
    return Picture(*args, **kw)


def pictures():
    out = []
    add = out.append
    part = functools.partial

    # --- resources: logo, splash, backgrounds ------------------------------------
    sec = "Logo and splash"
    add(_p("IDR_LOGOIMG", "resources", "Logo", (207, 58), "gif", scenes.logo, sec, file="logo", dither=True))
    add(_p("IDR_SPLASHIMG", "resources", "Logo", (350, 250), "png", scenes.splash, sec, file="splash"))

    sec = "Top bar and page backgrounds"
    for mode in ("LABELS", "EDIT", "PRINT"):
        add(_p("IDR_%sUP" % mode, "resources", "Backgrounds", (800, 120), "gif-keyed",
               part(scenes.top_bar, mode), sec, matte=skin.FRAME))
    for mode in ("LABELS", "EDIT", "PRINT"):
        add(_p("IDR_%sDOWN" % mode, "resources", "Backgrounds", (800, 435), "jpeg",
               part(scenes.page_background, mode), sec, quality=90))
    sec = "Panels, strips and windows"
    add(_p("IDR_TOPTB", "resources", "Backgrounds", (281, 48), "gif-two", scenes.gallery_bar, sec,
           two_colours=(scenes.GALLERY_LINE, scenes.GALLERY_FILL)))
    add(_p("IDR_STATUSBAR", "resources", "Backgrounds", (250, 100), "gif", scenes.status_bar, sec, dither=True))
    add(_p("IDR_LBLEDITWINDOW", "resources", "Backgrounds", (510, 372), "gif", scenes.canvas_background, sec,
           dither=True))
    add(_p("IDR_BOTTOMTB", "resources", "Backgrounds", (510, 35), "gif", scenes.bottom_strip, sec, dither=True))
    add(_p("IDR_PRNTVWWINDOW", "resources", "Backgrounds", (574, 406), "gif", scenes.print_view_background, sec,
           dither=True))
    add(_p("IDR_CALPANEL", "resources", "Backgrounds", (217, 108), "gif-two", scenes.calibration_panel, sec,
           two_colours=(scenes.CAL_LINE, skin.PANEL)))
    add(_p("IDR_PAGPANEL", "resources", "Backgrounds", (250, 100), "gif", scenes.page_panel, sec, dither=True))
    add(_p("IDR_TMPLTDLG", "resources", "Backgrounds", (644, 535), "jpeg", scenes.template_dialog, sec,
           quality=90))

    # --- resources: buttons ------------------------------------------------------
    btn = "GIF Buttons"
    sec = "Mode buttons"
    for name, caption, glyph, width in (("LBL", "Labels", _disc_glyph, 147), ("EDT", "Edit", glyphs.pencil, 116),
                                        ("PRNT", "Print", _printer_glyph, 138)):
        for state, suffix in (("up", "UP"), ("down", "DOWN")):
            add(_p("IDR_%sBTN%s" % (name, suffix), "resources", btn, (width, 46), "gif-keyed",
                   part(controls.mode_button, caption, glyph, state, width), sec,
                   matte=controls.CONSOLE_GROUND))

    sec = "Edit sub-mode tools"
    for name, caption, glyph, width in (("BG", "Background", _background_glyph, 124),
                                        ("IMG", "Picture", _picture_glyph, 77),
                                        ("TXT", "Text", glyphs.text_t, 68)):
        for state, suffix in (("latched", ""), ("up", "UP"), ("down", "DOWN")):
            add(_p("IDR_%sBTN%s" % (name, suffix), "resources", btn, (width, 21), "gif-keyed",
                   part(controls.pill, width, 21, caption, glyph, state), sec, matte=controls.STRIP_GROUND))

    sec = "Object tools"
    object_tools = [
        ("CURSOR", glyphs.arrow_pointer),
        ("DELETE", _trash_glyph),
        ("CUT", glyphs.scissors),
        ("COPY", glyphs.sheets),
        ("PASTE", _clipboard_glyph),
        ("FWD", part(_stack_glyph, True, "up")),
        ("BWD", part(_stack_glyph, False, "down")),
        ("TOP", part(_stack_glyph, True, "top")),
        ("BOTTOM", part(_stack_glyph, False, "bottom")),
        ("VFLIP", part(_flip_glyph, True)),
        ("HFLIP", part(_flip_glyph, False)),
        ("LTURN", part(glyphs.turn, clockwise=False)),
        ("RTURN", part(glyphs.turn, clockwise=True)),
    ]
    for name, glyph in object_tools:
        for state, suffix in (("up", "UP"), ("down", "DOWN")):
            add(_p("IDR_%sBTN%s" % (name, suffix), "resources", btn, (21, 21), "gif-keyed",
                   part(controls.round_tool, 21, glyph, state, 13), sec, matte=controls.STRIP_GROUND))

    sec = "Gallery tool bar"
    add(_p("IDR_GALLERYBTN", "resources", btn, (70, 36), "gif-keyed",
           part(controls.caption_picture, 70, 36, "Gallery", _gallery_glyph, font_size=11, glyph_size=14), sec,
           matte=controls.GALLERY_GROUND))
    for state, suffix in (("up", "UP"), ("down", "DOWN")):
        add(_p("IDR_FILEBTN%s" % suffix, "resources", btn, (70, 36), "gif-keyed",
               part(controls.tall_button, 70, 36, "From file", _folder_glyph, state), sec,
               matte=controls.GALLERY_GROUND))
    for name, glyph in (("LISTVW", glyphs.list_view), ("MOSAICVW", glyphs.mosaic_view)):
        add(_p("IDR_%sBTN" % name, "resources", btn, (25, 25), "gif-keyed",
               part(controls.view_button, glyph, "latched"), sec, matte=controls.GALLERY_GROUND))
        add(_p("IDR_%sBTNUP" % name, "resources", btn, (25, 25), "gif-keyed",
               part(controls.view_button, glyph, "up"), sec, matte=controls.GALLERY_GROUND))
        add(_p("IDR_%sBTNDOWN" % name, "resources", btn, (25, 36), "gif-keyed",
               part(controls.view_button, glyph, "down", tab=True), sec, matte=controls.GALLERY_GROUND))

    sec = "Text-format strip"
    for state, suffix in (("up", "UP"), ("down", "DOWN")):
        add(_p("IDR_FMTBTN%s" % suffix, "resources", btn, (69, 23), "gif-keyed",
               part(controls.pill, 69, 23, "Font", glyphs.font_glyph, state, 5, 11, 15), sec,
               matte=controls.BOTTOM_GROUND))
    text_tools = [
        ("LALGN", part(glyphs.align, how="left")),
        ("CALGN", part(glyphs.align, how="centre")),
        ("RALGN", part(glyphs.align, how="right")),
        ("HTXT", glyphs.horizontal_text),
        ("VTXT", glyphs.vertical_text),
        ("CONVEXTXT", part(glyphs.arc_text, convex=True)),
        ("CONCAVTXT", part(glyphs.arc_text, convex=False)),
        ("CIRCTXTL", part(glyphs.circular_turn, clockwise=False)),
        ("CIRCTXTR", part(glyphs.circular_turn, clockwise=True)),
        ("ALPHA", _transparency_glyph),
    ]
    for name, glyph in text_tools:
        for state, suffix in (("up", "UP"), ("down", "DOWN")):
            add(_p("IDR_%sBTN%s" % (name, suffix), "resources", btn, (23, 23), "gif-keyed",
                   part(controls.square_tool, 23, 23, glyph, state, 15), sec, matte=controls.BOTTOM_GROUND))
    add(_p("IDR_RADTXT", "resources", btn, (68, 23), "gif-keyed",
           part(controls.caption_picture, 68, 23, "Radius", glyphs.radius, font_size=11, glyph_size=14), sec,
           matte=controls.BOTTOM_GROUND))

    sec = "Print page"
    for name, caption, glyph, up_width, down_width in (
            ("PRINT", "Print", _printer_glyph, 64, 64),
            ("PRINTTEST", "Test print", _test_page_glyph, 102, 101),
            ("PREVIEW", "Preview", glyphs.magnifier, 84, 84)):
        for state, suffix, width in (("up", "UP", up_width), ("down", "DOWN", down_width)):
            add(_p("IDR_%sBTN%s" % (name, suffix), "resources", btn, (width, 21), "gif-keyed",
                   part(controls.pill, width, 21, caption, glyph, state), sec, matte=controls.STRIP_GROUND))
    add(_p("IDR_CALBTN", "resources", btn, (98, 37), "gif-keyed",
           part(controls.caption_picture, 98, 37, "Calibration", glyphs.crosshair, font_size=11, glyph_size=14,
                sub="Printer alignment"), sec, matte=skin.PANEL))
    for name, glyph in (("U", part(glyphs.arrow, direction="up")), ("L", part(glyphs.arrow, direction="left")),
                        ("R", part(glyphs.arrow, direction="right")), ("D", part(glyphs.arrow, direction="down")),
                        ("C", glyphs.target)):
        for state, suffix in (("up", "UP"), ("down", "DOWN")):
            add(_p("IDR_%sCALBTN%s" % (name, suffix), "resources", btn, (25, 25), "gif-keyed",
                   part(controls.round_tool, 25, glyph, state, 15), sec, matte=skin.PANEL))
    for name, kind in (("UNCHECKED", "hidden"), ("UNLOCKED", "unlocked"), ("LOCKED", "locked")):
        add(_p("IDR_%sBTN" % name, "resources", btn, (20, 20), "gif-keyed", part(controls.state_icon, kind), sec,
               matte=controls.PRINTVIEW_GROUND))

    sec = "Template dialog"
    for name, caption, glyph in (("OK", "OK", glyphs.check), ("CANCEL", "Cancel", part(glyphs.cross, w=0.18))):
        for state, suffix in (("up", "UP"), ("down", "DOWN")):
            add(_p("IDR_%sBTN%s" % (name, suffix), "resources", btn, (80, 20), "gif-keyed",
                   part(controls.pill, 80, 20, caption, glyph, state, 6, 11, 10), sec,
                   matte=controls.DIALOG_GROUND))

    sec = "Label-type buttons"
    for kind in shapes.KINDS:
        for state, suffix in (("up", "UP"), ("down", "DOWN")):
            add(_p("IDR_%sLBLBTN%s" % (kind, suffix), "resources", btn, (116, 114), "gif-keyed",
                   part(labels.label_type_button, kind, state), sec, matte=controls.PAGE_GROUND))

    # --- label templates ---------------------------------------------------------
    for kind in shapes.KINDS:
        folder = "Labels/" + shapes.KIND_FOLDERS[kind]
        for n in shapes.templates_of(kind):
            t = shapes.TEMPLATES[(kind, n)]
            sec = "%s template %d" % (shapes.KIND_FOLDERS[kind], n)
            add(_p("IDR_%sTMPLTIMG0%d" % (kind, n), "labeltemplates", "Previews", (300, 300), "gif-keyed",
                   part(labels.template_preview, kind, n), sec, matte=controls.DIALOG_GROUND, dither=True))
            add(_p("IDR_%sLBLMSK0%d" % (kind, n), "labeltemplates", folder, t["size"], "mask",
                   part(shapes.mask_image, t), sec))
            add(_p("IDR_%sLBLRGN0%d" % (kind, n), "labeltemplates", folder, t["size"], "gif",
                   part(shapes.region_image, t), sec))

    # --- galleries -----------------------------------------------------------------
    sec = "Gallery thumbnails"
    add(_p("IDR_SML_GEN_ANI_IMG01", "galleries", "Galleries/Cliparts/Aniversary", (48, 36), "gif",
           part(gallery.thumbnail, "anniversary", (48, 36)), sec, dither=True))
    add(_p("IDR_SML_CD_ARC_IMG01", "galleries", "Galleries/FondosCD/Architecture", (48, 48), "gif",
           part(gallery.thumbnail, "dome", (48, 48)), sec, dither=True))
    add(_p("IDR_SML_DVDCASE_ARC_IMG01", "galleries", "Galleries/FondosDVD/Architecture", (48, 32), "gif",
           part(gallery.thumbnail, "skyline", (48, 32)), sec, dither=True))
    add(_p("IDR_LRG_CD_ARC_IMG01", "cdgalleriesdata", "Galleries/FondosCD/Architecture/Large", (709, 709), "jpeg",
           gallery.dome, "Round background", quality=86))
    add(_p("IDR_LRG_DVDCASE_ARC_IMG01", "dvdcasegalleriesdata", "Galleries/FondosDVD/Architecture/Large",
           (1594, 1063), "jpeg", gallery.skyline, "Rectangular background", quality=84))
    add(_p("IDR_LRG_GEN_ANI_IMG01", "genericgalleriesdata", "Galleries/Cliparts/Aniversary/Large", (450, 450),
           "jpeg", gallery.anniversary, "Clip art", quality=90))

    # --- page layouts --------------------------------------------------------------
    for kind in shapes.KINDS:
        folder = "PageLayout/" + shapes.KIND_FOLDERS[kind]
        for n in shapes.templates_of(kind):
            for i, layout in enumerate(labels.PAGE_LAYOUTS[(kind, n)], start=1):
                add(_p("IDR_%s_TMP%d_PAGIMG0%d" % (kind, n, i), "pagelayout", folder, (150, 150), "gif-keyed",
                       part(labels.page_picture, kind, n, layout), "%s template %d" % (shapes.KIND_FOLDERS[kind], n),
                       matte=skin.PANEL))
    return out


# Glyphs that need the face colour for their cut-outs get a transparent one: they
# are drawn on their own layer, so a cut-out shows the button face below.
def _disc_glyph(c, x, y, n, ink):
    glyphs.disc(c, x, y, n, ink, skin.CLEAR)


def _printer_glyph(c, x, y, n, ink):
    glyphs.printer(c, x, y, n, ink, skin.CLEAR)


def _background_glyph(c, x, y, n, ink):
    glyphs.background(c, x, y, n, ink, skin.CLEAR)


def _picture_glyph(c, x, y, n, ink):
    glyphs.picture(c, x, y, n, ink, skin.CLEAR)


def _trash_glyph(c, x, y, n, ink):
    glyphs.trash(c, x, y, n, ink)


def _clipboard_glyph(c, x, y, n, ink):
    glyphs.clipboard(c, x, y, n, ink, skin.CLEAR)


def _stack_glyph(front_on_top, arrow, c, x, y, n, ink):
    glyphs.stack(c, x, y, n, ink, skin.CLEAR, front_on_top, arrow)


def _flip_glyph(vertical, c, x, y, n, ink):
    glyphs.flip(c, x, y, n, ink, skin.CLEAR, vertical)


def _gallery_glyph(c, x, y, n, ink):
    glyphs.gallery(c, x, y, n, ink, skin.CLEAR)


def _folder_glyph(c, x, y, n, ink):
    glyphs.folder(c, x, y, n, ink, skin.CLEAR)


def _transparency_glyph(c, x, y, n, ink):
    glyphs.transparency(c, x, y, n, ink, skin.CLEAR)


def _test_page_glyph(c, x, y, n, ink):
    glyphs.test_page(c, x, y, n, ink, skin.CLEAR)
