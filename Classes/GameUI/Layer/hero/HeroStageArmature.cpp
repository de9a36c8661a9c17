/*
 * Keeps one hero armature alive on a stage and turns its animation events into particles, sounds
 * and thrown shells. A build replaces the former armature, listens to the new one and starts its
 * first waiting animation; from then on onEvent does the work, guided by a table of event names
 * given at construction. Effects hang on the armature's display and are found again by tag, so
 * tags tie together starting, following and removal. The owner calls followParticleBone regularly
 * to keep some of them on the moving bone.
 */
#include "GameUI/Layer/hero/HeroStageArmature.h"

#include "GameUI/Layer/other/ScreenHeroPreview.h"

#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/SoundService.h"
#include "Sprite/ElementMoveSprite.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ParticleSystemQuad.h"
#include "engine/widgets/ProgressTimer.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

#include <utility>

namespace {

// The damage bar is full at 400, the shots bar at 8 shots, since each adds 0.125.
constexpr float kFullDamage = 400.0f;
constexpr float kShotsPerBullet = 0.125f;
constexpr int kParticleTag = 100;
constexpr int kParticleZOrder = 1000;
constexpr int kPair1035First = 11;
constexpr int kPair1035Second = 12;
const char* const kParticleBone = "particleBone";
const char* const kShellBone = "addBulletBone";
const char* const kSoundPrefix = "sound_";
// The length of "sound_". The name has been found to contain that text, so it has at least six
// characters and substr cannot throw.
constexpr std::size_t kSoundNameStart = 6;
// Only particles with these tags move with the bone; the others stay where they started.
const int kFollowingTags[] = {90, 10721, 10722};

// The found flag tells a missing bone from one that really lies at zero.
engine::Vec2 bonePosition(skeleton::Armature* armature, const char* name, bool& found)
{
    skeleton::Bone* bone = armature ? armature->getBone(name) : nullptr;
    found = bone != nullptr;
    return bone ? bone->getGlobalPosition() : engine::Vec2::ZERO;
}

} // namespace

// Each entry holds an event name, the particles it starts and the tags it removes. Particles
// tagged 100 need no removal event, as the end of an animation or loop clears them. For 1035 only
// the removal is listed, because its start needs the scale and offset set in playParticle1035.
HeroStageArmature::EventTable HeroStageArmature::commonEvents()
{
    return {
        {"playParticle1028", {{"armature/effect/roleui_1028.plist", kParticleTag, kParticleZOrder}}, {}},
        {"playParticle1023", {{"armature/effect/roleui_1023.plist", kParticleTag, kParticleZOrder}}, {}},
        {"playParticle1047", {{"armature/effect/roleui_1047.plist", kParticleTag, kParticleZOrder}}, {}},
        {"playParticle1020", {{"armature/effect/roleui_1020.plist", 90, -1}}, {}},
        {"playParticle1066", {{"armature/effect/roleui_1066.plist", 1066, -1}}, {}},
        {"removeParticle1020", {}, {90}},
        {"removeParticle1066", {}, {1066}},
        {"removeParticle1035", {}, {kPair1035First, kPair1035Second}},
    };
}

HeroStageArmature::HeroStageArmature(engine::Node* owner, EventTable events, int playTimes, int displayTag)
    : _owner(owner), _events(std::move(events)), _playTimes(playTimes), _displayTag(displayTag)
{
}

HeroStageArmature::~HeroStageArmature()
{
    release();
}

skeleton::ArmatureDisplay* HeroStageArmature::display() const
{
    return DragonBoneManager::getInstance()->getDisplay(_armature);
}

bool HeroStageArmature::build(RoleInfo* hero, UserRole* row, engine::Node* stage)
{
    // Comes before the null test, so building with no hero empties the stage.
    release();
    if (!hero) return false;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* armature = skeletons->buildArmature(hero->getArmatureUIRes());
    skeleton::ArmatureDisplay* shown = skeletons->getDisplay(armature);
    if (!shown) return false; // the manager logged the unknown armature
    // Holds a reference of its own until release gives it back.
    engine::assignRetained(_armature, armature);
    shown->setScale(kDisplayScale);
    shown->getArmatureEventDispatcher()->setEnabled(true);
    for (const char* type : {skeleton::EventObject::COMPLETE, skeleton::EventObject::LOOP_COMPLETE,
                             skeleton::EventObject::FRAME_EVENT, skeleton::EventObject::SOUND_EVENT}) {
        // The listeners capture this object, so release removes them before the armature is let
        // go.
        shown->addEventListener(type, [this](const skeleton::EventObject& event) { onEvent(event); });
    }
    if (_displayTag >= 0) shown->setTag(_displayTag);
    if (stage) stage->addChild(shown);
    skeletons->addClock(armature, DragonBoneManager::CLOCK_ROLE);
    // The same play count serves "wait_ui_1" and "wait_ui_2". With 0 the first loops without end,
    // so loop ends arrive instead of a completion.
    armature->getAnimation()->play("wait_ui_1", _playTimes);
    // A row whose chosen line is 2 wears the level-up skin from the start.
    if (row && row->getChooseHero() == 2) skeletons->replaceBone(hero->getLevelUpArmatureRes(), armature);
    return true;
}

void HeroStageArmature::release()
{
    // Makes a second call harmless when nothing was built.
    if (!_armature) return;
    skeleton::ArmatureDisplay* shown = display();
    // The display is held across releaseDragonBone, which may drop the last other reference, so
    // that its listeners and its place in the scene can still be removed. The release below
    // balances this.
    if (shown) shown->retain();
    DragonBoneManager::getInstance()->releaseDragonBone("", _armature);
    if (shown) {
        shown->getArmatureEventDispatcher()->removeAllEventListeners();
        shown->removeFromParent();
        shown->release();
    }
    engine::safeRelease(_armature);
}

void HeroStageArmature::dress(const std::string& skin)
{
    if (_armature) DragonBoneManager::getInstance()->replaceBone(skin, _armature);
}

void HeroStageArmature::stopVoice()
{
    SoundService::getInstance()->stopEffect(_voiceId);
    // -1 stands for no voice. Only the latest sound is remembered, so only that one is stopped.
    _voiceId = -1;
}

void HeroStageArmature::showNumbers(RoleInfo* hero, UserRole* row, engine::Label* damage, engine::Label* bullets,
                                    engine::ProgressTimer* damageBar, engine::ProgressTimer* shotsBar)
{
    // Without a hero the labels and bars keep what they show; without a row the hero counts as
    // level 0.
    if (!hero) return;
    const int heroLevel = row ? row->getHeroLevel() : 0;
    // Attack 50 at level 3 with a ratio of 10 gives 80, which fills the damage bar to 20 percent.
    // Four shots fill the other bar to 50.
    const int damageValue = hero->getAtt() + heroLevel * hero->getRoleAttRatio();
    const int shots = hero->getAttackCount();
    if (damage) damage->setString(std::to_string(damageValue));
    if (bullets) bullets->setString(std::to_string(shots));
    if (damageBar) damageBar->setPercentage(static_cast<float>(damageValue) / kFullDamage * 100.0f);
    if (shotsBar) shotsBar->setPercentage(static_cast<float>(shots) * kShotsPerBullet * 100.0f);
}

void HeroStageArmature::onEvent(const skeleton::EventObject& event)
{
    const std::string& type = event.getType();
    if (type == skeleton::EventObject::COMPLETE) {
        // After the first animation ends, the second takes over, and it starts again whenever it
        // completes.
        if (_armature) _armature->getAnimation()->play("wait_ui_2", _playTimes);
        removeDisplayChild(kParticleTag);
        return;
    }
    if (type == skeleton::EventObject::LOOP_COMPLETE) {
        removeDisplayChild(kParticleTag);
        return;
    }
    const std::string& name = event.getName();
    // Tested before the event type, so a frame event with such a name plays its sound too.
    if (name.find(kSoundPrefix) != std::string::npos) {
        // The effect is named by what follows the first six characters.
        _voiceId = SoundService::getInstance()->playEffect(name.substr(kSoundNameStart), false);
        return;
    }
    if (type == skeleton::EventObject::SOUND_EVENT) return;
    // The first entry with the name decides and ends the search, so the table takes precedence
    // over the two names handled below it.
    for (const FrameEvent& frameEvent : _events) {
        if (name != frameEvent.name) continue;
        for (const Particle& particle : frameEvent.starts) playParticle(particle);
        for (int tag : frameEvent.removes) removeDisplayChild(tag);
        return;
    }
    if (name == "playParticle1035") return playParticle1035();
    if (name == "addBullet") addShell();
}

// "The display's child tagged 100" may be several particles: every one goes.
void HeroStageArmature::removeDisplayChild(int tag)
{
    skeleton::ArmatureDisplay* shown = display();
    if (!shown) return;
    while (engine::Node* child = shown->getChildByTag(tag)) child->removeFromParent();
}

void HeroStageArmature::playParticle(const Particle& particle)
{
    skeleton::ArmatureDisplay* shown = display();
    if (!shown) return;
    bool found = false;
    const engine::Vec2 at = bonePosition(_armature, kParticleBone, found);
    // A missing bone is only logged: the particles still start, at the display's origin.
    if (!found) ENGINE_TRACE("HeroStageArmature: the hero armature has no bone %s", kParticleBone);
    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(particle.file);
    if (!particles) return;
    particles->setPosition(at);
    shown->addChild(particles, particle.zOrder, particle.tag);
}

void HeroStageArmature::playParticle1035()
{
    skeleton::ArmatureDisplay* shown = display();
    // One particle left of the pair is enough to refuse a new start, so repeated events do not
    // pile up. "removeParticle1035" makes room again.
    if (!shown || shown->getChildByTag(kPair1035First) || shown->getChildByTag(kPair1035Second)) return;
    bool found = false;
    // Ten units above the bone, or at (0, 10) when the bone is missing.
    const engine::Vec2 at = bonePosition(_armature, kParticleBone, found) + engine::Vec2(0.0f, 10.0f);
    const std::pair<const char*, int> pair[] = {{"armature/effect/roleui_1035.plist", kPair1035First},
                                                {"armature/effect/roleui_1035_2.plist", kPair1035Second}};
    for (const auto& [file, tag] : pair) {
        engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(file);
        // One unreadable file does not keep the other from starting.
        if (!particles) continue;
        particles->setScale(0.3f);
        particles->setPositionType(engine::ParticleSystem::PositionType::RELATIVE);
        particles->setPosition(at);
        shown->addChild(particles, -1, tag);
    }
}

void HeroStageArmature::addShell()
{
    bool found = false;
    const engine::Vec2 bone = bonePosition(_armature, kShellBone, found);
    if (!found) {
        ENGINE_TRACE("HeroStageArmature: the hero armature has no bone %s, no shell", kShellBone);
        // Unlike a particle, a shell is not thrown without its bone.
        return;
    }
    skeleton::ArmatureDisplay* shown = display();
    // The bone lies in the display's unscaled space while the shell joins the display's parent, so
    // the position is multiplied by the display's scale.
    ElementMoveSprite* shell = ScreenHeroPreview::throwShell(bone * kDisplayScale, shown ? shown->getParent() : nullptr);
    if (!shell) return;
    // One above the owner's order, or 1 without an owner.
    shell->setLocalZOrder((_owner ? _owner->getLocalZOrder() : 0) + 1);
}

void HeroStageArmature::followParticleBone()
{
    skeleton::ArmatureDisplay* shown = display();
    bool found = false;
    const engine::Vec2 at = bonePosition(_armature, kParticleBone, found);
    // With the bone missing, the particles stay where they are instead of jumping to zero.
    if (!shown || !found) return;
    // The loop only moves children and neither adds nor removes them, so the list stays valid
    // while it is walked.
    for (engine::Node* child : shown->getChildren()) {
        for (int tag : kFollowingTags) {
            if (child->getTag() == tag) child->setPosition(at);
        }
    }
}
