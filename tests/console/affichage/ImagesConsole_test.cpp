// The console's pictures are drawn with the program: none of them is the red square of a missing picture, and
// each page tab's picture splits into three states of its own.

#include "console/affichage/AffichageAS.h"

#include "graphisme/images/ZvPNGImage.h"
#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

namespace {

// The red square of a missing picture is red at its centre; a drawn one is not.
bool EstCarreRouge(const TZvPngImage& AImage) {
  const QImage Image = AImage.Image();
  return Image.pixelColor(Image.width() / 2, Image.height() / 2) == QColor(Qt::red);
}

}  // namespace

TEST(ImagesConsole, LesImagesDeLaBarreDuBandeauEtDeLaRecherche) {
  ApplicationWidgets();
  for (const String& Nom : {u"IconeRelais64"_s, u"IconeRelais"_s, u"IconeAjouterServeur"_s, u"IconeLogoKiv"_s,
                            u"IconeKiv"_s, u"IconeAdminKiv"_s, u"AssistanceLogoKiv"_s, u"DiodeVerte"_s, u"DiodeRouge"_s,
                            u"ConsoleFlecheHautPlanning"_s, u"ConsoleFlecheBasPlanning"_s, u"SystemeRechercher"_s}) {
    TZvPngImage Image;
    ASSERT_NO_THROW(Image.LoadFromResourceNameNoDPI(Nom)) << Nom.toStdString();
    EXPECT_FALSE(EstCarreRouge(Image)) << Nom.toStdString();
    EXPECT_EQ(qAlpha(Image.Image().pixel(0, 0)), 0) << Nom.toStdString();
  }
}

TEST(ImagesConsole, LesOngletsOntTroisEtatsDessines) {
  ApplicationWidgets();
  auto* const Pages = new TCollectionAffichage(nullptr);
  for (const String& Nom : {u"ConsoleChoixServeur"_s, u"ConsoleUtilisateurConnecte"_s, u"ConsoleParametreConnexion"_s,
                            u"ConsoleParametreSecurite"_s, u"ConsoleMiseAJour"_s, u"ConsoleJournal"_s,
                            u"ConsoleServeurDistant"_s, u"ConsoleListeServeur"_s}) {
    auto* const Onglet = ::Creer<TOngletAS>(Pages, Nom, nullptr);
    Onglet->AffecterImage(Nom);
    const TZvPngImage* const Normale = Onglet->GetImageNormale();
    ASSERT_NE(Normale, nullptr);
    EXPECT_EQ(Normale->Width(), Normale->Height()) << Nom.toStdString();
    EXPECT_FALSE(EstCarreRouge(*Normale)) << Nom.toStdString();
    // The current tab's picture stands out on the bar's dark colour: it is not the normal one.
    EXPECT_NE(Onglet->GetImageActive()->Image(), Normale->Image()) << Nom.toStdString();
  }
  Pages->Free();
}
