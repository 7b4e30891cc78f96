#pragma once
// The connections forbidden between kinds of programs, one bit per forbidden pair.

#include "noyau/types/Type_ParametreSecuriteClientServeur.h"
#include "plateforme/Types.h"

#include <boost/describe/class.hpp>

struct TypeParametreInterdictionApplication {
  Cardinal FValeur = 0;

  // A pair has a bit only when the console offers it: the HTTP server, the relay, the web service, the
  // clients and the data exchange clients towards the data server (any other kind stands for it), and the
  // clients towards the four others. Other pairs are never forbidden and setting them changes nothing.
  bool EstInterdit(TypeParametreSecuriteClientServeur AConnectant, TypeParametreSecuriteClientServeur ACible) const;
  void SetInterdit(TypeParametreSecuriteClientServeur AConnectant, TypeParametreSecuriteClientServeur ACible,
                   bool AInterdit);
};
BOOST_DESCRIBE_STRUCT(TypeParametreInterdictionApplication, (), (FValeur))
