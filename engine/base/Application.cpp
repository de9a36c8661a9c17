#include "engine/base/Application.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
// The one instance is owned by the host; this only points at it.
Application*& currentApplication()
{
    static Application* current = nullptr;
    return current;
}
} // namespace

Application* Application::getInstance() { return currentApplication(); }

Application::Application()
{
    if (currentApplication()) ENGINE_TRACE("a second application instance replaces the first");
    currentApplication() = this;
}

Application::~Application()
{
    if (currentApplication() == this) currentApplication() = nullptr;
}

bool Application::run()
{
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

} // namespace engine
