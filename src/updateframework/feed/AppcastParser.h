#pragma once

#include "updateframework/feed/SUAppcastMBS.h"

#include <QByteArray>

#include <optional>

// Reads an RSS update feed: each item's title, link, description, version and
// short version (as sparkle:version and sparkle:shortVersionString elements of
// the item or attributes of its enclosure; the item's own elements win) and
// the enclosure's sparkle:dsaSignature. An item with no version but a short
// version takes that as its version. Gives nullopt when the text is no
// well-formed RSS document.
std::optional<SUAppcastMBS> ParseAppcast(const QByteArray &feed);
