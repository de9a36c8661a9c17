/*
 * Gives the layout tests a recording root node, a loader that makes it, and a fixture with a scene
 * and a temporary asset folder. RecordingRoot answers the reader's binding calls and writes each
 * to the vector its static `calls` points at, which the fixture sets to its own list for the
 * length of one test. Nodes made by the loader and by hand therefore share one ordered log.
 */
#include "LayoutTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/SpriteFrameCache.h"

#include <filesystem>
#include <fstream>

namespace layouttest {

using namespace engine;

// Static because the reader creates the nodes itself and a test has no chance to pass them a list.
std::vector<std::string>* RecordingRoot::calls = nullptr;

namespace {
// Does nothing while no list is set, so a node that is still alive outside a test can be called
// without harm.
void record(const std::string& line)
{
    if (RecordingRoot::calls) RecordingRoot::calls->push_back(line);
}
} // namespace

RecordingRoot::~RecordingRoot()
{
    for (auto& entry : members)
        entry.second->release();
}

// Refusing a foreign target keeps members of the root and the owner apart. The new node is
// retained before the old one is released, so assigning the same node twice cannot free it in
// between.
bool RecordingRoot::onAssignCCBMemberVariable(Ref* target, const std::string& name, Node* node)
{
    if (target != this) return false;
    record("member " + name);
    node->retain();
    auto it = members.find(name);
    if (it != members.end()) it->second->release();
    members[name] = node;
    return true;
}

bool RecordingRoot::onAssignCCBCustomProperty(Ref* target, const std::string& name, const Value& value)
{
    if (target != this) return false;
    record("custom " + getName() + "." + name);
    customProperties[name] = value;
    return true;
}

// Reserves "onMissing" for tests of unresolved selectors. The handler copies the name and does not
// touch the node, unlike the callback below, which captures `this` and needs the node alive.
ControlHandler RecordingRoot::onResolveCCBCCControlSelector(Ref* target, const std::string& name)
{
    if (target != this) return {};
    record("selector " + name);
    if (name == "onMissing") return {};
    return [name](Ref*, Control::EventType event) {
        record("tap " + name + " " + std::to_string(static_cast<int>(event)));
    };
}

CallFuncHandler RecordingRoot::onResolveCCBCCCallFuncSelector(Ref* target, const std::string& name)
{
    if (target != this) return {};
    record("callfunc " + name);
    if (name == "missing") return {};
    return [this](Node*) {
        // Counted before onCallback runs, because that hook may remove this node from its scene.
        ++callbackRuns;
        if (onCallback) onCallback();
    };
}

// Uses the node's name, so layouts that check this line set the `name` property; without it the
// text after "loaded " is empty.
void RecordingRoot::onNodeLoaded(Node*, NodeLoader*)
{
    record("loaded " + getName());
}

void RecordingRoot::completedAnimationSequenceNamed(const std::string& name)
{
    completed.push_back(name);
    if (onCompleted) onCompleted(name);
}

Node* RecordingRoot::member(const std::string& name) const
{
    auto it = members.find(name);
    return it == members.end() ? nullptr : it->second;
}

RecordingLoader* RecordingLoader::loader()
{
    auto* loader = new RecordingLoader();
    loader->autorelease();
    return loader;
}

Node* RecordingLoader::createNode(Node*, const LayoutNodeInfo&, const Size&, LayoutReader*)
{
    record("create");
    return RecordingRoot::create();
}

// Singletons are reset first, as they carry state from one test to the next. The scene must be
// running before frames are stepped or nodes are added to it.
void LayoutTest::SetUp()
{
    Director::getInstance()->resetForTest();
    FileUtils::getInstance()->resetForTest();
    FileUtils::getInstance()->setAssetRoot(assets.path());
    GLView* view = GLView::create("layout test");
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
    Director::getInstance()->setOpenGLView(view);
    Director::getInstance()->runWithScene(Scene::create());
    SpriteFrameCache::getInstance()->resetForTest();
    SpriteFrameCache::getInstance()->registerSpriteFrame("ui/icon.png", Size(40, 30));
    SpriteFrameCache::getInstance()->registerSpriteFrame("ui/button.png", Size(120, 60));
    ControlButton::resetForTest();
    RecordingRoot::calls = &calls;
}

// `calls` belongs to the fixture, so the static pointer is cleared before the fixture goes away.
// The director lets go of the scene before the drain, which can then free the nodes.
void LayoutTest::TearDown()
{
    RecordingRoot::calls = nullptr;
    Director::getInstance()->resetForTest();
    AutoreleasePool::getInstance()->drain();
    FileUtils::getInstance()->resetForTest();
    SpriteFrameCache::getInstance()->resetForTest();
    ControlButton::resetForTest();
}

void LayoutTest::writeAsset(const std::string& path, const std::string& text)
{
    std::filesystem::path full = std::filesystem::path(assets.path()) / path;
    std::filesystem::create_directories(full.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // reader opens it.
    std::ofstream(full, std::ios::binary) << text;
}

// Steps a fixed 1/60 s, so tests can count time in frames: 30 frames are 0.5 s.
void LayoutTest::runFrames(int count)
{
    for (int i = 0; i < count; ++i)
        Director::getInstance()->mainLoop(1.0f / 60.0f);
}

Node* LayoutTest::runningScene() const
{
    return Director::getInstance()->getRunningScene();
}

} // namespace layouttest
