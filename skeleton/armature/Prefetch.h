#pragma once

#include <cstddef>

namespace skeleton {

// Asks the processor to bring every cache line of `*object` in: a hint that never faults, so a
// pointer to an object that has gone meanwhile does no harm.
template <typename T>
inline void prefetchObject(const T* object)
{
    constexpr std::size_t kLine = 64;
    const char* first = reinterpret_cast<const char*>(object);
    for (std::size_t at = 0; at < sizeof(T); at += kLine) __builtin_prefetch(first + at);
    __builtin_prefetch(first + sizeof(T) - 1);
}

} // namespace skeleton
