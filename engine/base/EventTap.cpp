/*
 * Builds the shared event tap on the first getInstance call.
 */
#include "engine/base/EventTap.h"

namespace engine {

EventTap* EventTap::getInstance()
{
    static EventTap* tap = new EventTap();
    return tap;
}

} // namespace engine
