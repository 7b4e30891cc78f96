/*
 * Checks how a title panel places its buttons, glyph, separators, added controls and title text,
 * and how it answers hints, height changes, a collapsible pane and a toggle button. The fixture
 * makes a form that owns the panel, so freeing the form ends both. Layouts are read through
 * Disposition, which forces an alignment and turns the visible children into one line of text to
 * compare with an expected string. The table of layouts rebuilds the fixture for each row, so
 * positions and separator numbers start afresh.
 */
#include "fenetres/fenetres/ZvPanelTitre.h"

#include "controles/controlesdessines/ZvPelmFontImage.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "html/ZvHTMLUtils.h"

#include "vcl/controles/StdCtrls.h"

#include "support/ApplicationWidgets.h"
#include "support/BoucleQtTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class ZvPanelTitre : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    // No skin data is given to the form; HauteurSelonLeNiveau counts on that when it expects the
    // colour used without a skin.
    FFiche = new TZvSkinForm(nullptr);
    FFiche->SetBounds(0, 0, 600, 300);
    FPanneau = new TZvPanelTitre(FFiche);
    FPanneau->SetParent(FFiche);
  }
  void TearDown() override { FFiche->Free(); }

public:
  // A windowed control of that name and width, owned by the form.
  TControl* Controle(const char16_t* ANom, Integer ALargeur) {
    // No parent is set here: AjouterControle is what brings the control into the panel, where
    // Disposition then finds it among the children. The name matters too, as it is the label shown
    // in the expected strings.
    auto* const LControle = new TWinControl(FFiche);
    LControle->SetName(String::fromUtf16(ANom));
    LControle->SetBounds(0, 0, ALargeur, 18);
    return LControle;
  }

protected:
  // The visible items from left to right, "Name[left,width]", the title as "Titre"; the standard buttons
  // are "B" and their number, the custom ones their identifier, the glyph "G".
  std::string Disposition() {
    // Positions are read after an explicit alignment, so the result does not depend on when the
    // panel would have laid itself out.
    FPanneau->Realigner();
    std::vector<std::pair<Integer, std::string>> Elements;
    for (Integer I = 0; I < FPanneau->ControlCount(); ++I) {
      TControl* const Element = FPanneau->Controls(I);
      if (!Element->GetVisible()) continue;
      String Nom = Element->GetName();
      // The later tests override the earlier ones: a standard button takes its number whatever its
      // name, a custom button falls back to its identifier when it has no name, and the glyph is
      // recognised last.
      for (Integer Numero = 1; Numero <= NombreBoutonsTitre; ++Numero)
        if (FPanneau->GetBouton(Numero) == Element) Nom = u"B"_s + String::number(Numero);
      if (auto* const Bouton = dynamic_cast<TZvBoutonTitre*>(Element); Bouton && Nom.isEmpty())
        Nom = Bouton->GetIdentifiant();
      if (Element == FPanneau->GetGlyphe()) Nom = u"G"_s;
      Elements.emplace_back(Element->Left(), Nom.toStdString() + "[" + std::to_string(Element->Left()) + "," +
                                                 std::to_string(Element->Width()) + "]");
    }
    // The title is not a child control but a rectangle of the panel, so it is added by hand, and
    // left out when there is no room for it.
    const TRect Titre = FPanneau->GetRectTitre();
    if (!Titre.IsEmpty())
      Elements.emplace_back(Titre.Left,
                            "Titre[" + std::to_string(Titre.Left) + "," + std::to_string(Titre.Width()) + "]");
    // Child order need not follow screen order, hence the sort by left edge; being stable, it
    // keeps two items with the same left edge in the order they were found.
    std::stable_sort(Elements.begin(), Elements.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    std::string Resultat;
    for (const auto& [Gauche, Texte] : Elements)
      Resultat += (Resultat.empty() ? "" : " ") + Texte;
    return Resultat;
  }

  TZvSkinForm* FFiche = nullptr;
  TZvPanelTitre* FPanneau = nullptr;
};

TEST_F(ZvPanelTitre, Dispositions) {
  struct LCas {
    const char* Nom;
    Integer Largeur;
    // The fixture is passed under its base type, through which a lambda in the test body can reach
    // public members but not protected ones. That is why Controle is public and the panel comes as
    // a second argument.
    std::function<void(ZvPanelTitre&, TZvPanelTitre*)> Preparer;
    std::string Attendu;
  };
  const LCas Cas[] = {
      {"boutons contre le bord droit, titre après le glyphe", 300,
       [](ZvPanelTitre&, TZvPanelTitre* P) {
         // Counted from the right edge: 300 - 5 - 20 = 275 for B9, then 275 - 5 - 20 = 250 for B5.
         // On the left the glyph covers 5 to 31, and the title starts 5 pixels further, at 36.
         P->SetBouton(BoutonAide, true);
         P->SetBouton(BoutonQuitter, true);
         P->SetGlyphe(
             TypeInfoChar::CreateBasic(0xF05A, clWhite, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal));
         P->SetCaption(u"Ab"_s);
       },
       "G[5,26] Titre[36,15] B5[250,20] B9[275,20]"},
      {"neuf boutons gardent leur largeur, le titre est coupé", 250,
       [](ZvPanelTitre&, TZvPanelTitre* P) {
         // Nine buttons take 9 × 25 = 225 of the 250 pixels. The title starts at 5 and must stop
         // at 25, where B1 begins, so 20 pixels are left for it.
         for (Integer Numero = 1; Numero <= NombreBoutonsTitre; ++Numero)
           P->SetBouton(Numero, true);
         P->SetCaption(u"Un titre bien trop long pour la place"_s);
       },
       "Titre[5,20] B1[25,20] B2[50,20] B3[75,20] B4[100,20] B5[125,20] B6[150,20] B7[175,20] B8[200,20] "
       "B9[225,20]"},
      {"300 pixels demandés pour 200 : deux tiers, sans titre", 200,
       [](ZvPanelTitre& E, TZvPanelTitre* P) {
         P->SetCaption(u"Titre"_s);
         // Each control asks for 10 + 140 pixels, 300 in all for 200. The widths shrink to 140 ×
         // 200 / 300 = 93, and the left margin of A stays at 10, so A ends at 103, where B starts.
         // The caption is set but gets no rectangle.
         P->AjouterControle(E.Controle(u"A", 140), TZvCustomPanelTitre::CoteGauche, 10);
         P->AjouterControle(E.Controle(u"B", 140), TZvCustomPanelTitre::CoteDroit, 10);
       },
       "A[10,93] B[103,93]"},
      {"séparateurs en tête, en fin et doublés cachés", 400,
       [](ZvPanelTitre& E, TZvPanelTitre* P) {
         // The separators are numbered from 0 in order of creation: Sep0 leads, Sep1 and Sep2
         // stand side by side, Sep3 ends the row. Of the pair the second one stays, with 8 pixels
         // free on both sides: 54 to 62, then 63 to 71.
         P->AjouterSeparateur(TZvCustomPanelTitre::CoteGauche);
         P->AjouterControle(E.Controle(u"A", 50), TZvCustomPanelTitre::CoteGauche, 4);
         P->AjouterSeparateur(TZvCustomPanelTitre::CoteGauche);
         P->AjouterSeparateur(TZvCustomPanelTitre::CoteGauche);
         P->AjouterControle(E.Controle(u"B", 50), TZvCustomPanelTitre::CoteGauche, 4);
         P->AjouterSeparateur(TZvCustomPanelTitre::CoteGauche);
       },
       "A[4,50] Sep2[62,1] B[71,50]"},
      {"le milieu se partage la place laissée", 300,
       [](ZvPanelTitre& E, TZvPanelTitre* P) {
         // A ends at 50 and C starts at 260, which leaves 210 pixels. Less a margin of 5 on both
         // sides of M1 and M2, 190 remain, or 95 for each, whatever their own width of 10.
         P->AjouterControle(E.Controle(u"A", 50), TZvCustomPanelTitre::CoteGauche, 0);
         P->AjouterControle(E.Controle(u"M1", 10), TZvCustomPanelTitre::CoteMilieu, 5);
         P->AjouterControle(E.Controle(u"M2", 10), TZvCustomPanelTitre::CoteMilieu, 5);
         P->AjouterControle(E.Controle(u"C", 40), TZvCustomPanelTitre::CoteDroit, 0);
       },
       "A[0,50] M1[55,95] M2[160,95] C[260,40]"},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    // The framework has already run SetUp once, so that form is freed before a new one is made;
    // the last form is left to the final TearDown.
    TearDown();
    SetUp();
    // The width is set before the case fills the panel, and the height is passed back unchanged.
    FPanneau->SetBounds(0, 0, C.Largeur, FPanneau->Height());
    C.Preparer(*this, FPanneau);
    EXPECT_EQ(Disposition(), C.Attendu);
  }
}

// The hint of the panel, as the hint pipeline asks for it.
class TPanneauBulle final : public TZvPanelTitre {
  // The using declarations below let the test call HintShow directly and create the panel with the
  // constructors of its base.
  NORVIK_CLASSE(TPanneauBulle, TZvPanelTitre);
  using TZvPanelTitre::HintShow;
  using TZvPanelTitre::TZvPanelTitre;
};

TEST_F(ZvPanelTitre, TitreCoupeEnBulleEchappee) {
  auto* const Panneau = new TPanneauBulle(FFiche);
  Panneau->SetParent(FFiche);
  Panneau->SetBounds(0, 0, 120, Panneau->Height());
  Panneau->SetBouton(BoutonQuitter, true);
  Panneau->SetCaption(u"Serveurs <relais> & passerelles du réseau"_s);
  Panneau->Realigner();
  const TRect Titre = Panneau->GetRectTitre();
  ASSERT_FALSE(Titre.IsEmpty());
  THintInfo Bulle;
  // This point lies to the right of the title rectangle: HintShow still returns true but must
  // leave the text it was given.
  Bulle.CursorPos = {Titre.Right + 30, 5};
  Bulle.HintStr = u"autre"_s;
  ASSERT_TRUE(Panneau->HintShow(Bulle));
  EXPECT_EQ(Bulle.HintStr, u"autre"_s) << "hors du titre, la bulle du panneau";
  Bulle.CursorPos = {Titre.Left + 2, 5};
  ASSERT_TRUE(Panneau->HintShow(Bulle));
  // Over a cut title the hint becomes marked HTML holding the whole caption. The mark has to be
  // removed before comparing, and the characters <, > and & of the caption must come out escaped,
  // or they would be read as markup.
  ASSERT_TRUE(EstHtmlNorvik(Bulle.HintStr));
  Integer Largeur = 0;
  EXPECT_EQ(RetirerMarqueHtmlNorvik(Bulle.HintStr, Largeur, 450),
            u"<div style=\"font-weight: bold\">Serveurs &lt;relais&gt; &amp; passerelles du réseau</div>"_s);

  Panneau->SetCaption(u"Ab"_s);
  Panneau->Realigner();
  // The previous call replaced the hint text, so it is set again; otherwise an untouched hint
  // could not be told from a rewritten one.
  Bulle.HintStr = u"autre"_s;
  Bulle.CursorPos = {Panneau->GetRectTitre().Left + 1, 5};
  ASSERT_TRUE(Panneau->HintShow(Bulle));
  EXPECT_EQ(Bulle.HintStr, u"autre"_s) << "un titre entier n'a pas de bulle";
}

TEST_F(ZvPanelTitre, AjoutsRefusesEtNoms) {
  TControl* const A = Controle(u"A", 30);
  // An accepted control returns 0 here, and the refusals below return -1, so callers must test for
  // a negative result and not for zero.
  EXPECT_EQ(FPanneau->AjouterControle(A, TZvCustomPanelTitre::CoteGauche, 0), 0);
  EXPECT_EQ(FPanneau->AjouterControle(A, TZvCustomPanelTitre::CoteDroit, 0), -1) << "déjà dans le panneau";
  EXPECT_EQ(FPanneau->AjouterControle(Controle(u"B", 30), 3, 0), -1) << "côté inconnu";
  EXPECT_EQ(FPanneau->AjouterControle(nullptr, 0, 0), -1);
  FPanneau->SetBouton(BoutonAide, true);
  EXPECT_EQ(FPanneau->AjouterControle(FPanneau->GetBouton(BoutonAide), 0, 0), -1) << "un bouton du titre";
  FPanneau->AjouterSeparateur(TZvCustomPanelTitre::CoteDroit);
  // The separator is owned by the panel under a generated name, and numbering starts at 0 although
  // a control and a button were added before it.
  EXPECT_TRUE(FPanneau->FindComponent(u"Sep0"_s));

  TZvBoutonTitre* const Premier = FPanneau->AjouterBouton(-1, u"un"_s);
  FPanneau->AjouterBouton(0, u"zero"_s)->SetGroupIndex(4);
  // The next group is one above the highest in use: 4 + 1 = 5. Once the button of group 4 is
  // removed, the remaining button gives 0 + 1 = 1.
  EXPECT_EQ(FPanneau->ProchainGroupe(), 5);
  FPanneau->SupprimerBouton(u"zero"_s);
  EXPECT_EQ(FPanneau->ProchainGroupe(), 1);
  EXPECT_EQ(Premier->GetIdentifiant(), u"un"_s);
}

// A width given by the window becomes the control's natural width at the next layout.
TEST_F(ZvPanelTitre, LargeurNecessaire) {
  FPanneau->SetBounds(0, 0, 400, FPanneau->Height());
  FPanneau->SetBouton(BoutonQuitter, true);
  TControl* const A = Controle(u"A", 50);
  FPanneau->AjouterControle(A, TZvCustomPanelTitre::CoteGauche, 4);
  FPanneau->SetCaption(u"Ab"_s);
  FPanneau->Realigner();
  // Taken after the alignment, when the title rectangle is up to date; the expected sums below
  // reuse it, so they do not depend on the font.
  const Integer Titre = FPanneau->GetRectTitre().Width();
  // The sum is the outer margin, the button with its gap, A with its margin, then the title with
  // its own. For a title of 15 pixels it gives 5 + 25 + 54 + 20 = 104.
  EXPECT_EQ(FPanneau->LargeurNecessaire(true), 5 + (20 + 5) + (4 + 50) + (5 + Titre));
  A->SetWidth(80);
  // With false the current width of 80 counts; with true the natural width is still 50, until
  // Realigner takes the new one over.
  EXPECT_EQ(FPanneau->LargeurNecessaire(false), 5 + (20 + 5) + (4 + 80) + (5 + Titre));
  EXPECT_EQ(FPanneau->LargeurNecessaire(true), 5 + (20 + 5) + (4 + 50) + (5 + Titre));
  FPanneau->Realigner();
  EXPECT_EQ(FPanneau->LargeurNecessaire(true), 5 + (20 + 5) + (4 + 80) + (5 + Titre));
}

TEST_F(ZvPanelTitre, HauteurSelonLeNiveau) {
  EXPECT_EQ(FPanneau->Height(), 26);
  FPanneau->SetHeight(40);
  EXPECT_EQ(FPanneau->Height(), 26) << "la hauteur est fixe";
  FPanneau->SetNiveauTitre(TypeTitre::TT_Secondaire);
  EXPECT_EQ(FPanneau->Height(), 22);
  FPanneau->SetNiveauTitre(TypeTitre::TT_SecondaireSkin);
  EXPECT_EQ(FPanneau->GetColor(), CouleurTitreSansSkin) << "sans données d'habillage";
  FPanneau->SetNiveauTitre(TypeTitre::TT_CommandesApplication);
  // At this level the height is free, unlike the 26 and 22 pixels of the levels tested above.
  FPanneau->SetHeight(40);
  EXPECT_EQ(FPanneau->Height(), 40);
}

TEST_F(ZvPanelTitre, VoletReplieEtDeploye) {
  FFiche->Show();
  FPanneau->SetAlign(TAlign::alTop);
  TControl* const Volet = Controle(u"Volet", 100);
  Volet->SetParent(FFiche);
  Volet->SetAlign(TAlign::alClient);
  Integer Replis = 0, Deploiements = 0;
  FPanneau->OnCollapse = [&](TObject*) { ++Replis; };
  FPanneau->OnExpand = [&](TObject*) { ++Deploiements; };
  FPanneau->SetExpandControl(Volet);
  ASSERT_TRUE(FPanneau->GetExpanded());
  // The collapse button has no accessor here, so it is taken as the last child of the panel; a
  // control added after it would break this lookup.
  auto* const Bouton = dynamic_cast<TZvFlatBoutonImage*>(FPanneau->Controls(FPanneau->ControlCount() - 1));
  ASSERT_TRUE(Bouton);
  Bouton->Click();
  EXPECT_FALSE(Volet->GetVisible());
  EXPECT_EQ(Replis, 1);
  Bouton->Click();
  EXPECT_TRUE(Volet->GetVisible());
  EXPECT_EQ(Deploiements, 1);
  EXPECT_EQ(Volet->Top(), FPanneau->Top() + FPanneau->Height()) << "juste sous le panneau";

  auto* const Autre = new TZvPanelTitre(FFiche);
  Autre->SetParent(FFiche);
  // The pane already belongs to the first panel, so the second one does not take it over and
  // reports itself as not expanded.
  Autre->SetExpandControl(Volet);
  EXPECT_FALSE(Autre->GetExpanded()) << "un seul panneau tient le volet";
}

TEST_F(ZvPanelTitre, BasculeDuCours) {
  FPanneau->SetBouton(BoutonBasculeCours, true);
  Integer Clics = 0;
  FPanneau->OnBasculeCoursClick = [&](TObject*) { ++Clics; };
  TZvBoutonTitre* const Bascule = FPanneau->GetBouton(BoutonBasculeCours);
  // The button shows the opposite of the property: it is up while the current selection is
  // displayed and pressed once that is turned off.
  EXPECT_FALSE(Bascule->EstEnfonce());
  Bascule->Click();
  EXPECT_FALSE(FPanneau->GetAfficherCoursSelection());
  EXPECT_TRUE(Bascule->EstEnfonce());
  EXPECT_EQ(Clics, 1);
  // Setting the property from code must bring the button back up as well, so the two cannot drift
  // apart.
  FPanneau->SetAfficherCoursSelection(true);
  EXPECT_FALSE(Bascule->EstEnfonce());
  // After this the panel has no such button and GetBouton returns null, so Bascule is not used any
  // further.
  FPanneau->SetBouton(BoutonBasculeCours, false);
  EXPECT_FALSE(FPanneau->GetBouton(BoutonBasculeCours));
}

}  // namespace
