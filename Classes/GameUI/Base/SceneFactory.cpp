/*
 * Every overload that loads a screen goes through the matching VeltoBuilderfactory::getNode and
 * then through one tagging step. The scene overloads that take a layout reuse those loaders, so
 * their screens carry the tag as well.
 */
#include "GameUI/Base/SceneFactory.h"

#include "GameUI/Base/CCBBase.h"
#include "GameUI/Base/VeltoBuilderfactory.h"

#include "engine/scene/Scene.h"

CCBBase* SceneFactory::tagged(CCBBase* screen)
{
    // Null passes through untouched, so callers can still test for a failed load.
    if (screen) screen->setTag(kScreenTag);
    return screen;
}

CCBBase* SceneFactory::getLayer(const char* file, const char* className, engine::NodeLoader* loader)
{
    return tagged(VeltoBuilderfactory::getNode(file, className, loader));
}

CCBBase* SceneFactory::getLayer(const char* file, const char* className, engine::NodeLoader* loader,
                                const engine::Size& parentSize)
{
    return tagged(VeltoBuilderfactory::getNode(file, className, loader, parentSize));
}

CCBBase* SceneFactory::getLayer(const char* name, const std::vector<VeltoBuilderVo>& loaders)
{
    return tagged(VeltoBuilderfactory::getNode(name, loaders));
}

engine::Scene* SceneFactory::getScene(engine::Layer* layer)
{
    engine::Scene* scene = engine::Scene::create();
    // A layer handed in keeps whatever tag it has; only screens loaded here are given kScreenTag.
    if (layer) scene->addChild(layer);
    return scene;
}

engine::Scene* SceneFactory::getScene(const char* file, const char* className, engine::NodeLoader* loader)
{
    // The screen is loaded before the scene is made, so a failed load creates no scene.
    CCBBase* screen = getLayer(file, className, loader);
    if (!screen) return nullptr;
    engine::Scene* scene = engine::Scene::createWithPhysics();
    scene->addChild(screen);
    return scene;
}

engine::Scene* SceneFactory::getScene(const char* name, const std::vector<VeltoBuilderVo>& loaders)
{
    CCBBase* screen = getLayer(name, loaders);
    if (!screen) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(screen);
    return scene;
}
