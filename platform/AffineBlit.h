#pragma once

// Draws a picture through an affine transform straight into 32-bit image
// memory (cairo's RGB24 or premultiplied ARGB32 layout), with the OVER
// operator, antialiased edges, and bilinear or nearest sampling. The editor
// redraws a back buffer full of turned and mirrored pictures at every mouse
// step of a drag; the general image compositor walks each picture's whole
// bounding box per pixel and costs several times more.

#include <cstdint>

#include "platform/WorldTransform.h"

namespace platform {

struct PixelBuffer {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes
};

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

// `toDevice` maps picture pixel space (the picture covers 0..width, 0..height)
// to target pixel space. Only pixels inside `clip` (and the target) change.
// Does nothing for a singular transform or an empty picture.
void BlitAffine(const PixelBuffer& picture, const WorldTransform& toDevice,
                const PixelBuffer& target, PixelRect clip, bool bilinear);

}  // namespace platform
