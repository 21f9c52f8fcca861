#include "dialogs/PrefsDlg.h"

#include "app/texts/AppTextsModule.h"
#include "app/texts/AutoLangModule.h"
#include "framework/Guard.h"
#include "framework/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

PrefsDlg &PrefsDlg::instance()
{
    return fw::Instance<PrefsDlg>();
}

PrefsDlg::PrefsDlg()
{
    setObjectName(QStringLiteral("PrefsDlg"));
    setModal(true);
    setWindowTitle(QStringLiteral("Préférences"));
    resize(539, 282);
    CreateControls();
}

void PrefsDlg::CreateControls()
{
    m_GBScaling = new QGroupBox(QStringLiteral("Étalonnage de l'écran"), this);
    m_GBScaling->setObjectName(QStringLiteral("GBScaling"));
    m_GBScaling->setGeometry(14, 149, 512, 81);
    m_RBInch = new QRadioButton(QStringLiteral("Pouces"), m_GBScaling);
    m_RBInch->setObjectName(QStringLiteral("RBInch"));
    m_RBmm = new QRadioButton(QStringLiteral("mm"), m_GBScaling);
    m_RBmm->setObjectName(QStringLiteral("RBmm"));

    m_Line1 = new QFrame(this);
    m_Line1->setObjectName(QStringLiteral("Line1"));
    m_Line1->setFrameShape(QFrame::HLine);
    m_Line1->setStyleSheet(QStringLiteral("color: red"));
    m_Line1->setGeometry(20, 200, 500, 1);

    m_PBOk = new QPushButton(QStringLiteral("Ok"), this);
    m_PBOk->setObjectName(QStringLiteral("PBOk"));
    m_PBOk->setGeometry(132, 242, 80, 20);
    m_PBOk->setDefault(true);
    connect(m_PBOk, &QPushButton::clicked, this, fw::Guarded([this] { PBOk_Action(); }));

    m_PBCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_PBCancel->setObjectName(QStringLiteral("PBCancel"));
    m_PBCancel->setGeometry(308, 242, 80, 20);
    m_PBCancel->setAutoDefault(false);
    connect(m_PBCancel, &QPushButton::clicked, this, fw::Guarded([this] { PBCancel_Action(); }));

    m_PPLangage = new QComboBox(this);
    m_PPLangage->setObjectName(QStringLiteral("PPLangage"));
    m_PPLangage->setGeometry(245, 68, 80, 20);
    // Only the user's choice counts: a refill by code sends no activated.
    connect(m_PPLangage, &QComboBox::activated, this, fw::Guarded([this] { PPLangage_Change(); }));

    m_STLangage = new QLabel(QStringLiteral("Choix du langage"), this);
    m_STLangage->setObjectName(QStringLiteral("STLangage"));
    m_STLangage->setGeometry(214, 44, 143, 20);
    m_STLangage->setAlignment(Qt::AlignCenter);

    m_CBUpdAtStart = new QCheckBox(QStringLiteral("Sans_titre"), this);
    m_CBUpdAtStart->setObjectName(QStringLiteral("CBUpdAtStart"));
    m_CBUpdAtStart->setGeometry(45, 14, 306, 20);
}

void PrefsDlg::ShowModal()
{
    exec();
}

void PrefsDlg::PBOk_Action()
{
    Ok = true;
    hide();
}

void PrefsDlg::PBCancel_Action()
{
    Ok = false;
    hide();
}

void PrefsDlg::reject()
{
    fw::Guard([this] { PBCancel_Action(); });
}

void PrefsDlg::PPLangage_Change()
{
    const int row = m_PPLangage->currentIndex();
    if (row == 0) {
        AppLanguage = AutoLanguage();
    } else {
        LanguageIsAutomatic = false;
        AppLanguage = row - 1;
    }
    FixeLangage();
}

void PrefsDlg::FixeLangage()
{
    SetAppTexts();
    setWindowTitle(TxtPreferences);
    m_GBScaling->setTitle(TxtScreenCalibration);
    m_RBmm->setText(TxtMm);
    m_RBInch->setText(TxtInches);
    FillLanguagePopup();
    m_STLangage->setText(TxtLangageChoice);
}

void PrefsDlg::Init()
{
    for (QWidget *control : {static_cast<QWidget *>(m_PPLangage), static_cast<QWidget *>(m_PBOk),
                             static_cast<QWidget *>(m_PBCancel)})
        control->resize(control->width(), StdControlHeight);
    FillLanguagePopup();
    setWindowTitle(TxtPreferences);
    m_GBScaling->setTitle(TxtScreenCalibration);
    m_STLangage->setText(TxtLangageChoice);
}

void PrefsDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fw::Guard([this] { Init(); });
}

void PrefsDlg::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        fw::Guard([this] { Init(); });
}
