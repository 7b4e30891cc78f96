#pragma once
// The client/server security settings of one server and its connected stations, as last fetched from its
// IServiceSecuriteServeurTCP; the security page and its control panel read them, the refresh passes renew
// them. How the server is reached is the subclass's. Main thread.

#include "communication/interfaces/I_Interlocuteur.h"
#include "noyau/interfaces/I_Actualisable.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "serveurs/relais/services/ServiceSecuriteServeurTCP.h"

class TGestionCacheParametresSecurite : public TImplemente<TObjetInterfacable, IActualisable> {
  NORVIK_CLASSE(TGestionCacheParametresSecurite, TObjetInterfacable);

  explicit TGestionCacheParametresSecurite(bool ALiberationAuto) : TImplemente(ALiberationAuto) {}

  // The interlocutor whose proxies reach the server; false when there is none.
  virtual bool GetInterlocuteurServeur(IRef<IInterlocuteur>& AInterlocuteur) = 0;
  // Whether the server runs on this machine: its tick counts are then instants of this machine's clock.
  virtual bool ServeurDeCetteMachine() const { return false; }
  // False when the interlocutor or its proxy is missing; never raises.
  bool GetServiceSecurite(IRef<IServiceSecuriteServeurTCP>& AService);

  // Fetches again; nothing without service. A failed call raises, the values fetched before it kept.
  void Actualiser() override;
  // The server lifts every suspension, then the cache fetches again; a failure is shown as an information.
  void EffacerBlackList();

  // 0 before the first fetch, else 1 to 4 (off, low, medium, high).
  Integer GetNiveauSecurite() const { return FNiveauSecurite; }
  bool GetFiltrageDesApplications() const { return FFiltrageDesApplications; }
  bool GetGererParInterdiction() const { return FGererParInterdiction; }
  const TypeParametreInterdictionApplication& GetInterdictionApplication() const { return FInterdictionApplication; }
  const TypeBlocsIpBlacklistage& GetBlocsIpBlacklistage() const { return FBlocsIpBlacklistage; }
  bool GetConsistant() const { return FConsistant; }
  const QList<TypeIPPosteConnecte>& GetListePostesConnectes() const { return FPostesConnectes; }
  // Kept, not shown.
  const QList<double>& GetDatesSaturation() const { return FDatesSaturation; }

protected:
  ~TGestionCacheParametresSecurite() override = default;

private:
  Integer FNiveauSecurite = 0;
  bool FFiltrageDesApplications = false;
  bool FGererParInterdiction = false;
  TypeParametreInterdictionApplication FInterdictionApplication;
  TypeBlocsIpBlacklistage FBlocsIpBlacklistage;
  bool FConsistant = false;
  QList<TypeIPPosteConnecte> FPostesConnectes;
  QList<double> FDatesSaturation;
};
