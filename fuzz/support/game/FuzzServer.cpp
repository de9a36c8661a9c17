/*
 * Installs an in-process host, a simulated clock and a recording transport under the client's
 * process-wide services, then follows one time request to its end. The constructor resets those
 * services before it installs anything and the destructor resets them again, so requests of one
 * input do not reach the next. A caller sends once, may run frames, and calls finishAndCheck last.
 * The callbacks count into this object, so it must outlive the request.
 */
#include "support/game/FuzzServer.h"

#include "support/FuzzEnvironment.h"

#include "Service/DataBase/PropertiesService.h"
#include "Service/Game/JniService.h"
#include "Service/Net/CommandService.h"
#include "Service/Net/HttpData.h"
#include "Service/Net/NetService.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThreadQueue.h"
#include "engine/network/HttpClient.h"
#include "engine/network/RecordingHttpTransport.h"
#include "engine/scene/Director.h"
#include "platform/HostBridge.h"
#include "platform/InProcessHost.h"

#include <memory>

namespace fuzzsupport {

namespace {

// The warm-up reply carries this same value divided by 1000.
constexpr long long kEpochMs = 1546300800000LL;
// The time-out in seconds plus half a second, so that one frame of this length passes it: a limit
// of 10000 ms would give 10.5.
constexpr float kPastTimeOut = static_cast<float>(CommandService::kTimeoutMillis) / 1000.0f + 0.5f;

platform::InProcessHost& host()
{
    static platform::InProcessHost instance;
    return instance;
}

std::shared_ptr<engine::RecordingHttpTransport>& transport()
{
    static std::shared_ptr<engine::RecordingHttpTransport> instance;
    return instance;
}

} // namespace

FuzzServer::FuzzServer()
{
    resetAll();
    host().reset();
    // Has to follow resetAll, which sets the current host to null.
    platform::HostBridge::setCurrent(&host());
    engine::Clock::getInstance()->setEpochMillis(kEpochMs);
    transport() = std::make_shared<engine::RecordingHttpTransport>();
    engine::HttpClient::getInstance()->setTransport(transport());
    engine::HttpClient::getInstance()->setRunTransfersInline(true);
    NetService::serverUrl = "http://game.test:7001/tower/";
    CommandService::getInstance();
}

FuzzServer::~FuzzServer()
{
    resetAll();
    transport().reset();
}

void FuzzServer::warmUp()
{
    FuzzServer server;
    server.sendTimeRequest("{\"responseMsg\":{\"command\":\"time\",\"data\":{\"value\":1546300800}}}");
    frame(1.0f / 60.0f);
    server.finishAndCheck();
    if (server._successes != 1) fail("the warm-up reply was not read");
}

void FuzzServer::resetAll()
{
    CommandService::resetForTest();
    NetService::resetForTest();
    engine::HttpClient::getInstance()->resetForTest();
    engine::EngineThreadQueue::getInstance()->resetForTest();
    engine::Director::getInstance()->resetForTest();
    JniService::resetForTest();
    platform::HostBridge::setCurrent(nullptr);
    PropertiesService::resetForTest();
    engine::Clock::getInstance()->resetForTest();
    // Drained last, so that objects the resets above put into the pool go too.
    engine::AutoreleasePool::getInstance()->drain();
}

void FuzzServer::sendTimeRequest(const std::string& body)
{
    // Queued before the command is sent, because transfers run inline and the reply can be needed
    // inside httpCommand itself.
    transport()->queueReply(200, body);
    auto* request = new HttpData(
        "time", nullptr, [this](void*) { ++_successes; }, [this] { ++_failures; }, false, false);
    CommandService::getInstance()->httpCommand(request);
}

void FuzzServer::frame(float dt) { engine::Director::getInstance()->mainLoop(dt); }

void FuzzServer::finishAndCheck()
{
    // A request that the body did not end is ended by the time-out in this one long frame.
    frame(kPastTimeOut);
    CommandService* commands = CommandService::getInstance();
    // A sum of 0 means no callback ran; 2 means the request ended twice, for example by its reply
    // and again by the time-out.
    if (_successes + _failures != 1) fail("the time request did not end exactly once");
    if (commands->getPendingCount() != 0) fail("a request is still pending after the time-out");
    if (commands->getQueuedReplyCount() != 0) fail("a reply text is still queued after a frame");
}

} // namespace fuzzsupport
