/*
 * Hands modal questions to one interchangeable object and translates pipe-separated file filters
 * into Qt's form. Callers reach the object through Dialogs(), which follows a pointer that starts
 * at a built-in implementation forwarding to Qt's own dialogs. SetDialogs() redirects that pointer
 * for the whole process, so code that asks Dialogs() afresh picks up the replacement at its next
 * question. QtFilter() stands apart from this state and prepares the filter text that the file
 * dialogs expect.
 */
#include "ui/common/dialog_seam.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace mivo {

namespace {

// The real dialogs of the desktop.
class TDesktopDialogs : public TDialogSeam {
public:
    int ExecDialog(QDialog& dialog) override { return dialog.exec(); }

    bool InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                  QString& value) override
    {
        // The flag tells a confirmed empty answer from a cancelled box, since getText returns an
        // empty string for both. On Cancel the caller's value keeps its default.
        bool ok = false;
        const QString answer =
            QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
        if (ok)
            value = answer;
        return ok;
    }

    void Message(QWidget* parent, const QString& caption, const QString& text) override
    {
        QMessageBox::information(parent, caption, text, QMessageBox::Ok);
    }

    QString OpenFileName(QWidget* parent, const QString& title, const QString& dir,
                         const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, dir, filter);
    }

    QStringList OpenFileNames(QWidget* parent, const QString& title, const QString& dir,
                              const QString& filter) override
    {
        return QFileDialog::getOpenFileNames(parent, title, dir, filter);
    }

    QString SaveFileName(QWidget* parent, const QString& title, const QString& dir,
                         const QString& filter, const QString& defaultSuffix) override
    {
        // The static helper cannot add a default suffix, so the dialog is built here.
        QFileDialog dialog(parent, title, dir, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The dialog wants the bare extension, so ".txt" becomes "txt"; a suffix given without a
        // dot passes through unchanged.
        QString suffix = defaultSuffix;
        if (suffix.startsWith(QLatin1Char('.')))
            suffix.remove(0, 1);
        dialog.setDefaultSuffix(suffix);
        // Besides Cancel, an accepted dialog with no file also gives the empty result, which keeps
        // constFirst() from being called on an empty list.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    QString ExistingDirectory(QWidget* parent, const QString& title, const QString& dir) override
    {
        return QFileDialog::getExistingDirectory(parent, title, dir, QFileDialog::ShowDirsOnly);
    }
};

TDesktopDialogs desktopDialogs;
TDialogSeam* currentDialogs = &desktopDialogs;

} // namespace

TDialogSeam& Dialogs()
{
    return *currentDialogs;
}

// The pointer is only borrowed: a replacement must outlive its use here, so its owner calls
// SetDialogs(nullptr) before destroying it.
void SetDialogs(TDialogSeam* dialogs)
{
    currentDialogs = dialogs ? dialogs : &desktopDialogs;
}

QString QtFilter(const QString& pipeFilter)
{
    // A string without a bar splits into a single part, so "Text (*.txt)" and the empty string
    // both leave through the early return.
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return pipeFilter;  // already Qt's form, or no filter at all
    QStringList filters;
    // Parts are taken in pairs of caption and patterns. The bound i + 1 drops a trailing caption
    // that has no patterns: "A|*.a|B" gives just "A (*.a)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            // "*.*" means every file, also those without a dot in their name.
            patterns << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
        }
        filters << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace mivo
