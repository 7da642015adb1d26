// Where each window was left, remembered per screen size in the settings file: a window opened
// on a small screen does not take the place it had on a large one.
#pragma once

#include <optional>
#include <string>

namespace mivo {

inline constexpr char WindowPlacesSection[] = "WindowPlaces";

struct TWindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximised = false;
};

// The place `window` had when it was last closed on a screen of this size; none when it was
// never closed there or the entry is damaged. Throws TIniIoError.
std::optional<TWindowPlace> ReadWindowPlace(const std::string& settingsFile,
                                            const std::string& window, int screenWidth,
                                            int screenHeight);
void WriteWindowPlace(const std::string& settingsFile, const std::string& window,
                      int screenWidth, int screenHeight, const TWindowPlace& place);

} // namespace mivo
