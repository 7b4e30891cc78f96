#pragma once
// The skin data that the skin service hands to windows: the window's colour set, two further sets, the
// product's identity set and the animation of the wait windows' gauge (the style value, 4 being the
// butterfly combination), all decided by the service.

#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "vcl/composants/Component.h"

#include <utility>

class TZvSkinData : public TComponent {
  NORVIK_CLASSE(TZvSkinData, TComponent);

  // The sets "NEUTRE", style 4.
  explicit TZvSkinData(TComponent* AOwner);

  const TJeuxCouleurs& GetJeuCouleur() const { return FJeuCouleur; }
  void SetJeuCouleur(const TJeuxCouleurs& AJeu) { FJeuCouleur = AJeu; }
  std::pair<TJeuxCouleurs, TJeuxCouleurs>& JeuxAnnexes() { return FJeuxAnnexes; }
  Integer GetStyle() const { return FStyle; }
  void SetStyle(Integer AStyle) { FStyle = AStyle; }
  const TJeuxCouleurs& GetJeuCouleurIdentite() const { return FJeuCouleurIdentite; }
  void SetJeuCouleurIdentite(const TJeuxCouleurs& AJeu) { FJeuCouleurIdentite = AJeu; }
  // The colour of the skin's titles: the colour set's middle shade in the light theme, its dark one in the
  // dark theme, where a light band would glare.
  TColor GetCouleurTitre(bool ASombre) const { return ASombre ? FJeuCouleur.Fonce : FJeuCouleur.Moyen; }

private:
  TJeuxCouleurs FJeuCouleur;
  std::pair<TJeuxCouleurs, TJeuxCouleurs> FJeuxAnnexes;
  TJeuxCouleurs FJeuCouleurIdentite;
  Integer FStyle = 4;
};
