// A reply text handed in by the Java host (the httpResponseMsg native): a Java string turned into
// UTF-8 at the boundary, then queued and dispatched by CommandService with a "time" request
// pending. The conversion must be stable (converting its result again changes nothing), and the
// request ends exactly once.
#include "support/FuzzEnvironment.h"
#include "support/LiveObjectGuard.h"
#include "support/game/FuzzServer.h"

#include "Service/Game/JniService.h"
#include "platform/Utf16Conversion.h"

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
    // The Java side holds the text as UTF-16; the bytes are read as UTF-8 text that became it.
    const std::u16string javaText = platform::utf8ToUtf16(fuzzsupport::textOf(data, size));
    const std::string text = platform::utf16ToUtf8(javaText);
    if (platform::utf16ToUtf8(platform::utf8ToUtf16(text)) != text) fuzzsupport::fail("UTF-8 conversion not stable");

    fuzzsupport::LiveObjectGuard guard;
    fuzzsupport::FuzzServer server;
    server.sendTimeRequest(""); // an empty body: only the host's text can answer it
    fuzzsupport::FuzzServer::frame(1.0f / 60.0f);
    JniService::getInstance()->nativeHttpResponseMsg(text);
    fuzzsupport::FuzzServer::frame(1.0f / 60.0f);
    server.finishAndCheck();
    return 0;
}
