#include "controles/controles/ZvBoutonElevation.h"

#include "support/FicheEssai.h"

#include <QImage>

#include <algorithm>
#include <utility>

namespace {

using TEssaiBoutonElevation = TEssaiSurFiche;

// Pixels of the shield's blue or yellow quarters in ARect of AImage.
Integer PixelsDuBouclier(const QImage& AImage, const TRect& ARect) {
  Integer Nombre = 0;
  for (Integer Y = ARect.Top; Y < ARect.Bottom; ++Y)
    for (Integer X = ARect.Left; X < ARect.Right; ++X) {
      const QColor Couleur = AImage.pixelColor(X, Y);
      const bool Bleu = Couleur.blue() > 180 && Couleur.red() < 80;
      const bool Jaune = Couleur.red() > 220 && Couleur.green() > 170 && Couleur.blue() < 60;
      Nombre += Bleu || Jaune;
    }
  return Nombre;
}

// The columns of AImage from ADebut on where the caption's ink lies, from the first to the last.
std::pair<Integer, Integer> EtendueDuTexte(const QImage& AImage, Integer ADebut = 3) {
  Integer Premiere = AImage.width();
  Integer Derniere = -1;
  for (Integer X = ADebut; X < AImage.width() - 3; ++X)
    for (Integer Y = 3; Y < AImage.height() - 3; ++Y)
      if (qGray(AImage.pixel(X, Y)) < 160) {
        Premiere = std::min(Premiere, X);
        Derniere = X;
      }
  return {Premiere, Derniere};
}

}  // namespace

// Asked for, the shield shows left of the caption and the pair stays centred; taken back, the plain button
// returns with its caption centred.
TEST_F(TEssaiBoutonElevation, BouclierAGaucheDuLibelle) {
  auto* const Bouton = Creer<TZvBoutonElevation>();
  Bouton->SetCaption(u"Copier vers le système"_s);
  Bouton->SetAutoSize(false);
  Bouton->SetBounds(10, 10, 260, 26);
  FFiche->Show();
  const TRect Tout = Rect(0, 0, Bouton->Width(), Bouton->Height());
  const auto [DebutSeul, FinSeul] = EtendueDuTexte(Bouton->grab().toImage());
  EXPECT_EQ(PixelsDuBouclier(Bouton->grab().toImage(), Tout), 0);

  Bouton->SetElevationRequired(true);
  const QImage Image = Bouton->grab().toImage();
  const TRect Bouclier = Bouton->GetRectBouclier();
  ASSERT_FALSE(Bouclier.IsEmpty());
  EXPECT_EQ(Bouclier.Width(), 16);
  EXPECT_GT(PixelsDuBouclier(Image, Bouclier), 50) << "l'image dessinée, pas le carré rouge";
  EXPECT_EQ(PixelsDuBouclier(Image, Rect(Bouclier.Right, 0, Bouton->Width(), Bouton->Height())), 0);
  EXPECT_GE(EtendueDuTexte(Image).first, Bouclier.Left) << "rien avant le bouclier";
  const auto [Debut, Fin] = EtendueDuTexte(Image, Bouclier.Right);
  EXPECT_GT(Debut, Bouclier.Right) << "le libellé après le bouclier";
  // Centred as the caption alone is: the same difference between the margins on either side.
  EXPECT_NEAR(Bouclier.Left - (Bouton->Width() - 1 - Fin), DebutSeul - (Bouton->Width() - 1 - FinSeul), 2)
      << "le bouclier et le libellé centrés ensemble";
  EXPECT_EQ(Fin - Debut, FinSeul - DebutSeul) << "le libellé entier";

  Bouton->SetElevationRequired(false);
  EXPECT_EQ(PixelsDuBouclier(Bouton->grab().toImage(), Tout), 0);
  EXPECT_TRUE(Bouton->GetRectBouclier().IsEmpty());
  EXPECT_EQ(EtendueDuTexte(Bouton->grab().toImage()), std::make_pair(DebutSeul, FinSeul));
}
