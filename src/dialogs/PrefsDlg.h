#pragma once

#include <QDialog>

class QFrame;
class QGroupBox;
class QRadioButton;

// The Preferences dialog.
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

private:
    QGroupBox *m_GBScaling = nullptr;
    QRadioButton *m_RBInch = nullptr;
    QRadioButton *m_RBmm = nullptr;
    QFrame *m_Line1 = nullptr;
};
