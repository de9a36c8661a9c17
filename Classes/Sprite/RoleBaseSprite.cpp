/*
 * Turns a role row into a playable hero and prepares it for each run. init copies the row, builds
 * the skeleton from it and then adds the aim indicator measured on that skeleton, so these steps
 * depend on their order. resetState clears what a former run left, enters the walk-in state and
 * works out attack and aim scale from the level. Skeleton events are routed to the hero's own
 * handlers, and the animation call is guarded so that repeating it does not restart a running
 * animation.
 */
#include "Sprite/RoleBaseSprite.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "Model/ActionFiredBulletsInfo.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Reflect/DataType.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/RegisterSevice.h"
#include "Trigger/FiredBullets.h"
#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ProgressTimer.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"
#include "skeleton/factory/Factory.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const char* const kBoundingSlot = "slot_boundingBox";
const char* const kAimPicture = "armature/movebg.png";
const char* const kUserRoleName = "userRole";
constexpr unsigned char kAimPictureOpacity = 70;
// A radial timer at 16.67 percent shows a 60 degree wedge of the picture.
constexpr float kAimLinePercent = 16.666666f;
constexpr float kAimLineRotation = 90.0f;

// The start-up registration's "role_<id>" names make heroes.
struct RoleRegistrar {
    RoleRegistrar()
    {
        RegisterSevice::setCreator(RegisterSevice::CreatorKind::RoleBaseSprite, &RoleBaseSprite::create);
    }
};
const RoleRegistrar kRegistrar;

RoleInfo* findRoleRow(int heroId)
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) return nullptr;
    // Null stands for no service, no row or a row of another type.
    return dynamic_cast<RoleInfo*>(service->findUniqueByProperty(RoleInfo::CLAZZ, "id", heroId, nullptr, true));
}

int heroLevelOf(const UserRole* row)
{
    // A hero without a user row counts as level 0, the same as one not yet levelled.
    return row ? row->getHeroLevel() : 0;
}

float distance(const skeleton::Bone* a, const skeleton::Bone* b)
{
    // A missing bone gives 0, which setRoleAttAndLine takes as having no ratio to work with.
    return a && b ? a->getGlobalPosition().distance(b->getGlobalPosition()) : 0.0f;
}

void loadRolePart(const char* format, const std::string& res)
{
    if (res.empty()) return;
    char path[256];
    // The format needs exactly two %s, both filled with the same name: "role/%s/%s" and "abc" give
    // "role/abc/abc". Longer paths are cut at 255 characters.
    std::snprintf(path, sizeof(path), format, res.c_str(), res.c_str());
    DragonBoneManager::getInstance()->loadRes(path, res.c_str());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Creation and the pool

engine::Ref* RoleBaseSprite::create(const std::string& name)
{
    auto* hero = new RoleBaseSprite();
    if (hero->init(name)) return hero;
    // Drops the only reference, so a hero whose init failed is destroyed with whatever it had
    // already loaded.
    hero->release();
    return nullptr;
}

RoleBaseSprite* RoleBaseSprite::getForPool(int heroId)
{
    return takeFromPool<RoleBaseSprite>(classKey(CLAZZ, heroId));
}

RoleBaseSprite* RoleBaseSprite::create(int heroId, const engine::ValueMap& properties)
{
    RoleBaseSprite* hero = getForPool(heroId);
    if (hero) hero->resetState(properties);
    return hero;
}

void RoleBaseSprite::putRoleToPool(RoleBaseSprite* hero)
{
    putToPool(hero);
}

std::string RoleBaseSprite::getClassNameById(int heroId)
{
    return classKey(CLAZZ, heroId);
}

std::string RoleBaseSprite::getClassName() const
{
    // The key comes from the row copy and not from heroId; a hero without a row gets the key of id
    // 0.
    return getClassNameById(roleInfo ? roleInfo->getId() : 0);
}

RoleBaseSprite::~RoleBaseSprite()
{
    // The clock must stop advancing an armature whose hero is going away.
    if (armature) DragonBoneManager::getInstance()->removeClock(armature);
    engine::safeRelease(roleInfo);
    engine::safeRelease(slowedSwing);
    dictValues.clear();
}

bool RoleBaseSprite::init(const std::string& name)
{
    // The tests run left to right and stop at the first failure: buildDisplay reads roleInfo,
    // which loadRow sets.
    if (!engine::Layer::init() || !loadRow(name) || !buildDisplay()) {
        ENGINE_TRACE("Role yuanjian:name = %s not find", name.c_str());
        return false;
    }
    setCampType(CAMP_ROLE);
    setPosition(kParkX, kParkY);
    const UserRole* own = RoleDao::getInstance()->getUserRoleByIdInCache(roleInfo->getId());
    // A hero whose user row has choice 2 starts in the level-up skin, as changeRoleSkin(2) would
    // give it.
    if (own && own->getChooseHero() == 2) DragonBoneManager::getInstance()->replaceBone(roleInfo->getLevelUpArmatureRes(), armature);
    // Needs the armature and the content size, both set by buildDisplay.
    drawMove();
    resetRoleState(true);
    setPropertys();
    return true;
}

bool RoleBaseSprite::loadRow(const std::string& name)
{
    const std::size_t prefix = std::strlen(CLAZZ);
    if (name.compare(0, prefix, CLAZZ) != 0) return false;
    DataBaseService* service = DataBaseService::getInstance();
    // The rest of the name is passed on as text: "role_12" looks up "12".
    ModelBase* row = service ? service->findUniqueByProperty(RoleInfo::CLAZZ, "id", name.substr(prefix), nullptr, true)
                             : nullptr;
    if (!row) return false;
    RoleInfo* copy = RoleInfo::createInstance("");
    // The hero keeps its own copy of the row, released in the destructor, so it does not depend on
    // the row object the database service returned.
    copy->copyWithOther(row);
    // The former copy goes only once the new one is filled, so a failed lookup leaves the old row
    // in place.
    engine::safeRelease(roleInfo);
    roleInfo = copy;
    heroId = roleInfo->getId();
    // The bottom-centre anchor is what getShapeBoundingBox assumes when it takes half the width
    // off x and nothing off y.
    setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    setIgnoreAnchorPointForPosition(false);
    setLocalZOrder(kZOrder);
    return true;
}

bool RoleBaseSprite::buildDisplay()
{
    DragonBoneManager* manager = DragonBoneManager::getInstance();
    skeleton::Armature* built = manager->buildArmature(roleInfo->getArmatureRes());
    skeleton::ArmatureDisplay* display = manager->getDisplay(built);
    // Nothing has been attached to the hero up to here, so a failure leaves it without an
    // armature.
    if (!display) return false;
    setArmature(built);
    // The size must be set before the display is placed, because the display's x is half of it:
    // width 80 gives 40.
    setContentSize(display->getSlotBoundingBox(kBoundingSlot).size);
    display->setScale(1.0f);
    engine::EventDispatcher* events = display->getArmatureEventDispatcher();
    events->setEnabled(true);
    // The three listeners hold a bare this, so the display must not send events after the hero is
    // gone.
    events->addCustomEventListener(skeleton::EventObject::COMPLETE,
                                   [this](engine::EventCustom* event) { animationEventHandler(event); });
    events->addCustomEventListener(skeleton::EventObject::FRAME_EVENT,
                                   [this](engine::EventCustom* event) { frameEventHandler(event); });
    // Sound events share the handler of the frame events, which has to tell them apart by the
    // event itself.
    events->addCustomEventListener(skeleton::EventObject::SOUND_EVENT,
                                   [this](engine::EventCustom* event) { frameEventHandler(event); });
    display->setPosition(engine::Vec2(getContentSize().width / 2.0f, 0.0f));
    addChild(display, kDisplayZOrder);
    return true;
}

void RoleBaseSprite::destroy(float)
{
    // The destroy list or the parent may hold the last reference but the owning one.
    retain();
    if (armature) DragonBoneManager::getInstance()->removeClock(armature);
    BattleService::getInstance()->getDestroyArray()->eraseObject(this);
    removeFromParent();
    // One release undoes the retain above, the other gives up the owning reference. The hero may
    // be deleted by the second, so nothing may follow it. It is not filed in the pool here.
    release();
    release();
}

// ---------------------------------------------------------------------------------------------
// Reset for a run

void RoleBaseSprite::resetState(const engine::ValueMap& properties)
{
    // Empty properties keep the dictionary, position, index and scale of the former run; the rest
    // is reset in either case.
    if (!properties.empty()) {
        dictValues = properties;
        const int id = getDictValue("id");
        setPosition(static_cast<float>(getDictValue("x")), static_cast<float>(getDictValue("y")));
        assignIndex(id);
        const int scaleX = getDictValue("scaleX");
        // A scaleX of 0 would flatten the hero to nothing, so it leaves the scale alone; -1
        // mirrors the hero.
        if (scaleX != 0) setScaleX(static_cast<float>(scaleX));
    }
    // destroy takes the armature off its clock, and without this the hero would stand still.
    if (armature) DragonBoneManager::getInstance()->addClock(armature, DragonBoneManager::CLOCK_ROLE);
    addObject(kUserRoleName, this);
    natureType = 1;
    needMove = true;
    initOver = false;
    fireLock = false;
    moveSpeed = roleInfo ? roleInfo->getMoveSpeed() : 0.0f;
    jumping = false;
    attackTarget = nullptr;
    isBoss = false;
    deadFallSpeed = 0.0f;
    gunReturning = false;
    attackHead = false;
    reviveOfferUsed = false;
    aimTime = 0.0f;
    sameTarget = true;
    shotCount = 0;
    attackTypeCount = roleInfo ? roleInfo->getAttackTypeCount() : 0;
    shield = false;
    approachPending = true;
    deadth = false;
    gunAngle = 0.0f;
    gunRadian = 0.0f;
    gunStep = 10;
    // The position and scale are already set by now, so the "hero_state" event carries the new
    // ones.
    setRoleState(ROLE_STATE_WALK_IN);
    HP = 1;
    // Worked out anew at each reset, so a level gained between two runs takes effect.
    setRoleAttAndLine();
}

void RoleBaseSprite::setRoleState(RoleState state)
{
    // Must be read before the base class overwrites roleState.
    const RoleState from = roleState;
    SpriteBase::setRoleState(state);
    if (from == state) return;
    engine::EventTap* tap = engine::EventTap::getInstance();
    // Without a listener the event's values are not even built.
    if (!tap->hasSink()) return;
    tap->emit("hero_state", {{"from", engine::Value(static_cast<int>(from))},
                             {"to", engine::Value(static_cast<int>(state))},
                             {"x", engine::Value(getPositionX())},
                             {"y", engine::Value(getPositionY())},
                             {"scaleX", engine::Value(getScaleX())},
                             {"mapY", engine::Value(MapService::getInstance()->getMapPosition().y)}});
}

void RoleBaseSprite::setRoleAttAndLine()
{
    if (!roleInfo) return;
    // The level is that of the role in use, as the role data reports it, not one looked up by this
    // hero's id.
    const int level = heroLevelOf(RoleDao::getInstance()->getUsedRole());
    int count = roleInfo->getAttackCount();
    if (count < 1) {
        logOnce("attackCount:" + getClassName(),
                getClassName() + " has an attackCount below 1: one bullet carries the whole attack");
        // Keeps the division below from dividing by zero.
        count = 1;
    }
    // The attack is shared among the bullets of one attack: 100 base, level 5, ratio 4 and 3
    // bullets give (100 + 20) / 3 = 40.
    att = (static_cast<float>(roleInfo->getAtt()) + static_cast<float>(level * roleInfo->getRoleAttRatio())) /
          static_cast<float>(count);
    // At level 0 the attack is already set, and the line and the indicator keep their scale.
    if (level <= 0 || !armature) return;
    const float k = static_cast<float>(level) / 100.0f;
    skeleton::Bone* line = armature->getBone("attLine");
    // Level 20 gives k = 0.2 and stretches the line to 1.2 times its length.
    if (line) line->setOffsetScaleX(1.0f + k);
    // The distances below are read from global positions, which would still be the old ones
    // without this update.
    armature->updateTransforms();
    engine::ProgressTimer* indicator = getAimLine();
    const float d2 = distance(armature->getBone("attBone"), armature->getBone("mzxBone"));
    // A zero span between the two bones gives no ratio: the indicator keeps its scale.
    if (!indicator || d2 == 0.0f) return;
    const float d1 = distance(line, armature->getBone("mzxBone"));
    // The indicator grows by the line's share of the span: k 0.2, d1 50 and d2 100 give 1.1 times
    // the base scale. Starting from aimLineScale, not from the current scale, keeps repeated calls
    // from adding up.
    indicator->setScale((1.0f + k * d1 / d2) * aimLineScale);
}

// ---------------------------------------------------------------------------------------------
// Preloading and skins

void RoleBaseSprite::loadTex(int heroId)
{
    // Id 0 is skipped silently, while an unknown id leaves a trace.
    if (heroId == 0) return;
    const RoleInfo* row = findRoleRow(heroId);
    if (!row) {
        ENGINE_TRACE("hero %d has no RoleInfo row: nothing to preload", heroId);
        return;
    }
    DragonBoneManager::getInstance()->loadPublicRes(row->getPubRes(), row->getArmatureRes().c_str());
    loadRolePart("role/%s/%s", row->getArmatureRes());
    loadRolePart("gun/%s/%s", row->getGunArmatureRes());
    if (const ActionFiredBulletsInfo* volley = row->getActionFiredBulletsInfo()) FiredBullets::loadStaticTex(volley->getId());
    // The level-up skin is preloaded only for a hero whose cached user row has a level above 0.
    if (heroLevelOf(RoleDao::getInstance()->getUserRoleByIdInCache(heroId)) > 0) {
        loadRolePart("role/%s/%s", row->getLevelUpArmatureRes());
    }
}

void RoleBaseSprite::loadTex(const std::string& name)
{
    skeleton::Factory* factory = skeleton::Factory::getInstance();
    // Goes to the factory directly, not through the manager: "abc" reads
    // "armature/role/abc_ske.json" and "armature/role/abc_tex.json".
    factory->loadSkeletonData("armature/role/" + name + "_ske.json", name, 1.0f);
    factory->loadTextureAtlasData("armature/role/" + name + "_tex.json", "", 1.0f);
}

void RoleBaseSprite::changeRoleSkin(int kind)
{
    if (!roleInfo || !armature) return;
    // Kind 1 is the base skin and 2 the level-up skin; other kinds change nothing. The hero keeps
    // the same armature pointer throughout.
    if (kind == 1) DragonBoneManager::getInstance()->replaceBone(roleInfo->getArmatureRes(), armature);
    if (kind == 2) DragonBoneManager::getInstance()->replaceBone(roleInfo->getLevelUpArmatureRes(), armature);
}

// ---------------------------------------------------------------------------------------------
// The aim indicator

void RoleBaseSprite::drawMove()
{
    engine::Sprite* picture = engine::Sprite::create(kAimPicture);
    if (!picture || !armature) {
        logOnce("aimLine", std::string("the aim indicator cannot be made (") + kAimPicture + ")");
        return;
    }
    picture->setOpacity(kAimPictureOpacity);
    engine::ProgressTimer* indicator = engine::ProgressTimer::create(picture);
    // The bones' global positions are read next and have to be current.
    armature->updateTransforms();
    const skeleton::Bone* attBone = armature->getBone("attBone");
    const skeleton::Bone* mzxBone = armature->getBone("mzxBone");
    const engine::Vec2 at = attBone ? attBone->getGlobalPosition() : engine::Vec2::ZERO;
    // The scale is the horizontal span between the bones over 100: 150 units give 1.5. If either
    // bone is missing, the former scale stays.
    if (attBone && mzxBone) aimLineScale = (mzxBone->getGlobalPosition().x - at.x) / 100.0f;
    indicator->setType(engine::ProgressTimer::Type::RADIAL);
    // Bone positions count from the display's origin, which sits half the width into the hero, so
    // that half is added back.
    indicator->setPosition(at.x + getContentSize().width / 2.0f, at.y);
    indicator->setMidpoint(engine::Vec2(0.5f, 0.5f));
    indicator->setReverseDirection(true);
    indicator->setScale(aimLineScale);
    indicator->setPercentage(kAimLinePercent);
    indicator->setRotation(kAimLineRotation);
    // Stays hidden until showAimLine or showArm turns it on.
    indicator->setVisible(false);
    // getAimLine and showAimLine find the indicator by its tag, so an older one must go before the
    // new one is added.
    if (getChildByTag(kAimLineTag)) removeChildByTag(kAimLineTag);
    addChild(indicator, kAimLineZOrder, kAimLineTag);
}

engine::ProgressTimer* RoleBaseSprite::getAimLine() const
{
    // Null when there is no such child or the child with that tag is of another type.
    return dynamic_cast<engine::ProgressTimer*>(getChildByTag(kAimLineTag));
}

void RoleBaseSprite::showAimLine(bool show)
{
    if (engine::Node* indicator = getChildByTag(kAimLineTag)) indicator->setVisible(show);
}

void RoleBaseSprite::showArm()
{
    // Only ever shows the indicator; in other game modes its state is left as it is.
    if (BattleService::getInstance()->getGameMode() == GAME_MODE_HEADSHOT) showAimLine(true);
}

void RoleBaseSprite::setBattleCanTouch(bool canTouch)
{
    if (GameLayer* layer = BattleService::getInstance()->getBattleLayer()) layer->setCanTouch(canTouch);
}

engine::Rect RoleBaseSprite::getShapeBoundingBox() const
{
    const engine::Size& size = getContentSize();
    // At x 100 with width 40 the box runs from 80 to 120. It uses the unscaled content size, so
    // scaling the hero does not change it.
    return engine::Rect(getPositionX() - size.width / 2.0f, getPositionY(), size.width, size.height);
}

// ---------------------------------------------------------------------------------------------
// Animation, properties and the dictionary

skeleton::AnimationState* RoleBaseSprite::playAnimation(const std::string& name, const std::string& group,
                                                        float playTimes, bool force, float fadeInTime)
{
    if (!armature || armature->isDisposed()) return nullptr;
    skeleton::Animation* animation = armature->getAnimation();
    if (!force) {
        const skeleton::AnimationState* state = animation->getState(name);
        // Without force an animation still running is left alone, so a caller may ask for it every
        // frame. Null means nothing was started.
        if (state && !state->isCompleted()) return nullptr;
    }
    // The fraction is cut off: -1.0 becomes -1 and 1.9 becomes 1.
    const int times = static_cast<int>(playTimes);
    if (group == "normal") {
        // "normal" replaces only what shares its layer and group, while other groups replace their
        // whole group on any layer.
        return animation->fadeIn(name, fadeInTime, times, 0, group, skeleton::FadeOutMode::SameLayerAndGroup);
    }
    skeleton::AnimationState* state = animation->fadeIn(name, fadeInTime, times, 0, group, skeleton::FadeOutMode::SameGroup);
    if (state && name == "waitAtt_1_1") {
        // The mask limits this animation to the three named bones, without their children, so the
        // rest of the body can follow another group's animation.
        for (const char* bone : {"gun", "kedu", "bone01"}) state->addBoneMask(bone, false);
    }
    return state;
}

void RoleBaseSprite::setPropertys()
{
    // The addresses of the members are handed over, so they are valid only while the hero lives,
    // and each member must stay an int to match its type tag.
    setProperty("id", DataType::INT, &heroId, "");
    setProperty("hp", DataType::INT, &HP, "");
    setProperty("maxHp", DataType::INT, &maxHp, "");
    setProperty("index", DataType::INT, &index, "");
}

int RoleBaseSprite::getDictValue(const std::string& key)
{
    // operator[] adds a missing key with an empty value, so even a read can grow the dictionary.
    return dictValues[key].asInt();
}

float RoleBaseSprite::getDictValueFloat(const std::string& key)
{
    return dictValues[key].asFloat();
}

void RoleBaseSprite::setDictValue(const std::string& key, int value)
{
    // Lasts until the next resetState with properties, which replaces the whole dictionary.
    dictValues[key] = engine::Value(value);
}
