#pragma once

#include "framework/ui/WindowEvents.h"

#include <QDialog>

class CombiEditNumStd;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace fw {
class ImageWell;
}

// The Preferences dialog: the number of rabbits, the interface language
// (applied to the whole application the moment the user picks it), the update
// check at start, OK and Cancel, and a screen-calibration group that stays
// hidden. The caller puts the values in, shows the dialog and takes the values
// back after OK; the dialog knows nothing of the preferences file or the game.
class PrefsDlg : public QDialog, public fw::WindowEvents
{
    Q_OBJECT
public:
    // The single instance, created hidden on first use.
    static PrefsDlg &instance();
    PrefsDlg();

    // The screen-calibration group, which stays hidden.
    QGroupBox *GBScaling() const { return m_GBScaling; }
    QRadioButton *RBInch() const { return m_RBInch; }
    QRadioButton *RBmm() const { return m_RBmm; }
    QFrame *Line1() const { return m_Line1; }

    QPushButton *PBOk() const { return m_PBOk; }
    QPushButton *PBCancel() const { return m_PBCancel; }
    QComboBox *PPLangage() const { return m_PPLangage; }
    QLabel *STLangage() const { return m_STLangage; }
    fw::ImageWell *ImageWell1() const { return m_ImageWell1; }
    QCheckBox *CBUpdAtStart() const { return m_CBUpdAtStart; }
    // The number of rabbits: its legend below the field, the arrows on the left.
    CombiEditNumStd *CombiEditNumStd1() const { return m_CombiEditNumStd1; }

    // Set by OK (true) and Cancel (false) only: the caller clears it before showing.
    bool Ok = false;
    // Put in by the caller before showing and handed back unchanged.
    double Longueur = 0.0;
    bool MayChange = false;
    // The calibration unit: 0 millimetres, 1 inches; only the radio buttons change it.
    int Unit = 0;
    int Orientation = 0;
    // True from the first Init on.
    bool InitWasStarted = false;
    // The number of rabbits: put back into the number field, in black, by
    // every Init and whenever a range message of the field closes, so that
    // the field always shows what OK takes back from it, within the numbers a
    // game may have.
    int NbrPictures = 0;

    // Shows the dialog and returns once OK or Cancel has hidden it.
    void ShowModal();

    void RBInch_Action();
    void RBmm_Action();
    void PBOk_Action();
    void PBCancel_Action();
    // The user chose a row of the language pop-up: applies it at once.
    virtual void PPLangage_Change();
    // The number field refused a number out of range and its message closed.
    void CombiEditNumStd1_RangeMessageClosed();

    void Event_Open() override;
    void Event_Activate() override;

    // The title, captions and language pop-up in the current language, the
    // number of rabbits put back into its field, and the layout of the
    // visible controls with the window's height after the buttons.
    void Init();
    void SelectUnit();
    // Applies the interface language to every text, this dialog's included,
    // and lays the number of rabbits and the buttons out for the new texts.
    void FixeLangage();

    // Escape and the window manager's close act as Cancel.
    void reject() override;

private:
    void CreateControls();
    // The number of rabbits into its field, in black.
    void PutNumberBack();
    // The number of rabbits arranged and centred under the language pop-up,
    // the buttons below it, and the window's height after them.
    void PlaceBelowLanguage();

    QGroupBox *m_GBScaling = nullptr;
    QRadioButton *m_RBInch = nullptr;
    QRadioButton *m_RBmm = nullptr;
    QFrame *m_Line1 = nullptr;
    QPushButton *m_PBOk = nullptr;
    QPushButton *m_PBCancel = nullptr;
    QComboBox *m_PPLangage = nullptr;
    QLabel *m_STLangage = nullptr;
    fw::ImageWell *m_ImageWell1 = nullptr;
    QCheckBox *m_CBUpdAtStart = nullptr;
    CombiEditNumStd *m_CombiEditNumStd1 = nullptr;
};
