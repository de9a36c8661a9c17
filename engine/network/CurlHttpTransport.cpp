/*
 * Performs one blocking HTTP transfer with libcurl. perform creates a handle, configure fills it
 * from the request and points the two append functions at the result, and libcurl calls those
 * while the transfer runs. A response with any status counts as transferred; only a failure to set
 * up or complete the transfer leaves an error text.
 */
#include "engine/network/CurlHttpTransport.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

namespace {

size_t appendBody(char* data, size_t size, size_t count, void* user)
{
    auto* body = static_cast<std::vector<char>*>(user);
    body->insert(body->end(), data, data + size * count);
    // libcurl takes any other count than the one it passed in as a write error and aborts the
    // transfer.
    return size * count;
}

size_t appendHeader(char* data, size_t size, size_t count, void* user)
{
    std::string line(data, size * count);
    // libcurl hands over whole lines with their line ends. Once these are stripped, the blank line
    // that closes the header block is empty and is skipped; the status line is kept like a header.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (!line.empty()) static_cast<std::vector<std::string>*>(user)->push_back(line);
    return size * count;
}

// Frees the easy handle and the header list on every way out.
struct CurlHandles {
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    ~CurlHandles()
    {
        curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

bool configure(CurlHandles& handles, const HttpTransfer& transfer, HttpTransferResult& result)
{
    CURL* easy = handles.easy;
    for (const std::string& line : transfer.headers) {
        curl_slist* extended = curl_slist_append(handles.headers, line.c_str());
        // On failure the old list is untouched and still owned by the handles, which free it.
        if (!extended) return false;
        handles.headers = extended;
    }
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1") == CURLE_OK;
    // Keeps libcurl from using signals for timeouts, which matters when transfers run off the main
    // thread.
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, handles.errorText) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPHEADER, handles.headers) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &result.body) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendHeader) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HEADERDATA, &result.headers) == CURLE_OK;
    ok = ok &&
         curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(transfer.connectTimeoutMs)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.timeoutMs)) == CURLE_OK;
    if (transfer.method == HttpTransfer::Method::POST) {
        ok = ok && curl_easy_setopt(easy, CURLOPT_POST, 1L) == CURLE_OK;
        // The explicit size lets a body contain zero bytes; without it libcurl would measure the
        // data as a C string.
        ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size())) ==
                       CURLE_OK;
        // libcurl does not copy this data, so the transfer must outlive the perform call. An empty
        // vector may give a null pointer, which would make libcurl ask a read callback for the
        // body, hence the "".
        ok = ok &&
             curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.empty() ? "" : transfer.body.data()) == CURLE_OK;
    } else {
        ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    }
    return ok;
}

} // namespace

CurlHttpTransport::CurlHttpTransport()
{
    // Global setup runs once per process, however many transports are made.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpTransferResult CurlHttpTransport::perform(const HttpTransfer& transfer)
{
    HttpTransferResult result;
    CurlHandles handles;
    if (!handles.easy) {
        result.error = "cannot create a transfer handle";
        return result;
    }
    if (!configure(handles, transfer, result)) {
        result.error = "cannot configure the transfer";
        return result;
    }
    const CURLcode code = curl_easy_perform(handles.easy);
    if (code != CURLE_OK) {
        // The buffer holds the more detailed text but may stay empty, in which case the general
        // text for the code is used.
        result.error = handles.errorText[0] ? handles.errorText : curl_easy_strerror(code);
        // Whatever arrived before the failure is dropped, so a partial body is not taken for a
        // response.
        result.body.clear();
        result.headers.clear();
        return result;
    }
    long status = 0;
    curl_easy_getinfo(handles.easy, CURLINFO_RESPONSE_CODE, &status);
    result.transferred = true;
    result.code = status;
    return result;
}

} // namespace engine
