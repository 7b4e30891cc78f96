/*
 * Starts with the neutral colour set in all four places of the object.
 */
#include "graphisme/fondation/ZvSkinData.h"

TZvSkinData::TZvSkinData(TComponent* AOwner)
    : TComponent(AOwner),
      FJeuCouleur(JeuCouleursNeutre()),
      FJeuxAnnexes(JeuCouleursNeutre(), JeuCouleursNeutre()),
      FJeuCouleurIdentite(JeuCouleursNeutre()) {}
