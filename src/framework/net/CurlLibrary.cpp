#include "framework/net/CurlLibrary.h"

#include "framework/core/Exceptions.h"

#include <QLibrary>

#include <optional>

namespace fw {

namespace {

// The soname that the curl headers of the build belong to.
constexpr int CurlSoVersion = 4;

template<class F>
bool Resolve(QLibrary &library, const char *name, F &function)
{
    function = reinterpret_cast<F>(library.resolve(name));
    return function != nullptr;
}

std::optional<CurlLibrary> Load()
{
    QLibrary library(QStringLiteral("curl"), CurlSoVersion);
    if (!library.load())
        return std::nullopt;
    CurlLibrary curl {};
    const bool complete = Resolve(library, "curl_global_init", curl.globalInit)
                          && Resolve(library, "curl_easy_init", curl.easyInit)
                          && Resolve(library, "curl_easy_cleanup", curl.easyCleanup)
                          && Resolve(library, "curl_easy_setopt", curl.easySetopt)
                          && Resolve(library, "curl_easy_perform", curl.easyPerform)
                          && Resolve(library, "curl_url", curl.url)
                          && Resolve(library, "curl_url_set", curl.urlSet)
                          && Resolve(library, "curl_url_get", curl.urlGet)
                          && Resolve(library, "curl_url_cleanup", curl.urlCleanup)
                          && Resolve(library, "curl_free", curl.free);
    if (!complete || curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return std::nullopt;
    // Loaded for good: the library stays mapped when `library` goes.
    return curl;
}

} // namespace

const CurlLibrary &Curl()
{
    static const std::optional<CurlLibrary> loaded = Load();
    if (!loaded)
        throw RuntimeException("libcurl could not be loaded");
    return *loaded;
}

} // namespace fw
