/*
 * Builds test label files in memory as a byte buffer. Every writer appends little-endian data and
 * first records the field name with the offset where that field starts. Tests can then find a
 * field by name, overwrite it in place, or take a cut-off prefix of the file. Strings are written
 * as a 32-bit byte count followed by the raw bytes, and Ext80 values come from Ext80::Encode. The
 * three factories write sections in this order: header, background, object count, objects, then
 * the canvas trailer.
 */
#include "SampleLabelFile.h"

#include <cstdint>
#include <cstring>

#include "engine/Ext80.h"

void SampleLabelFile::Mark(const std::string& field) {
    // The offset is taken before anything is appended, so it points at the field's first byte.
    // Duplicate names are all kept, but OffsetOf returns only the earliest one.
    fields.push_back(Field{field, bytes.size()});
}

void SampleLabelFile::Raw(const void* data, std::size_t count) {
    const auto* p = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), p, p + count);
}

void SampleLabelFile::Int32(const std::string& field, std::int32_t value) {
    Mark(field);
    const auto u = static_cast<std::uint32_t>(value);
    // Least significant byte comes first whatever the host order. For example, 258 becomes 02 01
    // 00 00, and -1 becomes FF FF FF FF through the unsigned cast.
    const unsigned char le[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                 static_cast<unsigned char>(u >> 16),
                                 static_cast<unsigned char>(u >> 24)};
    Raw(le, 4);
}

void SampleLabelFile::Byte(const std::string& field, std::uint8_t value) {
    Mark(field);
    Raw(&value, 1);
}

void SampleLabelFile::String(const std::string& field, const std::string& text) {
    // The mark goes on the length prefix, so OffsetOf on a string field points at its count, not
    // at the text. The count is in bytes, so multibyte UTF-8 characters count more than once.
    Int32(field, static_cast<std::int32_t>(text.size()));
    Raw(text.data(), text.size());
}

void SampleLabelFile::Ext80(const std::string& field, double value) {
    Mark(field);
    const Ext80::Bytes encoded = Ext80::Encode(value);
    Raw(encoded.data(), encoded.size());
}

void SampleLabelFile::Block(const std::string& field, const std::vector<unsigned char>& block) {
    Mark(field);
    Raw(block.data(), block.size());
}

void SampleLabelFile::Header(int type, const std::string& name, const std::string& formName) {
    // The magic is length-prefixed like any other string, so the file opens with the count 4
    // before the four magic bytes.
    String("magic", "VKL3");
    Int32("type", type);
    String("name", name);
    String("form", formName);
}

void SampleLabelFile::NoBackground() {
    Int32("background flag", 0);
}

void SampleLabelFile::Background(const Picture& picture) {
    Int32("background flag", 1);
    // The background always carries a default-constructed Geometry ahead of its picture, so it has
    // the same layout as an object's common part.
    CommonPart(Geometry{});
    PictureRecord(picture);
}

void SampleLabelFile::ObjectCount(int count) {
    Int32("object count", count);
}

void SampleLabelFile::PictureObject(const Geometry& geometry, const Picture& picture) {
    Int32("object kind", 1);
    CommonPart(geometry);
    PictureRecord(picture);
}

void SampleLabelFile::TextObject(const Geometry& geometry, const Text& text) {
    Int32("object kind", 2);
    CommonPart(geometry);
    String("text", text.text);
    Int32("text style", text.style);
    Int32("alignment", text.alignment);
    Int32("layout mode", text.mode);
    Int32("radius", text.radius);
    Int32("circular alignment", text.circularAlignment);
    Int32("arc side", text.arcSide);
    Byte("red", text.red);
    Byte("green", text.green);
    Byte("blue", text.blue);
    Int32("point size", text.pointSize);
    Int32("family", text.family);
    Int32("font style", text.fontStyle);
    Int32("weight", text.weight);
    Int32("underlined", text.underlined);
    String("face name", text.faceName);
    Int32("encoding", text.encoding);
}

void SampleLabelFile::Trailer(int canvasWidth, int canvasHeight) {
    Int32("canvas width", canvasWidth);
    Int32("canvas height", canvasHeight);
}

void SampleLabelFile::CommonPart(const Geometry& g) {
    Ext80("centre x", g.centreX);
    Ext80("centre y", g.centreY);
    Int32("width", g.width);
    Int32("height", g.height);
    Ext80("angle", g.angle);
    Int32("mirror y", g.mirrorY ? 1 : 0);
    Int32("mirror x", g.mirrorX ? 1 : 0);
}

void SampleLabelFile::PictureRecord(const Picture& picture) {
    Int32("picture width", picture.width);
    Int32("picture height", picture.height);
    Int32("picture depth", picture.depth);
    // The count is always width times height times 3, whatever the depth says, which matches the
    // length Pixels produces.
    Int32("byte count", picture.width * picture.height * 3);
    Block("pixels", Pixels(picture));
    // The mask block follows only when this flag is 1, so a reader must check the flag before
    // expecting more bytes.
    Int32("mask flag", picture.masked ? 1 : 0);
    if (picture.masked) {
        Block("mask pixels", MaskPixels(picture));
    }
}

std::vector<unsigned char> SampleLabelFile::Pixels(const Picture& picture) {
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Each channel wraps modulo 256 through the cast. For example, with x 2 and seed 3,
            // red is 2*37 + 3*11 = 107.
            pixels.push_back(static_cast<unsigned char>(x * 37 + picture.seed * 11));
            pixels.push_back(static_cast<unsigned char>(y * 53 + picture.seed * 29));
            pixels.push_back(static_cast<unsigned char>((x + y) * 17 + picture.seed * 7));
        }
    }
    return pixels;
}

std::vector<unsigned char> SampleLabelFile::MaskPixels(const Picture& picture) {
    // A left-to-right split with a notch, so both halves and the shape matter.
    std::vector<unsigned char> mask;
    mask.reserve(static_cast<std::size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // With width 8, columns 0 to 3 are opaque, plus the single pixel at x 7 in row 0.
            const bool opaque = x < picture.width / 2 || (x == picture.width - 1 && y == 0);
            const unsigned char v = opaque ? 255 : 0;
            // Each mask pixel takes three equal bytes, so the mask block has the same size as the
            // pixel block.
            mask.insert(mask.end(), {v, v, v});
        }
    }
    return mask;
}

std::size_t SampleLabelFile::OffsetOf(const std::string& field) const {
    for (const Field& f : fields) {
        if (f.name == field) {
            return f.offset;
        }
    }
    // SIZE_MAX marks a name that was never recorded. The patch methods then reach bytes.at with an
    // out-of-range index, which throws std::out_of_range.
    return SIZE_MAX;
}

void SampleLabelFile::PatchInt32(const std::string& field, std::int32_t value) {
    const std::size_t at = OffsetOf(field);
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        // Uses the same byte order as Int32 and leaves the buffer size unchanged, so every other
        // recorded offset stays valid.
        bytes.at(at + i) = static_cast<unsigned char>(u >> (8 * i));
    }
}

void SampleLabelFile::PatchExt80(const std::string& field, double value) {
    const std::size_t at = OffsetOf(field);
    const Ext80::Bytes encoded = Ext80::Encode(value);
    // The encoded value replaces the bytes starting at the field's offset, and the buffer size
    // does not change.
    std::memcpy(&bytes.at(at), encoded.data(), encoded.size());
}

std::vector<unsigned char> SampleLabelFile::Prefix(std::size_t count) const {
    // count must not exceed bytes.size(), because the iterator arithmetic is only defined within
    // the buffer.
    return std::vector<unsigned char>(bytes.begin(),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

SampleLabelFile SampleLabelFile::Minimal() {
    SampleLabelFile file;
    // This is the smallest complete sequence: a header, a zero background flag, zero objects and
    // the trailer.
    file.Header(1, "Minimal", "CDLBL_1");
    file.NoBackground();
    file.ObjectCount(0);
    file.Trailer(400, 300);
    return file;
}

SampleLabelFile SampleLabelFile::HugeCircularText() {
    SampleLabelFile file;
    file.Header(1, "huge circle", "CDLBL_1");
    file.NoBackground();
    file.ObjectCount(1);
    Geometry box;
    box.centreX = 200.0;
    box.centreY = 150.0;
    box.width = 300;
    box.height = 200;
    Text circular;
    circular.text.clear();
    // Varied letters, so few neighbours share a rotation's glyph: 100 rounds
    // of 11 characters, 3 of them not ASCII.
    for (int i = 0; i < 100; ++i) {
        // Each round adds 15 bytes, so the text totals 1500 bytes and its length prefix is 1500.
        circular.text +=
            "ab \xC3\xA9\xC3\xBCXY\xE2\x82\xAC"
            "01 ";
    }
    circular.style = 2;
    circular.mode = 3;
    circular.radius = 1;
    circular.circularAlignment = 1;
    // Fields not set here keep their Text defaults.
    circular.pointSize = 1638;
    file.TextObject(box, circular);
    file.Trailer(400, 300);
    return file;
}

SampleLabelFile SampleLabelFile::Rich() {
    SampleLabelFile file;
    // The name holds multibyte UTF-8, so its length prefix is larger than its character count.
    file.Header(4, "Caf\xC3\xA9 label", "CDCASELBL_2");
    file.Background(Picture{16, 12, 24, false, 3});
    // The count is written before the objects and nothing checks it, so it must equal the number
    // of PictureObject and TextObject calls that follow.
    file.ObjectCount(3);

    Geometry picture;
    picture.centreX = 120.5;
    picture.centreY = 90.25;
    picture.width = 80;
    picture.height = 60;
    picture.angle = 0.5;
    picture.mirrorX = true;
    file.PictureObject(picture, Picture{8, 6, 24, true, 5});

    Geometry first;
    first.centreX = 200.0;
    first.centreY = 150.0;
    first.width = 150;
    first.height = 50;
    first.angle = 4.712389;
    first.mirrorY = true;
    Text circular;
    // The text mixes multibyte UTF-8 with a newline, so the length prefix counts bytes, not
    // characters.
    circular.text =
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x82\xAC 5\n\xE6\x97\xA5\xE6\x9C\xAC";
    circular.style = 3;
    circular.alignment = 1;
    circular.mode = 3;
    circular.radius = 44;
    circular.circularAlignment = 2;
    circular.arcSide = 0;
    circular.red = 200;
    circular.green = 16;
    circular.blue = 99;
    circular.pointSize = 18;
    circular.family = 72;
    circular.fontStyle = 93;
    circular.weight = 92;
    circular.underlined = 1;
    circular.faceName = "DejaVu Serif";
    circular.encoding = 32;
    file.TextObject(first, circular);

    Geometry second;
    second.centreX = 60.0;
    second.centreY = 240.0;
    second.width = 100;
    second.height = 30;
    Text vertical;
    vertical.text = "\xC3\x85sa";
    vertical.style = 1;
    vertical.alignment = 2;
    vertical.mode = 2;
    vertical.radius = 15;
    vertical.circularAlignment = 1;
    vertical.pointSize = 9;
    vertical.family = 76;
    vertical.fontStyle = 94;
    vertical.weight = 91;
    // The second text object differs in layout mode, alignment and font fields from the first, and
    // leaves the colour, underline, face name and encoding at their defaults.
    file.TextObject(second, vertical);

    // The trailer closes the file after the three objects, in the same order as the other
    // factories.
    file.Trailer(400, 300);
    return file;
}
