/*
 * Exercises the single-line edit and its error bubble: placeholder text, Enter handling, triple
 * click, read-only and length limits, the side zone, and the placing of the bubble. Keys and text
 * clicks go to the inner QLineEdit, while side zone clicks go to the edit itself. Time is under
 * the tests' control: a replacement clock feeds the click delays, and Tic advances the tracking
 * that closes bubbles and follows the pressed zone. Most bubble checks first give the editor the
 * focus, without which no bubble opens.
 */
#include "controles/controles/editions/ZvCustomEdit.h"

#include "controles/controles/editions/ZvInfoTypeWindow.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/Possession.h"
#include "vcl/systeme/Clipboard.h"

#include "support/ApplicationWidgets.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QLineEdit>

namespace {

// The time read by the application clock during these tests. It moves only when a test adds to it,
// and it is not reset between tests.
Int64 HorlogeEssai = 1000;
Int64 LireHorlogeEssai() { return HorlogeEssai; }

// The edit with its tracking timer driven by the test.
class TEditEssai final : public TZvEdit {
public:
  using TZvEdit::TZvEdit;
  // Runs one step of the tracking, which follows both the bubble and the pressed side zone.
  void Tic() { Accessoires().Tic(); }
};

class TEssaiZvEdit : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    // Installed before the edit is created, so the control reads the test clock from the start.
    THorlogeApplication::Definir(LireHorlogeEssai);
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(100, 100, 400, 200);
    FEdit = new TEditEssai(FFiche.Get());
    FEdit->SetParent(FFiche.Get());
    FEdit->SetBounds(10, 10, 150, 20);
    FFiche->Show();
    FEditeur = FEdit->findChild<QLineEdit*>();
    ASSERT_NE(FEditeur, nullptr);
  }
  // Removes the test clock, so that other tests of the same program do not read a frozen time.
  void TearDown() override { THorlogeApplication::Definir(nullptr); }

  // No bubble and a bubble without text both read as an empty string here; tests that need the
  // difference look at GetInfoBulle itself.
  String TexteBulle() const { return FEdit->GetInfoBulle() ? FEdit->GetInfoBulle()->GetTexte() : String(); }
  QImage Image() const { return FEdit->grab().toImage(); }
  // Pixels of the line editor's area that differ from its top-left one.
  int PixelsEncres(const QImage& AImage) const {
    const QRect Zone = FEditeur->geometry();
    const QRgb Fond = AImage.pixel(Zone.topLeft());
    int Nombre = 0;
    for (int Y = Zone.top(); Y <= Zone.bottom(); ++Y)
      for (int X = Zone.left(); X <= Zone.right(); ++X)
        Nombre += AImage.pixel(X, Y) != Fond;
    return Nombre;
  }

  TPossede<TForm> FFiche;
  TEditEssai* FEdit = nullptr;
  QLineEdit* FEditeur = nullptr;
};

}  // namespace

TEST_F(TEssaiZvEdit, CreationHauteurStandardEtPolice) {
  EXPECT_EQ(FEdit->Height(), 20);
  FEdit->SetHeight(50);
  EXPECT_EQ(FEdit->Height(), 20);
  EXPECT_EQ(FEdit->Font().GetName(), u"Arial"_s);
  EXPECT_TRUE(FEdit->Font().GetStyle().Contient(TFontStyle::fsBold));
  // The writable colour is kept to check that leaving read-only mode restores it exactly.
  const TColor Ecrivable = FEdit->GetColor();
  FEdit->SetReadOnly(true);
  EXPECT_NE(FEdit->GetColor(), Ecrivable);
  FEdit->SetReadOnly(false);
  EXPECT_EQ(FEdit->GetColor(), Ecrivable);
}

TEST_F(TEssaiZvEdit, TexteComplementaireSeulementSiVide) {
  // Ink already present in the empty edit is counted first, so the increase comes from the
  // placeholder alone.
  const int Vide = PixelsEncres(Image());
  FEdit->SetTexteComplementaire(u"Rechercher"_s);
  const int AvecComplement = PixelsEncres(Image());
  EXPECT_GT(AvecComplement, Vide);
  Taper(FEditeur, u"a"_s);
  // A single "a" has less ink than "Rechercher", so a lower count shows that the placeholder went
  // away when the letter came.
  const int AvecLettre = PixelsEncres(Image());
  EXPECT_LT(AvecLettre, AvecComplement);
  EnvoyerTouche(FEditeur, Qt::Key_Backspace, Qt::NoModifier, u"\b"_s);
  EXPECT_EQ(FEdit->GetText(), String());
  EXPECT_EQ(PixelsEncres(Image()), AvecComplement);
}

TEST_F(TEssaiZvEdit, EntreeSelonOnModalResult) {
  struct TCas {
    const char* Nom;
    TModalResult Resultat;
    const char* Evenements;
  };
  // mrNone stops the key before OnKeyDown. mrOk runs OnExit and then lets the key through, in that
  // order. mrCancel lets it through without OnExit.
  const TCas Cas[] = {
      {"mrNone : la touche est mangée", mrNone, ""},
      {"mrOk : OnExit puis la suite", mrOk, "sortie,touche"},
      {"mrCancel : la suite seulement", mrCancel, "touche"},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    QStringList Evenements;
    FEdit->OnModalResult = [&](TObject*, TModalResult& AResultat) { AResultat = LCas.Resultat; };
    FEdit->OnExit = [&](TObject*) { Evenements << u"sortie"_s; };
    FEdit->OnKeyDown = [&](TObject*, Word& AKey, TShiftState) {
      if (AKey == VK_RETURN) Evenements << u"touche"_s;
    };
    EnvoyerTouche(FEditeur, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    EXPECT_EQ(Evenements.join(u','), QString::fromLatin1(LCas.Evenements));
  }
}

TEST_F(TEssaiZvEdit, TripleClicSelectionneTout) {
  struct TCas {
    const char* Nom;
    bool TroisiemeClic;
    Integer Selection;
  };
  // "deux mots" has 9 characters, and a double click on its first word selects the 4 of "deux".
  const TCas Cas[] = {
      {"trois clics : tout le texte", true, 9},
      {"deux clics : le mot", false, 4},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    FEdit->SetText(u"deux mots"_s);
    FEdit->SetSelStart(0);
    const QPoint Point(5, 5);
    EnvoyerSouris(FEditeur, QEvent::MouseButtonPress, Point);
    EnvoyerSouris(FEditeur, QEvent::MouseButtonRelease, Point);
    EnvoyerSouris(FEditeur, QEvent::MouseButtonDblClick, Point);
    EnvoyerSouris(FEditeur, QEvent::MouseButtonRelease, Point);
    // A short step, so the next press still counts as the third click of the series. It reaches
    // the edit as an ordinary press, which only its timing ties to the double click.
    HorlogeEssai += 100;
    if (LCas.TroisiemeClic) {
      EnvoyerSouris(FEditeur, QEvent::MouseButtonPress, Point);
      EnvoyerSouris(FEditeur, QEvent::MouseButtonRelease, Point);
    }
    EXPECT_EQ(FEdit->GetSelLength(), LCas.Selection);
    // A long step separates the rounds; otherwise the first press of the next one could pass for a
    // third click.
    HorlogeEssai += 5000;
  }
}

TEST_F(TEssaiZvEdit, LectureSeuleSignaleeDansLaBulle) {
  FEdit->SetReadOnly(true);
  EnvoyerFocus(FEditeur, true);
  struct TCas {
    const char* Nom;
    int Cle;
    const char16_t* Texte;
    const char16_t* Bulle;
  };
  // The expected text is the whole state after each key. Tab and Enter follow a key that was
  // refused, so their empty text also proves that the earlier bubble has closed.
  const TCas Cas[] = {
      {"lettre", Qt::Key_A, u"a", u"Ce champ ne peut pas être modifié"},
      {"tabulation", Qt::Key_Tab, u"\t", u""},
      {"retour arrière", Qt::Key_Backspace, u"\b", u"Ce champ ne peut pas être modifié"},
      {"entrée", Qt::Key_Return, u"\r", u""},
  };
  FEdit->SetText(u"fixe"_s);
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    EnvoyerTouche(FEditeur, LCas.Cle, Qt::NoModifier, QString::fromUtf16(LCas.Texte));
    EXPECT_EQ(TexteBulle(), QString::fromUtf16(LCas.Bulle));
    EXPECT_EQ(FEdit->GetText(), u"fixe"_s);
  }
}

TEST_F(TEssaiZvEdit, CollageAuDelaDeMaxLength) {
  // With 5 of 10 characters used, the paste of 8 keeps its first 5, "abcde", and the bubble
  // announces the cut.
  FEdit->SetMaxLength(10);
  FEdit->SetText(u"12345"_s);
  FEdit->SetSelStart(5);
  EnvoyerFocus(FEditeur, true);
  Clipboard().SetAsText(u"abcdefgh"_s);
  EnvoyerTouche(FEditeur, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(FEdit->GetText(), u"12345abcde"_s);
  EXPECT_EQ(TexteBulle(), u"Le nombre de caractères étant limité, seuls les 10 premiers ont été pris en compte"_s);
  FEdit->SetText(u"123"_s);
  FEdit->SetSelStart(3);
  // 3 and 3 make 6, below the limit: the paste goes in whole, and the bubble of the previous paste
  // must be gone.
  Clipboard().SetAsText(u"abc"_s);
  EnvoyerTouche(FEditeur, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(FEdit->GetText(), u"123abc"_s);
  EXPECT_EQ(FEdit->GetInfoBulle(), nullptr);
}

TEST_F(TEssaiZvEdit, BulleDisparaitApres5SecondesOuSiLEditBouge) {
  EnvoyerFocus(FEditeur, true);
  // The spaces around the message are trimmed before it is shown.
  FEdit->AfficherTexteErreur(u"  Refusé  "_s);
  ASSERT_NE(FEdit->GetInfoBulle(), nullptr);
  EXPECT_EQ(TexteBulle(), u"Refusé"_s);
  EXPECT_TRUE(FEdit->GetInfoBulle()->isVisible());
  // The bubble lasts 50 ticks, which for 5 seconds makes one tick per tenth of a second. After 49
  // it is still there, and the next tick closes it.
  for (int I = 0; I < 49; ++I)
    FEdit->Tic();
  EXPECT_NE(FEdit->GetInfoBulle(), nullptr);
  FEdit->Tic();
  EXPECT_EQ(FEdit->GetInfoBulle(), nullptr);

  FEdit->AfficherTexteErreur(u"Refusé"_s);
  // One tick without movement leaves the bubble open, so its closing after SetLeft is due to the
  // move and not to the tick.
  FEdit->Tic();
  EXPECT_NE(FEdit->GetInfoBulle(), nullptr);
  FEdit->SetLeft(40);
  FEdit->Tic();
  EXPECT_EQ(FEdit->GetInfoBulle(), nullptr);

  EnvoyerFocus(FEditeur, false);
  // Without the focus the message is dropped, and no bubble is created.
  FEdit->AfficherTexteErreur(u"Refusé"_s);
  EXPECT_EQ(FEdit->GetInfoBulle(), nullptr);
}

TEST_F(TEssaiZvEdit, BulleADroiteDeLEdit) {
  EnvoyerFocus(FEditeur, true);
  FEdit->AfficherTexteErreur(u"Refusé"_s);
  ASSERT_NE(FEdit->GetInfoBulle(), nullptr);
  const TPoint Edit = FEdit->ClientToScreen({0, 0});
  // The bubble starts at or after the right edge of the edit, and 2 pixels above its top.
  EXPECT_GE(FEdit->GetInfoBulle()->Left(), Edit.X + FEdit->Width());
  EXPECT_EQ(FEdit->GetInfoBulle()->Top(), Edit.Y - 2);
}

TEST_F(TEssaiZvEdit, ZoneLateraleAppuiEtRelachement) {
  // Kept to check at the end that removing the zone gives the text its full width back.
  const Integer LargeurSansZone = FEdit->GetZoneTexte().Width();
  FEdit->SetGlypheLateral(u"\uF06E"_s, clNone);
  ASSERT_TRUE(FEdit->AZoneLaterale());
  EXPECT_LT(FEdit->GetZoneTexte().Width(), LargeurSansZone);
  // The right side of a QRect is its last pixel, while that of a TRect lies just past it, hence
  // the 1.
  EXPECT_EQ(FEditeur->geometry().right() + 1, FEdit->GetZoneTexte().Right);
  const TRect Zone = FEdit->GetRectZoneLaterale();
  EXPECT_GE(Zone.Left, FEdit->GetZoneTexte().Right);
  QStringList Evenements;
  FEdit->FSurAppuiLateral = [&](TObject*, Int64, Int64) { Evenements << u"appui"_s; };
  FEdit->FSurRelachementLateral = [&](TObject*, Int64, Int64) { Evenements << u"relâchement"_s; };
  const QPoint Centre((Zone.Left + Zone.Right) / 2, (Zone.Top + Zone.Bottom) / 2);

  // Pressed then released on the zone.
  QCursor::setPos(FEdit->mapToGlobal(Centre));
  // The real cursor was placed on the zone first, since the tracking looks at its position and not
  // only at mouse events. Events are processed before each check so that anything posted has been
  // delivered.
  EnvoyerSouris(FEdit, QEvent::MouseButtonPress, Centre);
  QApplication::processEvents();
  EXPECT_EQ(Evenements.join(u','), u"appui"_s);
  EnvoyerSouris(FEdit, QEvent::MouseButtonRelease, Centre);
  QApplication::processEvents();
  EXPECT_EQ(Evenements.join(u','), u"appui,relâchement"_s);

  // Pressed, then the cursor leaves the press point.
  Evenements.clear();
  EnvoyerSouris(FEdit, QEvent::MouseButtonPress, Centre);
  QApplication::processEvents();
  // The cursor has not moved, so this tick must not report a release.
  FEdit->Tic();
  EXPECT_EQ(Evenements.join(u','), u"appui"_s);
  QCursor::setPos(FEdit->mapToGlobal(Centre) + QPoint(40, 0));
  // No release event is sent here. The tick finds the cursor 40 pixels away from the press point
  // and reports the release by itself.
  FEdit->Tic();
  EXPECT_EQ(Evenements.join(u','), u"appui,relâchement"_s);

  // A press on the text leaves the zone alone.
  Evenements.clear();
  EnvoyerSouris(FEdit, QEvent::MouseButtonPress, QPoint(1, 1));
  QApplication::processEvents();
  EXPECT_TRUE(Evenements.isEmpty());

  FEdit->SupprimerZoneLaterale();
  EXPECT_EQ(FEdit->GetZoneTexte().Width(), LargeurSansZone);
}

TEST_F(TEssaiZvEdit, TransformerEnLibelleUneSeuleFois) {
  const Integer Haut = FEdit->Top();
  FEdit->TransformerEnLibelle();
  // The second call must change nothing: the edit moves down by 3 pixels once, not by 6.
  FEdit->TransformerEnLibelle();
  EXPECT_TRUE(FEdit->GetReadOnly());
  EXPECT_EQ(FEdit->Top(), Haut + 3);
  EXPECT_EQ(FEdit->GetZoneTexte().Left, 0);
}

TEST(InfoTipWindow, PlaceeADroiteOuAuDessusDuPoint) {
  ApplicationWidgets();
  // Created without a control and given its monitor rectangle, so the placement does not depend on
  // the real screen.
  TPossede<TInfoTipWindow> Bulle(TInfoTipWindow::CreateAvecControle(nullptr));
  const TRect Moniteur = Rect(0, 0, 800, 600);
  const TRect AuPoint = Bulle->DisplayHint(u"Texte refusé"_s, Moniteur, {100, 100});
  EXPECT_EQ(AuPoint.TopLeft(), (TPoint{100, 100}));
  EXPECT_LE(AuPoint.Width(), 250);
  // At x = 790 only 10 pixels remain on the monitor, too few for the text. The bubble goes above
  // the point, its bottom at y = 100, and is drawn back to end within 800.
  const TRect AuBord = Bulle->DisplayHint(u"Texte refusé"_s, Moniteur, {790, 100});
  EXPECT_EQ(AuBord.Top, 100 - AuBord.Height());
  EXPECT_LE(AuBord.Right, 800);
  // Thirty words do not fit on one line of 250 pixels, so the bubble wraps and grows in height.
  // Its width may exceed the text limit by up to 6 pixels.
  const TRect Long = Bulle->DisplayHint(QString(u"mot "_s).repeated(30), Moniteur, {10, 10});
  EXPECT_LE(Long.Width(), 250 + 6);
  EXPECT_GT(Long.Height(), AuPoint.Height());
}
