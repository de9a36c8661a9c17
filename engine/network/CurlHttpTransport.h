#pragma once

#include "engine/network/HttpTransport.h"

namespace engine {

// The real transport over libcurl: HTTP and HTTPS only, no redirects followed, no proxy for
// loopback addresses. Each perform uses its own easy handle, so it holds no state between calls.
class CurlHttpTransport : public HttpTransport {
public:
    CurlHttpTransport();
    HttpTransferResult perform(const HttpTransfer& transfer) override;
};

} // namespace engine
