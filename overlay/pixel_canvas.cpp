#include "overlay/pixel_canvas.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "overlay/pixel_shapes.h"

namespace ostrel {
namespace {

constexpr std::size_t kWordBits = 64;

// The pixels of `picture` that the pen squares of lines between `points` can reach.
QRect StrokeBox(const std::vector<PixelPoint>& points, std::int32_t penWidth, const QRect& picture) {
  std::int64_t left = points.front().x;
  std::int64_t top = points.front().y;
  std::int64_t right = left;
  std::int64_t bottom = top;
  for (const PixelPoint& point : points) {
    left = std::min<std::int64_t>(left, point.x);
    top = std::min<std::int64_t>(top, point.y);
    right = std::max<std::int64_t>(right, point.x);
    bottom = std::max<std::int64_t>(bottom, point.y);
  }
  left = std::max<std::int64_t>(left, picture.left());
  top = std::max<std::int64_t>(top, picture.top());
  right = std::min<std::int64_t>(right + penWidth - 1, picture.right());
  bottom = std::min<std::int64_t>(bottom + penWidth - 1, picture.bottom());
  if (left > right || top > bottom) return {};
  return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)), QPoint(static_cast<int>(right), static_cast<int>(bottom)));
}

}  // namespace

PixelCanvas::PixelCanvas(QImage& image, DrawMode mode, Pen pen) : picture_(image.rect()), pen_(std::move(pen)) {
  if (PixelWriter::Supports(image.format())) writer_.emplace(image, mode);
  SetColour(pen_.colour);
}

PixelCanvas::PixelCanvas(std::vector<ColourSpan>& record, QSize picture, Pen pen)
    : picture_(QPoint(0, 0), picture), record_(&record), pen_(std::move(pen)) {
  SetColour(pen_.colour);
}

PixelCanvas::~PixelCanvas() { Flush(); }

void PixelCanvas::SelectPen(const Pen& pen) {
  Flush();
  pen_ = pen;
  SetColour(pen_.colour);
}

void PixelCanvas::SetColour(const QColor& colour) {
  bits_ = colour.rgb() & 0x00FFFFFFu;
  if (writer_) writer_->SetColour(colour);
}

void PixelCanvas::MoveTo(PixelPoint point) {
  Flush();
  stroke_.push_back(point);
}

void PixelCanvas::LineTo(PixelPoint point) {
  if (stroke_.empty()) stroke_.push_back(position_);
  stroke_.push_back(point);
}

// A stroke is drawn once its lines are all known: their pen squares are put in a map of the
// part of the picture they can reach, a bit a pixel, which stays in the cache and holds each
// pixel once however often the squares cover it; the stroke is then painted from the map a
// row at a time, in the order the picture's memory lies.
void PixelCanvas::Flush() {
  if (!stroke_.empty()) position_ = stroke_.back();
  if (stroke_.size() >= 2 && (writer_ || record_ != nullptr) && pen_.width > 0) DrawStroke();
  stroke_.clear();
}

void PixelCanvas::DrawStroke() {
  const QRect box = StrokeBox(stroke_, pen_.width, picture_);
  if (box.isEmpty()) return;
  const std::size_t wordsPerRow = (static_cast<std::size_t>(box.width()) + kWordBits - 1) / kWordBits;
  covered_.assign(wordsPerRow * static_cast<std::size_t>(box.height()), 0);
  const std::int64_t pen = pen_.width;
  const auto cover = [&](std::int64_t x, std::int64_t y) {
    const std::int64_t first = std::max<std::int64_t>(x, box.left()) - box.left();
    const std::int64_t last = std::min<std::int64_t>(x + pen - 1, box.right()) - box.left();
    for (std::int64_t row = std::max<std::int64_t>(y, box.top()); row <= std::min<std::int64_t>(y + pen - 1, box.bottom()); ++row) {
      std::uint64_t* words = covered_.data() + static_cast<std::size_t>(row - box.top()) * wordsPerRow;
      for (std::int64_t column = first; column <= last; ++column) {
        words[column / kWordBits] |= std::uint64_t{1} << (column % kWordBits);
      }
    }
  };
  for (std::size_t i = 1; i < stroke_.size(); ++i) ForEachLineSquare(stroke_[i - 1], stroke_[i], pen_.width, box, cover);
  for (int row = 0; row < box.height(); ++row) {
    const std::uint64_t* words = covered_.data() + static_cast<std::size_t>(row) * wordsPerRow;
    for (std::size_t w = 0; w < wordsPerRow; ++w) {
      // Each run of set bits is a span; one that goes on into the next word comes as two.
      for (std::uint64_t word = words[w]; word != 0;) {
        const int first = std::countr_zero(word);
        const int ones = std::countr_one(word >> first);
        const auto left = box.left() + static_cast<std::int32_t>(w * kWordBits) + first;
        PaintSpan({box.top() + row, left, left + ones - 1});
        word &= ones == 64 ? 0 : ~(((std::uint64_t{1} << ones) - 1) << first);
      }
    }
  }
}

void PixelCanvas::PaintSpan(const PixelSpan& span) {
  if (record_ != nullptr) {
    record_->push_back({span.y, span.left, span.right, bits_});
  } else {
    writer_->PutSpan(span);
  }
}

void PixelCanvas::Ellipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                          const QColor& colour) {
  Flush();
  if (!writer_ && record_ == nullptr) return;
  std::vector<PixelSpan> spans;
  AppendEllipseSpans(left, top, right, bottom, picture_, spans);
  SetColour(colour);
  for (const PixelSpan& span : spans) PaintSpan(span);
  SetColour(pen_.colour);
}

}  // namespace ostrel
