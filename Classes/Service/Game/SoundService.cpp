/*
 * Plays one music track and many short effects through the audio engine and keeps their audio ids
 * so that they can be stopped later. Playing by name first passes one of the two static switches,
 * where true lets the sound through. An effect asked for through checkAndPlayEffect also leaves a
 * SoundObject in _recentEffects, which blocks that name until its timer leads to
 * removeEffectObject. The setting reader must be in place before the first getInstance, because
 * the constructor reads the switches.
 */
#include "Service/Game/SoundService.h"

#include "Service/Game/JniService.h"
#include "Service/Game/SoundObject.h"
#include "Util/TimeUtil.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/EventTap.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

bool SoundService::mute = false;
bool SoundService::effectMute = false;

namespace {

// Separate from getInstance so that the finish callback and resetForTest can look at the instance
// without creating one.
SoundService*& instanceSlot()
{
    static SoundService* instance = nullptr;
    return instance;
}

SoundService::SettingReader& readerSlot()
{
    static SoundService::SettingReader reader;
    return reader;
}

SoundService::SettingWriter& writerSlot()
{
    static SoundService::SettingWriter writer;
    return writer;
}

engine::AudioEngine* audio()
{
    return engine::AudioEngine::getInstance();
}

} // namespace

SoundService* SoundService::getInstance()
{
    SoundService*& instance = instanceSlot();
    if (!instance) instance = new SoundService();
    return instance;
}

void SoundService::setSettingReader(SettingReader reader)
{
    readerSlot() = std::move(reader);
}

void SoundService::setSettingWriter(SettingWriter writer)
{
    writerSlot() = std::move(writer);
}

SoundService::SoundService()
{
    _effectProfile.name = kEffectProfileName;
    _effectProfile.maxInstances = kEffectMaxInstances;
    _effectProfile.minDelay = kEffectMinDelay;
    readSwitches();
    installHostHooks();
}

SoundService::~SoundService()
{
    for (auto& entry : _recentEffects) {
        // Cancels the guard's timer before the reference goes; a timer left running would call
        // removeEffectObject on a destroyed service.
        entry.second->onExit();
        entry.second->release();
    }
}

void SoundService::readSwitches()
{
    const SettingReader& reader = readerSlot();
    // A stored 1 gives mute = true and music plays; a stored 0 keeps it silent.
    mute = reader && reader("SoundMute") != 0;
    effectMute = reader && reader("EffectMute") != 0;
}

void SoundService::installHostHooks()
{
    JniServiceHooks& hooks = JniService::getInstance()->hooks();
    // The entries may run before anything else has created the service: each one creates it
    // first, so a switch is read (or overwritten) only after the service has read its settings.
    hooks.isMusicSwitchOn = [] {
        SoundService::getInstance();
        return SoundService::mute;
    };
    hooks.setSoundSwitches = [](bool music, bool effects) {
        SoundService::getInstance();
        SoundService::setSwitches(music, effects);
        // Looked up when the hook runs, so a writer installed after the hooks is still used.
        const SettingWriter& writer = writerSlot();
        if (!writer) return;
        writer("SoundMute", music ? 1 : 0);
        writer("EffectMute", effects ? 1 : 0);
    };
    hooks.setSoundVolume = [](float volume) { SoundService::getInstance()->setVolume(volume); };
    hooks.resumeSound = [] { SoundService::getInstance()->resumeSound(); };
    hooks.pauseSound = [] { SoundService::getInstance()->pauseSound(); };
}

void SoundService::setSwitches(bool music, bool effects)
{
    mute = music;
    effectMute = effects;
}

std::string SoundService::getSoundName(const std::string& name)
{
    return "soundeffect/" + name + ".ogg";
}

void SoundService::emitSound(const char* kind, const std::string& name)
{
    engine::EventTap::getInstance()->emit("sound", {{"kind", engine::Value(kind)}, {"name", engine::Value(name)}});
}

void SoundService::loadSound()
{
    audio()->preload(getSoundName(kMusicTrack));
}

void SoundService::playBackgroundMusic(const std::string& name, bool loop)
{
    // A repeated request for the current track returns here, so the track does not start over and
    // a different `loop` value has no effect.
    if (name == _backgroundName || !mute) return;
    _backgroundName = name;
    if (_backgroundId != engine::AudioEngine::kInvalidAudioId) audio()->stop(_backgroundId);
    _backgroundId = audio()->play2d(getSoundName(name), loop, 1.0f);
    emitSound("music", name);
}

void SoundService::resumeSound()
{
    playBackgroundMusic(kMusicTrack, true);
}

void SoundService::pauseBackGroundMuisc()
{
    if (_backgroundId != engine::AudioEngine::kInvalidAudioId) {
        audio()->stop(_backgroundId);
        // Sent before the name is cleared because the event carries it. Clearing the name then
        // lets playBackgroundMusic start the same track again.
        emitSound("stopMusic", _backgroundName);
    }
    _backgroundId = engine::AudioEngine::kInvalidAudioId;
    _backgroundName.clear();
}

void SoundService::pauseSound()
{
    // The music goes first so that its id and name are forgotten. After stopAll alone the name
    // would still be set, and resumeSound would return without playing.
    pauseBackGroundMuisc();
    audio()->stopAll();
    // stopAll runs no finish callback, so the records of the stopped effects end here.
    _playingEffects.clear();
    emitSound("stopAll", "");
}

int SoundService::playEffect(const std::string& name, bool loop)
{
    if (name.empty() || !effectMute) return engine::AudioEngine::kInvalidAudioId;
    const std::string path = getSoundName(name);
    const int id = audio()->play2d(path, loop, _effectVolume, &_effectProfile);
    // A refused effect has no usable id, so it is neither recorded nor announced.
    if (id == engine::AudioEngine::kInvalidAudioId) return id;
    recordEffect(id, path);
    emitSound("effect", name);
    return id;
}

void SoundService::recordEffect(int id, const std::string& path)
{
    _playingEffects[id] = SoundData{id, path, TimeUtil::currentTimeMillis()};
    audio()->setFinishCallback(id, [](int finished, const std::string&) {
        // Goes through the slot instead of capturing this: an effect that finishes after the
        // service is dropped finds null and does nothing.
        SoundService* service = instanceSlot();
        if (service) service->_playingEffects.erase(finished);
    });
}

void SoundService::checkAndPlayEffect(const std::string& name)
{
    if (!isPlayEffect(name)) return;
    playEffect(name, false);
    // The guard starts whether or not playEffect produced a sound, so with effects off the name is
    // blocked for the same time.
    addEffectObject(name);
}

bool SoundService::isPlayEffect(const std::string& name) const
{
    return _recentEffects.count(name) == 0;
}

void SoundService::addEffectObject(const std::string& name)
{
    SoundObject* object = SoundObject::createSoundObject(name, [this](SoundObject* done) { removeEffectObject(done); });
    // The object comes from the release pool, so the map needs a reference of its own. It is given
    // back in removeEffectObject, on replacement or in the destructor.
    object->retain();
    // A new name yields a null slot here; a filled slot holds an older guard whose timer has to be
    // cancelled before it is released.
    SoundObject*& slot = _recentEffects[name];
    if (slot) {
        slot->onExit();
        slot->release();
    }
    slot = object;
}

void SoundService::removeEffectObject(SoundObject* object)
{
    if (!object) return;
    auto found = _recentEffects.find(object->getName());
    if (found == _recentEffects.end() || found->second != object) return;
    // Erased before the release, so the map does not keep a pointer to an object that may be gone.
    _recentEffects.erase(found);
    object->onExit();
    object->release();
}

void SoundService::stopEffect(int id)
{
    if (id == engine::AudioEngine::kInvalidAudioId || id == _backgroundId) return;
    audio()->stop(id);
    _playingEffects.erase(id);
}

void SoundService::stopAllEffect()
{
    std::map<int, SoundData> stopping;
    // Swapped into a local map first, so a finish callback that erases from _playingEffects during
    // a stop cannot disturb the loop.
    stopping.swap(_playingEffects);
    for (const auto& entry : stopping) {
        if (entry.first != _backgroundId) audio()->stop(entry.first);
    }
    emitSound("stopEffects", "");
}

void SoundService::setVolume(float volume)
{
    // 1.5 becomes 1, -0.2 becomes 0 and NaN becomes 0. Effects already playing keep the volume
    // they started with.
    _effectVolume = std::isnan(volume) ? 0.0f : std::min(1.0f, std::max(0.0f, volume));
    if (_backgroundId != engine::AudioEngine::kInvalidAudioId) audio()->setVolume(_backgroundId, _effectVolume);
}

int SoundService::play2d(const std::string& path, bool loop)
{
    return audio()->play2d(path, loop, _effectVolume, &_effectProfile);
}

void SoundService::resetForTest()
{
    SoundService*& instance = instanceSlot();
    if (instance) {
        SoundService* dying = instance;
        // Emptied before the release, so code that runs during destruction does not find the dying
        // instance.
        instance = nullptr;
        dying->release();
    }
    readerSlot() = nullptr;
    writerSlot() = nullptr;
    mute = false;
    effectMute = false;
}
