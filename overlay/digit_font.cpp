/*
 * Draws numbers in a fixed 5 x 7 font as horizontal pixel spans instead of single pixels.
 * AppendDigitTextSpans steps along the text, AppendGlyphSpans finds the runs of set pixels in each
 * glyph row, and AppendBlockRows widens each run by `scale` and cuts it to the clip rectangle.
 * DigitTextSize gives the unclipped box of the same layout.
 */
#include "overlay/digit_font.h"

#include <algorithm>
#include <array>

namespace ostrel {
namespace {

// Each glyph row is 5 bits, the leftmost pixel in the highest bit.
using Glyph = std::array<std::uint8_t, kGlyphHeight>;

// Indexed by digit value through GlyphOf.
constexpr std::array<Glyph, 10> kDigits = {{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
}};
constexpr Glyph kMinus = {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00};
constexpr Glyph kBlank = {};

// Any other character gets the blank glyph: it adds no spans but still takes a glyph's advance.
const Glyph& GlyphOf(char c) {
  if (c >= '0' && c <= '9') return kDigits[static_cast<std::size_t>(c - '0')];
  return c == '-' ? kMinus : kBlank;
}

// Appends the block rows of pixels first .. last of one glyph row (in font pixels from
// `left`), cut to `clip`; worked out in 64 bits, as a label may lie far outside the picture.
void AppendBlockRows(std::int64_t left, std::int64_t top, std::int32_t first, std::int32_t last,
                     std::int32_t scale, const QRect& clip, std::vector<PixelSpan>& spans) {
  // Example: left 10, first 1, last 2, scale 3 gives columns 13 to 18 before clipping.
  const std::int64_t from = std::max<std::int64_t>(left + std::int64_t{first} * scale, clip.left());
  const std::int64_t to =
      std::min<std::int64_t>(left + (std::int64_t{last} + 1) * scale - 1, clip.right());
  // The run lies wholly left or right of the clip.
  if (from > to) return;
  // Block rows run from top to top + scale - 1; when they lie wholly outside the clip's rows, the
  // loop adds nothing.
  const std::int64_t bottom = std::min<std::int64_t>(top + scale - 1, clip.bottom());
  for (std::int64_t y = std::max<std::int64_t>(top, clip.top()); y <= bottom; ++y) {
    // These casts fit 32 bits because from, to and y were all clamped into the clip.
    spans.push_back({static_cast<std::int32_t>(y), static_cast<std::int32_t>(from),
                     static_cast<std::int32_t>(to)});
  }
}

void AppendGlyphSpans(const Glyph& glyph, std::int64_t left, std::int64_t top, std::int32_t scale,
                      const QRect& clip, std::vector<PixelSpan>& spans) {
  for (std::int32_t row = 0; row < kGlyphHeight; ++row) {
    const std::uint8_t bits = glyph[static_cast<std::size_t>(row)];
    for (std::int32_t column = 0; column < kGlyphWidth;) {
      // Column c is bit 0x10 >> c, so column 0 is the leftmost pixel.
      if ((bits & (0x10u >> column)) == 0) {
        ++column;
        continue;
      }
      const std::int32_t first = column;
      while (column < kGlyphWidth && (bits & (0x10u >> column)) != 0) ++column;
      AppendBlockRows(left, top + std::int64_t{row} * scale, first, column - 1, scale, clip, spans);
    }
  }
}

}  // namespace

// One blank column between glyphs and none after the last: "12" at scale 2 is (2 * 6 - 1) * 2 = 22
// wide and 14 high.
QSize DigitTextSize(std::string_view text, std::int32_t scale) {
  if (text.empty()) return QSize(0, 0);
  const auto glyphs = static_cast<int>(text.size());
  return QSize((glyphs * (kGlyphWidth + 1) - 1) * scale, kGlyphHeight * scale);
}

void AppendDigitTextSpans(std::string_view text, PixelPoint topLeft, std::int32_t scale,
                          const QRect& clip, std::vector<PixelSpan>& spans) {
  // A scale of zero or below, or an empty clip, yields no spans.
  if (scale <= 0 || clip.isEmpty()) return;
  std::int64_t left = topLeft.x;
  for (const char c : text) {
    AppendGlyphSpans(GlyphOf(c), left, topLeft.y, scale, clip, spans);
    // The advance is summed in 64 bits, so a long text starting far off never overflows.
    left += std::int64_t{kGlyphWidth + 1} * scale;
  }
}

}  // namespace ostrel
