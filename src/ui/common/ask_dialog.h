// The Yes/No question of the whole program, and the Yes/No/Cancel one before unsaved text is
// given up.
#pragma once

#include <QDialog>
#include <QString>

#include "engine/run_host.h"

class QPlainTextEdit;
class QPushButton;

namespace mivo {

// Which buttons the question offers.
enum class TAskButtons {
    YesNo,        // Esc answers No
    YesNoCancel,  // Esc and the close box answer Cancel
};

class TfrmAsk : public QDialog {
    Q_OBJECT
public:
    // Modal results: Yes is Accepted; closing with the close box rejects (Cancel).
    static constexpr int ResultYes = QDialog::Accepted;
    static constexpr int ResultNo = 2;

    explicit TfrmAsk(QWidget* parent = nullptr, TAskButtons buttons = TAskButtons::YesNo);

    void SetQuestion(const QString& question);
    QString Question() const;

    // The answer a modal result stands for.
    static TAskResult ResultToAnswer(int modalResult);

protected:
    // With Yes and No only, Esc answers No (the cancel button), not Cancel.
    void keyPressEvent(QKeyEvent* event) override;

private Q_SLOTS:
    void BitBtn1Click();
    void BitBtn2Click();

private:
    QPlainTextEdit* Memo1_;
    QPushButton* BitBtn1_;
    QPushButton* BitBtn2_;
    QPushButton* BitBtn3_ = nullptr;  // Cancel, when offered
    TAskButtons buttons_;
};

// Asks the question modally: Yes, No, or Cancel when the window was closed with its close box.
TAskResult Ask(QWidget* parent, const QString& question);

// "File is modified, save first?" with Yes, No and Cancel. Closing the question in any way
// other than Yes or No is Cancel: nothing is saved and nothing is given up.
TAskResult AskSaveFirst(QWidget* parent);

} // namespace mivo
