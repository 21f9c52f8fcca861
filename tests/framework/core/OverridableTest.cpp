#include "framework/core/Overridable.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

fw::Overridable<std::optional<int>> g_number;
fw::Overridable<std::function<std::string()>> g_greeting {[] { return std::string("hello"); }};

} // namespace

TEST(Overridable, AnOverrideHoldsForItsScopeAndPutsBackTheValueItReplaced)
{
    EXPECT_EQ(g_greeting.get()(), "hello");
    {
        const fw::ScopedOverride greeting(g_greeting, [] { return std::string("hi"); });
        EXPECT_EQ(g_greeting.get()(), "hi");
    }
    EXPECT_EQ(g_greeting.get()(), "hello");
}

TEST(Overridable, NestedOverridesPutBackEachPreviousValueInTurn)
{
    EXPECT_EQ(g_number.get(), std::nullopt);
    {
        const fw::ScopedOverride outer(g_number, 1);
        {
            const fw::ScopedOverride middle(g_number, 2);
            {
                const fw::ScopedOverride inner(g_number, std::nullopt);
                EXPECT_EQ(g_number.get(), std::nullopt);
            }
            EXPECT_EQ(g_number.get(), 2);
        }
        EXPECT_EQ(g_number.get(), 1);
    }
    EXPECT_EQ(g_number.get(), std::nullopt);
}
