/*
 * Covers the scroll bar, the button, the track bar and the panel drawn as an edit, through
 * simulated mouse, wheel and key input on a shared form. Scroll events are logged as letters in
 * one string, which checks their order and their number together. The end of a stepped scroll
 * arrives later by timer, so that test runs the event loop until it comes. Painting is checked on
 * single pixels of a grabbed image.
 */
#include "controles/controles/ZvStdCtrls.h"

#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "plateforme/Exceptions.h"

#include "support/BoucleQtTest.h"
#include "support/FicheEssai.h"
#include "support/Leve.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <functional>
#include <string>

namespace {

using TEssaiStdCtrls = TEssaiSurFiche;

// Each event as a letter: D begin, F end, C change.
struct TJournalBarre {
  std::string Evenements;
  // The handlers keep the address of this journal, so it must outlive every event the bar sends
  // while they are attached.
  void Brancher(TZvScrollBar* ABarre) {
    ABarre->OnBeginScroll = [this](TObject*) { Evenements += 'D'; };
    ABarre->OnEndScroll = [this](TObject*) { Evenements += 'F'; };
    ABarre->OnChange = [this](TObject*) { Evenements += 'C'; };
  }
};

}  // namespace

// Every run of steps, a lone arrow click, page click or wheel notch included, ends 250 ms after its last step;
// quick clicks make one run. A drag begins at its first move and ends at the release.
TEST_F(TEssaiStdCtrls, DefilementParLesFlechesEtParLeCurseur) {
  TZvScrollBar* const Barre = Creer<TZvScrollBar>();
  Barre->SetBounds(0, 0, 200, 20);
  Barre->SetParametres(0, 100, 0, 10);
  TJournalBarre Journal;
  Journal.Brancher(Barre);
  struct Cas {
    const char* Nom;
    std::function<void()> Agir;
    std::string Course;
  };
  // The cases share one bar and build on each other. The three clicks at x = 195, on the right
  // arrow, leave the position above 0, so the click at x = 5, on the left arrow, still has room to
  // move and gives its change.
  const Cas Table[] = {
      {"trois clics rapides sur la flèche",
       [&] {
         for (Integer I = 0; I < 3; ++I)
           CliquerEn(Barre, {195, 10});
       },
       "DCCC"},
      {"un clic sur la flèche",
       [&] {
         CliquerEn(Barre, {5, 10});
       },
       "DC"},
      {"un clic dans la page",
       [&] {
         CliquerEn(Barre, {150, 10});
       },
       "DC"},
      {"un cran de molette",
       [&] {
         TournerMolette(Barre, {100, 10}, -1);
       },
       "DC"},
  };
  for (const Cas& LCas : Table) {
    Journal.Evenements.clear();
    LCas.Agir();
    // Compared right after the action, when the F must still be missing: three quick clicks give
    // one D and three C.
    EXPECT_EQ(Journal.Evenements, LCas.Course) << LCas.Nom << " : une course, pas encore finie";
    // Stops the test if no end comes, because a late F would otherwise land in the log of the next
    // case.
    ASSERT_TRUE(TraiterEvenementsJusqua([&] { return Journal.Evenements.find('F') != std::string::npos; }))
        << LCas.Nom << " : la course ne finit pas";
    EXPECT_EQ(Journal.Evenements, LCas.Course + "F") << LCas.Nom;
  }

  Journal.Evenements.clear();
  // Read at this point because the cases above have moved the thumb. A press beside it would count
  // as a page click instead of a drag.
  const TRect Curseur = Barre->RectCurseur();
  const QPoint Prise((Curseur.Left + Curseur.Right) / 2, 10);
  EnvoyerSouris(Barre, QEvent::MouseButtonPress, Prise);
  EnvoyerSouris(Barre, QEvent::MouseMove, {Prise.x() + 40, 10});
  EnvoyerSouris(Barre, QEvent::MouseMove, {Prise.x() + 80, 10});
  EnvoyerSouris(Barre, QEvent::MouseButtonRelease, {Prise.x() + 80, 10});
  // The press alone logs nothing. The first move gives D then C, the second gives C, and the
  // release gives F at once, with no timer to wait for.
  EXPECT_EQ(Journal.Evenements, "DCCF") << "le glissement : un début au premier scTrack, une fin au relâchement";
  EXPECT_GT(Barre->GetPosition(), 40);
}

TEST_F(TEssaiStdCtrls, ChangementRefuseEtParametres) {
  TZvScrollBar* const Barre = Creer<TZvScrollBar>();
  TJournalBarre Journal;
  Journal.Brancher(Barre);
  // The handler refuses every change, so the position asked for next must raise no event at all,
  // neither start nor end.
  Barre->OnBeforeChange = [](TObject*, bool& AAccepter) { AAccepter = false; };
  Barre->SetPosition(30);
  EXPECT_EQ(Journal.Evenements, "") << "OnBeforeChange refuse : pas d'OnChange";
  Barre->OnBeforeChange = nullptr;
  Barre->SetPositionSansEvenement(40);
  EXPECT_EQ(Barre->GetPosition(), 40);
  EXPECT_EQ(Journal.Evenements, "");

  Barre->SetParametres(0, 100, 10, 50);
  EXPECT_EQ(Barre->GetPageSize(), 50);
  // The page of 50 left by the previous call does not fit under a maximum of 20, so the order in
  // which the values are applied matters.
  Barre->SetParametres(0, 20, 5, 10);
  EXPECT_EQ(Barre->GetMax(), 20);
  EXPECT_EQ(Barre->GetPageSize(), 10) << "la page, trop grande pour le nouveau maximum, est vidée puis remise";
  // A page of 15 cannot fit in a range of 0 to 12. SetParams keeps the page and raises, unlike
  // SetParametres, which replaces it together with the range.
  Barre->SetPageSize(15);
  EXPECT_LEVE(Barre->SetParams(0, 0, 12), EInvalidOperation, SScrollBarRange.Chaine());
}

TEST_F(TEssaiStdCtrls, TaillesDesBoutonsEtGroupeAligne) {
  TZvButton* const Vide = Creer<TZvButton>();
  EXPECT_EQ(Vide->Width(), 69);
  EXPECT_EQ(Vide->Height(), 22);

  TZvButton* const Ok = Creer<TZvButton>();
  TZvButton* const Annuler = Creer<TZvButton>();
  Ok->SetCaption(u"OK"_s);
  Annuler->SetCaption(u"Annuler"_s);
  // At a width of 69, OK ends at 269, and the gap of 6 leads to 275, where Annuler is placed.
  Ok->SetBounds(200, 100, Ok->Width(), Ok->Height());
  Annuler->SetBounds(275, 100, Annuler->Width(), Annuler->Height());
  Ok->SetGroupeAlignementIndex(1);
  Annuler->SetGroupeAlignementIndex(1);
  EXPECT_EQ(Ok->Left() + Ok->Width() + 6, Annuler->Left());
  // Taken before the caption grows: the group is aligned on the right, so the extra width must go
  // to the left and push OK back.
  const Integer Droite = Annuler->Left() + Annuler->Width();
  Annuler->SetCaption(u"Annuler toutes les modifications"_s);
  // The rectangle is 1000 pixels wide so that the caption is measured on one line, without being
  // held to the button's size.
  const TSize Texte =
      MesurerZoneTexteDPI(&Annuler->Font(), Annuler->GetCaption(), Rect(0, 0, 1000, 22), DT_NOPREFIX, 96);
  EXPECT_EQ(Annuler->Width(), Texte.cx + 30) << "15 pixels de chaque côté du libellé";
  EXPECT_EQ(Annuler->Left() + Annuler->Width(), Droite) << "le bouton aligné à droite garde son bord droit";
  EXPECT_EQ(Ok->Left() + Ok->Width() + 6, Annuler->Left()) << "OK recule et garde l'écart de 6";
}

TEST_F(TEssaiStdCtrls, BoutonCliqueDonneLeResultatModal) {
  TZvButton* const Bouton = Creer<TZvButton>();
  // A click copies this value to the form's modal result, even though the form is not running
  // modally here.
  Bouton->SetModalResult(mrOk);
  Integer Clics = 0;
  Bouton->OnClick = [&](TObject*) { ++Clics; };
  CliquerEn(Bouton, {10, 10});
  EXPECT_EQ(Clics, 1);
  EXPECT_EQ(FFiche->GetModalResult(), mrOk);
  const QImage Image = Bouton->grab().toImage();
  // The button has no caption, so a pixel inside the left frame at mid-height shows the face and
  // cannot fall on text.
  EXPECT_EQ(Image.pixelColor(4, 11), CouleurVersQColor(Gris(2))) << "la face normale, dans son cadre";
}

// The "&" of an access key does not show: "&Oui" paints as "Oui".
TEST_F(TEssaiStdCtrls, LibelleDuBoutonSansSonEtCommercial) {
  const auto Peindre = [this](const String& ACaption) {
    TZvButton* const Bouton = Creer<TZvButton>();
    // With a fixed size the two images have the same dimensions, and they can differ only by what
    // is painted.
    Bouton->SetAutoSize(false);
    Bouton->SetBounds(0, 0, 90, 24);
    Bouton->SetCaption(ACaption);
    return Bouton->grab().toImage();
  };
  EXPECT_EQ(Peindre(u"&Oui"_s), Peindre(u"Oui"_s));
  // Guards the comparison above, which would also pass if no caption were painted at all.
  EXPECT_NE(Peindre(u"&Oui"_s), Peindre(u"&Non"_s));
}

TEST_F(TEssaiStdCtrls, RegletteClavierMoletteEtClic) {
  TZvTrackBar* const Reglette = Creer<TZvTrackBar>();
  EXPECT_EQ(Reglette->Width(), 60);
  Reglette->SetBounds(0, 0, 216, 30);
  Reglette->SetMax(20);
  Integer Changements = 0;
  Reglette->OnChange = [&](TObject*) { ++Changements; };
  struct TCas {
    const char* Nom;
    std::function<void()> Action;
    Integer Position;
  };
  // Sent straight to the track bar, so the test does not depend on which control has the keyboard
  // focus.
  auto Touche = [Reglette](int ACle) {
    QKeyEvent Appui(QEvent::KeyPress, ACle, Qt::NoModifier);
    QApplication::sendEvent(Reglette, &Appui);
  };
  // Each case starts from the position left by the one before: 0, 1, 3, 20, 20, 19, 0, 2. A page
  // is therefore 2, and the wheel turned forward lowers the value. The click at x = 180 moves one
  // page towards the pointer and does not jump to it. Seven actions give six changes, as the key
  // pressed at the end moves nothing.
  const TCas Cas[] = {
      {"flèche droite", [&] { Touche(Qt::Key_Right); }, 1},
      {"page suivante", [&] { Touche(Qt::Key_PageDown); }, 3},
      {"fin", [&] { Touche(Qt::Key_End); }, 20},
      {"au-delà de la fin", [&] { Touche(Qt::Key_Right); }, 20},
      {"molette vers l'avant",
       [&] {
         TournerMolette(Reglette, {100, 10}, 1);
       },
       19},
      {"début", [&] { Touche(Qt::Key_Home); }, 0},
      {"clic sur le canal : une page vers le clic",
       [&] {
         CliquerEn(Reglette, {180, 10});
       },
       2},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    LCas.Action();
    EXPECT_EQ(Reglette->GetPosition(), LCas.Position);
  }
  EXPECT_EQ(Changements, 6) << "aucun changement au-delà de la fin";
}

// Drawn as an edit of the standard height: the frame in the line colour, the value in the bold font, the
// background greyed when disabled; the in-place entries open over its text line.
TEST_F(TEssaiStdCtrls, PanneauEditionDessineEtRectangleDuTexte) {
  TZvPanelEdit* const Panneau = Creer<TZvPanelEdit>();
  // The height of 40 is refused and stays at the standard 20, while the width is taken as given.
  Panneau->SetBounds(10, 10, 120, 40);
  EXPECT_EQ(Panneau->Height(), 20);
  EXPECT_TRUE(Panneau->Font().GetStyle().Contient(TFontStyle::fsBold));
  const Integer HauteurTexte = GetTailleTexteDPI(Panneau->Font(), u"0"_s, 96).cy;
  // The text line is centred in the height of 20: a text 14 pixels high would start at 3. With a
  // margin of 2, the rectangle starts at 3 and is 120 - 2 * 3 = 114 wide, which leaves 1 pixel
  // more on each side.
  const Integer Haut = (20 - HauteurTexte) / 2;
  EXPECT_EQ(Panneau->GetRectTexte(2), QRect(3, Haut, 114, HauteurTexte));
  // The interface query must return this very panel, not some helper object.
  EXPECT_EQ(Panneau->Interface<IControleFacadeEdition>(), static_cast<IControleFacadeEdition*>(Panneau));

  Panneau->SetCaption(u"08h30"_s);
  const QImage Actif = Panneau->grab().toImage();
  EXPECT_EQ(Actif.pixelColor(0, 0), CouleurVersQColor(GetCouleurTrait()));
  // Close to the right end, well past the short value written on the left, so the pixel shows the
  // bare background.
  EXPECT_EQ(Actif.pixelColor(110, 10), CouleurVersQColor(GetCouleurFond(false)));
  // Looks inside the frame, in the left part only, and stops at the first pixel that is not
  // background.
  bool Encre = false;
  for (int X = 2; X < 40 && !Encre; ++X)
    for (int Y = 2; Y < 18 && !Encre; ++Y)
      Encre = Actif.pixelColor(X, Y) != CouleurVersQColor(GetCouleurFond(false));
  EXPECT_TRUE(Encre) << "la valeur est écrite à gauche";
  Panneau->SetEnabled(false);
  EXPECT_EQ(Panneau->grab().toImage().pixelColor(110, 10), CouleurVersQColor(GetCouleurFond(true)));
}
