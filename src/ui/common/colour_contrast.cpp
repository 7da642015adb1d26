/*
 * Computes how strongly two colours contrast and finds a shade of a colour that reads on a given
 * paper. ReadableOn picks a direction with IsDarkPaper, tries the mirrored lightness on dark
 * paper, then searches between the starting lightness and black or white. Each candidate is
 * measured after rounding to 8-bit channels, so the returned colour itself meets the ratio.
 */
#include "ui/common/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace mivo {

namespace {

double Linear(double channel)
{
    // Undoes the sRGB encoding, since the luminance weights apply to linear light: 0.5 becomes
    // about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor WithLightness(const QColor& colour, double lightness)
{
    const QColor hsl = colour.toHsl();
    const QColor rgb = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(),
                                        static_cast<float>(lightness), hsl.alphaF())
                           .toRgb();
    // Whole steps of 0 to 255, as the colour is drawn and as the editor component keeps it.
    return QColor(rgb.red(), rgb.green(), rgb.blue(), rgb.alpha());
}

} // namespace

double RelativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& first, const QColor& second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool IsDarkPaper(const QColor& paper)
{
    // The switch lies well below middle grey: #808080 gives 3.9 with white and 5.3 with black, so
    // it counts as light.
    return ContrastRatio(paper, Qt::white) > ContrastRatio(paper, Qt::black);
}

QColor ReadableOn(const QColor& wanted, const QColor& paper, double ratio)
{
    if (ContrastRatio(wanted, paper) >= ratio)
        return wanted;
    const bool lighten = IsDarkPaper(paper);
    const QColor extreme = lighten ? QColor(Qt::white) : QColor(Qt::black);
    // Past this test the extreme is known to read, so the search always has a valid result to
    // start from.
    if (ContrastRatio(extreme, paper) < ratio) {
        const QColor other = lighten ? QColor(Qt::black) : QColor(Qt::white);
        return ContrastRatio(other, paper) > ContrastRatio(extreme, paper) ? other : extreme;
    }
    const double paperLuminance = RelativeLuminance(paper);
    const auto reads = [&](const QColor& candidate) {
        return ContrastRatio(candidate, paper) >= ratio &&
               (RelativeLuminance(candidate) > paperLuminance) == lighten;
    };
    double near = wanted.toHsl().lightnessF();
    if (lighten && near < 0.5) {
        // If the mirrored shade does not read, the search goes on from it, not from the dark
        // original.
        near = 1.0 - near;
        if (const QColor mirrored = WithLightness(wanted, near); reads(mirrored))
            return mirrored;
    }
    // At a fixed hue and saturation the luminance grows with the HSL lightness, so the
    // smallest change that reads is found by halving the interval towards the extreme.
    double far = lighten ? 1.0 : 0.0;
    QColor found = extreme;
    // Sixteen halvings narrow the interval to 1/65536 at most, far finer than one 8-bit step.
    for (int step = 0; step < 16; ++step) {
        const double middle = (near + far) / 2;
        const QColor candidate = WithLightness(wanted, middle);
        if (reads(candidate)) {
            far = middle;
            found = candidate;
        } else {
            near = middle;
        }
    }
    return found;
}

} // namespace mivo
