/*
 * Feeds a selection window from one list of texts that it reaches only through the callbacks of
 * FListe. Remplir copies the texts into FTextes, and a row number is an index into that copy until
 * the next read. The choice is kept as texts in FChoisis, not as rows, so it survives a reload
 * that moves them; LignesChoisies turns it back into rows and Valider replaces it. Edits and
 * deletions go to the callbacks and leave FTextes as it was, so they appear only at the next
 * Remplir.
 */
#include "gui/http/ContenuSelecTextesConfig.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "listes/selection/ZvListeSelec.h"

#include "http/url/Type_UrlDecomposee.h"
#include "plateforme/Format.h"
#include "application/I_MessageSimple.h"

#include <algorithm>

bool AdresseConfigBienFormee(const String& AUrl, const String& ATitre) {
  TypeUrlDecomposee Decomposee;
  if (Decomposee.TrySetUrlComplete(AUrl)) return true;
  AfficherErreur(Format(ContenuSelecTextesConfig_RS_AdresseMalFormee.Chaine(), {AUrl}), ATitre);
  return false;
}

TContenuSelecTextesConfig::TContenuSelecTextesConfig(TypeListeTextesConfig AListe, const QStringList& AChoisis,
                                                     bool AMultiple, TSaisieTexteSelecProc ASaisie)
    : TContenuSelec(false),
      FListe(std::move(AListe)),
      FChoisis(AChoisis),
      FMultiple(AMultiple),
      FSaisie(std::move(ASaisie)) {}

bool TContenuSelecTextesConfig::Modifiable(Integer ALigne) const {
  // A row outside FTextes answers false, so code that asks this first may then index FTextes with
  // at().
  if (ALigne < 0 || ALigne >= FTextes.size()) return false;
  return !FListe.Modifiable || FListe.Modifiable(FTextes.at(ALigne));
}

QList<Integer> TContenuSelecTextesConfig::LignesChoisies() const {
  QList<Integer> Lignes;
  for (Integer Ligne = 0; Ligne < FTextes.size(); ++Ligne)
    if (FChoisis.contains(FTextes.at(Ligne), Qt::CaseInsensitive)) {
      Lignes.append(Ligne);
      // A single list stops at its first match: with rows "Proxy" and "proxy" and the choice
      // "PROXY", only the first is checked.
      if (!FMultiple) break;
    }
  return Lignes;
}

bool TContenuSelecTextesConfig::Remplir(TListeSelec*, QList<Integer>& ACochees, QList<Integer>& ADecochees,
                                        Integer& ANombreLignes, bool) {
  // Read before LignesChoisies, which looks for the choice in FTextes.
  FTextes = FListe.Lire();
  ANombreLignes = Integer(FTextes.size());
  ACochees = LignesChoisies();
  ADecochees.clear();
  return false;
}

bool TContenuSelecTextesConfig::EstValidable(TListeSelec*, const QList<Integer>& ACochees, const QList<Integer>&) {
  return FMultiple || ACochees.size() == 1;
}

bool TContenuSelecTextesConfig::Valider(TListeSelec*, const QList<Integer>& ACochees, const QList<Integer>&) {
  QStringList Choisis;
  for (const Integer Ligne : ACochees)
    if (Ligne >= 0 && Ligne < FTextes.size()) Choisis.append(FTextes.at(Ligne));
  // A refusal leaves FChoisis as it was.
  if (!FMultiple && Choisis.size() != 1) return false;
  FChoisis = Choisis;
  return true;
}

String TContenuSelecTextesConfig::GetTexte(TListeSelec*, Integer, Integer ALigne) {
  const String Texte = FTextes.value(ALigne);
  return FListe.Libelle ? FListe.Libelle(Texte) : Texte;
}

bool TContenuSelecTextesConfig::GetOptionsAffichage(TListeSelec*, Integer, Integer ALigne,
                                                    TypeOptionsAffichageCellule& AOptions) {
  // Greyed, not blanked: the row must still say what it is.
  if (ALigne >= 0 && !Modifiable(ALigne)) AOptions.FontColor = GetCouleurTexte(false);
  return true;
}

bool TContenuSelecTextesConfig::AppliquerEdition(TListeSelec* AListe, TypeModeEditionSelec AMode, Integer,
                                                 Integer& ALigne) {
  // A creation has no old text, and its ALigne must not be used as an index.
  const bool Creation = AMode == TypeModeEditionSelec::cEditSelecNouveau || AListe->EstLigneCreation(ALigne);
  if (!Creation && !Modifiable(ALigne)) return false;
  const String Ancien = Creation ? String() : FTextes.at(ALigne);
  String Texte = Ancien;
  if (!FSaisie(AListe, Texte)) return false;
  // Trimmed before the cut, so leading blanks do not use up the length allowed.
  Texte = Texte.trimmed().left(LongueurMaxTexteConfigHttp);
  if (Texte.isEmpty() || Texte == Ancien) return false;
  if (FListe.Accepter && !FListe.Accepter(Texte)) return false;
  if (Creation)
    FListe.Ajouter(Texte);
  else
    FListe.Renommer(Ancien, Texte);
  // The text typed becomes the choice, as the user expects after naming it.
  if (FMultiple) {
    // The old name leaves the choice and the new one joins it: {a, b} with a renamed c gives {b,
    // c}. Editing an unchecked row therefore also checks it.
    FChoisis.removeIf([&Ancien](const String& AChoisi) { return AChoisi.compare(Ancien, Qt::CaseInsensitive) == 0; });
    FChoisis.append(Texte);
  } else {
    FChoisis = {Texte};
  }
  return true;
}

bool TContenuSelecTextesConfig::AutoriserSuppression(TListeSelec*, const QList<Integer>& ALignes, String&) {
  return std::ranges::all_of(ALignes, [this](Integer ALigne) { return Modifiable(ALigne); });
}

void TContenuSelecTextesConfig::Supprimer(TListeSelec*, const QList<Integer>& ALignes) {
  QStringList Textes;
  // at() needs rows inside FTextes, which AutoriserSuppression checks through Modifiable.
  for (const Integer Ligne : ALignes)
    Textes.append(FTextes.at(Ligne));
  FListe.Supprimer(Textes);
}
