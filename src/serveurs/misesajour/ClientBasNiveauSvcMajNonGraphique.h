#pragma once
// The low-level client of a run without windows: its remote calls are bounded by the library's maximum
// duration, and it always agrees to stop for an installation.

#include "serveurs/misesajour/ClientBasNiveauSvcMaj.h"

class TClientBasNiveauSvcMajNonGraphique final : public TClientBasNiveauSvcMaj {
  NORVIK_CLASSE(TClientBasNiveauSvcMajNonGraphique, TClientBasNiveauSvcMaj);

  TClientBasNiveauSvcMajNonGraphique(const IRef<IInformationApplication>& AInformationApplication,
                                     const IRef<IAttente>& AAttente,
                                     const IRef<IPersistanceParametresApplicatif>& APersistance,
                                     const IRef<IConfigClientsHttp>& AConfigClientsHttp,
                                     const TypeParamClientSvcMaj& AParamDefaut,
                                     const IRef<IParametresServicesNT>& AParametresServicesNT,
                                     std::function<void()> ATerminer);

protected:
  ~TClientBasNiveauSvcMajNonGraphique() override = default;
};
