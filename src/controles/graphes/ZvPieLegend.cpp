// The table legend of the pie graph.

#include "controles/graphes/ZvPieGraph.h"

#include "graphisme/dessin/ZvDrawText.h"
#include "controles/graphes/TexteBulle.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"

#include <cmath>

namespace {

constexpr TColor CouleurLegende = 0xF8F8F8;
constexpr TColor CouleurSeparateur = clSilver;
constexpr Integer LargeurBulle = 400;
constexpr Integer DelaiMasquageBulle = 1000;
constexpr Integer DelaiReaffichageBulle = 1500;

bool Nulle(const TGraphValue* AValue) { return AValue->ValDoubleNoNan() == 0; }

// The whole part of AValue as an integer: false when no 64-bit integer holds it (infinite, NaN, too large),
// or when AValue has a positive fraction.
bool ValeurEntiere(double AValue, Int64& AEntier) {
  const double Entier = std::trunc(AValue);
  // The comparison is negated so that NaN, which fails it, is refused too. 9.2E18 lies just under
  // the largest Int64, about 9.22E18, so the cast cannot overflow. 12.5 leaves 0.5 and is refused,
  // 12.0 gives 12.
  if (AValue - Entier > 0 || !(std::abs(Entier) < 9.2E18)) return false;
  AEntier = Int64(Entier);
  return true;
}

}  // namespace

// The widths of the columns and the lengths of one drawing.
struct TZvPieLegend::TColonnes {
  Integer Nom = 0;
  Integer Valeur = 0;
  Integer Pourcent = 0;
  // A row's height and the side of a colour box.
  Integer Hauteur = 0;
  // The narrow gap: the left margin, the space after a colour box and the space between rows.
  Integer M = 0;
  // The wide gap between two columns; the separators run through its middle.
  Integer B = 0;
};

TZvPieLegend::TZvPieLegend(TComponent* AOwner) : TZvDoubleBufferedCtrl(AOwner) { SetColor(CouleurLegende); }

// The graph is shared with the source, not copied. It and the columns are plain assignments,
// without a repaint of their own.
void TZvPieLegend::Assign(TZvPieLegend& ASource) {
  ResetSizes();
  SetFont(ASource.Font());
  SetBounds(ASource.Left(), ASource.Top(), ASource.Width(), ASource.Height());
  SetCaption(ASource.GetCaption());
  SetColor(ASource.GetColor());
  SetShowHint(ASource.GetShowHint());
  SetEdges(ASource.FEdges);
  SetEdgeClr(ASource.FEdgeClr);
  FGraph = ASource.FGraph;
  FColumns = ASource.FColumns;
}

void TZvPieLegend::SetEdges(TEdges AValue) {
  FEdges = AValue;
  Repaint();
}

void TZvPieLegend::SetEdgeClr(TColor AValue) {
  FEdgeClr = AValue;
  Repaint();
}

void TZvPieLegend::SetColumns(TColumns AValue) {
  FColumns = AValue;
  Repaint();
}

// 1250 takes the integer form, 12.5 the one with two decimals, as does a number too large for
// Int64. FormatPercent chooses in the same way.
String TZvPieLegend::FormatValue(double AValue) {
  Int64 Entier = 0;
  if (!ValeurEntiere(AValue, Entier)) return Format(u"%.2f"_s, {AValue});
  return Format(u"%d"_s, {Entier});
}

String TZvPieLegend::FormatPercent(double AValue) {
  Int64 Entier = 0;
  if (!ValeurEntiere(AValue, Entier)) return Format(u"%.2f%%"_s, {AValue});
  return Format(u"%d%%"_s, {Entier});
}

// The graph's handler may replace the text. DrawBuffer measures and DrawRows draws through this
// same method, so the column fits as long as the handler answers alike both times.
String TZvPieLegend::ValueText(TGraphValue* AValue) {
  String Texte = FormatValue(AValue->ValDoubleNoNan());
  if (FGraph && FGraph->OnFormatColValEvent) FGraph->OnFormatColValEvent(FGraph.data(), AValue, Texte);
  return Texte;
}

String TZvPieLegend::NameText(TGraphValue* AValue) {
  String Texte = AValue->ValName;
  if (FGraph && FGraph->OnValueDrawTxtEvent) FGraph->OnValueDrawTxtEvent(FGraph.data(), AValue, Texte);
  return Texte;
}

// Searches the areas that DrawRows stored while drawing, and only those of FValues: the zero
// heading and the total, made for one drawing, are never returned.
TGraphValue* TZvPieLegend::ValueAt(Integer AX, Integer AY) const {
  if (!FGraph) return nullptr;
  for (TGraphValue* const Valeur : *FGraph->FValues)
    if (Valeur->ValPieInfo.ValLgdRect.Contains({AX, AY})) return Valeur;
  return nullptr;
}

// With AutoSize and an alignment other than alClient, a first pass only measures, then the control
// takes the content's size plus one character height. For a content of 204 by 120 and a height of
// 16, an unaligned legend becomes 220 by 136; alTop keeps its width and takes only the 136, alLeft
// keeps its height and takes only the 220.
void TZvPieLegend::Repaint() {
  Integer W = Width(), H = Height();
  const TAlign Alignement = GetAlign();
  if (AutoSize && Alignement != TAlign::alClient) {
    FMeasuring = true;
    {
      // Clears the flag even when the rebuild throws; left set, later paints would go on measuring
      // instead of drawing rows.
      const TALaSortie FinMesure([this] { FMeasuring = false; });
      RebuildBuffer(W, H);
    }
    // The measure drew nothing to show: the next paint draws the rows.
    InvalidateBuffer();
    const Integer Ligne = GetCharSize().cy;
    if (Alignement != TAlign::alTop && Alignement != TAlign::alBottom) W = Ligne + FSizes.cx;
    if (Alignement != TAlign::alLeft && Alignement != TAlign::alRight) H = Ligne + FSizes.cy;
  }
  if (FGraph) SetShowHint(FGraph->GetShowHint());
  if (W != Width() || H != Height()) SetBounds(Left(), Top(), W, H);
  TZvDoubleBufferedCtrl::Repaint();
}

// The measuring pass and the drawing pass share this path. Both must advance Y alike, or the
// measured height no longer matches the rows.
void TZvPieLegend::DrawBuffer(Integer AWidth, Integer) {
  const Integer M = ScaleLength(2), B = ScaleLength(14), HB = B / 2;
  if (FMeasuring) ResetSizes();
  if (!FGraph) return;
  TCanvas& Dessin = DrawCanvas();
  const TSize Zero = Dessin.TextExtent(u"0"_s);
  // Starting widths are minimums: the total's label for the names, one digit for the numbers, so a
  // graph without values still gets columns.
  TColonnes Colonnes{Dessin.TextWidth(ZvPieGraph_RS_LEGEND_TOTAL), Zero.cx, Zero.cx, Zero.cy, M, B};
  const TSerie& Valeurs = *FGraph->FValues;
  for (TGraphValue* const Valeur : Valeurs) {
    Dessin.Font().SetStyle({});
    Colonnes.Nom = std::max(Colonnes.Nom, Dessin.TextWidth(NameText(Valeur)));
    Colonnes.Pourcent = std::max(Colonnes.Pourcent, Dessin.TextWidth(FormatPercent(Valeur->ValPerCent)));
    // Values are drawn bold, so they are measured in bold; the next turn resets the style for the
    // name and the percentage.
    Dessin.Font().SetStyle({TFontStyle::fsBold});
    Colonnes.Valeur = std::max(Colonnes.Valeur, Dessin.TextWidth(ValueText(Valeur)));
  }
  const Integer CY = Zero.cy;
  const String Legende = GetCaption();
  Integer LargeurLegende = 0, Y = M;
  if (!Legende.isEmpty()) {
    Dessin.Font().SetStyle({TFontStyle::fsBold});
    LargeurLegende = Dessin.TextWidth(Legende) + 2 * B;
    if (!FMeasuring) {
      Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
      Dessin.Brush().SetColor(FGraph->FTitleColor);
      Dessin.Pen().SetColor(FGraph->FTitleColor);
      Dessin.Font().SetColor(FGraph->FTitleTextColor);
      const Integer X = (AWidth - LargeurLegende) / 2;
      Dessin.Rectangle(Rect(X, M, X + LargeurLegende, CY + M));
      Dessin.Brush().SetStyle(TBrushStyle::bsClear);
      Dessin.TextOut(X + B, M, Legende);
    }
    // With CY 16 and M 2 the title spans 2 to 18 and the rows begin at 32.
    Y = 2 * CY;
  }
  Dessin.Font().SetStyle({});
  const bool AvecValeur = FColumns.Contient(TColumn::colVal), AvecPourcent = FColumns.Contient(TColumn::colPercent);
  // Mirrors the positions used by DrawRows. With CY 16, names 80, values 40, percentages 30, M 2
  // and B 14, the width is 16 + 80 + 40 + 28 + 30 + 10 = 204; the percentages end at 198, which
  // leaves 6 as right margin.
  if (FMeasuring)
    FSizes.cx = std::max(LargeurLegende, CY + Colonnes.Nom + Colonnes.Valeur + 2 * B +
                                             (AvecPourcent ? Colonnes.Pourcent + 5 * M : 4 * M));
  const Integer HautLignes = Y;
  std::vector<TGraphValue*> Lignes;
  // Refills the one shared list, so the rows of one choice must be drawn before the next call.
  const auto Choisir = [&](auto ACondition) {
    Lignes.clear();
    for (TGraphValue* const Valeur : Valeurs)
      if (ACondition(Valeur)) Lignes.push_back(Valeur);
    return !Lignes.empty();
  };
  // A missing number shows among the values of 0 only.
  const bool EnPlace = DrawNullValues && KeepNullValuesPosition;
  // Zeros stay among the ungrouped values only when both options ask for it; otherwise they wait
  // for the last block or are not listed.
  Choisir([&](const TGraphValue* V) { return !V->ValPieInfo.ValGrouped && (EnPlace || !Nulle(V)); });
  DrawRows(Lignes, {true, true, false}, Colonnes, Y);
  TGraphValue& Autres = *FGraph->FOthers;
  // NaN compares as different from 0, so without its own test a missing sum would open this block.
  if (Autres.ValDouble != 0 && !std::isnan(Autres.ValDouble)) {
    Y += HB;
    DrawRows({&Autres}, {true, true, true}, Colonnes, Y);
    Choisir([](const TGraphValue* V) { return V->ValPieInfo.ValGrouped && V->ValDouble != 0; });
    DrawRows(Lignes, {true, false, false}, Colonnes, Y);
  }
  // Choisir stands last because it replaces Lignes, and its answer decides whether the gap and the
  // heading appear at all.
  if (DrawNullValues && !KeepNullValuesPosition && Choisir(Nulle)) {
    Y += HB;
    // A temporary value lets DrawRows draw the heading like a row. It is freed at the end of the
    // block, so a name handler that receives it must not keep its address.
    TPossede<TGraphValue> Entete(new TGraphValue);
    Entete->ValName = FNullValuesLegend;
    DrawRows({Entete.Get()}, {false, false, true}, Colonnes, Y);
    DrawRows(Lignes, {true, true, false}, Colonnes, Y);
  }
  if (AvecValeur) {
    Y += HB;
    if (!FMeasuring) {
      // The right end of the names: 4 + 16 + 80 = 100 with the widths of the example above. The
      // separators then fall at 107 and 161, the middles of the two gaps, and the total is centred
      // between them.
      const Integer X0 = 2 * M + CY + Colonnes.Nom;
      if (FGraph->FTotal > 0) {
        Dessin.Pen().SetColor(CouleurSeparateur);
        Dessin.MoveTo(X0 + HB, HautLignes);
        Dessin.LineTo(X0 + HB, Y);
        if (AvecPourcent) {
          Dessin.MoveTo(X0 + B + Colonnes.Valeur + HB, HautLignes);
          Dessin.LineTo(X0 + B + Colonnes.Valeur + HB, Y);
        }
      }
      Dessin.Brush().SetColor(GetColor());
      Dessin.Brush().SetStyle(TBrushStyle::bsClear);
      Dessin.Font().SetColor(clBlack);
      DessinerTexteDansZone(Dessin, X0, Y, 0, 0, ZvPieGraph_RS_LEGEND_TOTAL, ktFinEnX, {TFontStyle::fsBold}, {},
                            clNone);
      // Passing through ValueText gives the total the same format and handler as the rows; only
      // ValDouble is filled in here.
      TPossede<TGraphValue> Total(new TGraphValue);
      Total->ValDouble = FGraph->FTotal;
      const String Texte = ValueText(Total.Get());
      Dessin.Font().SetStyle({TFontStyle::fsBold});
      Dessin.TextOut(X0 + HB + (Colonnes.Valeur + B - Dessin.TextWidth(Texte)) / 2, Y, Texte);
    }
    if (FMeasuring) FSizes.cy = Y + CY + M;
  } else if (FMeasuring) {
    // Without a total row the rows end the content.
    FSizes.cy = Y;
  }
  Dessin.Pen().SetColor(FEdgeClr);
  // The edges follow the content as last measured, not the control's size. The - 1 keeps the right
  // and bottom lines inside it: a width of 204 puts the right one at 203.
  const Integer CX = FSizes.cx, CY2 = FSizes.cy;
  const auto Ligne = [&](Integer AX1, Integer AY1, Integer AX2, Integer AY2) {
    Dessin.MoveTo(AX1, AY1);
    Dessin.LineTo(AX2, AY2);
  };
  if (FEdges.Left) Ligne(0, 0, 0, CY2);
  if (FEdges.Top) Ligne(0, 0, CX, 0);
  if (FEdges.Right) Ligne(CX - 1, 0, CX - 1, CY2);
  if (FEdges.Bottom) Ligne(0, CY2 - 1, CX, CY2 - 1);
}

// AY is moved through the reference, so successive calls stack their blocks; while measuring,
// nothing else happens. Three rows with CY 16 and M 2 move it by 54.
void TZvPieLegend::DrawRows(const std::vector<TGraphValue*>& AValues, TLignes ALignes, const TColonnes& AColonnes,
                            Integer& AY) {
  TCanvas& Dessin = DrawCanvas();
  const Integer CY = AColonnes.Hauteur, M = AColonnes.M, B = AColonnes.B;
  for (TGraphValue* const Valeur : AValues) {
    if (!FMeasuring) {
      Integer X = M;
      Dessin.Font().SetColor(Font().GetColor());
      FGraph->SetValueBrushAndPen(Dessin, Valeur);
      if (ALignes.Case) {
        Dessin.Brush().SetStyle(Valeur->ValColor == clNone ? TBrushStyle::bsClear : TBrushStyle::bsSolid);
        Dessin.Brush().SetColor(Valeur->ValColor);
        Dessin.Rectangle(Rect(X, AY, X + CY, AY + CY));
        X += CY + M;
      }
      Dessin.Font().SetStyle(ALignes.Gras ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
      // Otherwise the text would stand on a band of the brush's colour.
      Dessin.Brush().SetStyle(TBrushStyle::bsClear);
      const String Nom = NameText(Valeur);
      Dessin.TextOut(X, AY, Nom);
      TRect Ligne = Rect(0, AY, X + Dessin.TextWidth(Nom), AY);
      if (ALignes.Nombres) {
        // Skips the whole name column, not just this name, so that the numbers line up from row to
        // row.
        X += AColonnes.Nom + B;
        if (FColumns.Contient(TColumn::colVal)) {
          const TRect Case = Rect(X, AY, X + AColonnes.Valeur, AY + CY);
          DessinerTexteRect(Dessin, Case, ValueText(Valeur), ktDroite, {TFontStyle::fsBold}, {}, clNone);
          Ligne.Right = Case.Right;
          Ligne.Bottom = Case.Bottom;
          X += AColonnes.Valeur + B;
        }
        if (FColumns.Contient(TColumn::colPercent)) {
          const TRect Case = Rect(X, AY, X + AColonnes.Pourcent, AY + CY);
          DessinerTexteRect(Dessin, Case, FormatPercent(Valeur->ValPerCent), ktDroite, {}, {}, clNone);
          Ligne.Right = Case.Right;
          Ligne.Bottom = Case.Bottom;
        }
      }
      // Kept for ValueAt, in the control's coordinates. The measuring pass does not come here and
      // leaves the drawn areas as they were.
      Valeur->ValPieInfo.ValLgdRect = Ligne;
    }
    AY += CY + M;
  }
}

void TZvPieLegend::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
  TZvDoubleBufferedCtrl::MouseMove(AShift, AX, AY);
  // Away from the rows ValueAt gives null, the same argument that MouseLeave passes.
  if (FGraph) FGraph->HighlightValue(ValueAt(AX, AY));
}

void TZvPieLegend::MouseLeave() {
  TZvDoubleBufferedCtrl::MouseLeave();
  if (FGraph) FGraph->HighlightValue(nullptr);
}

bool TZvPieLegend::HintShow(THintInfo& AHintInfo) {
  TGraphValue* const Valeur = ValueAt(AHintInfo.CursorPos.X, AHintInfo.CursorPos.Y);
  // Past this test FGraph is set, since ValueAt finds nothing without a graph.
  if (!Valeur) return TZvDoubleBufferedCtrl::HintShow(AHintInfo);
  AHintInfo.HintMaxWidth = LargeurBulle;
  AHintInfo.HideTimeout = DelaiMasquageBulle;
  AHintInfo.HintStr = TexteBulleBrut(TZvPieGraph::HintText(FGraph.data(), Valeur));
  AHintInfo.ReshowTimeout = DelaiReaffichageBulle;
  return true;
}
