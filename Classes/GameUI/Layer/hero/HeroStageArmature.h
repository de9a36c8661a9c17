#pragma once

#include <string>
#include <vector>

class RoleInfo;
class UserRole;

namespace engine {
class Label;
class Node;
class ProgressTimer;
} // namespace engine
namespace skeleton {
class Armature;
class ArmatureDisplay;
class EventObject;
} // namespace skeleton

// A hero's UI armature standing on a screen's stage node (the home hub's and the in-run hero
// screen's): built at display scale 2 on the hero clock, idling, answering its frame events with
// particles from a table of the screen's own, throwing shell casings and playing its voice.
//
// The screen holds one as a member and passes itself as the owner (shells take the owner's
// z-order + 1); the display's listeners reach this object, which releases the armature (and the
// listeners) when it goes.
class HeroStageArmature {
public:
    struct Particle {
        const char* file;
        int tag;
        int zOrder;
    };
    // A frame event: the particles it starts at the bone "particleBone" and the tags it removes.
    struct FrameEvent {
        const char* name;
        std::vector<Particle> starts;
        std::vector<int> removes;
    };
    using EventTable = std::vector<FrameEvent>;

    static constexpr float kDisplayScale = 2.0f;

    // The frame events every stage answers the same way ("playParticle1035" and "addBullet" are
    // built in); a screen's table adds its own.
    static EventTable commonEvents();

    // `playTimes` is the idle animations' play count; `displayTag` the display's tag (-1: none).
    HeroStageArmature(engine::Node* owner, EventTable events, int playTimes, int displayTag = -1);
    ~HeroStageArmature();
    HeroStageArmature(const HeroStageArmature&) = delete;
    HeroStageArmature& operator=(const HeroStageArmature&) = delete;

    // Replaces the shown armature by `hero`'s on `stage`, dressed in the level-up skin when the row
    // chose it. False (the manager logged it) when the armature cannot be built: none is shown.
    bool build(RoleInfo* hero, UserRole* row, engine::Node* stage);
    void release();
    // The hero's other skin (DragonBoneManager::replaceBone); nothing without an armature.
    void dress(const std::string& skin);
    // The voice stopped; the thrown shells removed by the caller's battle.
    void stopVoice();
    void onEvent(const skeleton::EventObject& event);
    // The particles tagged 90, 10721 and 10722 follow the bone "particleBone".
    void followParticleBone();

    skeleton::Armature* armature() const { return _armature; }
    skeleton::ArmatureDisplay* display() const;
    int voiceId() const { return _voiceId; }

    // Damage = att + heroLevel × roleAttRatio over 400 on its bar; shots = attackCount, 8 fill the
    // bar. Missing labels or bars are skipped.
    static void showNumbers(RoleInfo* hero, UserRole* row, engine::Label* damage, engine::Label* bullets,
                            engine::ProgressTimer* damageBar, engine::ProgressTimer* shotsBar);

private:
    void removeDisplayChild(int tag);
    void playParticle(const Particle& particle);
    void playParticle1035();
    void addShell();

    engine::Node* _owner; // not retained: it holds this object
    EventTable _events;
    int _playTimes;
    int _displayTag;
    skeleton::Armature* _armature = nullptr; // retained
    int _voiceId = -1;
};
