#pragma once

#include "framework/ui/ShowURL.h"
#include "support/CoreFixture.h"

#include <QDialog>

#include <ostream>

#include <functional>
#include <vector>

namespace fw {
class ImageWell;
}

// Texts in test messages as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Records the addresses the program asks the desktop to open, for its lifetime.
class FakeUrlOpener : public fw::UrlOpener
{
public:
    bool open(const QUrl &url) override
    {
        opened.push_back(url.toString());
        return true;
    }

    std::vector<QString> opened;

private:
    const fw::ScopedOverride<fw::UrlOpener *> m_inForce {fw::UrlOpenerSeam, this};
};

// A started application (see CoreFixture) whose links go to a fake opener.
class DialogFixture : public CoreFixture
{
protected:
    // Runs command, which shows dialog modally; while it is shown and active,
    // runs user, which must close it.
    static void whileShown(QDialog &dialog, const std::function<void()> &command,
                           const std::function<void()> &user);

    // Switches to another window and back to the dialog.
    static void reactivate(QWidget &dialog);

    // Nothing clipped, nothing overlapping, and the program's picture whole in
    // its well.
    static void expectLegible(const QWidget *window, const fw::ImageWell *well);

    // Puts the interface into a language (0, 1, 2) as the Preferences
    // pop-up does.
    static void useLanguage(int language);

    FakeUrlOpener urls;
};
