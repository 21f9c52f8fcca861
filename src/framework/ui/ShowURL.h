#pragma once

#include "framework/core/Overridable.h"

#include <QUrl>

namespace fw {

// Opens addresses (web pages, mail links) with the desktop's handler. One
// opener serves the whole program; tests put a fake in force.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // False when no handler could be started for the address (no browser,
    // say).
    virtual bool open(const QUrl &url) = 0;
};

// The opener in force (not owned); nullptr stands for the desktop's.
extern Overridable<UrlOpener *> UrlOpenerSeam;

// Hands the address to the opener. Nothing is reported: an address that
// cannot be opened changes nothing.
void ShowURL(const QString &address);

// Hands the address to the opener; false when no handler could be started
// for it, for callers that tell the user so.
bool OpenURL(const QUrl &url);

} // namespace fw
