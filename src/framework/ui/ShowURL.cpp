/*
 * Sends every URL open through one opener: the seam's when one is set, else a desktop one; ShowURL
 * drops the result of OpenURL.
 */
#include "framework/ui/ShowURL.h"

#include <QDesktopServices>

namespace fw {

Overridable<UrlOpener *> UrlOpenerSeam;

namespace {

class DesktopUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

UrlOpener &opener()
{
    static DesktopUrlOpener desktop;
    // The seam is read on each call, so a fake set later takes effect.
    UrlOpener *opener = UrlOpenerSeam.get();
    return opener ? *opener : desktop;
}

} // namespace

void ShowURL(const QString &address)
{
    OpenURL(QUrl(address));
}

bool OpenURL(const QUrl &url)
{
    return opener().open(url);
}

} // namespace fw
