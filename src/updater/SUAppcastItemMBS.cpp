/*
 * Keeps an item's fields, replacing an empty displayed version with the compared one.
 */
#include "updater/SUAppcastItemMBS.h"

#include <utility>

SUAppcastItemMBS::SUAppcastItemMBS(Fields fields)
    : m_fields(std::move(fields))
{
    if (m_fields.displayVersionString.isEmpty())
        m_fields.displayVersionString = m_fields.versionString;
}
