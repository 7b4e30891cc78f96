/*
 * Drives the print preview through its controls: zoom, navigation, thumbnails, envelope frame,
 * dragging, remembered settings and sending to a target. The fixture owns a report and a window. A
 * test sets the report's options and target first, then Montrer adds the rows, lays out the pages
 * and opens the window over them. The outcome is read from the window, the report, the target's
 * options or the files written. The window has to go before the report's pages, an order kept by
 * TearDown and by the tests that open several previews.
 */
#include "impression/fenetres/apercu/FicheImp_Apercu.h"

#include "impression/cibles/CibleRapportImprimante.h"
#include "impression/cibles/CibleRapportMailEva.h"
#include "impression/cibles/CibleRapportPDF.h"
#include "impression/fenetres/ZvImage.h"
#include "impression/fenetres/apercu/FicheImp_ApercuConfiguration.h"

#include "controles/controles/ZvComCtrls.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "listes/listes/composant/CurseurTri.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/NorvikListe.h"

#include "support/ApplicationWidgets.h"
#include "support/DossierTemporaire.h"
#include "support/Environnement.h"
#include "support/ImprimablesEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/PdfEssai.h"
#include "support/ProgressionEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "application/ListePersistanceParametresApplicatif.h"
#include "messagerie/fenetres/FicheParametresInternet.h"
#include "messagerie/fenetres/ImplAncienEditeurParametresEmails.h"
#include "messagerie/fenetres/UtilitaireCP_ConnexionSMTP.h"
#include "courrier/stockage/StockageParametresInternet.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/threads/AttenteBloquante.h"
#include "plateforme/ALaSortie.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QTimer>

namespace {

using enum TypeCibleRapport;

// Postal mail that sends nothing: only its pages and its double-sided printing matter here.
class TCibleCourrierEssai final : public TCibleRapportMailEva {
  NORVIK_CLASSE(TCibleCourrierEssai, TCibleRapportMailEva);

  explicit TCibleCourrierEssai(TRapport& ARapport) : TCibleRapportMailEva(ARapport) { SetAvecMargesMaileva(true); }

  void EnvoyerDiffere(IProgression*) override {}

protected:
  // Being protected, it keeps a test from declaring the target as a local variable or deleting it
  // directly.
  ~TCibleCourrierEssai() override = default;
  String GetIdPliProduit(Cardinal, const TypeDestinataireMaileva&) override { return String(); }
  void SignalerRefus(const String&, TypeRefusEnvoiVersMaileva) override {}
  void TransmettreFichiersXML(const std::map<String, QByteArray>&) override {}
  // Answers that nothing was sent, in line with PeutEnvoyer below.
  bool Envoyer() override { return false; }
  Integer GetIdLettreEnvoyee(Cardinal) override { return 0; }
  String GetNomLettre(Cardinal) override { return String(); }
  bool PeutEnvoyer() override { return false; }
  std::vector<TypeDestinataireImpressionCourrier> GetDestinatairesDejaEnvoyes() override { return {}; }
};

// A preview shown without modal loop, 900 × 700, over a report of one document whose pages hold one row each.
class Apercu : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    TEssaiDossierTemporaire::SetUp();
    ApplicationWidgets();
    // The orientation is read when the pages are laid out, so a test that wants another one
    // changes it before calling Montrer.
    FRapport->Options().Orientation = TPrinterOrientation::poPortrait;
  }
  void TearDown() override {
    // The window is dropped first because it displays the report's pages. They are then released
    // only if some remain: a test may have done so already, or never have made any.
    FFiche = TPossede<TFicheApercuImp>();
    if (FRapport->NumeroDernierePage() > 0) FRapport->LibererApercu();
  }

  // Puts the target in the report's list and makes it the current one. A test that needs a current
  // target absent from the list makes the two calls itself.
  TCibleRapport& Cible(TCibleRapport* ACible, TypeCibleRapport AType) {
    FRapport->ListeCibles().AjouterCible(ACible, AType);
    FRapport->SetCibleRapport(ACible, AType);
    return *ACible;
  }
  TFicheApercuImp& Montrer(Integer ANombrePages, TypeCibleRapport AType = impCiblePDF) {
    // A target chosen by the test beforehand is kept. The PDF one is only a default, created when
    // the report has none.
    if (!FRapport->GetCibleRapport()) Cible(Creer<TCibleRapportPDF>(*FRapport), AType);
    QStringList Lignes;
    for (Integer I = 1; I <= ANombrePages; ++I)
      Lignes << u"Ligne %1"_s.arg(I);
    // A row of 20 cm leaves no room for a second one on a portrait A4 sheet of 29.7 cm, so the
    // number of rows is the number of pages.
    Creer<TImprimableTableau>(*FRapport, Lignes)->HauteurLigneCm = 20;
    // The pages must exist before SetRapport, which does not take a report without pages.
    FRapport->LancerApercu();
    FFiche = TPossede<TFicheApercuImp>(new TFicheApercuImp(nullptr));
    FFiche->SetRapport(FRapport.get());
    FFiche->SetTypeCible(AType);
    // A fixed size keeps the fitted zooms and the scroll ranges the same from one test to the
    // next. It is set before Show, which may replace it with a saved placement.
    FFiche->SetBounds(0, 0, 900, 700);
    FFiche->Show();
    return *FFiche;
  }
  bool Actif(TControl* AControle) const { return AControle->GetEnabled(); }

  // Without printer the pages are at 600 pixels per inch.
  const TVariableEnvironnement FCups{"CUPS_SERVER", "/nonexistent/cups.sock"};
  // Members are built in order and destroyed in reverse: the report is created once the printer
  // server variable is set, and the window below is destroyed before the report it shows.
  std::unique_ptr<TRapport> FRapport = std::make_unique<TRapport>();
  TPossede<TFicheApercuImp> FFiche;
};

TEST_F(Apercu, PasDeZoomDesBoutonsEtDeLaSaisie) {
  TFicheApercuImp& Fiche = Montrer(1);
  // In these cases a button goes to the next multiple of 20 instead of adding a fixed amount: 230
  // goes up to 240, and 30 goes down to 20, not to 10. The ends are 20 and 240, where the button
  // leading further is disabled.
  const struct {
    Integer Depart;
    bool Plus;
    Integer Attendu;
    bool PlusActif;
    bool MoinsActif;
  } Cas[] = {{230, true, 240, false, true}, {200, true, 220, true, true}, {220, true, 240, false, true},
             {60, false, 40, true, true},   {40, false, 20, true, false}, {30, false, 20, true, false},
             {100, true, 120, true, true}};
  for (const auto& LCas : Cas) {
    Fiche.EditZoom->SetValue(LCas.Depart);
    // Makes sure the typed zoom has been applied, or the click would start from another value.
    ASSERT_EQ(Fiche.GetZoom(), LCas.Depart);
    (LCas.Plus ? Fiche.BoutonZoomPlus : Fiche.BoutonZoomMoins)->Click();
    EXPECT_EQ(Fiche.GetZoom(), LCas.Attendu) << LCas.Depart;
    EXPECT_EQ(Fiche.EditZoom->GetValue(), LCas.Attendu) << LCas.Depart;
    EXPECT_EQ(Actif(Fiche.BoutonZoomPlus), LCas.PlusActif) << LCas.Depart;
    EXPECT_EQ(Actif(Fiche.BoutonZoomMoins), LCas.MoinsActif) << LCas.Depart;
    EXPECT_EQ(Fiche.ListeMiniatures->GetLibelleExtraction().Caption(), String::number(LCas.Attendu) + u'%');
  }
  // Typed beyond the edit's maximum.
  Fiche.EditZoom->SetText(u"250"_s);
  // 250 is brought back to 240.
  EXPECT_EQ(Fiche.GetZoom(), 240);
  // The wheel with Ctrl steps as the buttons do.
  Fiche.ZoomerParMolette(-120);
  // One notch down takes 240 to 220.
  EXPECT_EQ(Fiche.GetZoom(), 220);
}

TEST_F(Apercu, LaPageSuitLeZoom) {
  TFicheApercuImp& Fiche = Montrer(1);
  Fiche.BoutonZoom100->Click();
  EXPECT_TRUE(Fiche.BoutonZoom100->EstEnfonce());
  const TRect A100 = Fiche.GetRectPage();
  // A4 at 96 pixels per inch: 210 × 297 mm.
  EXPECT_NEAR(A100.Width(), 794, 2);
  // 297 / 25.4 × 96 gives 1122.5, as 210 gives 793.7 for the width; the two pixels of tolerance
  // absorb the rounding.
  EXPECT_NEAR(A100.Height(), 1123, 2);
  Fiche.EditZoom->SetValue(50);
  EXPECT_FALSE(Fiche.BoutonZoom100->EstEnfonce());
  EXPECT_NEAR(Fiche.GetRectPage().Width(), 397, 2);
  // The picture goes 10 pixels past the right edge of the page.
  EXPECT_EQ(Fiche.Image1->Width(), Fiche.GetRectPage().Right + 10);
  // The fitted page is whole in the box, and no more than one percent short of it.
  Fiche.BoutonZoomAjuste->Click();
  const TRect Boite = Fiche.SBApercu->ClientRect();
  EXPECT_TRUE(Fiche.BoutonZoomAjuste->EstEnfonce());
  EXPECT_LE(Fiche.GetRectPage().Height(), Boite.Height());
  // The page enlarged by about two percent must exceed the box less 22 pixels, so a fit that is
  // too small fails. For a box 600 pixels high, the heights accepted run from 568 to 600.
  EXPECT_GT(Fiche.GetRectPage().Height() * 100 / 98, Boite.Height() - 22);
  Fiche.BoutonZoomLargeur->Click();
  EXPECT_LE(Fiche.GetRectPage().Width(), Boite.Width());
  EXPECT_GT(Fiche.GetRectPage().Width() * 100 / 98, Boite.Width() - 22);
  // A picture smaller than the box is centred in it.
  Fiche.EditZoom->SetValue(20);
  EXPECT_EQ(Fiche.Image1->Left(), (Fiche.SBApercu->ClientRect().Width() - Fiche.Image1->Width()) / 2);
}

TEST_F(Apercu, Navigation) {
  TFicheApercuImp& Fiche = Montrer(12);
  // The states are listed in the order first, previous, next, last, which is also the order of the
  // expected vectors.
  const auto Etat = [&] {
    return std::vector<bool>{Actif(Fiche.BoutonPremierePage), Actif(Fiche.BoutonPagePrec), Actif(Fiche.BoutonPageSuiv),
                             Actif(Fiche.BoutonDernierePage)};
  };
  // The steps follow one another in the same window. The two clicks past an end fall on a disabled
  // button and must leave the page where it is.
  const struct {
    const char* Action;
    TControl* Bouton;
    Integer Page;
    std::vector<bool> Actifs;
  } Etapes[] = {{"suivante", Fiche.BoutonPageSuiv, 2, {true, true, true, true}},
                {"dernière", Fiche.BoutonDernierePage, 12, {true, true, false, false}},
                {"suivante après la dernière", Fiche.BoutonPageSuiv, 12, {true, true, false, false}},
                {"précédente", Fiche.BoutonPagePrec, 11, {true, true, true, true}},
                {"première", Fiche.BoutonPremierePage, 1, {false, false, true, true}},
                {"précédente avant la première", Fiche.BoutonPagePrec, 1, {false, false, true, true}}};
  EXPECT_EQ(Fiche.GetPageCourante(), 1);
  EXPECT_EQ(Etat(), (std::vector<bool>{false, false, true, true}));
  for (const auto& LEtape : Etapes) {
    LEtape.Bouton->Click();
    EXPECT_EQ(Fiche.GetPageCourante(), LEtape.Page) << LEtape.Action;
    EXPECT_EQ(Etat(), LEtape.Actifs) << LEtape.Action;
    EXPECT_EQ(Fiche.EditPage->GetValue(), LEtape.Page) << LEtape.Action;
    // The selected line equals the page number, so it counts from 1, whereas the rows given to
    // CellRect count from 0: row 6 further down is page 7.
    EXPECT_EQ(Fiche.ListeMiniatures->GetListe()->GetLigneSelectionnee(1), Cardinal(LEtape.Page)) << LEtape.Action;
  }
  Fiche.EditPage->SetValue(3);
  EXPECT_EQ(Fiche.GetPageCourante(), 3);
  EXPECT_EQ(Fiche.ListeMiniatures->GetLibelleSelection().Caption(), u"Page 3 sur 12"_s);
  EXPECT_EQ(Fiche.ListeMiniatures->GetRowCount(), 12);
  // A thumbnail clicked shows its page.
  Fiche.ListeMiniatures->SetTopRow(6);
  const TRect Cellule = Fiche.ListeMiniatures->CellRect(0, 6);
  CliquerEn(Fiche.ListeMiniatures->GetListe(), QPoint(Cellule.Left + 20, Cellule.Top + 20));
  EXPECT_EQ(Fiche.GetPageCourante(), 7);
  // Pages that do not exist change nothing.
  for (const Integer Page : {0, 13, -1}) {
    Fiche.AfficherPage(Page, true);
    EXPECT_EQ(Fiche.GetPageCourante(), 7);
  }
}

// The page shown is framed in the accent colour among the thumbnails.
TEST_F(Apercu, MiniatureDeLaPageAffichee) {
  TFicheApercuImp& Fiche = Montrer(3);
  TNorvikListe* const Grille = Fiche.ListeMiniatures->GetListe();
  // Counts the pixels of a row that have exactly the accent colour. The grid is captured again at
  // each call, so the count reflects the last click. The validity test skips the part of a cell
  // that lies outside the captured image.
  const auto PixelsAccent = [&](Integer ARow) {
    const QImage Image = Grille->grab().toImage();
    const TRect Cellule = Fiche.ListeMiniatures->CellRect(0, ARow);
    const QColor Accent(0x01, 0x75, 0xE4);
    Integer Nombre = 0;
    for (Integer Y = Cellule.Top; Y < Cellule.Bottom; ++Y)
      for (Integer X = Cellule.Left; X < Cellule.Right; ++X)
        if (Image.valid(X, Y) && Image.pixelColor(X, Y) == Accent) ++Nombre;
    return Nombre;
  };
  // The threshold only asks for a clearly visible frame and leaves its thickness free, while a row
  // that is not shown must have no such pixel at all.
  EXPECT_GT(PixelsAccent(0), 100);
  EXPECT_EQ(PixelsAccent(1), 0);
  Fiche.BoutonPageSuiv->Click();
  EXPECT_EQ(PixelsAccent(0), 0);
  EXPECT_GT(PixelsAccent(1), 100);
}

TEST_F(Apercu, UnePageSansNavigation) {
  TFicheApercuImp& Fiche = Montrer(1);
  // Page 1 is both the first and the last, so neither direction is open.
  for (TControl* const Bouton : std::initializer_list<TControl*>{Fiche.BoutonPremierePage, Fiche.BoutonPagePrec,
                                                                 Fiche.BoutonPageSuiv, Fiche.BoutonDernierePage})
    EXPECT_FALSE(Actif(Bouton)) << Bouton->GetName().toStdString();
}

TEST_F(Apercu, CaptionsSelonLaCible) {
  // The title and the button vary separately: a mail target has the printing title with its own
  // button, and postal mail has the generation title with "Envoyer". The calendar type gets the
  // same captions as the printer.
  const struct {
    TypeCibleRapport Type;
    const char16_t* Titre;
    const char16_t* Bouton;
  } Cas[] = {{impCibleImprimante, u"Aperçu avant impression", u"Imprimer"},
             {impCibleMail, u"Aperçu avant impression", u"Imprimer/Mailer"},
             {impCiblePDF, u"Aperçu avant génération", u"Générer"},
             {impCiblePublication, u"Aperçu avant génération", u"Générer"},
             {impCibleMaileva, u"Aperçu avant génération", u"Envoyer"},
             {impCibleICAL, u"Aperçu avant impression", u"Imprimer"}};
  for (const auto& LCas : Cas) {
    // The captions depend on the type alone, so the window needs no report and is never shown.
    const TPossede<TFicheApercuImp> Fiche(new TFicheApercuImp(nullptr));
    Fiche->SetTypeCible(LCas.Type);
    EXPECT_EQ(Fiche->GetCaption(), QString::fromUtf16(LCas.Titre)) << int(LCas.Type);
    EXPECT_EQ(Fiche->BoutonImprimer->GetCaption(), QString::fromUtf16(LCas.Bouton)) << int(LCas.Type);
  }
}

TEST_F(Apercu, SansRapportRienAAfficher) {
  // Set up first, so that the message raised by Afficher is recorded, as its text and its title
  // joined by a bar.
  const TJournalMessages Messages;
  const TPossede<TFicheApercuImp> Fiche(new TFicheApercuImp(nullptr));
  // A report without pages is not taken either.
  Cible(Creer<TCibleRapportPDF>(*FRapport), impCiblePDF);
  // The report has a target but no row, and LancerApercu was not run. It is refused, GetRapport
  // stays null, and Afficher then returns false with a message.
  Fiche->SetRapport(FRapport.get());
  EXPECT_EQ(Fiche->GetRapport(), nullptr);
  EXPECT_FALSE(Fiche->Afficher());
  EXPECT_EQ(Messages.Journal, QStringList{u"Impossible d'afficher l'aperçu, une erreur s'est produite. | "
                                          u"Aperçu impossible"_s});
}

// The envelope window shows on the first page of a portrait letter of at most five sheets.
TEST_F(Apercu, CadreEnveloppe) {
  // The limit counts sheets, not pages. Printed on both sides, 10 pages make five sheets and keep
  // the frame, while 11 need a sixth and lose it; on one side the change comes between 5 and 6.
  // The last case has few enough pages but no postal target.
  const struct {
    Integer Pages;
    bool RectoVerso;
    bool Courrier;
    bool Cadre;
  } Cas[] = {{5, false, true, true},
             {6, false, true, false},
             {10, true, true, true},
             {11, true, true, false},
             {3, false, false, false}};
  for (const auto& LCas : Cas) {
    // Called by hand to release the previous case's window and pages before its report is
    // replaced.
    TearDown();
    FRapport = std::make_unique<TRapport>();
    // The new report does not have the orientation that SetUp gave to the former one.
    FRapport->Options().Orientation = TPrinterOrientation::poPortrait;
    if (LCas.Courrier) {
      auto* const Courrier = Creer<TCibleCourrierEssai>(*FRapport);
      // Set before Montrer, because the number of sheets depends on it.
      Courrier->RectoVerso = LCas.RectoVerso;
      Cible(Courrier, impCibleMaileva);
    } else {
      Cible(Creer<TCibleRapportPDF>(*FRapport), impCiblePDF);
    }
    TFicheApercuImp& Fiche = Montrer(LCas.Pages, LCas.Courrier ? impCibleMaileva : impCiblePDF);
    // At 100 % a millimetre on the sheet is 96 / 25.4 pixels, which ties the expected positions to
    // measures on paper.
    Fiche.BoutonZoom100->Click();
    EXPECT_EQ(!Fiche.GetRectCadreEnveloppe().IsEmpty(), LCas.Cadre) << LCas.Pages;
    if (LCas.Cadre) {
      // 105 to 209 mm across and 39 to 82 mm down the sheet, at 96 pixels per inch.
      const TRect Page = Fiche.GetRectPage();
      const TRect Cadre = Fiche.GetRectCadreEnveloppe();
      // Measured from the corner of the page, as the page itself does not start at the picture's
      // origin. 105 mm gives 396.9 pixels and 209 mm gives 789.9; down the sheet, 39 mm gives
      // 147.4 and 82 mm gives 309.9.
      EXPECT_NEAR(Cadre.Left - Page.Left, 397, 1);
      EXPECT_NEAR(Cadre.Right - Page.Left, 790, 1);
      EXPECT_NEAR(Cadre.Top - Page.Top, 147, 1);
      EXPECT_NEAR(Cadre.Bottom - Page.Top, 310, 1);
      // Not on the next page.
      Fiche.BoutonPageSuiv->Click();
      EXPECT_TRUE(Fiche.GetRectCadreEnveloppe().IsEmpty());
    }
  }
}

TEST_F(Apercu, GlisserLaPageDefile) {
  TFicheApercuImp& Fiche = Montrer(1);
  // At 240 % the page is about 1905 pixels wide, more than the window's 900, so there is something
  // to scroll.
  Fiche.EditZoom->SetValue(240);
  ASSERT_TRUE(Fiche.SBApercu->BarreHorizontaleVisible());
  EXPECT_EQ(Fiche.Image1->GetCursor(), crSizeAll);
  const Integer Depart = Fiche.SBApercu->GetPositionHorizontale();
  Fiche.DebuterDeplacement(Point(100, 100));
  Fiche.Deplacer(Point(130, 100));
  // The position grows by the distance the mouse has covered to the right, 130 - 100 = 30.
  EXPECT_EQ(Fiche.SBApercu->GetPositionHorizontale(), Depart + 30);
  // Never beyond the range.
  Fiche.Deplacer(Point(100'000, 100'000));
  // A move far too long stops at the end of the range; going 100 pixels further must then change
  // nothing.
  const Integer Fin = Fiche.SBApercu->GetPositionHorizontale();
  Fiche.Deplacer(Point(100'100, 100'000));
  EXPECT_EQ(Fiche.SBApercu->GetPositionHorizontale(), Fin);
  Fiche.Deplacer(Point(-100'000, -100'000));
  EXPECT_EQ(Fiche.SBApercu->GetPositionHorizontale(), 0);
  EXPECT_EQ(Fiche.SBApercu->GetPositionVerticale(), 0);
  // Released, the mouse moves nothing.
  Fiche.TerminerDeplacement();
  Fiche.Deplacer(Point(-99'000, -99'000));
  EXPECT_EQ(Fiche.SBApercu->GetPositionHorizontale(), 0);
  // Small enough for the box: no bar, the plain cursor.
  Fiche.EditZoom->SetValue(20);
  EXPECT_EQ(Fiche.Image1->GetCursor(), crDefault);
}

TEST_F(Apercu, LeZoomEstGardeParOrientation) {
  // The zoom is stored in the report's options before the window opens, and is the one it starts
  // with. One step up makes 80, found in the options after closing for portrait only; landscape
  // keeps its 100.
  FRapport->Options().SetZoomApercu(TPrinterOrientation::poPortrait, 60);
  TFicheApercuImp& Fiche = Montrer(2);
  EXPECT_EQ(Fiche.GetZoom(), 60);
  Fiche.BoutonZoomPlus->Click();
  Fiche.Close();
  EXPECT_EQ(FRapport->Options().GetZoomApercu(TPrinterOrientation::poPortrait), 80);
  EXPECT_EQ(FRapport->Options().GetZoomApercu(TPrinterOrientation::poLandscape), 100);
}

// The window's size comes back for the next preview of the same orientation, from the user's registry.
TEST_F(Apercu, PlacementGardeParOrientation) {
  // Declared before the first window and alive until the end of the test, since a size saved by
  // one preview has to be found by the next.
  const TEnvironnementPrive Environnement;
  TFicheApercuImp& Premiere = Montrer(2);
  Premiere.SetBounds(Premiere.Left(), Premiere.Top(), 640, 480);
  Premiere.Close();
  // The window goes first, then the pages, so that Montrer can lay out the report again. The
  // reference Premiere must not be used from here on.
  FFiche = TPossede<TFicheApercuImp>();
  FRapport->LibererApercu();
  TFicheApercuImp& Portrait = Montrer(2);
  // Montrer asked for 900 × 700 before showing the window, so finding 640 here means that the
  // saved placement is applied over it.
  EXPECT_EQ(Portrait.Width(), 640);
  EXPECT_EQ(Portrait.Height(), 480);
  Portrait.Close();
  FFiche = TPossede<TFicheApercuImp>();
  FRapport->LibererApercu();
  FRapport->Options().Orientation = TPrinterOrientation::poLandscape;
  // Landscape has its own placement: none saved yet.
  EXPECT_NE(Montrer(2).Width(), 640);
}

// The send button hands the preview's pages to the target: here a PDF of the pages in the range.
TEST_F(Apercu, EnvoiALaCible) {
  auto* const Pdf = Creer<TCibleRapportPDF>(*FRapport);
  Cible(Pdf, impCiblePDF);
  const QString Dossier = Chemin(u"sortie"_s);
  ASSERT_TRUE(QDir().mkpath(Dossier));
  Pdf->GetOptionsFichierPDF().SetRepertoire(Dossier);
  // Without this the target would open a dialog to ask for the folder, and the click on the button
  // would wait for an answer.
  Pdf->GetOptionsFichierPDF().SetConfirmationRepertoire(false);
  FRapport->Options().NomDuJob = u"Essai"_s;
  TFicheApercuImp& Fiche = Montrer(4);
  EXPECT_FALSE(Fiche.BoutonOutilImpression->GetVisible());
  Fiche.BoutonImprimer->Click();
  EXPECT_EQ(Fiche.GetModalResult(), mrOk);
  const QStringList Fichiers = QDir(Dossier).entryList({u"*.pdf"_s});
  // One file for the whole report; its four pages show that the range is the full one when the
  // user has not narrowed it.
  ASSERT_EQ(Fichiers.size(), 1);
  EXPECT_EQ(InfosPdf(QDir(Dossier).filePath(Fichiers[0])).value(u"Pages"_s), u"4"_s);
}

// The PDF target sent from the preview asks where to save and the password with the progress window hidden,
// then shows it again for the files.
TEST_F(Apercu, CiblePdfQuestionsSansProgression) {
  const IRef<TProgressionEssai> Progression = Creer<TProgressionEssai>();
  // Given to the report before the preview opens, so that the sending uses this window, which
  // records when it is shown.
  FRapport->SetProgression(Progression.Get());
  auto* const Pdf = Creer<TCibleRapportPDF>(*FRapport);
  Cible(Pdf, impCiblePDF);
  const QString Dossier = Chemin(u"sortie"_s);
  ASSERT_TRUE(QDir().mkpath(Dossier));
  TOptionsCiblePDF& Options = Pdf->GetOptionsFichierPDF();
  Options.SetRepertoire(Dossier);
  Options.SetConfirmationRepertoire(true);
  // These two options lead to the password question. The password typed there is needed at the end
  // of the test to read the file.
  Options.SetPDFProtegeParMdp(true);
  Options.SetPDFModifiable(false);
  // The job's name becomes the name of the file, Essai.pdf.
  FRapport->Options().NomDuJob = u"Essai"_s;
  TFicheApercuImp& Fiche = Montrer(2);
  // Each question answered, with whether the progress window was shown over it.
  QStringList Questions;
  // The dialogs open inside the click below, which returns only when they are closed. The answers
  // therefore come from a timer, which keeps firing in the event loops that the dialogs run.
  QTimer Reponse;
  QObject::connect(&Reponse, &QTimer::timeout, [&] {
    for (QWidget* const Fenetre : QApplication::topLevelWidgets()) {
      if (!Fenetre->isVisible()) continue;
      // If the progress window is still shown, the recorded text gets a suffix and no longer
      // matches the expected list.
      const QString Affichage = Progression->Affiche ? u" sous la progression"_s : QString();
      if (auto* const Dialogue = qobject_cast<QFileDialog*>(Fenetre)) {
        Questions << u"enregistrement"_s + Affichage;
        Dialogue->setDirectory(Dossier);
        // QFileDialog redeclares accept as protected, so it is called through the base class,
        // where it is public. The call is virtual and still runs the file dialog's own version.
        static_cast<QDialog*>(Dialogue)->accept();
      } else if (auto* const Saisie = qobject_cast<QInputDialog*>(Fenetre)) {
        Questions << u"mot de passe"_s + Affichage;
        Saisie->setTextValue(u"secret"_s);
        Saisie->accept();
      }
    }
  });
  Reponse.start(10);
  Fiche.BoutonImprimer->Click();
  Reponse.stop();
  // Each question came once, the folder before the password, and without the suffix.
  EXPECT_EQ(Questions, (QStringList{u"enregistrement"_s, u"mot de passe"_s}));
  // Shown by the preview, then again by the target after its questions; hidden at the end.
  EXPECT_EQ(Progression->NombreAffichages, 2);
  EXPECT_FALSE(Progression->Affiche);
  // Reading the page count with the password also shows that the file was written under the job's
  // name.
  EXPECT_EQ(InfosPdf(QDir(Dossier).filePath(u"Essai.pdf"_s), u"secret"_s).value(u"Pages"_s), u"2"_s);
}

// The pages and copies chosen for the printer: the range is kept for the sending, the copies go to the
// options of the current printer target, which the report's own list need not hold.
TEST_F(Apercu, PagesEtCopiesPourLImprimante) {
  const TJournalMessages Messages;
  TBoucleApplication Boucle;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                      IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
  // Takes the extension away even if the test ends early. Declared after Boucle, it runs before
  // that loop is destroyed, so no extension is left referring to it.
  const TALaSortie Retirer([] { TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID); });
  // This list belongs to the test, not to the report. The report knows the target only as its
  // current one, which is why the window and pages are released by hand at the end.
  TListeCibleRapport Cibles;
  auto* const Imprimante = Creer<TCibleRapportImprimante>(*FRapport);
  Cibles.AjouterCible(Imprimante, impCibleImprimante);
  FRapport->SetCibleRapport(Imprimante, impCibleImprimante);
  // The report's list holds another printer target, which the button must leave alone.
  auto* const Autre = Creer<TCibleRapportImprimante>(*FRapport);
  FRapport->ListeCibles().AjouterCible(Autre, impCibleImprimante);
  // The two numbers differ to tell the targets apart: 2 must be proposed and replaced by 4, while
  // 9 must stay.
  Imprimante->GetOptionsImprimante().SetNbCopies(2);
  Autre->GetOptionsImprimante().SetNbCopies(9);
  TFicheApercuImp& Fiche = Montrer(6, impCibleImprimante);
  // Goes to page 2, which the configuration window must name as the current page.
  Fiche.BoutonPageSuiv->Click();
  // Registered before the click, because the configuration window is modal and the click returns
  // only once it is closed.
  QuandModaleOuverte<TFicheApercuImpConfiguration>([](TFicheApercuImpConfiguration& AConfiguration) {
    EXPECT_EQ(AConfiguration.DocumentImprime().GetNombrePage(), 6);
    EXPECT_EQ(AConfiguration.RadioBoutonPageEnCours->GetCaption(), u"Page courante (n°2)"_s);
    EXPECT_EQ(AConfiguration.EditNombreCopies->GetText(), u"2"_s);
    AConfiguration.EditPremierePageImp->SetText(u"3"_s);
    AConfiguration.EditDernierePageImp->SetText(u"5"_s);
    // Checked after both edits are filled, since the button reads them at the moment it is chosen.
    AConfiguration.RadioBoutonPagesChoisies->SetChecked(true);
    AConfiguration.EditNombreCopies->SetText(u"4"_s);
    // The number of copies is taken when the edit is left, so setting the text would not be
    // enough.
    AConfiguration.EditNombreCopies->OnExit(nullptr);
    AConfiguration.BoutonFermer->Click();
  });
  EXPECT_TRUE(Fiche.BoutonOutilImpression->GetVisible());
  Fiche.BoutonOutilImpression->Click();
  // The range and the copies come back to the preview although the window was closed without
  // printing.
  EXPECT_EQ(Fiche.GetPremierePageImp(), 3);
  EXPECT_EQ(Fiche.GetDernierePageImp(), 5);
  EXPECT_EQ(Imprimante->GetOptionsImprimante().GetNbCopies(), 4);
  EXPECT_EQ(Autre->GetOptionsImprimante().GetNbCopies(), 9);
  // Closed without printing: the preview stays open.
  EXPECT_EQ(Fiche.GetModalResult(), mrNone);
  // The preview's pages go before the target held by this test.
  FFiche = TPossede<TFicheApercuImp>();
  FRapport->LibererApercu();
}

TEST_F(Apercu, SortieInterdite) {
  // The ban is set before the window opens, and the send button is then disabled from the start.
  FRapport->Options().InterdireSortie = true;
  TFicheApercuImp& Fiche = Montrer(2);
  EXPECT_FALSE(Fiche.BoutonImprimer->GetEnabled());
}

}  // namespace

// A mail target whose SMTP settings stay incomplete, the editor cancelled: nothing is sent, the pages are kept
// and the preview closes as cancelled.
TEST_F(Apercu, ParametresSmtpIncompletsRienNEstEnvoye) {
  TBoucleApplication Boucle;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                      IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
  const IRef<IInformationApplication> Information =
      Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
                                     TypeVersion::Create({2026, 256}), TypePlateforme::win64,
                                     TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune);
  const IRef<ISurchargeRepertoiresWindows> Surcharges(Creer<TSurchargeRepertoireWindows>());
  // Redirects the common data folder to the test's temporary folder before the storage of settings
  // is built.
  Surcharges->AjouterSurcharge(SurchargeDonneesCommunes, Chemin(u"donnees"_s));
  const IRef<IAttente> Attente{new TAttenteBloquante};
  // Option 4: this console sends, so the settings must be complete.
  const IRef<TStockageParametresInternet> Stockage = Creer<TStockageParametresInternet>(
      TypeGenreStockageParametresInternet::gspFichierParametres, OptionStockageSansEnvoiParLeServeur, Information,
      Creer<TDossierSpecial>(Information, nullptr, Surcharges.Get()), nullptr, Attente,
      Creer<TListePersistanceParametresApplicatif>(), nullptr);
  // This editor is the one whose window is cancelled further down.
  Stockage->SetEditeurParametresEMails(
      Creer<TAncienEditeurParametresEmails>(nullptr, Information, nullptr, Attente, 1, nullptr));
  // Nothing hands the storage to the report or to the window: registering it here is how the
  // sending comes to find it.
  TSingletonDictionnaireExtensions::AjouterExtensions({IStockageParametresInternet::IID},
                                                      IRef<IStockageParametresInternet>(Stockage));
  // Both extensions are removed even when an assertion leaves the test early, and before Boucle,
  // declared above, is destroyed.
  const TALaSortie Retrait([] {
    TSingletonDictionnaireExtensions::SupprimerExtension(IStockageParametresInternet::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
  });
  TJournalMessages Messages;
  auto* const Pdf = Creer<TCibleRapportPDF>(*FRapport);
  // The target writes PDF files but is registered under the mail type, which makes the preview
  // follow the mail path and ask for the SMTP settings.
  Cible(Pdf, impCibleMail);
  const QString Sortie = Chemin(u"sortie"_s);
  ASSERT_TRUE(QDir().mkpath(Sortie));
  Pdf->GetOptionsFichierPDF().SetRepertoire(Sortie);
  Pdf->GetOptionsFichierPDF().SetConfirmationRepertoire(false);
  TFicheApercuImp& Fiche = Montrer(2, impCibleMail);
  // Has to be in place before the click, which opens the settings window and waits for it to
  // close.
  QuandModaleOuverte<TFicheParametresInternet>([](TFicheParametresInternet& AFiche) { AFiche.BtnAnnuler().Click(); });
  Fiche.BoutonImprimer->Click();
  // A single message is expected, with nothing after the bar because its title is empty.
  EXPECT_EQ(Messages.Journal, QStringList{UtilitaireCP_ConnexionSMTP_RS_ACompleter.Chaine() + u" | "_s});
  EXPECT_EQ(Fiche.GetModalResult(), mrCancel);
  EXPECT_TRUE(QDir(Sortie).entryList({u"*.pdf"_s}).isEmpty());
  // The report still has its two pages after the cancelled sending; TearDown releases them.
  EXPECT_EQ(FRapport->NumeroDernierePage(), 2);
}
