/*
 * Turns pen strokes, ellipses and span lists into runs of painted pixels, written straight into a
 * 32-bit or 24-bit QImage or appended to a span record. MoveTo and LineTo only collect points.
 * Flush turns the collected stroke into a bit map of covered pixels and paints that map row by row
 * through PaintSpan. SelectPen, MoveTo, Ellipse and FillSpans call Flush before anything else, and
 * the destructor calls it last. Ellipse and FillSpans build their spans with the pixel_shapes.h
 * helpers and paint them through PaintSpan too, the ellipse under its own colour for the moment.
 */
#include "overlay/pixel_canvas.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "overlay/pixel_shapes.h"

namespace ostrel {
namespace {

// The number of bits in one word of covered_: box column c of a row is bit c % 64 of word c / 64.
constexpr std::int64_t kWordBits = 64;

// The pixels of `picture` that the pen squares of lines between `points` can reach.
QRect StrokeBox(const std::vector<PixelPoint>& points, std::int32_t penWidth,
                const QRect& picture) {
  // points is never empty here, because Flush calls DrawStroke only with two or more points.
  const auto [leftmost, rightmost] =
      std::minmax_element(points.begin(), points.end(),
                          [](const PixelPoint& a, const PixelPoint& b) { return a.x < b.x; });
  const auto [topmost, bottommost] =
      std::minmax_element(points.begin(), points.end(),
                          [](const PixelPoint& a, const PixelPoint& b) { return a.y < b.y; });
  const std::int64_t left = std::max<std::int64_t>(leftmost->x, picture.left());
  const std::int64_t top = std::max<std::int64_t>(topmost->y, picture.top());
  // The square of the rightmost point reaches penWidth - 1 columns further, and 64 bits keep x +
  // penWidth from overflowing at the 32-bit limit. Example: points at x 10 and 40 with pen 3 give
  // columns 10 .. 42, then cut to the picture.
  const std::int64_t right =
      std::min<std::int64_t>(std::int64_t{rightmost->x} + penWidth - 1, picture.right());
  const std::int64_t bottom =
      std::min<std::int64_t>(std::int64_t{bottommost->y} + penWidth - 1, picture.bottom());
  // The stroke lies wholly outside the picture; the empty QRect makes DrawStroke return at once.
  if (left > right || top > bottom) return {};
  return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
               QPoint(static_cast<int>(right), static_cast<int>(bottom)));
}

// Sets the bits of columns first .. last of one row of a stroke's map.
void CoverColumns(std::uint64_t* row, std::int64_t first, std::int64_t last) {
  // first and last count from the box's left column and are never negative. A bit already set just
  // stays set, so overlapping squares leave one mark.
  for (std::int64_t column = first; column <= last; ++column)
    row[column / kWordBits] |= std::uint64_t{1} << (column % kWordBits);
}

}  // namespace

// Any other format leaves pixels_ null, so Flush, Ellipse and FillSpans then draw nothing.
PixelCanvas::PixelCanvas(QImage& image, DrawMode mode, Pen pen)
    : picture_(image.rect()), combine_(mode == DrawMode::Xor), pen_(std::move(pen)) {
  const QImage::Format format = image.format();
  if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
      format == QImage::Format_BGR888) {
    pixels_ = image.bits();
    stride_ = image.bytesPerLine();
    wide_ = format != QImage::Format_BGR888;
  }
  SetColour(pen_.colour);
}

// combine_ keeps its default true and pixels_ stays null, so every span goes to record_, clipped
// to a picture of that size at the origin.
PixelCanvas::PixelCanvas(std::vector<ColourSpan>& record, QSize picture, Pen pen)
    : picture_(QPoint(0, 0), picture), record_(&record), pen_(std::move(pen)) {
  SetColour(pen_.colour);
}

PixelCanvas::~PixelCanvas() { Flush(); }

void PixelCanvas::SelectPen(const Pen& pen) {
  // The pending stroke is drawn with the pen it was collected under before the new pen takes over.
  Flush();
  pen_ = pen;
  SetColour(pen_.colour);
}

void PixelCanvas::SetColour(const QColor& colour) { colour_ = colour.rgb() & 0x00FFFFFFu; }

void PixelCanvas::MoveTo(PixelPoint point) {
  // Ends the previous stroke; point becomes the first point of the new one.
  Flush();
  stroke_.push_back(point);
}

void PixelCanvas::LineTo(PixelPoint point) {
  // Right after a Flush the stroke is empty, so the line starts where the last stroke ended, or at
  // (0, 0) before any point.
  if (stroke_.empty()) stroke_.push_back(position_);
  stroke_.push_back(point);
}

// A stroke is drawn once its lines are all known: their pen squares are put in a map of the
// part of the picture they can reach, a bit a pixel, which stays in the cache and holds each
// pixel once however often the squares cover it; the stroke is then painted from the map a
// row at a time, in the order the picture's memory lies.
void PixelCanvas::Flush() {
  // position_ follows the last point even when nothing is drawn, as after a MoveTo alone.
  if (!stroke_.empty()) position_ = stroke_.back();
  // One point makes no line and a zero-width pen paints nothing; with neither pixels nor a record
  // there is nowhere to draw.
  if (stroke_.size() >= 2 && (pixels_ != nullptr || record_ != nullptr) && pen_.width > 0)
    DrawStroke();
  stroke_.clear();
}

void PixelCanvas::DrawStroke() {
  const QRect box = StrokeBox(stroke_, pen_.width, picture_);
  if (box.isEmpty()) return;
  // Rows are rounded up to whole words: a box 70 pixels wide takes 2 words a row, and the last 58
  // bits of the second word are never set.
  const std::int64_t wordsPerRow = (std::int64_t{box.width()} + kWordBits - 1) / kWordBits;
  // assign zeroes the map and reuses the buffer of earlier strokes.
  covered_.assign(static_cast<std::size_t>(wordsPerRow * box.height()), 0);
  const auto row = [&](std::int64_t y) { return covered_.data() + (y - box.top()) * wordsPerRow; };
  const std::int64_t pen = pen_.width;
  const auto cover = [&](std::int64_t x, std::int64_t y) {
    // Each square is cut to the box. Its columns are then made relative to the box, and its rows
    // are reached through row.
    const std::int64_t first = std::max<std::int64_t>(x, box.left()) - box.left();
    const std::int64_t last = std::min<std::int64_t>(x + pen - 1, box.right()) - box.left();
    const std::int64_t bottom = std::min<std::int64_t>(y + pen - 1, box.bottom());
    for (std::int64_t rowY = std::max<std::int64_t>(y, box.top()); rowY <= bottom; ++rowY)
      CoverColumns(row(rowY), first, last);
  };
  // Every square goes into the map before anything is painted, so a pixel covered by several lines
  // or squares is painted once below.
  for (std::size_t i = 1; i < stroke_.size(); ++i)
    ForEachLineSquare(stroke_[i - 1], stroke_[i], pen_.width, box, cover);
  for (std::int64_t y = box.top(); y <= box.bottom(); ++y) {
    const std::uint64_t* words = row(y);
    for (std::int64_t w = 0; w < wordsPerRow; ++w) {
      // Each run of set bits is a span; one that goes on into the next word comes as two.
      for (std::uint64_t word = words[w]; word != 0;) {
        // first is the lowest set bit and ones the length of the run starting there: word
        // 0b01110000 gives first 4 and ones 3, which paints box columns w * 64 + 4 .. w * 64 + 6.
        const int first = std::countr_zero(word);
        const int ones = std::countr_one(word >> first);
        const auto left = static_cast<std::int32_t>(box.left() + w * kWordBits + first);
        PaintSpan({static_cast<std::int32_t>(y), left, left + ones - 1});
        // Clears the run just painted so the loop finds the next one. A full word (ones 64, first
        // 0) is cleared outright, since shifting by 64 is undefined.
        word &= ones == kWordBits ? 0 : ~(((std::uint64_t{1} << ones) - 1) << first);
      }
    }
  }
}

void PixelCanvas::PaintSpan(const PixelSpan& span) {
  // Recording keeps the span and its colour bits and leaves the pixels alone.
  if (record_ != nullptr) {
    record_->push_back({span.y, span.left, span.right, colour_});
    return;
  }
  // Every span arrives already cut to picture_, so its row and columns lie inside the image.
  uchar* const row = pixels_ + span.y * stride_;
  if (wide_) {
    auto* pixel = reinterpret_cast<std::uint32_t*>(row) + span.left;
    for (std::int32_t x = span.left; x <= span.right; ++x, ++pixel) {
      *pixel = combine_ ? *pixel ^ colour_ : 0xFF000000u | colour_;
    }
    return;
  }
  // Narrow pixels hold blue, green, red in that byte order, so the low byte of 0x00RRGGBB comes
  // first.
  const uchar colour[3] = {static_cast<uchar>(colour_), static_cast<uchar>(colour_ >> 8),
                           static_cast<uchar>(colour_ >> 16)};
  for (uchar* pixel = row + 3 * qsizetype{span.left}; pixel <= row + 3 * qsizetype{span.right};
       pixel += 3) {
    for (int c = 0; c < 3; ++c) pixel[c] = combine_ ? pixel[c] ^ colour[c] : colour[c];
  }
}

void PixelCanvas::Ellipse(std::int64_t left, std::int64_t top, std::int64_t right,
                          std::int64_t bottom, const QColor& colour) {
  Flush();
  // Without pixels or a record the spans are not even built.
  if (pixels_ == nullptr && record_ == nullptr) return;
  std::vector<PixelSpan> spans;
  AppendEllipseSpans(left, top, right, bottom, picture_, spans);
  // The ellipse's colour holds only for its spans; the pen's colour is restored so later strokes
  // are not affected.
  SetColour(colour);
  for (const PixelSpan& span : spans) PaintSpan(span);
  SetColour(pen_.colour);
}

void PixelCanvas::FillSpans(const std::vector<PixelSpan>& spans) {
  Flush();
  if (pixels_ == nullptr && record_ == nullptr) return;
  for (const PixelSpan& span : spans) {
    // Rows outside the picture are dropped; the rest are cut to its columns and dropped if nothing
    // is left.
    if (span.y < picture_.top() || span.y > picture_.bottom()) continue;
    const PixelSpan cut{span.y, std::max(span.left, picture_.left()),
                        std::min(span.right, picture_.right())};
    if (cut.left <= cut.right) PaintSpan(cut);
  }
}

}  // namespace ostrel
