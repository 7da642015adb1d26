// QScintilla's headers use Qt's "slots" and "signals" keywords, which this program switches
// off (QT_NO_KEYWORDS); they are included here, with the two words standing in, and nowhere
// else.
#pragma once

#define slots Q_SLOTS
#define signals Q_SIGNALS
#include <Qsci/qscilexer.h>
#include <Qsci/qscilexerbatch.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qscilexertex.h>
#include <Qsci/qsciscintilla.h>
#undef slots
#undef signals
