// How well one colour reads on another, by the contrast ratio of the Web Content
// Accessibility Guidelines (WCAG 2), and the nearest colour that reads well enough. The
// windows take their colours from the desktop's palette; a colour of their own (a navy
// heading, a red error line, a highlighter's keyword) goes through ReadableOn first, so it
// stays legible on a light and on a dark palette alike.
#pragma once

#include <QColor>

namespace mivo {

// The ratio body text needs (WCAG level AA), and the one for the parts of a control that
// show its state (a progress bar's fill, an underline).
inline constexpr double ReadableContrast = 4.5;
inline constexpr double GraphicContrast = 3.0;

// Relative luminance of an sRGB colour: 0 for black, 1 for white.
double RelativeLuminance(const QColor& colour);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& first, const QColor& second);
// Light text reads better on it than dark text does.
bool IsDarkPaper(const QColor& paper);

// `wanted` itself when it reaches `ratio` on `paper`. Otherwise the same hue, made darker on
// a light paper; on a dark paper a dark colour first turns into its light counterpart (its
// HSL lightness mirrored, so navy becomes a light blue and black white) and is then made
// lighter as far as needed. Where no shade of the hue reaches the ratio (a mid-grey paper)
// the result is black or white, whichever contrasts more.
QColor ReadableOn(const QColor& wanted, const QColor& paper, double ratio = ReadableContrast);

} // namespace mivo
