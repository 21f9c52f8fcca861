/*
 * Tests that ScopedOverride replaces an Overridable's value for exactly its own scope and, when
 * destroyed, puts back the value it replaced. Nesting must therefore unwind one layer at a time,
 * innermost first.
 */
#include "framework/core/Overridable.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// Default-constructed, these hold nullopt and an empty function, which each test checks at its
// start and end.
fw::Overridable<std::optional<int>> g_number;
fw::Overridable<std::function<std::string()>> g_greeting;

} // namespace

TEST(Overridable, AnOverrideHoldsForItsScopeAndPutsBackTheValueItReplaced)
{
    EXPECT_FALSE(g_greeting.get());
    {
        const fw::ScopedOverride hello(g_greeting, [] { return std::string("hello"); });
        EXPECT_EQ(g_greeting.get()(), "hello");
        {
            // Overriding with nullptr empties the function. Leaving the scope must restore the
            // earlier lambda, still callable.
            const fw::ScopedOverride none(g_greeting, nullptr);
            EXPECT_FALSE(g_greeting.get());
        }
        EXPECT_EQ(g_greeting.get()(), "hello") << "the replaced function is put back whole";
    }
    EXPECT_FALSE(g_greeting.get());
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
