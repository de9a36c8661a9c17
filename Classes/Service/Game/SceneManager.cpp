/*
 * Puts nodes on the running scene at a depth looked up by name, and switches scenes through the
 * Director. The depth map is filled from a static table at construction and then read through
 * addedByTable. A layer given to replaceScene or pushScene is first wrapped in a new scene, which
 * has a physics world only in the replacing case; a ready-made scene goes to the Director
 * directly.
 */
#include "Service/Game/SceneManager.h"

#include "GameUI/Base/CCBBase.h"
#include "GameUI/Base/CCBLayer.h"

#include "engine/base/EventTap.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <utility>
#include <vector>

namespace {

// The values rank the screens against each other. PromptDialog2 and ZongziDialog share the
// largest, 40000, ahead of GetDialog at 31000 and LoadingDialog at 30000, so a new entry should be
// placed with these neighbours in mind.
const std::vector<std::pair<const char*, int>>& zOrderTable()
{
    static const std::vector<std::pair<const char*, int>> table = {
        {"ResurrectionDialog", 9999},
        {"RoleDialog", 10000},
        {"LogoLayer", 9999},
        {"RewardDialog", 9999},
        {"DailyDialog", 10010},
        {"SettingsDialog", 10000},
        {"ReachDialog", 10011},
        {"GetDialog", 31000},
        {"Turntable_1Dialog", 10000},
        {"Turntable_2Dialog", 10000},
        {"ShareDialog", 10000},
        {"Game_RoleDialog", 10000},
        {"ExplainDialog", 10000},
        {"ScoreDialog", 10000},
        {"FreeDialog", 10000},
        {"Explain_HeroDialog", 10000},
        {"TrialDialog", 10000},
        {"PromptDialog", 20000},
        {"GamblingDialog", 10000},
        {"Time_RewardDialog", 10100},
        {"Settlement_2Dialog", 10000},
        {"Settlement_3Dialog", 10000},
        {"VictoryDialog", 10000},
        {"Get_HeroDialog", 10001},
        {"GoldDialog", 20000},
        {"AdditionalDialog", 10000},
        {"LoadingDialog", 30000},
        {"PromptDialog2", 40000},
        {"HomeDialog", 10000},
        {"FeedbackDialog", 10000},
        {"QuestionnaireDialog", 10000},
        {"GMDialog", 10000},
        {"Level_ExplainDialog", 10000},
        {"LevelDialog", 10000},
        {"LevelupDialog", 30000},
        {"Share_2Dialog", 10000},
        {"MarvelDialog", 10000},
        {"Marvel_RewardDialog", 10000},
        {"Additional_LevelupDialog", 10000},
        {"Additional_HeroDialog", 10000},
        {"Additional_Levelup_2Dialog", 30000},
        {"PartnerDialog", 10000},
        {"FreeLevelupDialog", 10000},
        {"ZongziDialog", 40000},
        {"Zongzi_RewardDialog", 10000},
        {"ZongziduihuanDialog", 10000},
    };
    return table;
}

} // namespace

SceneManager* SceneManager::getInstance()
{
    static SceneManager* manager = new SceneManager();
    return manager;
}

SceneManager::SceneManager() : _zOrders(10)
{
    for (const auto& [name, z] : zOrderTable())
        _zOrders.emplace(name, z);
}

// On a miss zOrder is left untouched, so callers set their default beforehand. The return value
// separates an unlisted name from a listed depth.
bool SceneManager::addedByTable(const std::string& name, int& zOrder) const
{
    auto it = _zOrders.find(name);
    if (it == _zOrders.end()) return false;
    zOrder = it->second;
    return true;
}

void SceneManager::addNodeToScene(const std::string& name, engine::Node* node)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || !node) return;
    // The cast gives null for a node that is not a CCBBase, which is allowed: such a node is added
    // without a shown name. The name is set before addChild so that a screen reporting itself on
    // entry already has it.
    auto* screen = dynamic_cast<CCBBase*>(node);
    if (screen) screen->setShownName(name);
    int z = 0;
    if (addedByTable(name, z)) {
        scene->addChild(node, z);
    } else {
        // An unlisted name uses the overload without a depth instead of passing the placeholder 0.
        scene->addChild(node);
    }
    // Factory-made screens report themselves as they enter; anything else is reported here.
    if (node->getParent() == scene && !(screen && screen->isFactoryMade())) {
        // The parent test means that a node no longer attached to the scene after addChild is not
        // reported. The depth is read back from the node, so the event carries the actual value
        // for unlisted names too.
        engine::EventTap::getInstance()->emit("screen_added", {{"name", engine::Value(name)},
                                                               {"z", engine::Value(node->getLocalZOrder())},
                                                               {"parent", engine::Value("scene")}});
    }
}

bool SceneManager::isNodeAlreadyAdded(const std::string& name) const
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The scene is tested first, so the answer is simply false when none is running.
    return scene && scene->getChildByName(name) != nullptr;
}

int SceneManager::getLayerZOrder(const std::string& name) const
{
    int z = 0;
    // The result is ignored on purpose: an unlisted name yields 0, and callers of this method
    // cannot tell it from a listed depth of 0.
    addedByTable(name, z);
    return z;
}

void SceneManager::replaceScene(engine::Layer* layer)
{
    if (!layer) return;
    engine::Scene* scene = engine::Scene::createWithPhysics();
    // Gravity and step rate are set before the layer is added, and the layer is in place before
    // the Director receives the scene. Content therefore never enters a world that still has
    // default settings.
    scene->getPhysicsWorld()->setGravity(engine::Vec2(0.0f, kGravityY));
    scene->getPhysicsWorld()->setFixedUpdateRate(kPhysicsStepsPerSecond);
    scene->addChild(layer);
    engine::Director::getInstance()->replaceScene(scene);
    showWorldMessage();
}

void SceneManager::replaceScene(engine::Scene* scene)
{
    if (!scene) return;
    engine::Director::getInstance()->replaceScene(scene);
    showWorldMessage();
}

void SceneManager::pushScene(engine::Layer* layer)
{
    if (!layer) return;
    // This is a plain scene, unlike the one replaceScene builds, so a pushed layer cannot rely on
    // the gravity and step rate configured there.
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    engine::Director::getInstance()->pushScene(scene);
    showWorldMessage();
}

void SceneManager::popScene()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    for (engine::Node* child : scene->getChildren()) {
        auto* layer = dynamic_cast<CCBLayer*>(child);
        // The children decide whether to go back: a CCBLayer with a nonzero getIsPopScene triggers
        // the pop. Without such a layer the current scene stays.
        if (layer && layer->getIsPopScene() != 0) engine::Director::getInstance()->popScene();
    }
    showWorldMessage();
}

void SceneManager::showWorldMessage() {}
