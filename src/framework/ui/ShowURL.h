#pragma once

#include <QUrl>

namespace fw {

// Opens addresses (web pages, mail links) with the desktop's handler. One
// opener serves the whole program; tests replace it.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl &url) = 0;
};

// Installs an opener (not owned); nullptr brings back the desktop's.
void SetUrlOpener(UrlOpener *opener);

// Hands the address to the opener. Nothing is reported: an address that
// cannot be opened changes nothing.
void ShowURL(const QString &address);

} // namespace fw
