/*
 * Compares sizes side by side with an absolute tolerance, inclusive at the limit.
 */
#include "engine/base/Size.h"

#include <cmath>

namespace engine {

bool Size::equals(const Size& o) const
{
    constexpr float tolerance = 1e-5f;
    return std::fabs(width - o.width) <= tolerance && std::fabs(height - o.height) <= tolerance;
}

} // namespace engine
