/*
 * Opens the overview window for a list after a chain of checks, each needing the result of the one
 * before: the link, its IGetCustomXi interface, then the collection. A failed check shows its own
 * message and gives a null reference, so callers must test the result. The getter at the end hands
 * out a new factory on each call.
 */
#include "listes/listes/apercu/InstanciateurVisualisateurTableAffXi.h"

#include "listes/listes/InstanciateursServicesListe.h"
#include "listes/listes/apercu/ZvXiOverview.h"
#include "listes/listes/tables/I_InterfaceurListe.h"
#include "vcl/formes/Application.h"
#include "application/I_MessageSimple.h"

IRef<IFicheVisuTableAff> TInstanciateurVisualisateurTableAffXi::CreerVisualisateur(
    TControl* AListe, const TPoint& APosition, IInterfaceurListe* AInterfaceur,
    const IRef<IListeOrigineVisuTableAff>& AListeOrigine, bool AAvecListeOrigine) {
  if (!AInterfaceur) {
    AfficherErreur(InstanciateurVisualisateurTableAffXi_RS_SansInterfaceur.Chaine(), String());
    return nullptr;
  }
  const IRef<IGetCustomXi> Source = Interroger<IGetCustomXi>(AInterfaceur);
  if (!Source) {
    AfficherErreur(InstanciateurVisualisateurTableAffXi_RS_SansCustomXi.Chaine(), String());
    return nullptr;
  }
  TCustomXi* const Table = Source->GetCustomXi();
  if (!Table) {
    AfficherErreur(InstanciateurVisualisateurTableAffXi_RS_SansXi.Chaine(), String());
    return nullptr;
  }
  TComponent* Proprietaire = Application().GetMainForm();
  // The climb stops at the nearest form, so a list on a panel in a dialog gives the dialog. A null
  // AListe skips the loop and the main form stays.
  for (TWinControl* Parent = AListe ? AListe->GetParent() : nullptr; Parent; Parent = Parent->GetParent())
    if (auto* const Fiche = dynamic_cast<TCustomForm*>(Parent)) {
      Proprietaire = Fiche;
      break;
    }
  TXiOverview* const Fiche =
      TXiOverview::CreateVisualisation(Proprietaire, APosition, Table, AInterfaceur, AListeOrigine, AAvecListeOrigine);
  return IRef<IFicheVisuTableAff>(static_cast<IFicheVisuTableAff*>(Fiche));
}

IRef<IInstanciateurVisuTableAff> TInstanciateursServicesListe::GetInstanciateurVisuTableAff() {
  return IRef<IInstanciateurVisuTableAff>(Creer<TInstanciateurVisualisateurTableAffXi>());
}
