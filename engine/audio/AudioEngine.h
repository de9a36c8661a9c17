#pragma once

#include "engine/audio/AudioProfile.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// One call made to the audio engine, as tests and the host read it back.
struct AudioCall {
    std::string kind; // the operation: "preload", "play2d", "stop", "stopAll", "pause", "pauseAll",
                      // "resume", "resumeAll", "setVolume", "finish", "uncache", "uncacheAll",
                      // "preloadBackgroundMusic", "playBackgroundMusic", "stopBackgroundMusic",
                      // "pauseBackgroundMusic", "resumeBackgroundMusic", "setBackgroundMusicVolume",
                      // "setEffectsVolume"
    std::string file; // the file concerned ("" for the calls on all instances)
    bool loop = false;
    float volume = 0.0f; // the volume asked or in force
    int id = -1;         // the audio id concerned or handed out; -1 when none (also a refused play)
    std::string profile; // the profile name of a play ("" for the default profile)
};

// The recording audio engine: it decodes and plays nothing, but keeps every instance's state,
// hands out ids, finishes instances after a simulated duration and records every call.
//
// Time moves only through update(dt), which the frame calls once per frame. A non-looping
// instance finishes when its playing (unpaused) time reaches its duration: the duration set for
// its file, else the default duration (1 s). A looping instance plays until stopped. A finish
// removes the instance, records "finish" and runs its finish callback; stop and stopAll run no
// callback. Ids are positive and never reused; a refused play answers kInvalidAudioId (-1).
//
// The music side is a single background instance played on top of the same instances, so
// stopAll, pauseAll and resumeAll reach it too.
//
// Engine thread only. Callbacks may play, stop or pause anything, including their own id.
class AudioEngine {
public:
    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };
    using FinishCallback = std::function<void(int id, const std::string& file)>;
    using CallListener = std::function<void(const AudioCall& call)>;

    static constexpr int kInvalidAudioId = -1;
    static constexpr double kTimingPrecision = 0.0001;
    static constexpr float kDefaultDuration = 1.0f;

    static AudioEngine* getInstance();

    // Plays a file. Refused (-1, recorded with id -1) when the name is empty or not a plain
    // relative path, or the profile's instance limit or start delay forbids it. The volume is
    // clamped to 0..1. The profile is copied by name; null is the default profile (no limits).
    int play2d(const std::string& file, bool loop = false, float volume = 1.0f, const AudioProfile* profile = nullptr);
    void preload(const std::string& file);
    void uncache(const std::string& file);
    void uncacheAll();

    void stop(int id);
    void stopAll();
    void pause(int id);
    void pauseAll();
    void resume(int id);
    void resumeAll();

    void setVolume(int id, float volume);
    float getVolume(int id) const; // 0 for an unknown id
    bool isLoop(int id) const;
    // ERROR for an unknown or finished id.
    AudioState getState(int id) const;
    // Seconds played of the current pass; 0 for an unknown id.
    float getCurrentTime(int id) const;
    float getDuration(int id) const;
    std::size_t getPlayingAudioCount() const { return _instances.size(); }
    // Replaces the callback run when that instance finishes; ignored for an unknown id.
    void setFinishCallback(int id, FinishCallback callback);

    // Simulated durations: the default for every file, and a per-file override.
    void setDefaultDuration(float seconds) { _defaultDuration = seconds; }
    float getDefaultDuration() const { return _defaultDuration; }
    void setDurationForFile(const std::string& file, float seconds) { _fileDurations[file] = seconds; }

    // Advances the engine's time; negative dt is ignored.
    void update(float dt);
    double getTime() const { return _time; }

    // Music side.
    void preloadBackgroundMusic(const std::string& file);
    // Stops the current music and starts this file (default profile, the music volume).
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while the music instance exists and is not paused.
    bool isBackgroundMusicPlaying() const;
    // The file of the music instance; "" when none (never started, stopped or finished).
    const std::string& getBackgroundMusicFile() const { return _musicFile; }
    int getBackgroundMusicId() const { return _musicId; }
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }
    // The effects volume is stored and recorded; play2d takes its volume from the caller.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }

    // The record of the calls, in order. It is bounded, as the engine records for the whole life of
    // the game: once kRecordLimit calls are held, the older half is dropped before the next one.
    static constexpr std::size_t kRecordLimit = 4096;
    const std::vector<AudioCall>& getCalls() const { return _calls; }
    std::vector<AudioCall> getCallsOfKind(const std::string& kind) const;
    void clearCalls() { _calls.clear(); }
    // Also told every call as it is recorded (the desktop host streams them); null removes it.
    void setCallListener(CallListener listener) { _listener = std::move(listener); }

    // Back to a fresh process: no instances, no record, default durations, volumes and time.
    void resetForTest();

private:
    struct Instance {
        std::string file;
        bool loop = false;
        float volume = 1.0f;
        std::string profile;
        float duration = 1.0f;
        double elapsed = 0.0;
        bool paused = false;
        FinishCallback callback;
    };
    struct ProfileState {
        double lastStart = 0.0;
        bool started = false;
    };

    AudioEngine() = default;
    int startInstance(const std::string& file, bool loop, float volume, const AudioProfile* profile);
    bool profileAllows(const AudioProfile& profile) const;
    unsigned int instancesOfProfile(const std::string& name) const;
    float durationFor(const std::string& file) const;
    void record(const std::string& kind, const std::string& file, bool loop, float volume, int id,
                const std::string& profile = "");
    void recordInstance(const std::string& kind, int id);
    void finish(int id);
    void forgetMusic();

    std::map<int, Instance> _instances; // by id, so updates run in start order
    std::map<std::string, ProfileState> _profiles;
    std::map<std::string, float> _fileDurations;
    std::vector<AudioCall> _calls;
    CallListener _listener;
    float _defaultDuration = kDefaultDuration;
    double _time = 0.0;
    int _nextId = 1;
    std::string _musicFile;
    int _musicId = kInvalidAudioId;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

} // namespace engine
