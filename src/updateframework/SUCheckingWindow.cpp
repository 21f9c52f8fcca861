/*
 * Builds the window that stands while an interactive check runs and turns its closing into the
 * cancelled signal. The constructor lays out the message, the busy bar and Cancel. present fills
 * in the texts and brings the window to the front. reject closes it and signals only if it was
 * showing.
 */
#include "updateframework/SUCheckingWindow.h"

#include "framework/core/Guard.h"
#include "framework/ui/WindowRegistry.h"
#include "updateframework/UpdaterTexts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

SUCheckingWindow &SUCheckingWindow::instance()
{
    return fw::Instance<SUCheckingWindow>();
}

SUCheckingWindow::SUCheckingWindow()
    : SUWindow(QStringLiteral("SUCheckingWindow"), 360)
{
    m_message = new QLabel(this);
    m_message->setTextFormat(Qt::PlainText);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 0); // busy, with no measure of how far
    m_progress->setTextVisible(false);
    m_cancel = new QPushButton(this);
    m_cancel->setAutoDefault(false);
    // Cancel goes through reject, as Escape and the close box do, so all three end in the same
    // signal.
    connect(m_cancel, &QPushButton::clicked, this, fw::Guarded([this] { reject(); }));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
}

void SUCheckingWindow::present()
{
    // The texts are read again on every present, so a change of interface language shows the next
    // time the window opens.
    const UpdaterTexts &texts = CurrentUpdaterTexts();
    m_message->setText(texts.checking.toString().arg(QCoreApplication::applicationName()));
    m_cancel->setText(texts.cancel.toString());
    showInFront();
}

void SUCheckingWindow::reject()
{
    // Read before QDialog::reject hides the window, since afterwards it would always be false; a
    // reject of a window already hidden stays silent.
    const bool wasVisible = isVisible();
    QDialog::reject();
    if (wasVisible)
        emit cancelled();
}
