#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

#include "overlay/overlay_pens.h"
#include "overlay/picture_mapping.h"
#include "overlay/pixel_shapes.h"

namespace ostrel {

// How a canvas puts colour on its pixels: replacing them, or combining them with an
// exclusive-or, so that drawing the same thing again restores them.
enum class DrawMode { Copy, Xor };

// Draws shapes onto a picture with a selected pen and a current position, following the
// pixel rules of pixel_shapes.h. The lines drawn from one MoveTo to the next (a stroke) paint
// each pixel once: in exclusive-or mode the joint that two lines share, or the overlap of a
// wide pen's squares, is never inverted twice. A stroke is drawn when it ends: when the
// position moves, the pen changes, Flush is called or the canvas goes.
//
// The colour goes straight into the pixels of the picture formats the overlay draws on (the
// 32-bit mask and frames, the transparent layer a rendered snapshot look is painted on, the
// 24-bit snapshot), as a painter with antialiasing off would, without a paint engine's cost
// per call. Only the colour bits change; in the 32-bit formats the top byte (unused, or
// alpha) is left as it is when combining and set opaque when copying.
class PixelCanvas {
 public:
  // The picture must be Format_RGB32, Format_ARGB32 or Format_BGR888 (on any other nothing is
  // drawn), and outlive the canvas unshared.
  PixelCanvas(QImage& image, DrawMode mode, Pen pen);
  // A canvas that leaves pictures alone: what a combining canvas on a picture of `picture`
  // would invert is appended to `record` instead, a span at a time with its colour bits.
  PixelCanvas(std::vector<ColourSpan>& record, QSize picture, Pen pen);
  ~PixelCanvas();
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;

  void SelectPen(const Pen& pen);
  void MoveTo(PixelPoint point);
  // Adds the line from the current position to `point` to the stroke; `point` becomes the
  // current position.
  void LineTo(PixelPoint point);
  // Ends the stroke and draws it: the next line may paint its pixels again.
  void Flush();

  // Fills the ellipse of (left, top, right, bottom), right column and bottom row excluded.
  void Ellipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
               const QColor& colour);

  // Paints `spans` in the pen's colour, each pixel once as often as the spans name it; spans
  // outside the picture are left out.
  void FillSpans(const std::vector<PixelSpan>& spans);

  // The pixels the canvas can paint.
  const QRect& area() const { return picture_; }

 private:
  void SetColour(const QColor& colour);
  void DrawStroke();
  void PaintSpan(const PixelSpan& span);

  QRect picture_;
  uchar* pixels_ = nullptr;  // of the picture painted; null when recording or not painting
  qsizetype stride_ = 0;
  bool combine_ = true;
  bool wide_ = true;  // 32 bits a pixel, else 24 (blue, green, red)
  std::vector<ColourSpan>* record_ = nullptr;
  Pen pen_;
  std::uint32_t colour_ = 0;  // the colour bits painted, 0x00RRGGBB
  PixelPoint position_;
  std::vector<PixelPoint> stroke_;  // the points its lines join, the first where it began
  // A bit for every pixel of the part of the picture the stroke can reach, set where it paints.
  std::vector<std::uint64_t> covered_;
};

}  // namespace ostrel
