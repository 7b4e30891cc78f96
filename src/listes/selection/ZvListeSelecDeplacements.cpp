// The columns that the user moves and the columns that group the rows: which moves the list allows, what it
// reads back from the grid and whom it tells after a move.

#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/selection/ZvListeSelec.h"

#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/selection/InfoColonneListeSelec.h"

#include <algorithm>

void TListeSelec::ConnecterDeplacementColonnes() {
  TListOptions OptionsGrille = FListeChoix->GetOptions();
  // The user moves columns only on a list that shows its key button.
  if (Option(TypeOptionListeSelec::cSelecAvecColonnesManuelles) &&
      FListeChoix->GetAvecBouton(TypeBoutonInterne::bCle)) {
    OptionsGrille.Include(TListOption::goColMoving);
    FListeChoix->SurAutoriserDeplacementColonne = [this](TObject*, Integer ADe, Integer APosition) {
      return ListeChoixSurAutoriserDeplacementColonne(ADe, APosition);
    };
    FListeChoix->OnColumnMoved = [this](TObject*, Integer, Integer) { ListeChoixColonneDeplacee(); };
  } else {
    OptionsGrille.Exclude(TListOption::goColMoving);
    FListeChoix->SurAutoriserDeplacementColonne = nullptr;
    FListeChoix->OnColumnMoved = nullptr;
  }
  FListeChoix->SetOptions(OptionsGrille);
  if (!ColonnesCumulables.isEmpty()) FListeChoix->SetNombreNiveaux(FNombreNiveaux);
}

Integer TListeSelec::GetNombreCumuls() const {
  return ColonnesCumulables.isEmpty() ? 0 : FListeChoix->GetValeurPersistee();
}

void TListeSelec::SetNombreCumuls(Integer ANombre) {
  Integer Plus = Integer(ColonnesCumulables.size());
  if (NombreCumulMax > 0) Plus = std::min(Plus, NombreCumulMax);
  const Integer Moins = AutoriserSansCumul ? 0 : std::min(Integer(1), Plus);
  // The list component's own value, which its column settings keep.
  FListeChoix->SetValeurPersistee(std::clamp(ANombre, Moins, Plus));
}

QList<Integer> TListeSelec::GetColonnesCumulees() const {
  QList<Integer> Resultat;
  for (const Integer Colonne : FRangsColonnesVisibles) {
    if (Resultat.size() >= GetNombreCumuls() || !ColonnesCumulables.contains(Colonne)) break;
    if (!FColonnesCachees.Contient(Colonne)) Resultat.append(Colonne);
  }
  return Resultat;
}

bool TListeSelec::ListeChoixSurAutoriserDeplacementColonne(Integer ADe, Integer APosition) {
  const Integer Coches = AvecCheck() ? 1 : 0;
  if (ColonnesCumulables.isEmpty()) return Coches == 0 || (ADe >= Coches && (APosition < 0 || APosition >= Coches));
  // The grouping columns lead; the first grid column after them is the boundary.
  const Integer Borne = Coches + GetNombreCumuls();
  if (!ColonnesCumulables.contains(ColonneContenu(ADe))) return APosition < 0 || APosition >= Borne;
  if (ADe >= Borne || APosition < Borne) return true;
  // A grouping column leaves the lead only for another that takes its place.
  return ColonnesCumulables.contains(ColonneContenu(Borne));
}

void TListeSelec::RelireColonnes() {
  FRangsColonnes.clear();
  FRangsColonnesVisibles.clear();
  for (TAbstractInfoColonneBase* Colonne : FGrille->ColonnesGrille().Colonnes()) {
    const auto* const Info = dynamic_cast<const TInfoColonneListeSelec*>(Colonne);
    if (!Info || Info->GetColContenu() < 0) continue;
    const Integer Contenu = Info->GetColContenu();
    FRangsColonnes.append(Contenu);
    if (FGrille->EstColonneVisible(Colonne->Nom)) FRangsColonnesVisibles.append(Contenu);
  }
  AppliquerLignesTotal();
}

void TListeSelec::ListeChoixColonneDeplacee() {
  RelireColonnes();
  if (OnChangeCumuls && !ColonnesCumulables.isEmpty()) OnChangeCumuls(this, GetColonnesCumulees());
  if (!Option(TypeOptionListeSelec::cSansAjusterLargeurAuto)) AjusterLargeursColonnes(Width(), false, 0);
  FListeChoix->ReappliquerCurseursTri();
  if (OnColonnesModifiees) OnColonnesModifiees(this);
}
