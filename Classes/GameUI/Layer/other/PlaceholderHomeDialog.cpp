/*
 * Gives the placeholder its fixed home screen name and reports its arrival to the event stream.
 */
#include "GameUI/Layer/other/PlaceholderHomeDialog.h"

#include "engine/base/EventTap.h"

PlaceholderHomeDialog* PlaceholderHomeDialog::create()
{
    auto* home = new PlaceholderHomeDialog();
    if (!home->init()) {
        home->release();
        return nullptr;
    }
    home->autorelease();
    return home;
}

bool PlaceholderHomeDialog::init()
{
    if (!PlaceholderDialog::init()) return false;
    // The name comes first, since takeNamedWays searches by it. The base create(), which does both
    // steps for other placeholders, is not used here.
    setName("HomeDialog");
    takeNamedWays();
    return true;
}

void PlaceholderHomeDialog::onEnter()
{
    PlaceholderDialog::onEnter();
    engine::Node* parent = getParent();
    // The parent is reported by name, or as an empty string without one.
    engine::EventTap::getInstance()->emit("screen_added",
                                          {{"name", engine::Value(getName())},
                                           {"z", engine::Value(getLocalZOrder())},
                                           {"parent", engine::Value(parent ? parent->getName() : std::string())}});
}
