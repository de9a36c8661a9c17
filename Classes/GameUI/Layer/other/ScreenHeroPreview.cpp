/*
 * Shows one hero skeleton in a screen's node and turns its animation events into particles, sounds
 * and thrown shells. show() builds the armature, subscribes to four event types and adds the
 * display to the holder; from then on armatureComplete() sorts the events and passes frame events
 * to handleParticleEvent(). Particles become children of the display and are found again by tag,
 * which is the only record of them kept here. Shells go to the holder instead, in its coordinates.
 * release() takes the listeners and the display away again.
 */
#include "GameUI/Layer/other/ScreenHeroPreview.h"

#include "Model/RoleInfo.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/SoundService.h"
#include "Sprite/DropElementSprite.h"
#include "Sprite/ElementMoveSprite.h"
#include "Sprite/ElementShellUISprite.h"
#include "Trigger/DropElementVO.h"

#include "engine/base/Log.h"
#include "engine/widgets/ParticleSystemQuad.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

#include <string>

namespace {

constexpr int kAboveBoneZOrder = 1000;
constexpr int kBehindZOrder = -1;
constexpr int kPairFirstTag = 11;
constexpr int kPairSecondTag = 12;
constexpr int k1066Tag = 1066;
constexpr float kPairScale = 0.3f;
constexpr float kPairLift = 10.0f;
const char* const kParticleBone = "particleBone";
const char* const kShellBone = "addBulletBone";
const char* const kSoundMark = "sound_";
constexpr std::size_t kSoundPrefixLength = 6;

struct ParticleEvent {
    const char* event;
    const char* file;
    int tag; // 0: the preview's own 1020 tag
    int zOrder;
};

// The first three rows share the tag that a completion clears. With the default 1020 tag of 90,
// the last two survive a completion and wait for their own remove event.
const ParticleEvent kParticles[] = {
    {"playParticle1028", "armature/effect/roleui_1028.plist", ScreenHeroPreview::kParticleTag, kAboveBoneZOrder},
    {"playParticle1023", "armature/effect/roleui_1023.plist", ScreenHeroPreview::kParticleTag, kAboveBoneZOrder},
    {"playParticle1047", "armature/effect/roleui_1047.plist", ScreenHeroPreview::kParticleTag, kAboveBoneZOrder},
    {"playParticle1020", "armature/effect/roleui_1020.plist", 0, kBehindZOrder},
    {"playParticle1066", "armature/effect/roleui_1066.plist", k1066Tag, kBehindZOrder},
};

// The bone's global position in the display's space; the origin, after a log line, without it.
engine::Vec2 bonePosition(skeleton::Armature* armature, const char* name, bool& found)
{
    skeleton::Bone* bone = armature ? armature->getBone(name) : nullptr;
    found = bone != nullptr;
    if (!found) ENGINE_TRACE("ScreenHeroPreview: the hero armature has no bone %s", name);
    // A missing bone still gives a usable point, so a caller that must not draw without the bone
    // has to test found, as addShell() does.
    return bone ? bone->getGlobalPosition() : engine::Vec2::ZERO;
}

} // namespace

ScreenHeroPreview::~ScreenHeroPreview()
{
    // The listeners hold this object's address, so they must be off the display before the object
    // goes, even if something else keeps the display alive.
    release();
}

skeleton::Armature* ScreenHeroPreview::getArmature() const
{
    return _display ? _display->getArmature() : nullptr;
}

bool ScreenHeroPreview::show(RoleInfo* hero, engine::Node* holder)
{
    if (!hero || !holder) {
        ENGINE_TRACE("ScreenHeroPreview: no %s, no hero preview", hero ? "node to hold it" : "hero");
        return false;
    }
    // Comes before the build, so a failed build leaves no preview at all, not the former hero.
    release();
    BattleService::getInstance()->loadUIRoleRes(hero);
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* armature = skeletons->buildArmature(hero->getArmatureUIRes());
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(armature);
    if (!display) return false; // the manager logged the unknown armature
    engine::assignRetained(_display, display);
    _holder = holder;
    display->setScale(kDisplayScale);
    display->getArmatureEventDispatcher()->setEnabled(true);
    for (const char* type : {skeleton::EventObject::COMPLETE, skeleton::EventObject::LOOP_COMPLETE,
                             skeleton::EventObject::FRAME_EVENT, skeleton::EventObject::SOUND_EVENT}) {
        // The four types share one handler, which tells them apart by getType(). The lambda
        // captures this, so a type added here must also be added to the list in release().
        display->addEventListener(type, [this](const skeleton::EventObject& event) { armatureComplete(event); });
    }
    skeletons->addClock(armature, DragonBoneManager::CLOCK_ROLE);
    armature->getAnimation()->play("wait_ui_1", -1);
    holder->addChild(display);
    return true;
}

void ScreenHeroPreview::release()
{
    if (!_display) return;
    for (const char* type : {skeleton::EventObject::COMPLETE, skeleton::EventObject::LOOP_COMPLETE,
                             skeleton::EventObject::FRAME_EVENT, skeleton::EventObject::SOUND_EVENT}) {
        _display->removeEventListeners(type);
    }
    // The reference taken in show() keeps the display alive through its removal from the parent;
    // it is dropped only afterwards.
    _display->removeFromParent();
    engine::safeRelease(_display);
    _holder = nullptr;
}

void ScreenHeroPreview::stopSound()
{
    if (_soundId < 0) return;
    // Only the latest id is kept, so an earlier effect that is still sounding is not stopped.
    SoundService::getInstance()->stopEffect(_soundId);
}

void ScreenHeroPreview::leaveClock()
{
    if (skeleton::Armature* armature = getArmature()) DragonBoneManager::getInstance()->removeClock(armature);
}

void ScreenHeroPreview::armatureComplete(const skeleton::EventObject& event)
{
    const std::string& type = event.getType();
    if (type == skeleton::EventObject::COMPLETE || type == skeleton::EventObject::LOOP_COMPLETE) {
        // A loop completion lets the current animation run on; only a full completion switches it.
        // Both clear the shared tag, so particles from one pass do not pile up in the next.
        if (type == skeleton::EventObject::COMPLETE && getArmature()) getArmature()->getAnimation()->play("wait_ui_2", -1);
        removeParticles(kParticleTag);
        return;
    }
    const std::string& name = event.getName();
    // Tested before the event type, so a frame event can start a sound just as a sound event can.
    // The name "sound_hit" plays "hit".
    if (name.find(kSoundMark) != std::string::npos) {
        // The effect is named by what follows the first six characters.
        _soundId = SoundService::getInstance()->playEffect(name.size() > kSoundPrefixLength ? name.substr(kSoundPrefixLength) : "",
                                                           false);
        return;
    }
    if (type == skeleton::EventObject::FRAME_EVENT) handleParticleEvent(name);
}

bool ScreenHeroPreview::handleParticleEvent(const std::string& name)
{
    // The table is searched first. Its tag 0 is replaced by the preview's own tag: with the
    // default, "playParticle1020" adds a particle with tag 90 and z order -1.
    for (const ParticleEvent& particle : kParticles) {
        if (name == particle.event) {
            playParticle(particle.file, particle.tag ? particle.tag : _particle1020Tag, particle.zOrder);
            return true;
        }
    }
    if (name == "removeParticle1020") {
        removeParticles(_particle1020Tag);
    } else if (name == "removeParticle1066") {
        removeParticles(k1066Tag);
    } else if (name == "playParticle1035") {
        playParticlePair();
    } else if (name == "removeParticle1035") {
        removeParticles(kPairFirstTag);
        removeParticles(kPairSecondTag);
    } else if (name == "addBullet") {
        addShell();
    } else {
        // An unknown name changes nothing; armatureComplete() ignores this result.
        return false;
    }
    return true;
}

// Several particles may share a tag (two 1028s before a completion): every one goes.
void ScreenHeroPreview::removeParticles(int tag)
{
    // The loop ends because each removal takes the found child off the display, so the next lookup
    // gives another child or null.
    if (!_display) return;
    while (engine::Node* child = _display->getChildByTag(tag)) child->removeFromParent();
}

void ScreenHeroPreview::playParticle(const char* file, int tag, int zOrder)
{
    if (!_display) return;
    bool found = false;
    // Without the bone the particle still plays, at the display's origin. The bone position is
    // already in the space of the display's children, so it needs no scaling.
    const engine::Vec2 at = bonePosition(getArmature(), kParticleBone, found);
    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(file);
    particles->setPosition(at);
    _display->addChild(particles, zOrder, tag);
}

void ScreenHeroPreview::playParticlePair()
{
    // One survivor of the pair is enough to block both. Single particles have no such test and can
    // stack under one tag.
    if (!_display || _display->getChildByTag(kPairFirstTag) || _display->getChildByTag(kPairSecondTag)) return;
    bool found = false;
    // The lift is measured inside the display, so at display scale 2 its 10 units appear as 20 in
    // the holder. In the same way the particle scale of 0.3 appears as 0.6.
    const engine::Vec2 at = bonePosition(getArmature(), kParticleBone, found) + engine::Vec2(0.0f, kPairLift);
    const std::pair<const char*, int> pair[] = {{"armature/effect/roleui_1035.plist", kPairFirstTag},
                                                {"armature/effect/roleui_1035_2.plist", kPairSecondTag}};
    for (const auto& [file, tag] : pair) {
        engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(file);
        particles->setScale(kPairScale);
        particles->setPositionType(engine::ParticleSystem::PositionType::RELATIVE);
        particles->setPosition(at);
        _display->addChild(particles, kBehindZOrder, tag);
    }
}

void ScreenHeroPreview::addShell()
{
    bool found = false;
    const engine::Vec2 bone = bonePosition(getArmature(), kShellBone, found);
    if (!found) return;
    // The shell is a child of the holder, outside the display's scale, so the bone position is
    // scaled by hand: a bone at (15, 40) throws from (30, 80).
    if (ElementMoveSprite* shell = throwShell(bone * kDisplayScale, _holder)) shell->setLocalZOrder(kShellZOrder);
}

ElementMoveSprite* ScreenHeroPreview::throwShell(const engine::Vec2& at, engine::Node* holder)
{
    const DropElementVO vo(ElementShellUISprite::CLAZZ, at.x, at.y, DropElementVO::ELEMENT_TYPE_LEFT, 0, 0, 0, 0.0f, "",
                           false, 0.0f);
    DropElementSprite* taken = DropElementSprite::getDropForPool(vo);
    // The cast gives null both when the pool returned nothing and when it returned another class;
    // taken tells the two apart.
    auto* shell = dynamic_cast<ElementMoveSprite*>(taken);
    if (!shell) {
        // The pool logged a class it could not make; anything else goes back to it.
        if (taken) DropElementSprite::putDropToPool(taken);
        return nullptr;
    }
    BattleService::getInstance()->getElementMoveSprites()->pushBack(shell);
    // A pooled shell may still have a parent and then stays there, since a node must not be added
    // to a second one. Without a holder a parentless shell is only on the element list.
    if (!shell->getParent() && holder) holder->addChild(shell);
    shell->setVisible(true);
    return shell;
}
