#include "dialogs/AboutDlg.h"

#include "framework/Guard.h"
#include "framework/WindowRegistry.h"

#include <QLabel>
#include <QPushButton>

AboutDlg &AboutDlg::instance()
{
    return fw::Instance<AboutDlg>();
}

AboutDlg::AboutDlg()
{
    setObjectName(QStringLiteral("AboutDlg"));
    setModal(true);
    setWindowTitle(QStringLiteral("À propos"));
    resize(342, 527);

    m_STUpdate = addLabel("STUpdate", QStringLiteral("Pour les mises à jour visiter le site:"),
                          QRect(41, 335, 260, 20), false);
    m_STURL = addLabel("STURL", QStringLiteral("Quorvellia"), QRect(41, 357, 260, 20), true);
    m_STemailTo = addLabel("STemailTo",
                           QStringLiteral("Anregungen und Anmerkungen schreiben Sie bitte an:"),
                           QRect(20, 376, 302, 20), false);
    m_STmailName
        = addLabel("STmailName", QStringLiteral("Quorvellia"), QRect(41, 395, 260, 20), true);

    m_PBOk = new QPushButton(QStringLiteral("Ok"), this);
    m_PBOk->setObjectName(QStringLiteral("PBOk"));
    m_PBOk->setGeometry(131, 487, 80, 20);
    m_PBOk->setDefault(true);
    connect(m_PBOk, &QPushButton::clicked, this, fw::Guarded([this] { PBOk_Action(); }));
}

void AboutDlg::ShowModal()
{
    exec();
}

void AboutDlg::PBOk_Action()
{
    hide();
}

QLabel *AboutDlg::addLabel(const char *name, const QString &text, const QRect &geometry, bool link)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, link ? QColor(0x00, 0x00, 0xFF) : QColor(Qt::black));
    label->setPalette(palette);
    if (link) {
        QFont underlined = label->font();
        underlined.setUnderline(true);
        label->setFont(underlined);
    }
    return label;
}
