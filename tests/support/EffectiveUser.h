#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

// Runs what with this effective user id, then takes the one before back,
// however what ends (a failed assertion, an exception).
template<typename What>
void AsUser(uid_t user, What what)
{
    const struct Restore
    {
        uid_t before = ::geteuid();
        ~Restore()
        {
            if (::geteuid() != before && ::seteuid(before) != 0)
                ADD_FAILURE() << "cannot take the effective user " << before << " back";
        }
    } restore;
    if (user != restore.before) {
        ASSERT_EQ(::seteuid(user), 0) << "cannot give up root for this test";
    }
    what();
}
