#include "fenetres/fenetres/ZvForm.h"

#include "fenetres/fenetres/ZvPanelTitre.h"
#include "graphisme/fondation/CouleursTheme.h"

#include "vcl/composants/RechercheGlobale.h"
#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"

#include "noyau/interfaces/I_MonsieurFiche.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include "support/BoucleApplicationEssai.h"
#include "support/BoucleQtTest.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>

namespace {

using enum TypeAjustementZone;

// Stands for the form manager, which shows help pages.
class TAideEssai final : public TImplemente<TObjetInterfacable, IMonsieurFiche> {
  NORVIK_CLASSE(TAideEssai, TObjetInterfacable);
  TAideEssai() : TImplemente(true) {}
  Integer AfficherAide(const String& AIdentifiant) override {
    Cles << AIdentifiant;
    return 0;
  }
  String GetTitreAide(const String&) override { return String(); }
  QStringList Cles;
};

class ZvForm : public TEssaiBoucleApplication {
protected:
  void TearDown() override {
    Application().SetMainForm(nullptr);
    for (TZvCustomForm* const Fiche : FFiches)
      Fiche->Free();
    TEssaiBoucleApplication::TearDown();
  }
  TZvCustomForm* Fiche(Integer ALargeur, Integer AHauteur, TComponent* AOwner = nullptr) {
    auto* const Resultat = new TZvCustomForm(AOwner);
    Resultat->SetBounds(10, 10, ALargeur, AHauteur);
    FFiches.insert(FFiches.begin(), Resultat);
    return Resultat;
  }
  // The work area of the offscreen screen.
  static TRect Zone() { return Screen().WorkAreaRect(); }

  std::vector<TZvCustomForm*> FFiches;
};

TEST_F(ZvForm, ValeursParDefaut) {
  TZvCustomForm* const LFiche = Fiche(300, 200);
  EXPECT_TRUE(LFiche->GetKeyPreview());
  EXPECT_EQ(LFiche->GetPosition(), TPosition::poDesigned);
  EXPECT_EQ(LFiche->GetBorderStyle(), TFormBorderStyle::bsSingle);
  EXPECT_EQ(LFiche->Constraints().MinWidth, 100);
  EXPECT_EQ(LFiche->Constraints().MinHeight, 100);
  LFiche->SetBounds(0, 0, 50, 50);
  EXPECT_EQ(LFiche->Width(), 100);
}

// Every form starts on the theme's light background, in the standard font 11 pixels high, which its controls
// take.
TEST_F(ZvForm, FondClairEtPoliceStandard) {
  TZvCustomForm* const LFiche = Fiche(300, 200);
  EXPECT_EQ(LFiche->GetColor(), GetCouleurFondClair());
  EXPECT_EQ(LFiche->Font().GetName(), u"Arial"_s);
  EXPECT_EQ(LFiche->Font().GetHeight(), -11);
  EXPECT_EQ(LFiche->Font().GetColor(), GetCouleurTexte(true));
  auto* const Controle = new TWinControl(LFiche);
  Controle->SetParent(LFiche);
  EXPECT_EQ(Controle->Font().GetHeight(), -11);
}

TEST_F(ZvForm, SetPositionRamene) {
  const std::pair<TPosition, TPosition> Cas[] = {
      {TPosition::poDefault, TPosition::poDesigned},
      {TPosition::poDefaultPosOnly, TPosition::poDesigned},
      {TPosition::poDefaultSizeOnly, TPosition::poDesigned},
      {TPosition::poDesktopCenter, TPosition::poScreenCenter},
      {TPosition::poOwnerFormCenter, TPosition::poOwnerFormCenter},
  };
  TZvCustomForm* const LFiche = Fiche(300, 200);
  for (const auto& [Demandee, Gardee] : Cas) {
    LFiche->SetPosition(Demandee);
    EXPECT_EQ(LFiche->GetPosition(), Gardee);
  }
}

// (Resizeable, SansBordure, Maximiser) → border and maximise button.
TEST_F(ZvForm, ModesDeFenetre) {
  const struct {
    bool Redimensionnable, SansBordure, Maximiser;
    TFormBorderStyle Bordure;
    bool BoutonMaximiser;
  } Cas[] = {
      {false, false, false, TFormBorderStyle::bsSingle, false},
      {true, false, false, TFormBorderStyle::bsSizeable, false},
      {true, false, true, TFormBorderStyle::bsSizeable, true},
      {false, false, true, TFormBorderStyle::bsSingle, false},
      {true, true, true, TFormBorderStyle::bsNone, false},
  };
  for (const auto& LCas : Cas) {
    TZvCustomForm* const LFiche = Fiche(300, 200);
    LFiche->SetSansBordure(LCas.SansBordure);
    LFiche->SetMaximiser(LCas.Maximiser);
    LFiche->SetResizeable(LCas.Redimensionnable);
    EXPECT_EQ(LFiche->GetBorderStyle(), LCas.Bordure);
    if (!LCas.SansBordure) {
      EXPECT_EQ(LFiche->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), LCas.BoutonMaximiser);
    }
    // Setting SansBordure back re-applies Resizeable.
    LFiche->SetSansBordure(false);
    EXPECT_EQ(LFiche->GetBorderStyle(),
              LCas.Redimensionnable ? TFormBorderStyle::bsSizeable : TFormBorderStyle::bsSingle);
  }
}

// A form of 200 × 100 beside a rectangle: left of it and below it when there is room, else right of it or
// above it, else against the nearer edge of the work area.
TEST_F(ZvForm, PlacerAutourDeRect) {
  const TRect Z = Zone();
  const struct {
    TRect Rectangle;
    TPoint Attendu;
  } Cas[] = {
      {Bounds(400, 200, 50, 20), {200, 220}},
      {Bounds(Z.Left + 10, 200, 50, 20), {Z.Left + 60, 220}},
      {Bounds(400, Z.Bottom - 30, 50, 20), {200, Z.Bottom - 130}},
      {Bounds(Z.Right - 60, Z.Bottom - 30, 50, 20), {Z.Right - 260, Z.Bottom - 130}},
      // Room on neither side: against the right edge when the rectangle's far corner is the farther from
      // the work area's, else against the left edge.
      {Rect(Z.Left + 50, 200, Z.Right - 100, 220), {Z.Right - 200, 220}},
      {Rect(Z.Left + 100, Z.Bottom - 300, Z.Right - 50, Z.Bottom - 20), {Z.Left, Z.Bottom - 400}},
  };
  for (const auto& LCas : Cas) {
    TZvCustomForm* const LFiche = Fiche(200, 100);
    LFiche->Show();
    LFiche->PlacerAutourDeRect(LCas.Rectangle);
    EXPECT_EQ(LFiche->BoundsRect().TopLeft(), LCas.Attendu)
        << LCas.Rectangle.Left << "," << LCas.Rectangle.Top << "," << LCas.Rectangle.Right;
  }
}

// Larger than the work area: shrunk to it, with the scroll bar of each direction and the flags.
TEST_F(ZvForm, PlusGrandeQueLaZoneDeTravail) {
  const TRect Z = Zone();
  const struct {
    Integer Largeur, Hauteur;
    TypeAjustementsZone Drapeaux;
    bool BarreH, BarreV;
  } Cas[] = {
      {300, 200, {}, false, false},
      {Z.Width() + 200, 200, {azDeplaceHorizontalement, azRetreci}, true, false},
      {300, Z.Height() + 100, {azDeplaceVerticalement, azRaccourci}, false, true},
      {Z.Width() + 1,
       Z.Height() + 1,
       {azDeplaceHorizontalement, azRetreci, azDeplaceVerticalement, azRaccourci},
       true,
       true},
      // The horizontal bar takes the last rows: the height needs the vertical bar as well.
      {Z.Width() + 100,
       Z.Height() - 2,
       {azDeplaceHorizontalement, azRetreci, azDeplaceVerticalement, azRaccourci},
       true,
       true},
  };
  for (const auto& LCas : Cas) {
    TZvCustomForm* const LFiche = Fiche(LCas.Largeur, LCas.Hauteur);
    EXPECT_EQ(LFiche->AjusterAZoneDeTravail(), LCas.Drapeaux) << LCas.Largeur << "×" << LCas.Hauteur;
    EXPECT_EQ(LFiche->BarreHorizontaleVisible(), LCas.BarreH);
    EXPECT_EQ(LFiche->BarreVerticaleVisible(), LCas.BarreV);
    EXPECT_LE(LFiche->Width(), Z.Width());
    EXPECT_LE(LFiche->Height(), Z.Height());
    EXPECT_TRUE(Z.Contains(LFiche->BoundsRect().TopLeft()));
    if (LCas.BarreH) {
      EXPECT_EQ(LFiche->PorteeHorizontale(), LCas.Largeur);
    }
    if (LCas.BarreV) {
      EXPECT_EQ(LFiche->PorteeVerticale(), LCas.Hauteur);
    }
  }
  // The wheel scrolls the content of a form that got its vertical bar.
  TZvCustomForm* const Haute = Fiche(300, Z.Height() + 400);
  auto* const Contenu = new TWinControl(Haute);
  Contenu->SetParent(Haute);
  Contenu->SetBounds(0, 500, 50, 20);
  Haute->AjusterAZoneDeTravail();
  EXPECT_TRUE(Haute->DoMouseWheel({}, -120, {10, 10}));
  EXPECT_EQ(Haute->GetDefilement().Y, 120);
  EXPECT_EQ(Contenu->Top(), 380);
  EXPECT_FALSE(Fiche(300, 200)->DoMouseWheel({}, -120, {10, 10}));

  // A form that passes the right and bottom edges comes back inside.
  TZvCustomForm* const Debordante = Fiche(300, 200);
  Debordante->SetBounds(Z.Right - 100, Z.Bottom - 50, 300, 200);
  EXPECT_EQ(Debordante->AjusterAZoneDeTravail(),
            TypeAjustementsZone({azDeplaceHorizontalement, azDeplaceVerticalement}));
  EXPECT_EQ(Debordante->BoundsRect().TopLeft(), TPoint({Z.Right - 300, Z.Bottom - 200}));
}

// Escape closes a top-level form, not a form embedded in another.
TEST_F(ZvForm, EchapFermeLaFicheDePremierNiveau) {
  TZvCustomForm* const Hote = Fiche(400, 300);
  TZvCustomForm* const Incorporee = Fiche(200, 100);
  Incorporee->SetParent(Hote);
  EXPECT_EQ(Incorporee->GetBorderStyle(), TFormBorderStyle::bsNone);
  EXPECT_EQ(Incorporee->BoundsRect().TopLeft(), TPoint({0, 0}));
  Hote->Show();
  Incorporee->Show();
  Word Touche = VK_ESCAPE;
  Incorporee->KeyDown(Touche, {});
  EXPECT_TRUE(Incorporee->GetVisible());
  Touche = VK_ESCAPE;
  Hote->KeyDown(Touche, {});
  EXPECT_FALSE(Hote->GetVisible());
  // A forced close does not ask.
  Hote->Show();
  Hote->OnCloseQuery = [](TObject*, bool& AAccepte) { AAccepte = false; };
  Hote->Close();
  EXPECT_TRUE(Hote->GetVisible());
  Hote->SetFermetureForcee(true);
  Hote->Close();
  EXPECT_FALSE(Hote->GetVisible());
}

TEST_F(ZvForm, DixRedimensionnementsUnSeulOnPostResize) {
  TZvCustomForm* const LFiche = Fiche(300, 200);
  Integer Appels = 0;
  LFiche->OnPostResize = [&](TObject*) { ++Appels; };
  for (Integer I = 1; I <= 10; ++I)
    LFiche->SetBounds(10, 10, 300 + I, 200 + I);
  EXPECT_EQ(Appels, 0);
  EXPECT_TRUE(TraiterEvenementsJusqua([&] { return Appels > 0; }));
  QTimer Attente;
  Attente.setSingleShot(true);
  Attente.start(20);
  TraiterEvenementsJusqua([&] { return !Attente.isActive(); });
  EXPECT_EQ(Appels, 1);
}

// A dialog opened from a modal dialog belongs to that modal dialog; placed with poDesigned, it opens at the
// mouse cursor, shifted right by the cursor's width, inside the work area.
TEST_F(ZvForm, DialogueOuvertDepuisUneModale) {
  TZvCustomForm* const Principale = Fiche(600, 400);
  Application().SetMainForm(Principale);
  Principale->Show();
  TZvCustomForm* const Modale = Fiche(300, 200);
  TZvCustomForm* const Dialogue = Fiche(200, 100);
  QCursor::setPos(100, 120);
  TCustomForm* Proprietaire = nullptr;
  TPoint Place;
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(GetFicheProprietaireDialogue(nullptr), Modale);
    Dialogue->Show();
    Proprietaire = Dialogue->GetFicheProprietaire();
    Place = Dialogue->BoundsRect().TopLeft();
    Dialogue->Hide();
    // Near the right edge, the cursor point is brought back inside.
    QCursor::setPos(Zone().Right - 10, 120);
    TZvCustomForm* const Second = Fiche(200, 100);
    Second->Show();
    EXPECT_EQ(Second->BoundsRect().TopLeft(), TPoint({Zone().Right - 200, 120}));
    Modale->SetModalResult(mrOk);
  });
  EXPECT_EQ(Modale->ShowModal(), mrOk);
  EXPECT_EQ(Proprietaire, Modale);
  EXPECT_EQ(Place, TPoint({132, 120}));
  EXPECT_EQ(GetFicheProprietaireDialogue(nullptr), Principale);
}

// Fading in shows the window at once, transparent, and ends opaque; fading out hides it at the end.
TEST_F(ZvForm, Fondus) {
  TZvCustomForm* const LFiche = Fiche(300, 200);
  LFiche->AfficherAvecFondu();
  EXPECT_TRUE(LFiche->GetVisible());
  EXPECT_LT(LFiche->windowOpacity(), 1);
  EXPECT_TRUE(TraiterEvenementsJusqua([&] { return LFiche->windowOpacity() == 1; }));
  LFiche->MasquerAvecFondu();
  EXPECT_TRUE(LFiche->GetVisible());
  EXPECT_TRUE(TraiterEvenementsJusqua([&] { return !LFiche->GetVisible(); }));
  EXPECT_EQ(LFiche->windowOpacity(), 1);
}

// Unrolled from a side, the window shows at once, clipped to a part of it, and ends whole; hidden the same
// way, it goes at the end.
TEST_F(ZvForm, AffichageAnime) {
  const struct {
    Cardinal Drapeaux;
    bool Largeur, Hauteur;
  } Cas[] = {
      {AW_SLIDE | AW_HOR_POSITIVE, true, false},
      {AW_VER_NEGATIVE, false, true},
      {AW_CENTER, true, true},
  };
  for (const auto& LCas : Cas) {
    TZvCustomForm* const LFiche = Fiche(300, 200);
    LFiche->AfficherAnime(LCas.Drapeaux);
    EXPECT_TRUE(LFiche->GetVisible());
    const QRect Debut = LFiche->mask().boundingRect();
    EXPECT_EQ(Debut.width() < 300, LCas.Largeur) << LCas.Drapeaux;
    EXPECT_EQ(Debut.height() < 200, LCas.Hauteur) << LCas.Drapeaux;
    EXPECT_TRUE(TraiterEvenementsJusqua([&] { return LFiche->mask().isEmpty(); }));
    LFiche->AfficherAnime(LCas.Drapeaux);
    EXPECT_TRUE(LFiche->mask().isEmpty());
    LFiche->MasquerAnime(LCas.Drapeaux);
    EXPECT_TRUE(LFiche->GetVisible());
    EXPECT_TRUE(TraiterEvenementsJusqua([&] { return !LFiche->GetVisible(); }));
    EXPECT_TRUE(LFiche->mask().isEmpty());
  }
}

// A dialog opened from a modal dialog opened from a modal dialog belongs to the last one.
TEST_F(ZvForm, ChaineDeModales) {
  TZvCustomForm* const Principale = Fiche(600, 400);
  Application().SetMainForm(Principale);
  Principale->Show();
  TZvCustomForm* const Premiere = Fiche(300, 200);
  TZvCustomForm* const Seconde = Fiche(250, 150);
  TZvCustomForm* const Dialogue = Fiche(200, 100);
  TCustomForm* Proprietaire = nullptr;
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      Dialogue->Show();
      Proprietaire = Dialogue->GetFicheProprietaire();
      Dialogue->Hide();
      Seconde->SetModalResult(mrOk);
    });
    EXPECT_EQ(Seconde->ShowModal(), mrOk);
    EXPECT_EQ(GetFicheProprietaireDialogue(nullptr), Premiere);
    EXPECT_EQ(GetFicheProprietaireDialogue(Premiere), Principale);
    Premiere->SetModalResult(mrOk);
  });
  EXPECT_EQ(Premiere->ShowModal(), mrOk);
  EXPECT_EQ(Proprietaire, Seconde);
}

// The help button of the form's title: the form manager shows the form's help when both exist; otherwise
// the form's event, with the button.
TEST_F(ZvForm, BoutonAide) {
  TZvCustomForm* const LFiche = Fiche(300, 200);
  auto* const Titre = new TZvCustomPanelTitre(LFiche);
  Titre->SetParent(LFiche);
  std::vector<TObject*> Evenements;
  LFiche->OnBoutonAideTitreClick = [&](TObject* ASender) { Evenements.push_back(ASender); };
  EXPECT_EQ(Titre->GetBouton(BoutonAide), nullptr);
  LFiche->DefinirAideFiche(String(), Titre);
  TZvBoutonTitre* const Bouton = Titre->GetBouton(BoutonAide);
  ASSERT_NE(Bouton, nullptr);
  Bouton->Click();
  EXPECT_EQ(Evenements, std::vector<TObject*>{Bouton});
  LFiche->DefinirAideFiche(u"AideClients"_s, Titre);
  Bouton->Click();
  EXPECT_EQ(Evenements.size(), 2u);
  const IRef<TAideEssai> Aide = Creer<TAideEssai>();
  TSingletonDictionnaireExtensions::AjouterExtensions({IMonsieurFiche::IID}, IRef<IMonsieurFiche>(Aide));
  Bouton->Click();
  TSingletonDictionnaireExtensions::SupprimerExtension(IMonsieurFiche::IID);
  EXPECT_EQ(Evenements.size(), 2u);
  EXPECT_EQ(Aide->Cles, QStringList{u"AideClients"_s});
}

// The forms are found through the VCL's global lookup, by name, case ignored; an embedded form is not.
TEST_F(ZvForm, RechercheGlobaleDesFiches) {
  TZvCustomForm* const Premiere = Fiche(300, 200);
  Premiere->SetName(u"FicheClients"_s);
  TZvCustomForm* const Incorporee = Fiche(300, 200);
  Incorporee->SetName(u"FicheIncorporee"_s);
  Incorporee->SetParent(Premiere);
  EXPECT_EQ(FindGlobalComponent(u"ficheclients"_s), Premiere);
  EXPECT_EQ(FindGlobalComponent(u"FicheIncorporee"_s), nullptr);
  EXPECT_EQ(FindGlobalComponent(u"Absente"_s), nullptr);
}

// A borderless framed form draws its frame in the theme's colour one pixel inside its edges and keeps a
// margin of 2 pixels; the caption text is drawn inside the margin.
TEST_F(ZvForm, CadreEtLegende) {
  TZvCustomForm* const LFiche = Fiche(200, 120);
  LFiche->SetSansBordure(true);
  LFiche->SetAvecCadre(true);
  EXPECT_EQ(LFiche->Padding().Left, 2);
  EXPECT_EQ(LFiche->Padding().Bottom, 2);
  LFiche->SetShowCaption(u"Aucune donnée"_s);
  QImage Image(LFiche->size(), QImage::Format_RGB32);
  LFiche->render(&Image);
  // The frame one pixel inside each of the four edges.
  const QColor Cadre = CouleurVersQColor(GetCouleurCadre());
  const QColor Fond = CouleurVersQColor(LFiche->GetColor());
  for (const auto& [Bord, Trait] :
       {std::pair{QPoint(0, 60), QPoint(1, 60)}, std::pair{QPoint(100, 0), QPoint(100, 1)},
        std::pair{QPoint(199, 60), QPoint(198, 60)}, std::pair{QPoint(100, 119), QPoint(100, 118)}}) {
    EXPECT_EQ(Image.pixelColor(Bord), Fond) << Bord.x() << "," << Bord.y();
    EXPECT_EQ(Image.pixelColor(Trait), Cadre) << Trait.x() << "," << Trait.y();
  }
  const TRect Legende = LFiche->GetRectShowCaption();
  EXPECT_FALSE(Legende.IsEmpty());
  EXPECT_GE(Legende.Left, 2);
  EXPECT_LT(Legende.Right, 198);
  // Centred both ways.
  EXPECT_NEAR(Legende.Left + Legende.Right, 200, 2);
  EXPECT_NEAR(Legende.Top + Legende.Bottom, 120, 2);
  LFiche->SetShowCaption(String());
  LFiche->render(&Image);
  EXPECT_TRUE(LFiche->GetRectShowCaption().IsEmpty());
}

}  // namespace
