/*
 * Converts layouts given in dialog units to pixels from a font's metrics. A horizontal unit is a
 * quarter of the average character width, a vertical unit an eighth of the font's height, and each
 * product is rounded to the nearest pixel.
 */
#include "app/dialog_units.h"

#include <QFont>
#include <QFontMetrics>

namespace ostrel {
namespace {

// value x numerator / denominator, rounded half away from zero, for non-negative layouts.
int ScaleRounded(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  // With 10 units and a character width of 7, 70 plus a half of 2 gives 72 / 4 = 18, where 17.5
  // would truncate to 17. The product is formed in 64 bits so that it cannot overflow int.
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

}  // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  return DialogBaseUnits{metrics.averageCharWidth(), metrics.height()};
}

int DialogUnitsToPixelsX(int units, const DialogBaseUnits& base) {
  return ScaleRounded(units, base.averageCharWidth, 4);
}

int DialogUnitsToPixelsY(int units, const DialogBaseUnits& base) {
  return ScaleRounded(units, base.fontHeight, 8);
}

// Each of x, y, width and height is rounded on its own, so the right edge can sit a pixel away
// from the converted x plus the converted width.
QRect DialogRectToPixels(const QRect& units, const DialogBaseUnits& base) {
  return QRect(DialogUnitsToPixelsX(units.x(), base), DialogUnitsToPixelsY(units.y(), base),
               DialogUnitsToPixelsX(units.width(), base),
               DialogUnitsToPixelsY(units.height(), base));
}

}  // namespace ostrel
