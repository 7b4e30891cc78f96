#pragma once
// The product's relay, and the factory that makes one per server for the set of servers. Main thread.

#include "application/misesajour/I_ClientSvcMaj.h"
#include "serveurs/relais/GestionServeurAdministreRelais.h"
#include "serveurs/serveur/InstanciateurGestionServeurAdministre.h"
#include "serveurs/servicesnt/ParametresServicesNTMultiServeurInfosXFCG.h"

class TGestionServeurAdministreRelaisKiv final : public TGestionServeurAdministreRelais {
  NORVIK_CLASSE(TGestionServeurAdministreRelaisKiv, TGestionServeurAdministreRelais);

  using TGestionServeurAdministreRelais::TGestionServeurAdministreRelais;

  // The relay's service for the console, the server's identifier and executable.
  IRef<IParametresServicesNT> GetParametresServiceWindows() override;
  // Out of reach with a connection error to tell, the connection error page, whose hint is that error.
  Byte GetGenrePageErreur() override;
  // The same page for a relay of this machine: that it is out of reach, and the error.
  String GetPageErreurConnexionLocale() override;

protected:
  ~TGestionServeurAdministreRelaisKiv() override = default;
};

class TInstanciateurGestionServeurAdministreRelaisKiv final
    : public TImplemente<TObjetInterfacable, IInstanciateurGestionServeurAdministre> {
  NORVIK_CLASSE(TInstanciateurGestionServeurAdministreRelaisKiv, TObjetInterfacable);

  // AClientSvcMaj: the console's update client, given to each server; may be nil.
  TInstanciateurGestionServeurAdministreRelaisKiv(const IRef<IAttente>& AAttente, const IRef<IRefJsonObject>& AIdentite,
                                                  const IRef<IGestionTraitementDiffere>& ATraitementDiffere,
                                                  const IRef<IInformationApplication>& AInformationConsole,
                                                  const IRef<IClientSvcMajSecondaire>& AClientSvcMaj = nullptr);

  // The console lock comes from the extension registry, when there is one.
  TPossede<TGestionServeurAdministreSignale> CreerGestionServeur(
      const IRef<IFabriqueConnecteursServicesCommunication>& AFabrique, const String& AGuid) override;

private:
  const IRef<IAttente> FAttente;
  const IRef<IRefJsonObject> FIdentite;
  const IRef<IGestionTraitementDiffere> FTraitementDiffere;
  const IRef<IInformationApplication> FInformationConsole;
  const IRef<IClientSvcMajSecondaire> FClientSvcMaj;
};
