/*
 * Gives network tests a client whose traffic is recorded and whose time moves only when a frame is
 * run. A send puts its transfer on record at once, while the callbacks, which count into a
 * RequestOutcome, wait for a later frame. Set-up and tear-down share one reset of the process-wide
 * services, so no test inherits pending requests, settings or a host from another. Request and
 * reply events are collected as text lines in the order they occur.
 */
#pragma once

#include "Model/IntBaseNet.h"
#include "Service/DataBase/PropertiesService.h"
#include "Service/Game/JniService.h"
#include "Service/Net/CommandHandler.h"
#include "Service/Net/CommandService.h"
#include "Service/Net/HttpData.h"
#include "Service/Net/NetService.h"
#include "Util/CheckMemory.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThreadQueue.h"
#include "engine/base/EventTap.h"
#include "engine/base/Ref.h"
#include "engine/files/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "engine/network/RecordingHttpTransport.h"
#include "engine/scene/Director.h"
#include "platform/HostBridge.h"
#include "platform/InProcessHost.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

// What the callbacks of one request saw.
struct RequestOutcome {
    int successes = 0;
    int failures = 0;
    // Tells a success with a null reply from one with a record, for the latest success.
    bool hadReply = false;
    int replyValue = 0; // the IntBaseNet value of the last success
};

// A clean game-server client over a recording transport run inline (each completion is handed
// over at the start of the next frame), a recording host without methods, the simulated clock at
// 2019-01-01 00:00 UTC and a base address; the release pool is drained and the live objects
// counted around every test.
class NetTestFixture : public ::testing::Test {
protected:
    // The closing slash is needed because the action name is appended directly, giving
    // ".../tower/time.action".
    static constexpr const char* kBase = "http://game.test:7001/tower/";
    static constexpr int64_t kEpochMs = 1546300800000LL;

    void SetUp() override
    {
        // Resetting comes first because it also clears the host, clock, transport and base address
        // set below.
        resetAll();
        platform::HostBridge::setCurrent(&host);
        engine::Clock::getInstance()->setEpochMillis(kEpochMs);
        transport = std::make_shared<engine::RecordingHttpTransport>();
        engine::HttpClient::getInstance()->setTransport(transport);
        engine::HttpClient::getInstance()->setRunTransfersInline(true);
        NetService::serverUrl = kBase;
        // Process-wide objects made on first use and kept, so they are not counted as leaks.
        JniService::getInstance();
        CommandHandler::getInstance();
        CheckMemory::getInstance();
        // Counted after the singletons exist; counting earlier would make their first use look
        // like a leak.
        liveAtStart = engine::Ref::getLiveObjectCount();
        engine::EventTap::getInstance()->setSink([this](const std::string& name, const engine::EventFields& fields) {
            // Other events are dropped so that tests can compare the whole list exactly.
            if (name != "net_request" && name != "net_reply") return;
            std::string line = name;
            for (const auto& field : fields) {
                // Fields keep the order of the event, as in "net_request command=time url=...",
                // with booleans spelled out as words.
                line +=
                    " " + field.first + "=" +
                    (field.second.getType() == engine::Value::Type::BOOLEAN ? (field.second.asBool() ? "true" : "false")
                                                                            : field.second.asString());
            }
            events.push_back(line);
        });
    }

    void TearDown() override
    {
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        engine::EventTap::getInstance()->setSink(nullptr);
        resetAll();
        EXPECT_EQ(engine::Ref::getLiveObjectCount(), liveAtStart);
    }

    static void resetAll()
    {
        CommandService::resetForTest();
        NetService::resetForTest();
        engine::HttpClient::getInstance()->resetForTest();
        engine::EngineThreadQueue::getInstance()->resetForTest();
        engine::Director::getInstance()->resetForTest();
        JniService::resetForTest();
        // The host is a member of the fixture, so the global pointer to it must not outlive the
        // test.
        platform::HostBridge::setCurrent(nullptr);
        PropertiesService::resetForTest();
        engine::Clock::getInstance()->resetForTest();
        // Drained last, so objects that the resets above leave in the pool are gone before the
        // live count is compared.
        engine::AutoreleasePool::getInstance()->drain();
    }

    // A longer step lets a test pass a time-out in a single frame.
    static void frame(float dt = 1.0f / 60.0f) { engine::Director::getInstance()->mainLoop(dt); }

    // Sends a request whose callbacks count into `outcome` (which must outlive the request).
    static HttpData* send(const std::string& command, RequestOutcome& outcome, ModelBase* record = nullptr,
                          bool withSuccess = true, bool withFailure = true)
    {
        HttpData::SuccessFc success;
        if (withSuccess) {
            // The reply comes untyped and is cast without a check, so this helper suits only
            // commands answered by an IntBaseNet or by null.
            success = [&outcome](void* reply) {
                ++outcome.successes;
                auto* number = static_cast<IntBaseNet*>(reply);
                outcome.hadReply = number != nullptr;
                if (number) outcome.replyValue = number->getValue();
            };
        }
        HttpData::FailFc failure;
        if (withFailure) failure = [&outcome] { ++outcome.failures; };
        auto* request = new HttpData(command, record, success, failure, false, false);
        CommandService::getInstance()->httpCommand(request);
        return request;
    }

    static std::string bodyOf(const engine::HttpTransfer& transfer)
    {
        return std::string(transfer.body.begin(), transfer.body.end());
    }

    // The bytes of a gzip stream of `text`.
    static std::string gzip(const std::string& text)
    {
        // Zeroed fields make zlib use its default allocator.
        z_stream stream{};
        // A window of 15 bits plus 16 asks zlib for a gzip wrapper instead of its own.
        EXPECT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
        // The bound is meant for the smaller zlib wrapper; the extra 64 bytes leave room for the
        // gzip header and trailer, so one deflate call can finish the stream.
        std::string out(compressBound(text.size()) + 64, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        stream.avail_in = static_cast<uInt>(text.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
        // Cuts the unused tail, which would otherwise follow the stream as zero bytes.
        out.resize(stream.total_out);
        deflateEnd(&stream);
        return out;
    }

    platform::InProcessHost host;
    std::shared_ptr<engine::RecordingHttpTransport> transport;
    std::vector<std::string> events;
    long liveAtStart = 0;
};
