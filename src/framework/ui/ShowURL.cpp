#include "framework/ui/ShowURL.h"

#include <QDesktopServices>

namespace fw {

namespace {

class DesktopUrlOpener : public UrlOpener
{
public:
    void open(const QUrl &url) override { QDesktopServices::openUrl(url); }
};

UrlOpener *g_opener = nullptr;

UrlOpener &opener()
{
    static DesktopUrlOpener desktop;
    return g_opener ? *g_opener : desktop;
}

} // namespace

void SetUrlOpener(UrlOpener *opener)
{
    g_opener = opener;
}

void ShowURL(const QString &address)
{
    opener().open(QUrl(address));
}

} // namespace fw
