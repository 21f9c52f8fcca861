#pragma once

#include "updateframework/feed/SUAppcastItemMBS.h"

#include <vector>

// An update feed as read: its releases in the feed's order.
class SUAppcastMBS
{
public:
    SUAppcastMBS() = default;
    explicit SUAppcastMBS(std::vector<SUAppcastItemMBS> items);

    const std::vector<SUAppcastItemMBS> &Items() const { return m_items; }

private:
    std::vector<SUAppcastItemMBS> m_items;
};
