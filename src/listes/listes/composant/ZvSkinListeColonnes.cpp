/*
 * Restores and saves the columns' layout through an IPersistanceColonnes, each aspect only if its
 * bit is set in AFlags. ChargerColonnes sets widths and permissions column by column, lets
 * ChargerTris rebuild the sort cursors, then hands the grid its new order in one call; it succeeds
 * when the store knows at least one column. SauverColonnes writes the same aspects under the
 * column names, so names are what links a saved layout to the present columns.
 */
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/ColonnesGrille.h"

#include "plateforme/ALaSortie.h"

#include <algorithm>

namespace {

// A stored width below zero or past any screen is a damaged file: the grid adds column widths up in plain
// integers, and a hidden column keeps the width it read.
constexpr Integer LargeurColonneLueMaximale = 100000;

// What a column is to become, gathered for the whole list before the grid is reordered in one go.
struct TypeRangVisibilite {
  Integer FNumero = 0;
  Integer FRang = 0;
  bool FVisibilite = false;
};

}  // namespace

bool TZvCustomSkinListe::ChargerColonnes(IPersistanceColonnes* APersistance, Integer AFlags) {
  bool Resultat = false;
  {
    // This block ends before the value and the levels are read, so those are set once the update
    // is closed.
    const bool Bloc = BeginUpdate();
    const TALaSortie Fin([this, Bloc] {
      FListe->InitialiserHautGauche();
      if (Bloc) EndUpdate();
    });
    const Integer DPI = GetPixelsPerInch();
    const bool Largeurs = (AFlags & PersistanceLargeurs) != 0 && FListe->Options().Contient(TListOption::goColSizing);
    QList<TypeRangVisibilite> Rangs;
    const QList<TAbstractInfoColonneBase*> Colonnes = FListe->Colonnes();
    for (qsizetype I = 0; I < Colonnes.size(); ++I) {
      TAbstractInfoColonneBase* const Colonne = Colonnes[I];
      const String& Nom = Colonne->Nom;
      Integer Entier = 0;
      bool Booleen = false;
      if (Largeurs) {
        if (APersistance->LireLargeur(Nom, Entier, DPI)) {
          // A stored -5 becomes 0 and 250000 becomes 100000.
          Colonne->Largeur = std::clamp(Entier, Integer(0), LargeurColonneLueMaximale);
          Colonne->SetLargeurLuePersistance(true);
        }
        if (APersistance->LireLargeurMM(Nom, Entier)) Colonne->LargeurMM = Entier;
      }
      if ((AFlags & PersistanceAutorisee) != 0 && APersistance->LireAutorisee(Nom, Booleen))
        Colonne->Autorisee = Booleen;
      if ((AFlags & PersistanceEditable) != 0 && APersistance->LireColonneEditable(Nom, Booleen))
        Colonne->SetEditable(Booleen);
      // Starts from the column's present place, counted from 1, and its present visibility, which
      // stand in for whatever the store lacks.
      TypeRangVisibilite Rang{Colonne->Numero, Integer(I) + 1,
                              FListe->ColonnesGrille().EstColonneNumeroVisible(Colonne->Numero)};
      if ((AFlags & PersistanceRangs) != 0 && APersistance->LireRang(Nom, Entier)) Rang.FRang = Entier;
      if ((AFlags & PersistanceVisibilite) != 0 && APersistance->LireVisible(Nom, Booleen)) Rang.FVisibilite = Booleen;
      Rangs.append(Rang);
      if (APersistance->ColonneConnue(Nom)) Resultat = true;
    }
    if ((AFlags & PersistanceTris) != 0) ChargerTris(APersistance);
    if ((AFlags & PersistanceRangs) != 0 && Resultat) {
      std::sort(Rangs.begin(), Rangs.end(), [](const TypeRangVisibilite& A, const TypeRangVisibilite& B) {
        // Two columns can share a rank when one was read and the other kept its own; the lower
        // number then goes first, which keeps the result fixed.
        return A.FRang != B.FRang ? A.FRang < B.FRang : A.FNumero < B.FNumero;
      });
      QList<Integer> Numeros;
      QList<bool> Visibles;
      for (const TypeRangVisibilite& Rang : Rangs) {
        Numeros.append(Rang.FNumero);
        Visibles.append(Rang.FVisibilite);
      }
      FListe->ColonnesGrille().RestaurerColonnes(Numeros, Visibles);
    }
    FListe->ColonnesGrille().MettreAJourColonnes();
  }
  // A store that knows none of the columns leaves the value and the levels alone.
  if (!Resultat) return false;
  Integer Valeur = 0;
  if ((AFlags & PersistanceValeur) != 0 && APersistance->LireValeur(Valeur)) SetValeurPersistee(Valeur);
  Integer Niveaux = 0;
  Integer Courant = 0;
  // Levels not requested or not readable are reset to 0, not kept.
  if ((AFlags & PersistanceNiveaux) == 0 || !APersistance->LireNiveaux(Niveaux, Courant)) Niveaux = Courant = 0;
  SetNombreNiveaux(Niveaux);
  SetNiveauCourant(Courant);
  return true;
}

// Sorts held before the call serve as defaults: column and direction are copied out before each
// cursor is dropped, and what is read then replaces them slot by slot. Sort 1 uses index 0 of the
// arrays, sort 2 index 1.
void TZvCustomSkinListe::ChargerTris(IPersistanceColonnes* APersistance) {
  std::array<ShortInt, 2> Sens{1, 1};
  std::array<String, 2> Noms;
  std::array<Integer, 2> Numeros{-1, -1};
  for (std::size_t K = 0; K < 2; ++K) {
    const TCurseurTri* const Curseur = FCurseursTri[K].get();
    if (Curseur && Curseur->NumeroColonne() > 0) {
      Sens[K] = Curseur->SensTri();
      Noms[K] = Curseur->NomColonne();
      Numeros[K] = Curseur->NumeroColonne();
    }
    FCurseursTri[K].reset();
  }
  const Integer Ancien = FNombreTris;
  FNombreTris = 0;
  Integer Lus = 0;
  bool SensLu = false;
  for (TAbstractInfoColonneBase* Colonne : FListe->Colonnes()) {
    Integer Index = 0;
    bool AvecSens = false;
    ShortInt SensColonne = 1;
    // Only sorts 1 and 2 exist; any other index read would fall outside the arrays.
    if (Colonne->Nom.isEmpty() || !APersistance->LireTri(Colonne->Nom, Index, AvecSens, SensColonne) ||
        (Index != 1 && Index != 2))
      continue;
    // A sort column read hidden shows.
    SetColonneVisible(Colonne->Nom, true);
    Noms[std::size_t(Index - 1)] = Colonne->Nom;
    Numeros[std::size_t(Index - 1)] = Colonne->Numero;
    ++Lus;
    if (AvecSens) {
      Sens[std::size_t(Index - 1)] = SensColonne;
      SensLu = true;
    }
  }
  // Reading fewer sorts than before does not lower the count: 1 read after 2 held asks for 2.
  SetNombreTris(std::max(Lus, Ancien));
  if (FNombreTris == 0) return;
  {
    // The restored sorts neither ask nor report, nor sort the table.
    const TTrisChangesEvent Tries = std::exchange(SurTrierColonnes, nullptr);
    const TTriAutoriseEvent Autorisation = std::exchange(SurAutoriserTri, nullptr);
    // With SurTrierColonnes set aside, AppliquerTri would write its key to the link; this flag
    // prevents it. Leaving the block restores the handlers before SurTrierColonnes is tested
    // below.
    FEvenementsTriRetenus = true;
    const TALaSortie Remettre([&] {
      SurTrierColonnes = Tries;
      SurAutoriserTri = Autorisation;
      FEvenementsTriRetenus = false;
    });
    for (Integer K = 1; K <= FNombreTris; ++K) {
      TCurseurTri& Curseur = *GetCurseurTri(K);
      const String& Nom = Noms[std::size_t(K - 1)];
      // A sort without a name takes the visible column at its own position, the first for sort 1.
      Curseur.SetNomColonne(Nom.isEmpty() ? GetNomColonneVisible(K) : Nom);
      Curseur.Affecter(Curseur.NumeroColonne(), Sens[std::size_t(K - 1)]);
    }
  }
  IInterfaceurListe* const Lien = FListe->Interfaceur();
  if (!Lien) return;
  if (SensLu) Lien->SetSensTri({Sens[0], Sens[1]});
  // Where a handler does the sorting, the link gets no keys.
  if (!SurTrierColonnes) Lien->SetClesTri({Numeros[0], Numeros[1]});
}

void TZvCustomSkinListe::SauverColonnes(IPersistanceColonnes* APersistance, Integer AFlags) {
  APersistance->DebuterSauvegarde(FListe->GetPixelsPerInch(), AFlags);
  const bool Largeurs = (AFlags & PersistanceLargeurs) != 0 && FListe->Options().Contient(TListOption::goColSizing);
  IInterfaceurListe* const Lien = FListe->Interfaceur();
  const QList<TAbstractInfoColonneBase*> Colonnes = FListe->Colonnes();
  for (qsizetype I = 0; I < Colonnes.size(); ++I) {
    TAbstractInfoColonneBase* const Colonne = Colonnes[I];
    const String& Nom = Colonne->Nom;
    if (Largeurs) {
      APersistance->EcrireLargeur(Nom, Colonne->Largeur);
      APersistance->EcrireLargeurMM(Nom, Colonne->LargeurMM);
    }
    if ((AFlags & PersistanceRangs) != 0) APersistance->EcrireRang(Nom, Integer(I) + 1);
    if ((AFlags & PersistanceVisibilite) != 0)
      APersistance->EcrireVisible(Nom, FListe->ColonnesGrille().EstColonneNumeroVisible(Colonne->Numero));
    if ((AFlags & PersistanceAutorisee) != 0) APersistance->EcrireAutorisee(Nom, Colonne->Autorisee);
    if ((AFlags & PersistanceEditable) != 0) APersistance->EcrireColonneEditable(Nom, Colonne->Editable());
    if ((AFlags & PersistanceTris) == 0) continue;
    // -1 means that no sort uses the column, which is still written as unsorted.
    Integer Index = -1;
    for (Integer K = 1; K <= FNombreTris && Index < 0; ++K)
      if (GetNomColonneTri(K) == Nom) Index = K;
    // The direction is read from the link, so without one it is written as absent, with 1 as
    // filler.
    const bool AvecSens = Index > 0 && Lien;
    APersistance->EcrireTri(Nom, Index > 0, Index, AvecSens,
                            AvecSens ? Lien->GetSensTri()[std::size_t(Index - 1)] : ShortInt(1));
  }
  if ((AFlags & PersistanceValeur) != 0) APersistance->EcrireValeur(FValeurPersistee);
  if ((AFlags & PersistanceNiveaux) != 0) APersistance->EcrireNiveaux(FNombreNiveaux, FNiveauCourant);
}
