// The dialog seam: every modal question, message, input box and file or folder dialog of the
// program goes through this interface, so that tests script the answers and never wait on a
// real modal dialog. TDesktopDialogs (the default) shows real dialogs.
#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace mivo {

class TDialogSeam {
public:
    virtual ~TDialogSeam() = default;

    // Shows a dialog of our own modally; returns QDialog::Accepted or Rejected. A test fake
    // can fill the dialog's controls (found by objectName) and press a button instead.
    virtual int ExecDialog(QDialog& dialog) = 0;

    // Input box: true and the answer when confirmed with OK; `value` holds the default.
    virtual bool InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                          QString& value) = 0;

    // Message box with one OK button.
    virtual void Message(QWidget* parent, const QString& caption, const QString& text) = 0;

    // File dialogs; an empty result (or list) means cancelled. `filter` uses Qt's form
    // ("Projects (*.mgproj);;Any File (*)").
    virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& dir,
                                 const QString& filter) = 0;
    virtual QStringList OpenFileNames(QWidget* parent, const QString& title, const QString& dir,
                                      const QString& filter) = 0;
    virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& dir,
                                 const QString& filter, const QString& defaultSuffix) = 0;
    virtual QString ExistingDirectory(QWidget* parent, const QString& title,
                                      const QString& dir) = 0;
};

// The seam in use; never null. Passing null restores the desktop dialogs.
TDialogSeam& Dialogs();
void SetDialogs(TDialogSeam* dialogs);

// Turns a filter of the form "Name|*.a;*.b|Other|*.*" into Qt's "Name (*.a *.b);;Other (*)".
QString QtFilter(const QString& pipeFilter);

} // namespace mivo
