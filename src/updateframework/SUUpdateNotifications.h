#pragma once

class SUAppcastItemMBS;
class SUAppcastMBS;

// What a check tells the updater that started it, in the order it learns it:
// the feed has been read, then either a newer version exists or none does.
class SUUpdateNotifications
{
public:
    virtual void appcastLoaded(const SUAppcastMBS &appcast) = 0;
    virtual void validUpdateFound(const SUAppcastItemMBS &item) = 0;
    virtual void noUpdateFound() = 0;

protected:
    ~SUUpdateNotifications() = default;
};
