/*
 * Sets up columns in one order: the grid is settled first, then the extra objects are read, then
 * the base class receives the name, titles and width, and where the column is registered at all,
 * that comes last. The grid pointer KivStringList is the state these steps share: it is filled
 * from the list argument or, when still empty, from the objects. A display utility can stand in
 * for explicit titles and widths, being asked for each value under the column's name.
 */
#include "listes/listes/composant/ZvInfoColonneClientGraphique.h"

#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "plateforme/MessagesRtl.h"

void TZvInfoColonneClientGraphique::RecupererObjets(const TypeObjetsColonne& AObjets) {
  TAbstractInfoColonne::RecupererObjets(AObjets);
  const auto Entree = AObjets.constFind(&TZvSkinListe::Classe);
  // A grid that is already set wins: an operation that received its list as an argument keeps it,
  // and the entry's class is then not even checked.
  if (Entree == AObjets.constEnd() || KivStringList) return;
  auto* const Liste = dynamic_cast<TZvSkinListe*>(Entree.value());
  // A null entry ends here too, since the cast of a null pointer gives null.
  if (!Liste) throw EInvalidCast(SInvalidCast);
  KivStringList = Liste->GetListe();
}

void TZvInfoColonneClientGraphique::RecupererInterfaces(const TypeInterfacesColonne& AInterfaces) {
  const auto Entree = AInterfaces.constFind(IUtilitaireAffichageColonneStr::IID);
  if (Entree != AInterfaces.constEnd()) Supports(Entree.value(), FUtilColStr);
}

// Needs KivStringList to be set. Callers run it last, so that the grid receives a column whose
// name and width are already in place.
void TZvInfoColonneClientGraphique::Enregistrer() { KivStringList->ColonnesGrille().AjouterInfoColonne(this); }

void TZvInfoColonneClientGraphique::CreateNom(TZvSkinListe* AListe, const TypeObjetsColonne& AObjets,
                                              const String& ANom, Integer ALargeur,
                                              const String& ADefaultHintCelluleTitre) {
  KivStringList = AListe->GetListe();
  RecupererObjets(AObjets);
  TAbstractInfoColonneBase::CreateNom(ANom, ALargeur, ADefaultHintCelluleTitre);
  Enregistrer();
}

void TZvInfoColonneClientGraphique::CreateTitre(TZvSkinListe* AListe, const TypeObjetsColonne& AObjets,
                                                const String& ANom, const String& ATitreCourt, const String& ATitreLong,
                                                Integer ALargeur, const String& ADefaultHintCelluleTitre,
                                                bool AToujoursVisible, TGraphic* AImage) {
  KivStringList = AListe->GetListe();
  RecupererObjets(AObjets);
  TAbstractInfoColonneBase::CreateTitre(ANom, ATitreCourt, ATitreLong, ALargeur, ADefaultHintCelluleTitre,
                                        AToujoursVisible, AImage);
  Enregistrer();
}

void TZvInfoColonneClientGraphique::CreateNbChr(TZvSkinListe* AListe, const TypeObjetsColonne& AObjets,
                                                const String& ANom, const String& ATitreCourt, const String& ATitreLong,
                                                const String& ADefaultHintCelluleTitre, Integer ANombreDefaultChar,
                                                bool AToujoursVisible, TGraphic* AImage) {
  KivStringList = AListe->GetListe();
  RecupererObjets(AObjets);
  TAbstractInfoColonneBase::CreateNbChr(ANom, ATitreCourt, ATitreLong, ADefaultHintCelluleTitre, ANombreDefaultChar,
                                        AToujoursVisible, AImage);
  Enregistrer();
}

// The utility must be present: it supplies the titles, width, hint, visibility and image, and it
// is not kept, so FUtilColStr stays as it was.
void TZvInfoColonneClientGraphique::CreateUtil(TNorvikListe* AListe, const String& ANom,
                                               const IRef<IUtilitaireAffichageColonneStr>& AUtilitaireColonne,
                                               const TypeObjetsColonne& AObjets) {
  KivStringList = AListe;
  RecupererObjets(AObjets);
  TAbstractInfoColonneBase::CreateTitre(
      ANom, AUtilitaireColonne->GetTitreCourt(ANom), AUtilitaireColonne->GetTitreLong(ANom),
      AUtilitaireColonne->GetLargeur(ANom), AUtilitaireColonne->GetHintTitreParDefaut(ANom),
      AUtilitaireColonne->EstToujoursVisible(ANom), AUtilitaireColonne->GetImageTitre(ANom));
  ChaineLargeurInitialeUC = AUtilitaireColonne->GetChaineLargeurInitiale(ANom);
}

void TZvInfoColonneClientGraphique::CreateIO(const String& ANom, const TypeObjetsColonne& AObjets,
                                             const TypeInterfacesColonne& AInterfaces) {
  RecupererObjets(AObjets);
  RecupererInterfaces(AInterfaces);
  // Without a utility the column has just its defaults and its name. The name is set after the
  // defaults, so that they cannot replace it.
  if (!FUtilColStr) {
    InitialiserDefauts();
    Nom = ANom;
    return;
  }
  TAbstractInfoColonneBase::CreateTitre(ANom, FUtilColStr->GetTitreCourt(ANom), FUtilColStr->GetTitreLong(ANom),
                                        FUtilColStr->GetLargeur(ANom), FUtilColStr->GetHintTitreParDefaut(ANom),
                                        FUtilColStr->EstToujoursVisible(ANom), FUtilColStr->GetImageTitre(ANom));
  SetEditable(FUtilColStr->EstEditable(ANom));
  ChaineLargeurInitialeUC = FUtilColStr->GetChaineLargeurInitiale(ANom);
}
