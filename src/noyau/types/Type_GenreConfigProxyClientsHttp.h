#pragma once
// Where the HTTP clients take their proxy settings from.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeGenreConfigProxyClientsHttp : Byte { gcpConfigSysteme, gcpConfigNorvik, gcpUrlConfig, gcpWpad };
BOOST_DESCRIBE_ENUM(TypeGenreConfigProxyClientsHttp, gcpConfigSysteme, gcpConfigNorvik, gcpUrlConfig, gcpWpad)
