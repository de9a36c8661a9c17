/*
 * Prepares sound and the glow skeleton on top of the screen kit, then reads results back from
 * three places: labels by path, effects from the event stream and gold from the reward pop-ups on
 * the scene.
 */
#include "ProgressScreensFixture.h"

#include "GameUI/Layer/other/GetDialog.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/SoundService.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace testsupport {

void ProgressScreensFixture::SetUp()
{
    ScreenKit::SetUp();
    DragonBoneManager::getInstance()->loadRes("effect/huode_1/huode_1", "huode_1");
    SoundService::getInstance();
    SoundService::setSwitches(false, true);
}

void ProgressScreensFixture::TearDown()
{
    SoundService::setSwitches(false, false);
    ScreenKit::TearDown();
}

std::string ProgressScreensFixture::text(const std::string& path)
{
    auto* label = dynamic_cast<engine::Label*>(find(path));
    // Fails the test without stopping it, and the empty string then keeps the caller from using a
    // null label.
    EXPECT_NE(label, nullptr) << path << " is no label";
    return label ? label->getString() : "";
}

std::vector<std::string> ProgressScreensFixture::effectsPlayed() const
{
    std::vector<std::string> names;
    for (const engine::EventFields& fields : eventsNamed("sound")) {
        if (field(fields, "kind").asString() == "effect") names.push_back(field(fields, "name").asString());
    }
    return names;
}

std::vector<std::string> ProgressScreensFixture::goldShown()
{
    std::vector<std::string> amounts;
    // Looks at direct children in their present order, so a pop-up already removed adds no amount.
    for (engine::Node* child : scene()->getChildren()) {
        if (auto* reward = dynamic_cast<GetDialog*>(child)) amounts.push_back(reward->getGoldLabel()->getString());
    }
    return amounts;
}

} // namespace testsupport
