/*
 * Exercises the service that lists the colour sets, hands out skin data by index and applies the
 * theme to the program. The fixture copies the theme options, switches the theme off and puts the
 * copy back afterwards, since the service acts on these program-wide options when it is created. A
 * test therefore sets the options it needs before it builds a service. The last test changes the
 * application's style and palette, which outlive the service, and restores both itself.
 */
#include "graphisme/fondation/GestionSkin.h"

#include "objets/options/OptionsLibrairies.h"

#include "support/ApplicationWidgets.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPalette>
#include <QStyle>

namespace {

// The options without the theme, so that the program's look is left alone unless a test asks for it.
class GestionSkin : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FOptions = OptionsLibrairies().GestionThemesVCL;
    OptionsLibrairies().GestionThemesVCL.themeactif = false;
  }
  void TearDown() override { OptionsLibrairies().GestionThemesVCL = FOptions; }

  TypeOptionsLibGestionThemesVCL FOptions;
};

QStringList Noms(IGestionSkin& ASkins, bool AContrastes) {
  QStringList Resultat;
  const Integer Nombre = AContrastes ? ASkins.GetNbJeuxCouleursContrastes() : ASkins.GetNbJeuxCouleurs();
  for (Integer I = 0; I < Nombre; ++I)
    Resultat << (AContrastes ? ASkins.GetNomJeuCouleursContrastes(I) : ASkins.GetNomJeuCouleurs(I));
  return Resultat;
}

TEST_F(GestionSkin, ListesTrieesEtBornes) {
  const IRef<IGestionSkin> Skins(Creer<TGestionSkin>());
  EXPECT_EQ(Noms(*Skins, false), QStringList({u"Bleu"_s, u"Bleu canard"_s, u"Bleu océan"_s, u"Chocolat"_s,
                                              u"Citrouille"_s, u"Emeraude"_s, u"Feuille"_s, u"Fraise"_s, u"Framboise"_s,
                                              u"Lavande"_s, u"Mandarine"_s, u"Mûre"_s, u"Prune"_s, u"Taupe"_s}));
  EXPECT_EQ(Noms(*Skins, true), QStringList({u"Thème Quelmar Vestane"_s, u"Bleu"_s, u"Bordeaux"_s, u"Jaune"_s,
                                             u"Turquoise"_s, u"Vert"_s, u"Violet"_s}));
  // Past the last index there is a fallback: 14 gives the neutral set and an empty name, 7 gives
  // the contrast "Bleu". A name asked for at -1 raises instead.
  EXPECT_EQ(Skins->GetJeuCouleurs(14), JeuCouleursNeutre());
  EXPECT_EQ(Skins->GetJeuCouleursContrastes(7).Fonce, CouleurHtml(0x004B7B));
  EXPECT_EQ(Skins->GetNomJeuCouleurs(14), String());
  EXPECT_LEVE(Skins->GetNomJeuCouleurs(-1), EArgumentOutOfRangeException, SArgumentOutOfRange.Chaine());
  // The two lists have their own "Bleu".
  TJeuxCouleurs Principal, Contraste;
  EXPECT_TRUE(Skins->ChercherJeuCouleurs(u"bleu"_s, Principal));
  EXPECT_TRUE(Skins->ChercherJeuCouleursContrastes(u"bleu"_s, Contraste));
  EXPECT_EQ(Principal.Fonce, CouleurHtml(0x3273B5));
  EXPECT_EQ(Contraste.Fonce, CouleurHtml(0x004B7B));
  EXPECT_FALSE(Skins->ChercherJeuCouleurs(u"Gris"_s, Principal));
  // A failed search also clears the set passed in, which still held the main "Bleu".
  EXPECT_EQ(Principal, TJeuxCouleurs{});
}

TEST_F(GestionSkin, DonneesParIndex) {
  const IRef<IGestionSkin> Skins(Creer<TGestionSkin>());
  EXPECT_EQ(Skins->GetJeuCouleurSkinData(0).Nom, u"Citrouille"_s);
  EXPECT_EQ(Skins->GetJeuCouleur(1), JeuCouleursNeutre());
  // Indexes 0 and 1 have data from the start; 2 has no entry yet and raises.
  EXPECT_LEVE(Skins->GetJeuCouleur(2), EListError, SGenericItemNotFound.Chaine());
  TJeuxCouleurs Prune;
  Skins->ChercherJeuCouleurs(u"Prune"_s, Prune);
  // Recorded, then refused: index 2 has no skin data.
  EXPECT_THROW(Skins->SetJeuCouleur(2, Prune), EArgumentOutOfRangeException);
  EXPECT_EQ(Skins->GetJeuCouleur(2), Prune);
  Skins->SetTypeAnimation(0);
  EXPECT_EQ(Skins->GetTypeAnimation(), 0);
  // The identity set reaches both skin data, unlike SetJeuCouleur, which takes one index.
  Skins->SetJeuCouleurIdentite(Prune);
  for (const Integer Index : {0, 1}) {
    EXPECT_EQ(Skins->GetSkinData(Index)->GetStyle(), 0);
    EXPECT_EQ(Skins->GetSkinData(Index)->GetJeuCouleurIdentite(), Prune);
  }
  auto* const Composant = new TComponent(nullptr);
  EXPECT_THROW(Skins->AppliquerSkinData(Composant, 1), EIntfCastError);
  Composant->Free();
}

// The windows' colour set raised as a global event reaches skin data 1 only, unrecorded; once the service
// is gone, it no longer listens.
TEST_F(GestionSkin, JeuCouleursFenetreParEvenementGlobal) {
  const IRef<IGestionGlobaleEvenements> Evenements(Creer<TGestionGlobaleEvenements>());
  // The invoker is taken before the service exists and kept after it, so the same one can raise
  // the event and count its subscribers.
  const auto Invocateur =
      Evenements->GetGestionnaireInvocateursMultiples().GetInvocateur<TJeuCouleursFenetreChangeEvent>();
  TJeuxCouleurs Prune;
  {
    const IRef<IGestionSkin> Skins(Creer<TGestionSkin>(Evenements));
    ASSERT_TRUE(Skins->ChercherJeuCouleurs(u"Prune"_s, Prune));
    Invocateur.Diffuseur()(Prune);
    EXPECT_EQ(Skins->GetJeuCouleurSkinData(1), Prune);
    EXPECT_EQ(Skins->GetJeuCouleur(1), JeuCouleursNeutre());
    EXPECT_EQ(Skins->GetJeuCouleurSkinData(0).Nom, u"Citrouille"_s);
  }
  // The end of the block released the service and with it the subscription; raising the event
  // again then finds no one to call.
  EXPECT_EQ(Invocateur.NombreAbonnes(), 0);
  Invocateur.Diffuseur()(Prune);
}

// The theme is Fusion with the palette of the resource, light or dark, or of the file the options name; a
// file that cannot be read stops with its name.
TEST_F(GestionSkin, Themes) {
  QStyle* const StyleAvant = QApplication::style();
  // The name is kept because the application may delete its old style when another is set, so the
  // pointer could not be given back.
  const QString NomStyleAvant = StyleAvant->name();
  const QPalette PaletteAvant = QApplication::palette();
  OptionsLibrairies().GestionThemesVCL.themeactif = true;
  // Creating the service is what applies the theme, so it can be freed at once.
  Creer<TGestionSkin>()->Free();
  EXPECT_EQ(QApplication::style()->name(), u"fusion"_s);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xF5, 0xF6, 0xF7));
  OptionsLibrairies().GestionThemesVCL.ModeSombre = true;
  Creer<TGestionSkin>()->Free();
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x2B, 0x2D, 0x30));
  const String Fichier = Chemin(u"style.txt"_s);
  OptionsLibrairies().GestionThemesVCL.chargementdepuisfichier = true;
  OptionsLibrairies().GestionThemesVCL.fichier = Fichier;
  EXPECT_LEVE(Creer<TGestionSkin>(), EFOpenError, Contient(Fichier));
  QFile Ecrit(Fichier);
  ASSERT_TRUE(Ecrit.open(QIODevice::WriteOnly));
  // One unknown colour name refuses the whole file, with the same error as the missing file above,
  // even though the first line is valid.
  Ecrit.write("Window=#102030\nCouleurInconnue=#FFFFFF\n");
  Ecrit.close();
  EXPECT_LEVE(Creer<TGestionSkin>(), EFOpenError, Contient(Fichier));
  ASSERT_TRUE(Ecrit.open(QIODevice::WriteOnly));
  // Opening with WriteOnly has emptied the file, so the unknown name is gone; the comment and the
  // blank line are skipped.
  Ecrit.write("# essai\n\nWindow=#102030\n");
  Ecrit.close();
  Creer<TGestionSkin>()->Free();
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
  QApplication::setStyle(NomStyleAvant);
  QApplication::setPalette(PaletteAvant);
}

}  // namespace
