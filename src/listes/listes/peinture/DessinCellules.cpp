/*
 * Paints the cells of a list (plain, fixed, shaded, group, total, title and check cells) on the
 * canvas FSupport supplies, and measures text heights and gathers hints. The text methods pick
 * colours from the state, fill the rectangle, set the font colour, clear the brush and hand over
 * to DessinerTexteCellule, whose rectangle they return. The picture methods for shades and groups
 * first call their text counterpart with an empty text to get the background, then let
 * DessinerCellulePictoTexte add picture and text. Brush and font are shared and mostly left as
 * last set, so a method must set what it needs before it draws.
 */
#include "listes/listes/peinture/DessinCellules.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/images/I_GestionCacheImages.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include <algorithm>

namespace {

constexpr TOptionsTexte SansPoints{TOptionTexte::otSansPointsSuspension};
constexpr TOptionsTexte LigneSansPoints{TOptionTexte::otLigneUnique, TOptionTexte::otSansPointsSuspension};

// The answer for a cell without text: zero width at the left edge, with the cell's full height.
TRect RectVideAGauche(const TRect& ARect) { return Rect(ARect.Left, ARect.Top, ARect.Left, ARect.Bottom); }

// Leaves the brush with this style and colour. Callers therefore switch it to bsClear before
// writing, or the text would paint its own box over the fill.
void Remplir(TCanvas& ACanvas, const TRect& ARect, TColor ACouleur, TBrushStyle AStyle = TBrushStyle::bsSolid) {
  ACanvas.Brush().SetStyle(AStyle);
  ACanvas.Brush().SetColor(ACouleur);
  ACanvas.FillRect(ARect);
}

}  // namespace

// With 3 levels, levels 0 to 2 take the group colours and level 3 the background of a detail row.
// A count of 0 skips the detail test and ends in the single colour GetCouleurNiveau keeps for
// shallow lists.
TColor TDessinCellules::GetCouleurCumul(TListKivDrawState AState, Integer ALevel, Integer ALevelCount) const {
  if (AState.Contient(TKivDrawState::gdSelected)) return FSupport.CouleurSelectionPeinture();
  // -1 asks for the list's own count; it must be replaced before the comparison with ALevel below.
  if (ALevelCount == -1) ALevelCount = FSupport.NombreNiveauxParDefaut();
  // The detail rows below the deepest group.
  if (ALevelCount > 0 && ALevel >= ALevelCount)
    return FSupport.GetCouleurFond(AState + TListKivDrawState{TKivDrawState::gdNotEditable});
  return FSupport.Couleurs().GetCouleurNiveau(ALevel, ALevelCount);
}

TColor TDessinCellules::GetCouleurTexteCumul(TListKivDrawState AState, Integer ALevel, Integer ALevelCount) const {
  if (AState.Contient(TKivDrawState::gdSelected)) return GetCouleurTexteSelection();
  // The contrast is taken against the colour GetCouleurCumul gives, so text and background must be
  // asked for with the same state, level and count.
  return GetCouleurTexteContrastee(GetCouleurCumul(AState, ALevel, ALevelCount));
}

void TDessinCellules::GetCouleursTotal(TListKivDrawState AState, TypeTotalStyle AStyle, TColor& AFond,
                                       TColor& ATexte) const {
  if (AState.Contient(TKivDrawState::gdSelected)) {
    AFond = FSupport.CouleurSelectionPeinture();
    ATexte = GetCouleurTexteSelection();
    return;
  }
  AFond = FSupport.Couleurs().GetFondTotal(AStyle, AState);
  // The fourth entry is the text colour; unlike the background it does not vary with the row's
  // alternation.
  ATexte = FSupport.Couleurs().Totaux[std::size_t(AStyle)][3];
}

// False means that the cell is not a total and nothing was painted, so the background is still the
// caller's to draw.
bool TDessinCellules::RemplirFondTotal(const TypeInfosCell& ACell, const TRect& ARect, TListKivDrawState AState) {
  if (ACell.FLookCell != TypeLookCell::lcTotal) return false;
  TColor Fond = clNone;
  TColor Texte = clNone;
  GetCouleursTotal(AState, ACell.FTotalStyle, Fond, Texte);
  // 0 stands for no custom colour. A custom one replaces the selection colour too.
  Remplir(FSupport.GetCanvasDessin(), ARect, ACell.FCustomBkgColor != 0 ? ACell.FCustomBkgColor : Fond);
  return true;
}

void TDessinCellules::AjouterEtatAlterne(Integer ARow, TListKivDrawState& AState) const {
  // Counted from the first row under the fixed ones: with one fixed row, row 1 gets gdAlternate1
  // and row 2 gdAlternate2. The remainder is compared with 0 because a fixed row can give -1,
  // which still falls in the second case. The flag is added without removing the other one.
  AState.Include((ARow - FSupport.FixedRows()) % 2 == 0 ? TKivDrawState::gdAlternate1 : TKivDrawState::gdAlternate2);
}

void TDessinCellules::FillStdCell(const TRect& ARect, TListKivDrawState AState) {
  const TTraceDessin Trace(FSupport, u"FillStdCell");
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  const TBrushStyle Style = Canvas.Brush().GetStyle();
  Remplir(Canvas, ARect, FSupport.GetCouleurFond(AState));
  // Only the style is put back; the brush keeps the fill colour.
  Canvas.Brush().SetStyle(Style);
}

TRect TDessinCellules::DrawStdCell(const TRect& ARect, const String& ATexte, TListKivDrawState AState,
                                   TAlignment AAlign, TFontStyles AStyle, TColor AFontColor, TBrushStyle ABrushStyle,
                                   TVerticalAlignment AVAlign, Integer AMarge) {
  const TTraceDessin Trace(FSupport, u"DrawStdCell");
  // Fixed cells take their own path, where AMarge plays no part.
  if (AState.Contient(TKivDrawState::gdFixed))
    return DrawFixedCell(ARect, ATexte, AState, AAlign, AStyle, AFontColor, ABrushStyle, AVAlign);
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  // A hatch fills with that hatch in the state's colour.
  if (ABrushStyle != TBrushStyle::bsClear) Remplir(Canvas, ARect, FSupport.GetCouleurFond(AState), ABrushStyle);
  Canvas.Font().SetColor(AdapterCouleurListe(AState, AFontColor));
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  // MargeParDefaut is a marker, not a size. Another margin is given unzoomed and scaled here.
  const Integer Marge = AMarge == MargeParDefaut ? GetEcart4() : FSupport.AuZoom(AMarge);
  return DessinerTexteCellule(ARect, ATexte, AState, Marge, AAlign, AVAlign, AStyle, SansPoints);
}

TRect TDessinCellules::DrawFixedCell(const TRect& ARect, const String& ATexte, TListKivDrawState AState,
                                     TAlignment AAlign, TFontStyles AStyle, TColor AFontColor, TBrushStyle ABrushStyle,
                                     TVerticalAlignment AVAlign) {
  const TTraceDessin Trace(FSupport, u"DrawFixedCell");
  // The background is that of a not editable cell in both branches below, while the text still
  // receives the caller's own state.
  const TListKivDrawState Etat = AState + TListKivDrawState{TKivDrawState::gdNotEditable};
  // A fixed cell that can be edited shows that colour only as two bands, around a middle that
  // looks like an input area. ABrushStyle and AVAlign have no effect on this path.
  if (!AState.Contient(TKivDrawState::gdNotEditable))
    return DessinerFondCelluleFixe(ARect, ATexte, AState, FSupport.GetCouleurFond(Etat), AAlign, AFontColor, AStyle);
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  if (ABrushStyle != TBrushStyle::bsClear) Remplir(Canvas, ARect, FSupport.GetCouleurFond(Etat), ABrushStyle);
  Canvas.Font().SetColor(AdapterCouleurListe(AState, AFontColor));
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  return DessinerTexteCellule(ARect, ATexte, AState, GetEcart4(), AAlign, AVAlign, AStyle, SansPoints);
}

TRect TDessinCellules::DrawShadeCell(const TRect& ARect, const String& ATexte, TListKivDrawState AState,
                                     TAlignment AAlign, TFontStyles AStyle, Integer AMarge) {
  const TTraceDessin Trace(FSupport, u"DrawShadeCell");
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  // gdSelected is not enough here: without goCellSelect a selected cell keeps its shade colours.
  const bool Selection = AState.Contient(TKivDrawState::gdSelected) &&
                         FSupport.Options().Contient(TListOption::goCellSelect);
  Remplir(Canvas, ARect, Selection ? FSupport.CouleurSelectionPeinture() : FSupport.Couleurs().FondOmbre);
  Canvas.Font().SetColor(Selection ? GetCouleurTexteSelection() : FSupport.Couleurs().TexteOmbre);
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  const Integer Marge = AMarge == MargeParDefaut ? GetEcart4() : FSupport.AuZoom(AMarge);
  return DessinerTexteCellule(ARect, ATexte, AState, Marge, AAlign, TVerticalAlignment::taVerticalCenter, AStyle,
                              SansPoints);
}

TypeZonesDessinCellule TDessinCellules::DrawPicShadeCell(const TRect& ARect, const TGraphic* AGraphic,
                                                         TAlignment APicAlign, TVerticalAlignment APicVAlign,
                                                         TListKivDrawState AState, const String& ATexte,
                                                         TAlignment ATextAlign, TFontStyles AStyle, Integer AMarge) {
  const TTraceDessin Trace(FSupport, u"DrawPicShadeCell");
  TypeZonesDessinCellule Zones;
  // Without a picture the text has the cell to itself, and RectImage keeps its default value.
  if (AGraphic == nullptr) {
    Zones.RectTexte = DrawShadeCell(ARect, ATexte, AState, ATextAlign, AStyle, AMarge);
    return Zones;
  }
  // Background only. Passing ATexte here would write it twice, since the call below draws it
  // beside the picture.
  DrawShadeCell(ARect, String(), AState, ATextAlign, AStyle, AMarge);
  return DessinerCellulePictoTexte(ARect, AGraphic, TypeInfoChar(), TShapeInfos(), APicAlign, APicVAlign, AState,
                                   ATexte, ATextAlign, AStyle, FSupport.Couleurs().TexteOmbre, TBrushStyle::bsClear,
                                   true);
}

void TDessinCellules::DrawDeactivatedCell(const TRect& ARect) {
  const TTraceDessin Trace(FSupport, u"DrawDeactivatedCell");
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  Remplir(Canvas, ARect, FSupport.GetCouleurFond(TListKivDrawState{TKivDrawState::gdDeactivate}));
  // A dash of 8 pixels, 9 in an odd width, whatever the zoom.
  const Integer Centre = ARect.Left + ARect.Width() / 2;
  const Integer Y = ARect.Top + ARect.Height() / 2;
  // The extra pixel keeps the dash centred. From Left 0, a width of 20 gives 6 to 14 and a width
  // of 21 gives 6 to 15, with 6 pixels free on both sides in either case.
  Remplir(Canvas, Rect(Centre - 4, Y, Centre + (ARect.Width() % 2 == 0 ? 4 : 5), Y + 1), GetCouleurCadre());
}

TRect TDessinCellules::DrawStdCumul(const TRect& ARect, const String& ATexte, TListKivDrawState AState, Integer ALevel,
                                    Integer ALevelCount, TAlignment AAlign, TFontStyles AStyle, TColor AFontColor) {
  const TTraceDessin Trace(FSupport, u"DrawStdCumul");
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  Remplir(Canvas, ARect, GetCouleurCumul(AState, ALevel, ALevelCount));
  // The background is already painted at this point, which is what DrawPicCumul relies on when it
  // passes an empty text.
  if (ATexte.isEmpty()) return RectVideAGauche(ARect);
  // Here 0, not clNone, asks for the automatic colour; clNone would be used as it is.
  Canvas.Font().SetColor(AFontColor == 0 ? GetCouleurTexteCumul(AState, ALevel, ALevelCount) : AFontColor);
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  // The state is left out of the text call because the selection is already reflected in the font
  // colour chosen above.
  return DessinerTexteCellule(ARect, ATexte, TListKivDrawState(), GetEcart4(), AAlign,
                              TVerticalAlignment::taVerticalCenter, AStyle, LigneSansPoints);
}

TypeZonesDessinCellule TDessinCellules::DrawPicCumul(const TRect& ARect, const TGraphic* AGraphic, TAlignment APicAlign,
                                                     TVerticalAlignment APicVAlign, TListKivDrawState AState,
                                                     const String& ATexte, Integer ALevel, Integer ALevelCount,
                                                     TAlignment ATextAlign) {
  const TTraceDessin Trace(FSupport, u"DrawPicCumul");
  // The trailing 0 has no effect, as an empty text returns before the font colour is set.
  DrawStdCumul(ARect, String(), AState, ALevel, ALevelCount, ATextAlign, TFontStyles(), 0);
  return DessinerCellulePictoTexte(ARect, AGraphic, TypeInfoChar(), TShapeInfos(), APicAlign, APicVAlign, AState,
                                   ATexte, ATextAlign, TFontStyles{TFontStyle::fsBold}, CouleurHtml(0x000000),
                                   TBrushStyle::bsClear, true);
}

TRect TDessinCellules::DrawEditableCumul(const TRect& ARect, const String& ATexte, TListKivDrawState AState,
                                         TAlignment AAlign, Integer ALevel, Integer ALevelCount, TFontStyles AStyle) {
  const TTraceDessin Trace(FSupport, u"DrawEditableCumul");
  // The group colour goes into the bands only. The text stands on the middle, so clNone lets
  // AdapterCouleurListe choose its colour instead of the contrast GetCouleurTexteCumul computes.
  return DessinerFondCelluleFixe(ARect, ATexte, AState, GetCouleurCumul(AState, ALevel, ALevelCount), AAlign, clNone,
                                 AStyle);
}

TypeZonesDessinCellule TDessinCellules::DrawPicEditableCumul(const TRect& ARect, const TGraphic* AGraphic,
                                                             TAlignment APicAlign, TVerticalAlignment APicVAlign,
                                                             TListKivDrawState AState, const String& ATexte,
                                                             Integer ALevel, Integer ALevelCount, TAlignment ATextAlign,
                                                             TFontStyles AStyle) {
  const TTraceDessin Trace(FSupport, u"DrawPicEditableCumul");
  // With an empty text this paints the bands, or the selection, and returns before writing.
  DrawEditableCumul(ARect, String(), AState, ATextAlign, ALevel, ALevelCount, AStyle);
  return DessinerCellulePictoTexte(ARect, AGraphic, TypeInfoChar(), TShapeInfos(), APicAlign, APicVAlign, AState,
                                   ATexte, ATextAlign, AStyle, clNone, TBrushStyle::bsClear, true);
}

TRect TDessinCellules::DrawTotalCell(const TRect& ARect, const String& ATexte, TListKivDrawState AState,
                                     TAlignment AAlign, TypeTotalStyle ATotalStyle, TFontStyles AStyle,
                                     TColor AFontColor, TVerticalAlignment AVAlign) {
  const TTraceDessin Trace(FSupport, u"DrawTotalCell");
  TColor Fond = clNone;
  TColor Texte = clNone;
  GetCouleursTotal(AState, ATotalStyle, Fond, Texte);
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  Remplir(Canvas, ARect, Fond);
  // A colour given by the caller wins even over the selection's text colour, and it is not adapted
  // to the dark theme.
  Canvas.Font().SetColor(AFontColor != clNone ? AFontColor : Texte);
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  return DessinerTexteCellule(ARect, ATexte, AState, GetEcart4(), AAlign, AVAlign, AStyle, SansPoints);
}

TRect TDessinCellules::DrawEditableTotalCell(const TRect& ARect, const String& ATexte, TListKivDrawState AState,
                                             TAlignment AAlign, TypeTotalStyle ATotalStyle, TFontStyles AStyle,
                                             TColor AFontColor) {
  const TTraceDessin Trace(FSupport, u"DrawEditableTotalCell");
  TColor Fond = clNone;
  TColor Texte = clNone;
  GetCouleursTotal(AState, ATotalStyle, Fond, Texte);
  // Texte is dropped on purpose: it is meant for the total's background, while this text sits
  // between the bands and gets its colour through AdapterCouleurListe.
  return DessinerFondCelluleFixe(ARect, ATexte, AState, Fond, AAlign, AFontColor, AStyle);
}

// The common look of editable fixed, group and total cells: a band of ABandColor along the top and
// bottom edges and an ordinary background between them. A selected cell is filled whole, without
// bands.
TRect TDessinCellules::DessinerFondCelluleFixe(const TRect& ARect, const String& ATexte, TListKivDrawState AState,
                                               TColor ABandColor, TAlignment AAlign, TColor AFontColor,
                                               TFontStyles AStyle) {
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  const Integer Marge = GetEcart4();
  if (AState.Contient(TKivDrawState::gdSelected)) {
    Remplir(Canvas, ARect, FSupport.CouleurSelectionPeinture());
  } else {
    // The whole cell is filled first and the bands go over it. With a margin of 4 and a height of
    // 20, they cover 0 to 4 and 16 to 20 and leave 12 for the middle.
    Remplir(Canvas, ARect, GetCouleurFond(false));
    Remplir(Canvas, Rect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + Marge), ABandColor);
    Remplir(Canvas, Rect(ARect.Left, ARect.Bottom - Marge, ARect.Right, ARect.Bottom), ABandColor);
  }
  if (ATexte.isEmpty()) return RectVideAGauche(ARect);
  Canvas.Font().SetColor(AdapterCouleurListe(AState, AFontColor));
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  return DessinerTexteCellule(ARect, ATexte, AState, Marge, AAlign, TVerticalAlignment::taVerticalCenter, AStyle,
                              SansPoints);
}

// Two looks share this method. The standard one ignores AFontColor and ABkgColor and forces bold;
// the custom one honours both and takes AStyle as given. Zone shrinks with the frames, so the
// title is laid out inside them.
TRect TDessinCellules::DrawTitleExt(const TRect& ARect, const String& ATitre, TColor AFrameColor, TAlignment AAlign,
                                    TVerticalAlignment AVAlign, bool ALookPerso, TColor AFontColor, TColor ABkgColor,
                                    TFontStyles AStyle) {
  const TTraceDessin Trace(FSupport, u"DrawTitleExt");
  FSupport.AppliquerPoliceGras();
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  const TCouleursGrille& Couleurs = FSupport.Couleurs();
  TRect Zone = ARect;
  TFontStyles Style = AStyle;
  TColor Texte = Couleurs.TexteTitre;
  auto Cadrer = [&Canvas](const TRect& ARectCadre, TColor ACouleur) {
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(ACouleur);
    Canvas.FrameRect(ARectCadre);
  };
  if (!ALookPerso) {
    // The frame takes the outermost pixel and a line of LigneFixe the next one, so a 100 by 30
    // cell leaves 96 by 26 to fill and write in.
    if (AFrameColor != clNone) {
      Cadrer(Zone, AFrameColor);
      Zone.Inflate(-1, -1);
      Cadrer(Zone, Couleurs.LigneFixe);
      Zone.Inflate(-1, -1);
    }
    Remplir(Canvas, Zone, Couleurs.FondTitre);
    Style.Include(TFontStyle::fsBold);
  } else {
    // The fill comes before the frame here, because the frame lies 2 pixels inside and the
    // background must show around it. A framed 100 by 30 cell leaves 92 by 22 for the text.
    Remplir(Canvas, Zone, ABkgColor != clNone ? ABkgColor : Couleurs.FondTitre);
    if (AFrameColor != clNone) {
      Zone.Inflate(-2, -2);
      Cadrer(Zone, AFrameColor);
      Zone.Inflate(-2, -2);
    }
    if (AFontColor != clNone) Texte = AFontColor;
  }
  // The result is placed on the whole cell, not on the reduced Zone.
  if (ATitre.isEmpty()) return RectVideAGauche(ARect);
  Canvas.Font().SetColor(Texte);
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  return DessinerTexteCellule(Zone, ATitre, TListKivDrawState{TKivDrawState::gdFixed}, MargeParDefaut, AAlign, AVAlign,
                              Style, TOptionsTexte());
}

// Chooses between the long and the short title, then leaves the drawing to DrawTitleExt. Without a
// short title the long one is kept and nothing is measured.
TRect TDessinCellules::DrawTitle(const TRect& ARect, const String& ATitre, const String& ATitreCourt, bool ALookPerso,
                                 TColor AFrameColor, TColor AFontColor, TColor ABkgColor, TFontStyles AStyle) {
  const TTraceDessin Trace(FSupport, u"DrawTitle");
  String Titre = ATitre;
  if (!ATitreCourt.isEmpty()) {
    const TCanvasExportCSV* const Export = FSupport.CanvasExport();
    if (Export != nullptr && Export->ModeExport() == TModeExport::meCalcSize) {
      // A column the user may narrow is measured by its short title.
      if (FSupport.Options().Contient(TListOption::goColSizing) || Titre.isEmpty()) Titre = ATitreCourt;
    } else {
      // The font must be the bold one before measuring, as DrawTitleExt draws with it; a lighter
      // font would measure narrower and let a title through that does not fit.
      FSupport.AppliquerPoliceGras();
      TCanvas& Canvas = FSupport.GetCanvasDessin();
      Canvas.Font().SetStyle(AStyle + TFontStyles{TFontStyle::fsBold});
      TRect Mesure = Rect(0, 0, ARect.Width(), 0);
      // DT_CALCRECT only adjusts Mesure and paints nothing; DT_NOPREFIX counts an ampersand as an
      // ordinary character. A title measuring 95 in a cell 80 wide gives way to the short one.
      Canvas.DrawText(Titre, Mesure, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
      if (Mesure.Width() > ARect.Width() || Mesure.Height() > ARect.Height()) Titre = ATitreCourt;
    }
  }
  return DrawTitleExt(ARect, Titre, AFrameColor, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, ALookPerso,
                      AFontColor, ABkgColor, AStyle);
}

const TGraphic* TDessinCellules::GetImageCoche(TypeCocheSelec AKind, bool APetit) {
  // In the order of TypeCocheSelec after csPasDeCoche, hence the - 1 below. A value added to the
  // enumeration needs its name at the same rank.
  static constexpr std::array<const char16_t*, 6> Noms = {u"CocheVerteAvecCadre",
                                                          u"CocheGriseAvecCadre",
                                                          u"CocheVideAvecCadre",
                                                          u"CocheCocheeInactiveAvecCadre",
                                                          u"CocheCocheeGriseInactiveAvecCadre",
                                                          u"cocheInactiveAvecCadre"};
  if (AKind == TypeCocheSelec::csPasDeCoche) return nullptr;
  String Nom = String::fromUtf16(Noms[std::size_t(AKind) - 1]);
  if (APetit) {
    // The last name starts with a lower-case letter but its small variant with a capital:
    // cocheInactiveAvecCadre becomes CocheInactiveAvecCadrePetit. The other names are unaffected.
    Nom[0] = Nom[0].toUpper();
    Nom += u"Petit"_s;
  }
  return GetImage(Nom);
}

const TGraphic* TDessinCellules::GetImage(const String& ANom) {
  const IRef<IGestionCacheImages> Cache = TSingletonDictionnaireExtensions::Get<IGestionCacheImages>(true);
  // Null when no image cache is available, so callers must accept a missing picture.
  return Cache ? Cache->GetImage(ANom) : nullptr;
}

TRect TDessinCellules::DrawStdCoche(const TRect& ARect, TypeCocheSelec AKind, bool APetit) {
  const TTraceDessin Trace(FSupport, u"DrawStdCoche");
  // The background is painted only for a cell that starts within the check column; elsewhere the
  // one already on the canvas stays.
  if (FSupport.AvecColonneCoche() && ARect.Left < FSupport.GetLargeurColonneCoche())
    Remplir(FSupport.GetCanvasDessin(), ARect, FSupport.Couleurs().Fond);
  TRect Bande = ARect;
  // The check is centred in the useful height of a row, not in the whole cell: in a cell 60 high
  // with a useful height of 20, it sits in the top 20.
  Bande.Bottom = std::min(ARect.Bottom, ARect.Top + FSupport.GetHauteurUtileLigne());
  return DrawPicCell(Bande, GetImageCoche(AKind, APetit), TListKivDrawState(), TAlignment::taCenter,
                     TVerticalAlignment::taVerticalCenter, String(), TAlignment::taLeftJustify, TFontStyles(), clNone,
                     TBrushStyle::bsClear)
      .RectImage;
}

// Unlike DrawStdCoche, paints no background of its own, centres the check in the full rectangle
// and uses the large image.
TRect TDessinCellules::DrawStdCocheTitle(const TRect& ARect, TypeCocheSelec AKind) {
  const TTraceDessin Trace(FSupport, u"DrawStdCocheTitle");
  return DrawPicCell(ARect, GetImageCoche(AKind, false), TListKivDrawState(), TAlignment::taCenter,
                     TVerticalAlignment::taVerticalCenter, String(), TAlignment::taLeftJustify, TFontStyles(), clNone,
                     TBrushStyle::bsClear)
      .RectImage;
}

// The row height a wrapped text needs, never less than the default one. It changes the font style
// of the shared canvas and does not restore it.
Integer TDessinCellules::GetHauteurTexte(Integer AWidth, const String& ATexte, TFontStyles AStyle) {
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  Canvas.Font().SetStyle(AStyle);
  // Both side margins are taken off before wrapping: with a margin of 4, a width of 100 wraps the
  // text at 92.
  TRect Mesure = Rect(0, 0, AWidth - 2 * GetEcart4(), 0);
  Canvas.DrawText(ATexte, Mesure, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
  return std::max(FSupport.DefaultRowHeight(), AjouterMargesHauteur(Mesure.Height()));
}

Integer TDessinCellules::AjouterMargesHauteur(Integer AHauteur) const {
  // A text under two lines high gets one margin in all, a taller one gets two. With lines of 15
  // and a margin of 4, a height of 15 gives 19 and a height of 30 gives 38.
  return AHauteur + (AHauteur < 2 * HauteurLigne() ? 1 : 2) * GetEcart4();
}

void TDessinCellules::AjouterDrawHint(const String& ATexte, const TRect& ARect, bool APicto) {
  // An export has no pointer to show hints to, and an empty hint would have nothing to say.
  if (EstEnExport() || ATexte.isEmpty()) return;
  FDrawHints.append(TypeDrawHint::CreateHint(ATexte, ARect, APicto));
}

void TDessinCellules::AjouterDrawHintInfoChar(const TypeInfoChar& AGlyph, const TRect& ARect) {
  // The glyph's hint is read only once it is initialized; AjouterDrawHint then drops an empty one.
  if (AGlyph.Initialized()) AjouterDrawHint(AGlyph.HintPelmFont, ARect, true);
}

void TDessinCellules::AjouterDrawHintForme(const TShapeInfos& AShape, const TRect& ARect) {
  if (AShape.Initialized()) AjouterDrawHint(AShape.FHint, ARect, true);
}
