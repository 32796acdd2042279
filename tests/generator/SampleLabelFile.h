#pragma once

// Label files built field by field for tests, the fuzzer's seed corpus and the
// benchmark. Each field's name and offset are kept, so a test can cut a file
// short at any field or overwrite one with a hostile value. Needs no display.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SampleLabelFile {
public:
    struct Field {
        std::string name;
        std::size_t offset;
    };

    struct Picture {
        int width = 4;
        int height = 3;
        int depth = 24;
        bool masked = false;
        int seed = 1;  // varies the pixels
    };

    struct Geometry {
        double centreX = 100.0;
        double centreY = 80.0;
        int width = 60;
        int height = 40;
        double angle = 0.0;
        bool mirrorY = false;
        bool mirrorX = false;
    };

    struct Text {
        std::string text = "Text";  // UTF-8 unless `rawText`
        bool rawText = false;       // write the bytes of `text` as they are
        int style = 0;
        int alignment = 0;
        int mode = 1;
        int radius = 20;
        int circularAlignment = 0;
        int arcSide = 1;
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        int pointSize = 12;
        int family = 74;
        int fontStyle = 90;
        int weight = 90;
        int underlined = 0;
        std::string faceName;
        int encoding = 0;
    };

    // --- primitives, each named for the field it writes ---
    void Int32(const std::string& field, std::int32_t value);
    void Byte(const std::string& field, std::uint8_t value);
    void String(const std::string& field, const std::string& bytes);
    void Ext80(const std::string& field, double value);
    void Block(const std::string& field, const std::vector<unsigned char>& bytes);

    // --- whole parts of the file ---
    void Header(int type, const std::string& name, const std::string& formName);
    void NoBackground();
    void Background(const Picture& picture);
    void ObjectCount(int count);
    void PictureObject(const Geometry& geometry, const Picture& picture);
    void TextObject(const Geometry& geometry, const Text& text);
    void Trailer(int canvasWidth, int canvasHeight);

    // The pixels a picture record of `picture` holds, and its mask block.
    static std::vector<unsigned char> Pixels(const Picture& picture);
    static std::vector<unsigned char> MaskPixels(const Picture& picture);

    const std::vector<unsigned char>& Bytes() const { return bytes; }
    const std::vector<Field>& Fields() const { return fields; }
    // Offset of the first field with this name; SIZE_MAX when none.
    std::size_t OffsetOf(const std::string& field) const;
    // Overwrites the int32 field with this name (its first occurrence).
    void PatchInt32(const std::string& field, std::int32_t value);
    void PatchExt80(const std::string& field, double value);
    // The first `count` bytes.
    std::vector<unsigned char> Prefix(std::size_t count) const;

    // Magic, type 1, "Minimal", CDLBL_1, no background, no objects, 400 x 300.
    static SampleLabelFile Minimal();
    // A background, a masked picture and two texts with non-ASCII text and
    // every font field set, on a 400 x 300 canvas.
    static SampleLabelFile Rich();
    // One circular text of radius 1 at 1638 points, 1,100 characters of which
    // 300 are not ASCII: every character is drawn rotated at a size larger
    // than the label. (Four times as many characters cost the fuzzer's
    // sanitized build more than its ten-second limit for one input.)
    static SampleLabelFile HugeCircularText();

private:
    void Mark(const std::string& field);
    void Raw(const void* data, std::size_t count);
    void PictureRecord(const Picture& picture);
    void CommonPart(const Geometry& geometry);

    std::vector<unsigned char> bytes;
    std::vector<Field> fields;
};
