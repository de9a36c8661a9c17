#pragma once

#include <string>

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

// Builds the game server's HTTP requests, sends them through the engine's HTTP client and turns
// each outcome into reply text for CommandService. Engine thread only.
//
// The wire: POST to the base address followed by "<command>.action", the header lines
// "Content-Type: application/x-www-form-urlencoded; charset=utf-8" and
// "Accept-Encoding:gzip, deflate", and the form body
// "channelId=1&deviceId=<device id>&code=1[&requestMsg=<record JSON>]", every value
// percent-encoded. A reply body not starting with "{" is inflated (gzip or zlib).
class NetService {
public:
    // The base address given by the host (tower_sim --server); when empty the settings file's
    // key kServerUrlKey is used. With neither, every request fails through its failure path.
    static std::string serverUrl;
    static constexpr const char* kServerUrlKey = "gameServerUrl";
    static const char* const date_param_name;
    static const char* const channel_param_name;
    static const char* const deviceId_param_name;
    // The error reply, "%s" standing for the command.
    static const char* const errorStr;

    // The process-wide object (it has no state).
    static NetService* getInstance();

    // The base address in force: serverUrl, else the settings value, else "".
    static std::string getServerUrl();
    // The device id the host reports (JniService::getMyDeviceId: "Dolvek" when it has none).
    static std::string getDeviceId();
    // Every byte outside A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex).
    static std::string percentEncode(const std::string& text);
    // The form body for that device id and request JSON ("" adds no requestMsg field).
    static std::string buildBody(const std::string& deviceId, const std::string& requestMsg);
    // The command of a request URL: the URL without the base address in front and ".action" at
    // the end; "" when either is not there.
    static std::string commandFromUrl(const std::string& url, const std::string& base);
    // errorStr with the command filled in.
    static std::string errorReply(const std::string& command);

    // Sends the request of an internal form (HttpData::serialize): the part before the first "#"
    // is the path after the base address, the part after it (when not empty) the requestMsg.
    // `form` is borrowed for the call.
    void httpUrl(const char* form);
    // The completion of every request: queues the reply text, the error reply of the URL's
    // command for a transfer failure, or the unfilled error reply when nothing names a command.
    void httpCallBack(engine::HttpClient* client, engine::HttpResponse* response);

    // Forgets the host's base address.
    static void resetForTest();

private:
    NetService() = default;
};
