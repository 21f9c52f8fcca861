#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The Preferences dialog: the interface language, applied at once, the update
// check at start, OK and Cancel, and a screen-calibration group that stays
// hidden.
class PrefsDlg : public QDialog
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
    QCheckBox *CBUpdAtStart() const { return m_CBUpdAtStart; }

    // Set by OK (true) and Cancel (false) only: the caller clears it before showing.
    bool Ok = false;
    // Put in by the caller before showing and handed back unchanged.
    double Longueur = 0.0;
    int Unit = 0;
    int Orientation = 0;
    // The number of rabbits.
    int NbrPictures = 0;

    // Shows the dialog and returns once OK or Cancel has hidden it.
    void ShowModal();

    void PBOk_Action();
    void PBCancel_Action();
    // The user chose a row of the language pop-up: applies it at once.
    void PPLangage_Change();

    // Runs when the dialog opens and at every activation: heights, the
    // language pop-up and the captions in the current language.
    void Init();
    // Applies the interface language to every text, this dialog's included.
    void FixeLangage();

    // Escape and the window's close button act as Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void CreateControls();

    QGroupBox *m_GBScaling = nullptr;
    QRadioButton *m_RBInch = nullptr;
    QRadioButton *m_RBmm = nullptr;
    QFrame *m_Line1 = nullptr;
    QPushButton *m_PBOk = nullptr;
    QPushButton *m_PBCancel = nullptr;
    QComboBox *m_PPLangage = nullptr;
    QLabel *m_STLangage = nullptr;
    QCheckBox *m_CBUpdAtStart = nullptr;
};
