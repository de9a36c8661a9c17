/*
 * A path is cut at its slashes and walked downwards, each segment being searched for in the
 * subtree of the node found before it. The walk takes the first match and never goes back to try
 * another. Pressing resolves the path the same way, then sends a tap to the button's centre
 * through the input injector instead of calling its handlers. A temporary binding on the button
 * tells whether the tap really reached it.
 */
#include "GameUI/Base/ScreenPath.h"

#include "GameUI/Base/CCBBase.h"

#include "engine/base/Log.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"

#include <vector>

namespace {

std::vector<std::string> segmentsOf(const std::string& path)
{
    std::vector<std::string> segments;
    std::string::size_type start = 0;
    // The bound includes path.size(), so "A/b/" yields "A", "b" and an empty segment, and an empty
    // path yields one empty segment. An empty segment matches nothing, so such paths fail to
    // resolve.
    while (start <= path.size()) {
        const std::string::size_type slash = path.find('/', start);
        const std::string::size_type end = slash == std::string::npos ? path.size() : slash;
        segments.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return segments;
}

bool isScreenNamed(const engine::Node* node, const std::string& name)
{
    // For a node that is not a screen the cast gives null, and only the general name match
    // remains.
    auto* screen = dynamic_cast<const CCBBase*>(node);
    return (screen && screen->getScreenEventName() == name) || ScreenPath::answersTo(node, name);
}

// Pre-order, children in order; the node itself is not looked at.
template <typename Match> engine::Node* firstBelow(engine::Node* root, const Match& match)
{
    for (engine::Node* child : root->getChildren()) {
        if (match(child)) return child;
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over the second child itself.
        if (engine::Node* found = firstBelow(child, match)) return found;
    }
    return nullptr;
}

// Keeps an object alive only as the target of the probe's binding.
class PressProbe : public engine::Ref {};

} // namespace

bool ScreenPath::answersTo(const engine::Node* node, const std::string& segment)
{
    // Without the empty check, an empty segment would match any node whose name is empty.
    return !segment.empty() && (node->getName() == segment || node->getLayoutMember() == segment ||
                                node->getLayoutSelector() == segment);
}

ScreenPath::Found ScreenPath::find(const std::string& path)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return {nullptr, "no running scene for \"" + path + "\""};
    return findBelow(scene, path);
}

ScreenPath::Found ScreenPath::findBelow(engine::Node* root, const std::string& path)
{
    const std::vector<std::string> segments = segmentsOf(path);
    engine::Node* node = root;
    std::string walked;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::string& segment = segments[i];
        engine::Node* next = nullptr;
        if (!segment.empty()) {
            if (i == 0) {
                next = firstBelow(node, [&segment](const engine::Node* n) { return isScreenNamed(n, segment); });
            } else {
                next = firstBelow(node, [&segment](const engine::Node* n) { return answersTo(n, segment); });
            }
        }
        if (!next) {
            std::string where = walked.empty() ? "the running scene" : "\"" + walked + "\"";
            // If "Shop/list/buy" fails at its last segment, the message says there is no "buy" in
            // "Shop/list".
            return {nullptr, "path \"" + path + "\": no \"" + segment + "\" in " + where};
        }
        walked += (walked.empty() ? "" : "/") + segment;
        // The choice is final: if two nodes are called "a" and only the second holds "b",
        // "Screen/a/b" does not resolve.
        node = next;
    }
    return {node, ""};
}

ScreenPath::Press ScreenPath::press(const std::string& path)
{
    Press result;
    Found found = find(path);
    // The cast also gives null for a null node, so an unresolved path and a node that is no button
    // share the branch below; the first keeps the error from the search.
    auto* button = dynamic_cast<engine::ControlButton*>(found.node);
    if (!button) {
        if (found.node) found.error = "path \"" + path + "\" names no button";
        ENGINE_TRACE("press: %s", found.error.c_str());
        return result;
    }
    result.found = true;
    const engine::Size size = button->getContentSize();
    result.point = button->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    // The probe's binding comes after the screen's own, so it hears touch-up-inside even when a
    // handler closes the screen; the button is kept alive for the tap to unbind it afterwards.
    button->retain();
    auto* probe = new PressProbe();
    bool fired = false;
    button->addTargetWithActionForControlEvents(
        probe, [&fired](engine::Ref*, engine::Control::EventType) { fired = true; },
        engine::Control::EventType::TOUCH_UP_INSIDE);
    // The tap has to run its handlers before it returns, because the flag is read and the probe
    // unbound right after it.
    result.accepted = engine::Director::getInstance()->getInputInjector()->tap(result.point);
    // The binding refers to a local variable of this call, so it must be gone before the call
    // returns.
    button->removeTargetWithActionForControlEvents(probe, static_cast<int>(engine::Control::EventType::TOUCH_UP_INSIDE));
    probe->release();
    button->release();
    result.fired = fired;
    return result;
}
