/*
 * Holds a release's fields by value and picks the version to show.
 */
#include "updateframework/feed/SUAppcastItemMBS.h"

#include <utility>

SUAppcastItemMBS::SUAppcastItemMBS(Fields fields)
    : m_fields(std::move(fields))
{ }

QString SUAppcastItemMBS::DisplayVersionString() const
{
    // For example, short version "2.1" with version "2104" gives "2.1"; an empty short version
    // gives "2104".
    return m_fields.shortVersionString.isEmpty() ? m_fields.versionString
                                                 : m_fields.shortVersionString;
}
