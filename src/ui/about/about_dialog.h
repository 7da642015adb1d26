// The About dialog: the program's details, pages about it and its makers, the feedback form
// and the update check.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace mivo {

class TProjectState;
class TShellServices;
class TUpdateCheck;
struct TUpdateDescription;

class TfrmDLGAbout : public QDialog {
    Q_OBJECT
public:
    // Page numbers carried by the entries of tvAbout; the pages of nbAbout in this order.
    enum TPage {
        pgAbout = 0,
        pgAppDetails = 1,
        pgThanks = 2,
        pgFeedback = 3,
        pgLinks = 4,
        pgUpdates = 5,
        pgMaker = 6,
        pgProducts = 7,
        pgDonations = 8,
    };

    // `settingsFile` names the update server and the check's timeout (section "Update");
    // `shell` opens the addresses the dialog offers.
    TfrmDLGAbout(const std::string& settingsFile, TShellServices& shell, QWidget* parent = nullptr);
    ~TfrmDLGAbout() override;

    // True while an update check waits for the server.
    bool Checking() const;

public Q_SLOTS:
    void FormShow();
    void tvAboutClick();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void btnDirectDownloadClick();
    void btnAppURLClick();
    void btnDownloadClick();
    void lblHLGoogleClick();
    void lblHLGoogleMouseEnter();
    void lblHLGoogleMouseLeave();
    // Starts a check the user asked for unless one is running; the page changes when the
    // answer arrives, and a failure is also shown in a message box.
    void CheckForUpdate();
    // Closing the dialog cancels a running check; nothing of it reports afterwards.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void UpdateCheckFinished(const mivo::TUpdateDescription& description);
    void UpdateCheckFailed(const QString& error);

private:
    void FormCreate();
    void CreateTree();
    void CreatePages();
    QWidget* CreateAboutPage();
    QWidget* CreateAppDetailsPage();
    QWidget* CreateThanksPage();
    QWidget* CreateFeedbackPage();
    QWidget* CreateLinksPage();
    QWidget* CreateUpdatesPage();
    QWidget* CreateMakerPage();
    QWidget* CreateProductsPage();
    QWidget* CreateDonationsPage();
    QLabel* NewLinkLabel(const QString& name, const QString& text, const QString& address);
    // The check of the first showing reports only in the status line: a machine without a
    // network gets no message box it never asked for.
    void StartCheck(bool asked);
    void ReportCheckFailure(const QString& error);
    void SetChecking(bool checking);
    // Opens an address read from an update description: http and https only.
    void OpenWebAddress(const QString& address);
    void OpenAddress(const QString& address);

    std::string settingsFile_;
    TShellServices& shell_;
    bool shown_ = false;
    bool checkAsked_ = false;  // the running check is one the user asked for
    TUpdateCheck* check_;

    QLabel* stTitle_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QTreeWidget* tvAbout_ = nullptr;
    QStackedWidget* nbAbout_ = nullptr;
    QTreeWidget* vlApp_ = nullptr;
    QLineEdit* txtFeedbackSubject_ = nullptr;
    QPlainTextEdit* memMessage_ = nullptr;
    QPushButton* SpeedButton1_ = nullptr;
    QLineEdit* txtCurrentVersion_ = nullptr;
    QLineEdit* txtInternetVersion_ = nullptr;
    QLineEdit* txtDownloadURL_ = nullptr;
    QPushButton* btnDirectDownload_ = nullptr;
    QLineEdit* txtAppURL_ = nullptr;
    QPushButton* btnAppURL_ = nullptr;
    QPlainTextEdit* memReleaseNotes_ = nullptr;
    QPushButton* SpeedButton3_ = nullptr;
    QPushButton* btnDownload_ = nullptr;
};

// actHelpAboutExecute: shows the About dialog modally; the update check reads its server from
// the state's settings file.
void ShowAboutDialog(QWidget* parent, const TProjectState& state, TShellServices& shell);

} // namespace mivo
