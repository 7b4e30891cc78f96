/*
 * Paints the cells of a grid: ordinary, shaded, deactivated, grouping, fixed and total cells, and
 * check marks. A method that draws text first fills the cell in a colour picked from its state,
 * then sets the font colour and a clear brush, and hands the text to DessinerTexteCellule, which
 * gives it to an export or places and draws it. They all work on the canvas from GetCanvasDessin,
 * so brush and font settings carry over from one step to the next and the order of the steps
 * matters. Methods that draw text or a picture return the rectangle used for it.
 */
#include "gui/listes/grille/NorvikListe.h"

#include "gui/dessin/ZvDrawText.h"
#include "gui/fondation/CouleursTheme.h"
#include "gui/images/I_GestionCacheImages.h"
#include "vcl/graphiques/Images.h"

#include <algorithm>

// Puts the brush style back after the fill but leaves the brush in the background colour of
// AState, so a caller that needs another colour must set it afterwards.
void TNorvikListe::FillStdCell(const TRect& ARect, TListKivDrawState AState) {
  TTraceProcedure Trace(*this, u"FillStdCell");
  TCanvas& Canvas = GetCanvasDessin();
  const TBrushStyle Style = Canvas.Brush().GetStyle();
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(GetCouleurFond(AState));
  Canvas.FillRect(ARect);
  Canvas.Brush().SetStyle(Style);
}

TRect TNorvikListe::DrawStdCell(const TRect& ARect, const String& ATexte, TListKivDrawState AState, TAlignment AAlign,
                                TFontStyles AStyle, TColor ACouleur, TVerticalAlignment AVAlign) {
  TTraceProcedure Trace(*this, u"DrawStdCell");
  FillStdCell(ARect, AState);
  TCanvas& Canvas = GetCanvasDessin();
  Canvas.Font().SetColor(AdapterCouleurListe(AState, ACouleur));
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  const TRect Resultat =
      DessinerTexteCellule(ARect, ATexte, GetEcart4(), AAlign, AVAlign, AStyle, {TOptionTexte::otSansPointsSuspension});
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  return Resultat;
}

// Works in three steps: margins, height of the text, vertical position. The caller has already
// filled the cell and set the font colour; this method sets the font style, and does so even for
// blank text, which gives an empty rectangle.
TRect TNorvikListe::DessinerTexteCellule(const TRect& ARect, const String& ATexte, Integer AMarge, TAlignment AAlign,
                                         TVerticalAlignment AVAlign, TFontStyles AStyle, TOptionsTexte AOptions) {
  TCanvas& Canvas = GetCanvasDessin();
  Canvas.Font().SetStyle(AStyle);
  if (ATexte.trimmed().isEmpty()) return TRect();
  TRect RectTexte;
  if (ExporterTexteCellule(ARect, RectTexte, AMarge, ATexte, AStyle, Canvas.Font().GetColor())) return RectTexte;
  const Integer Marge = GetEcart4();
  const Integer H = Canvas.TextHeight(u"0"_s);
  TRect R = ARect;
  // Vertical margins are taken only if a full line still fits. With a margin of 4 and a line of
  // 13, a cell 17 high shrinks to 13, while one 15 high keeps its height and is forced to the
  // centre, 1 pixel below the top.
  if (R.Height() >= H + 2 * (Marge / 2)) {
    R.Top += Marge / 2;
    R.Bottom -= Marge / 2;
  } else {
    AVAlign = TVerticalAlignment::taVerticalCenter;
  }
  // AMarge indents left-aligned text only; its right side and the other alignments use the
  // standard margin. For those other alignments, -1 means no side margin at all.
  if (AAlign == TAlignment::taLeftJustify) {
    R.Left += AMarge;
    R.Right -= Marge;
  } else if (AMarge != -1) {
    R.Left += Marge;
    R.Right -= Marge;
  }
  const bool MultiLigne = R.Height() >= 2 * H;
  Integer HauteurTexte = H;
  if (MultiLigne) {
    // DT_CALCRECT writes the measured size into its rectangle instead of drawing, so a copy is
    // measured and R keeps the room available.
    TRect Mesure = R;
    Canvas.DrawText(ATexte, Mesure, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX | DT_WORD_ELLIPSIS);
    // Text taller than the room counts as the whole lines that fit: for lines of 13 in a height of
    // 45, 45 - 45 % 13 = 39, three lines. Bottom alignment then starts 39 above the bottom, and
    // centring 3 below the top.
    HauteurTexte = Mesure.Height() > R.Height() ? R.Height() - R.Height() % H : Mesure.Height();
  } else {
    AOptions.Include(TOptionTexte::otLigneUnique);
  }
  if (AVAlign == TVerticalAlignment::taAlignBottom)
    R.Top = R.Bottom - HauteurTexte;
  else if (AVAlign == TVerticalAlignment::taVerticalCenter)
    R.Top += (R.Height() - HauteurTexte) / 2;
  if (!MultiLigne) {
    // One line needs no measure before it is drawn: the rectangle clips it.
    TRect Ligne = Rect(R.Left, R.Top, R.Right, R.Top + H);
    Canvas.DrawText(CouperTexte(ATexte, AOptions), Ligne, FlagsTexte(Integer(AAlign), AOptions) | DT_SINGLELINE);
    return Ligne;
  }
  return DessinerTexteDansZone(Canvas, R.Left, R.Top, R.Width(), R.Height(), ATexte, Integer(AAlign), AStyle, AOptions,
                               clNone);
}

// Shows the selection only when the grid has goCellSelect; without it a selected cell keeps the
// shade colours. Background and text test the same flag, so the two colours stay paired.
TRect TNorvikListe::DrawShadeCell(const TRect& ARect, const String& ATexte, TListKivDrawState AState, TAlignment AAlign,
                                  TFontStyles AStyle) {
  TTraceProcedure Trace(*this, u"DrawShadeCell");
  TCanvas& Canvas = GetCanvasDessin();
  const bool Selection = FOptions.Contient(TListOption::goCellSelect) && AState.Contient(TKivDrawState::gdSelected);
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(Selection ? FCouleurSelection : FCouleurs.FondOmbre);
  Canvas.FillRect(ARect);
  Canvas.Font().SetColor(Selection ? GetCouleurTexteSelection() : FCouleurs.TexteOmbre);
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  const TRect Resultat = DessinerTexteCellule(ARect, ATexte, GetEcart4(), AAlign, TVerticalAlignment::taVerticalCenter,
                                              AStyle, {TOptionTexte::otSansPointsSuspension});
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  return Resultat;
}

void TNorvikListe::DrawDeactivatedCell(const TRect& ARect) {
  TTraceProcedure Trace(*this, u"DrawDeactivatedCell");
  TCanvas& Canvas = GetCanvasDessin();
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(FCouleurs.FondsEtats[8]);
  Canvas.FillRect(ARect);
  // A dash centred in the cell, one pixel longer on the right for an odd width.
  const Integer Centre = ARect.Left + ARect.Width() / 2;
  const Integer Y = ARect.Top + ARect.Height() / 2;
  Canvas.Brush().SetColor(GetCouleurCadre());
  // In a cell 20 wide the dash runs from 6 to 14, with 6 free on each side; in one 21 wide it runs
  // from 6 to 15, and the sides stay equal.
  Canvas.FillRect(Rect(Centre - 4, Y, Centre + 4 + ARect.Width() % 2, Y + 1));
}

// Selection comes before the level, and a count of -1 asks the owner for the number of levels. A
// level at or past the count is not coloured as a group: with 3 levels, level 3 gets the
// background of a non-editable cell and level 2 a level colour. AState is a copy, so adding
// gdNotEditable does not reach the caller.
TColor TNorvikListe::GetCouleurCumul(TListKivDrawState AState, Integer ALevel, Integer ALevelCount) const {
  if (AState.Contient(TKivDrawState::gdSelected)) return FCouleurSelection;
  if (ALevelCount == -1) ALevelCount = FProprietaire.NombreNiveaux();
  if (ALevelCount > 0 && ALevel >= ALevelCount) {
    AState.Include(TKivDrawState::gdNotEditable);
    return GetCouleurFond(AState);
  }
  return FCouleurs.GetCouleurNiveau(ALevel, ALevelCount);
}

TColor TNorvikListe::GetCouleurTexteCumul(TListKivDrawState AState, Integer ALevel, Integer ALevelCount) const {
  if (AState.Contient(TKivDrawState::gdSelected)) return GetCouleurTexteSelection();
  return GetCouleurTexteContrastee(GetCouleurCumul(AState, ALevel, ALevelCount));
}

TRect TNorvikListe::DrawStdCumul(const TRect& ARect, const String& ATexte, TListKivDrawState AState, Integer ALevel,
                                 Integer ALevelCount, TAlignment AAlign, TFontStyles AStyle, TColor ACouleur) {
  TTraceProcedure Trace(*this, u"DrawStdCumul");
  TCanvas& Canvas = GetCanvasDessin();
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(GetCouleurCumul(AState, ALevel, ALevelCount));
  Canvas.FillRect(ARect);
  if (ATexte.trimmed().isEmpty()) return Rect(ARect.Left, ARect.Top, ARect.Left, ARect.Bottom);
  // Both 0 and clNone ask for the contrasted colour, so black cannot be requested through
  // ACouleur.
  Canvas.Font().SetColor(ACouleur == 0 || ACouleur == clNone ? GetCouleurTexteCumul(AState, ALevel, ALevelCount)
                                                             : ACouleur);
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  const TRect Resultat = DessinerTexteCellule(ARect, ATexte, GetEcart4(), AAlign, TVerticalAlignment::taVerticalCenter,
                                              AStyle,
                                              {TOptionTexte::otLigneUnique, TOptionTexte::otSansPointsSuspension});
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(GetCouleurCumul(AState, ALevel, ALevelCount));
  return Resultat;
}

TRect TNorvikListe::DrawEditableCumul(const TRect& ARect, const String& ATexte, TListKivDrawState AState,
                                      TAlignment AAlign, Integer ALevel, Integer ALevelCount, TFontStyles AStyle) {
  TTraceProcedure Trace(*this, u"DrawEditableCumul");
  return DessinerFondCelluleFixe(ARect, ATexte, AState, GetCouleurCumul(AState, ALevel, ALevelCount), AAlign, clNone,
                                 AStyle);
}

// A selected cell is filled in one colour; another gets a light background with a band of ABande
// along its top and bottom. With a height of 20 and a margin of 4, the bands cover 0 to 4 and 16
// to 20. DrawEditableCumul passes the level's colour as the band.
TRect TNorvikListe::DessinerFondCelluleFixe(const TRect& ARect, const String& ATexte, TListKivDrawState AState,
                                            TColor ABande, TAlignment AAlign, TColor ACouleur, TFontStyles AStyle) {
  TCanvas& Canvas = GetCanvasDessin();
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  if (AState.Contient(TKivDrawState::gdSelected)) {
    Canvas.Brush().SetColor(FCouleurSelection);
    Canvas.FillRect(ARect);
  } else {
    Canvas.Brush().SetColor(GetCouleurFondClair());
    Canvas.FillRect(ARect);
    const Integer Marge = GetEcart4();
    Canvas.Brush().SetColor(ABande);
    Canvas.FillRect(Rect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + Marge));
    Canvas.FillRect(Rect(ARect.Left, ARect.Bottom - Marge, ARect.Right, ARect.Bottom));
  }
  if (ATexte.trimmed().isEmpty()) return Rect(ARect.Left, ARect.Top, ARect.Left, ARect.Bottom);
  Canvas.Font().SetColor(AdapterCouleurListe(AState, ACouleur));
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  const TRect Resultat = DessinerTexteCellule(ARect, ATexte, GetEcart4(), AAlign, TVerticalAlignment::taVerticalCenter,
                                              AStyle, {TOptionTexte::otSansPointsSuspension});
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  return Resultat;
}

// A style has four colours: the plain, gdAlternate1 and gdAlternate2 backgrounds, then the text at
// index 3. gdAlternate1 wins when both flags are set, and the selection overrides the style.
void TNorvikListe::GetCouleursTotal(TListKivDrawState AState, TypeTotalStyle AStyle, TColor& AFond,
                                    TColor& ATexte) const {
  if (AState.Contient(TKivDrawState::gdSelected)) {
    AFond = FCouleurSelection;
    ATexte = GetCouleurTexteSelection();
    return;
  }
  const auto& Couleurs = FCouleurs.Totaux[std::size_t(AStyle)];
  AFond = AState.Contient(TKivDrawState::gdAlternate1)   ? Couleurs[1]
          : AState.Contient(TKivDrawState::gdAlternate2) ? Couleurs[2]
                                                         : Couleurs[0];
  ATexte = Couleurs[3];
}

// The result tells whether the background was painted; false leaves the canvas untouched for a
// cell that is not a total. A custom colour of 0 means none.
bool TNorvikListe::RemplirFondTotal(const TypeInfosCell& AInfosCell, const TRect& ARect, TListKivDrawState AState) {
  if (AInfosCell.FLookCell != TypeLookCell::lcTotal) return false;
  TColor Fond = clNone;
  TColor Texte = clNone;
  GetCouleursTotal(AState, AInfosCell.FTotalStyle, Fond, Texte);
  TCanvas& Canvas = GetCanvasDessin();
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(AInfosCell.FCustomBkgColor != 0 ? AInfosCell.FCustomBkgColor : Fond);
  Canvas.FillRect(ARect);
  return true;
}

TGraphic* TNorvikListe::GetImageCoche(TypeCocheSelec AGenre, bool APetit) {
  static constexpr std::array<const char16_t*, 6> Noms = {u"CocheVerteAvecCadre",
                                                          u"CocheGriseAvecCadre",
                                                          u"CocheVideAvecCadre",
                                                          u"CocheCocheeInactiveAvecCadre",
                                                          u"CocheCocheeGriseInactiveAvecCadre",
                                                          u"cocheInactiveAvecCadre"};
  if (AGenre == TypeCocheSelec::csPasDeCoche) return nullptr;
  // Noms follows the order of TypeCocheSelec without csPasDeCoche, hence the - 1; a new kind needs
  // its name at the matching rank.
  String Nom = String::fromUtf16(Noms[std::size_t(AGenre) - 1]);
  if (APetit) {
    // One name starts with a small c, but small pictures are looked up with a capital:
    // cocheInactiveAvecCadre becomes CocheInactiveAvecCadrePetit.
    Nom[0] = u'C';
    Nom += u"Petit"_s;
  }
  return GetImageCache(Nom);
}

TRect TNorvikListe::DrawStdCoche(const TRect& ARect, TypeCocheSelec AGenre, bool APetit) {
  TTraceProcedure Trace(*this, u"DrawStdCoche");
  TCanvas& Canvas = GetCanvasDessin();
  if (FAvecColonneCoche && ARect.Left < GetLargeurColonneBrute(0)) {
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(FCouleurs.Fond);
    Canvas.FillRect(ARect);
  }
  TGraphic* const Image = GetImageCoche(AGenre, APetit);
  if (Image == nullptr) return TRect();
  // Centred in a band as high as the usable picture height, at the top of the cell.
  const Integer Bande = GetTailleImageCellule(0);
  // With a band of 24, a picture 16 high starts 4 below the top, whatever the height of the row.
  const TRect Place = Bounds(ARect.Left + (ARect.Width() - Image->Width()) / 2,
                             ARect.Top + (Bande - Image->Height()) / 2, Image->Width(), Image->Height());
  if (EstEnExport())
    FCanvasExport->Draw(Place.Left, Place.Top, *Image);
  else
    Canvas.Draw(Place.Left, Place.Top, *Image);
  return Place;
}
