#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <string_view>
#include <vector>

#include "overlay/picture_mapping.h"
#include "overlay/pixel_shapes.h"

namespace ostrel {

// A tiny font of its own for numbers on the overlay, so that a label has the same pixels on
// every machine and can be drawn as spans into the exclusive-or overlay: glyphs of 5 x 7
// pixels for the digits and '-', a blank column between two, every pixel a scale x scale
// block. Any other character leaves a blank glyph.
inline constexpr std::int32_t kGlyphWidth = 5;
inline constexpr std::int32_t kGlyphHeight = 7;

// The size `text` takes at `scale`.
QSize DigitTextSize(std::string_view text, std::int32_t scale);

// Appends the spans of `text` whose top-left pixel lies at `topLeft`, as far as they lie
// inside `clip`, row by row of each glyph; no two of them share a pixel.
void AppendDigitTextSpans(std::string_view text, PixelPoint topLeft, std::int32_t scale,
                          const QRect& clip, std::vector<PixelSpan>& spans);

}  // namespace ostrel
