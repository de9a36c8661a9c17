#pragma once

#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace engine {
class Event;
class Touch;
} // namespace engine

// A screen around a run whose own class is not built yet ("TrialDialog", "ExplainDialog",
// "ResurrectionDialog", "Settlement_3Dialog", ...): a plain layer named after the screen it
// stands for, keeping the inputs it was given (hero, text, type, timelines). It is shown by name
// through the scene manager, which reports it to the host's event stream, and swallows the
// touches below it like a pop-up.
//
// Each screen has its ways out, named choices in a fixed order (PlaceholderWays): a tap takes the
// first, choose(name) a named one. A way removes the screen and makes the calls of the screen's
// button (the home screen stays when play could not start).
//
// Made by create(name) (autoreleased); its parent holds it.
class PlaceholderDialog : public engine::Layer {
public:
    static PlaceholderDialog* create(const std::string& screenName);
    // The placeholder shown under `name`: a child of the running scene, or of the battle layer
    // (the home screen); null when none is.
    static PlaceholderDialog* findShown(const std::string& name);

    bool init() override;
    void onExit() override;

    void initData(int heroId) { _heroId = heroId; }
    // A notice's text and type, and its hero armature (counted).
    void initData(const std::string& text, int type)
    {
        _text = text;
        _type = type;
    }
    void addArmRole() { ++_heroArmatures; }
    void runTimeline(const std::string& name) { _timelines.push_back(name); }
    // The try-out offered after the hero's death.
    void setDeadTryout(bool dead) { _deadTryout = dead; }
    bool getDeadTryout() const { return _deadTryout; }

    int getHeroId() const { return _heroId; }
    const std::string& getText() const { return _text; }
    int getType() const { return _type; }
    int getHeroArmatures() const { return _heroArmatures; }
    const std::vector<std::string>& getTimelines() const { return _timelines; }

    // The names of this screen's ways, the tap's first; empty for a screen without any.
    std::vector<std::string> getChoices() const;
    // Takes the way `choice`; false (nothing happens) when the screen has no way of that name.
    bool choose(const std::string& choice);
    // The tap's way.
    bool takeFirstWay();
    // Takes the screen off its parent (keeping it alive for the caller's call).
    void close();

protected:
    PlaceholderDialog() = default;

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    int _heroId = 0;
    std::string _text;
    int _type = 0;
    int _heroArmatures = 0;
    bool _deadTryout = false;
    std::vector<std::string> _timelines;
};
