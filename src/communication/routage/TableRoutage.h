#pragma once
// The routing table of an interlocutor: for every GUID it reaches, the route (target, isolation,
// intermediary, itinerary). In isolation mode, what one intermediary sees of the routes learnt through
// another is filtered by isolation. The table changes nothing but itself: the interlocutor sends the
// declarations and withdrawals and tells its subscribers. One thread, its interlocutor's.

#include "communication/interfaces/I_Interlocuteur.h"

#include <map>

class TTableRoutage {
public:
  // What of the routes an intermediary may see: every route, or those of no isolation, of the owner's, or of
  // an isolation that one of the intermediary's own routes has.
  struct TypeFiltreIsolation {
    IRef<IIntermediaire> Intermediaire;
    bool SansFiltre = false;
    QList<TGUID> IdsIsolation;
  };

  // AProprietaire owns the table and outlives it; its identifier is read when the own route is made.
  TTableRoutage(IInterlocuteur& AProprietaire, bool AModeIsolation, const TGUID& AIdIsolation);

  bool EstModeIsolation() const { return FModeIsolation; }
  bool EstVide() const { return FRoutes.empty(); }
  bool Contient(const TGUID& AIdentifiant) const { return FRoutes.contains(AIdentifiant); }
  // Nil without route.
  const TypeInfoRoutageInterlocuteur* Trouver(const TGUID& AIdentifiant) const;
  // False without a route; AIntermediaire nil for a route served by the owner.
  bool TrouverIntermediaire(const TGUID& AIdentifiant, IRef<IIntermediaire>& AIntermediaire) const;
  // Some route goes through AIntermediaire.
  bool Traverse(const IRef<IIntermediaire>& AIntermediaire) const;

  // The route to the owner itself, without intermediary; it holds the owner.
  void AjouterRoutePropre();
  // Drops every route, the own one included.
  void Vider() { FRoutes.clear(); }
  // A new route through AIntermediaire, or the itinerary of a provisional one.
  void Enregistrer(const TypeInfoInterlocuteurConnecte& AConnecte, const IRef<IIntermediaire>& AIntermediaire);
  // The routes of AConnectes (only those through AIntermediaire when given), then those whose target is no
  // longer active or whose target's own GUID has no route left; the routes removed.
  TypeInfosInterlocuteursConnectes Retirer(const TypeInfosInterlocuteursConnectes& AConnectes,
                                           const IRef<IIntermediaire>& AIntermediaire);

  // Every route, filtered for AIntermediaire in isolation mode.
  TypeInfosInterlocuteursConnectes Lister(const IRef<IIntermediaire>& AIntermediaire) const;
  // Empty for an unknown or provisional route; the local interlocutors of its steps are filled from the
  // table, and kept there once found.
  TypeInfoItineraire Itineraire(const TGUID& AIdentifiant);
  // The other local interlocutors the routes lead to, each once, and the GUIDs that the owner answers for
  // besides its own (the images of remote interlocutors).
  void Ensembles(QList<IRef<IInterlocuteur>>& ALocaux, QList<TGUID>& AImages) const;

  TypeFiltreIsolation FiltrePour(const IRef<IIntermediaire>& AIntermediaire) const;
  // One filter for each intermediary of the table other than AExclu.
  QList<TypeFiltreIsolation> CarteFiltres(const IRef<IIntermediaire>& AExclu) const;
  TypeInfosInterlocuteursConnectes Filtrer(const TypeInfosInterlocuteursConnectes& AConnectes,
                                           const TypeFiltreIsolation& AFiltre) const;

private:
  // Each isolation once, however many routes carry it.
  static void AjouterIsolation(TypeFiltreIsolation& AFiltre, const TGUID& AIdIsolation);
  bool PasseFiltre(const TypeFiltreIsolation& AFiltre, const TGUID& AIdIsolation) const;

  IInterlocuteur& FProprietaire;
  const bool FModeIsolation;
  const TGUID FIdIsolation;
  std::map<TGUID, TypeInfoRoutageInterlocuteur> FRoutes;
};

// Both are the same intermediary (interface identity).
inline bool MemeIntermediaire(const IRef<IIntermediaire>& A, const IRef<IIntermediaire>& B) {
  return A.Get() == B.Get();
}
