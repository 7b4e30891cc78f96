#include "dialogues/diagnostics/EspionCadreControle.h"

#include "dialogues/diagnostics/ArbreControlesEspion.h"

#include "graphisme/fondation/CouleursTheme.h"

#include "vcl/controles/ExtCtrls.h"

#include "support/FicheEssai.h"

namespace {

constexpr unsigned Vert = 0x008000;

// A panel of 200 × 100 at (50, 40) on the form, and the overlay.
class TEssaiCadreControle : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    FPanneau = Creer<TPanel>();
    FPanneau->SetBounds(50, 40, 200, 100);
    FFiche->Show();
    FCadre = new TWCtrlFrameRect(FFiche.Get());
  }
  unsigned Pixel(Integer AX, Integer AY) { return FCadre->Bitmap().Image().pixel(AX, AY) & 0xFFFFFF; }
  // A line drawn solid, then dotted in white over it, shows its colour at one of two neighbours.
  bool Trait(Integer AX, Integer AY, unsigned ACouleur, bool AVertical) {
    return Pixel(AX, AY) == ACouleur || Pixel(AVertical ? AX : AX + 1, AVertical ? AY + 1 : AY) == ACouleur;
  }
  TPanel* Enfant(Integer AX, Integer AY) {
    auto* const Panneau = new TPanel(FFiche.Get());
    Panneau->SetParent(FPanneau);
    Panneau->SetBounds(AX, AY, 30, 20);
    return Panneau;
  }

  TPanel* FPanneau = nullptr;
  TWCtrlFrameRect* FCadre = nullptr;
};

}  // namespace

TEST_F(TEssaiCadreControle, LargeurNulle) {
  FPanneau->SetWidth(0);
  const TDispositionCadre Disposition = PlacerCadreControle(*FCadre, FPanneau, TypeModeSurimpression::msZoneCliente);
  EXPECT_EQ(Disposition.Cadre.Width(), 1);
  EXPECT_EQ(FCadre->Width(), 1);
  EXPECT_EQ(FCadre->Bitmap().Width(), 1);
}

// A child partly left of the control widens the overlay to the left; the control's outline and the child's
// box are drawn at their real places.
TEST_F(TEssaiCadreControle, EnfantsDebordants) {
  Enfant(-10, 5);
  const TDispositionCadre Disposition = PlacerCadreControle(*FCadre, FPanneau, TypeModeSurimpression::msEnfants);
  const TPoint Origine = FPanneau->ClientToScreen({0, 0});
  EXPECT_EQ(Disposition.Cadre,
            Bounds(Origine.X - 10, Origine.Y, FPanneau->ClientWidth() + 10, FPanneau->ClientHeight()));
  EXPECT_EQ(Pixel(10, 50), 0x000000u);    // the control's left edge, 10 pixels in
  EXPECT_TRUE(Trait(0, 15, Vert, true));  // the child's left edge
}

// Padding 4 gives a green box 4 pixels inside the outline; no margin box without AlignWithMargins.
TEST_F(TEssaiCadreControle, MargesEtPadding) {
  FPanneau->SetPadding({4, 4, 4, 4});
  const TDispositionCadre Disposition = PlacerCadreControle(*FCadre, FPanneau, TypeModeSurimpression::msMargesPadding);
  EXPECT_EQ(Disposition.Cadre.Width(), FPanneau->ClientWidth());
  EXPECT_EQ(Pixel(0, 50), 0x000000u);
  EXPECT_TRUE(Trait(4, 50, Vert, true));
  FPanneau->SetAlignWithMargins(true);
  EXPECT_EQ(PlacerCadreControle(*FCadre, FPanneau, TypeModeSurimpression::msMargesPadding).Cadre.Width(),
            FPanneau->ClientWidth() + 6);
}

// Modes 3 and 4: the controls of the class inside the scrolling container, counted; a form alone is outlined
// whole; always sky blue.
TEST_F(TEssaiCadreControle, ControlesIdentiques) {
  Enfant(5, 5);
  Enfant(40, 5);
  FPanneau->SetVisible(false);
  // The spy's tree lists the hidden controls too.
  TZvTreeviewListe* const Liste = new TZvTreeviewListe(FFiche.Get());
  TArbreControlesEspion Arbre(*Liste);
  Arbre.Construire(FPanneau, true);
  FCadre->SetArbre(&Arbre);
  const TDispositionCadre Trois = PlacerCadreControle(*FCadre, FPanneau, TypeModeSurimpression::msIdentiquesArbre);
  EXPECT_EQ(Trois.Identiques.size(), 3u);
  EXPECT_EQ(Trois.Texte, u"3 TPanel trouvé(s)"_s);
  EXPECT_EQ(Trois.Couleur, TColor(0xF0CAA6));
  const TDispositionCadre Fiche =
      PlacerCadreControle(*FCadre, FFiche.Get(), TypeModeSurimpression::msIdentiquesConteneur);
  EXPECT_EQ(Fiche.Identiques.size(), 1u);
  EXPECT_EQ(Fiche.Texte, u"1 TForm trouvé(s)"_s);
  // The container's window rectangle, its frame included.
  EXPECT_EQ(Fiche.Cadre.Left, FFiche->frameGeometry().left());
  EXPECT_EQ(Fiche.Cadre.Top, FFiche->frameGeometry().top());
  // Not shown on screen: orange outside modes 3 and 4.
  EXPECT_EQ(PlacerCadreControle(*FCadre, FPanneau, TypeModeSurimpression::msEnfants).Couleur, 36095);
}

// A control leaving its parent's client area gets that area outlined in red, in the overlay's coordinates
// as they stand; one inside it keeps its black outline there.
TEST_F(TEssaiCadreControle, SortieDuParent) {
  const unsigned Rouge = CouleurVersQColor(GetCouleurRouge(false)).rgb() & 0xFFFFFF;
  for (const bool Dehors : {false, true}) {
    TPanel* const Controle = Enfant(Dehors ? 190 : 20, 10);
    PlacerCadreControle(*FCadre, Controle, TypeModeSurimpression::msEnfants);
    EXPECT_EQ(Pixel(5, 0), Dehors ? Rouge : 0x000000u) << Dehors;
  }
}
