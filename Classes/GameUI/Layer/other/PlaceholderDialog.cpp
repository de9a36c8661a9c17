/*
 * Stands in for a screen and lets a tap or a caller choose one of its ways out. The ways come from
 * two sources: those given through addWay, or, while there are none, those PlaceholderWays lists
 * for the node's name. Taps and takeFirstWay both end in takeWay, which runs the choice and keeps
 * the dialog alive meanwhile. Leaving the stage emits "screen_removed" with the name.
 */
#include "GameUI/Layer/other/PlaceholderDialog.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/other/PlaceholderWays.h"
#include "Service/Game/BattleService.h"

#include "engine/base/EventTap.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

PlaceholderDialog* PlaceholderDialog::create(const std::string& screenName)
{
    auto* dialog = new PlaceholderDialog();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->setName(screenName);
    // Must follow setName, because the ways are looked up by the node's name.
    dialog->takeNamedWays();
    dialog->autorelease();
    return dialog;
}

PlaceholderDialog* PlaceholderDialog::findShown(const std::string& name)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* found = scene ? scene->getChildByName(name) : nullptr;
    if (!found) {
        engine::Node* layer = BattleService::getInstance()->getBattleLayer();
        found = layer ? layer->getChildByName(name) : nullptr;
    }
    // A node of that name but of another class gives null as well.
    return dynamic_cast<PlaceholderDialog*>(found);
}

void PlaceholderDialog::takeNamedWays()
{
    if (!PlaceholderWays::choicesOf(getName()).empty() && !isTouchEnabled()) setTouchEnabled(true);
}

void PlaceholderDialog::onExit()
{
    engine::EventTap::getInstance()->emit("screen_removed", {{"name", engine::Value(getName())}});
    engine::Layer::onExit();
}

void PlaceholderDialog::addWay(const std::string& name, Way way)
{
    _ways.emplace_back(name, std::move(way));
    if (!isTouchEnabled()) setTouchEnabled(true);
}

bool PlaceholderDialog::takeWay(const std::string& name)
{
    // One added way is enough to hide all the ways of the screen's name. The reference is held
    // because a way may call close(), and the parent's reference can be the last one.
    if (_ways.empty()) {
        retain();
        const bool taken = PlaceholderWays::take(*this, name);
        release();
        return taken;
    }
    // The first match wins when two ways share a name. The function is copied before it runs, so a
    // way that adds further ways can regrow _ways without destroying itself.
    for (const auto& [wayName, way] : _ways) {
        if (wayName != name) continue;
        // The way may close screens around this one; this one stays alive until it is done.
        Way chosen = way;
        retain();
        if (chosen()) removeFromParent();
        release();
        return true;
    }
    return false;
}

bool PlaceholderDialog::takeFirstWay()
{
    const std::vector<std::string> names = getWayNames();
    return !names.empty() && takeWay(names.front());
}

std::vector<std::string> PlaceholderDialog::getWayNames() const
{
    if (_ways.empty()) return PlaceholderWays::choicesOf(getName());
    std::vector<std::string> names;
    for (const auto& way : _ways) names.push_back(way.first);
    return names;
}

void PlaceholderDialog::close()
{
    if (getParent()) removeFromParent();
}

bool PlaceholderDialog::onTouchBegan(engine::Touch*, engine::Event*)
{
    // Hidden or without ways, the dialog declines the touch, so no tap is taken.
    return isVisible() && !getWayNames().empty();
}

void PlaceholderDialog::onTouchEnded(engine::Touch*, engine::Event*)
{
    takeFirstWay();
}
