/*
 * Gives an enemy its life in battle, from its table row to its removal. init copies the row and
 * builds the skeleton once; resetState then places the enemy for each new life from a property
 * map, setting health, form, boss bar and magic shield. During the fight the skeleton's events
 * drive it: finished animations end turns or destroy the enemy, and frame events play sounds and
 * fire bullets. The form number ties these parts together, since playAnimation adds it to the
 * names that the event handler later compares. destroy undoes what one life added before the enemy
 * leaves the battle.
 */
#include "Sprite/EnemyBaseSprite.h"

#include "Model/ActionFiredBulletsInfo.h"
#include "Model/BulletInfo.h"
#include "Model/CrossInfo.h"
#include "Model/EnemyInfo.h"
#include "Reflect/Condition.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/RegisterSevice.h"
#include "Service/Game/SoundService.h"
#include "Sprite/AttackNature.h"
#include "Sprite/ElementMoveSprite.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/BulletVO.h"
#include "Trigger/FiredBullets.h"
#include "Trigger/GameEvent.h"
#include "Trigger/GameEventType.h"
#include "Trigger/TriggerService.h"
#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ParticleSystem.h"
#include "engine/widgets/ProgressTimer.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kBodySlot = "slot_body";
const char* const kShieldArmature = "magic_hudun";
constexpr float kContentFactor = 1.2f;
constexpr int kDisplayZOrder = 100;
constexpr float kBarY = 37.0f;
constexpr float kArmourFrameY = 45.0f;
constexpr float kArmourBarY = 53.0f;
constexpr float kBarOffsetX = 8.0f;
constexpr float kLowBarY = 35.0f;
constexpr float kShieldY = 50.0f;
constexpr float kHeroAimLift = 40.0f;

// The start-up registration's "enemy_<id>" names make enemies.
struct EnemyRegistrar {
    EnemyRegistrar()
    {
        RegisterSevice::setCreator(RegisterSevice::CreatorKind::EnemyBaseSprite,
                                   static_cast<ClassFactory::Creator>(&EnemyBaseSprite::create));
    }
};
const EnemyRegistrar kRegistrar;

std::string withForm(const char* name, int form)
{
    char text[64];
    // The name for one form of the enemy: "attack_1" in form 2 becomes "attack_1_2". Text beyond
    // 63 characters is cut off.
    std::snprintf(text, sizeof(text), "%s_%d", name, form);
    return text;
}

std::string twice(const char* format, const std::string& name)
{
    char path[256];
    // Fills the same name in twice, for files that lie in a folder of their own name: "gun/%s/%s"
    // with "gun_7" gives "gun/gun_7/gun_7". The format must hold exactly two %s.
    std::snprintf(path, sizeof(path), format, name.c_str(), name.c_str());
    return path;
}

bool loadsSomething(const std::string& res)
{
    // In the table both an empty text and "0" stand for no resource.
    return !res.empty() && res != "0";
}

EnemyInfo* findEnemyRow(int id)
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) return nullptr;
    // Null when the service or the row is missing, or when the record found is not an EnemyInfo.
    // The row stays the table's; init copies it.
    return dynamic_cast<EnemyInfo*>(service->findUniqueByProperty(EnemyInfo::CLAZZ, "id", id, nullptr, true));
}

engine::ProgressTimer* makeBar(const char* file, const engine::Vec2& at)
{
    engine::Sprite* image = engine::Sprite::create(file);
    engine::ProgressTimer* bar = image ? engine::ProgressTimer::create(image) : nullptr;
    if (!bar) return nullptr;
    bar->setType(engine::ProgressTimer::Type::BAR);
    // The fixed point is the left edge and the change rate works across only, so a falling
    // percentage shortens the bar from the right and keeps its height.
    bar->setMidpoint(engine::Vec2(0.0f, 1.0f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setPercentage(100.0f);
    bar->setPosition(at);
    return bar;
}

void addImage(engine::Node* parent, const char* file, const engine::Vec2& at, int zOrder)
{
    engine::Sprite* image = engine::Sprite::create(file);
    if (!image) return;
    image->setPosition(at);
    parent->addChild(image, zOrder);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Creation and pool

EnemyBaseSprite::EnemyBaseSprite() = default;

EnemyBaseSprite::~EnemyBaseSprite()
{
    phantoms.clear();
    engine::safeRelease(shieldArmature);
    // The enemy's own copy of the row, made in init; it is null when init failed before the copy.
    if (enemyInfo) enemyInfo->release();
    dictValues.clear();
}

engine::Ref* EnemyBaseSprite::create(const std::string& name)
{
    auto* enemy = new EnemyBaseSprite();
    if (!enemy->init(name)) {
        // A new object holds one reference, so this release deletes the half-made enemy. The
        // destructor copes with whatever init had not set yet.
        enemy->release();
        return nullptr;
    }
    return enemy;
}

EnemyBaseSprite* EnemyBaseSprite::getForPool(int id)
{
    const std::string key = getClassNameById(id);
    ENGINE_TRACE("enemy pool id: %s", key.c_str());
    return takeFromPool<EnemyBaseSprite>(key);
}

EnemyBaseSprite* EnemyBaseSprite::create(int id, const engine::ValueMap& properties)
{
    EnemyBaseSprite* enemy = getForPool(id);
    // The pool can come back empty-handed, for instance when the id has no row; the caller then
    // gets null and nothing is reset.
    if (enemy) enemy->resetState(properties);
    return enemy;
}

void EnemyBaseSprite::putRoleToPool(EnemyBaseSprite* enemy)
{
    putToPool(enemy);
}

void EnemyBaseSprite::initPool(const std::map<std::string, int>& counts)
{
    // The counts must be in place first, as initPool takes no arguments of its own.
    _objecPool->setCountMap(counts);
    _objecPool->initPool();
}

std::string EnemyBaseSprite::getClassName() const
{
    return getClassNameById(enemyId);
}

// ---------------------------------------------------------------------------------------------
// Set-up and resources

bool EnemyBaseSprite::init(const std::string& name)
{
    const std::size_t prefix = std::strlen(CLAZZ);
    // "enemy_12" gives 12. A name without the prefix gives id 0, and the row search below then
    // decides whether an enemy can be made.
    const int id = name.compare(0, prefix, CLAZZ) == 0 ? std::atoi(name.c_str() + prefix) : 0;
    EnemyInfo* row = findEnemyRow(id);
    if (!row) {
        ENGINE_TRACE("%s has no EnemyInfo row: the enemy cannot be made", name.c_str());
        return false;
    }
    enemyInfo = new EnemyInfo();
    // A private copy, which lives as long as the enemy. setPropertys hands out the address of its
    // id, so it must not be replaced while the enemy is in use.
    enemyInfo->copyWithOther(row);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    setLocalZOrder(enemyInfo->getZOrder());
    setCampType(static_cast<CampType>(enemyInfo->getEnemyType()));

    DragonBoneManager* bones = DragonBoneManager::getInstance();
    skeleton::Armature* built = bones->buildArmature(enemyInfo->getArmatureRes());
    skeleton::ArmatureDisplay* display = built ? bones->getDisplay(built) : nullptr;
    if (!display) {
        ENGINE_TRACE("%s has no armature %s: the enemy cannot be made", name.c_str(),
                     enemyInfo->getArmatureRes().c_str());
        return false;
    }
    setArmature(built);
    display->setScale(1.0f);
    // Must come before the display is placed, because its x is half of this width. The body slot's
    // box is enlarged by 1.2 here; resetState measures it again without the factor.
    setContentSize(display->getSlotBoundingBox(kBodySlot).size * kContentFactor);
    // The listeners are added here and not in resetState, which reuses this skeleton: adding them
    // for each life would handle one event several times.
    display->addEventListener(skeleton::EventObject::COMPLETE,
                              [this](const skeleton::EventObject& event) { animationEventHandler(event); });
    for (const char* type : {skeleton::EventObject::FRAME_EVENT, skeleton::EventObject::SOUND_EVENT}) {
        display->addEventListener(type, [this](const skeleton::EventObject& event) { frameEventHandler(event); });
    }
    display->setPosition(getContentSize().width * 0.5f, 0.0f);
    addChild(display, kDisplayZOrder);
    enemyId = enemyInfo->getId();
    setPosition(kParkX, kParkY);
    // Needs the armature and the content size, so it comes after both. The enemy waits at the
    // parking point until resetState places it.
    resetRoleState(false);
    return true;
}

void EnemyBaseSprite::loadTex(int id)
{
    if (id == 0) return;
    const EnemyInfo* row = findEnemyRow(id);
    if (!row) {
        // Logged once per id, so that repeated loading of the same missing enemy does not flood
        // the log.
        logOnce("enemy-row:" + std::to_string(id), "enemy " + std::to_string(id) + " has no EnemyInfo row: nothing to load");
        return;
    }
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    const std::string& res = row->getArmatureRes();
    // The resource name of the enemy goes along with the public one, and this load runs before the
    // enemy's own files.
    if (!row->getPubRes().empty()) bones->loadPublicRes(row->getPubRes(), res.c_str());
    bones->loadRes(twice("enemys/%s/%s", res).c_str(), res.c_str());
    const std::string& body = row->getArmatureBodyRes();
    if (loadsSomething(body)) bones->loadRes(twice("enemybody/%s/%s", body).c_str(), body.c_str());
    const std::string& gun = row->getArmatureGunRes();
    if (loadsSomething(gun)) bones->loadRes(twice("gun/%s/%s", gun).c_str(), gun.c_str());
    const ActionFiredBulletsInfo* volley = row->getActionFiredBulletsInfo();
    // The bullets of the enemy's volley are loaded with it, so that fireFrom finds them ready;
    // volley id 0 counts as none.
    if (volley && volley->getId() != 0) FiredBullets::loadStaticTex(volley->getId());
    if (!row->getDebrisRes().empty()) {
        const std::string debris = "enemy_debris_" + row->getDebrisRes();
        bones->loadRes(twice("debris/%s/%s", debris).c_str(), debris.c_str());
    }
    const std::string& shield = row->getShieldRes();
    if (!shield.empty()) bones->loadRes(twice("enemybody/%s/%s", shield).c_str(), shield.c_str());
}

// ---------------------------------------------------------------------------------------------
// Placement

void EnemyBaseSprite::resetState(const engine::ValueMap& properties)
{
    // Comes first because the getDictValue calls below read from this copy, not from the argument.
    dictValues = properties;
    const int id = getDictValue("id");
    const float x = getDictValueFloat("x");
    const float y = getDictValueFloat("y");
    moveBy = engine::Vec2(static_cast<float>(getDictValue("moveByX")), static_cast<float>(getDictValue("moveByY")));
    const int formType = getDictValue("formType");
    // The enemy is put at (x, y), while standPoint is the place after its offset: x = 900 with
    // moveByX = -200 gives 700.
    standPoint = engine::Vec2(x, y) + moveBy;
    setPosition(x, y);
    assignIndex(id);
    const int scale = getDictValue("scaleX");
    // A zero, which is also what an absent key is taken for, leaves the scale as it is instead of
    // squashing the sprite to nothing.
    if (scale != 0) {
        scaleXProp = scale;
        setScaleX(static_cast<float>(scale));
    }
    skeleton::ArmatureDisplay* display = armature ? armature->getDisplay() : nullptr;
    if (display) {
        // Measured again for this life, and the display is centred again on the new width. The
        // boss bar and the shield below are placed by this size.
        setContentSize(display->getSlotBoundingBox(kBodySlot).size);
        display->setPosition(getContentSize().width * 0.5f, 0.0f);
    }
    if (armature) {
        armature->getAnimation()->reset();
        // The animation is reset before the clock starts to advance it, so the new life does not
        // go on from an old pose.
        DragonBoneManager::getInstance()->addClock(armature, DragonBoneManager::CLOCK_ENEMY);
    }
    setRotation(0.0f);
    setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    if (enemyInfo) setLocalZOrder(enemyInfo->getZOrder());
    setDeadth(false);

    isBoss = getDictValue("isBoss") != 0;
    BattleService* battle = BattleService::getInstance();
    const CrossInfo* stage = MapService::getInstance()->getCrossInfo();
    const int rowHp = enemyInfo ? enemyInfo->getHp() : 0;
    // A boss takes the stage's boss health only in stage mode and when a stage is loaded; in other
    // cases the row's value counts. isBoss must be read before this line.
    maxHp = isBoss && battle->getGameMode() == GAME_MODE_STAGE && stage ? stage->getBossHp() : rowHp;
    HP = maxHp;
    moveSpeed = enemyInfo ? static_cast<float>(enemyInfo->getSpeed()) : 0.0f;
    startType = enemyInfo ? enemyInfo->getStartType() : 0;
    roleState = ROLE_STATE_WALK_IN;
    // Registers addresses, not values, so later changes of index are seen without another call.
    setPropertys();

    clearWorkingFields();
    moveType = getDictValue("moveType");
    magicShieldType = getDictValue("isMagicShield");
    localGroup = battle->getGameTurn();

    // formType packs two choices. Below 1 it gives form 1, otherwise form 2; in addition 3 grants
    // three guards and 4 grants armour equal to full health. With maxHp = 500 and formType 4 the
    // result is form 2, no guards and shieldHp 500.
    form = formType < 1 ? 1 : 2;
    guardCount = formType == 3 ? 3 : 0;
    shieldHp = formType == 4 ? maxHp : 0;
    isElite = getDictValue("isElite") != 0;
    resetRoleState(false);
    // Needs the content size for its place and shieldHp to decide on the armour bar, so it follows
    // both.
    if (isBoss) buildBossBar();
    // The shield is for bosses, and one still held from before is kept rather than built twice.
    if (magicShieldType != 0 && isBoss && !shieldArmature) buildMagicShield();
}

void EnemyBaseSprite::clearWorkingFields()
{
    resetPosePlayed = false;
    flySpeedX = flySpeedY = 0.0f;
    jumping = headHit = gunReturning = underAttacking = pinned = sawKilled = false;
    // These pointers are only forgotten here, not released; destroy takes the stuck display off
    // the enemy by its tag.
    stuckDisplay = nullptr;
    splitArmature = nullptr;
    turnCount = 0;
    isHeadShoot = headHitThisTurn = balloonMove = false;
    elementBalloon = nullptr;
    startMoveEnd = startAttack = idleStart = idleMoving = false;
    gunAngle = 0.0f;
    lastSpotIndex = 0;
    phantomCounter = 0;
    // -1 marks that no looping sound is held, since 0 could be a real sound id.
    loopSoundId = -1;
    shieldHit = false;
}

void EnemyBaseSprite::setPropertys()
{
    Condition* rowId = enemyInfo ? enemyInfo->getReflectBase().getCondition("id") : nullptr;
    // Static, because setProperty receives its address and may read it after this method has
    // returned.
    static int noId = 0;
    setProperty("id", DataType::INT, rowId && rowId->getAddress() ? rowId->getAddress() : &noId, "");
    setProperty("index", DataType::INT, &index, "");
}

void EnemyBaseSprite::buildBossBar()
{
    // The bar of an earlier build goes first, so one enemy does not show two.
    if (getChildByTag(kBarTag)) removeChildByTag(kBarTag, true);
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    engine::Node* node = engine::Node::create();
    addImage(node, "ui_CH/game/game_xuetiao_1.png", engine::Vec2(w * 0.5f, h + kBarY), 0);
    const engine::Vec2 barAt(w * 0.5f + kBarOffsetX, h + kBarY);
    hpBar = makeBar("ui_CH/game/game_xuetiao_2.png", barAt);
    hpBarBack = makeBar("ui_CH/game/game_xuetiao_3.png", barAt);
    // Both bars share z order 400, so the order of adding decides: hpBar is added last and covers
    // hpBarBack.
    if (hpBarBack) node->addChild(hpBarBack, 400);
    if (hpBar) node->addChild(hpBar, 400);
    armourBar = nullptr;
    // Armour above zero adds a second frame and bar over the health bar; formType 4 is what sets
    // it in resetState.
    if (shieldHp > 0) {
        addImage(node, "ui_CH/game/game_xuetiao_5.png", engine::Vec2(w * 0.5f, h + kArmourFrameY), 300);
        armourBar = makeBar("ui_CH/game/game_xuetiao_4.png", engine::Vec2(w * 0.5f + kBarOffsetX, h + kArmourBarY));
        if (armourBar) node->addChild(armourBar, 400);
    }
    node->setTag(kBarTag);
    node->setContentSize(engine::Size(96.0f, 18.0f));
    // Moves the whole node, so this enemy's health bar sits at h + 72 instead of h + 37.
    if (enemyId == kLowBarEnemyId) node->setPositionY(kLowBarY);
    // The tag's number serves as the z order as well; the tag itself, set above, is how destroy
    // finds the node.
    addChild(node, kBarTag);
}

void EnemyBaseSprite::buildMagicShield()
{
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    skeleton::Armature* built = bones->buildArmature(kShieldArmature);
    skeleton::ArmatureDisplay* display = built ? bones->getDisplay(built) : nullptr;
    if (!display) {
        logOnce("shield:" + getClassName(), getClassName() + " has no armature magic_hudun: it fights without its shield");
        return;
    }
    // Holds a reference of the enemy's own, which destroy or the destructor gives back.
    engine::assignRetained(shieldArmature, built);
    built->getAnimation()->reset();
    display->setContentSize(display->getSlotBoundingBox(kBodySlot).size);
    bones->addClock(built, DragonBoneManager::CLOCK_MAGIC);
    // Uses the same handler as the enemy's body; the two are told apart by animation name, since
    // the shield's names begin with "shield_".
    display->addEventListener(skeleton::EventObject::COMPLETE,
                              [this](const skeleton::EventObject& event) { animationEventHandler(event); });
    // The shield is a child of the enemy and inherits its scale, so for a mirrored enemy -1 * -1 =
    // 1 and the shield is drawn unmirrored.
    display->setScaleX(getScaleX());
    display->setPosition(getContentSize().width * 0.5f, kShieldY);
    display->setTag(kShieldTag);
    // Z order 0 puts it behind the body display at 100.
    addChild(display, 0);
    // Replaces the guard count that formType gave in resetState.
    guardCount = 3;
    built->getAnimation()->fadeIn("shield_3_1", -1.0f, -1, 0, "", skeleton::FadeOutMode::SameLayerAndGroup);
}

void EnemyBaseSprite::reportPlaced() const
{
    engine::EventTap::getInstance()->emit(
        "enemy_placed", {{"target", engine::Value(getClassName())},
                         {"index", engine::Value(index)},
                         {"point", engine::EventTap::pointValue(getPosition())},
                         {"boss", engine::Value(isBoss)},
                         {"elite", engine::Value(isElite)},
                         {"form", engine::Value(form)},
                         {"moveType", engine::Value(moveType)},
                         {"startType", engine::Value(startType)},
                         {"hp", engine::Value(HP)}});
}

// ---------------------------------------------------------------------------------------------
// Leaving the battle

void EnemyBaseSprite::clearDeathEffects()
{
    // Goes through the addresses of the members so that the members themselves become null; a
    // second call then finds nothing to do.
    for (engine::ParticleSystem** effect : {&woundEffect, &bleedEffect}) {
        if (!*effect) continue;
        (*effect)->stopSystem();
        (*effect)->removeFromParent();
        *effect = nullptr;
    }
}

void EnemyBaseSprite::destroy(float reason)
{
    // A second destroy, for example from an animation that ends after the enemy has left, does
    // nothing.
    if (isOutOfPlay()) return;
    // leaveBattle may give up the last outside reference, so the enemy holds itself until the
    // method ends.
    retain();
    phantoms.clear();
    clearDeathEffects();
    if (getChildByTag(kBarTag)) removeChildByTag(kBarTag, true);
    // The bars belonged to the node just removed, so the pointers are cleared to keep later code
    // from touching them.
    hpBar = hpBarBack = armourBar = nullptr;
    if (getChildByTag(kStuckTag)) removeChildByTag(kStuckTag, true);
    stuckDisplay = nullptr;
    if (shieldArmature) {
        DragonBoneManager* bones = DragonBoneManager::getInstance();
        // Sets the speed of the magic clock back to normal, then takes the shield off the clock
        // before its last reference goes, so the clock does not advance a dead skeleton.
        bones->changeMagicClock(1.0f);
        bones->removeClock(shieldArmature);
        removeChildByTag(kShieldTag, true);
        engine::safeRelease(shieldArmature);
    }
    elementBalloon = nullptr;
    balloonMove = false;
    // Comes last of the real steps: the children, effects and shield of this life must be gone
    // before the enemy can be used again.
    leaveBattle(reason);
    release();
}

// ---------------------------------------------------------------------------------------------
// Property map

int EnemyBaseSprite::getDictValue(const std::string& key)
{
    // The [] access adds an empty value for an unknown key, so a read can enlarge the map and the
    // method cannot be const.
    return dictValues[key].asInt();
}

float EnemyBaseSprite::getDictValueFloat(const std::string& key)
{
    return dictValues[key].asFloat();
}

void EnemyBaseSprite::setDictValue(const std::string& key, int value)
{
    dictValues[key] = engine::Value(value);
}

// ---------------------------------------------------------------------------------------------
// Animation and skeleton events

skeleton::AnimationState* EnemyBaseSprite::playAnimation(const std::string& name, const std::string& group,
                                                         float playTimes, bool force, float fadeInTime)
{
    if (!armature || armature->isDisposed()) return nullptr;
    const std::string full = withForm(name.c_str(), form);
    skeleton::Animation* animation = armature->getAnimation();
    if (!force) {
        const skeleton::AnimationState* state = animation->getState(full);
        // Without force, an animation that is still running is left alone and null is returned;
        // null therefore does not always mean a missing animation. A completed one may start
        // again.
        if (state && !state->isCompleted()) return nullptr;
    }
    // Group "normal" replaces animations of its own layer and group, while other groups replace
    // those of their group on whatever layer.
    const skeleton::FadeOutMode mode =
        group == "normal" ? skeleton::FadeOutMode::SameLayerAndGroup : skeleton::FadeOutMode::SameGroup;
    return animation->fadeIn(full, fadeInTime, static_cast<int>(playTimes), 0, group, mode);
}

void EnemyBaseSprite::animationEventHandler(const skeleton::EventObject& event)
{
    if (event.getType() != skeleton::EventObject::COMPLETE) return;
    const std::string& name = event.getAnimationName();
    if (name == withForm("attack_1", form)) {
        // The end of the attack only raises this flag; the turn passes on when "unattack_1" ends.
        gunReturning = true;
    } else if (name == withForm("unattack_1", form)) {
        BattleService::getInstance()->nextTurn(0.0f);
    } else if (name == withForm("escape_1", form) || name == withForm("dead_25", form)) {
        // Both the escape and this death animation end the enemy's life once they have played out.
        destroy(0.0f);
    } else if (name == "shield_3_1" && shieldArmature) {
        // The shield's opening runs once and hands over to "shield_3_2"; these names carry a fixed
        // 3 and ignore the enemy's form.
        shieldArmature->getAnimation()->fadeIn("shield_3_2", -1.0f, -1, 0, "", skeleton::FadeOutMode::SameLayerAndGroup);
    } else if (name == "shield_3_3" && shieldArmature) {
        // The part chosen by shieldPartIndex is hidden after its animation has finished, so with
        // index 2 the bone "hd2" disappears.
        skeleton::Bone* part = shieldArmature->getBone("hd" + std::to_string(shieldPartIndex));
        if (part) part->setVisible(false);
    }
}

void EnemyBaseSprite::frameEventHandler(const skeleton::EventObject& event)
{
    const std::string& name = event.getName();
    // Keep the enemy alive through handlers that may destroy it.
    retain();
    // "sound_hit" plays "hit": the first six characters are cut off, and a bare "sound_" plays
    // nothing.
    if (name.find("sound_") != std::string::npos && name.size() > 6) {
        SoundService::getInstance()->playEffect(name.substr(6), false);
    }
    // These tests are independent, not alternatives, so one event name can fire, shake and sound
    // together.
    if (name.find("gunBullet") != std::string::npos) fireFrom("attPointBone");
    if (name.find("specialBullet") != std::string::npos) fireFrom("attPointBone2");
    if (name.find("shake") != std::string::npos) MapService::getInstance()->runShakeAction(2);
    // Sent for each frame event, also for names handled above, and after the direct effects have
    // run.
    GameEvent* frame = GameEvent::create(GAME_EVENT_FRAME, this);
    frame->addTextData("frameEventId", name);
    TriggerService::getInstance()->dispatchEvent(frame);
    release();
}

void EnemyBaseSprite::fireFrom(const std::string& bone)
{
    GameEvent* shot = GameEvent::create(GAME_EVENT_FIRE, this);
    const engine::Vec2 muzzle = getAttPoint(bone, true);
    const float damage = enemyInfo ? static_cast<float>(enemyInfo->getAtt()) : 0.0f;
    AttackNature* nature = AttackNature::create(damage, this);
    // Turns the gun's angle into the shot's direction: with gunAngle 20 a mirrored enemy fires at
    // 200 degrees, an unmirrored one at -20. The exact comparison works because resetState sets
    // the scale from a whole number.
    const float angle = getScaleX() == -1.0f ? gunAngle + 180.0f : -gunAngle;
    BulletVO* vo = BulletVO::create(angle, muzzle, engine::Vec2::ZERO, nature, 0, nullptr);
    ActionFiredBulletsInfo* volley = enemyInfo ? enemyInfo->getActionFiredBulletsInfo() : nullptr;
    vo->setActionFiredBulletsInfo(volley);
    vo->setGroup(BattleService::getInstance()->getGameTurn());
    // Without a hero the shot is still fired, only with no end point set. With one, it aims 40
    // above the hero's position.
    if (const RoleBaseSprite* target = hero()) {
        vo->setEndPoint(engine::Vec2(target->getPositionX(), target->getPositionY() + kHeroAimLift));
    }
    vo->setR(angle);
    const int bulletId = volley ? volley->getBulletId() : 0;
    DataBaseService* service = DataBaseService::getInstance();
    const auto* bullet = service ? dynamic_cast<BulletInfo*>(service->findUniqueByProperty(BulletInfo::CLAZZ, "id",
                                                                                          bulletId, nullptr, true))
                                 : nullptr;
    // The damage type comes from the volley's bullet row, and 1 is used when there is no volley or
    // no such row.
    nature->setNatureType(bullet ? bullet->getNatureType() : 1);
    shot->addObjectData("bulletVo", vo);
    engine::EventTap::getInstance()->emit("enemy_shot", {{"target", engine::Value(getClassName())},
                                                        {"angle", engine::Value(angle)},
                                                        {"muzzle", engine::EventTap::pointValue(muzzle)},
                                                        {"volley", engine::Value(volley ? volley->getId() : 0)}});
    // Dispatched last, because the listeners take the bullet data from the event and need it
    // complete.
    TriggerService::getInstance()->dispatchEvent(shot);
}

RoleBaseSprite* EnemyBaseSprite::hero() const
{
    // Asked anew on each call instead of being stored, so it follows a change of hero; callers
    // must check for null.
    return BattleService::getInstance()->getUserRole();
}
