#pragma once

#include <curl/curl.h>

namespace fw {

// The functions of libcurl that the transfers use. The program does not link
// libcurl: it is loaded by its soname when the first transfer needs it, so
// that a start-up, which makes no transfer, never pays for loading libcurl and
// the TLS and authentication libraries behind it.
struct CurlLibrary
{
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    CURLcode (*easySetopt)(CURL *handle, CURLoption option, ...);
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_url) url;
    decltype(&curl_url_set) urlSet;
    decltype(&curl_url_get) urlGet;
    decltype(&curl_url_cleanup) urlCleanup;
    decltype(&curl_free) free;
};

// libcurl, loaded and initialised (curl_global_init) at the first call and
// kept for the rest of the run. Raises RuntimeException when it cannot be
// loaded or initialised, at this call and every later one.
const CurlLibrary &Curl();

} // namespace fw
