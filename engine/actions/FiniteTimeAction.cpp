/*
 * Trims an action list at its first null entry on behalf of derived classes.
 */
#include "engine/actions/FiniteTimeAction.h"

#include "engine/base/Log.h"

namespace engine {

std::vector<FiniteTimeAction*> FiniteTimeAction::untilFirstNull(const std::vector<FiniteTimeAction*>& actions,
                                                                const char* owner)
{
    std::vector<FiniteTimeAction*> kept;
    std::size_t i = 0;
    for (; i < actions.size() && actions[i]; ++i)
        kept.push_back(actions[i]);
    // Looks past the null only to decide on logging: one hit is enough, and trailing nulls alone
    // stay silent.
    for (; i < actions.size(); ++i) {
        if (actions[i]) {
            ENGINE_TRACE("%s: actions after a null entry are ignored", owner);
            break;
        }
    }
    return kept;
}

} // namespace engine
