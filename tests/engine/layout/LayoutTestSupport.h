#pragma once

#include "engine/base/Value.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Layer.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace layouttest {

// A screen-like root for reader tests: records every reader call in `calls` (shared by all
// recording nodes of a test) and keeps the members it is given.
class RecordingRoot : public engine::Layer,
                      public engine::MemberVariableAssigner,
                      public engine::SelectorResolver,
                      public engine::NodeLoaderListener,
                      public engine::TimelineDelegate {
public:
    ENGINE_CREATE_FUNC(RecordingRoot)
    ~RecordingRoot() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& name, engine::Node* node) override;
    bool onAssignCCBCustomProperty(engine::Ref* target, const std::string& name, const engine::Value& value) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const std::string& name) override;
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    engine::Node* member(const std::string& name) const;

    static std::vector<std::string>* calls;       // set by the fixture
    std::map<std::string, engine::Node*> members; // retained
    std::map<std::string, engine::Value> customProperties;
    std::vector<std::string> completed;
    int callbackRuns = 0;
    std::function<void(const std::string&)> onCompleted;
    std::function<void()> onCallback;
};

// Makes RecordingRoot nodes; its label tells the calls of its nodes apart.
class RecordingLoader : public engine::LayerLoader {
public:
    static RecordingLoader* loader();

protected:
    engine::Node* createNode(engine::Node* parent, const engine::LayoutNodeInfo& info, const engine::Size& parentSize,
                             engine::LayoutReader* reader) override;
};

// A running scene in a 720 x 1280 window and an asset root on a fresh folder.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes <asset root>/<path>.
    void writeAsset(const std::string& path, const std::string& text);
    void runFrames(int count);
    engine::Node* runningScene() const;

    testsupport::TempDir assets;
    std::vector<std::string> calls;
};

} // namespace layouttest
