#pragma once

#include "engine/scene/Layer.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A screen whose own class is not built yet (the screens around a run, the screens the home hub
// opens): a plain layer named after the screen it stands for, keeping the inputs it was given
// (text, type, timelines) and the calls made on it. It is shown by name through the scene manager, which reports it to
// the host's event stream.
//
// A placeholder with ways out stands in for the screen's buttons: it swallows touches like a
// pop-up, a tap takes its first way, takeWay a named one. A way makes the calls the real screen
// would make on that button and says whether the screen then closes (it removes itself). Ways
// added by the opener come first; a placeholder without any takes the ways of its screen's name
// (PlaceholderWays: the screens around a run).
//
// Made by create(name) (autoreleased); its parent holds it.
class PlaceholderDialog : public engine::Layer {
public:
    // True: the placeholder removes itself after the way ran.
    using Way = std::function<bool()>;

    static PlaceholderDialog* create(const std::string& screenName);
    // The placeholder shown under `name`: a child of the running scene, or of the battle layer
    // (the home screen); null when none is.
    static PlaceholderDialog* findShown(const std::string& name);

    void onExit() override;

    // A notice's text and type, and its hero armature (counted).
    void initData(const std::string& text, int type)
    {
        _text = text;
        _type = type;
    }
    void addArmRole() { ++_heroArmatures; }
    void runTimeline(const std::string& name) { _timelines.push_back(name); }
    // A call the real screen would have taken ("gotoSuperHeroPage", "initData(text, 2)").
    void recordCall(const std::string& call) { _calls.push_back(call); }

    const std::string& getText() const { return _text; }
    int getType() const { return _type; }
    int getHeroArmatures() const { return _heroArmatures; }
    const std::vector<std::string>& getTimelines() const { return _timelines; }
    const std::vector<std::string>& getCalls() const { return _calls; }

    // Ways out in the order added; the first is the tap's. Adding one turns the touch on.
    void addWay(const std::string& name, Way way);
    // Runs the way of that name; false when there is none.
    bool takeWay(const std::string& name);
    // The tap's way; false without any.
    bool takeFirstWay();
    std::vector<std::string> getWayNames() const;
    // Whether the opener gave it ways (else those of its screen's name apply).
    bool hasOwnWays() const { return !_ways.empty(); }
    // Takes the screen off its parent; a way that goes on after it keeps it alive.
    void close();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    PlaceholderDialog() = default;
    // Turns the touch on when the screen's name has ways of its own.
    void takeNamedWays();

private:
    std::string _text;
    int _type = 0;
    int _heroArmatures = 0;
    std::vector<std::string> _timelines;
    std::vector<std::string> _calls;
    std::vector<std::pair<std::string, Way>> _ways;
};
