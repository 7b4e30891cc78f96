/*
 * Builds the low-level update client for a run without windows: the constructor hands all its
 * arguments to TClientBasNiveauSvcMaj unchanged and adds a newly created TTimeoutInterlocuteur,
 * the one collaborator that the caller does not supply.
 */
#include "serveurs/misesajour/ClientBasNiveauSvcMajNonGraphique.h"

#include "communication/invocation/TimeoutInterlocuteur.h"

TClientBasNiveauSvcMajNonGraphique::TClientBasNiveauSvcMajNonGraphique(
    const IRef<IInformationApplication>& AInformationApplication, const IRef<IAttente>& AAttente,
    const IRef<IPersistanceParametresApplicatif>& APersistance, const IRef<IConfigClientsHttp>& AConfigClientsHttp,
    const TypeParamClientSvcMaj& AParamDefaut, const IRef<IParametresServicesNT>& AParametresServicesNT,
    std::function<void()> ATerminer)
    : TClientBasNiveauSvcMaj(AInformationApplication, AAttente, APersistance, AConfigClientsHttp, AParamDefaut,
                             Creer<TTimeoutInterlocuteur>(), AParametresServicesNT, std::move(ATerminer)) {}
