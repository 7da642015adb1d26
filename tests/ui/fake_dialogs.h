// A dialog seam for widget tests: every answer is scripted, every call is recorded, and no
// test ever waits on a modal dialog. Constructing one installs it as Dialogs(); destroying it
// puts the desktop dialogs back.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "ui/common/dialog_seam.h"

namespace mivo::test {

class TFakeDialogs : public TDialogSeam {
public:
    // One call of the seam, whatever its kind.
    struct TCall {
        QString kind;     // "ExecDialog", "InputBox", "Message", "OpenFileName", "OpenFileNames",
                          // "SaveFileName", "ExistingDirectory"
        QString caption;  // window title, input box caption, message caption, dialog title
        QString text;     // input box prompt, message text; objectName of an ExecDialog dialog
        QString dir;      // start folder of a file or folder dialog; input box default
        QString filter;
        QString defaultSuffix;
    };

    // A scripted answer for ExecDialog: fills the dialog's controls (found by objectName),
    // presses its buttons or keys, and returns what exec() would have returned.
    using TExecScript = std::function<int(QDialog&)>;

    // Answers, consumed in order. An exhausted queue answers "cancelled" (Rejected, no input,
    // empty file name).
    std::deque<TExecScript> execAnswers;
    std::deque<std::optional<QString>> inputAnswers;  // nullopt: Cancel
    std::deque<QString> openFileAnswers;
    std::deque<QStringList> openFilesAnswers;
    std::deque<QString> saveFileAnswers;
    std::deque<QString> directoryAnswers;

    std::vector<TCall> calls;

    TFakeDialogs() { SetDialogs(this); }
    ~TFakeDialogs() override { SetDialogs(nullptr); }
    TFakeDialogs(const TFakeDialogs&) = delete;
    TFakeDialogs& operator=(const TFakeDialogs&) = delete;

    // The calls of one kind, in order.
    std::vector<TCall> CallsOf(const QString& kind) const
    {
        std::vector<TCall> found;
        for (const TCall& call : calls)
            if (call.kind == kind)
                found.push_back(call);
        return found;
    }

    int ExecDialog(QDialog& dialog) override
    {
        calls.push_back({"ExecDialog", dialog.windowTitle(), dialog.objectName(), {}, {}, {}});
        if (execAnswers.empty())
            return QDialog::Rejected;
        TExecScript script = std::move(execAnswers.front());
        execAnswers.pop_front();
        return script(dialog);
    }

    bool InputBox(QWidget*, const QString& caption, const QString& prompt,
                  QString& value) override
    {
        calls.push_back({"InputBox", caption, prompt, value, {}, {}});
        if (inputAnswers.empty())
            return false;
        std::optional<QString> answer = inputAnswers.front();
        inputAnswers.pop_front();
        if (!answer)
            return false;
        value = *answer;
        return true;
    }

    void Message(QWidget*, const QString& caption, const QString& text) override
    {
        calls.push_back({"Message", caption, text, {}, {}, {}});
    }

    QString OpenFileName(QWidget*, const QString& title, const QString& dir,
                         const QString& filter) override
    {
        calls.push_back({"OpenFileName", title, {}, dir, filter, {}});
        return Take(openFileAnswers);
    }

    QStringList OpenFileNames(QWidget*, const QString& title, const QString& dir,
                              const QString& filter) override
    {
        calls.push_back({"OpenFileNames", title, {}, dir, filter, {}});
        return Take(openFilesAnswers);
    }

    QString SaveFileName(QWidget*, const QString& title, const QString& dir,
                         const QString& filter, const QString& defaultSuffix) override
    {
        calls.push_back({"SaveFileName", title, {}, dir, filter, defaultSuffix});
        return Take(saveFileAnswers);
    }

    QString ExistingDirectory(QWidget*, const QString& title, const QString& dir) override
    {
        calls.push_back({"ExistingDirectory", title, {}, dir, {}, {}});
        return Take(directoryAnswers);
    }

    // Helpers for ExecDialog scripts.

    // Shows the dialog without a modal loop, sends one key to it (Return, Escape ...) and
    // returns the result the key gave. A dialog the key did not close stays shown, and the
    // answer is Rejected.
    static int PressKey(QDialog& dialog, Qt::Key key)
    {
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        QApplication::processEvents();
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != &dialog)
            target = &dialog;
        QTest::keyClick(target, key);
        return Closed(dialog);
    }

    // Clicks the button (or other widget) named `objectName` and returns the result it gave;
    // as PressKey when it did not close the dialog; -1 when there is no such widget.
    static int Click(QDialog& dialog, const QString& objectName)
    {
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        QWidget* button = dialog.findChild<QWidget*>(objectName);
        if (!button)
            return -1;
        QTest::mouseClick(button, Qt::LeftButton);
        return Closed(dialog);
    }

private:
    static int Closed(QDialog& dialog)
    {
        return dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
    }

    template <typename T>
    static T Take(std::deque<T>& queue)
    {
        if (queue.empty())
            return T();
        T answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }
};

// A control of a dialog, found by its objectName; a missing one fails the test.
template <typename T>
T* Child(QDialog& dialog, const char* name)
{
    T* child = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

} // namespace mivo::test
