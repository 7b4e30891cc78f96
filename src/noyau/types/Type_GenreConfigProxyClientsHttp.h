#pragma once
// Where the proxy of the program's HTTP requests comes from.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeGenreConfigProxyClientsHttp : Byte {
  gcpConfigSysteme,  // the machine's default proxy settings
  gcpConfigNorvik,   // the program's own settings
  gcpUrlConfig,      // the automatic configuration script at a URL
  gcpWpad            // the script that WPAD finds
};
BOOST_DESCRIBE_ENUM(TypeGenreConfigProxyClientsHttp, gcpConfigSysteme, gcpConfigNorvik, gcpUrlConfig, gcpWpad)
