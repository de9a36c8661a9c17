/*
 * Builds window-sized root nodes and, for physics scenes, steps an owned world by a timer that
 * lives from onEnter() to onExit().
 */
#include "engine/scene/Scene.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create()
{
    auto* scene = new Scene();
    scene->init();
    scene->autorelease();
    return scene;
}

Scene* Scene::createWithPhysics()
{
    auto* scene = new Scene();
    scene->initWithPhysics();
    scene->autorelease();
    return scene;
}

Scene::Scene()
{
    _ignoreAnchorPointForPosition = true;
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
}

Scene::~Scene() = default;

bool Scene::init()
{
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Scene::initWithPhysics()
{
    // Sizes the scene before the world receives a pointer to it.
    init();
    _physicsWorld = std::make_unique<PhysicsWorld>(this);
    return true;
}

void Scene::onEnter()
{
    Node::onEnter();
    if (!_physicsWorld) return;
    PhysicsWorld* world = _physicsWorld.get();
    // The closure holds a bare pointer to the world, so onExit() has to remove the timer under
    // this same key.
    schedule([world](float dt) { world->update(dt); }, kPhysicsStepKey);
}

void Scene::onExit()
{
    if (_physicsWorld) unschedule(kPhysicsStepKey);
    Node::onExit();
}

} // namespace engine
