/*
 * Copies the caller's bytes into the body; null data or zero size empties it.
 */
#include "engine/network/HttpRequest.h"

namespace engine {

void HttpRequest::setRequestData(const char* data, size_t size)
{
    if (!data || size == 0) {
        _body.clear();
        return;
    }
    _body.assign(data, data + size);
}

} // namespace engine
