// The dialog seam of the window benchmarks: nobody is there to answer, so every dialog is
// closed at once and every question, input box and file dialog answers nothing.
#pragma once

#include <QDialog>

#include "ui/common/dialog_seam.h"

namespace mivo::bench {

class TNoAnswers : public TDialogSeam {
public:
    int ExecDialog(QDialog&) override { return QDialog::Rejected; }
    bool InputBox(QWidget*, const QString&, const QString&, QString&) override { return false; }
    void Message(QWidget*, const QString&, const QString&) override {}
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QStringList OpenFileNames(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&,
                         const QString&) override
    {
        return {};
    }
    QString ExistingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
};

} // namespace mivo::bench
