// A widget's own text colour that stays legible: set through ReadableOn against the paper it
// is drawn on, and set again whenever the widget's palette changes (the desktop switching
// between a light and a dark theme, or the widget moving onto another background).
#pragma once

#include <QColor>
#include <QPalette>
#include <functional>

class QWidget;

namespace mivo {

// `textRole` of the widget's palette becomes `wanted`, made readable on `paperRole`.
void KeepReadable(QWidget* widget, QPalette::ColorRole textRole, const QColor& wanted,
                  QPalette::ColorRole paperRole);

// `role` of the widget's palette is drawn in the colour the palette has for `source`.
void KeepColourOf(QWidget* widget, QPalette::ColorRole role, QPalette::ColorRole source);

// Runs `apply` now and after every change of the widget's palette; for what the palette does
// not reach by itself (a style sheet, the editor component's colours).
void FollowPalette(QWidget* widget, std::function<void()> apply);

// The paper a text role is drawn on: Base under Text, Window under WindowText, and so on.
QPalette::ColorRole PaperOf(QPalette::ColorRole textRole);

} // namespace mivo
