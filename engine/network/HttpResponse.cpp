/*
 * Ties the request's life to the response: retained on construction, released on destruction.
 */
#include "engine/network/HttpResponse.h"

#include "engine/network/HttpRequest.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request)
{
    assignRetained(_request, request);
}

HttpResponse::~HttpResponse()
{
    safeRelease(_request);
}

} // namespace engine
