// A server reply body as it arrives over HTTP (gzip, zlib or plain JSON) for a pending "time"
// request: inflated by StringUtil::ungzip and dispatched by CommandService on the next frame.
// However the body looks, the request ends exactly once (reply, error reply or time-out).
#include "support/FuzzEnvironment.h"
#include "support/LiveObjectGuard.h"
#include "support/game/FuzzServer.h"

#include "Util/StringUtil.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietLog();
    fuzzsupport::FuzzServer::warmUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string body = fuzzsupport::textOf(data, size);
    const std::string text = StringUtil::ungzip(body.data(), body.size());
    if (text.size() > StringUtil::kMaxInflatedBytes) fuzzsupport::fail("ungzip produced more than its cap");

    fuzzsupport::LiveObjectGuard guard;
    fuzzsupport::FuzzServer server;
    server.sendTimeRequest(body);
    fuzzsupport::FuzzServer::frame(1.0f / 60.0f);
    server.finishAndCheck();
    return 0;
}
