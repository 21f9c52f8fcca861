#include "framework/ui/ShowURL.h"

#include <QDesktopServices>

namespace fw {

Overridable<UrlOpener *> UrlOpenerSeam;

namespace {

class DesktopUrlOpener : public UrlOpener
{
public:
    void open(const QUrl &url) override { QDesktopServices::openUrl(url); }
};

UrlOpener &opener()
{
    static DesktopUrlOpener desktop;
    UrlOpener *opener = UrlOpenerSeam.get();
    return opener ? *opener : desktop;
}

} // namespace

void ShowURL(const QString &address)
{
    opener().open(QUrl(address));
}

} // namespace fw
