/*
 * The releases are moved in by value, keeping the feed's order.
 */
#include "updateframework/feed/SUAppcastMBS.h"

#include <utility>

SUAppcastMBS::SUAppcastMBS(std::vector<SUAppcastItemMBS> items)
    : m_items(std::move(items))
{ }
