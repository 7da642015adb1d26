// Scripted dialogs that also keep what every warning box said ("title|message"), for tests
// that check warnings word for word.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include "ui/fake_dialogs.h"

namespace mivo::test {

class TRecordingDialogs : public TFakeDialogs {
public:
    QStringList warnings;
    QStringList messages;  // "caption|text" of the plain message boxes

    int ExecDialog(QDialog& dialog) override
    {
        if (auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("memMSG")))
            warnings << dialog.windowTitle() + QLatin1Char('|') + text->toPlainText();
        return TFakeDialogs::ExecDialog(dialog);
    }

    void Message(QWidget* parent, const QString& caption, const QString& text) override
    {
        messages << caption + QLatin1Char('|') + text;
        TFakeDialogs::Message(parent, caption, text);
    }
};

} // namespace mivo::test
