#include "ui/marks/grid_colours.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace corvex {

namespace {

// The classic shading: 225 on white with black text, 30 of the 255 steps
// from Base to Text.
constexpr double kFilledShade = 30.0 / 255.0;
constexpr double kShadeStep = 4.0 / 255.0;
constexpr double kHeadingShade = 0.12;

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

}  // namespace

QColor MixColours(const QColor& from, const QColor& to, double towards) {
  const auto channel = [towards](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * towards));
  };
  const QColor a = from.toRgb();
  const QColor b = to.toRgb();
  return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                channel(a.blue(), b.blue()));
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

GridColours GridColoursOf(const QPalette& palette) {
  GridColours colours;
  colours.empty = palette.color(QPalette::Active, QPalette::Base);
  colours.text = palette.color(QPalette::Active, QPalette::Text);
  // On a very dark or very light Base the classic step is too small to see:
  // move further towards the text until the two shadings stand apart, as far
  // as the text stays readable on the filled cell.
  double shade = kFilledShade;
  colours.filled = MixColours(colours.empty, colours.text, shade);
  while (ContrastRatio(colours.filled, colours.empty) < kMinShadeContrast && shade < 0.5) {
    const QColor next = MixColours(colours.empty, colours.text, shade + kShadeStep);
    if (ContrastRatio(next, colours.text) < kMinTextContrast) break;
    shade += kShadeStep;
    colours.filled = next;
  }
  const QColor button = palette.color(QPalette::Active, QPalette::Button);
  colours.heading_text = palette.color(QPalette::Active, QPalette::ButtonText);
  colours.heading = MixColours(button, colours.heading_text, kHeadingShade);
  // Faded, yet still readable on the filled shading.
  colours.unused_text = MixColours(colours.text, colours.filled, 0.45);
  colours.blank_mark = MixColours(colours.text, colours.empty, 0.6);
  return colours;
}

}  // namespace corvex
