/*
 * Opens and closes rows of the tree while the selection stays on the same articles. The order
 * matters: MemoriserSelection notes which article each selected row holds, the interfacer then
 * changes the tree, and AppliquerDeploiement resizes the grid to the new index and finds those
 * articles again. FNumerosSelection carries the row-to-article map between these steps and is
 * emptied when the change is refused or done. Nothing is opened or closed while the owner shows
 * its search.
 */
#include "listes/listes/grille/NorvikListe.h"

#include "objets/collections/IndexXi.h"

#include <QSet>

// The methods below dereference the interfacer and its index without another test once this has
// returned true.
bool TNorvikListe::AvecArborescence() {
  return FInterfaceur && FInterfaceur->GetAvecArborescence() && FInterfaceur->GetIndexComparaison();
}

void TNorvikListe::MemoriserSelection() {
  FNumerosSelection.clear();
  // A table that keeps the selection by its keys restores it itself.
  if (!AvecArborescence() || FInterfaceur->AvecReferences()) return;
  Cardinal Article = 0;
  for (Cardinal Ligne : FLignesSelectionnees) {
    const Integer Row = Integer(Ligne) + FFixedRows - 1;
    if (GetNumeroArticleLigne(Row, Article, false)) FNumerosSelection.insert(Row, Article);
  }
  for (const TListCoord& Cellule : FCellulesSelectionnees)
    if (!FNumerosSelection.contains(Cellule.Y) && GetNumeroArticleLigne(Cellule.Y, Article, false))
      FNumerosSelection.insert(Cellule.Y, Article);
}

// Without selected cells, the selected lines are rebuilt from the articles' new positions, and an
// article with no position drops out. With selected cells, the lines are left alone and the cells
// are moved instead.
void TNorvikListe::RestaurerSelection(const QList<Cardinal>& ANumeros) {
  if (ANumeros.isEmpty() || !AvecArborescence() || FInterfaceur->AvecReferences()) return;
  TIndexComparaison_* const Index = FInterfaceur->GetIndexComparaison();
  if (FCellulesSelectionnees.isEmpty()) {
    FLignesSelectionnees = TypeEnsemble<Cardinal>();
    for (Cardinal Numero : ANumeros) {
      const Integer Rang = Index->PositionDeNumero(Numero);
      if (Rang > 0) FLignesSelectionnees.Inclure(Cardinal(Rang));
    }
  } else if (!FNumerosSelection.isEmpty()) {
    const QSet<Cardinal> Gardes(ANumeros.begin(), ANumeros.end());
    // A cell follows the article its row held, or goes.
    for (qsizetype I = FCellulesSelectionnees.size(); I-- > 0;) {
      // Going from the last cell to the first lets removeAt work without skipping a cell. Y still
      // holds the old row here, which is the key of the map.
      TListCoord& Cellule = FCellulesSelectionnees[I];
      const auto Article = FNumerosSelection.constFind(Cellule.Y);
      const Integer Rang =
          Article != FNumerosSelection.cend() && Gardes.contains(*Article) ? Index->PositionDeNumero(*Article) : 0;
      if (Rang > 0)
        Cellule.Y = Rang + FFixedRows - 1;
      else
        FCellulesSelectionnees.removeAt(I);
    }
  }
  FNumerosSelection.clear();
}

void TNorvikListe::AppliquerDeploiement(bool ADeployer) {
  const QList<Cardinal> Numeros = FNumerosSelection.values();
  // The grid takes its new number of rows before the selection is restored, since the restored
  // rows are counted in the new index.
  ChangerTaille(FColCount, FInterfaceur->GetIndexComparaison()->GetNombre() + FFixedRows);
  RestaurerSelection(Numeros);
  FNumerosSelection.clear();
  FProprietaire.SurDeploiement(ADeployer);
  Invalidate();
}

// Returns true just when the tree has changed. A cumul already in the wanted state is refused, so
// asking twice is harmless.
bool TNorvikListe::DeployerCumul(const TypeInfoCumul& ACumul, bool ADeployer, Cardinal AArticle) {
  if (ACumul.FEstDeploye == ADeployer || !ACumul.EstDeployable() || FProprietaire.RechercheAffichee() ||
      !AvecArborescence())
    return false;
  MemoriserSelection();
  QList<Cardinal> Modifies;
  if (!FInterfaceur->DeployerLigne(AArticle, ADeployer, 0, Modifies)) {
    FNumerosSelection.clear();
    return false;
  }
  AppliquerDeploiement(ADeployer);
  return true;
}

void TNorvikListe::DeployerTout(bool ADeployer) {
  if (FProprietaire.RechercheAffichee() || !AvecArborescence()) return;
  MemoriserSelection();
  QList<Cardinal> Modifies;
  if (FInterfaceur->ToutDeployer(ADeployer, 0, Modifies))
    AppliquerDeploiement(ADeployer);
  else
    FNumerosSelection.clear();
}

// To show level N, levels 1 to N - 1 must be open. The tree is first closed, then those articles
// are gathered and opened in one call, so the grid is resized once for them.
void TNorvikListe::DeployerNiveau(Integer ANiveau) {
  if (ANiveau == FProprietaire.NombreNiveaux()) return DeployerTout(true);
  DeployerTout(false);
  if (ANiveau <= 1 || FProprietaire.RechercheAffichee() || !AvecArborescence()) return;
  // Collapsed, the table shows the first level alone.
  TIndexComparaison_* const Index = FInterfaceur->GetIndexComparaison();
  QList<Cardinal> Articles;
  for (Integer Rang = 1; Rang <= Index->GetNombre(); ++Rang)
    Articles.append(Index->NumeroEnPosition(Rang));
  QList<Cardinal> Niveau = Articles;
  // For level 3 this runs once and adds the children of the first level; for level 2 it does not
  // run, as opening the first level is enough.
  for (Integer Profondeur = 2; Profondeur < ANiveau; ++Profondeur) {
    QList<Cardinal> Fils;
    for (Cardinal Article : Niveau)
      Fils.append(FInterfaceur->GetListeFils(Article, true, true));
    Articles.append(Fils);
    Niveau = std::move(Fils);
  }
  MemoriserSelection();
  QList<Cardinal> Modifies;
  if (FInterfaceur->DeployerLignes(Articles, true, 0, Modifies))
    AppliquerDeploiement(true);
  else
    FNumerosSelection.clear();
}
