/*
 * Builds the whole assistance window in its constructor: header, close button, three bands of
 * buttons made from the provider's actions, footer, and last the height that fits them. Each
 * button or link holds a plain pointer to its action and runs it on a click, while the form's
 * action lists keep the actions alive. When a band is resized, the button widths are computed
 * again, then the heights of the bands and of the form.
 */
#include "gui/assistance/FicheCPAssistance.h"

#include "controles/controlesdessines/ZvPelmFontImage.h"
#include "graphisme/dessin/ZvDrawingZone.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvFlowPanel.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/images/I_GestionCacheImages.h"
#include "noyau/types/Couleurs.h"

#include <QWindow>

namespace {

// As designed at 96 DPI.
constexpr Integer LargeurClient = 900;
constexpr Integer HauteurHeader = 70;
constexpr Integer HauteurTitreBande = 32;
// The band's height the buttons of the first two bands are cut from.
constexpr Integer HauteurBande = 150;
constexpr Integer TailleBtnClose = 24;
constexpr TMargins MargesBouton{8, 0, 8, 6};
constexpr TColor CouleurTitreBande = TColor(0x595451);
constexpr TypeCodeChar GlypheFermer = 0xE98A;
constexpr TypeCodeChar GlypheQuestions = 0xF06A;
constexpr TypeCodeChar GlypheReponses = 0xE979;
constexpr TypeCodeChar GlypheServices = 0xF2BD;

// The font comes by value, so callers can pass a control's current font and get a changed copy
// without touching the control.
TFont Police(TFont APolice, Integer ATaille, bool AGras, TColor ACouleur) {
  APolice.SetSize(ATaille);
  APolice.SetStyle(AGras ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
  APolice.SetColor(ACouleur);
  return APolice;
}

// White on the skin's saturated colours (about 3:1 against white); a pale face, as the neutral colour set's
// (1.4:1), takes dark text so that the caption stays readable.
TColor CouleurTexteSur(TColor AFace) { return RapportContraste(AFace, clWhite) >= 2.0 ? clWhite : CouleurTitreBande; }

// Lowest edge among the visible children, 0 when there are none. A bottom margin counts only where
// margins are in use: a control at 32, 86 high with a margin of 6, gives 124.
Integer BasContenu(TWinControl* AParent) {
  Integer Bas = 0;
  for (Integer I = 0; I < AParent->ControlCount(); ++I) {
    TControl* const Controle = AParent->Controls(I);
    if (Controle->GetVisible())
      Bas = std::max(Bas, Controle->Top() + Controle->Height() +
                              (Controle->GetAlignWithMargins() ? Controle->Margins().Bottom : 0));
  }
  return Bas;
}

}  // namespace

// TFlatBoutonAssistance

TFlatBoutonAssistance::TFlatBoutonAssistance(TComponent* AOwner, TActionAssistance* AAction)
    : TZvFlatBoutonImage(AOwner), FActionAssistance(AAction) {
  // The action remembers one control only, so creating a second one for the same action would
  // replace the first.
  AAction->SetControl(this);
}

void TFlatBoutonAssistance::Click() {
  TZvFlatBoutonImage::Click();
  FActionAssistance->Execute();
}

// TLabelLienAssistance

TLabelLienAssistance::TLabelLienAssistance(TComponent* AOwner, TActionAssistance* AAction)
    : TZvCustomLabel(AOwner), FActionAssistance(AAction) {
  AAction->SetControl(this);
}

void TLabelLienAssistance::Click() {
  TZvCustomLabel::Click();
  FActionAssistance->Execute();
}

// TFicheAssistance

TFicheAssistance::TFicheAssistance(TComponent* AOwner, IGestionSkin* AGestionSkin,
                                   const IRef<IFournisseurActionsAssistance>& AFournisseur)
    : TZvSkinForm(AOwner, NumeroSkinParDefaut),
      FJeuCouleurs(AGestionSkin ? AGestionSkin->GetJeuCouleurSkinData(NumeroSkinParDefaut) : JeuCouleursNeutre()) {
  SetSansBordure(true);
  SetAvecCadre(true);
  SetPosition(TPosition::poOwnerFormCenter);
  // The VCL style does not paint the client area. The header and its close button take this colour under
  // white text: a dark one.
  SetColor(GetCouleurBleuTheme());
  // The width must be set before the close button and the bands are created: the button is placed
  // from Width() and the bands take ClientWidth().
  SetWidth(AdapterDPIEcran(LargeurClient));
  FImageHeader = Image(AFournisseur->GetNomImage());

  FHeader = new TZvDrawingZone(this);
  FHeader->SetParent(this);
  FHeader->SetAlign(TAlign::alTop);
  FHeader->SetHeight(AdapterDPIEcran(HauteurHeader));
  FHeader->SetColor(GetColor());
  FHeader->OnCustomDraw = [this](TZvDrawingZone*, TCanvas& ACanvas, TDrawContexts) { DessinerHeader(ACanvas); };
  FHeader->OnMouseDown = [this](TObject*, TMouseButton AButton, TShiftState, Integer, Integer) {
    if (AButton != TMouseButton::mbLeft) return;
    // The system moves the window from here on, so no mouse tracking is needed. The handle is null
    // as long as there is no native window.
    if (QWindow* const Fenetre = windowHandle()) Fenetre->startSystemMove();
  };
  FBtnClose = new TZvFlatBoutonImage(this);
  FBtnClose->SetParent(this);
  FBtnClose->SetPelmFontGlyphe(GlypheFermer, clWhite);
  FBtnClose->SetFaceColor(GetColor());
  // At 96 DPI the button starts at 900 - 32 = 868 and is 24 wide, which leaves 8 pixels to the
  // right edge; the anchors keep that distance when the width changes.
  FBtnClose->SetBounds(Width() - AdapterDPIEcran(TailleBtnClose + 8), AdapterDPIEcran(8),
                       AdapterDPIEcran(TailleBtnClose), AdapterDPIEcran(TailleBtnClose));
  FBtnClose->SetAnchors(TAnchors{TAnchorKind::akTop, TAnchorKind::akRight});
  FBtnClose->OnClick = [this](TObject*) { Close(); };

  // The lists go into members because the buttons and links keep only raw pointers to the actions.
  FActionsQuestions = AFournisseur->GetQuestions();
  FActionsReponses = AFournisseur->GetReponses();
  FActionsServices = AFournisseur->GetServices();
  FActionsFooters = AFournisseur->GetFooters();

  FQuestions = CreerBande(FicheAssistance_RS_EnCeMoment.Chaine(), GlypheQuestions, FJeuCouleurs.Moyen, 5);
  // Seven answers get seven columns to stay on one row; with six columns the last would stand
  // alone on a second row. The count is of the whole list, invisible actions included.
  FReponses =
      CreerBande(FicheAssistance_RS_Reponses.Chaine(), GlypheReponses, clWhite, FActionsReponses.size() == 7 ? 7 : 6);
  FServices = CreerBande(FicheAssistance_RS_Service.Chaine(), GlypheServices, GetCouleurFondPale(), 3);

  using enum TZvFlatBoutonImage::TypeFaceStyle;
  // At 96 DPI this is 150 - 2 x 32 = 86 pixels. Each length is scaled before the subtraction, so
  // the title height taken off is the one the title panel really has.
  const Integer HauteurBouton = AdapterDPIEcran(HauteurBande) - 2 * AdapterDPIEcran(HauteurTitreBande);
  // A hidden band is left out of the form's height by AjusterHauteurs.
  FQuestions.Flow->SetVisible(!FActionsQuestions.empty());
  // With 8 topics the start is 3, so topics 3 to 7 are considered. An invisible one among them is
  // skipped and not replaced by an earlier one.
  Remplir(FQuestions, FActionsQuestions,
          FActionsQuestions.size() > NombreMaxQuestionsAffichees
              ? FActionsQuestions.size() - NombreMaxQuestionsAffichees
              : 0,
          HauteurBouton, GetCouleurBleuTheme(), TypeFlatTextLayout::ftlBottom, fsRoundRect);
  Remplir(FReponses, FActionsReponses, 0, HauteurBouton, FJeuCouleurs.Moyen, TypeFlatTextLayout::ftlBottom,
          fsRoundRect);
  // Measured with the same size and weight that Remplir gives the captions; change both together,
  // or the three lines reserved for a service button no longer match its text.
  const Integer HauteurTexte = QFontMetrics(Police(Font(), 10, true, clWindowText).VersQFont()).height();
  Remplir(FServices, FActionsServices, 0, 3 * HauteurTexte, GetCouleurBleuTheme(), TypeFlatTextLayout::ftlRight,
          fsRounded);
  CreerFooters();
  // Needs the header, the three bands and the footer panel, so it comes after all of them. The
  // resize handlers are attached only afterwards, so they cannot run on a half-built form.
  AjusterHauteurs();
  // The form may be fitted to its screen once shown: the buttons follow their band.
  for (const TypeBande* Bande : {&FQuestions, &FReponses, &FServices})
    Bande->Flow->OnResize = [this, Bande](TObject*) {
      // Widths first: they decide how many buttons fit on a row, and so the lowest edge that
      // AjusterHauteurs reads. The captured pointer refers to a member of the form, not to the
      // loop's variable.
      DimensionnerBoutons(*Bande);
      AjusterHauteurs();
    };
}

TFicheAssistance::~TFicheAssistance() = default;

// Returns null for an empty name or when the lookup throws, so callers must test the result. The
// form only keeps the pointer and does not free it.
TGraphic* TFicheAssistance::Image(const String& ANom) {
  // A picture the installation does not have leaves its place empty.
  try {
    return ANom.isEmpty() ? nullptr : GetImageCache(ANom);
  } catch (const Exception&) {
    return nullptr;
  }
}

// Creates a band without its buttons. The returned structure holds plain pointers and can be
// copied freely, since the form owns the controls.
TFicheAssistance::TypeBande TFicheAssistance::CreerBande(const String& ATitre, TypeCodeChar AGlyphe, TColor ACouleur,
                                                         Integer AColonnes) {
  TypeBande Bande;
  Bande.Colonnes = AColonnes;
  Bande.Flow = new TZvFlowPanel(this);
  Bande.Flow->SetParent(this);
  Bande.Flow->SetAlign(TAlign::alTop);
  // Starts below everything already on the form, so that top alignment stacks the bands in the
  // order of their creation.
  Bande.Flow->SetTop(Height());
  // The buttons' widths are taken from it before the form aligns it.
  Bande.Flow->SetWidth(ClientWidth());
  Bande.Flow->SetParentColor(false);
  // A panel over its parent's background paints no colour of its own.
  Bande.Flow->SetParentBackground(false);
  Bande.Flow->SetColor(ACouleur);
  // The title is the band's first child and as wide as the band, so the buttons flow below it.
  Bande.PanelTitre = CreerPanneauSansBiseau(this, Bande.Flow, TAlign::alNone, HauteurTitreBande);
  Bande.PanelTitre->SetParentColor(true);
  Bande.PanelTitre->SetAlignWithMargins(false);
  Bande.PanelTitre->SetBounds(0, 0, Bande.Flow->ClientWidth(), AdapterDPIEcran(HauteurTitreBande));
  auto* const Glyphe = new TZvPelmFontImage(this);
  Glyphe->SetParent(Bande.PanelTitre);
  Glyphe->SetAlign(TAlign::alLeft);
  Glyphe->SetWidth(AdapterDPIEcran(HauteurTitreBande));
  Glyphe->SetGlyphe(AGlyphe, CouleurTitreBande);
  Bande.Label = new TZvLabel(this);
  Bande.Label->SetParent(Bande.PanelTitre);
  Bande.Label->SetAlign(TAlign::alClient);
  Bande.Label->SetLayout(TTextLayout::tlCenter);
  Bande.Label->SetFont(Police(Bande.Label->Font(), 12, true, CouleurTitreBande));
  Bande.Label->SetCaption(ATitre);
  return Bande;
}

// With a band 900 wide and 5 columns at 96 DPI: (900 - 5 x 16 - 1) / 5 = 163. Five buttons with
// their margins then take 895, and the pixel taken off keeps a full row narrower than the band, so
// its last button does not wrap.
void TFicheAssistance::DimensionnerBoutons(const TypeBande& ABande) {
  const Integer Marges = AdapterDPIEcran(MargesBouton.Left + MargesBouton.Right);
  const Integer Largeur = (ABande.Flow->ClientWidth() - ABande.Colonnes * Marges - 1) / ABande.Colonnes;
  for (TFlatBoutonAssistance* const Bouton : Boutons(ABande.Flow))
    Bouton->SetWidth(Largeur);
}

// T only changes the type of the list; the body works through TActionAssistance. The definition
// can stay in this source because the private template is used only here.
template <class T>
void TFicheAssistance::Remplir(const TypeBande& ABande, const TypeActionsAssistance<T>& AActions, std::size_t ADebut,
                               Integer AHauteur, TColor ACouleurFace, TypeFlatTextLayout ALayout,
                               TZvFlatBoutonImage::TypeFaceStyle AStyle) {
  const TMargins Marges{AdapterDPIEcran(MargesBouton.Left), 0, AdapterDPIEcran(MargesBouton.Right),
                        AdapterDPIEcran(MargesBouton.Bottom)};
  for (std::size_t I = ADebut; I < AActions.size(); ++I) {
    TActionAssistance* const Action = AActions[I].Get();
    // Visibility is read once, while the window is built; a later change in the action does not
    // add or remove its button.
    if (Action->Visibilite() == TypeGenreVisibiliteActionAssistance::GVAA_Invisible) continue;
    auto* const Bouton = new TFlatBoutonAssistance(this, Action);
    Bouton->SetParent(ABande.Flow);
    Bouton->Margins() = Marges;
    // Without this the margins set above are ignored, both by the layout and by BasContenu.
    Bouton->SetAlignWithMargins(true);
    // Glyph and caption share a colour chosen from the face, so a pale colour set gets dark text
    // on its buttons.
    const TColor Texte = CouleurTexteSur(ACouleurFace);
    Bouton->SetPelmFontGlyphe(Action->GetImgAssistance(), Texte);
    Bouton->SetCaptionLineCount(2);
    Bouton->SetFont(Police(Bouton->Font(), 10, true, Texte));
    Bouton->SetCaption(Action->GetCaption());
    Bouton->SetTabStop(false);
    Bouton->SetDrawButtonFace(true);
    Bouton->SetFaceColor(ACouleurFace);
    Bouton->SetCaptionLayout(ALayout);
    Bouton->SetFaceStyle(AStyle);
    Bouton->SetHeight(AHauteur);
  }
  // Widths come last, once all the buttons are in the band, because Boutons finds them among its
  // children.
  DimensionnerBoutons(ABande);
}

// Builds the footer in two steps: the logo fixes the height of the panel, then each visible action
// becomes a flat button or a link, aligned to the right.
void TFicheAssistance::CreerFooters() {
  FPanelFooter = CreerPanneauSansBiseau(this, this, TAlign::alBottom);
  FPanelFooter->SetParentColor(false);
  FPanelFooter->SetParentBackground(false);
  FPanelFooter->SetColor(FJeuCouleurs.Sombre);
  FImgFooter = new TZvDrawingZone(this);
  FImgFooter->SetParent(FPanelFooter);
  FImgFooter->SetAlign(TAlign::alLeft);
  FImgFooter->SetColor(FPanelFooter->GetColor());
  TGraphic* const Logo = Image(ImageLogoFicheAssistance);
  FImgFooter->SetWidth(Logo ? Logo->Width() : 0);
  // Set before the loop, because flat buttons take this height as their width to be square.
  // Without a logo, or with a low one, the height of a band's title is the minimum.
  FPanelFooter->SetHeight(std::max(Logo ? Logo->Height() : 0, AdapterDPIEcran(HauteurTitreBande)));
  // The pointer is captured by value, since drawing happens long after this method has returned.
  FImgFooter->OnCustomDraw = [Logo](TZvDrawingZone*, TCanvas& ACanvas, TDrawContexts) {
    if (Logo) ACanvas.Draw(0, 0, *Logo);
  };
  // Kept apart so that flat buttons come before links whatever the provider's order: link A,
  // button B, link C become B, A, C.
  std::vector<TControl*> Plats;
  std::vector<TControl*> Liens;
  for (const TPossede<TActionFooter>& Possede : FActionsFooters) {
    TActionFooter* const Action = Possede.Get();
    const TypeGenreVisibiliteActionAssistance Visibilite = Action->Visibilite();
    if (Visibilite == TypeGenreVisibiliteActionAssistance::GVAA_Invisible) continue;
    TControl* Controle;
    if (Action->GetCtrlFooter() == TActionFooter::TypeCtrlFooter::cfFlat) {
      auto* const Bouton = new TFlatBoutonAssistance(this, Action);
      Bouton->Margins() = {AdapterDPIEcran(3), 0, 0, 0};
      Bouton->SetDrawButtonFace(false);
      Bouton->SetPelmFontGlyphe(Action->GetImgAssistance(), clWhite);
      Bouton->SetCaption(Action->GetCaption());
      Bouton->SetWidth(FPanelFooter->Height());
      Controle = Bouton;
      Plats.push_back(Bouton);
    } else {
      auto* const Lien = new TLabelLienAssistance(this, Action);
      Lien->SetLblStyle(TypeLblStyle::lHyperText);
      Lien->SetFont(Police(Lien->Font(), 9, false, clWhite));
      Lien->SetLayout(TTextLayout::tlCenter);
      Lien->Margins() = {AdapterDPIEcran(3), 0, AdapterDPIEcran(3), 0};
      Lien->SetCaption(Action->GetCaption());
      Controle = Lien;
      Liens.push_back(Lien);
    }
    Controle->SetAlignWithMargins(true);
    Controle->SetParent(FPanelFooter);
    Controle->SetAlign(TAlign::alRight);
    // An action that is visible but disabled keeps its place in the footer and does not react to
    // clicks.
    Controle->SetEnabled(Visibilite == TypeGenreVisibiliteActionAssistance::GVAA_Visible);
  }
  Plats.insert(Plats.end(), Liens.begin(), Liens.end());
  OrdonnerControlesAlignes(Plats);
}

// Fits each visible band to its lowest child, then the form to the sum of its parts. Buttons must
// already have their final widths, as these determine the rows.
void TFicheAssistance::AjusterHauteurs() {
  Integer Hauteur = FHeader->Height() + FPanelFooter->Height();
  for (const TypeBande* Bande : {&FQuestions, &FReponses, &FServices}) {
    if (!Bande->Flow->GetVisible()) continue;
    // Half the title label's height is added as free space under the last row.
    Bande->Flow->SetHeight(BasContenu(Bande->Flow) + Bande->Label->Height() / 2);
    Hauteur += Bande->Flow->Height();
  }
  SetHeight(Hauteur);
}

void TFicheAssistance::DessinerHeader(TCanvas& ACanvas) {
  // The font is set before anything is measured, because the text's side margins are widths of the
  // digit 0 in this font.
  ACanvas.Font().Assign(Police(Font(), 16, true, clWhite));
  const Integer LargeurImage = FImageHeader ? FImageHeader->Width() : 0;
  const TRect Zone = FHeader->ClientRect();
  TRect Texte = Zone;
  Texte.Right -= LargeurImage + 2 * ACanvas.TextWidth(u"0"_s);
  Texte.Left += ACanvas.TextWidth(u"0"_s);
  // With a clear brush the text leaves the header's colour visible behind it.
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.DrawText(FicheAssistance_RS_Bienvenue.Chaine(), Texte,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // At 96 DPI the picture ends 40 pixels before the right edge. The close button takes the last
  // 32, so 8 pixels stay free between them. Vertically it is centred: a picture 50 high in a
  // header of 70 starts at 10.
  if (FImageHeader)
    ACanvas.Draw(Zone.Right - LargeurImage - AdapterDPIEcran(TailleBtnClose + 16),
                 Zone.Top + (Zone.Height() - FImageHeader->Height()) / 2, *FImageHeader);
}

// Looks at direct children only, and the cast leaves out the title panel. The list is built anew
// on each call, so it follows the band's current content.
std::vector<TFlatBoutonAssistance*> TFicheAssistance::Boutons(TWinControl* ABande) {
  std::vector<TFlatBoutonAssistance*> Resultat;
  for (Integer I = 0; I < ABande->ControlCount(); ++I)
    if (auto* const Bouton = dynamic_cast<TFlatBoutonAssistance*>(ABande->Controls(I))) Resultat.push_back(Bouton);
  return Resultat;
}
