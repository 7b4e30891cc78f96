/*
 * Builds a sorted set of unique numbers on the transactional array: the index that Chercher's
 * bisection finds is where Inclure inserts or Exclure removes, through the journaled base
 * operations.
 */
#include "noyau/conteneurs/CollectionTransactionnelle.h"

bool TEnsemble_Transactionnel::Chercher(Cardinal AValeur, Integer& AIndex) const {
  const Cardinal* Valeurs = Donnees();
  Integer Bas = 0, Haut = Nombre() - 1;
  while (Bas <= Haut) {
    const Integer Milieu = Bas + (Haut - Bas) / 2;
    if (Valeurs[Milieu] < AValeur)
      Bas = Milieu + 1;
    else if (Valeurs[Milieu] > AValeur)
      Haut = Milieu - 1;
    else {
      AIndex = Milieu;
      return true;
    }
  }
  // In [2, 5, 9], a search for 6 ends with Bas = 2, the slot where 6 would go.
  AIndex = Bas;
  return false;
}

bool TEnsemble_Transactionnel::Inclure(Cardinal AValeur) {
  Integer Indice;
  if (Chercher(AValeur, Indice)) return false;
  Inserer(Indice, AValeur);
  return true;
}

bool TEnsemble_Transactionnel::Exclure(Cardinal AValeur) {
  Integer Indice;
  if (!Chercher(AValeur, Indice)) return false;
  Supprimer(Indice);
  return true;
}
