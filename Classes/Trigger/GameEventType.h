#pragma once

// The kinds of battle events.
enum GameEventType : int {
    GAME_EVENT_NONE = 0,
    // A sprite died; target: the dying sprite; the hero adds the int "natureType".
    GAME_EVENT_DEAD = 111,
    // A sprite fired; target: the shooter; data "bulletVo" (the shot's BulletVO).
    GAME_EVENT_FIRE = 121,
    // An armature frame event; target: the sprite; text data "frameEventId" (the event's name).
    GAME_EVENT_FRAME = 130,
    // The battle was won (nothing raises it).
    GAME_EVENT_WIN = 10001,
};
