#pragma once

#include "updateframework/SUWindow.h"
#include "updateframework/UpdaterTexts.h"

#include <QUrl>

class QLabel;
class QPushButton;
class QTextBrowser;
class SUAppcastItemMBS;

// The answer of an interactive check: the program is up to date, a newer
// version exists (its title, version and notes, and a button that opens its
// web page), or the check failed and why. The title stands as plain text on
// one line, cut short with an ellipsis when the window is too narrow for it;
// the title and the version show without the characters that would break
// their line or change the order in which they read (fw::IsTextControl),
// with at most a few marks on one letter, and cut after fw::MaxLineLength
// characters before anything measures them. The notes stand in a box that
// scrolls, formatted when they are written in HTML within the limits of
// ReleaseNotesDocument.h, without pictures, as plain text otherwise; a link
// in them opens in the browser when clicked, and only for an HTTPS address.
// The page opens with the desktop's browser (fw::OpenURL); where none can be
// started, a message box says so with the page's address, and the window
// stays.
class SUAnswerWindow : public SUWindow
{
    Q_OBJECT
public:
    // The single instance, created hidden on first use.
    static SUAnswerWindow &instance();
    SUAnswerWindow();

    // ownVersion is the program's; newestVersion is empty when the feed
    // offers no release at all.
    void showUpToDate(const QString &ownVersion, const QString &newestVersion);
    void showNewer(const SUAppcastItemMBS &item, const QString &ownVersion);
    void showFailure(CheckFailure why);

    QLabel *heading() const { return m_heading; }
    // The newer release's title; hidden when it has none.
    QLabel *title() const { return m_title; }
    QLabel *message() const { return m_message; }
    QTextBrowser *notes() const { return m_notes; }
    QPushButton *pageButton() const { return m_page; }
    QPushButton *closeButton() const { return m_close; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void present(const QString &heading, const QString &message);
    void fitTitle();
    void openPage();
    void openLink(const QUrl &url);
    // Hands the address to the browser; where none can be started, says so.
    bool openInBrowser(const QUrl &url);

    QLabel *m_heading = nullptr;
    QLabel *m_title = nullptr;
    // The title as the feed gives it, on one line.
    QString m_titleLine;
    QLabel *m_message = nullptr;
    QTextBrowser *m_notes = nullptr;
    QPushButton *m_page = nullptr;
    QPushButton *m_close = nullptr;
    QUrl m_pageAddress;
};
