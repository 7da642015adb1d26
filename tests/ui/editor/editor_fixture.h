// An editor window in a temporary home, driven offscreen through the dialog seam. Every modal
// dialog it shows is recorded by its text: questions (frmAsk), warnings (frmDLGWarning) and
// plain messages.
#pragma once

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>

#include "project/project.h"
#include "ui/editor/qsci.h"
#include "ui/editor/text_editor_window.h"
#include "ui/fake_dialogs.h"
#include "ui/common/ask_dialog.h"
#include "test_files.h"
#include "ui/find_child.h"

namespace mivo::test {

class TRecordingDialogs : public TFakeDialogs {
public:
    // Answers for the questions, in order; none left answers by closing the question.
    std::deque<TAskResult> answers;
    // The text of every question, warning and message, in order.
    QStringList shown;

    // The next question is answered by this key on the real dialog, before `answers`.
    void PressOnQuestion(Qt::Key key)
    {
        execAnswers.push_back([key](QDialog& d) { return TFakeDialogs::PressKey(d, key); });
    }

    int ExecDialog(QDialog& dialog) override
    {
        const bool scripted = !execAnswers.empty();
        const int result = TFakeDialogs::ExecDialog(dialog);
        if (auto* memo = dialog.findChild<QPlainTextEdit*>())
            shown << memo->toPlainText();
        if (scripted)
            return result;
        if (dialog.objectName() != QLatin1String("frmAsk"))
            return QDialog::Accepted;
        if (answers.empty())
            return QDialog::Rejected;  // the close box
        const TAskResult answer = answers.front();
        answers.pop_front();
        return answer == TAskResult::Yes  ? int(TfrmAsk::ResultYes)
               : answer == TAskResult::No ? int(TfrmAsk::ResultNo)
                                          : int(QDialog::Rejected);
    }

    void Message(QWidget* parent, const QString& caption, const QString& text) override
    {
        TFakeDialogs::Message(parent, caption, text);
        shown << text;
    }
};

// Closes the first editor window that shows, after `check` has looked at it: for the ways into
// the editor that return only once it has closed.
inline void CloseEditorWhenShown(std::function<void(TfrmTextEditor&)> check)
{
    auto* timer = new QTimer();
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* editor = qobject_cast<TfrmTextEditor*>(widget);
            if (editor && editor->isVisible()) {
                timer->stop();
                timer->deleteLater();
                check(*editor);
                editor->close();
                return;
            }
        }
    });
    timer->start(10);
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        links_.project = &project_;
        links_.SettingsFile = Path("Mivo.cfg").toStdString();
        links_.TemplatesFolder = Path("Templates/").toStdString();
        window_ = std::make_unique<TfrmTextEditor>(links_);
    }

    QString Path(const QString& name) const { return home_.path() + "/" + name; }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        WriteText(path, bytes);
    }

    static QByteArray Read(const QString& path)
    {
        return ReadText(path);
    }

    // A fresh window on the same project and settings, as the next opening of the editor.
    void Reopen() { window_ = std::make_unique<TfrmTextEditor>(links_); }

    QsciScintilla* Editor() const { return window_->Editor(); }
    QByteArray Text() const { return Editor()->text().toUtf8(); }

    template <typename T = QWidget>
    T* Find(const char* name) const
    {
        return test::FindChild<T>(window_.get(), name);
    }

    QAction* Action(const char* name) const { return Find<QAction>(name); }

    QTemporaryDir home_;
    Project project_;
    TEditorLinks links_;
    TRecordingDialogs dialogs_;
    std::unique_ptr<TfrmTextEditor> window_;
};

} // namespace mivo::test
