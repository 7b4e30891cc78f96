// A small window of the GUI foundation for people to look at: a skinned panel holding the drawn
// primitives and icon-font glyphs, a panel of drawn controls under it, and the library's popup menu open
// below the window with glyphs on its items;
// the screen is photographed and saved as PNG to the path given.

#include "PanneauBoutonsDessines.h"

#include "graphisme/dessin/ZvDraw6Etats.h"
#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "graphisme/fondation/ZvSkinnable.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "controles/menus/ZvPopupMenu.h"

#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"
#include "commun/PhotographieFenetre.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

// A panel that takes its colours from the skin data it is given.
class TPanneauDemo final : public TComposantImplemente<TCustomControl, ISkinnable> {
  NORVIK_CLASSE(TPanneauDemo, TCustomControl);

  // FSkin is built with the panel itself as its argument, and the skin methods below hand their
  // work to it.
  explicit TPanneauDemo(TComponent* AOwner) : TComposantImplemente(AOwner), FSkin(this) {}

  TZvSkinData* GetZvSkinData() override { return FSkin.GetZvSkinData(); }
  // The repaint is asked for because Paint reads the colour set from the skin data on each call.
  // Without it the panel would keep its old colours on screen until something else made it
  // repaint.
  void SetZvSkinData(TZvSkinData* ASkinData) override {
    FSkin.SetZvSkinData(ASkinData);
    Invalidate();
  }
  bool IsInitialized() override { return FSkin.IsInitialized(); }
  TEventInitSkinData GetOnInitialiseSkinData() override { return FSkin.GetOnInitialiseSkinData(); }
  void SetOnInitialiseSkinData(TEventInitSkinData AGestionnaire) override {
    FSkin.SetOnInitialiseSkinData(std::move(AGestionnaire));
  }
  bool GetUseSkinFont() override { return FSkin.GetUseSkinFont(); }
  void SetUseSkinFont(bool AValeur) override { FSkin.SetUseSkinFont(AValeur); }
  void ResetSkinData(bool ATraiteControleFils) override { FSkin.ResetSkinData(ATraiteControleFils); }

protected:
  void Paint() override;

private:
  void DessinerCommandes(TCanvas& ACanvas);
  void DessinerFormes(TCanvas& ACanvas);
  void DessinerGlyphes(TCanvas& ACanvas);

  TZvCustomSkinnable FSkin;
};

// The order matters: the background covers the whole client area, so it comes first, then the
// title band over it, then the three groups of samples. The groups draw at fixed coordinates on
// the same canvas and share its font, brush and pen, so a setting left by one carries into the
// next.
void TPanneauDemo::Paint() {
  TCanvas& C = Canvas();
  // The skin data may be null, as before SetZvSkinData has been called; the neutral colour set is
  // then used.
  const TJeuxCouleurs Jeu = FSkin.GetZvSkinData() ? FSkin.GetZvSkinData()->GetJeuCouleur() : JeuCouleursNeutre();
  C.Brush().SetColor(Jeu.Claire);
  C.FillRect(ClientRect());
  C.Brush().SetColor(Jeu.Fonce);
  // The band is 32 pixels high, the same rectangle in which the title is centred below. The
  // samples start at y = 48, clear of it.
  C.FillRect(Rect(0, 0, Width(), 32));
  InitialiserPoliceGras(&C.Font(), clWhite);
  C.Font().SetSize(10);
  DessinerTexteCentre(C, Rect(0, 0, Width(), 32), u"Panneau habillé « "_s + Jeu.Nom + u" »"_s, TAlignment::taCenter,
                      {TOptionTexte::otLigneUnique}, clNone);
  // Puts the standard font back after the bold white title, since the captions drawn by the three
  // calls below use the canvas's font.
  InitialiserPoliceStandard(&C.Font());
  DessinerCommandes(C);
  DessinerFormes(C);
  DessinerGlyphes(C);
}

// Draws a row of glyphs, one for each way of decorating them shown here: plain, with a second
// glyph at the top or bottom, with a small text, with a colour.
void TPanneauDemo::DessinerGlyphes(TCanvas& ACanvas) {
  using enum TypePelmFontSuperposition;
  using enum TypePelmFontColor;
  const TypeInfoChar Glyphes[] = {
      TypeInfoChar::CreateBasic(C_icon_bug, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
      TypeInfoChar::CreateFull(C_icon_user, fsCheckAll, TVerticalAlignment::taAlignTop, fcNone,
                               TypePelmFontState::efsNormal),
      TypeInfoChar::CreateFull(C_icon_serveur, fsLock, TVerticalAlignment::taAlignBottom, fcNone,
                               TypePelmFontState::efsNormal),
      TypeInfoChar::CreateFullSupText(C_icon_envelope, u"3"_s, TVerticalAlignment::taAlignTop, fcRed,
                                      TypePelmFontState::efsNormal),
      TypeInfoChar::CreateBasic(C_icon_cog, GetCouleurBleuClair(false), TypePelmFontState::efsNormal,
                                TypePelmFontRatio::rNormal),
      TypeInfoChar::CreateBasic(C_icon_num_1, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal)};
  // Set here because the earlier groups may have left another font colour on the canvas.
  ACanvas.Font().SetColor(GetCouleurTexte(true));
  // Each cell is 28 wide and the step is 40, which leaves 12 pixels between glyphs: the six cells
  // start at 16, 56, 96, 136, 176 and 216, and the last ends at 244.
  Integer X = 16;
  for (const TypeInfoChar& Glyphe : Glyphes) {
    DessinerInfoChar(ACanvas, Bounds(X, 176, 28, 28), Glyphe, TAlignment::taCenter,
                     TVerticalAlignment::taVerticalCenter, clNone);
    X += 40;
  }
}

// Fills the left column with one running Y: the check boxes at 48, 72 and 96, the radio buttons
// and switches at 120, then the label, chip and small signs at 150. A new row in Cases pushes down
// all that follows, but not the glyph row, which is fixed at 176.
void TPanneauDemo::DessinerCommandes(TCanvas& ACanvas) {
  const auto Graphics = CreerGraphicsGdiPlus(ACanvas);
  TCheckDrawState Etat;
  // The flags are given by position, so they depend on the order of the fields in TCheckDrawState.
  // Against the first row, the second differs only in its second flag and the third only in its
  // third flag.
  const std::pair<const char16_t*, TCheckDrawState> Cases[] = {
      {u"Cochée", {true, false, true, false, false, false}},
      {u"Indéterminée", {true, true, true, false, false, false}},
      {u"Inactive", {true, false, false, false, false, false}}};
  Integer Y = 48;
  for (const auto& [Libelle, LEtat] : Cases) {
    DessinerCaseACocher(*Graphics, ACanvas, Bounds(16, Y, 14, 14), LEtat);
    // Set again on each turn, after the box is drawn, so that the caption is written with a clear
    // brush whatever brush the box drawing left behind.
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
    DessinerTexteZone(ACanvas, 38, Y, 0, QString::fromUtf16(Libelle), ktGauche, {}, {TOptionTexte::otLigneUnique},
                      clNone);
    Y += 24;
  }
  // One state is reused for the two radio buttons: the first is checked and not hot, the second
  // hot and not checked.
  Etat.Checked = true;
  DessinerBoutonRadio(*Graphics, ACanvas, Bounds(16, Y, 14, 14), Etat);
  Etat.Checked = false;
  Etat.Hot = true;
  DessinerBoutonRadio(*Graphics, ACanvas, Bounds(38, Y, 14, 14), Etat);
  // Clears the hot flag left by the second radio button, which would otherwise carry over to both
  // switches.
  Etat = {};
  // The switch is 18 high and the radio button 14, so starting 2 pixels higher centres them on one
  // line: 118 to 136 against 120 to 134.
  DessinerInterrupteur(*Graphics, ACanvas, Bounds(70, Y - 2, 34, 18), Etat, 1);
  Etat.Checked = true;
  DessinerInterrupteur(*Graphics, ACanvas, Bounds(112, Y - 2, 34, 18), Etat, 1);
  Y += 30;
  ACanvas.Pen().SetColor(clBlack);
  DessinerEtiquette(*Graphics, ACanvas, {16, Y + 8}, 0, u"Étiquette"_s, 0, CouleurHtml(0xFFCA80),
                    CouleurHtml(0xB96103));
  // The chip is passed no colours, so the brush and pen are set on the canvas just before it is
  // drawn.
  ACanvas.Brush().SetColor(CouleurHtml(0xB5D6F9));
  ACanvas.Pen().SetColor(CouleurHtml(0x3273B5));
  DessinerPuce(*Graphics, ACanvas, Bounds(110, Y, 90, 18), u"Puce"_s, nullptr, 0);
  DessinerPlusCercle(*Graphics, CouleurHtml(0x3273B5), Bounds(212, Y, 18, 18));
  DessinerTroisPoints(ACanvas, Bounds(240, Y, 30, 18), 4, clNone);
}

// Fills the right column, from x = 200: the button states, the text shapes, then the variants
// drawn straight on the canvas without a graphics object.
void TPanneauDemo::DessinerFormes(TCanvas& ACanvas) {
  using enum EnumFBITypeImage;
  const EnumFBITypeImage Etats[] = {FBITI_Normal, FBITI_Disabled, FBITI_Click,
                                    FBITI_Down,   FBITI_MouseOn,  FBITI_DownMouseOn};
  Integer X = 200;
  for (const EnumFBITypeImage Etat : Etats) {
    // Must come before the arrow, which takes the canvas's font colour as it stands after this
    // call. Both use the same rectangle.
    PreparerCanvas6Etats(ACanvas, Bounds(X, 48, 40, 24), Etat, true, false, clNone, clNone, clNone, clNone);
    DessinerFlecheDansRect(ACanvas, Bounds(X, 48, 40, 24), 8, 3, 2, 2, ACanvas.Font().GetColor(),
                           ACanvas.Font().GetColor());
    X += 46;
  }
  const std::pair<TypeCharShape, const char16_t*> Formes[] = {{TypeCharShape::csCircle, u"7"},
                                                              {TypeCharShape::csRoundRect, u"Kiv"},
                                                              {TypeCharShape::csHexagon, u"H"},
                                                              {TypeCharShape::csTriangle, u"!"},
                                                              {TypeCharShape::csLosange, u"L"}};
  X = 200;
  ACanvas.SetAntiAliasing(true);
  for (const auto& [Forme, Texte] : Formes) {
    // The circle gets a square of 28 by 28 and the other shapes a width of 44 for longer texts.
    // The step stays at 56, so the gap is 28 after the circle and 12 after the others.
    const Integer Largeur = Forme == TypeCharShape::csCircle ? 28 : 44;
    DessinerTexteAjuste(ACanvas, Forme, Bounds(X, 90, Largeur, 28),
                        TCtrlColors::CreateMulti(clWhite, CouleurHtml(0x0A9B6A), CouleurHtml(0x057C54), clNone),
                        QString::fromUtf16(Texte), TypePerimetre::pEpais, false, true);
    X += 56;
  }
  // Smoothing is wanted for the shapes only; left on, it would also apply to the check box, radio
  // button and tick below.
  ACanvas.SetAntiAliasing(false);
  TCheckDrawState Etat;
  Etat.Checked = true;
  DessinerCaseACocherGdi(ACanvas, 200, 134, 13, Etat);
  DessinerBoutonRadioGdi(ACanvas, 222, 134, 13, Etat);
  DrawTick(ACanvas, 246, 136, 9, tkArrow, clBlack, clBlack);
  RemplirRectTransparent(ACanvas, 80, Bounds(270, 130, 120, 22), clBlack, CouleurHtml(0x3273B5));
  // A clear brush lets the tint show behind the text, which is written over it. The text's
  // rectangle lies inside the tinted one, 4 pixels in from the left, right and top.
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  DessinerTexteRect(ACanvas, Bounds(274, 134, 112, 16), u"Teinte transparente sur le fond"_s, ktGauche, {},
                    {TOptionTexte::otLigneUnique}, clNone);
}

}  // namespace

// Returns 2 for a wrong number of arguments, otherwise the result of the photograph.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_fondation <image.png>\n");
    return 2;
  }
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  // The form has no owner, so it is freed by hand at the end. The skin data, panels and menu are
  // given the form as owner and go with it.
  auto* const Fiche = new TForm(nullptr);
  Fiche->SetCaption(u"Fondation de l'interface"_s);
  Fiche->SetBounds(40, 40, 560, 420);
  auto* const Donnees = new TZvSkinData(Fiche);
  // Looks the colour set up by name; if none is called "Bleu", the skin data keeps the set it
  // started with.
  for (const TJeuxCouleurs& Jeu : GetJeuxCouleurs())
    if (Jeu.Nom == u"Bleu"_s) Donnees->SetJeuCouleur(Jeu);
  TCustomControl* const Controles = CreerPanneauBoutonsDessines(Fiche);
  Controles->SetParent(Fiche);
  Controles->SetAlign(TAlign::alBottom);
  // Of the form's 420 pixels, this leaves at most 244 for the upper panel, which fills the rest.
  // Its drawing reaches y = 204, where the glyph row ends, so there is little room to make the
  // lower panel taller.
  Controles->SetHeight(176);
  auto* const Panneau = new TPanneauDemo(Fiche);
  Panneau->SetParent(Fiche);
  Panneau->SetAlign(TAlign::alClient);
  Panneau->SetZvSkinData(Donnees);
  auto* const Menu = new TZvPopupMenu(Fiche);
  const std::pair<const char16_t*, TypeCodeChar> Commandes[] = {{u"Ouvrir", C_icon_folder_open},
                                                                {u"Enregistrer", C_icon_save},
                                                                {u"Imprimer", C_icon_print},
                                                                {u"Rechercher", C_icon_search},
                                                                {u"Paramètres", C_icon_cog}};
  // The handlers are empty: choosing an item has no effect, as the menu is there only to be seen.
  for (const auto& [Libelle, Code] : Commandes)
    Menu->AjouterItemAvecGlyphe(
        QString::fromUtf16(Libelle),
        TypeInfoChar::CreateBasic(Code, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
        [](TObject*) {});
  Fiche->Show();
  // The menu opens in a loop of its own; the photograph is taken from inside it.
  QTimer::singleShot(400, [&] { Menu->Popup(60, 330); });
  // The menu's timer fires only while events are being processed, which happens during this call.
  // The form and menu must therefore stay alive until it returns.
  const int Resultat = PhotographierFenetre(Fiche, 1000, 640, 520, argv[1]);
  Fiche->Free();
  return Resultat;
}
