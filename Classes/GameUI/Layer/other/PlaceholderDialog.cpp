#include "GameUI/Layer/other/PlaceholderDialog.h"

PlaceholderDialog* PlaceholderDialog::create(const std::string& screenName)
{
    auto* dialog = new PlaceholderDialog();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->setName(screenName);
    dialog->autorelease();
    return dialog;
}

void PlaceholderDialog::addWay(const std::string& name, Way way)
{
    _ways.emplace_back(name, std::move(way));
    if (!isTouchEnabled()) setTouchEnabled(true);
}

bool PlaceholderDialog::takeWay(const std::string& name)
{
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

std::vector<std::string> PlaceholderDialog::getWayNames() const
{
    std::vector<std::string> names;
    for (const auto& way : _ways) names.push_back(way.first);
    return names;
}

bool PlaceholderDialog::onTouchBegan(engine::Touch*, engine::Event*)
{
    return !_ways.empty();
}

void PlaceholderDialog::onTouchEnded(engine::Touch*, engine::Event*)
{
    if (!_ways.empty()) takeWay(_ways.front().first);
}
