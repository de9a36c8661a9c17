#pragma once

#include <functional>
#include <string>

// What the host's natives and the bridge reach outside it. Each service fills its own entries
// when it starts (the game-server client, the language, UI-state, battle and sound services and
// the settings); an empty entry is skipped. Every entry runs on the engine thread.
struct JniServiceHooks {
    // CommandService::addexecuteCommand: a server reply text handed in by the host.
    std::function<void(const std::string& message)> addexecuteCommand;
    // LanguageService::setLanguage.
    std::function<void(int language)> setLanguage;
    // UiService::fixKestro, UiService::pauseUI(kind), UiService::resumeUI(kind).
    std::function<void()> fixKestro;
    std::function<void(int kind)> pauseUI;
    std::function<void(int kind)> resumeUI;
    // BattleService::setTimeCount.
    std::function<void(float seconds)> setTimeCount;
    // SoundService: the music switch `SoundService::mute` (true while music is on), both switches
    // written together (music, effects; the sound service persists them as "SoundMute" and
    // "EffectMute"), the volume, and resuming or pausing all sound.
    std::function<bool()> isMusicSwitchOn;
    std::function<void(bool music, bool effects)> setSoundSwitches;
    std::function<void(float volume)> setSoundVolume;
    std::function<void()> resumeSound;
    std::function<void()> pauseSound;
    // The setting "gameLevel" (the network check passes at level 8 or below).
    std::function<int()> gameLevel;
};
