/*
 * Expands or collapses a cumul row through the interface object, then gives the grid its new row
 * count and puts the selection back on the same articles.
 */
#include "gui/listes/grille/NorvikListe.h"

#include "objets/collections/IndexXi.h"

bool TNorvikListe::DeployerCumul(const TypeInfoCumul& ACumul, bool ADeployer, Cardinal AArticle) {
  if (!FInterfaceur || ACumul.FEstDeploye == ADeployer || !ACumul.EstDeployable() || FProprietaire.RechercheAffichee())
    return false;
  // Rows come and go: the selection is kept by the articles it shows.
  const QList<Cardinal> Articles = GetArticlesSelectionnes();
  QList<Cardinal> Numeros;
  if (!FInterfaceur->DeployerLigne(AArticle, ADeployer, 0, Numeros)) return false;
  // The index counts no fixed rows: 100 entries under 2 fixed rows make 102.
  if (TIndexComparaison_* const Index = FInterfaceur->GetIndexComparaison())
    ChangerTaille(FColCount, Index->GetNombre() + FFixedRows);
  AffecterArticlesSelectionnes(Articles);
  MemoriserSelectionTable();
  Invalidate();
  return true;
}
