#pragma once

#include <string>

namespace engine {
class Node;
struct Vec2;
}
namespace skeleton {
class Armature;
class ArmatureDisplay;
class EventObject;
}
class ElementMoveSprite;
class RoleInfo;

// The hero skeleton a screen shows beside its offer (the lucky wheel, the trial hero): the hero's
// screen armature at display scale 2 on the hero clock idling with "wait_ui_1", then "wait_ui_2"
// after each completion. Every event of the armature (complete, loop complete, frame, sound) goes
// to armatureComplete:
//   complete                 "wait_ui_2", the child tagged 100 removed; loop complete: the removal only
//   "playParticle1028/1023/1047"  particle tag 100, z 1000 at the bone "particleBone"
//   "playParticle1020"       particle tag particle1020Tag (90 on the wheel), z -1; "removeParticle1020"
//   "playParticle1035"       the pair 1035 (tag 11) and 1035_2 (tag 12), scale 0.3, relative, z -1,
//                            10 above the bone, unless one of them stands; "removeParticle1035" both
//   "playParticle1066"       particle tag 1066, z -1; "removeParticle1066"
//   "addBullet"              a shell casing ElementShellUISprite at twice the bone "addBulletBone",
//                            joining BattleService's element list, added to the holder, z 10000
//   a name holding "sound_"  the effect named by the rest after six characters; its id is kept
// Particles are children of the armature display. A missing particle file or armature is logged
// by its loader once.
//
// Owned by its screen as a member; the preview holds its display (retained) until release() or its
// own end, and the display's listeners never outlive it.
class ScreenHeroPreview {
public:
    static constexpr int kWheel1020Tag = 90;
    static constexpr int kParticleTag = 100;
    static constexpr int kShellZOrder = 10000;
    static constexpr float kDisplayScale = 2.0f;

    explicit ScreenHeroPreview(int particle1020Tag = kWheel1020Tag) : _particle1020Tag(particle1020Tag) {}
    ~ScreenHeroPreview();
    ScreenHeroPreview(const ScreenHeroPreview&) = delete;
    ScreenHeroPreview& operator=(const ScreenHeroPreview&) = delete;

    // Queues the hero's screen resources and stands its armature in `holder` (borrowed; it also
    // takes the shells). A preview already shown is released first. False, after a log line, for a
    // null hero or holder or an armature that cannot be built.
    bool show(RoleInfo* hero, engine::Node* holder);
    void armatureComplete(const skeleton::EventObject& event);
    // Stops the effect of the last sound event when one was started.
    void stopSound();
    // Takes the armature off its clock (it stands still); nothing without one.
    void leaveClock();
    // The display off its parent, its listeners gone; nothing without one.
    void release();

    // Borrowed; null without a preview.
    skeleton::Armature* getArmature() const;
    skeleton::ArmatureDisplay* getDisplay() const { return _display; }
    // The id of the last effect a sound event started, -1 before any.
    int getSoundId() const { return _soundId; }

    // A screen's shell casing: an ElementShellUISprite from the pool at `at`, joining BattleService's
    // element list (which holds it), added to `holder` when it has no parent, made visible. Null
    // when the pool cannot make one (it logged why).
    static ElementMoveSprite* throwShell(const engine::Vec2& at, engine::Node* holder);

private:
    void playParticle(const char* file, int tag, int zOrder);
    void playParticlePair();
    void removeParticles(int tag);
    void addShell();
    bool handleParticleEvent(const std::string& name);

    int _particle1020Tag;
    int _soundId = -1;
    skeleton::ArmatureDisplay* _display = nullptr;
    engine::Node* _holder = nullptr; // borrowed: the screen's node that holds the display
};
