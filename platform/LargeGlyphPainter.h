#pragma once

// Draws glyphs too large on their target for cairo's glyph cache. Cairo
// renders each glyph whole into that cache, once for every angle it is drawn
// at, however little of it shows. A glyph with outlines is better filled as
// its outline, which costs only what shows. A glyph that is a picture in its
// font (a colour emoji: a bitmap strike, no outline) has no outline to fill:
// asked for one, cairo scales the strike to the full size and traces it pixel
// by pixel (tens of seconds and gigabytes for a hundred emoji on a large arc),
// and the traced shape loses the colours. Such a glyph is painted here as a
// picture instead: rendered once at its font's own strike size, kept, and
// scaled and turned by the target's transform, so it costs what shows as any
// picture does. Glyphs that lie wholly outside the clip are skipped.
//
// On a target without pixels (paper, PDF) a coloured picture glyph of any
// size is drawn here too: cairo would put it there as a picture at the
// target's point resolution, blurred once printed. Here it goes at its
// strike's own resolution whatever its size, and, drawn again from the same
// kept picture, is stored once in the file.
// GUI thread only.

#include <pango/pangocairo.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "platform/OwnedHandle.h"

namespace platform {

class LargeGlyphPainter {
public:
    // Bytes of glyph pictures kept; the least recently drawn go first. A
    // colour emoji's picture takes about 70 KB.
    static constexpr std::size_t kMaxPictureBytes = std::size_t{48} << 20;

    LargeGlyphPainter() = default;
    LargeGlyphPainter(const LargeGlyphPainter&) = delete;
    LargeGlyphPainter& operator=(const LargeGlyphPainter&) = delete;

    // Draws `glyphs`, shaped in `font`, with the first one's origin on the
    // baseline at (x, y) in the user space of `cr`: outlines filled with the
    // source of `cr`, pictures with their own colours (a one-colour picture
    // glyph in the source's colour). Leaves no path behind.
    void Draw(cairo_t* cr, PangoFont* font, const PangoGlyphString* glyphs, double x, double y);

    // Whether `font`'s glyphs are pictures, not outlines.
    bool IsPictureFont(PangoFont* font);
    // Whether `font`'s glyphs are pictures in colours of their own.
    bool IsColourPictureFont(PangoFont* font);

    std::size_t GetPictureBytes() const { return pictureBytes; }

    // A rectangle in device pixels.
    struct Box {
        double x1, y1, x2, y2;
    };

private:
    struct FontInfo {
        PangoFontHandle font;  // keeps the key's pointer from being reused
        bool pictures = false;
        bool colour = false;        // the pictures have colours of their own
        double emPixels = 0.0;      // the font's size, logical pixels
        double strikePixels = 0.0;  // its largest picture size, pixels per em
    };
    struct PictureKey {
        const void* font;
        PangoGlyph glyph;
        double scale;  // picture pixels per logical pixel
        std::uint32_t colour;
        bool operator==(const PictureKey& o) const {
            return font == o.font && glyph == o.glyph && scale == o.scale && colour == o.colour;
        }
    };
    struct PictureKeyHash {
        std::size_t operator()(const PictureKey& k) const;
    };
    struct Picture {
        PictureKey key;
        CairoSurfaceHandle surface;  // null: the glyph shows nothing
        int left = 0;  // the picture's top left, picture pixels from the glyph's origin
        int top = 0;
        std::size_t bytes = 0;
    };

    const FontInfo& Info(PangoFont* font);
    // The picture of `glyph` at `scale`, made when missing; most recently
    // used first.
    const Picture& GetPicture(const FontInfo& info, PangoGlyph glyph, double scale,
                              std::uint32_t colour, double red, double green, double blue,
                              double alpha);
    void DropOldPictures();
    // Paints `picture`, whose pixels are units of the user space of `cr`, on
    // an image target: turned and scaled into a layer the size of what the
    // clip's extents `clip` show of it, then put through the clip unscaled.
    // Cairo's compositor samples turned pictures several times slower. False
    // for other targets, which paint it themselves.
    // When the clip is one rectangle of whole pixels, the picture goes
    // straight into the target instead.
    bool PaintThroughLayer(cairo_t* cr, cairo_surface_t* picture, const Box& clip);
    static bool ClipIsWholePixels(cairo_t* cr, const Box& clip);

    std::unordered_map<const void*, FontInfo> fonts;
    std::list<Picture> pictures;  // most recently drawn first
    std::unordered_map<PictureKey, std::list<Picture>::iterator, PictureKeyHash> pictureIndex;
    std::size_t pictureBytes = 0;
    CairoSurfaceHandle layer;  // kept between glyphs; at most the target's size
};

}  // namespace platform
