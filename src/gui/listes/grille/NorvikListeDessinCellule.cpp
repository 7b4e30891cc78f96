/*
 * Draws the content of a single cell, on screen or for an export canvas. DessinerCelluleListe
 * picks the route: the creation row, a title, a filled cell description or the column's own
 * drawing. Descriptions go through DessinerInfosCell, which places pictures first and hands the
 * remaining width to the text. Text ends in DessinerTexteCellule, which gives it to the export
 * canvas when one is open, so widths are measured by the code that paints. Font and brush settings
 * carry over from one call to the next.
 */
#include "gui/listes/grille/NorvikListe.h"

#include "gui/dessin/ZvDrawText.h"
#include "gui/dessin/ZvGdiPlus.h"
#include "gui/fondation/CouleursTheme.h"
#include "gui/fondation/PolicesGui.h"
#include "gui/glyphes/ZvDrawPelmFont.h"

#include <algorithm>

void TNorvikListe::DessinerCelluleListe(const TListKivDrawInfo&, TMetaInfosCell& AMeta) {
  const TRect Zone = AMeta.FCellRect;
  try {
    TAbstractInfoColonneBase* const Colonne = AMeta.FInfoCol;
    if (Colonne == nullptr) return;
    const TListCoord Cellule = AMeta.FPositionCell;
    TRect R = Zone;
    // A column that fails draws the error cell, and the others are drawn all the same.
    auto Proteger = [&](auto ADessin) {
      try {
        ADessin();
      } catch (const Exception&) {
        DessinerCelluleErreur(Zone);
      }
    };
    // Tested before the titles because the creation row is the last fixed row and would pass the
    // title test as well.
    if (EstLigneCreation(Cellule)) {
      AppliquerPoliceNormale();
      Proteger([&] { Colonne->DessinerCelluleCreation(Cellule.X, Cellule.Y, R, AMeta.FState); });
    } else if (Cellule.Y < FFixedRows && !AMeta.FInfosCell.Initialized()) {
      AppliquerPoliceGras();
      Proteger([&] { Colonne->DessinerCelluleTitre(Cellule.X, Cellule.Y, R, AMeta.FState); });
    } else {
      AppliquerPoliceNormale();
      if (AMeta.FInfosCell.Initialized()) {
        AMeta.FInfosCell.DefaultsProps(Zone, TPoint{Cellule.X, Cellule.Y});
        DessinerInfosCell(AMeta.FInfosCell, AMeta.FState, false);
      } else if (AMeta.FResultatGetInfosCell && (AMeta.FNumeroArticle != 0 || AMeta.FCadran != TypeCadran::cCentral)) {
        // The column answered but left its description empty, so the cell gets a plain background
        // and the column's own drawing is not called.
        FillStdCell(Zone, AMeta.FState);
      } else if (AMeta.FCadran != TypeCadran::cCentral) {
        Proteger([&] { Colonne->DessinerFixedBottomRow(Cellule.X, Cellule.Y, R, AMeta.FState); });
      } else {
        Proteger([&] { Colonne->DessinerCellule(Cellule.X, Cellule.Y, R, AMeta.FState); });
      }
    }
  } catch (const Exception&) {
    // Failures outside Proteger, such as one in DessinerInfosCell, turn the cell red and go on to
    // the caller; during a paint, Paint reports them and marks the image stale.
    TCanvas& Canvas = GetCanvasDessin();
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(CouleurHtml(0xFF0000));
    Canvas.FillRect(Zone);
    throw;
  }
}

void TNorvikListe::DessinerInfosCell(TypeInfosCell& AInfosCell, TListKivDrawState AState, bool ACumul) {
  TCanvas& Canvas = GetCanvasDessin();
  TRect R = AInfosCell.FCellRect;
  if (AState.Contient(TKivDrawState::gdDeactivate)) {
    FillStdCell(R, AState);
    return;
  }
  TFontStyles Style = AInfosCell.FFontStyle;
  if (ACumul) Style.Include(TFontStyle::fsBold);
  // A custom colour of 0 counts as none. With ACumul the cell is not filled here, and the brush
  // keeps the colour the caller chose.
  const TColor Fond = ACumul                            ? Canvas.Brush().GetColor()
                      : AInfosCell.FCustomBkgColor != 0 ? AInfosCell.FCustomBkgColor
                                                        : GetCouleurFond(AState);
  if (!ACumul) {
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(Fond);
    Canvas.FillRect(R);
  }

  // Pictures on the sides share the cell; with centre ones there is no text.
  const Integer Nombre = Integer(AInfosCell.FLeftElementInfos.size() + AInfosCell.FRightElementInfos.size() +
                                 AInfosCell.FCenterElementInfos.size());
  if (Nombre > 0) {
    const Integer Ecart = GetEcart2();
    // Equal share per picture once the gaps are taken off: 3 pictures in 100 pixels with gaps of 2
    // get (100 - 4 * 2) / 3 = 30 each. DessinerElements uses it as an upper limit.
    const Integer Part = (R.Width() - (Nombre + 1) * Ecart) / Nombre;
    TRect Reste = R;
    Reste.Left += Ecart;
    Reste.Right -= Ecart;
    // This call moves the left edge of Reste inwards and the next one the right edge, so the text
    // later gets what lies between the pictures.
    DessinerElements(AInfosCell.FLeftElementInfos, Reste, false, Part);
    DessinerElements(AInfosCell.FRightElementInfos, Reste, true, Part);
    if (!AInfosCell.FCenterElementInfos.empty()) {
      const Integer Cote = GetRectImageCellule(TPoint{0, 0}, 0).Width();
      const Integer K = Integer(AInfosCell.FCenterElementInfos.size());
      TRect Centre = R;
      // Centres the group with its inner gaps: two pictures of 16 with a gap of 2 take 34, so in
      // 100 pixels they start at 33.
      Centre.Left = R.Left + (R.Width() - K * Cote - (K - 1) * Ecart) / 2;
      DessinerElements(AInfosCell.FCenterElementInfos, Centre, false, Part);
      return;
    }
    R = Reste;
  }

  Canvas.Font().SetName(GetNomPolice(AInfosCell.FontName));
  // A zoom level of 1 keeps the size of the chosen level; each step above adds 1.
  Canvas.Font().SetSize(GetTaillePoliceSelonNiveau(GetNiveauTaillePolice(), AInfosCell.FontName) + FNiveauZoom - 1);
  switch (AInfosCell.FDrawCell) {
  case TypeDrawCell::dwDefault:
  case TypeDrawCell::dwPeriode:
  case TypeDrawCell::dwCustom: break;
  case TypeDrawCell::dwPelmFont:
    DessinerInfoChar(Canvas, R, AInfosCell.FSingleElementInfo.FInfoChar, AInfosCell.FSinglePicHAlign,
                     AInfosCell.FVAlign, clNone);
    break;
  default:
    DrawStdCell(R, AInfosCell.ToString(TypeInfoCellExport::iceDefault), AState, AInfosCell.FTxtHAlign, Style,
                AInfosCell.FFontColor == 0 ? clNone : AInfosCell.FFontColor, AInfosCell.FVAlign);
    break;
  }
  // Only the name is put back; the size holds until AppliquerPoliceNormale runs for the next cell.
  Canvas.Font().SetName(QString::fromUtf16(NomPoliceGui));
}

// Lays pictures side by side from one edge of AZone and moves that edge past each one, so the
// caller gets back the free part. On the right the first element ends up outermost. An element
// that is not pkPelm draws nothing here but still takes its place.
void TNorvikListe::DessinerElements(const std::vector<TElementInfo>& AElements, TRect& AZone, bool ADroite,
                                    Integer APart) {
  const Integer Ecart = GetEcart2();
  for (const TElementInfo& Element : AElements) {
    TRect Place = GetRectImageCellule(TPoint{ADroite ? AZone.Right : AZone.Left, AZone.Top}, 0);
    const Integer Cote = std::min(Place.Width(), APart);
    if (ADroite) {
      Place.Left = AZone.Right - Cote;
      Place.Right = AZone.Right;
    } else {
      Place.Right = Place.Left + Cote;
    }
    TRect Dessin = Place;
    if (Element.FKind == TElementInfoKind::pkPelm)
      Dessin = DessinerInfoChar(GetCanvasDessin(), Place, Element.FInfoChar,
                                ADroite ? TAlignment::taRightJustify : TAlignment::taLeftJustify, Element.FVAlign,
                                clNone);
    if (ADroite)
      AZone.Right = Dessin.Left - Ecart;
    else
      AZone.Left = Dessin.Right + Ecart;
  }
}

void TNorvikListe::DessinerCelluleErreur(const TRect& ARect) {
  TCanvas& Canvas = GetCanvasDessin();
  const TColor Rouge = GetCouleurRouge(false);
  Canvas.Pen().SetColor(Rouge);
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(FCouleurs.Fond);
  if (auto Graphics = CreerGraphicsGdiPlus(Canvas)) DessinerRectangleGdiPlus(*Graphics, Canvas, ARect, 150, 5);
  Canvas.Font().SetColor(Rouge);
  const String Erreur = String(NorvikListe_RS_Erreur);
  // Measured with the spaces that are drawn around it; a cell too narrow for the word shows an X.
  const String Texte = Canvas.TextWidth(u" "_s + Erreur + u" "_s) > ARect.Width() ? u"X"_s : Erreur;
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  DessinerTexteCentre(Canvas, ARect, u" "_s + Texte + u" "_s, TAlignment::taCenter, {TOptionTexte::otLigneUnique},
                      clNone);
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
}

void TNorvikListe::FillStdCell(const TRect& ARect, TListKivDrawState AState) {
  TCanvas& Canvas = GetCanvasDessin();
  // The style is restored for callers that draw with a clear brush, but the colour stays at the
  // background just used.
  const TBrushStyle Style = Canvas.Brush().GetStyle();
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(GetCouleurFond(AState));
  Canvas.FillRect(ARect);
  Canvas.Brush().SetStyle(Style);
}

TRect TNorvikListe::DrawStdCell(const TRect& ARect, const String& ATexte, TListKivDrawState AState, TAlignment AAlign,
                                TFontStyles AStyle, TColor ACouleur, TVerticalAlignment AVAlign) {
  FillStdCell(ARect, AState);
  TCanvas& Canvas = GetCanvasDessin();
  Canvas.Font().SetColor(AdapterCouleurListe(AState, ACouleur));
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  const TRect Resultat =
      DessinerTexteCellule(ARect, ATexte, GetEcart4(), AAlign, AVAlign, AStyle, {TOptionTexte::otSansPointsSuspension});
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  return Resultat;
}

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
  // Margins above and below are given up when the line would not fit between them: with H = 16 and
  // Marge = 4 a cell needs 20 pixels. Below that the text is centred vertically, whatever was
  // asked.
  if (R.Height() >= H + 2 * (Marge / 2)) {
    R.Top += Marge / 2;
    R.Bottom -= Marge / 2;
  } else {
    AVAlign = TVerticalAlignment::taVerticalCenter;
  }
  if (AAlign == TAlignment::taLeftJustify) {
    R.Left += AMarge;
    R.Right -= Marge;
  } else if (AMarge != -1) {
    // Text that is not left-aligned takes the standard margins and uses AMarge only as a switch:
    // -1 means none.
    R.Left += Marge;
    R.Right -= Marge;
  }
  const bool MultiLigne = R.Height() >= 2 * H;
  Integer HauteurTexte = H;
  if (MultiLigne) {
    TRect Mesure = R;
    Canvas.DrawText(ATexte, Mesure, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX | DT_WORD_ELLIPSIS);
    // For the placement, text taller than the zone counts as the whole lines that fit: 50 pixels
    // with H = 16 give 50 - 2 = 48, three lines.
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
