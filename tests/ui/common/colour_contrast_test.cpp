// The contrast ratio, the nearest readable colour, and a widget's colour that follows its
// palette.
#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include "ui/common/colour_contrast.h"
#include "ui/common/readable_colour.h"

namespace mivo {
namespace {

TEST(ColourContrastTest, RatiosAreTheGuidelinesFigures)
{
    const struct {
        QColor first, second;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},         // either order
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},  // the grey just short of 4.5
        {QColor(0, 0, 128), Qt::white, 16.0},
        {Qt::red, Qt::white, 4.0},
        {QColor(128, 128, 128), QColor(128, 128, 128), 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ContrastRatio(c.first, c.second), c.ratio, 0.01)
            << c.first.name().toStdString() << " on " << c.second.name().toStdString();
    EXPECT_TRUE(IsDarkPaper(QColor(35, 35, 35)));
    EXPECT_FALSE(IsDarkPaper(QColor(239, 239, 239)));
}

TEST(ColourContrastTest, ReadableOnKeepsWhatReadsAndMovesTheRestAsLittleAsItMust)
{
    const QColor white(Qt::white), dark(35, 35, 35), navy(0, 0, 128);
    // Colours that read stay exactly as they were.
    EXPECT_EQ(ReadableOn(navy, white), navy);
    EXPECT_EQ(ReadableOn(Qt::white, dark), QColor(Qt::white));

    const struct {
        const char* name;
        QColor wanted, paper;
        bool lighter;  // than the wanted colour
    } cases[] = {
        {"red on white", Qt::red, white, false},
        {"amber on white", QColor(191, 110, 0), white, false},
        {"navy on dark", navy, dark, true},
        {"black on dark", Qt::black, dark, true},
        {"red on dark", QColor(200, 0, 0), dark, true},
        {"dark grey on dark", QColor(60, 60, 60), dark, true},
        {"yellow on cream", Qt::yellow, QColor(255, 255, 220), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor found = ReadableOn(c.wanted, c.paper);
        EXPECT_GE(ContrastRatio(found, c.paper), ReadableContrast);
        EXPECT_EQ(RelativeLuminance(found) > RelativeLuminance(c.wanted), c.lighter);
        if (c.wanted.hslSaturation() > 0) {
            EXPECT_NEAR(found.hslHue(), c.wanted.hslHue(), 2);
        }
        // Darkened no further than it must: not pushed to black.
        if (!c.lighter) {
            EXPECT_LT(ContrastRatio(found, c.paper), ReadableContrast + 0.1);
        }
    }
    // Navy on a dark paper turns into a light blue, not a grey and not white.
    const QColor lightBlue = ReadableOn(navy, dark);
    EXPECT_GT(lightBlue.blue(), lightBlue.red());
    EXPECT_LT(lightBlue.red(), 230);
    // On a mid-grey paper no shade of blue reads at 7:1; black contrasts most.
    EXPECT_EQ(ReadableOn(navy, QColor(119, 119, 119), 7.0), QColor(Qt::black));
}

TEST(ColourContrastTest, AKeptColourFollowsThePaperItIsDrawnOn)
{
    QPalette light;
    light.setColor(QPalette::Window, Qt::white);
    QWidget parent;
    parent.setPalette(light);
    auto* label = new QLabel(QStringLiteral("Log: Right Click For Menu"), &parent);
    KeepReadable(label, QPalette::WindowText, QColor(0, 0, 128), QPalette::Window);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));

    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(35, 35, 35));
    parent.setPalette(dark);
    QApplication::processEvents();
    const QColor onDark = label->palette().color(QPalette::WindowText);
    EXPECT_GE(ContrastRatio(onDark, QColor(35, 35, 35)), ReadableContrast);
    EXPECT_EQ(label->palette().color(QPalette::Inactive, QPalette::WindowText), onDark);

    // Asked again, the label keeps one colour, the new one.
    KeepReadable(label, QPalette::WindowText, QColor(0, 128, 0), QPalette::Window);
    parent.setPalette(light);
    QApplication::processEvents();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 128, 0));
}

} // namespace
} // namespace mivo
