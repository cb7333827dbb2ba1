#pragma once

#include <QColor>
#include <QPalette>

namespace ostrel {

// The colours of the alignment's plots, taken from the palette in force so that they read
// on a light style and a dark one alike.
struct PlotColours {
  QColor back;    // the plot's ground: the palette's base
  QColor frame;   // the frame and the ticks
  QColor ink;     // the data: the palette's text
  QColor faint;   // what is shown for reference only: no shift, a part without an answer
  QColor accent;  // the answer: the suggested shift, the correction for the whole video
  QColor lobe;    // the ground under the peak's lobe
};

PlotColours PlotColoursFor(const QPalette& palette);

// How far apart two colours are to the eye, as the web's accessibility guidelines measure
// it: from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& one, const QColor& other);

}  // namespace ostrel
