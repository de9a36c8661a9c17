#pragma once

#include "engine/base/GLContextAttrs.h"

namespace engine {

// The application base the game's delegate derives from. Constructing it makes it the one
// application instance; destroying it clears that. The host owns the object (the native entry
// creates it) and calls the lifecycle callbacks on the engine thread.
class Application {
public:
    // The current instance; null when none exists. Not owned by the caller.
    static Application* getInstance();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Called before the surface exists; the delegate calls setGLContextAttrs here.
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Start-up as the host performs it: initGLContextAttrs, then applicationDidFinishLaunching.
    bool run();

    void setGLContextAttrs(const GLContextAttrs& attrs) { _glContextAttrs = attrs; }
    const GLContextAttrs& getGLContextAttrs() const { return _glContextAttrs; }

protected:
    Application();

private:
    GLContextAttrs _glContextAttrs;
};

} // namespace engine
