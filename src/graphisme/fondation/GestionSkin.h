#pragma once
// The skin service: installs the look of the light or dark theme once (Fusion with a palette of our own,
// from the program's resources or from the file that the library options name), keeps the skin data of
// each skin index, and lists the colour sets that may be chosen. Main thread only.

#include "graphisme/fondation/I_GestionSkin.h"
#include "graphisme/fondation/ZvSkinData.h"

#include "application/GestionGlobaleEvenements.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Possession.h"

#include <map>
#include <vector>

class QPalette;

inline constexpr TChaineRessource GestionSkin_RS_StyleIllisible_S{
    u"Impossible de lire le style « %s » : le fichier est absent, illisible ou ne décrit pas une palette.",
    u"GestionSkin_RS_StyleIllisible_S"};

inline constexpr TChaineRessource RS_JeuContrasteQuelmarVestane{u"Thème Quelmar Vestane",
                                                                u"RS_JeuContrasteQuelmarVestane"};
inline constexpr TChaineRessource RS_JeuContrasteBordeaux{u"Bordeaux", u"RS_JeuContrasteBordeaux"};
inline constexpr TChaineRessource RS_JeuContrasteJaune{u"Jaune", u"RS_JeuContrasteJaune"};
inline constexpr TChaineRessource RS_JeuContrasteTurquoise{u"Turquoise", u"RS_JeuContrasteTurquoise"};
inline constexpr TChaineRessource RS_JeuContrasteVert{u"Vert", u"RS_JeuContrasteVert"};
inline constexpr TChaineRessource RS_JeuContrasteViolet{u"Violet", u"RS_JeuContrasteViolet"};

// The palette of a style file: one "Role=#RRGGBB" line per colour role of the palette (Window, Text,
// Highlight...), blank lines and lines starting with "#" ignored. Raises EFOpenError naming the file when it
// cannot be read or holds anything else.
QPalette LirePaletteStyle(const String& AChemin);

// "The names" order of colour sets: locale-aware and case-sensitive under the user's locale.
bool JeuxCouleursAvant(const TJeuxCouleurs& A, const TJeuxCouleurs& B);

class TGestionSkin final : public TImplemente<TObjetInterfacable, IGestionSkin> {
  NORVIK_CLASSE(TGestionSkin, TObjetInterfacable);

  // Installs the theme when the library options ask for it (a style that cannot be read raises), then
  // builds the lists and the skin data of indexes 0 ("Citrouille") and 1 (neutral). With AEvenements, follows
  // TJeuCouleursFenetreChangeEvent until destroyed.
  explicit TGestionSkin(const IRef<IGestionGlobaleEvenements>& AEvenements = nullptr);

  TZvSkinData* GetSkinData(Integer AIndex) override;
  void AppliquerSkinData(TComponent* AComposant, Integer AIndex) override;
  TJeuxCouleurs GetJeuCouleurSkinData(Integer AIndex) override;
  TJeuxCouleurs GetJeuCouleur(Integer AIndex) override;
  void SetJeuCouleur(Integer AIndex, const TJeuxCouleurs& AJeu) override;
  Integer GetNbJeuxCouleurs() override { return Integer(FJeux.size()); }
  String GetNomJeuCouleurs(Integer APosition) override;
  bool ChercherJeuCouleurs(const String& ANom, TJeuxCouleurs& AJeu) override;
  TJeuxCouleurs GetJeuCouleurs(Integer APosition) override;
  Integer GetNbJeuxCouleursContrastes() override { return Integer(FJeuxContrastes.size()); }
  String GetNomJeuCouleursContrastes(Integer APosition) override;
  bool ChercherJeuCouleursContrastes(const String& ANom, TJeuxCouleurs& AJeu) override;
  TJeuxCouleurs GetJeuCouleursContrastes(Integer APosition) override;
  TJeuxCouleurs GetJeuCouleurIdentite() override { return FJeuIdentite; }
  void SetJeuCouleurIdentite(const TJeuxCouleurs& AJeu) override;
  Byte GetTypeAnimation() override { return FTypeAnimation; }
  void SetTypeAnimation(Byte AType) override;

protected:
  ~TGestionSkin() override;

private:
  static void InstallerTheme();
  void SurJeuCouleursFenetre(const TJeuxCouleurs& AJeu);
  void Stocker(Integer AIndex, TZvSkinData* ASkinData);

  IRef<IGestionGlobaleEvenements> FEvenements;
  TJeuxCouleurs FJeuIdentite;
  std::vector<TPossede<TZvSkinData>> FSkinData;
  std::vector<TJeuxCouleurs> FJeux;
  std::vector<TJeuxCouleurs> FJeuxContrastes;
  std::map<Integer, TJeuxCouleurs> FJeuxParIndex;
  Byte FTypeAnimation = 4;
};
