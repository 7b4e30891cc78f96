#pragma once
// The update client of the headless update run, whose version follows the servers that it administers.

#include "serveurs/misesajour/ClientSvcMajNonGraphique.h"

class TClientSvcMajNonGraphiqueSecondaire final : public TClientSvcMajNonGraphique {
  NORVIK_CLASSE(TClientSvcMajNonGraphiqueSecondaire, TClientSvcMajNonGraphique);

  using TClientSvcMajNonGraphique::TClientSvcMajNonGraphique;

protected:
  ~TClientSvcMajNonGraphiqueSecondaire() override = default;
  bool EstSecondaire() const override { return true; }
};
