// The plate panel of the editor window: a boiler-plate file is edited one plate at a time. The
// list lbBoiler names the plates of the file; the plate switch (a click on the list) stores the
// plate on screen into its section "Plate_" + name and shows the clicked one; the tool bar adds,
// deletes and stores plates. The window creates the list and the tool bar, hands them over and
// calls the operations below from its LoadFile, SaveFile, New and timer.
#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "base/text_helpers.h"
#include "ui/editor/plate_host.h"

class QAction;
class QListWidget;
class QToolBar;
class QWidget;

namespace mivo {

class TEditorDocument;

class TBoilerPlatePanel : public QObject {
    Q_OBJECT
public:
    // Connects the buttons btnAddBoiler, btnDeleteBoiler and btnSaveBoiler of `tbBoiler`
    // (their actions are named "act" + the button's name; missing ones are added) and listens
    // to `lbBoiler`; the window keeps owning both. The plates are edited in `document`; `host`
    // takes the window's steps. `window` parents the dialogs and this object.
    TBoilerPlatePanel(QListWidget* lbBoiler, QToolBar* tbBoiler, TEditorDocument& document,
                      TPlateHost& host, QWidget* window);

    // Index in lbBoiler of the plate whose lines are in the editor; -1 when none.
    int CurrentPlate() const { return currentPlate_; }
    // The name of that plate; empty when none.
    std::string CurrentPlateName() const;
    // The editor's text belongs to no plate any more (New, and the start of LoadFile).
    void ForgetPlate() { currentPlate_ = -1; }

    // LoadFile of a boiler-plate file, once the window has made it CurrentFile: lists its plates
    // and shows the first, or warns that the file has none. False when the file could not be
    // read (the error has been shown).
    bool LoadPlates();
    // SaveFile of a boiler-plate file under `path`: stores the plate on screen into CurrentFile,
    // then writes the plate list into `path`. False when a write failed (the error has been
    // shown).
    bool SavePlates(const std::string& path);

    // "Plate: " + index of the selected plate (-1 when none) + " / " + the number of plates,
    // for the section of hdrBoiler that the window's timer refreshes.
    QString HeaderText() const;

    // File > New > "New Boiler Plate File" (Ctrl+Alt+N), for the window's File menu.
    QAction* NewBoilerAction() const { return actFileNewBoiler_; }

public Q_SLOTS:
    // The plate switch.
    void lbBoilerClick();
    void btnAddBoilerClick();
    void btnDeleteBoilerClick();
    void btnSaveBoilerClick();
    void actFileNewBoilerExecute();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void lbBoilerSelectionChanged();
    void lbBoilerItemClicked();

private:
    void PlateSwitch();
    // Selects a row without the list's own signals starting a switch.
    void SelectRow(int row);
    std::string PlateName(int row) const;
    int SelectedRow() const;
    TStringList PlateNames() const;
    void ReportError(const std::exception& error);

    QListWidget* lbBoiler_;
    TEditorDocument& document_;
    TPlateHost& host_;
    QWidget* window_;
    QAction* actFileNewBoiler_;
    int currentPlate_ = -1;
    bool selecting_ = false;
    bool pressOnShownPlate_ = false;
};

} // namespace mivo
