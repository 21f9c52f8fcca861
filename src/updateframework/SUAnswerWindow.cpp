#include "updateframework/SUAnswerWindow.h"

#include "framework/core/Guard.h"
#include "framework/core/TextControls.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/ShowURL.h"
#include "framework/ui/WindowRegistry.h"
#include "updateframework/ReleaseNotesDocument.h"
#include "updateframework/feed/SUAppcastItemMBS.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <memory>

namespace {

QString ProgramName()
{
    return QCoreApplication::applicationName();
}

// A version from the feed as the window shows it.
QString ShownVersion(const QString &version)
{
    return fw::Shortened(fw::WithoutTextControls(version), fw::MaxLineLength);
}

} // namespace

SUAnswerWindow &SUAnswerWindow::instance()
{
    return fw::Instance<SUAnswerWindow>();
}

SUAnswerWindow::SUAnswerWindow()
    : SUWindow(QStringLiteral("SUAnswerWindow"), 420)
{
    m_heading = new QLabel(this);
    m_heading->setTextFormat(Qt::PlainText);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    // As wide as the window makes it, never wider: fitTitle cuts it short.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_message = new QLabel(this);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_notes = new QTextBrowser(this);
    m_notes->setDocument(new ReleaseNotesDocument(m_notes));
    // Links go to openLink alone.
    m_notes->setOpenLinks(false);
    m_notes->setOpenExternalLinks(false);
    connect(m_notes, &QTextBrowser::anchorClicked, this,
            [this](const QUrl &url) { fw::Guard([&] { openLink(url); }); });
    m_page = new QPushButton(this);
    m_page->setAutoDefault(false);
    connect(m_page, &QPushButton::clicked, this, fw::Guarded([this] { openPage(); }));
    m_close = new QPushButton(this);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, fw::Guarded([this] { accept(); }));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_page);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_title);
    layout->addWidget(m_message);
    layout->addWidget(m_notes);
    layout->addLayout(buttons);
}

void SUAnswerWindow::showUpToDate(const QString &ownVersion, const QString &newestVersion)
{
    const UpdaterTexts &texts = CurrentUpdaterTexts();
    m_pageAddress.clear();
    m_titleLine.clear();
    m_notes->clear();
    present(texts.upToDateHeading.toString().arg(ProgramName()),
            newestVersion.isEmpty()
                ? texts.nothingOffered.toString().arg(ownVersion)
                : texts.upToDate.toString().arg(ownVersion, ShownVersion(newestVersion)));
}

void SUAnswerWindow::showNewer(const SUAppcastItemMBS &item, const QString &ownVersion)
{
    const UpdaterTexts &texts = CurrentUpdaterTexts();
    // Only a secure page is offered to the browser.
    const QUrl page(item.InfoURL(), QUrl::StrictMode);
    m_pageAddress = page.isValid() && page.scheme() == QLatin1String("https") ? page : QUrl();
    // On one line, reading as it is written, and short enough to measure.
    m_titleLine = fw::Shortened(fw::WithoutTextControls(item.Title().simplified()).simplified(),
                                fw::MaxLineLength);
    // A new document, made whole before the notes box lays it out; it takes
    // the place of the one before, which goes (the box deletes only a
    // document of its own).
    auto *notes = new ReleaseNotesDocument(m_notes);
    notes->setNotes(item.ItemDescription().trimmed());
    // The box gives the document its own way of breaking lines.
    m_notes->setWordWrapMode(notes->defaultTextOption().wrapMode());
    const std::unique_ptr<QTextDocument> previous(m_notes->document());
    m_notes->setDocument(notes);
    present(
        texts.newerHeading.toString().arg(ProgramName()),
        texts.newerVersion.toString().arg(ShownVersion(item.DisplayVersionString()), ownVersion));
}

void SUAnswerWindow::showFailure(CheckFailure why)
{
    const UpdaterTexts &texts = CurrentUpdaterTexts();
    m_pageAddress.clear();
    m_titleLine.clear();
    m_notes->clear();
    present(texts.failureHeading.toString(), texts.failure(why));
}

void SUAnswerWindow::present(const QString &heading, const QString &message)
{
    const UpdaterTexts &texts = CurrentUpdaterTexts();
    m_heading->setText(heading);
    m_title->setVisible(!m_titleLine.isEmpty());
    m_message->setText(message);
    m_notes->setVisible(!m_notes->document()->isEmpty());
    m_page->setText(texts.openPage.toString());
    m_page->setVisible(!m_pageAddress.isEmpty());
    m_close->setText(texts.close.toString());
    showInFront();
    fitTitle(); // the window may have kept its size
}

void SUAnswerWindow::resizeEvent(QResizeEvent *event)
{
    SUWindow::resizeEvent(event);
    fitTitle(); // the layout has already given the title its new width
}

void SUAnswerWindow::fitTitle()
{
    m_title->setText(m_title->fontMetrics().elidedText(m_titleLine, Qt::ElideRight,
                                                       m_title->contentsRect().width()));
}

void SUAnswerWindow::openPage()
{
    if (!m_pageAddress.isEmpty() && openInBrowser(m_pageAddress))
        accept();
}

void SUAnswerWindow::openLink(const QUrl &url)
{
    if (url.isValid() && url.scheme() == QLatin1String("https"))
        openInBrowser(url);
}

bool SUAnswerWindow::openInBrowser(const QUrl &url)
{
    if (fw::OpenURL(url))
        return true;
    // The address as plain ASCII, to be copied into a browser by hand.
    const UpdaterTexts &texts = CurrentUpdaterTexts();
    fw::MsgBox(texts.pageNotOpened.toString().arg(QString::fromLatin1(url.toEncoded())),
               fw::MsgIconExclamation, texts.windowTitle.toString());
    return false;
}
