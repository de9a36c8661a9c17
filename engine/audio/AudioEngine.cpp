/*
 * Simulates playback with one map of instances and a clock that update moves. play2d and
 * playBackgroundMusic both start through startInstance, which checks the file and the profile and
 * hands out the id by which later calls find the instance. The music id and file are kept beside
 * the map and have to be cleared whenever the music instance leaves it. Playing, stopping, pausing
 * and volume changes go through record, which runs the listener at once, so the order of recording
 * and changing state decides what a listener sees.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clampVolume(float volume)
{
    // NaN is unordered in comparisons, so it is mapped to silence here rather than left to the
    // argument order of min and max.
    if (std::isnan(volume)) return 0.0f;
    return std::min(1.0f, std::max(0.0f, volume));
}

} // namespace

AudioEngine* AudioEngine::getInstance()
{
    static AudioEngine* engine = new AudioEngine();
    return engine;
}

void AudioEngine::record(const std::string& kind, const std::string& file, bool loop, float volume, int id,
                         const std::string& profile)
{
    // Dropping 2048 entries in one erase means the remaining ones are shifted once per 2048 calls,
    // not on each call at the limit.
    if (_calls.size() >= kRecordLimit) _calls.erase(_calls.begin(), _calls.begin() + kRecordLimit / 2);
    _calls.push_back(AudioCall{kind, file, loop, volume, id, profile});
    if (_listener) {
        const CallListener listener = _listener; // the listener may replace itself
        listener(_calls.back());
    }
}

// Fills the record from the live instance, so a caller that removes the instance must call this
// first, as stop does. An unknown id is still recorded, with an empty file and volume 0.
void AudioEngine::recordInstance(const std::string& kind, int id)
{
    auto found = _instances.find(id);
    if (found == _instances.end()) {
        record(kind, "", false, 0.0f, id);
        return;
    }
    const Instance& instance = found->second;
    record(kind, instance.file, instance.loop, instance.volume, id, instance.profile);
}

unsigned int AudioEngine::instancesOfProfile(const std::string& name) const
{
    unsigned int count = 0;
    for (const auto& entry : _instances) {
        if (entry.second.profile == name) ++count;
    }
    return count;
}

bool AudioEngine::profileAllows(const AudioProfile& profile) const
{
    // The new play is not in the map yet, hence >=: with a limit of 2 and two instances held, the
    // third is refused.
    if (profile.maxInstances != 0 && instancesOfProfile(profile.name) >= profile.maxInstances) {
        ENGINE_TRACE("AudioEngine: profile \"%s\" is at its %u instances", profile.name.c_str(), profile.maxInstances);
        return false;
    }
    if (profile.minDelay < kTimingPrecision) return true;
    auto state = _profiles.find(profile.name);
    // With a delay of 0.5 and a last start at 2.0, a play at 2.25 is refused and one at 2.5 is
    // allowed. A profile that has not started yet has no entry and passes.
    if (state != _profiles.end() && state->second.started && _time - state->second.lastStart < profile.minDelay) {
        ENGINE_TRACE("AudioEngine: profile \"%s\" started less than %g s ago", profile.name.c_str(), profile.minDelay);
        return false;
    }
    return true;
}

float AudioEngine::durationFor(const std::string& file) const
{
    auto found = _fileDurations.find(file);
    return found != _fileDurations.end() ? found->second : _defaultDuration;
}

int AudioEngine::startInstance(const std::string& file, bool loop, float volume, const AudioProfile* profile)
{
    if (file.empty() || !FileUtils::isSafeRelativePath(file)) {
        ENGINE_TRACE("AudioEngine: invalid file name \"%s\"", file.c_str());
        return kInvalidAudioId;
    }
    // Both refusals return before anything changes, so a refused play uses up no id and does not
    // restart the profile's delay.
    if (profile && !profileAllows(*profile)) return kInvalidAudioId;
    const int id = _nextId++;
    Instance instance;
    instance.file = file;
    instance.loop = loop;
    instance.volume = clampVolume(volume);
    instance.profile = profile ? profile->name : std::string();
    // The duration is fixed at the start; changing the default or the file's duration later
    // affects only new instances.
    instance.duration = durationFor(file);
    _instances[id] = std::move(instance);
    if (profile) _profiles[profile->name] = ProfileState{_time, true};
    return id;
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume, const AudioProfile* profile)
{
    const int id = startInstance(file, loop, volume, profile);
    // Recorded after the start, so a listener can already query the id. A refusal is recorded too,
    // with the clamped volume.
    record("play2d", file, loop, clampVolume(volume), id, profile ? profile->name : std::string());
    return id;
}

void AudioEngine::preload(const std::string& file)
{
    record("preload", file, false, 0.0f, kInvalidAudioId);
}

void AudioEngine::uncache(const std::string& file)
{
    record("uncache", file, false, 0.0f, kInvalidAudioId);
}

void AudioEngine::uncacheAll()
{
    record("uncacheAll", "", false, 0.0f, kInvalidAudioId);
}

void AudioEngine::stop(int id)
{
    recordInstance("stop", id);
    _instances.erase(id);
    // Music can also be stopped through its plain id, so the music fields are cleared here as
    // well.
    if (id == _musicId) forgetMusic();
}

void AudioEngine::stopAll()
{
    record("stopAll", "", false, 0.0f, kInvalidAudioId);
    _instances.clear();
    forgetMusic();
}

void AudioEngine::pause(int id)
{
    recordInstance("pause", id);
    auto found = _instances.find(id);
    if (found != _instances.end()) found->second.paused = true;
}

void AudioEngine::pauseAll()
{
    record("pauseAll", "", false, 0.0f, kInvalidAudioId);
    for (auto& entry : _instances)
        entry.second.paused = true;
}

void AudioEngine::resume(int id)
{
    recordInstance("resume", id);
    auto found = _instances.find(id);
    if (found != _instances.end()) found->second.paused = false;
}

void AudioEngine::resumeAll()
{
    record("resumeAll", "", false, 0.0f, kInvalidAudioId);
    for (auto& entry : _instances)
        entry.second.paused = false;
}

void AudioEngine::setVolume(int id, float volume)
{
    auto found = _instances.find(id);
    if (found != _instances.end()) found->second.volume = clampVolume(volume);
    // The loop flag is recorded as false whatever the instance holds; the volume is the clamped
    // one even when the id is unknown.
    record("setVolume", found != _instances.end() ? found->second.file : std::string(), false, clampVolume(volume), id);
}

float AudioEngine::getVolume(int id) const
{
    auto found = _instances.find(id);
    return found != _instances.end() ? found->second.volume : 0.0f;
}

bool AudioEngine::isLoop(int id) const
{
    auto found = _instances.find(id);
    return found != _instances.end() && found->second.loop;
}

AudioEngine::AudioState AudioEngine::getState(int id) const
{
    auto found = _instances.find(id);
    if (found == _instances.end()) return AudioState::ERROR;
    return found->second.paused ? AudioState::PAUSED : AudioState::PLAYING;
}

float AudioEngine::getCurrentTime(int id) const
{
    auto found = _instances.find(id);
    return found != _instances.end() ? static_cast<float>(found->second.elapsed) : 0.0f;
}

float AudioEngine::getDuration(int id) const
{
    auto found = _instances.find(id);
    return found != _instances.end() ? found->second.duration : 0.0f;
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback)
{
    auto found = _instances.find(id);
    if (found != _instances.end()) found->second.callback = std::move(callback);
}

void AudioEngine::update(float dt)
{
    // Written as a negation so that NaN is rejected along with zero and negative steps; a NaN
    // would otherwise stay in _time for good.
    if (!(dt > 0.0f)) return;
    _time += dt;
    std::vector<int> finished;
    for (auto& [id, instance] : _instances) {
        if (instance.paused) continue;
        instance.elapsed += dt;
        if (instance.elapsed < instance.duration) continue;
        if (instance.loop) {
            // The remainder carries over into the next pass: with a duration of 1, an elapsed time
            // of 2.25 becomes 0.25. A duration of 0 is handled apart because fmod by zero gives
            // NaN.
            instance.elapsed = instance.duration > 0.0f ? std::fmod(instance.elapsed, instance.duration) : 0.0;
        } else {
            // Only the id is noted, since finish erases from the map and would invalidate the
            // iterator of this walk.
            finished.push_back(id);
        }
    }
    // Callbacks run after the walk; one may have stopped a later finisher meanwhile.
    for (int id : finished)
        finish(id);
}

void AudioEngine::finish(int id)
{
    auto found = _instances.find(id);
    if (found == _instances.end()) return;
    // The instance is moved out and erased before any outside code runs, so the callback already
    // sees the id as finished, while its file name and the callback itself stay alive in the
    // local.
    Instance instance = std::move(found->second);
    _instances.erase(found);
    // Cleared before the callback, which may start new music; clearing afterwards would forget
    // that new instance.
    if (id == _musicId) forgetMusic();
    record("finish", instance.file, instance.loop, instance.volume, id, instance.profile);
    if (instance.callback) instance.callback(id, instance.file);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file)
{
    record("preloadBackgroundMusic", file, false, 0.0f, kInvalidAudioId);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    // The old music goes without a "stop" record or a finish callback, and before the new file is
    // checked, so a refused file leaves no music at all.
    if (_musicId != kInvalidAudioId) _instances.erase(_musicId);
    _musicId = startInstance(file, loop, _musicVolume, nullptr);
    _musicFile = _musicId != kInvalidAudioId ? file : std::string();
    record("playBackgroundMusic", file, loop, _musicVolume, _musicId);
}

void AudioEngine::stopBackgroundMusic()
{
    // Recorded before forgetMusic, which would wipe the file and id the record needs.
    record("stopBackgroundMusic", _musicFile, false, _musicVolume, _musicId);
    if (_musicId != kInvalidAudioId) _instances.erase(_musicId);
    forgetMusic();
}

void AudioEngine::forgetMusic()
{
    // Ids start at 1, so a lookup with -1 finds nothing; this is why the music methods can search
    // for _musicId without checking it first.
    _musicId = kInvalidAudioId;
    _musicFile.clear();
}

void AudioEngine::pauseBackgroundMusic()
{
    record("pauseBackgroundMusic", _musicFile, false, _musicVolume, _musicId);
    auto found = _instances.find(_musicId);
    if (found != _instances.end()) found->second.paused = true;
}

void AudioEngine::resumeBackgroundMusic()
{
    record("resumeBackgroundMusic", _musicFile, false, _musicVolume, _musicId);
    auto found = _instances.find(_musicId);
    if (found != _instances.end()) found->second.paused = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    return getState(_musicId) == AudioState::PLAYING;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    // Kept for later music as well as applied to the current instance. By contrast, setVolume on
    // the music id changes only that instance.
    _musicVolume = clampVolume(volume);
    auto found = _instances.find(_musicId);
    if (found != _instances.end()) found->second.volume = _musicVolume;
    record("setBackgroundMusicVolume", _musicFile, false, _musicVolume, _musicId);
}

void AudioEngine::setEffectsVolume(float volume)
{
    _effectsVolume = clampVolume(volume);
    record("setEffectsVolume", "", false, _effectsVolume, kInvalidAudioId);
}

std::vector<AudioCall> AudioEngine::getCallsOfKind(const std::string& kind) const
{
    std::vector<AudioCall> selected;
    for (const AudioCall& call : _calls) {
        if (call.kind == kind) selected.push_back(call);
    }
    return selected;
}

void AudioEngine::resetForTest()
{
    _instances.clear();
    _profiles.clear();
    _fileDurations.clear();
    _calls.clear();
    // The listener is dropped too and must be set again after a reset.
    _listener = nullptr;
    _defaultDuration = kDefaultDuration;
    _time = 0.0;
    // Numbering starts over, so an id kept from before the reset may name a new instance.
    _nextId = 1;
    _musicFile.clear();
    _musicId = kInvalidAudioId;
    _musicVolume = 1.0f;
    _effectsVolume = 1.0f;
}

} // namespace engine
