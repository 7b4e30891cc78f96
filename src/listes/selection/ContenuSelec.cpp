/*
 * Gives the plain check list its default behaviour, worked out at each call from the options,
 * checks and rows of the list received, with no state kept here. The general check is handled in
 * two halves: one method derives the state to show, the other turns a click into the rows to
 * check.
 */
#include "listes/selection/ContenuSelec.h"

#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/selection/ZvListeSelec.h"
#include "application/I_MessageSimple.h"

// AutoriserSelection receives the first answer by reference and has the final say, so it can also
// accept a row that EstSelectionnable refused.
void TContenuSelec::AppliquerEtatPlage(TListeSelec* AListe, TypeEtatCoche AEtat, const QList<Integer>& ALignes) {
  for (const Integer Ligne : ALignes) {
    bool Accepter = EstSelectionnable(AListe, Ligne, -1);
    AutoriserSelection(AListe, Ligne, -1, Accepter);
    if (Accepter) AListe->SetEtatCoche(Ligne, AEtat, 1, true);
  }
}

// The lists are compared element by element, so order counts. With rows 0, 1 and 2 displayed and
// checkable, checks on 0 and 1 give the mixed state, and on 0, 1, 2 the checked one.
TypeEtatCoche TContenuSelec::GetEtatCocheGenerale(TListeSelec* AListe) {
  const QList<Integer> Cochees = AListe->GetIndicesLignesCochees();
  if (Cochees.isEmpty()) return TypeEtatCoche::cEtatDecoche;
  return Cochees == AListe->FiltrerLignesAffichees(AListe->GetLignesAvecCoche()) ? TypeEtatCoche::cEtatCoche
                                                                                 : TypeEtatCoche::cEtatMixte;
}

bool TContenuSelec::SurClicCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtat, QList<Integer>& ALignes) {
  if (!AvecCoche(-1) || AListe->GetOptions().Contient(TypeOptionListeSelec::cSelecSansCocheGenerale)) return false;
  switch (AEtat) {
  case TypeEtatCoche::cEtatDecoche:
    // From unchecked, a click brings back the initially checked rows, say 2 and 5; if there are
    // none, it takes the same rows as from the mixed state.
    ALignes = AListe->GetLignesDEtatCocheInitial(TypeEtatCoche::cEtatCoche);
    if (ALignes.isEmpty()) ALignes = AListe->GetLignesCochesEditables() + AListe->GetLignesCocheesNonEditables();
    break;
  case TypeEtatCoche::cEtatCoche: ALignes = AListe->GetLignesCocheesNonEditables(); break;
  case TypeEtatCoche::cEtatMixte:
    ALignes = AListe->GetLignesCochesEditables() + AListe->GetLignesCocheesNonEditables();
    break;
  case TypeEtatCoche::cEtatPseudoCoche:
  case TypeEtatCoche::cEtatPseudoMixte: break;
  }
  // Filtering comes last so that no branch can check a row that is not displayed.
  ALignes = AListe->FiltrerLignesAffichees(ALignes);
  return true;
}

void TContenuSelec::SignalerSuppressionImpossible(TListeSelec*, const QList<Integer>&) {
  AfficherErreur(ZvListeSelec_RS_MessageParDefautSuppressionArticleNonSupprimable.Chaine(),
                 ZvListeSelec_RS_SuppressionImpossible.Chaine());
}

// One check together with one uncheck is refused here, although EstValidable accepts it.
bool TContenuSelec::ValidationParDoubleClic(TListeSelec* AListe) {
  return AListe->GetEnsembleCoches().Nombre == 1 && AListe->GetEnsembleDecoches().Nombre == 0;
}

// Narrower than AutoriserSuppression: the two other deletion options permit deleting but do not
// let a drag start.
bool TContenuSelec::AutoriserDebutDrag(TListeSelec* AListe, TDragControlNorvik*, const TypeCoordListeSelec&) {
  return AListe->GetOptions().Contient(TypeOptionListeSelec::cSelecSupprAvecInfoFantome);
}

bool TContenuSelec::AutoriserSuppression(TListeSelec* AListe, const QList<Integer>&, String& AMessage) {
  AMessage.clear();
  const TypeOptionsListeSelec Options = AListe->GetOptions();
  return Options.Contient(TypeOptionListeSelec::cSelecSupprPoubelle) ||
         Options.Contient(TypeOptionListeSelec::cSelecSupprAvecInfoFantome) ||
         Options.Contient(TypeOptionListeSelec::cSelecSupprSansInfoFantome);
}

// The check column is ruled out before the row is looked at, so its title has no hint either.
String TContenuSelec::GetHint(TListeSelec* AListe, Integer AColonne, Integer ALigne, bool& AForcer) {
  AForcer = false;
  if (AColonne == -1) return String();
  return ALigne < 0 ? GetTitre(AListe, AColonne, ALigne) : GetTexte(AListe, AColonne, ALigne);
}

Integer TContenuSelec::GetHauteurLigne(TListeSelec* AListe, Integer) {
  return AListe->GetListeChoix()->GetDefaultRowHeight();
}

bool TContenuSelec::EstValidable(TListeSelec* AListe, const QList<Integer>&, const QList<Integer>&) {
  return AListe->GetEnsembleCoches().Nombre > 0 || AListe->GetEnsembleDecoches().Nombre > 0;
}

Integer TContenuSelec::GetNbLignes(TListeSelec* AListe) { return AListe->GetNbLignes(); }

// The group's number is ignored: collapsing a single group forgets the selected cells of the whole
// list.
void TContenuSelec::SurDeploiement(TListeSelec* AListe, Cardinal, bool ADeploye) {
  if (!ADeploye && AListe->GetOptions().Contient(TypeOptionListeSelec::cSelecSelectionCellule))
    AListe->OublierCellulesSelectionnees();
}
