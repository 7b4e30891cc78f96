/*
 * Carries the edits made in the rows of remote servers to the persisted list, then to the table
 * behind those rows. A write goes first to FListe, with FEcritures raised meanwhile so that the
 * page's subscriber can tell it from an outside change, and only then to FTableServeurs. An
 * exception from the list therefore leaves the table as it was. ArticleDeLigne leads from a
 * selected row to its article, and the record read there gives the unique identifier that the list
 * and the console switch work with.
 */
#include "console/distants/ContenuServeursADistance.h"

#include "controles/controles/saisies/ChampsSaisie.h"
#include "graphisme/fondation/I_Saisies.h"
#include "listes/listes/composant/SaisieTexteDansListe.h"
#include "objets/serialisation/Resultat.h"
#include "serveurs/entite/EntiteAdministrable.h"
#include "vcl/formes/Forms.h"
#include "application/I_MessageSimple.h"

TContenuServeursADistance::TContenuServeursADistance(TTableAffServeurADistance* ATable, TEntiteAdministrable* AEntite,
                                                     const IRef<IListeServeursAdministresADistance>& AListe,
                                                     Word APortParDefaut)
    : TContenuSelecAff(ATable),
      FTableServeurs(ATable),
      FEntite(AEntite),
      FListe(AListe),
      FPortParDefaut(APortParDefaut) {}

void TContenuServeursADistance::AdministrerSelection(TListeSelec* AListe) {
  const QList<Integer> Lignes = AListe->GetLignesSelectionnees();
  if (Lignes.size() != 1) return;
  TypeAffServeurADistance Serveur;
  // A row whose article the table cannot read ends the command without switching.
  if (!FTableServeurs->Lire(FTableServeurs->ArticleDeLigne(Lignes.first()), Serveur)) return;
  FEntite->GetInvocateurDemandes().Diffuseur()->BasculerVers(Serveur.IdentifiantUnique);
}

// Whatever the operation, an EResultatAnnulation is shown as a name already used and reported as
// handled; for any other exception the answer is false and nothing is shown.
bool TContenuServeursADistance::GererException(Integer, const Exception& AErreur) {
  if (!dynamic_cast<const EResultatAnnulation*>(&AErreur)) return false;
  AfficherInformationAvecTitre(ListeServeursADistance_RS_NomDejaUtilise.Chaine(),
                               ListeServeursADistance_RS_CreationImpossible.Chaine());
  return true;
}

bool TContenuServeursADistance::ConfirmerSuppression(TListeSelec* AListe, const QList<Integer>&) {
  // The rows come from the list's own selection, not from the argument, so the context menu and
  // the list share one path.
  const QList<Integer> Lignes = AListe->GetLignesSelectionnees();
  if (Lignes.size() != 1) return false;
  TypeAffServeurADistance Serveur;
  if (!FTableServeurs->Lire(FTableServeurs->ArticleDeLigne(Lignes.first()), Serveur)) return false;
  if (PoserQuestion(ListeServeursADistance_RS_ConfirmerSuppression.Chaine(), String()) != mrYes) return false;
  {
    // A counter with an exit guard rather than a plain flag: it comes back down even when the list
    // throws, otherwise the page would go on ignoring outside changes.
    ++FEcritures;
    const TALaSortie Fin([this] { --FEcritures; });
    FListe->SupprimerServeur(Serveur.IdentifiantUnique);
  }
  // The page skipped the notification of this removal, so the rows are read again here.
  FTableServeurs->Charger();
  AListe->Actualiser(true);
  return false;
}

bool TContenuServeursADistance::AutoriserSuppression(TListeSelec* AListe, const QList<Integer>& ALignes,
                                                     String& AMessage) {
  // Cleared first, so that a refusal for the rows or the name leaves no text from an earlier call.
  AMessage.clear();
  TypeAffServeurADistance Serveur;
  if (ALignes.size() != 1 || !FTableServeurs->Lire(FTableServeurs->ArticleDeLigne(ALignes.first()), Serveur) ||
      Serveur.Nom.isEmpty())
    return false;
  AMessage = Serveur.Nom;
  return AListe != nullptr;
}

String TContenuServeursADistance::GetTitre(TListeSelec*, Integer AColonne, TypeLigneTitre) {
  return TitreColonneServeur(AColonne);
}

// The list assigns the identifier, so the row is built from a copy that receives it; AServeur
// itself stays without it.
void TContenuServeursADistance::Ajouter(const TypeAffServeurADistance& AServeur, Cardinal& AArticle) {
  TypeAffServeurADistance Nouveau = AServeur;
  {
    ++FEcritures;
    const TALaSortie Fin([this] { --FEcritures; });
    Nouveau.IdentifiantUnique = FListe->AjouterServeur(ServeurDepuis(AServeur));
  }
  // A new row starts from article 0, where ModifierColonne passes the article of the existing row.
  AArticle = 0;
  FTableServeurs->AjouterOuModifier(Nouveau, AArticle);
}

void TContenuServeursADistance::ModifierColonne(Cardinal AArticle, const TypeAffServeurADistance& AServeur,
                                                Integer AColonne) {
  // Starts from the stored record and replaces a single field. Changing a port from 8193 to 9000
  // writes 9000 with the name, address and description just read from the list, not those of the
  // row.
  TypeServeurAdministreADistance Serveur = FListe->GetServeur(AServeur.IdentifiantUnique);
  switch (AColonne) {
  case ColonneServeurNom: Serveur.Nom = AServeur.Nom; break;
  case ColonneServeurNomDomaine: Serveur.AdresseServeur = AServeur.NomDomaine; break;
  case ColonneServeurPort: Serveur.PortServeur = AServeur.Port; break;
  case ColonneServeurDescription: Serveur.Description = AServeur.Description; break;
  // An unknown column leaves before both the list and the table are touched.
  default: return;
  }
  {
    ++FEcritures;
    const TALaSortie Fin([this] { --FEcritures; });
    FListe->ModifierServeur(AServeur.IdentifiantUnique, Serveur);
  }
  FTableServeurs->AjouterOuModifier(AServeur, AArticle);
}

// AValeur changes only when the entry is accepted. A name typed as "  srv1 " becomes "srv1"; one
// made of spaces is refused, while the same entry in the description empties it.
bool TContenuServeursADistance::SaisirTexte(TListeSelec* AListe, Integer AColonne, String& AValeur) {
  const Integer LongueurMax = AColonne == ColonneServeurNom          ? LongueurMaxNomServeur
                              : AColonne == ColonneServeurNomDomaine ? LongueurMaxNomDomaine
                                                                     : LongueurMaxDescription;
  String Texte = AValeur;
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  if (!SaisirTexteDansListe(AListe->GetGrille(), LongueurMax, true, false, &ToucheValidationRetourTabulation, Touche,
                            Texte))
    return false;
  Texte = Texte.trimmed();
  if (Texte.isEmpty() && AColonne != ColonneServeurDescription) return false;
  AValeur = Texte;
  return true;
}

bool TContenuServeursADistance::Saisir(TListeSelec* AListe, TypeModeEditionSelec, Integer AColonne, Integer&,
                                       TypeAffServeurADistance& AServeur) {
  switch (AColonne) {
  case ColonneServeurNom: return SaisirTexte(AListe, AColonne, AServeur.Nom);
  case ColonneServeurNomDomaine: return SaisirTexte(AListe, AColonne, AServeur.NomDomaine);
  case ColonneServeurDescription: return SaisirTexte(AListe, AColonne, AServeur.Description);
  case ColonneServeurPort: {
    // An entry still open elsewhere ends first, and this one does not start.
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) return false;
    TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
    // The forbidden ports are asked of the list at each entry, so they are those of the moment.
    return SaisirPortTcpDansListe(AServeur.Port, AListe->GetGrille(), Touche, true, FListe->GetPortsInterdits());
  }
  default: return false;
  }
}
