// The series of the bar and curve graph: background bands, bars side by side or stacked, dots, curves and
// their areas, the texts of the values, and the mean and median lines.

#include "controles/graphes/ZvDrawGraphiques.h"

#include "controles/graphes/ZvGraphDrawFunctions.h"

#include "plateforme/Format.h"

#include <cmath>

namespace {

constexpr Cardinal AssombrissementContour = 80;
constexpr Byte OpaciteAire = 80;
constexpr Integer HachurePleine = 53;
constexpr Integer EcartTexte = 2;
constexpr Integer MargeTexteBarre = 4;
constexpr Integer TaillePetitesPolices = 6;
constexpr Integer HauteurMinPetitesPolices = 8;
const String PetitesPolices = u"Small Fonts"_s;
const char16_t* const FormatUneDecimale = u"%.1f";
const char16_t* const FormatDeuxDecimales = u"%.2f";

// The test is made on the raw value, not on the rounded one: 2.04 counts as a fraction and keeps
// its decimal even when one decimal shows it as a zero.
bool AUneFraction(double AValeur) { return AValeur != std::trunc(AValeur); }

String TexteNombre(const char16_t* AFormat, double AValeur) {
  return AUneFraction(AValeur) ? Format(String::fromUtf16(AFormat), {AValeur}) : Format(u"%.0f"_s, {AValeur});
}

// A value without a series is not a bar, and the text routines then treat it as a dot.
bool EstBarre(const TGraphValue* AValue) {
  return AValue->Serie() && AValue->Serie()->FGenre == TypeGenreSerie::gsBarres;
}

}  // namespace

// What one drawing of the series shares between its passes.
struct TZvDrawGraphique::TEtatSeries {
  TPossede<TSeries> Ordonnees;
  // Divides the column width in DrawSeries, so it must not be zero; it starts at 1 and
  // OrderedSeries receives it by reference.
  Integer NbBarres = 1;
  // Width of one bar.
  Integer B = 0;
  // The widest horizontal text of a bar, its width and the height of the horizontal texts.
  TGraphValue* PlusLarge = nullptr;
  // Measured by DrawBars, measured again by DrawHorzBarTexts if the font shrinks, and finally read
  // by DrawDotTexts. It stays 0 when there is no bar text.
  Integer W = 0;
  // Stays 0 unless DrawHorzBarTexts runs; DrawBarTexts uses it to keep vertical texts off the
  // horizontal ones.
  Integer H = 0;
  // The extent of a character along a bar.
  TSize E;
};

// Splits each column into as many bands as there are background series, stores each band in
// ValRect and draws it. DrawBkgValueTexts reads these rectangles afterwards, so it has to run
// later.
void TZvDrawGraphique::DrawBackgroundSeries() {
  if (FNbAbs < 1) return;
  Integer M = 0;
  for (const TSerie* Serie : *FSeries)
    if (Serie->FGenre == TypeGenreSerie::gsFonds) ++M;
  TObjectsSorted<TGraphValue> Travail(false, CompareGraphValues);
  for (Integer I = FFirstAbs; I <= std::min(FLastAbs, FNbAbs - 1); ++I) {
    Travail.Vider();
    Integer K = 0;
    for (const TSerie* Serie : *FSeries) {
      if (Serie->FGenre != TypeGenreSerie::gsFonds || I >= Serie->Count()) continue;
      TGraphValue* const Valeur = Serie->GetValeur(I);
      if (!std::isnan(Valeur->ValDouble)) {
        const Integer Y = ValToY(Valeur->ValDouble), X1 = Valeur->ValDomain.X1, X2 = Valeur->ValDomain.X2;
        // The last band takes what the integer division leaves: a column from 0 to 100 with three
        // series gives 0 to 33, 33 to 66 and 66 to 100. M cannot be 0 here, since this point is
        // reached only for a background series.
        const Integer W = (X2 - X1) / M, Gauche = X1 + K * W, Droite = K == M - 1 ? X2 : X1 + (K + 1) * W;
        Valeur->ValRect = Valeur->ValDouble < 0 ? Rect(Gauche, FZeroY, Droite, Y) : Rect(Gauche, Y, Droite, FZeroY + 1);
        Travail.Add(Valeur);
      }
      // The rank advances for a NaN too, so the bands of the following series keep their place.
      ++K;
    }
    Travail.Trier();
    // Drawn from the end of the sorted list, so the values sorted first are painted last, over the
    // others.
    for (Integer J = Travail.Count() - 1; J >= 0; --J)
      DrawValue(Travail.Get(J));
  }
}

// Runs the passes in the order their data requires. DrawBars sets the rectangles and the widest
// text, DrawHorzBarTexts may then set the height that DrawBarTexts leaves free, and the dots come
// after the bars so that curves lie on top. The texts of the dots need the rectangles set by
// DrawDotSeries.
void TZvDrawGraphique::DrawSeries() {
  if (FNbAbs == 0) return;
  TCanvas& Dessin = DrawCanvas();
  TEtatSeries Etat;
  Etat.Ordonnees = OrderedSeries(Etat.NbBarres);
  // The column loses a space on both sides before it is shared: 60 pixels with a space of 4 and 3
  // bars give 52 / 3, that is 17 per bar.
  Etat.B = (FAbsWidth - 2 * FGraphBarSizes.GetBarSpace()) / Etat.NbBarres;
  // Widths are measured during DrawBars, so the control's font must be in place before it.
  Dessin.Font().Assign(Font());
  DrawBars(Etat);
  Etat.E = RotatedTextExtent(u"0"_s);
  DrawHorzBarTexts(Etat);
  CalcMeansMedians(*Etat.Ordonnees);
  DrawBarTexts(Etat);
  for (TSerie* const Serie : *Etat.Ordonnees)
    if (Serie->FGenre == TypeGenreSerie::gsPoints && Serie->Count() > 0) DrawDotSeries(*Serie);
  DrawDotTexts(Etat);
  Dessin.Font().Assign(Font());
}

// Works column by column, so that stacked bars can add up as the series follow one another.
// Besides drawing, it leaves ValRect in the values and the widest horizontal text in AEtat for the
// text passes.
void TZvDrawGraphique::DrawBars(TEtatSeries& AEtat) {
  TCanvas& Dessin = DrawCanvas();
  const Integer S = FGraphBarSizes.GetBarSpace();
  for (Integer I = FFirstAbs; I <= std::min(FLastAbs, FNbAbs - 1); ++I) {
    Integer K = 0;
    double Somme = 0;
    for (const TSerie* Serie : *AEtat.Ordonnees) {
      if (Serie->FGenre != TypeGenreSerie::gsBarres || I >= Serie->Count()) continue;
      TGraphValue* const Valeur = Serie->GetValeur(I);
      const double V = Valeur->ValDouble;
      const Integer X1 = Valeur->ValDomain.X1, X2 = Valeur->ValDomain.X2;
      if (!Empile()) {
        // With X1 = 100, X2 = 160, a space of 4 and B = 17, the bars run from 105 to 122, 122 to
        // 139 and 139 to 156. The right edge is limited to X2 - S so that a bar does not enter the
        // space kept at the end of the column.
        const Integer Gauche = X1 + 1 + S + K * AEtat.B, Droite = std::min(X2 - S, Gauche + AEtat.B);
        if (std::isnan(V))
          Valeur->ValRect = {};
        else
          Valeur->ValRect = V < 0 ? Rect(Gauche, FZeroY, Droite, ValToY(V))
                                  : Rect(Gauche, ValToY(V), Droite, FZeroY + 1);
        // A NaN draws nothing but keeps its slot, so a series has the same place in every column
        // where the series before it have entries.
        ++K;
      } else if (!std::isnan(V)) {
        // Stacking adds absolute values, so negative ones also pile upwards. The space is taken
        // from the foot of the segment: between Y 190 and 200 with a space of 4, it covers 190 to
        // 196.
        TRect R = Rect(X1 + 1 + S, ValToY(Somme + std::abs(V)), X2 - S, ValToY(Somme) - S);
        // A segment thinner than the space would be upside down; it gets a height of zero instead,
        // and DrawValue then leaves it out.
        R.Bottom = std::max(R.Bottom, R.Top);
        Valeur->ValRect = R;
        Somme += std::abs(V);
      }
      // ValueLabel raises OnValTxtEvt, so a handler is called for this measurement as well as for
      // the writing later. It should give the same text both times for the width to hold.
      const Integer Largeur = Dessin.TextWidth(ValueLabel(FormatUneDecimale, Valeur, TypeTextPosition::tpHorizontal));
      if (Largeur > AEtat.W) {
        AEtat.W = Largeur;
        AEtat.PlusLarge = Valeur;
      }
      DrawValue(Valeur);
    }
  }
}

// Writes the values across the bars if the widest of them fits, so that they appear all together
// or not at all. The font may be reduced to get there and is restored before returning.
void TZvDrawGraphique::DrawHorzBarTexts(TEtatSeries& AEtat) {
  if (FGraphDrawOptions.GetDrawValueBarStyle() != TGraphDrawOptions::TDrawValueStyle::dvsHorizontal || !AEtat.PlusLarge)
    return;
  TCanvas& Dessin = DrawCanvas();
  const Integer P = FGraphAxisOptions.GetPenWidth();
  // With B = 17 and a pen of 1, a text wider than 15 switches to the small font. Only the widest
  // text is measured again, and its width then stands for all the others. The texts are written if
  // it is at most 19.
  if (AEtat.W > AEtat.B - 2 * P) {
    Dessin.Font().SetName(PetitesPolices);
    Dessin.Font().SetSize(TaillePetitesPolices);
    const TSize E = Dessin.TextExtent(ValueLabel(FormatUneDecimale, AEtat.PlusLarge, TypeTextPosition::tpHorizontal));
    AEtat.W = E.cx;
    AEtat.H = E.cy;
  } else {
    AEtat.H = Dessin.TextHeight(u"0"_s);
  }
  if (AEtat.W <= AEtat.B + 2 * P) {
    const Integer Derniere = AEtat.Ordonnees->Count() - 1;
    for (Integer J = 0; J <= Derniere; ++J) {
      const TSerie* const Serie = AEtat.Ordonnees->GetSerie(J);
      // Stacked columns carry a single text, their total from RepartitionLabel, so it is written
      // once, for the last series of the order.
      if (Serie->FGenre != TypeGenreSerie::gsBarres || (Empile() && J != Derniere)) continue;
      for (Integer I = FFirstAbs; I <= std::min(FLastAbs, Serie->Count() - 1); ++I)
        DrawHorzValueLabel(Serie->GetValeur(I));
    }
  }
  Dessin.Font().Assign(Font());
}

// Works on whole series, including the columns out of view. The results stay in the series for
// DrawMeanMedianLines, which has to run after this; a figure that was not asked for is reset to 0.
void TZvDrawGraphique::CalcMeansMedians(const TSeries& AOrdered) {
  for (TSerie* const Serie : AOrdered) {
    Serie->FMoyenne = 0;
    Serie->FMediane = 0;
    const Integer C = Serie->Count();
    if (C == 0) continue;
    if (Serie->FAfficherMoyenne) {
      double Somme = 0;
      for (const TGraphValue* Valeur : *Serie)
        Somme += Valeur->ValDoubleNoNan();
      Serie->FMoyenne = Somme / C;
    }
    if (!Serie->FAfficherMediane) continue;
    // The sort is done on a separate series, because the place of a value in its series is its
    // abscissa.
    TPossede<TSerie> Triee(new TSerie);
    Triee->Assign(*Serie);
    Triee->Trier();
    // With five values the median is the one at index 2; with four, such as 1, 3, 5 and 9, it is
    // the mean of indexes 1 and 2, here 4.
    Serie->FMediane = C % 2 == 1 ? Triee->GetValeur(C / 2)->ValDouble
                                 : (Triee->GetValeur(C / 2 - 1)->ValDouble + Triee->GetValeur(C / 2)->ValDouble) / 2;
  }
}

void TZvDrawGraphique::DrawBarTexts(TEtatSeries& AEtat) {
  TCanvas& Dessin = DrawCanvas();
  // The text is turned, so its height has to fit in the width of the bar. The negative height
  // follows the Windows convention of a character height without the internal leading: a bar of 12
  // gives -10, a bar of 6 gives the minimum, -8.
  if (AEtat.B < AEtat.E.cy) {
    Dessin.Font().SetName(PetitesPolices);
    Dessin.Font().SetHeight(-std::max(HauteurMinPetitesPolices, AEtat.B - 2));
    AEtat.E = RotatedTextExtent(u"0"_s);
  }
  // If even the reduced font is too tall for the width of a bar, no vertical text is written for
  // any series.
  if (AEtat.E.cy > AEtat.B) return;
  for (const TSerie* Serie : *AEtat.Ordonnees) {
    if (Serie->FGenre != TypeGenreSerie::gsBarres) continue;
    for (Integer I = FFirstAbs; I <= std::min(FLastAbs, Serie->Count() - 1); ++I)
      DrawBarValueLabel(Serie->GetValeur(I), AEtat.H);
  }
}

// Goes through the visible values once, drawing the line to each dot and collecting the outline of
// the area. The series must not be empty, since its first value is read at once; DrawSeries checks
// this. Without an area a dot is drawn when the next value is handled; with one, the dots wait
// until the area is filled, which would otherwise cover them.
void TZvDrawGraphique::DrawDotSeries(TSerie& ASerie) {
  TCanvas& Dessin = DrawCanvas();
  const bool Aire = ASerie.FAireSousCourbe, Lignes = FGraphDrawOptions.GetDrawDotLines();
  const Integer D = FGraphDrawOptions.GetDotSize(), Derniere = std::min(FLastAbs, ASerie.Count() - 1);
  const Integer Epaisseur = ScaleLength(ASerie.FEpaisseurTrait);
  TPoint Precedent;
  std::vector<TPoint> Polygone;
  if (Aire) Polygone.push_back({FOriginX, FZeroY});
  bool ApresTrou = std::isnan(ASerie.GetValeur(0)->ValDouble);
  // Each dot is drawn once, over the line that leaves it, rather than before and again after that line.
  TGraphValue* EnAttente = nullptr;
  const auto DessinerEnAttente = [&] {
    if (EnAttente && !Aire) DrawValue(EnAttente);
    EnAttente = nullptr;
  };
  for (Integer I = FFirstAbs; I <= Derniere; ++I) {
    TGraphValue* const Valeur = ASerie.GetValeur(I);
    // The pen is set again for each value, because drawing a dot leaves the outline colour and a
    // width of 1.
    Dessin.Pen().SetColor(ASerie.FCouleur);
    Dessin.Pen().SetWidth(Epaisseur);
    // A gap draws the waiting dot, closes the area at the left edge of the column and breaks the
    // line. The empty rectangle replaces the one of an earlier drawing.
    if (std::isnan(Valeur->ValDouble)) {
      DessinerEnAttente();
      ApresTrou = true;
      Valeur->ValRect = {};
      if (Aire) FillArea(Polygone, ASerie.FCouleur, Valeur->ValDomain.X1);
      continue;
    }
    // Centres the dot in the column: with a left edge of 100, a width of 60 and a dot of 8, X is
    // 126 and the centre 130.
    const Integer X = Valeur->ValDomain.X1 + (FAbsWidth - D) / 2, Y = ValToY(Valeur->ValDouble) - D / 2;
    const TPoint Centre{X + D / 2, Y + D / 2};
    // An X of 0 stands for no previous point. Precedent survives a gap, so it is ApresTrou that
    // keeps the line from crossing it.
    if (Precedent.X != 0) {
      if (Lignes) MoveTo(Precedent.X, Precedent.Y);
      if (!ApresTrou && Lignes) LineTo(Centre.X, Centre.Y);
    }
    Precedent = Centre;
    // The waiting dot is the previous one: the line that leaves it has just been drawn, so it now
    // covers the start of that line.
    DessinerEnAttente();
    // After a gap FillArea has emptied the outline, which starts again on the zero line at the
    // left edge of this column.
    if (Polygone.empty()) Polygone.push_back({Valeur->ValDomain.X1, FZeroY});
    Polygone.push_back(Centre);
    ApresTrou = false;
    Valeur->ValRect = Rect(X, Y, X + D, Y + D);
    EnAttente = Valeur;
  }
  DessinerEnAttente();
  if (!Aire) return;
  FillArea(Polygone, ASerie.FCouleur, ASerie.GetValeur(ASerie.Count() - 1)->ValDomain.X2);
  for (Integer I = FFirstAbs; I <= Derniere; ++I)
    DrawValue(ASerie.GetValeur(I));
}

// Closes the outline down to the zero line at AX, fills it and empties it, so the next stretch
// starts afresh. An empty outline, as after two gaps in a row, draws nothing.
void TZvDrawGraphique::FillArea(std::vector<TPoint>& APolygon, TColor AColor, Integer AX) {
  if (APolygon.empty()) return;
  APolygon.push_back({AX, FZeroY});
  DrawCanvas().Brush().SetColor(AColor);
  Polygon(APolygon, OpaciteAire, HachurePleine);
  APolygon.clear();
}

void TZvDrawGraphique::DrawDotTexts(const TEtatSeries& AEtat) {
  if (!FGraphDrawOptions.GetDrawLabels() &&
      FGraphDrawOptions.GetDrawValueDotStyle() == TGraphDrawOptions::TDrawValueStyle::dvsNot)
    return;
  // The width of the bar texts decides for the dots too: if the widest exceeds a bar by more than
  // 2 pixels, the dots get none. Without bar texts W is 0 and does not hold them back.
  if (AEtat.W > AEtat.B + 2) return;
  for (const TSerie* Serie : *AEtat.Ordonnees) {
    if (Serie->FGenre != TypeGenreSerie::gsPoints) continue;
    for (Integer I = FFirstAbs; I <= std::min(FLastAbs, Serie->Count() - 1); ++I)
      DrawHorzValueLabel(Serie->GetValeur(I));
  }
}

// Selection wins over the value's own colour, which wins over that of the series. The returned
// colour is the one FillBar passes on to the bar drawing.
TColor TZvDrawGraphique::PrepareValueTools(TGraphValue* AValue) {
  TCanvas& Dessin = DrawCanvas();
  TColor Couleur = AValue->ValColor;
  if (AValue->ValSelected)
    Couleur = FGraphColors.GetSelectedColor();
  else if (Couleur == clNone && AValue->Serie())
    Couleur = AValue->Serie()->FCouleur;
  Dessin.Brush().SetColor(Couleur);
  Dessin.Brush().SetStyle(AValue->ValBrushStyle);
  Dessin.Pen().SetStyle(TPenStyle::psSolid);
  // The darkened outline is kept between calls and computed again only when the colour changes,
  // since neighbouring values often share it. The two fields must be changed together.
  if (Couleur != FDerniereCouleur) {
    FDerniereCouleur = Couleur;
    FDernierContour = AssombrirCouleur(Couleur, AssombrissementContour);
  }
  Dessin.Pen().SetColor(FDernierContour);
  return Couleur;
}

// Common entry for bands, bars and dots, which expects ValRect to be set already. A NaN is left
// out before any event. OnValDrawEvt can take over the drawing by clearing Dessiner, and then the
// event after drawing is not raised either; nor is it for background bands.
void TZvDrawGraphique::DrawValue(TGraphValue* AValue) {
  if (std::isnan(AValue->ValDouble)) return;
  TCanvas& Dessin = DrawCanvas();
  bool Dessiner = true;
  if (OnValDrawEvt) OnValDrawEvt(this, Dessin, AValue, Dessiner);
  if (!Dessiner) return;
  const TSerie* const Serie = AValue->Serie();
  const TypeGenreSerie Genre = Serie ? Serie->FGenre : TypeGenreSerie::gsPoints;
  if (Genre == TypeGenreSerie::gsFonds) {
    Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
    Dessin.Brush().SetColor(AValue->ValColor);
    Dessin.FillRect(AValue->ValRect);
    return;
  }
  PrepareValueTools(AValue);
  const TRect R = AValue->ValRect;
  if (Genre == TypeGenreSerie::gsPoints) {
    const TRect Tampon = GetBufferRect();
    // A dot is drawn only if it lies wholly inside the buffer; one that sticks out on any side is
    // dropped rather than cut.
    if (R.Left >= Tampon.Left && R.Top >= Tampon.Top && R.Right <= Tampon.Right && R.Bottom <= Tampon.Bottom)
      DrawDot(R, *Serie);
  } else if (Empile()) {
    if (R.Height() > 0) FillBar(AValue);
  } else {
    DrawSideBySideBar(AValue);
  }
  bool Apres = true;
  if (OnValAfterDrawEvt) OnValAfterDrawEvt(this, Dessin, AValue, Apres);
}

// R refers to the value's own rectangle, so a bar cut at the edge of the graph stays cut for the
// text passes that follow. A bar whose right edge lies outside the graph is not drawn.
void TZvDrawGraphique::DrawSideBySideBar(TGraphValue* AValue) {
  TRect& R = AValue->ValRect;
  if (R.Right < FGraphRect.Left || R.Right > FGraphRect.Right) return;
  TCanvas& Dessin = DrawCanvas();
  // The cut comes before FillBar, which reads the same rectangle. A plus sign above the graph then
  // tells that the value goes further, centred on the rectangle FillBar returns: for a left edge
  // of 105, a width of 17 and a sign of 7, it starts at 110.
  if (R.Top < FGraphRect.Top) {
    R.Top = FGraphRect.Top;
    const TRect Barre = FillBar(AValue);
    const Integer Largeur = Dessin.TextWidth(u"+"_s);
    TextOutGraph(Barre.Left + (Barre.Width() - Largeur) / 2, FGraphRect.Top - FMarkerOffset, u"+"_s, clNone, clNone);
  } else if (AValue->ValDouble < 0 && (R.Bottom > FGraphRect.Bottom || R.Bottom == FZeroY)) {
    R.Bottom = FGraphRect.Bottom;
    const TRect Barre = FillBar(AValue);
    const TSize Moins = Dessin.TextExtent(u"-"_s);
    TextOutGraph(Barre.Left + (Barre.Width() - Moins.cx) / 2, FGraphRect.Bottom + FMarkerOffset - Moins.cy, u"-"_s,
                 clNone, clNone);
  } else {
    FillBar(AValue);
  }
}

// Returns a rectangle on which the overflow signs are centred. With an image it is ValRect itself;
// otherwise it comes from the bar drawing, which also receives the space between bars.
TRect TZvDrawGraphique::FillBar(TGraphValue* AValue) {
  TCanvas& Dessin = DrawCanvas();
  TSerie* const Serie = AValue->Serie();
  if (Serie && Serie->AUneImage()) {
    DessinerRectangleMotif(Dessin, AValue->ValRect, Serie->GetImage());
    return AValue->ValRect;
  }
  return DessinerRectangleBarre(Dessin, AValue->ValRect, PrepareValueTools(AValue), FGraphBarSizes.GetBarValueSpace(),
                                0, FGraphDrawOptions.GetBarGradientColor(), FGraphDrawOptions.GetBarVerticalGradient(),
                                FGraphDrawOptions.GetBarDarkPerimeterColor());
}

// Uses the brush and pen colours already set by PrepareValueTools or DrawLegendSymbol, and sets
// only the width, which is back to 1 on return.
void TZvDrawGraphique::DrawDot(const TRect& ARect, const TSerie& ASerie) {
  TCanvas& Dessin = DrawCanvas();
  const Integer Epaisseur = ScaleLength(ASerie.FEpaisseurTrait);
  Dessin.Pen().SetWidth(Epaisseur);
  switch (ASerie.FFormePoint) {
  case TypeFormePoint::fpRectangle: Dessin.Rectangle(ARect); break;
  case TypeFormePoint::fpEllipse: Ellipse(ARect, 0, HachurePleine); break;
  case TypeFormePoint::fpTriangle: {
    // An even pen width moves the left corner of the base one pixel outwards. The first point is
    // repeated at the end to close the outline.
    const Integer E = Epaisseur % 2 == 0 ? 1 : 0;
    Polygon({{ARect.Left - E, ARect.Bottom},
             {ARect.Left + ARect.Width() / 2, ARect.Top},
             {ARect.Right, ARect.Bottom},
             {ARect.Left - E, ARect.Bottom}},
            0, HachurePleine);
    break;
  }
  }
  Dessin.Pen().SetWidth(1);
}

// Combines the name and the number by kind and position. A horizontal bar text is the number
// alone; a vertical one can also carry the name, and the number if the style is vertical. Dots
// take both according to the options. A NaN starts from an empty text, but the event is still
// raised and can supply one.
String TZvDrawGraphique::ValueLabel(const char16_t* AFormat, TGraphValue* AValue, TypeTextPosition APosition) {
  String Texte;
  const double V = AValue->ValDouble;
  if (!std::isnan(V)) {
    const bool Barre = EstBarre(AValue);
    const bool AvecNombre =
        Barre ? FGraphDrawOptions.GetDrawValueBarStyle() == TGraphDrawOptions::TDrawValueStyle::dvsVertical ||
                    APosition == TypeTextPosition::tpHorizontal
              : FGraphDrawOptions.GetDrawValueDotStyle() != TGraphDrawOptions::TDrawValueStyle::dvsNot;
    const String Nombre = AvecNombre ? TexteNombre(AFormat, V) : String();
    const bool AvecLibelle = FGraphDrawOptions.GetDrawLabels() && !AValue->ValName.isEmpty() &&
                             (!Barre || APosition == TypeTextPosition::tpVertical);
    if (!AvecLibelle)
      Texte = Nombre;
    else if (!AvecNombre)
      Texte = AValue->ValName;
    else if (Empile())
      Texte = AValue->ValName + u"\r\n"_s + Nombre;
    else
      Texte = Format(u"%s - [%s]"_s, {AValue->ValName, Nombre});
  }
  if (OnValTxtEvt) OnValTxtEvt(this, AValue, APosition, Texte);
  return Texte;
}

// Gives the total of the column rather than the value. The value's Id is the index into FAbsSums,
// and one out of range leaves the text empty for the event to fill.
String TZvDrawGraphique::RepartitionLabel(const char16_t* AFormat, TGraphValue* AValue) {
  String Texte;
  const Integer P = AValue->Id();
  if (P >= 0 && P < Integer(FAbsSums.size())) Texte = TexteNombre(AFormat, FAbsSums[std::size_t(P)]);
  if (OnValTxtEvt) OnValTxtEvt(this, AValue, TypeTextPosition::tpHorizontal, Texte);
  return Texte;
}

// Writes the text of a bar or a dot horizontally, centred on its rectangle. A rectangle whose
// right edge is outside the graph gets none.
void TZvDrawGraphique::DrawHorzValueLabel(TGraphValue* AValue) {
  const TRect R = AValue->ValRect;
  if (std::isnan(AValue->ValDouble) || R.Right < FGraphRect.Left || R.Right > FGraphRect.Right) return;
  TCanvas& Dessin = DrawCanvas();
  const bool Barre = EstBarre(AValue);
  const String Texte = Barre && Empile() ? RepartitionLabel(FormatUneDecimale, AValue)
                                         : ValueLabel(FormatUneDecimale, AValue, TypeTextPosition::tpHorizontal);
  const TSize E = Dessin.TextExtent(Texte);
  const Integer X = R.Left + (R.Width() - E.cx) / 2;
  TColor Couleur = AValue->ValTxtColor;
  if (Couleur == clNone)
    Couleur = Barre ? GetCouleurTexteContrastee(AValue->ValColor) : FGraphColors.GetGraphTxtColor();
  const bool Valeurs = FGraphDrawOptions.GetDrawAbsValues();
  const TVerticalAlignment Alignement = FGraphAxisOptions.GetAbsLabelVAlignment();
  Integer Y;
  bool Ecrire = true;
  if (!Empile() && AValue->ValDouble < 0) {
    // Below zero, the text goes inside the end of a bar but under a dot. The std::max keeps the
    // upper limit from falling below the lower one, for which std::clamp is undefined.
    Y = std::clamp(Barre ? R.Bottom - E.cy - EcartTexte : R.Bottom + EcartTexte, FZeroY,
                   std::max(FZeroY, FGraphRect.Bottom - E.cy));
    // Clear of the abscissa labels on the zero line.
    if (Valeurs && Alignement == TVerticalAlignment::taVerticalCenter) Ecrire = Y >= FZeroY + E.cy;
  } else {
    // A side by side bar has its text inside its top, a dot or a stack above it. With a top of 100
    // and a text 12 high, Y is 102 for the bar and 86 for the dot. The clamp keeps the text
    // between the top of the graph and the zero line.
    Y = std::clamp(Barre && !Empile() ? R.Top + EcartTexte : R.Top - E.cy - EcartTexte, FGraphRect.Top,
                   std::max(FGraphRect.Top, FZeroY - E.cy));
    // With the abscissa labels above the graph, a value that goes past the top loses its text,
    // which would be pushed away from it by the clamp.
    if (Valeurs && Alignement == TVerticalAlignment::taAlignTop) Ecrire = R.Top >= FGraphRect.Top;
  }
  if (Ecrire) TextOutGraph(X, Y, Texte, Couleur, AValue->ValTxtBrushColor);
}

// Writes the name or number inside a bar: across a stacked segment, along a side by side bar.
// AHorzHeight is the room to leave at the end of the bar for its horizontal text.
void TZvDrawGraphique::DrawBarValueLabel(TGraphValue* AValue, Integer AHorzHeight) {
  const TRect& Valeur = AValue->ValRect;
  if (Valeur.Right < FGraphRect.Left || Valeur.Right > FGraphRect.Right) return;
  if (!FGraphDrawOptions.GetDrawLabels() &&
      FGraphDrawOptions.GetDrawValueBarStyle() != TGraphDrawOptions::TDrawValueStyle::dvsVertical)
    return;
  const String Texte = ValueLabel(FormatDeuxDecimales, AValue, TypeTextPosition::tpVertical);
  if (Texte.isEmpty()) return;
  TCanvas& Dessin = DrawCanvas();
  Dessin.Brush().SetStyle(TBrushStyle::bsClear);
  TColor Couleur;
  // With contrasted texts, TextOutGraph adds an outline, so the selection colour itself can serve
  // as text colour on a bar of that same colour.
  if (AValue->ValSelected)
    Couleur = FGraphDrawOptions.GetContrastedTxt() ? FGraphColors.GetSelectedColor()
                                                   : FGraphColors.GetSelectedTxtColor();
  else
    Couleur = AValue->ValTxtColor != clNone ? AValue->ValTxtColor : GetCouleurTexteContrastee(AValue->ValColor);
  // A copy, so that fitting the text box does not move the bar.
  TRect R = Valeur;
  const TSize E = Dessin.TextExtent(Texte);
  if (Empile()) {
    if (E.cy > R.Height()) return;
    // DT_CALCRECT only measures: nothing is written, and Mesure takes the size of the wrapped
    // text.
    TRect Mesure = Rect(0, 0, R.Width(), 0);
    const Integer H = Dessin.DrawText(Texte, Mesure, DT_CALCRECT | DT_WORDBREAK | DT_WORD_ELLIPSIS | DT_NOPREFIX);
    const Integer Hauteur = R.Height();
    if (H > Hauteur) {
      // Keeps a whole number of lines and centres them: a height of 40 with lines of 12 gives a
      // band of 36, starting 2 pixels down.
      const Integer Bande = Hauteur - Hauteur % E.cy;
      R.Top = Valeur.Top + (Hauteur - Bande) / 2;
      R.Bottom = R.Top + Bande;
    } else {
      R.Top += (Hauteur - H) / 2;
    }
    const Integer X = std::max(R.Left, R.Left + (Valeur.Width() - Mesure.Width()) / 2);
    DrawTextEllipsis(X, R.Top, R.Width(), Texte, Couleur);
    return;
  }
  // The text may use the whole way from the zero line to the end of the axis, so a short bar can
  // still have a full text.
  if (FGraphAxisOptions.GetForceFullLabels()) {
    const double Min = FGraphAxisOptions.GetMinOrd(), Max = FGraphAxisOptions.GetMaxOrd();
    // On a bar this low the text falls mostly on the background, so it takes the bar's colour
    // instead of one that contrasts with it. The test must come before R is stretched.
    if (!AValue->ValSelected && R.Height() <= FGraphAxisOptions.GetPenWidth() + 3) Couleur = AValue->ValColor;
    // A zero has no side of its own and goes where the axis reaches further: with a range from -10
    // to 5, below the zero line.
    if (AValue->ValDouble < 0 || (AValue->ValDouble == 0 && std::abs(Min) > std::abs(Max))) {
      R.Top = FZeroY;
      R.Bottom = ValToY(Min);
    } else {
      R.Top = ValToY(Max);
      R.Bottom = FZeroY + 1;
    }
  }
  R.Top += MargeTexteBarre;
  R.Bottom -= MargeTexteBarre;
  // Centres the turned text across the bar: a width of 17 and a text height of 11 move the left
  // edge by 3.
  R.Left += (R.Width() - E.cy) / 2;
  R.Right = R.Left + E.cy;
  // Texts under the zero line read downwards and first skip the abscissa labels if these sit
  // there; the others read upwards. In both cases the room for the horizontal text is taken at the
  // far end of the bar. A box left shorter than the ellipsis gets no text.
  if (R.Top >= FZeroY) {
    if (FGraphAxisOptions.GetAbsLabelVAlignment() == TVerticalAlignment::taVerticalCenter) R.Top += E.cy;
    R.Bottom -= AHorzHeight;
    DrawRotatedText(R, -900, Texte, Couleur);
  } else {
    R.Top += AHorzHeight;
    DrawRotatedText(R, 900, Texte, Couleur);
  }
}

// Writes the values of the background bands at their right end, inside the band, in a font one
// size smaller that is reset at the end. It relies on the rectangles left by DrawBackgroundSeries.
void TZvDrawGraphique::DrawBkgValueTexts() {
  if (FNbAbs <= 0) return;
  TCanvas& Dessin = DrawCanvas();
  Dessin.Font().SetSize(Font().GetSize() - 1);
  const Integer P = FGraphAxisOptions.GetPenWidth();
  for (Integer I = FFirstAbs; I <= std::min(FLastAbs, FNbAbs - 1); ++I)
    for (const TSerie* Serie : *FSeries) {
      if (Serie->FGenre != TypeGenreSerie::gsFonds || I >= Serie->Count()) continue;
      TGraphValue* const Valeur = Serie->GetValeur(I);
      if (std::isnan(Valeur->ValDouble)) continue;
      const TRect& R = Valeur->ValRect;
      const bool Negatif = Valeur->ValDouble < 0;
      DrawTextAligned(R.Right - P, Negatif ? R.Bottom : R.Top + P, Valeur->ValDoubleToString(), 1, Negatif ? 0 : 1,
                      clNone, clWhite);
      // A text colour on the value also asks for a line of that colour along the edge of the band
      // that marks the value.
      if (Valeur->ValTxtColor == clNone) continue;
      const Integer Y = Negatif ? R.Bottom : R.Top;
      Dessin.Pen().SetColor(Valeur->ValTxtColor);
      Dessin.MoveTo(R.Left, Y);
      Dessin.LineTo(R.Right, Y);
    }
  Dessin.Font().SetSize(Font().GetSize());
}

// Draws the line in the colour of the series with a black one just beneath it, and writes the
// value at its right end, above the line. Unlike the values of the bars, it has one decimal even
// when it is whole.
void TZvDrawGraphique::DrawMeanMedianLine(double AValue, TColor AColor, Integer AX1, Integer AX2) {
  TCanvas& Dessin = DrawCanvas();
  const Integer Y = ValToY(AValue);
  Dessin.Pen().SetWidth(1);
  Dessin.Pen().SetStyle(TPenStyle::psSolid);
  Dessin.Pen().SetColor(AColor);
  Dessin.MoveTo(AX1, Y);
  Dessin.LineTo(AX2, Y);
  Dessin.Pen().SetColor(clBlack);
  Dessin.MoveTo(AX1, Y + 1);
  Dessin.LineTo(AX2, Y + 1);
  DrawTextAligned(AX2, Y, Format(u"%.1f"_s, {AValue}), 0, 0, AColor, clNone);
}

void TZvDrawGraphique::DrawMeanMedianLines() {
  // The lines run past the graph into the right margin by one and a half times FMargin: 30 pixels
  // for a margin of 20.
  const Integer X1 = FOriginX + 1, X2 = FGraphRect.Right + Integer(1.5 * FMargin);
  for (const TSerie* Serie : *FSeries) {
    if (Serie->FAfficherMoyenne) DrawMeanMedianLine(Serie->FMoyenne, Serie->FCouleur, X1, X2);
    if (Serie->FAfficherMediane) DrawMeanMedianLine(Serie->FMediane, Serie->FCouleur, X1, X2);
  }
}
