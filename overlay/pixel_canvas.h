#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

#include "overlay/overlay_pens.h"
#include "overlay/picture_mapping.h"
#include "overlay/pixel_shapes.h"
#include "overlay/pixel_writer.h"

namespace ostrel {

// Draws shapes onto a picture with a selected pen and a current position, following the
// pixel rules of pixel_shapes.h. The lines drawn from one MoveTo to the next (a stroke) paint
// each pixel once: in exclusive-or mode the joint that two lines share, or the overlap of a
// wide pen's squares, is never inverted twice. A stroke is drawn when it ends: when the
// position moves, the pen changes, Flush is called or the canvas goes.
class PixelCanvas {
 public:
  // The picture must be in a format PixelWriter supports (on any other nothing is drawn) and
  // outlive the canvas.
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

 private:
  void SetColour(const QColor& colour);
  void DrawStroke();
  void PaintSpan(const PixelSpan& span);

  QRect picture_;
  std::optional<PixelWriter> writer_;
  std::vector<ColourSpan>* record_ = nullptr;
  Pen pen_;
  std::uint32_t bits_ = 0;  // of the colour painted
  PixelPoint position_;
  std::vector<PixelPoint> stroke_;  // the points its lines join, the first where it began
  // A bit for every pixel of the part of the picture the stroke can reach, set where it paints.
  std::vector<std::uint64_t> covered_;
};

}  // namespace ostrel
