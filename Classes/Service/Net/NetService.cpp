/*
 * Turns an internal form into an HTTP POST and each completion into reply text for CommandService.
 * The form is cut at its "#" into path and record text, the path is joined to the base address and
 * the text goes percent-encoded into the body. On completion the command of a failed transfer is
 * recovered from the request's URL, so both directions must agree on the base address and the
 * ".action" ending. Every outcome queues exactly one text, so a failure travels the same route as
 * an answer.
 */
#include "Service/Net/NetService.h"

#include "Service/DataBase/PropertiesService.h"
#include "Service/Game/JniService.h"
#include "Service/Net/CommandService.h"
#include "Util/StringUtil.h"

#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

#include <cstring>

std::string NetService::serverUrl;
const char* const NetService::date_param_name = "requestMsg";
const char* const NetService::channel_param_name = "channelId";
const char* const NetService::deviceId_param_name = "deviceId";
const char* const NetService::errorStr = "{\"responseMsg\":{\"command\":\"%s\",\"data\":{\"value\":\"error\"}}}";

namespace {

const char* const kActionSuffix = ".action";

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void emitRequest(const std::string& path, const std::string& url)
{
    const std::string command =
        endsWith(path, kActionSuffix) ? path.substr(0, path.size() - std::strlen(kActionSuffix)) : path;
    engine::EventTap::getInstance()->emit("net_request",
                                          {{"command", engine::Value(command)}, {"url", engine::Value(url)}});
}

} // namespace

NetService* NetService::getInstance()
{
    static NetService* instance = new NetService();
    return instance;
}

std::string NetService::getServerUrl()
{
    // The host's address wins and is returned as it stands; only the settings value is trimmed,
    // since stray blanks would end up inside the URL.
    if (!serverUrl.empty()) return serverUrl;
    std::string configured = PropertiesService::getInstance()->getDataForKey(kServerUrlKey);
    StringUtil::trim(configured);
    return configured;
}

std::string NetService::getDeviceId()
{
    return JniService::getInstance()->getMyDeviceId();
}

std::string NetService::percentEncode(const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and the shift below would index
        // before the hex table. As unsigned, the byte 0xC3 gives "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string NetService::buildBody(const std::string& deviceId, const std::string& requestMsg)
{
    // Encoding keeps an "&" or "=" inside a value from being read as a field separator: the id
    // "a&b" is sent as "a%26b".
    std::string body = std::string(channel_param_name) + "=1&" + deviceId_param_name + "=" + percentEncode(deviceId);
    body += "&code=1";
    if (!requestMsg.empty()) body += std::string("&") + date_param_name + "=" + percentEncode(requestMsg);
    return body;
}

std::string NetService::commandFromUrl(const std::string& url, const std::string& base)
{
    if (url.compare(0, base.size(), base) != 0 || !endsWith(url, kActionSuffix)) return "";
    // Base and ending may overlap: with base and URL both "srv.action" the two tests above pass,
    // yet 10 is less than 10 + 7, and the unsigned subtraction below would wrap around.
    if (url.size() < base.size() + std::strlen(kActionSuffix)) return "";
    return url.substr(base.size(), url.size() - base.size() - std::strlen(kActionSuffix));
}

std::string NetService::errorReply(const std::string& command)
{
    std::string reply = errorStr;
    // Plain text replacement, not formatting, so a percent sign in the command is copied
    // unchanged.
    reply.replace(reply.find("%s"), 2, command);
    return reply;
}

void NetService::httpUrl(const char* form)
{
    const std::string whole = form ? form : "";
    // Only the first "#" separates; later ones belong to the record's text. Without any, the path
    // is the whole form and the message is empty.
    const std::size_t cut = whole.find('#');
    const std::string path = whole.substr(0, cut);
    const std::string requestMsg = cut == std::string::npos ? "" : whole.substr(cut + 1);
    const std::string base = getServerUrl();
    if (base.empty())
        ENGINE_TRACE("no game server address (setting \"%s\"): \"%s\" will fail", kServerUrlKey, path.c_str());

    const std::string url = base + path;
    const std::string body = buildBody(getDeviceId(), requestMsg);
    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::POST);
    request->setUrl(url);
    request->setRequestData(body.data(), body.size());
    request->setHeaders(
        {"Content-Type: application/x-www-form-urlencoded; charset=utf-8", "Accept-Encoding:gzip, deflate"});
    request->setResponseCallback([](engine::HttpClient* client, engine::HttpResponse* response) {
        getInstance()->httpCallBack(client, response);
    });
    // Emitted before the send, so listeners also learn of requests whose transfer later fails.
    emitRequest(path, url);
    engine::HttpClient::getInstance()->sendImmediate(request);
    // Gives up the reference that came with new; the request is not touched here afterwards.
    request->release();
}

void NetService::httpCallBack(engine::HttpClient*, engine::HttpResponse* response)
{
    CommandService* commands = CommandService::getInstance();
    if (!response) {
        commands->addexecuteCommand(std::string(errorStr));
        return;
    }
    const engine::HttpRequest* request = response->getHttpRequest();
    if (request && !request->getTag().empty()) ENGINE_TRACE("%s completed", request->getTag().c_str());
    ENGINE_TRACE("response code: %ld", response->getResponseCode());
    if (!response->isSucceed()) {
        ENGINE_TRACE("response failed");
        ENGINE_TRACE("error buffer: %s", response->getErrorBuffer());
        // The base address is read again here, so it must still be the one used for sending;
        // otherwise the prefix does not match and the reply names no command.
        const std::string command = request ? commandFromUrl(request->getUrl(), getServerUrl()) : "";
        if (command.empty()) ENGINE_TRACE("the failed request names no command of this server");
        commands->addexecuteCommand(command.empty() ? std::string(errorStr) : errorReply(command));
        return;
    }
    const std::vector<char>* body = response->getResponseData();
    if (!body || body->empty()) {
        commands->addexecuteCommand(std::string(errorStr));
        return;
    }
    commands->addexecuteCommand(StringUtil::ungzip(body->data(), body->size()));
}

void NetService::resetForTest()
{
    serverUrl.clear();
}
