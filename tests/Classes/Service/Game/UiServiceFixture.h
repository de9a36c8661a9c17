#pragma once

#include "Classes/Dao/DaoFixture.h"

#include "Dao/DictionaryDao.h"
#include "Model/IntBaseNet.h"
#include "Service/Game/JniService.h"
#include "Service/Game/UiService.h"
#include "Service/Net/CommandService.h"
#include "Service/Net/NetService.h"

#include "engine/base/Clock.h"
#include "engine/base/EventTap.h"
#include "engine/network/HttpClient.h"
#include "engine/network/RecordingHttpTransport.h"
#include "engine/scene/Director.h"
#include "support/engine/EngineFrames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The sample game's databases, a fresh engine, the game-server client over a recording transport
// run inline (each reply is handed over at the start of the next frame), the simulated clock at
// 2019-01-01 00:00 UTC and a fresh UI-state service. Every host event is kept in `events` as
// "name field=value ...".
class UiServiceFixture : public testsupport::DaoFixture {
protected:
    static constexpr const char* kBase = "http://game.test:7001/tower/";
    static constexpr int64_t kEpochMs = 1546300800000LL; // 2019-01-01 00:00:00 UTC
    static constexpr int kNewYear2019 = 1546300800;

    void SetUp() override
    {
        testsupport::DaoFixture::SetUp();
        resetServices();
        engine::Clock::getInstance()->setEpochMillis(kEpochMs);
        transport = std::make_shared<engine::RecordingHttpTransport>();
        engine::HttpClient::getInstance()->setTransport(transport);
        engine::HttpClient::getInstance()->setRunTransfersInline(true);
        NetService::serverUrl = kBase;
        engine::EventTap::getInstance()->setSink([this](const std::string& name, const engine::EventFields& fields) {
            std::string line = name;
            for (const auto& field : fields)
                line += " " + field.first + "=" + field.second.asString();
            events.push_back(line);
        });
    }

    void TearDown() override
    {
        engine::EventTap::getInstance()->setSink(nullptr);
        resetServices();
        testsupport::DaoFixture::TearDown();
    }

    static void resetServices()
    {
        UiService::resetForTest();
        CommandService::resetForTest();
        NetService::resetForTest();
        engine::HttpClient::getInstance()->resetForTest();
        testsupport::resetEngine();
    }

    static UiService* ui() { return UiService::getInstance(); }
    static DictionaryDao* dao() { return DictionaryDao::getInstance(); }
    static void frames(int count) { testsupport::runFrames(count); }

    static std::string timeReply(const std::string& value)
    {
        return "{\"responseMsg\":{\"command\":\"time\",\"data\":{\"value\":" + value + "}}}";
    }
    void queueTime(int seconds) { transport->queueReply(200, timeReply(std::to_string(seconds))); }

    // The "time" requests sent so far.
    std::size_t timeRequests() const
    {
        std::size_t count = 0;
        for (const engine::HttpTransfer& transfer : transport->transfers())
            count += transfer.url == std::string(kBase) + "time.action" ? 1 : 0;
        return count;
    }

    // Hands the service a "time" reply of `seconds` directly.
    static void deliverTime(int seconds)
    {
        IntBaseNet* reply = IntBaseNet::createInstance("");
        reply->setValue(seconds);
        ui()->getTimeNetSuccess(reply);
        reply->release();
    }

    // Events whose line starts with `prefix`.
    std::vector<std::string> eventsStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : events)
            if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
        return found;
    }

    std::shared_ptr<engine::RecordingHttpTransport> transport;
    std::vector<std::string> events;
};
