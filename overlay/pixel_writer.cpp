/*
 * Writes one colour into single pixels or spans of a supported QImage, either replacing them or
 * combining them by exclusive-or. PaintSpans builds a writer for one list of spans.
 */
#include "overlay/pixel_writer.h"

namespace ostrel {

bool PixelWriter::Supports(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 || format == QImage::Format_BGR888;
}

// The format is not checked here: the image must already pass Supports. BGR888 selects the 3-byte
// path.
PixelWriter::PixelWriter(QImage& image, DrawMode mode)
    : bits_(image.bits()),
      stride_(image.bytesPerLine()),
      combine_(mode == DrawMode::Xor),
      wide_(image.format() != QImage::Format_BGR888) {}

void PixelWriter::SetColour(const QColor& colour) {
  // The colour is kept packed for 32-bit pixels and as separate bytes for 24-bit ones.
  rgb_ = colour.rgb() & 0x00FFFFFFu;
  red_ = static_cast<uchar>(colour.red());
  green_ = static_cast<uchar>(colour.green());
  blue_ = static_cast<uchar>(colour.blue());
}

void PixelWriter::PutNarrow(uchar* pixel) const {
  if (combine_) {
    pixel[0] ^= blue_;
    pixel[1] ^= green_;
    pixel[2] ^= red_;
  } else {
    pixel[0] = blue_;
    pixel[1] = green_;
    pixel[2] = red_;
  }
}

void PaintSpans(QImage& image, DrawMode mode, const std::vector<PixelSpan>& spans, const QColor& colour) {
  // With no spans no writer is built and the image is not touched.
  if (spans.empty()) return;
  PixelWriter writer(image, mode);
  writer.SetColour(colour);
  for (const PixelSpan& span : spans) writer.PutSpan(span);
}

}  // namespace ostrel
