#pragma once
// A change of the HTTP client configuration that the search for other configurations suggests.

#include "noyau/types/Type_GenreConfigProxyClientsHttp.h"

#include <QList>
#include <QStringList>

struct TypePropositionModifConfigClientsHttp {
  TypeGenreConfigProxyClientsHttp GenreConfigProxy = TypeGenreConfigProxyClientsHttp::gcpConfigSysteme;
  String ProxyHttpNorvik;
  String ProxyHttpsNorvik;
  QStringList TabExceptionsProxiesNorvik;
  String UrlConfigProxies;

  friend bool operator==(const TypePropositionModifConfigClientsHttp&,
                         const TypePropositionModifConfigClientsHttp&) = default;
};

using TypeTabPropositionsModifConfigClientsHttp = QList<TypePropositionModifConfigClientsHttp>;
