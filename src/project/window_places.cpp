/*
 * Keeps a window's place as one text of five comma-separated numbers, under a key made from the
 * window's name and the screen size. Reading accepts a complete entry or gives none, so callers do
 * not get a partly filled place. The order of the numbers is shared by reader and writer and must
 * change in both together.
 */
#include "project/window_places.h"

#include <QString>
#include <QStringList>

#include "project/ini_store.h"

namespace mivo {

namespace {

// "frmMain 1024x768": one entry per window and screen size.
std::string Key(const std::string& window, int screenWidth, int screenHeight)
{
    return window + " " + std::to_string(screenWidth) + "x" + std::to_string(screenHeight);
}

} // namespace

std::optional<TWindowPlace> ReadWindowPlace(const std::string& settingsFile,
                                            const std::string& window, int screenWidth,
                                            int screenHeight)
{
    const TBigIniFile ini(settingsFile);
    // A missing key reads as "", which splits into one empty part and so fails the count of five.
    const QStringList parts =
        QString::fromStdString(
            ini.ReadString(WindowPlacesSection, Key(window, screenWidth, screenHeight), ""))
            .split(QLatin1Char(','));
    if (parts.size() != 5)
        return std::nullopt;
    int numbers[5] = {};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // Only the size must be positive; x and y may be negative. "-8,0,800,600,1" is a maximised 800
    // by 600 window at x -8.
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return TWindowPlace{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4] != 0};
}

void WriteWindowPlace(const std::string& settingsFile, const std::string& window,
                      int screenWidth, int screenHeight, const TWindowPlace& place)
{
    TBigIniFile ini(settingsFile);
    ini.WriteString(WindowPlacesSection, Key(window, screenWidth, screenHeight),
                    std::to_string(place.x) + "," + std::to_string(place.y) + "," +
                        std::to_string(place.width) + "," + std::to_string(place.height) + "," +
                        (place.maximised ? "1" : "0"));
    ini.UpdateFile();
}

} // namespace mivo
