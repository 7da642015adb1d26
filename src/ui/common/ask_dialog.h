// The Yes/No question of the whole program.
#pragma once

#include <QDialog>
#include <QString>

#include "engine/run_host.h"

class QPlainTextEdit;
class QPushButton;

namespace mivo {

class TfrmAsk : public QDialog {
    Q_OBJECT
public:
    // Modal results: Yes is Accepted; closing with the close box rejects (Cancel).
    static constexpr int ResultYes = QDialog::Accepted;
    static constexpr int ResultNo = 2;

    explicit TfrmAsk(QWidget* parent = nullptr);

    void SetQuestion(const QString& question);
    QString Question() const;

    // The answer a modal result stands for.
    static TAskResult ResultToAnswer(int modalResult);

protected:
    // Esc answers No (the cancel button), not Cancel.
    void keyPressEvent(QKeyEvent* event) override;

private Q_SLOTS:
    void BitBtn1Click();
    void BitBtn2Click();

private:
    QPlainTextEdit* Memo1_;
    QPushButton* BitBtn1_;
    QPushButton* BitBtn2_;
};

// Asks the question modally: Yes, No, or Cancel when the window was closed with its close box.
TAskResult Ask(QWidget* parent, const QString& question);

} // namespace mivo
