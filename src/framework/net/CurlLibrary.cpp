/*
 * Loads libcurl by soname the first time Curl() is called, resolves every function the transfers
 * use into a CurlLibrary, and runs curl_global_init. The result, loaded or not, is cached in a
 * function-local static, so a failed load is never tried again.
 */
#include "framework/net/CurlLibrary.h"

#include "framework/core/Exceptions.h"
#include "framework/io/ModuleBeside.h"

#include <optional>

namespace fw {

namespace {

// The soname that the curl headers of the build belong to.
constexpr int CurlSoVersion = 4;

std::optional<CurlLibrary> Load()
{
    // With version 4, QLibrary looks for libcurl.so.4 on Linux rather than the unversioned
    // development link.
    QLibrary library(QStringLiteral("curl"), CurlSoVersion);
    if (!library.load())
        return std::nullopt;
    CurlLibrary curl {};
    // The && chain stops at the first missing symbol; any absent one makes the whole load fail.
    const bool complete = ResolveFunction(library, "curl_global_init", curl.globalInit)
                          && ResolveFunction(library, "curl_easy_init", curl.easyInit)
                          && ResolveFunction(library, "curl_easy_cleanup", curl.easyCleanup)
                          && ResolveFunction(library, "curl_easy_setopt", curl.easySetopt)
                          && ResolveFunction(library, "curl_easy_perform", curl.easyPerform)
                          && ResolveFunction(library, "curl_url", curl.url)
                          && ResolveFunction(library, "curl_url_set", curl.urlSet)
                          && ResolveFunction(library, "curl_url_get", curl.urlGet)
                          && ResolveFunction(library, "curl_url_cleanup", curl.urlCleanup)
                          && ResolveFunction(library, "curl_free", curl.free);
    if (!complete || curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return std::nullopt;
    // Loaded for good: the library stays mapped when `library` goes.
    return curl;
}

} // namespace

const CurlLibrary &Curl()
{
    // Run once, thread-safely, under the rules for function-local statics.
    static const std::optional<CurlLibrary> loaded = Load();
    if (!loaded)
        throw RuntimeException("libcurl could not be loaded");
    return *loaded;
}

} // namespace fw
