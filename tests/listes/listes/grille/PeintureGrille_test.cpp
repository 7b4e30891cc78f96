#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/PeintureGrille.h"

#include "listes/listes/grille/GrilleEssai.h"
#include "support/JournalMessages.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

// The part over a bare grid of two 60-pixel columns and three rows, and its own owner.
class TEssaiPeintureGrille : public TEssaiPeinture {
protected:
  void SetUp() override {
    TEssaiPeinture::SetUp();
    Ajouter(60);
    Ajouter(60);
    Attacher();
    FPeinture.emplace(*FGrille, FProprietairePeinture, FProprietairePeinture, FProprietairePeinture,
                      FProprietairePeinture);
  }
  void TearDown() override {
    FPeinture.reset();
    TEssaiPeinture::TearDown();
  }
  // The dashes alone, over black.
  QImage Tirets() {
    QImage Image(120, 100, QImage::Format_RGB32);
    Image.fill(Qt::black);
    TCanvasQt Canvas;
    Canvas.SetPeripherique(&Image);
    FPeinture->DessinerRectanglesAnimes(Canvas);
    Canvas.Terminer();
    return Image;
  }

  TProprietaireEssai FProprietairePeinture;
  std::optional<TPeintureGrille> FPeinture;
};

// A paint started from a stage handler counts as nested; whatever ends the outer paint, an error included,
// leaves no paint under way and the count at 0.
TEST_F(TEssaiPeintureGrille, PeinturesImbriqueesEtLeveeDUneEtape) {
  QList<Integer> Imbriquees;
  bool Lever = false;
  FPeinture->SetSurEtapePeinture([&](TNorvikListe*, Integer AEtape, bool&) {
    if (AEtape != 1) return;
    EXPECT_TRUE(FPeinture->PeintureEnCours());
    Imbriquees.append(FPeinture->NombrePeinturesImbriquees());
    if (Imbriquees.size() == 1) FPeinture->DessinerListe();
    if (Lever) throw EInvalidOperation(u"étape en échec"_s);
  });
  FPeinture->DessinerListe();
  EXPECT_EQ(Imbriquees, (QList<Integer>{0, 1}));
  EXPECT_FALSE(FPeinture->PeintureEnCours());
  EXPECT_EQ(FPeinture->NombrePeinturesImbriquees(), 0);

  Imbriquees.clear();
  Lever = true;
  EXPECT_THROW(FPeinture->DessinerListe(), EInvalidOperation);
  EXPECT_EQ(Imbriquees, (QList<Integer>{0, 1}));
  EXPECT_FALSE(FPeinture->PeintureEnCours());
  EXPECT_EQ(FPeinture->NombrePeinturesImbriquees(), 0);
}

// A paint that fails leaves the frame out of date, so the next one tries again; the failure is shown once,
// after the paint, until a paint succeeds.
TEST_F(TEssaiPeintureGrille, EchecMontreUneFoisApresLaPeinture) {
  const TJournalMessagesNoyau Messages;
  bool Lever = true;
  Integer Debuts = 0;
  FGrille->Peinture().SetSurEtapePeinture([&](TNorvikListe*, Integer AEtape, bool&) {
    if (AEtape == 0) ++Debuts;
    if (AEtape == 2 && Lever) throw EInvalidOperation(u"en-têtes perdus"_s);
  });
  FGrille->grab();
  EXPECT_TRUE(Messages.Journal.isEmpty());
  FGrille->grab();
  EXPECT_EQ(Debuts, 2);
  QCoreApplication::sendPostedEvents(FGrille);
  const String Attendu = u"La liste n'a pas pu être dessinée : en-têtes perdus | "_s;
  EXPECT_EQ(Messages.Journal, QStringList{Attendu});

  Lever = false;
  FGrille->grab();
  FGrille->grab();
  EXPECT_EQ(Debuts, 3);
  Lever = true;
  FGrille->Invalidate();
  FGrille->grab();
  QCoreApplication::sendPostedEvents(FGrille);
  EXPECT_EQ(Messages.Journal, (QStringList{Attendu, Attendu}));
}

// The dashes run round a cycle of twice their length and stand still while the grid exports; an empty list
// draws nothing.
TEST_F(TEssaiPeintureGrille, TiretsCycliquesEtArretesPendantUnExport) {
  FPeinture->DefinirRectanglesAnimes({Rect(10, 10, 60, 40), Rect(20, 50, 100, 90)});
  const QImage Depart = Tirets();
  ASSERT_NE(Depart.pixel(30, 10) & 0xFFFFFF, 0u);
  FGrille->Export().OuvrirCanvasExport(TModeExport::meCSV);
  FPeinture->AvancerAnimation();
  FGrille->Export().FermerCanvasExport();
  EXPECT_EQ(Tirets(), Depart);
  const Integer Cycle = 2 * std::max(FGrille->TailleCaractere().cy / 2, Integer(1));
  ASSERT_GT(Cycle, 2);
  for (Integer Pas = 1; Pas < Cycle; ++Pas) {
    FPeinture->AvancerAnimation();
    EXPECT_NE(Tirets(), Depart) << Pas;
  }
  FPeinture->AvancerAnimation();
  EXPECT_EQ(Tirets(), Depart);
  FPeinture->DefinirRectanglesAnimes({});
  QImage Noir(120, 100, QImage::Format_RGB32);
  Noir.fill(Qt::black);
  EXPECT_EQ(Tirets(), Noir);
}
