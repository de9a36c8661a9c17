// The room row's heroes: their figures walking about, the slot icons and the hero choice.
#include "GameUI/Layer/addtional/AdditionalLayer.h"

#include "Dao/ClubDao.h"
#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/addtional/Additional_HeroDialog.h"
#include "Model/RoleInfo.h"
#include "Model/UserClub.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/SceneManager.h"
#include "Util/UtilMath.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kEmptyArtTag = 1;
constexpr int kIconTag = 2;

int randomSeconds()
{
    return UtilMath::getRandInRange(1, 10);
}

// `format` must contain exactly one int conversion. Results longer than 63 characters are cut by
// snprintf.
std::string formatted(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

} // namespace

// Slots count from 1 but the arrays from 0, so slot 1 reads _heroNodes[0]. Slots such as 0 or 6
// give null.
engine::Node* AdditionalLayer::getHeroNode(int slot) const
{
    return slot >= 1 && slot <= kSlots ? _heroNodes[static_cast<std::size_t>(slot - 1)] : nullptr;
}

void AdditionalLayer::removeHeroes()
{
    // Taken by reference so that the array entry itself is cleared. The array does not retain the
    // nodes, and a leftover pointer would both dangle in walk() and make addRoleToRoom treat the
    // slot as occupied.
    for (engine::Node*& container : _heroNodes) {
        if (container) container->removeFromParent();
        container = nullptr;
    }
}

void AdditionalLayer::addAllRoleToRoom()
{
    if (!_userClub) return;
    _walkSpeed = DictionaryDao::getInstance()->findInfoFloatValue("idle_move_speed");
    bool filled = false;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int heroId = heroInSlot(slot);
        if (heroId <= 0) continue;
        // Follows the stored hero id, not the figure: it is set before addRoleToRoom, which may
        // return without adding one.
        filled = true;
        addRoleToRoom(heroId, slot);
    }
    // The start time is stored as text, and atoll gives 0 for text without a leading number, so
    // that also counts as a stopped clock.
    const bool clockStopped = std::atoll(_userClub->getStartTime().c_str()) == 0;
    // Only a change of state is written. The first hero in an empty room starts the clock at the
    // present time, and an emptied room resets it to "0". In the other cases the stored time must
    // stay untouched, because the production credited for time away is counted from it.
    if (filled && clockStopped) {
        _userClub->setStartTime(ClubDao::netSecondsText());
        saveRoom();
    } else if (!filled && !clockStopped) {
        _userClub->setStartTime("0");
        saveRoom();
    }
}

void AdditionalLayer::addRoleToRoom(int heroId, int slot)
{
    // An occupied slot is left alone, so calling this again does not stack a second figure; to
    // replace a hero, call removeHeroes first.
    if (slot < 1 || slot > kSlots || getHeroNode(slot) || !roleNode) return;
    RoleInfo* hero = RoleDao::getInstance()->getRoleInfoById(heroId);
    if (!hero) {
        ENGINE_TRACE("AdditionalLayer: no RoleInfo row %d, slot %d of room %d stays empty", heroId, slot, _indexNum);
        return;
    }
    // Loads the hero's resources before the armature is built from them by name.
    BattleService::getInstance()->loadUIRoleRes(hero);
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* armature = skeletons->buildArmature(hero->getArmatureUIRes());
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(armature);
    if (!display) return;
    engine::Layer* container = engine::Layer::create();
    // With the anchor at the bottom centre, the container's position marks the middle of the
    // figure's base, and the mirroring in walk() turns it in place.
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    const engine::Size box = display->getSlotBoundingBox("slot_boundingBox").size;
    container->setContentSize(box);
    display->setPosition(engine::Vec2(box.width * 0.5f, 0.0f));
    container->addChild(display);
    // The random start lies within the walking range of 60 to 660, so a new hero does not begin
    // beyond a turning point.
    container->setPosition(engine::Vec2(static_cast<float>(UtilMath::getRandInRange(60, 659)), 0.0f));
    roleNode->addChild(container);
    _heroNodes[static_cast<std::size_t>(slot - 1)] = container;
    skeletons->addClock(armature, DragonBoneManager::CLOCK_JLB);
    armature->getAnimation()->play("idle_ui_1", -1);
    if (UtilMath::getRandInRange(0, 1) != 0) addRoomEffect(display);
    // Drawn separately for each slot, 1 to 10 seconds each, so the heroes do not move in step.
    _pauseTimes[static_cast<std::size_t>(slot - 1)] = static_cast<float>(randomSeconds());
    _walkTimes[static_cast<std::size_t>(slot - 1)] = static_cast<float>(randomSeconds());
}

void AdditionalLayer::addRoomEffect(engine::Node* display)
{
    // Rooms share five effects in rotation, numbered 1 to 5: room 7 gives 2, and room 10 gives 5
    // instead of the remainder 0. For kind 2 the path becomes "effect/jlb_2/jlb_2".
    const int kind = _indexNum % 5 == 0 ? 5 : _indexNum % 5;
    const std::string name = formatted("jlb_%d", kind);
    const std::string path = "effect/" + name + "/" + name;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeletons->loadRes(path.c_str(), name.c_str());
    skeleton::Armature* effect = skeletons->buildArmature(name);
    skeleton::ArmatureDisplay* effectDisplay = skeletons->getDisplay(effect);
    if (!effectDisplay) return;
    char animation[32];
    std::snprintf(animation, sizeof(animation), "wait_%d_%d", UtilMath::getRandInRange(1, 3),
                  UtilMath::getRandInRange(1, 3));
    effect->getAnimation()->play(animation, -1);
    display->addChild(effectDisplay, 100);
    skeletons->addClock(effect, DragonBoneManager::CLOCK_JLB);
}

void AdditionalLayer::update(float dt)
{
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (getHeroNode(slot)) walk(slot, dt);
    }
}

// Runs one hero's cycle: the pause counts down first, then the walking time, and when both are
// used up new ones are drawn. With a pause of 3 and a walk of 5 the hero stands for 3 s and then
// moves for 5 s.
void AdditionalLayer::walk(int slot, float dt)
{
    engine::Node* container = getHeroNode(slot);
    float& pause = _pauseTimes[static_cast<std::size_t>(slot - 1)];
    float& walking = _walkTimes[static_cast<std::size_t>(slot - 1)];
    if (pause > 0.0f) {
        pause -= dt;
    } else if (walking > 0.0f) {
        // scaleX is 1 or -1 and doubles as the direction. The factor dt * 60 makes the speed a
        // distance per sixtieth of a second: speed 1.5 with dt 1/30 moves 3 points.
        container->setPositionX(container->getPositionX() + _walkSpeed * container->getScaleX() * (dt * 60.0f));
        walking -= dt;
    } else {
        pause = static_cast<float>(randomSeconds());
        walking = static_cast<float>(randomSeconds());
    }
    // Beyond an edge the direction is set, not toggled, so a hero still outside on the next frame
    // keeps heading back in.
    if (container->getPositionX() > kWalkRight) container->setScaleX(-1.0f);
    if (container->getPositionX() < kWalkLeft) container->setScaleX(1.0f);
}

// ---- hero choice

void AdditionalLayer::updateHeroIcon()
{
    for (int slot = 1; slot <= kSlots; ++slot) {
        engine::ControlButton* button = roleControl(slot);
        if (!button) continue;
        const int heroId = heroInSlot(slot);
        engine::Node* emptyArt = button->getChildByTag(kEmptyArtTag);
        auto* icon = dynamic_cast<engine::Sprite*>(button->getChildByTag(kIconTag));
        if (emptyArt) emptyArt->setVisible(heroId < 1);
        if (!icon) continue;
        icon->setVisible(heroId >= 1);
        if (heroId >= 1) icon->setSpriteFrame(formatted("role_%d.png", heroId));
    }
}

void AdditionalLayer::chooseHero(engine::Ref* payload)
{
    if (!isProducing() || !payloadIs(payload, _indexNum, true)) return;
    changeTimeLine(kTimelineRole);
    updateHeroIcon();
    _choosing = true;
}

void AdditionalLayer::resumeChooseHero(engine::Ref* payload)
{
    // The choice state is dropped whatever the payload says; only the redraw depends on it
    // matching this room.
    _chosenSlot = 0;
    _choosing = false;
    if (payloadIs(payload, _indexNum, true)) initUI();
}

void AdditionalLayer::selectChangeHero(engine::Ref* payload)
{
    if (!payloadIs(payload, _roomId, false)) return;
    // The old figures have to go first, since addRoleToRoom skips occupied slots. The yield comes
    // last because it depends on the heroes now in the room.
    removeHeroes();
    addAllRoleToRoom();
    updateHeroIcon();
    _chosenSlot = 0;
    calculationYield();
}

void AdditionalLayer::onRole(int slot)
{
    // Slot taps count only between chooseHero and resumeChooseHero. The slot is stored first
    // because openHeroDialog reads it from the member.
    if (!_choosing) return;
    _chosenSlot = slot;
    openHeroDialog();
}

void AdditionalLayer::openHeroDialog()
{
    Additional_HeroDialog* picker = Additional_HeroDialog::createInstance();
    if (!picker) return;
    SceneManager::getInstance()->addNodeToScene("Additional_HeroDialog", picker);
    // Without a valid slot the picker gets hero id 0, meaning none; this also keeps heroInSlot
    // from being asked for a slot outside 1 to 5.
    const bool slotChosen = _chosenSlot >= 1 && _chosenSlot <= kSlots;
    picker->initData(_indexNum, slotChosen ? heroInSlot(_chosenSlot) : 0, _chosenSlot);
}
