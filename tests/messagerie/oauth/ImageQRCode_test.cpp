// The QR code as painted on screen: square whatever the control's shape, or a phone cannot read it.
#include "messagerie/oauth/FicheLancementAuthNavigateur.h"

#include "plateforme/Possession.h"
#include "support/ApplicationWidgets.h"
#include "vcl/formes/Forms.h"

#include <gtest/gtest.h>

#include <QImage>

// The control is painted inside a form and the result measured in pixels, because the shape on
// screen is what a phone sees. One pixel of difference between width and height is tolerated for
// rounding.
TEST(ImageQRCode, PeintCarreAuCentre) {
  ApplicationWidgets();
  const struct {
    Integer Largeur;
    Integer Hauteur;
  } Cas[] = {{300, 84}, {84, 200}, {84, 84}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(std::to_string(C.Largeur) + "x" + std::to_string(C.Hauteur));
    const TPossede<TForm> Fiche(new TForm(nullptr));
    Fiche->SetBounds(0, 0, 400, 300);
    auto* const Image = new TImageQRCode(Fiche.Get());
    Image->SetParent(Fiche.Get());
    Image->SetBounds(0, 0, C.Largeur, C.Hauteur);
    Image->SetImage(CreerImageQRCode(u"https://connexion.exemple.fr/appareil?code=WDJB-MJHT"_s));
    const QImage Peinte = Fiche->grab(QRect(0, 0, C.Largeur, C.Hauteur)).toImage();
    QRect Modules;
    // Grows a rectangle around the dark pixels, starting from an empty one. If nothing was painted
    // it stays empty and the assertion below stops the test before the measures. For 84x200 the
    // centre must lie within 2 pixels of (42, 100).
    for (int Y = 0; Y < Peinte.height(); ++Y)
      for (int X = 0; X < Peinte.width(); ++X)
        if (qGray(Peinte.pixel(X, Y)) < 64) Modules = Modules.united(QRect(X, Y, 1, 1));
    ASSERT_FALSE(Modules.isEmpty());
    EXPECT_NEAR(Modules.width(), Modules.height(), 1);
    EXPECT_NEAR(Modules.center().x(), C.Largeur / 2, 2);
    EXPECT_NEAR(Modules.center().y(), C.Hauteur / 2, 2);
  }
}
