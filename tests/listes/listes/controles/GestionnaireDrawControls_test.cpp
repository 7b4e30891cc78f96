#include "listes/listes/controles/GestionnaireDrawControls.h"

#include "vcl/controles/ExtCtrls.h"
#include "vcl/graphiques/CanvasQt.h"
#include "vcl/systeme/Clipboard.h"

#include "support/FicheEssai.h"
#include "support/Leve.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A grid of 16-pixel cell pictures (8 for the smallest square) and 4-pixel margins, which counts its repaints
// and keeps its messages.
class TGrilleControles final : public TSupportDrawControls {
public:
  explicit TGrilleControles(TWinControl* AHote) : FHote(AHote), FCanvas(&FImage), FFenetre(&FImageFenetre) {
    // A new QImage has undefined pixels until it is filled.
    FImage.fill(Qt::white);
  }
  TWinControl* HoteDrawControls() override { return FHote; }
  TCanvas* CanvasImage() override { return &FCanvas; }
  TCanvas* CanvasFenetre() override { return &FFenetre; }
  // The size depends on the kind asked for, so a wrong kind shows up in the result: 0 gives 16, 1
  // gives 18, 3 gives 8.
  Integer GetTailleImageCellule(Integer AGenre) override { return AGenre == 3 ? 8 : 16 + 2 * AGenre; }
  Integer GetEcart4() const override { return 4; }
  double FacteurZoom() const override { return 1.0; }
  bool PeutAgirDrawControl(TDrawControl*) override { return true; }
  bool PeutMontrerDrawControl(TDrawControl*) override { return true; }
  void ApresChangementDrawControl(TDrawControl*) override {}
  void PreparerCanvasDrawControl(TDrawControl*, TCanvas&) override {}
  void RepeindreGrille() override { ++Repeints; }
  void AfficherMessageTemporaire(const String& AMessage, Cardinal ADureeMs) override {
    Messages.append(AMessage);
    Duree = ADureeMs;
  }

  TWinControl* FHote;
  // The images are declared before the canvases that draw on them. Members are built in this order
  // and destroyed in reverse, so a canvas never outlives its image.
  QImage FImage{300, 100, QImage::Format_ARGB32};
  QImage FImageFenetre{300, 100, QImage::Format_ARGB32};
  TCanvasQt FCanvas;
  TCanvasQt FFenetre;
  Integer Repeints = 0;
  QStringList Messages;
  Cardinal Duree = 0;
};

class TEssaiControlesCellule : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    // The panel comes from the fixture's Creer and serves as the window that hosts the controls.
    FGrille = std::make_unique<TGrilleControles>(Creer<TPanel>());
    // The leading :: is needed: inside the class, a plain Creer would find the fixture's member
    // instead of the global function.
    FControles = TPossede<TGestionnaireDrawControls>(::Creer<TGestionnaireDrawControls>(*FGrille));
  }
  void TearDown() override {
    // The manager goes while its grid and canvases are still whole; the drawing on the image is
    // ended after that.
    FControles = nullptr;
    FGrille->FCanvas.Terminer();
  }
  using TEssaiSurFiche::Creer;

  std::unique_ptr<TGrilleControles> FGrille;
  TPossede<TGestionnaireDrawControls> FControles;
};

}  // namespace

// The kind chooses the list; an overlay control of the fixed cells goes with the bottom rows, so the right
// zone has none even in the overlay mode.
TEST_F(TEssaiControlesCellule, ListesParGenre) {
  struct Cas {
    TypeDrawCtrlKind Kind;
    Integer Liste;
    bool Overlay;
  };
  // Inner cells use list 0, the fixed right cells list 1 and the fixed bottom cells list 2. The
  // last row is the less obvious one: the overlay of the fixed cells has no list of its own and
  // shares list 2.
  const Cas Table[] = {
      {TypeDrawCtrlKind::dckInnerCells, 0, false},       {TypeDrawCtrlKind::dckInnerCellsOverlay, 0, true},
      {TypeDrawCtrlKind::dckFixedRightCells, 1, false},  {TypeDrawCtrlKind::dckFixedBottomCells, 2, false},
      {TypeDrawCtrlKind::dckFixedCellsOverlay, 2, true},
  };
  for (const Cas& LCas : Table) {
    TCellZoneClick* const Zone = FControles->AjouterZoneClic(u"zone"_s, String(), nullptr, LCas.Kind);
    // A new control goes to the end of its list.
    EXPECT_EQ(FControles->Liste(LCas.Liste).back(), Zone);
    EXPECT_FALSE(Zone->GetVisible());
    // An overlay control is selected from its creation, the others are not.
    EXPECT_EQ(Zone->EstSelectionne(), LCas.Overlay);
    EXPECT_EQ(Zone->GetCurseur(), 25);
    // Removed at once, so the lists are empty again for the counts that follow the loop.
    FControles->RetirerDrawControl(Zone);
  }
  FControles->AjouterZoneClic(u"bas"_s, String(), nullptr, TypeDrawCtrlKind::dckFixedCellsOverlay);
  TypeSet<TypeDrawCtrlKind> Kinds;
  // In this mode the right zone still names the overlay kind in Kinds, yet its list is empty,
  // because the control just added is stored with the bottom rows.
  EXPECT_TRUE(FControles->GetListeDrawControls(TypeCadran::cRight, 2, Kinds)->empty());
  EXPECT_EQ(Kinds, (TypeSet<TypeDrawCtrlKind>{TypeDrawCtrlKind::dckFixedCellsOverlay}));
  FControles->GetListeDrawControls(TypeCadran::cCentral, 1, Kinds);
  // Kinds is replaced, not added to: the overlay kind written by the previous call is no longer in
  // it.
  EXPECT_EQ(Kinds,
            (TypeSet<TypeDrawCtrlKind>{TypeDrawCtrlKind::dckInnerCells, TypeDrawCtrlKind::dckInnerCellsOverlay}));
  EXPECT_EQ(FControles->GetListeDrawControls(TypeCadran::cBottom, 2, Kinds)->size(), 1u);
  // Works back from the control and the zone to the kind it was added with, which the shared list
  // alone does not tell.
  EXPECT_EQ(TGestionnaireDrawControls::GetKindDrawControl(FControles->Liste(2).front(), TypeCadran::cBottom),
            TypeDrawCtrlKind::dckFixedCellsOverlay);
}

// A side left at 0 takes the cell picture's for the glyph's ratio; only that side.
TEST_F(TEssaiControlesCellule, TailleDesBoutons) {
  // Asked of the grid rather than written as a number, so the cases hold whatever size it gives
  // for this ratio.
  const Integer C = FGrille->GetTailleImageCellule(Integer(TypePelmFontRatio::rNormal));
  struct Cas {
    Integer Largeur;
    Integer Hauteur;
    Integer LargeurAttendue;
    Integer HauteurAttendue;
  };
  // With 30 and 0, the width stays 30 and the height becomes C; with 0 and 12 it is the reverse.
  // The picture's proportions are not used to work out the missing side.
  for (const Cas& LCas : {Cas{0, 0, C, C}, Cas{30, 0, 30, C}, Cas{0, 12, C, 12}, Cas{24, 10, 24, 10}}) {
    TCellButton* const Bouton = FControles->AjouterDrawPicto(u"b"_s, 61453, u"Aide"_s, nullptr, LCas.Largeur,
                                                             LCas.Hauteur, TypeDrawCtrlKind::dckInnerCells);
    EXPECT_EQ(Bouton->GetInfoChar().FCodeChar, 61453u);
    // One glyph was given, so the pressed state has none of its own.
    EXPECT_FALSE(Bouton->GetInfoCharEnfonce().Initialized());
    EXPECT_EQ(Bouton->GetHint(), u"Aide"_s);
    EXPECT_EQ(Bouton->GetLargeurPicto(), LCas.LargeurAttendue);
    EXPECT_EQ(Bouton->GetHauteurPicto(), LCas.HauteurAttendue);
  }
}

// Two radio buttons of group 3 in different zones: checking one unchecks the other; another group is left.
TEST_F(TEssaiControlesCellule, GroupesRadio) {
  TCellRadioButton* const A =
      FControles->AjouterRadioButton(u"a"_s, u"A"_s, String(), 3, nullptr, TypeDrawCtrlKind::dckInnerCells);
  TCellRadioButton* const B =
      FControles->AjouterRadioButton(u"b"_s, u"B"_s, String(), 3, nullptr, TypeDrawCtrlKind::dckFixedBottomCells);
  TCellRadioButton* const C =
      FControles->AjouterRadioButton(u"c"_s, u"C"_s, String(), 4, nullptr, TypeDrawCtrlKind::dckFixedRightCells);
  // Checked before the others so that a reset reaching beyond group 3 would uncheck it.
  C->SetCoche(true);
  A->SetCoche(true);
  EXPECT_TRUE(A->GetCoche());
  // A is in the inner cells and B in the bottom ones, so the group has to be searched across the
  // lists, not just in B's own.
  B->SetCoche(true);
  EXPECT_FALSE(A->GetCoche());
  EXPECT_TRUE(B->GetCoche());
  EXPECT_TRUE(C->GetCoche());
  const Integer Repeints = FGrille->Repeints;
  B->SetCoche(false);
  // Setting false asks the grid for no repaint, and it does not hand the choice back to A either.
  EXPECT_EQ(FGrille->Repeints, Repeints);
  EXPECT_FALSE(A->GetCoche());
}

// Placement by alignment and margins; a cell narrower than two margins lends its whole width, and a
// left-placed control still starts one margin in.
TEST_F(TEssaiControlesCellule, Placement) {
  struct Cas {
    TRect Cellule;
    TAlignment Alignement;
    bool AvecMarge;
    bool SansMarge;
    TVerticalAlignment Vertical;
    TRect Attendu;
  };
  // The first four cells run from x = 10 to 110 and are 22 high. Left with a 4-pixel margin gives
  // 10 + 4 = 14, and centring gives (22 - 16) / 2 = 3 for the top. Right gives 110 - 4 - 16 = 90
  // with the margin and 94 without. Centred without margin gives 10 + (100 - 16) / 2 = 52. The
  // last cell is 6 wide, less than two margins: the control is cut to 6 but still starts at 14, so
  // it runs past the cell's right edge at 16.
  const Cas Table[] = {
      {Bounds(10, 0, 100, 22), TAlignment::taLeftJustify, true, false, TVerticalAlignment::taVerticalCenter,
       Bounds(14, 3, 16, 16)},
      {Bounds(10, 0, 100, 22), TAlignment::taRightJustify, true, false, TVerticalAlignment::taAlignTop,
       Bounds(90, 0, 16, 16)},
      {Bounds(10, 0, 100, 22), TAlignment::taCenter, false, true, TVerticalAlignment::taAlignBottom,
       Bounds(52, 6, 16, 16)},
      {Bounds(10, 0, 100, 22), TAlignment::taRightJustify, false, true, TVerticalAlignment::taAlignTop,
       Bounds(94, 0, 16, 16)},
      {Bounds(10, 0, 6, 22), TAlignment::taLeftJustify, true, false, TVerticalAlignment::taAlignTop,
       Bounds(14, 0, 6, 16)},
  };
  for (const Cas& LCas : Table) {
    TCellButton* const Bouton =
        FControles->AjouterDrawPicto(u"b"_s, 61453, String(), nullptr, 16, 16, TypeDrawCtrlKind::dckInnerCells);
    const TRect R = FControles->PlacerDrawControl(Bouton, LCas.Cellule, LCas.Alignement, LCas.AvecMarge, LCas.Vertical,
                                                  LCas.SansMarge);
    EXPECT_EQ(R, LCas.Attendu) << R.Left << "," << R.Top << " " << R.Width() << "×" << R.Height();
    // Placing is what shows the control; MasquerDrawControls then hides it without removing it,
    // since RetirerDrawControl still has to do that.
    EXPECT_TRUE(Bouton->GetVisible());
    FControles->MasquerDrawControls();
    EXPECT_FALSE(Bouton->GetVisible());
    FControles->RetirerDrawControl(Bouton);
  }
}

// Search by name and class, removal, the control under the mouse forgotten with it.
TEST_F(TEssaiControlesCellule, RechercheEtRetrait) {
  TCellCheckbox* const Case =
      FControles->AjouterCheckbox(u"case"_s, u"Actif"_s, String(), nullptr, TypeDrawCtrlKind::dckFixedRightCells);
  TCellButton* const Bouton =
      FControles->AjouterBoutonPicto(u"bouton"_s, u"ESSAI16"_s, String(), nullptr, TypeDrawCtrlKind::dckInnerCells);
  TCellImage* const Image = FControles->AjouterImageInfoChar(
      u"image"_s, TypeInfoChar::CreateBasic(61453, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
      String(), 0, TypeDrawCtrlKind::dckInnerCells);
  // The 0 passed as the size leaves the choice to the glyph's ratio, which gives 18 with this
  // grid.
  EXPECT_EQ(Image->GetLargeurPicto(), FGrille->GetTailleImageCellule(1));
  {
    // The inner block ends the interface reference before the controls start being removed.
    IRef<IAccepterLookTitre> Look;
    EXPECT_TRUE(Supports(Image->CommeInterface(), Look));
  }
  // The class asked for need not be the exact one: the control was created as a TCellCheckbox and
  // is found as a TDrawCheckbox.
  EXPECT_EQ(FControles->ChercherDrawControl(u"case"_s, &TDrawCheckbox::Classe), Case);
  EXPECT_EQ(FControles->ChercherDrawControl(u"case"_s, &TDrawButton::Classe), nullptr);
  EXPECT_EQ(FControles->ChercherDrawButton(u"bouton"_s), Bouton);
  EXPECT_EQ(FControles->ChercherDrawButton(u"aucun"_s), nullptr);
  // An unknown name gives null, but a name that exists with another class raises: the name is
  // looked up first, then the result is cast.
  EXPECT_LEVE(FControles->ChercherDrawButton(u"case"_s), EInvalidCast, u"Transtypage incorrect"_s);

  FControles->SetControleSouris(Case);
  EXPECT_EQ(FControles->RetirerDrawControl(Case), 0);
  // A control being removed must not stay recorded as the one under the mouse, or the manager
  // would keep a pointer to it.
  EXPECT_EQ(FControles->ControleSouris(), nullptr);
  // -1 tells that the control is no longer in a list.
  EXPECT_EQ(FControles->RetirerDrawControl(Case), -1);

  FControles->AjouterBoutonPicto(u"source"_s, u"ESSAI16"_s, String(), nullptr, TypeDrawCtrlKind::dckInnerCells);
  // Built outside the manager, then handed to list 0 by DeclarerDrawControl, which the creation
  // methods otherwise spare the caller.
  TCellButton* const Debug =
      ::Creer<THtmlDebugButton>(FGrille->FHote, &FGrille->FCanvas, &FGrille->FFenetre, false, 25);
  FControles->DeclarerDrawControl(Debug, 0);
  FControles->RetirerDrawControlsDeClasse(&THtmlDebugButton::Classe);
  // The picture button, the image and the button just added remain; the removal by class took the
  // debug button alone.
  EXPECT_EQ(FControles->Liste(0).size(), 3u);
  FControles->ViderDrawControls();
  EXPECT_TRUE(FControles->Liste(0).empty());
}

// A title button is made once: later declarations refresh its hint and caption; default hints.
TEST_F(TEssaiControlesCellule, BoutonsDeTitre) {
  // Starts null, which is how the manager knows that the button is still to be made; the call
  // writes the new button back into this variable.
  TDrawButton* Parametres = nullptr;
  FControles->AjouterBoutonTitreParametres(String(), nullptr, Parametres);
  ASSERT_NE(Parametres, nullptr);
  EXPECT_EQ(Parametres->GetHint(), u"Ouvrir les paramètres"_s);
  EXPECT_EQ(Parametres->GetInfoChar().FCodeChar, 61459u);
  TDrawButton* const Premier = Parametres;
  FControles->AjouterBoutonTitreParametres(u"Réglages"_s, nullptr, Parametres);
  EXPECT_EQ(Parametres, Premier);
  EXPECT_EQ(Parametres->GetHint(), u"Réglages"_s);
  // The second declaration reused the button, so the list did not grow.
  EXPECT_EQ(FControles->Liste(0).size(), 1u);

  TDrawButton* Options = nullptr;
  // An empty hint is replaced by a default here too, with a text and a glyph of this button's own.
  FControles->AjouterBoutonTitrePopup(nullptr, String(), nullptr, Options);
  EXPECT_EQ(Options->GetHint(), u"Afficher les options"_s);
  EXPECT_EQ(Options->GetInfoChar().FCodeChar, 59756u);
  EXPECT_FALSE(FControles->EstListeDeroulanteVisible());
}

// Only an empty text is refused; blanks are copied, with the message for 2500 ms.
TEST_F(TEssaiControlesCellule, CopieDansLePressePapiers) {
  // A known text to begin with, so that a refused copy can be told from one that emptied the
  // clipboard.
  Clipboard().SetAsText(u"avant"_s);
  FControles->CopierDansPressePapiers(String(), u"Copié"_s);
  EXPECT_EQ(Clipboard().GetAsText(), u"avant"_s);
  EXPECT_TRUE(FGrille->Messages.isEmpty());
  // Three blanks are not an empty text, and they must arrive untrimmed.
  FControles->CopierDansPressePapiers(u"   "_s, u"Copié"_s);
  EXPECT_EQ(Clipboard().GetAsText(), u"   "_s);
  EXPECT_EQ(FGrille->Messages, QStringList{u"Copié"_s});
  EXPECT_EQ(FGrille->Duree, 2500u);
}
