// The program's name as its messages and questions show it in their title bar, and the
// prefix of the main window's caption.
#pragma once

namespace mivo {

inline constexpr char MessageCaption[] = "mivoTXTGen";
inline constexpr char WindowCaptionPrefix[] = "mivoTXTGen :: ";

} // namespace mivo
