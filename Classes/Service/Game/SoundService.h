#pragma once

#include "engine/audio/AudioProfile.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class SoundObject;

// Music and sound effects over the engine's audio engine. Every name becomes the file
// "soundeffect/<name>.ogg". The music plays with volume 1 and the default profile; effects play
// with the effect volume through the profile "AudioProfile" (at most 8 at once). Each effect the
// service starts stays recorded until it finishes or is stopped; checkAndPlayEffect refuses a
// name it started less than 0.2 s ago. Process-wide, created on first use; engine thread only.
class SoundService : public engine::Ref {
public:
    // One effect started by the service.
    struct SoundData {
        int audioId = -1;
        std::string path;
        int64_t startMillis = 0; // TimeUtil::currentTimeMillis at the start
    };

    // Reads a player setting as an int (DictionaryDao::findIntValue once the settings are built);
    // without a reader every setting reads as 0, which is "off".
    using SettingReader = std::function<int(const std::string& key)>;
    // Stores a player setting at once (DictionaryDao::setValue(value, key, true)); without a
    // writer nothing is stored.
    using SettingWriter = std::function<void(const std::string& key, int value)>;

    static constexpr const char* kMusicTrack = "bgm_1";
    static constexpr const char* kEffectProfileName = "AudioProfile";
    static constexpr unsigned int kEffectMaxInstances = 8;
    static constexpr double kEffectMinDelay = 0.000001;

    // Music on when true, mirrored from the setting "SoundMute" (non-zero = on).
    static bool mute;
    // Effects on when true, mirrored from the setting "EffectMute" (non-zero = on).
    static bool effectMute;

    // The service; the first call reads both switches through the setting reader and fills the
    // sound entries of the host bridge's hooks (JniServiceHooks).
    static SoundService* getInstance();
    // Installs the reader used when the service is created (the switches are read only then).
    static void setSettingReader(SettingReader reader);
    // Installs the writer through which the host's persistent sound switch (setSound with persist)
    // stores "SoundMute" and "EffectMute".
    static void setSettingWriter(SettingWriter writer);

    // Sets both switches (the host's setSound); the settings are not written here.
    static void setSwitches(bool music, bool effects);

    // "soundeffect/" + name + ".ogg".
    static std::string getSoundName(const std::string& name);

    // Preloads the file of the music "bgm_1".
    void loadSound();
    // Switches the music to `name` unless it is already the current track or music is off.
    void playBackgroundMusic(const std::string& name, bool loop);
    // playBackgroundMusic("bgm_1", true).
    void resumeSound();
    // Stops the music and forgets the current track.
    void pauseBackGroundMuisc();
    // Stops the music, then every audio of the engine (the effects records go with them).
    void pauseSound();

    // Plays the effect; its audio id, or -1 when the name is empty, effects are off or the
    // engine refuses. Every call plays (no repeat guard).
    int playEffect(const std::string& name, bool loop);
    // Plays the effect once unless the same name was started through this call less than
    // 0.2 s ago.
    void checkAndPlayEffect(const std::string& name);
    // True when no guard of that name is running (the effect may be started).
    bool isPlayEffect(const std::string& name) const;
    // Starts the 0.2 s guard of `name` (replacing a previous one).
    void addEffectObject(const std::string& name);
    // Ends the guard held by `object` (borrowed); a guard that was replaced meanwhile stays.
    void removeEffectObject(SoundObject* object);

    // Stops that audio unless it is the music.
    void stopEffect(int id);
    // Stops every effect the service started and still records; the music keeps playing.
    void stopAllEffect();
    // Clamps to 0..1, stores it as the effect volume and applies it to the music.
    void setVolume(float volume);
    float getVolume() const { return _effectVolume; }
    // Plays `path` unchanged with the effect volume and profile; not recorded.
    int play2d(const std::string& path, bool loop);

    int getBackgroundAudioId() const { return _backgroundId; }
    const std::string& getBackgroundName() const { return _backgroundName; }
    // The effects started and not yet finished or stopped, by audio id (owned by the service).
    const std::map<int, SoundData>& getPlayingEffects() const { return _playingEffects; }

    // Drops the service (its guards and records), the setting reader and writer and both switches;
    // the next getInstance starts afresh.
    static void resetForTest();

    // Fills the sound entries of the host bridge's hooks. Each entry reaches the service when it
    // runs, creating it first (so a switch it reads or writes is the one read from the settings),
    // so the launch installs them before any sound plays; the service's creation installs them
    // again.
    static void installHostHooks();

private:
    SoundService();
    ~SoundService() override;
    void readSwitches();
    void recordEffect(int id, const std::string& path);
    static void emitSound(const char* kind, const std::string& name);

    std::map<int, SoundData> _playingEffects;
    int _backgroundId = -1;
    std::string _backgroundName;
    float _effectVolume = 1.0f;
    engine::AudioProfile _effectProfile;
    std::map<std::string, SoundObject*> _recentEffects; // one reference each
};
