#include "dialogs/PrefsDlg.h"

#include "framework/WindowRegistry.h"

#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>

PrefsDlg &PrefsDlg::instance()
{
    return fw::Instance<PrefsDlg>();
}

PrefsDlg::PrefsDlg()
{
    setObjectName(QStringLiteral("PrefsDlg"));
    setModal(true);
    resize(539, 282);

    m_GBScaling = new QGroupBox(this);
    m_GBScaling->setObjectName(QStringLiteral("GBScaling"));
    m_RBInch = new QRadioButton(m_GBScaling);
    m_RBInch->setObjectName(QStringLiteral("RBInch"));
    m_RBmm = new QRadioButton(m_GBScaling);
    m_RBmm->setObjectName(QStringLiteral("RBmm"));

    m_Line1 = new QFrame(this);
    m_Line1->setObjectName(QStringLiteral("Line1"));
    m_Line1->setFrameShape(QFrame::HLine);
    m_Line1->setStyleSheet(QStringLiteral("color: red"));
    m_Line1->setGeometry(20, 200, 500, 1);
}
