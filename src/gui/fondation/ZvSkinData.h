#pragma once
// The skin data that the skin service hands to windows: the window's colour set, two further sets and a
// style value, all decided by the service.

#include "gui/fondation/ZvJeuxCouleurs.h"

#include "vcl/composants/Component.h"

#include <utility>

class TZvSkinData : public TComponent {
  NORVIK_CLASSE(TZvSkinData, TComponent);

  // The three sets "NEUTRE", style 4.
  explicit TZvSkinData(TComponent* AOwner);

  const TJeuxCouleurs& GetJeuCouleur() const { return FJeuCouleur; }
  void SetJeuCouleur(const TJeuxCouleurs& AJeu) { FJeuCouleur = AJeu; }
  std::pair<TJeuxCouleurs, TJeuxCouleurs>& JeuxAnnexes() { return FJeuxAnnexes; }
  Integer GetStyle() const { return FStyle; }
  void SetStyle(Integer AStyle) { FStyle = AStyle; }

private:
  TJeuxCouleurs FJeuCouleur;
  std::pair<TJeuxCouleurs, TJeuxCouleurs> FJeuxAnnexes;
  Integer FStyle = 4;
};
