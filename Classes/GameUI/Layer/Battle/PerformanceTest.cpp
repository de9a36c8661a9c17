/*
 * Loads one skeleton, then adds and removes looping copies of it while a touch is held. Touches
 * only set two flags; the scheduled clock acts on them each frame and lays the grid out again.
 * Each armature has a display among the layer's children, an entry in the manager's screen clock
 * and a retain held through _armatures, and all three must be undone together. The label must
 * exist before the first armature is added, because adding updates its text.
 */
#include "GameUI/Layer/Battle/PerformanceTest.h"

#include "Service/Game/DragonBoneManager.h"

#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/data/SkeletonData.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <string>

namespace {
const float kLabelY = 60.0f;
const float kLabelFontSize = 24.0f;
const float kSideMargin = 50.0f;  // left of the first column; twice it is kept free across
const float kTopMargin = 150.0f;  // above the first row; twice it is kept free down the screen
} // namespace

engine::Scene* PerformanceTest::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (PerformanceTest* layer = create()) scene->addChild(layer);
    return scene;
}

PerformanceTest* PerformanceTest::create()
{
    auto* layer = new PerformanceTest();
    // A failed init happens before any armature is added, so this release, which runs the
    // destructor, finds an empty list.
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PerformanceTest::~PerformanceTest()
{
    // This body runs before the members are destroyed, so the armatures are disposed of while
    // _factory still holds their data. The displays are left to the layer, whose children they
    // are.
    DragonBoneManager* manager = DragonBoneManager::getInstance();
    for (skeleton::Armature* armature : _armatures) {
        manager->removeClock(armature);
        armature->dispose();
        armature->release();
    }
}

bool PerformanceTest::init()
{
    if (!initWithColor(engine::Color4B(105, 105, 105, 255))) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _label = engine::Label::createWithSystemFont("", "", kLabelFontSize);
    _label->setAlignment(engine::TextHAlignment::CENTER);
    _label->setPosition(visible.width / 2.0f, kLabelY);
    addChild(_label);
    _isAdding = false;
    _isRemoving = false;
    loadSkeleton();
    schedule([this](float dt) { clock(dt); }, "clock");
    setTouchMode(TouchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    for (int i = 0; i < kStartCount; ++i) _addArmature();
    _resetPosition();
    // Needed even after the loop: when the skeleton did not load, no armature was added and the
    // label would still be empty.
    _updateText();
    return true;
}

bool PerformanceTest::loadSkeleton()
{
    // A missing or bad file is logged by the factory; the scene then runs without armatures.
    _data = _factory.loadSkeletonData(kSkeletonFile);
    if (!_data) return false;
    // The atlas is registered under the skeleton's own name, the same name _addArmature passes
    // when it builds a display.
    _factory.loadTextureAtlasData(kTextureFile, _data->getName());
    return true;
}

void PerformanceTest::clock(float dt)
{
    // The two flags are independent. With one finger held on each side, ten are added and ten
    // removed in the same frame, leaving the count as it was.
    if (_isAdding) {
        for (int i = 0; i < kStep; ++i) _addArmature();
        _resetPosition();
    }
    if (_isRemoving) {
        for (int i = 0; i < kStep; ++i) _removeArmature();
        _resetPosition();
    }
    // The screen clock moves once a frame: here only while the manager's own advance is off.
    DragonBoneManager* manager = DragonBoneManager::getInstance();
    if (!manager->isAdvanceTimeOpen()) manager->getUiClock()->advanceTime(dt);
}

void PerformanceTest::_addArmature()
{
    if (!_data || _data->getArmatureNames().empty()) return;
    skeleton::ArmatureDisplay* display = _factory.buildArmatureDisplay(_data->getArmatureNames().front(), _data->getName());
    if (!display) return;
    skeleton::Armature* armature = display->getArmature();
    addChild(display);
    armature->getAnimation()->play(kAnimation, -1);
    DragonBoneManager::getInstance()->addClock(armature, DragonBoneManager::CLOCK_UI);
    // The list stores plain pointers, so this retain is what keeps each entry valid;
    // _removeArmature and the destructor each balance it with a release.
    armature->retain();
    _armatures.push_back(armature);
    _updateText();
}

void PerformanceTest::_removeArmature()
{
    if (_armatures.empty()) return;
    // Takes the newest first, so the remaining armatures keep their indexes and thus their order
    // in the grid.
    skeleton::Armature* armature = _armatures.back();
    _armatures.pop_back();
    // The display goes first, while the armature can still name it. The retain from _addArmature
    // keeps the armature valid for the steps below.
    if (skeleton::ArmatureDisplay* display = armature->getDisplay()) display->removeFromParentAndCleanup(true);
    DragonBoneManager::getInstance()->removeClock(armature);
    armature->dispose();
    armature->release();
    _updateText();
}

void PerformanceTest::_resetPosition()
{
    const std::size_t count = _armatures.size();
    if (count == 0) return; // no rows to share the height
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float columnWidth = (visible.width - 2 * kSideMargin) / kColumns;
    // Rounds up so that a part-filled row counts: 100 armatures give 10 rows, 101 give 11.
    const std::size_t rows = (count + kColumns - 1) / kColumns;
    const float rowHeight = (visible.height - 2 * kTopMargin) / static_cast<float>(rows);
    for (std::size_t i = 0; i < count; ++i) {
        skeleton::ArmatureDisplay* display = _armatures[i]->getDisplay();
        if (!display) continue;
        // The remainder picks the column and the whole-number quotient the row, counted down from
        // the top. On a 750 by 1334 screen with 100 armatures, columns are 65 apart and rows
        // 103.4, so index 23 lands at x = 3 * 65 + 50 = 245 and y = 1334 - (2 * 103.4 + 150) =
        // 977.2.
        const float x = static_cast<float>(i % kColumns) * columnWidth + kSideMargin;
        const float y = visible.height - (static_cast<float>(i / kColumns) * rowHeight + kTopMargin);
        display->setPosition(x, y);
    }
}

void PerformanceTest::_updateText()
{
    _label->setString("Count: " + std::to_string(_armatures.size()) +
                      " \nTouch screen right to increase count / left to decrease count.");
}

bool PerformanceTest::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    const float middle = engine::Director::getInstance()->getVisibleSize().width / 2.0f;
    // A touch exactly on the middle sets neither flag.
    if (touch->getLocation().x > middle) _isAdding = true;
    if (touch->getLocation().x < middle) _isRemoving = true;
    // The touch must be claimed, or its end would not be delivered and the flag would stay set.
    return true;
}

// Clears both flags whichever side was released, so lifting one of two fingers stops both.
void PerformanceTest::onTouchEnded(engine::Touch*, engine::Event*)
{
    _isAdding = false;
    _isRemoving = false;
}

// A cancelled touch gets no ended call, so without this the count would go on changing.
void PerformanceTest::onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }
