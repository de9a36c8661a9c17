// The hub's hero stage: the hero armature with its idle loop, particles, shells and sounds, the
// hero's damage and bullet numbers, and the backgrounds that follow the hero's shop channel.
#include "GameUI/Layer/other/HomeDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/other/ScreenHeroPreview.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/SoundService.h"
#include "Sprite/ElementMoveSprite.h"
#include "Sprite/RoleBaseSprite.h"

#include "engine/base/Log.h"
#include "engine/layout/TimelineManager.h"
#include "engine/widgets/ParticleSystemQuad.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

#include <cstdio>

namespace {

constexpr float kDisplayScale = 2.0f;
constexpr float kFullDamage = 400.0f;
constexpr float kShotsPerBullet = 0.125f;
constexpr int kParticleTag = 100;
constexpr int kParticleZOrder = 1000;
constexpr int kPair1035First = 11;
constexpr int kPair1035Second = 12;
constexpr float kTipShiftForChannel2 = 30.0f;
const char* const kParticleBone = "particleBone";
const char* const kShellBone = "addBulletBone";
const char* const kSoundPrefix = "sound_";
const int kFollowingTags[] = {90, 10721, 10722};

struct ParticleEvent {
    const char* event;
    const char* file;
    int tag;
    int zOrder;
};

const ParticleEvent kParticles[] = {
    {"playParticle1028", "armature/effect/roleui_1028.plist", kParticleTag, kParticleZOrder},
    {"playParticle1023", "armature/effect/roleui_1023.plist", kParticleTag, kParticleZOrder},
    {"playParticle1047", "armature/effect/roleui_1047.plist", kParticleTag, kParticleZOrder},
    {"playParticle1020", "armature/effect/roleui_1020.plist", 90, -1},
    {"playParticle1066", "armature/effect/roleui_1066.plist", 1066, -1},
    {"playParticle1072_1", "armature/effect/roleui_1072_1.plist", 10721, -1},
    {"playParticle1072_2", "armature/effect/roleui_1072_2.plist", 10722, -1},
};

struct RemoveEvent {
    const char* event;
    int tag;
};

const RemoveEvent kRemovals[] = {
    {"removeParticle1020", 90},
    {"removeParticle1066", 1066},
    {"removeParticle1072_1", 10721},
    {"removeParticle1072_2", 10722},
};

std::string formatted(const char* format, int a, int b)
{
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), format, a, b);
    return buffer;
}

engine::Vec2 bonePosition(skeleton::Armature* armature, const char* name, bool& found)
{
    skeleton::Bone* bone = armature ? armature->getBone(name) : nullptr;
    found = bone != nullptr;
    return bone ? bone->getGlobalPosition() : engine::Vec2::ZERO;
}

} // namespace

skeleton::ArmatureDisplay* HomeDialog::roleDisplay() const
{
    return DragonBoneManager::getInstance()->getDisplay(_roleArmature);
}

void HomeDialog::roleCB(engine::Node*)
{
    RoleDao* roles = RoleDao::getInstance();
    RoleBaseSprite* battleHero = BattleService::getInstance()->getUserRole();
    RoleInfo* battleInfo = battleHero ? battleHero->getRoleInfo() : nullptr;
    UserRole* used = roles->getUsedRole();
    RoleInfo* hero = (!battleInfo || battleInfo->getId() == roles->getUsedRoleId()) && used ? used->getRoleInfo() : battleInfo;
    if (!hero) {
        ENGINE_TRACE("HomeDialog: no hero to stand on the stage");
        return;
    }
    _roleId = hero->getId();
    releaseRoleArmature();
    buildArmature(hero, roles->getUserRoleByRoleId(_roleId));
}

void HomeDialog::buildArmature(RoleInfo* hero, UserRole* row)
{
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* armature = skeletons->buildArmature(hero->getArmatureUIRes());
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(armature);
    if (!display) return; // the manager logged the unknown armature
    engine::assignRetained(_roleArmature, armature);
    display->setScale(kDisplayScale);
    display->getArmatureEventDispatcher()->setEnabled(true);
    for (const char* type : {skeleton::EventObject::COMPLETE, skeleton::EventObject::LOOP_COMPLETE,
                             skeleton::EventObject::FRAME_EVENT, skeleton::EventObject::SOUND_EVENT}) {
        display->addEventListener(type, [this](const skeleton::EventObject& event) { armatureComplete(event); });
    }
    if (roleNode) roleNode->addChild(display);
    skeletons->addClock(armature, DragonBoneManager::CLOCK_ROLE);
    armature->getAnimation()->play("wait_ui_1", -1);
    if (row && row->getChooseHero() == 2) skeletons->replaceBone(hero->getLevelUpArmatureRes(), armature);
}

void HomeDialog::releaseRoleArmature()
{
    if (!_roleArmature) return;
    skeleton::ArmatureDisplay* display = roleDisplay();
    if (display) display->retain();
    DragonBoneManager::getInstance()->releaseDragonBone("", _roleArmature);
    if (display) {
        display->getArmatureEventDispatcher()->removeAllEventListeners();
        display->removeFromParent();
        display->release();
    }
    engine::safeRelease(_roleArmature);
}

void HomeDialog::showNumbers(RoleInfo* hero, UserRole* row)
{
    if (!hero) return;
    const int heroLevel = row ? row->getHeroLevel() : 0;
    const int damage = hero->getAtt() + heroLevel * hero->getRoleAttRatio();
    const int bullets = hero->getAttackCount();
    if (damageLabel) damageLabel->setString(std::to_string(damage));
    if (bulletsLabel) bulletsLabel->setString(std::to_string(bullets));
    if (_damageBar) _damageBar->setPercentage(static_cast<float>(damage) / kFullDamage * 100.0f);
    if (_shotsBar) _shotsBar->setPercentage(static_cast<float>(bullets) * kShotsPerBullet * 100.0f);
}

void HomeDialog::changeDamageLabel(UserRole* row)
{
    if (!row || !row->getRoleInfo()) {
        ENGINE_TRACE("HomeDialog: no hero row for the stage's numbers");
        return;
    }
    showNumbers(row->getRoleInfo(), row);
}

void HomeDialog::changeRoleAnimation(int rowId)
{
    if (explainLabel) explainLabel->setVisible(false);
    if (lockNode) lockNode->setVisible(false);
    UserRole* row = RoleDao::getInstance()->getUserRoleByIndex(rowId);
    RoleInfo* hero = row ? row->getRoleInfo() : nullptr;
    if (!hero) {
        ENGINE_TRACE("HomeDialog: no hero row %d to show", rowId);
        return;
    }
    if (hero->getId() != _roleId || _lockRoleShown) {
        BattleService* battle = BattleService::getInstance();
        battle->loadUIRoleRes(hero);
        releaseRoleArmature();
        buildArmature(hero, row);
        _roleId = hero->getId();
        showNumbers(hero, row);
        SoundService::getInstance()->stopEffect(_effectId);
        battle->destroyUIShell();
        _effectId = -1;
    }
    _lockRoleShown = false;
}

void HomeDialog::clickLockRole(int rowId)
{
    UserRole* row = RoleDao::getInstance()->getUserRoleByIndex(rowId);
    RoleInfo* hero = row ? row->getRoleInfo() : nullptr;
    if (!hero) {
        ENGINE_TRACE("HomeDialog: no hero row %d to preview", rowId);
        return;
    }
    if (lockNode) lockNode->setVisible(true);
    if (explainLabel) explainLabel->setVisible(true);
    const int quality = hero->getQuality();
    const int channel = hero->getGetChannel();
    DictionaryDao* texts = DictionaryDao::getInstance();
    std::string tip;
    if (channel == 1) {
        tip = std::to_string(tierPriceOf(quality)) + texts->findInfoStringValue("roleTip1");
    } else if (channel == 6) {
        tip = texts->findInfoStringValue(row->getID() < 80 ? "comingSoon" : "roleTip6_3");
    } else {
        tip = texts->findInfoStringValue(formatted("roleTip%d_%d", channel, quality));
    }
    if (explainLabel) {
        explainLabel->setString(tip);
        explainLabel->setPositionX(channel == 2 ? _tipX - kTipShiftForChannel2 : _tipX);
    }
    BattleService* battle = BattleService::getInstance();
    battle->loadUIRoleRes(hero);
    releaseRoleArmature();
    buildArmature(hero, row);
    _lockRoleShown = true;
    SoundService::getInstance()->stopEffect(_effectId);
    battle->destroyUIShell();
}

void HomeDialog::changeChooseRole(int line)
{
    UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(_roleId);
    RoleInfo* hero = row ? row->getRoleInfo() : nullptr;
    if (!hero || !_roleArmature) return;
    const std::string skin = line == 1 ? hero->getArmatureUIRes() : hero->getLevelUpArmatureRes();
    DragonBoneManager::getInstance()->replaceBone(skin, _roleArmature);
}

void HomeDialog::changeBG(int channel)
{
    if (_roleClosing) return;
    _bgChannel = channel;
    setHeroRows(false, true, channel);
    if (!_firstBgChange) {
        if (engine::TimelineManager* manager = getCCBAnimationManager()) {
            manager->runAnimationsForSequenceNamed("tlRole_switch");
        }
    }
    changeS9BG(channel + 4);
    _firstBgChange = false;
}

void HomeDialog::setHeroRows(bool lower, bool upper, int channel)
{
    const char* format = "ui_CH/role/role_juesebeijing_%d_%d.png";
    if (lower) setRowPictures(bg_1Sprite, bg_2Sprite, bg_3Sprite, format, channel);
    if (upper) setRowPictures(bg_4Sprite, bg_5Sprite, bg_6Sprite, format, channel);
}

// ---- skeleton events ----

void HomeDialog::armatureComplete(const skeleton::EventObject& event)
{
    const std::string& type = event.getType();
    if (type == skeleton::EventObject::COMPLETE) {
        if (_roleArmature) _roleArmature->getAnimation()->play("wait_ui_2", -1);
        removeDisplayChild(kParticleTag);
        return;
    }
    if (type == skeleton::EventObject::LOOP_COMPLETE) {
        removeDisplayChild(kParticleTag);
        return;
    }
    const std::string& name = event.getName();
    if (name.find(kSoundPrefix) != std::string::npos) {
        // The effect is named by what follows the first six characters.
        _effectId = SoundService::getInstance()->playEffect(name.substr(6), false);
        return;
    }
    if (type == skeleton::EventObject::SOUND_EVENT) return;
    for (const ParticleEvent& particle : kParticles) {
        if (name == particle.event) return playParticle(particle.file, particle.tag, particle.zOrder);
    }
    for (const RemoveEvent& removal : kRemovals) {
        if (name == removal.event) return removeDisplayChild(removal.tag);
    }
    if (name == "playParticle1035") return playParticle1035();
    if (name == "removeParticle1035") {
        removeDisplayChild(kPair1035First);
        removeDisplayChild(kPair1035Second);
        return;
    }
    if (name == "addBullet") addShell();
}

// "The display's child tagged 100" may be several particles: every one goes.
void HomeDialog::removeDisplayChild(int tag)
{
    skeleton::ArmatureDisplay* display = roleDisplay();
    if (!display) return;
    while (engine::Node* child = display->getChildByTag(tag)) child->removeFromParent();
}

void HomeDialog::playParticle(const std::string& file, int tag, int zOrder)
{
    skeleton::ArmatureDisplay* display = roleDisplay();
    if (!display) return;
    bool found = false;
    const engine::Vec2 at = bonePosition(_roleArmature, kParticleBone, found);
    if (!found) ENGINE_TRACE("HomeDialog: the hero armature has no bone %s", kParticleBone);
    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(file);
    if (!particles) return;
    particles->setPosition(at);
    display->addChild(particles, zOrder, tag);
}

void HomeDialog::playParticle1035()
{
    skeleton::ArmatureDisplay* display = roleDisplay();
    if (!display || display->getChildByTag(kPair1035First) || display->getChildByTag(kPair1035Second)) return;
    bool found = false;
    const engine::Vec2 at = bonePosition(_roleArmature, kParticleBone, found) + engine::Vec2(0.0f, 10.0f);
    const std::pair<const char*, int> pair[] = {{"armature/effect/roleui_1035.plist", kPair1035First},
                                                {"armature/effect/roleui_1035_2.plist", kPair1035Second}};
    for (const auto& [file, tag] : pair) {
        engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(file);
        if (!particles) continue;
        particles->setScale(0.3f);
        particles->setPositionType(engine::ParticleSystem::PositionType::RELATIVE);
        particles->setPosition(at);
        display->addChild(particles, -1, tag);
    }
}

void HomeDialog::addShell()
{
    bool found = false;
    const engine::Vec2 bone = bonePosition(_roleArmature, kShellBone, found);
    if (!found) {
        ENGINE_TRACE("HomeDialog: the hero armature has no bone %s, no shell", kShellBone);
        return;
    }
    ElementMoveSprite* shell = ScreenHeroPreview::throwShell(bone * kDisplayScale, roleNode);
    if (shell) shell->setLocalZOrder(getLocalZOrder() + 1);
}

void HomeDialog::followParticleBone()
{
    skeleton::ArmatureDisplay* display = roleDisplay();
    bool found = false;
    const engine::Vec2 at = bonePosition(_roleArmature, kParticleBone, found);
    if (!display || !found) return;
    for (engine::Node* child : display->getChildren()) {
        for (int tag : kFollowingTags) {
            if (child->getTag() == tag) child->setPosition(at);
        }
    }
}
