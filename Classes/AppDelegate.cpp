/*
 * Sets up the engine at launch and reacts when the application leaves or returns to the screen.
 * Launch runs in a fixed order: encryption switches, view, search paths, texture settings, service
 * hooks, and then the first scene. Calls into the rest of the game go through the
 * AppLifecycleServices entries, each tested before use, so a delegate built with other entries
 * runs the same sequence without them. The background stamp links the two transitions: going to
 * the background sets it, and a return with a known network time clears it.
 */
#include "AppDelegate.h"

#include "Dao/AchievementDao.h"
#include "Dao/ClubDao.h"
#include "Dao/DictionaryDao.h"
#include "Dao/MarvelDao.h"
#include "GameUI/Layer/other/Explain_HeroDialog.h"
#include "GameUI/Layer/other/LevelDialog.h"
#include "GameUI/Layer/other/LevelupDialog.h"
#include "GameUI/Layer/other/LoadingDialog.h"
#include "GameUI/Layer/other/LoadingLayer.h"
#include "GameUI/Layer/other/RewardDialog.h"
#include "Service/DataBase/PropertiesService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/LanguageService.h"
#include "Service/Game/SoundService.h"
#include "Service/Game/UiService.h"
#include "Util/TimeUtil.h"

#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShaderCache.h"
#include "engine/scene/TextureCache.h"

namespace {

const float kDesignWidth = 720.0f;
const float kDesignHeight = 1280.0f;
const char* const kViewName = "Cpp Empty Test";
const char* const kResourceFolder = "ResourcesAES";

// The switches only turn encryption on: a setting of 0 leaves the current engine mode as it is.
// This runs first at launch, before images or maps are loaded.
void applyEncryptionSwitches()
{
    PropertiesService* settings = PropertiesService::getInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (settings->getIntDataForKey("useEncImage") != 0) files->setUseEncryptedImages(true);
    if (settings->getIntDataForKey("useEncMap") != 0) files->setUseEncryptedMaps(true);
}

// Reuses a view the director already has and otherwise creates one and registers it, so a repeated
// call does not make a second window.
engine::GLView* ensureView()
{
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::create(kViewName);
        director->setOpenGLView(view);
    }
    return view;
}

void setSearchPaths()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Earlier entries win, so a file in the writable folder overrides the packaged file of the
    // same name.
    files->setSearchPaths({files->getWritablePath() + kResourceFolder, kResourceFolder});
}

} // namespace

AppLifecycleServices AppLifecycleServices::gameDefaults()
{
    AppLifecycleServices services;
    services.pauseSound = [] { SoundService::getInstance()->pauseSound(); };
    services.resumeSound = [] { SoundService::getInstance()->resumeSound(); };
    services.netMillis = [] { return static_cast<int64_t>(UiService::getInstance()->getNetMillis()); };
    services.checkNetTime = [] { UiService::getInstance()->checkNetTime(); };
    // The four clocks are separate objects, and emptying one does not touch the others.
    services.clearSkeletonClocks = [] {
        DragonBoneManager* skeletons = DragonBoneManager::getInstance();
        skeletons->getClock()->clear();
        skeletons->getUiClock()->clear();
        skeletons->getRoleClock()->clear();
        skeletons->getEnemyClock()->clear();
    };
    // The achievement hooks are lambdas that fetch their instance when called, so connecting them
    // here reads no rows. The language service is fetched only for the effect of the call, and its
    // result is dropped.
    services.connectServices = [] {
        DictionaryDao::installServiceHooks();
        AchievementDao::installServiceHooks();
        ClubDao::installServiceHooks();
        MarvelDao::installServiceHooks();
        LanguageService::getInstance();
        UiService::installHostHooks();
        LoadingDialog::installUiServiceLink();
        LevelupDialog::installUiServiceLink();
        LevelDialog::installScreenLink();
        RewardDialog::installScreenLink();
        Explain_HeroDialog::installScreenLink();
        SoundService::installHostHooks();
        BattleService::installHostHooks();
    };
    services.createFirstScreen = [] { return static_cast<engine::Node*>(LoadingLayer::createInstance()); };
    return services;
}

AppDelegate::AppDelegate() : AppDelegate(AppLifecycleServices::gameDefaults()) {}

AppDelegate::AppDelegate(AppLifecycleServices services) : _services(std::move(services)) {}

AppDelegate::~AppDelegate()
{
    if (_services.clearSkeletonClocks) _services.clearSkeletonClocks();
}

// The context takes these sizes when it is created, so they must be set before ensureView makes
// the view.
void AppDelegate::initGLContextAttrs()
{
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    applyEncryptionSwitches();
    engine::GLView* view = ensureView();
    setSearchPaths();
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FIXED_WIDTH);
    engine::TextureCache::getInstance()->setPVRImagesHavePremultipliedAlpha(true);
    engine::TextureCache::getInstance()->setDefaultPixelFormat(engine::PixelFormat::AUTO);
    // Added after setSearchPaths, which replaces the list; in the opposite order this entry would
    // be lost. It is searched last.
    engine::FileUtils::getInstance()->addSearchPath("res");
    // The hooks must be in place before the first screen is created below, as its construction may
    // already call through them.
    if (_services.connectServices) _services.connectServices();

    engine::Scene* scene = engine::Scene::create();
    engine::Node* firstScreen = _services.createFirstScreen ? _services.createFirstScreen() : nullptr;
    if (firstScreen) scene->addChild(firstScreen);
    engine::Director::getInstance()->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Director::getInstance()->stopAnimation();
    if (_services.pauseSound) _services.pauseSound();
    _backgroundTime = TimeUtil::currentTimeMillis();
}

// Sound and animation resume on every call, while the time check needs a preceding background
// stamp and a known network time.
void AppDelegate::applicationWillEnterForeground()
{
    if (_services.resumeSound) _services.resumeSound();
    engine::Director::getInstance()->startAnimation();
    // The graphics context can be lost while in the background, which takes compiled shaders with
    // it.
    engine::ShaderCache::getInstance()->reloadDefaultShaders();
    const int64_t netMillis = _services.netMillis ? _services.netMillis() : 0;
    // The network value is only compared with 0, so its unit does not matter here. While it is
    // unknown the stamp is kept, and a later call can still run the check.
    if (_backgroundTime != 0 && netMillis > 0) {
        if (_services.checkNetTime) _services.checkNetTime();
        _backgroundTime = 0;
    }
}

void AppDelegate::resumeUI(float) { applicationWillEnterForeground(); }
