/*
 * Keeps the known routes by GUID, each with its target, its isolation, the intermediary it goes
 * through and its itinerary, and works out which of them an intermediary may be told about. The
 * methods share FRoutes: Enregistrer adds or refreshes a route, and Retirer removes the named ones
 * and then sweeps out those that no longer hold. In isolation mode the filter for an intermediary
 * is derived from the isolations of the routes that already go through it, so it follows the
 * table's content at the time of the call.
 */
#include "communication/routage/TableRoutage.h"

#include <QHash>
#include <QSet>

#include <algorithm>

// The owner is held by reference and must outlive the table.
TTableRoutage::TTableRoutage(IInterlocuteur& AProprietaire, bool AModeIsolation, const TGUID& AIdIsolation)
    : FProprietaire(AProprietaire), FModeIsolation(AModeIsolation), FIdIsolation(AIdIsolation) {}

// The pointer leads into the table itself and must not be kept across the removal of that route.
const TypeInfoRoutageInterlocuteur* TTableRoutage::Trouver(const TGUID& AIdentifiant) const {
  const auto Route = FRoutes.find(AIdentifiant);
  return Route == FRoutes.end() ? nullptr : &Route->second;
}

// AIntermediaire is left untouched when the route is unknown. True does not mean it is non-null:
// the owner's own route has no intermediary.
bool TTableRoutage::TrouverIntermediaire(const TGUID& AIdentifiant, IRef<IIntermediaire>& AIntermediaire) const {
  const TypeInfoRoutageInterlocuteur* const Route = Trouver(AIdentifiant);
  if (!Route) return false;
  AIntermediaire = Route->Intermediaire;
  return true;
}

bool TTableRoutage::Traverse(const IRef<IIntermediaire>& AIntermediaire) const {
  return std::any_of(FRoutes.begin(), FRoutes.end(), [&](const auto& ARoute) {
    return MemeIntermediaire(ARoute.second.Intermediaire, AIntermediaire);
  });
}

// Replaces any route already held under the owner's GUID, so the owner must have its final
// identifier by then.
void TTableRoutage::AjouterRoutePropre() {
  FRoutes[FProprietaire.GetIdentifiant()] = {IRef<IInterlocuteur>(&FProprietaire), FIdIsolation, nullptr, {}, false};
}

// A GUID already known keeps the target, isolation and intermediary of its first registration;
// only its itinerary is refreshed. A route first learnt through X and announced again through Y
// still goes through X until it is retired.
void TTableRoutage::Enregistrer(const TypeInfoInterlocuteurConnecte& AConnecte,
                                const IRef<IIntermediaire>& AIntermediaire) {
  const auto Route = FRoutes.find(AConnecte.Identifiant);
  if (Route == FRoutes.end()) {
    FRoutes[AConnecte.Identifiant] = {AConnecte.Cible, AConnecte.IdIsolation, AIntermediaire, AConnecte.InfoItineraire,
                                      AConnecte.InfoItineraireProvisoire};
    return;
  }
  Route->second.InfoItineraire = AConnecte.InfoItineraire;
  Route->second.InfoItineraireProvisoire = AConnecte.InfoItineraireProvisoire;
}

// Returns all the routes removed, the named ones first, then those of the sweep, which carry an
// empty itinerary.
TypeInfosInterlocuteursConnectes TTableRoutage::Retirer(const TypeInfosInterlocuteursConnectes& AConnectes,
                                                        const IRef<IIntermediaire>& AIntermediaire) {
  TypeInfosInterlocuteursConnectes Retires;
  for (const TypeInfoInterlocuteurConnecte& Connecte : AConnectes) {
    const auto Route = FRoutes.find(Connecte.Identifiant);
    if (Route == FRoutes.end()) continue;
    // An intermediary can withdraw only the routes that go through it; a null one lifts this
    // restriction.
    if (AIntermediaire && !MemeIntermediaire(Route->second.Intermediaire, AIntermediaire)) continue;
    // Copied before the erasure, which invalidates Route.
    Retires.append({Route->first, Route->second.Cible, Route->second.IdIsolation, Route->second.InfoItineraire,
                    Route->second.InfoItineraireProvisoire});
    FRoutes.erase(Route);
  }
  // The routes left without their counterpart, or towards what is no longer active, go in the same pass.
  for (auto Route = FRoutes.begin(); Route != FRoutes.end();) {
    IInterlocuteur& Cible = *Route->second.Cible;
    // A route stays if its target is active and is either the owner or an interlocutor whose
    // original GUID still has a route here.
    const bool Garder = Cible.EstActif() && (&Cible == &FProprietaire || FRoutes.contains(Cible.GetIdOrig()));
    if (Garder) {
      ++Route;
      continue;
    }
    Retires.append({Route->first, Route->second.Cible, Route->second.IdIsolation, {}, false});
    // Erasing returns the following route, which is why only the kept ones are stepped over above.
    Route = FRoutes.erase(Route);
  }
  return Retires;
}

TypeInfosInterlocuteursConnectes TTableRoutage::Lister(const IRef<IIntermediaire>& AIntermediaire) const {
  TypeInfosInterlocuteursConnectes Connectes;
  for (const auto& [Cle, Route] : FRoutes)
    Connectes.append({Cle, Route.Cible, Route.IdIsolation, Route.InfoItineraire, false});
  // Without isolation mode or without an intermediary, the whole table is returned.
  if (FModeIsolation && AIntermediaire) Connectes = Filtrer(Connectes, FiltrePour(AIntermediaire));
  return Connectes;
}

// Empty for an unknown GUID and for a provisional itinerary alike. Steps known only by GUID are
// resolved against the table on demand, and one still unknown is tried again at the next call.
TypeInfoItineraire TTableRoutage::Itineraire(const TGUID& AIdentifiant) {
  const auto Route = FRoutes.find(AIdentifiant);
  if (Route == FRoutes.end() || Route->second.InfoItineraireProvisoire) return {};
  TypeInfoItineraire LItineraire = Route->second.InfoItineraire;
  bool Complete = false;
  for (TypeInfoEtapeItineraire& Etape : LItineraire) {
    if (!Etape.EstInterlocuteur || Etape.Interlocuteur) continue;
    const auto Cible = FRoutes.find(Etape.IDInterlocuteur);
    if (Cible == FRoutes.end()) continue;
    Etape.Interlocuteur = Cible->second.Cible;
    Complete = true;
  }
  // What was resolved is stored, so later calls need not look it up again.
  if (Complete) Route->second.InfoItineraire = LItineraire;
  return LItineraire;
}

// ALocaux receives each target other than the owner once, and AImages the GUIDs other than the
// owner's own that lead to it. With P and Q leading to the owner, whose GUID is P, and A and B
// both leading to X, they are X and Q.
void TTableRoutage::Ensembles(QList<IRef<IInterlocuteur>>& ALocaux, QList<TGUID>& AImages) const {
  ALocaux.clear();
  AImages.clear();
  const TGUID Identifiant = FProprietaire.GetIdentifiant();
  QSet<const IInterlocuteur*> Vus;
  for (const auto& [Cle, Route] : FRoutes) {
    if (Route.Cible.Get() != &FProprietaire) {
      if (!Vus.contains(Route.Cible.Get())) {
        Vus.insert(Route.Cible.Get());
        ALocaux.append(Route.Cible);
      }
    } else if (Cle != Identifiant) {
      AImages.append(Cle);
    }
  }
}

// A route without isolation, or in the table's own, passes whatever the filter holds.
bool TTableRoutage::PasseFiltre(const TypeFiltreIsolation& AFiltre, const TGUID& AIdIsolation) const {
  return AFiltre.SansFiltre || IsNullGUID(AIdIsolation) || AIdIsolation == FIdIsolation ||
         AFiltre.IdsIsolation.contains(AIdIsolation);
}

// A single route with a null isolation opens the filter entirely; the other isolations are
// collected without duplicates.
void TTableRoutage::AjouterIsolation(TypeFiltreIsolation& AFiltre, const TGUID& AIdIsolation) {
  if (IsNullGUID(AIdIsolation))
    AFiltre.SansFiltre = true;
  else if (!AFiltre.IdsIsolation.contains(AIdIsolation))
    AFiltre.IdsIsolation.append(AIdIsolation);
}

// Outside isolation mode the filter starts open. Within it, an intermediary with routes in
// isolations A and B lets through A, B, the table's own and null.
TTableRoutage::TypeFiltreIsolation TTableRoutage::FiltrePour(const IRef<IIntermediaire>& AIntermediaire) const {
  TypeFiltreIsolation Filtre{AIntermediaire, !FModeIsolation, {}};
  for (const auto& [Cle, Route] : FRoutes)
    if (MemeIntermediaire(Route.Intermediaire, AIntermediaire)) AjouterIsolation(Filtre, Route.IdIsolation);
  return Filtre;
}

QList<TTableRoutage::TypeFiltreIsolation> TTableRoutage::CarteFiltres(const IRef<IIntermediaire>& AExclu) const {
  // One pass over the routes, each intermediary's filter in the order it first appears: a table of many
  // routes through many intermediaries costs in proportion to its routes.
  QList<TypeFiltreIsolation> Carte;
  QHash<const IIntermediaire*, qsizetype> Positions;
  for (const auto& [Cle, Route] : FRoutes) {
    // Routes without an intermediary, such as the owner's, have nobody to filter for.
    if (!Route.Intermediaire || MemeIntermediaire(Route.Intermediaire, AExclu)) continue;
    auto Position = Positions.constFind(Route.Intermediaire.Get());
    if (Position == Positions.cend()) {
      // An index is remembered rather than an address, since appending to Carte may move its
      // elements.
      Position = Positions.insert(Route.Intermediaire.Get(), Carte.size());
      Carte.append({Route.Intermediaire, !FModeIsolation, {}});
    }
    AjouterIsolation(Carte[*Position], Route.IdIsolation);
  }
  return Carte;
}

TypeInfosInterlocuteursConnectes TTableRoutage::Filtrer(const TypeInfosInterlocuteursConnectes& AConnectes,
                                                        const TypeFiltreIsolation& AFiltre) const {
  TypeInfosInterlocuteursConnectes Passent;
  for (const TypeInfoInterlocuteurConnecte& Connecte : AConnectes)
    if (PasseFiltre(AFiltre, Connecte.IdIsolation)) Passent.append(Connecte);
  return Passent;
}
