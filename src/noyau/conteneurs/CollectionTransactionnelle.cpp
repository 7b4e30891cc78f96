#include "noyau/conteneurs/CollectionTransactionnelle.h"

bool TEnsemble_Transactionnel::Chercher(Cardinal AValeur, Integer& AIndex) const {
  const Cardinal* valeurs = Donnees();
  Integer bas = 0, haut = Nombre() - 1;
  while (bas <= haut) {
    const Integer milieu = bas + (haut - bas) / 2;
    if (valeurs[milieu] < AValeur)
      bas = milieu + 1;
    else if (valeurs[milieu] > AValeur)
      haut = milieu - 1;
    else {
      AIndex = milieu;
      return true;
    }
  }
  AIndex = bas;
  return false;
}

bool TEnsemble_Transactionnel::Inclure(Cardinal AValeur) {
  Integer indice;
  if (Chercher(AValeur, indice))
    return false;
  Inserer(indice, AValeur);
  return true;
}

bool TEnsemble_Transactionnel::Exclure(Cardinal AValeur) {
  Integer indice;
  if (!Chercher(AValeur, indice))
    return false;
  Supprimer(indice);
  return true;
}
