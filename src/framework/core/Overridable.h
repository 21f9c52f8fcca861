#pragma once

#include <type_traits>
#include <utility>

namespace fw {

template<class T>
class ScopedOverride;

// A process-wide service that tests replace. It holds the service in force,
// empty (nullptr, an empty function, nullopt) until a ScopedOverride replaces
// it for the override's lifetime; what empty stands for is said where the
// service is declared.
template<class T>
class Overridable
{
public:
    constexpr Overridable() = default;
    Overridable(const Overridable &) = delete;
    Overridable &operator=(const Overridable &) = delete;

    // The service in force.
    const T &get() const { return m_value; }

private:
    friend class ScopedOverride<T>;
    T m_value {};
};

// Puts a service in force from its construction to its destruction, which
// puts back the one it replaced. Overrides of one service nest: each ends
// before the one it replaced.
template<class T>
class ScopedOverride
{
public:
    [[nodiscard]] ScopedOverride(Overridable<T> &seam, std::type_identity_t<T> value)
        : m_seam(seam)
        , m_previous(std::exchange(seam.m_value, std::move(value)))
    { }
    ~ScopedOverride() { m_seam.m_value = std::move(m_previous); }
    ScopedOverride(const ScopedOverride &) = delete;
    ScopedOverride &operator=(const ScopedOverride &) = delete;

private:
    Overridable<T> &m_seam;
    T m_previous;
};

} // namespace fw
