#pragma once
// Owning handles of libcurl objects, one alias per type. For this library's own units only (its sources and
// MoteurCurl.h, which no public header includes), so that the library's users do not depend on libcurl's
// headers.

#include "plateforme/Possession.h"

#include <curl/curl.h>

#include <memory>

using PCURL = std::unique_ptr<CURL, TLiberePar<curl_easy_cleanup>>;
using PCURLM = std::unique_ptr<CURLM, TLiberePar<curl_multi_cleanup>>;
using PCURLSH = std::unique_ptr<CURLSH, TLiberePar<curl_share_cleanup>>;
using PCurlSlist = std::unique_ptr<curl_slist, TLiberePar<curl_slist_free_all>>;
