/*
 * Lays out, paints and hit-tests a bar cut into zones. Each draw sums the values, refreshes stale
 * captions, has PlacerZones compute the rectangles, then paints the zones, an overflow arrow and
 * the optional button. The mouse methods search those same rectangles, so hits, hints and cursors
 * follow the last layout drawn. In the range modes a press stores a copy of the zones, and moves
 * with the button held rebuild the selection from that copy. Callers can change the zone vector,
 * so the indexes kept between mouse events are checked again before a move uses them.
 */
#include "controles/controlesdessines/ZvDrawZoneRects.h"

#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"

#include "plateforme/Format.h"
#include "plateforme/Nombres.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor CouleurCadreGlissement = CouleurHtml(0x0175E4);

bool EstSelectionnee(const TDrawZoneRects::TZoneRect& AZone) {
  return AZone.FStates.Contient(TDrawZoneRects::TZoneState::zsSelected);
}

void SetSelectionnee(TDrawZoneRects::TZoneRect& AZone, bool AValeur) {
  if (AValeur)
    AZone.FStates.Include(TDrawZoneRects::TZoneState::zsSelected);
  else
    AZone.FStates.Exclude(TDrawZoneRects::TZoneState::zsSelected);
}

void Encadrer(TCanvas& ACanvas, const TRect& ARect, TColor ACouleur) {
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.Pen().SetColor(ACouleur);
  ACanvas.Rectangle(ARect);
}

}  // namespace

void TDrawZoneRects::Initialiser() {
  SetLargeurPleine(true);
  SetLargeurAuto(true);
  SetCouleurs(TCtrlColors::CreateMulti(clNone, GetCouleurFondClair(), Gris(8), 0));
}

void TDrawZoneRects::Finaliser() {
  FZones.clear();
  FInstantane.clear();
  FBouton = nullptr;
}

void TDrawZoneRects::SetAfficherNumeros(bool AValeur) {
  FAfficherNumeros = AValeur;
  FLegendesPerimees = true;
}

void TDrawZoneRects::SetCouleursCalendrier(TColor APaire, TColor AImpaire, TColor AIndisponible) {
  FCouleurPaire = APaire;
  FCouleurImpaire = AImpaire;
  FCouleurIndisponible = AIndisponible;
}

// The precision given to ffGeneral counts significant digits, so the length of the integer part is
// added to ADigits: 12.34 with 1 digit gets 2 + 1 = 3 and becomes 12.3. A zero integer part adds
// nothing, so 0.456 becomes 0.5.
String TDrawZoneRects::FormaterValeur(double AValeur, Integer ADigits) {
  const double Entier = std::trunc(AValeur);
  if (AValeur == Entier) return IntToStr(Int64(Entier));
  const Integer ChiffresEntiers = Entier == 0 ? 0 : Integer(IntToStr(Int64(std::fabs(Entier))).length());
  return FloatToStrF(AValeur, TFloatFormat::ffGeneral, std::min(18, ChiffresEntiers + ADigits), 0);
}

// Uses FTotal as the last draw summed it. With a total, the percentage wins over the number and
// keeps the value's sign: -1 in a total of 4 gives -25%. Without a total or numbers to show, the
// old captions stay.
void TDrawZoneRects::CalculerLegendes() {
  if (FTotal > 0 || FAfficherNumeros)
    for (TZoneRect& Zone : FZones)
      Zone.FNumCaption = FTotal > 0 ? FormaterValeur(Zone.FValue * 100 / FTotal, 1) + u"%"_s
                                    : IntToStr(Zone.FNumeroAffiche);
  FLegendesPerimees = false;
}

void TDrawZoneRects::SelectionnerUnique(Integer ANumero) {
  for (Integer I = 0; I < Integer(FZones.size()); ++I)
    SetSelectionnee(FZones[size_t(I)], I == ANumero);
}

// The first match wins, so the column shared by two overlapping proportional zones belongs to the
// left one. A disabled or invisible zone ends the search, and no later zone is tried.
Integer TDrawZoneRects::ZoneEn(Integer AX, Integer AY) {
  for (Integer I = 0; I < Integer(FZones.size()); ++I) {
    const TZoneRect& Zone = FZones[size_t(I)];
    if (!Zone.FRect.Contains({AX, AY})) continue;
    if (Zone.FStates.Contient(TZoneState::zsDisabled) || Zone.FStates.Contient(TZoneState::zsInvisible)) return -1;
    return I;
  }
  return -1;
}

void TDrawZoneRects::EncadrerZone(const TRect& ARect) {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas) return;
  Encadrer(*Canvas, ARect, CouleurCadreGlissement);
  Encadrer(*Canvas, Rect(ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1), clWhite);
}

void TDrawZoneRects::SetLargeur(Integer AValeur) {
  FLargeurDonnee = AValeur;
  TDrawControl::SetLargeur(AValeur);
}

Integer TDrawZoneRects::GetHauteur() {
  PreparerCanvas();
  return FTailleCaractere.cy + 2 * AdapterSelonHauteurPolice(AppliquerZoom(2));
}

// In the cell layout Dessiner overwrites FLargeurMax with the room the cells need, replacing a
// limit set by the caller.
Integer TDrawZoneRects::GetLargeur() {
  const Integer Largeur = TDrawControl::GetLargeur();
  return FLargeurMax > 0 ? std::min(Largeur, FLargeurMax) : Largeur;
}

// A maximum width comes first, then the explicit width; without them the layout decides from the
// character height and the zone count. With H = 16, two proportional zones count as three: 3 * 5 *
// 16 = 240. The cell width is 0 until the first draw measures it.
Integer TDrawZoneRects::GetLargeurNaturelle() {
  if (FLargeurMax > 0) return AppliquerZoom(AdapterSelonHauteurPolice(FLargeurMax));
  if (FLargeurDonnee != 0) return AppliquerZoom(AdapterSelonHauteurPolice(FLargeurDonnee));
  const Integer H = FTailleCaractere.cy, N = Integer(FZones.size());
  switch (FDisposition) {
  case dzProportionnelle: return std::max(3, N) * 5 * H;
  case dzCellules: return FLargeurCellule * N;
  case dzCalendrier: return std::max(3, N) * 2 * H;
  default: return N * H;
  }
}

TCursor TDrawZoneRects::GetCurseurEn(Integer AX, Integer AY, TCursor ADefaut) {
  return FModeSelection != msAucune && ZoneEn(AX, AY) >= 0 ? crHandPoint : ADefaut;
}

bool TDrawZoneRects::AjusterPoint(Integer& AX, Integer& AY) {
  if (FZones.empty()) return false;
  const TRect& Premiere = FZones.front().FRect;
  const TRect& Derniere = FZones.back().FRect;
  AX = std::max(Premiere.Left + 1, std::min(AX, Derniere.Right - 1));
  AY = std::max(Premiere.Top + 1, std::min(AY, Derniere.Bottom - 1));
  return true;
}

bool TDrawZoneRects::SurBouton(Integer AX, Integer AY) { return FBouton && FBouton->EstDansZone({AX, AY}); }

// The zone's own hint wins. Otherwise the caption is given only when wider than the zone, followed
// by the share if there is a total: 1 out of 4 adds " 25 (1/4)".
String TDrawZoneRects::GetTexteHint(Integer AX, Integer AY) {
  const Integer Numero = ZoneEn(AX, AY);
  if (Numero < 0) return SurBouton(AX, AY) ? FBouton->GetHint() : String();
  const TZoneRect& Zone = FZones[size_t(Numero)];
  if (!Zone.FHint.isEmpty()) return Zone.FHint;
  String Texte;
  TCanvas* const Canvas = GetCanvasCourant();
  if (Canvas && Canvas->TextWidth(Zone.FCaption) > Zone.FRect.Width()) Texte = Zone.FCaption;
  if (FTotal > 0) {
    if (!Texte.isEmpty()) Texte += u"\n"_s;
    Texte += Format(u" %s (%s/%s)"_s, {FormaterValeur(Zone.FValue * 100 / FTotal, 3), FormaterValeur(Zone.FValue, 3),
                                       FormaterValeur(FTotal, 3)});
  }
  return Texte;
}

// Goes from left to right with X as the next free edge. Without zones, or in the proportional
// layout without a total to divide by, the rectangles stay as they were.
Integer TDrawZoneRects::PlacerZones(const TRect& AAire, Integer ALargeurZone, bool& ADebordement) {
  const Integer N = Integer(FZones.size());
  const Integer Droite = AAire.Right;
  Integer FinFond = Droite;
  ADebordement = false;
  if (N == 0) return FinFond;
  if (FDisposition == dzProportionnelle && FTotal <= 0) return FinFond;
  // The cell loop stops at the first cell passing the edge, so rectangles from an earlier layout
  // are emptied first; otherwise cells that no longer fit would still be drawn and hit.
  if (FDisposition == dzCellules)
    for (TZoneRect& Zone : FZones)
      Zone.FRect = TRect{};
  Integer X = AAire.Left;
  for (Integer I = 0; I < N; ++I) {
    TZoneRect& Zone = FZones[size_t(I)];
    // With 100 pixels and values 1 and 3, the first zone gets trunc(100 * 1 / 4) = 25 and spans 0
    // to 26, the second 25 to 100. Many tiny values, each given at least 2 pixels, can push X past
    // the edge; Dessiner stops there.
    if (FDisposition == dzProportionnelle) {
      // Each zone overlaps the next by one pixel; the last one ends at the edge.
      const Integer Largeur = std::max(2, Integer(std::trunc(AAire.Width() * std::fabs(Zone.FValue) / FTotal)));
      Zone.FRect = Rect(X, AAire.Top, I == N - 1 ? Droite : X + Largeur + 1, AAire.Bottom);
      X += Largeur;
      continue;
    }
    Zone.FRect = Rect(X, AAire.Top, X + ALargeurZone, AAire.Bottom);
    if (FDisposition != dzCellules) {
      X = Zone.FRect.Right;
      continue;
    }
    // A cell cut by the edge is shortened. The overflow mark is due if more cells follow, or if
    // the last keeps fewer than 4 pixels: with cells of 10, losing 6 is accepted, losing 7 is not.
    if (Zone.FRect.Right > Droite) {
      const Integer Perte = Zone.FRect.Right - Droite;
      Zone.FRect.Right = Droite;
      if (I < N - 1 || Perte > ALargeurZone - 4) {
        ADebordement = true;
        FinFond = Droite - FTailleCaractere.cy;
      }
      break;
    }
    X = Zone.FRect.Right + 1;
  }
  if (FDisposition == dzProportionnelle || FDisposition == dzEgales) {
    // The leftover pixels widen the last zones, one each.
    const Integer Fin = FZones.back().FRect.Right;
    // Four zones of 25 pixels in 103 leave 3: the last moves to 77..103, the one before to 51..77,
    // the second to 25..51. Proportional zones don't enter here, as the last already ends at the
    // edge.
    if (Fin < Droite) {
      const Integer Reste = (Droite - Fin) % N;
      for (Integer K = 0; K <= Reste && K < N; ++K) {
        TRect& R = FZones[size_t(N - 1 - K)].FRect;
        R.Left += Reste - K - 1;
        R.Right += Reste - K;
      }
    }
  } else {
    Integer Fin = AAire.Left;
    for (const TZoneRect& Zone : FZones)
      if (!Zone.FRect.IsEmpty()) Fin = Zone.FRect.Right;
    // These layouts may stop short of the edge, so the background ends with the last placed zone,
    // or earlier if the overflow arrow asked for it.
    FinFond = std::min(FinFond, Fin);
  }
  return FinFond;
}

// In the calendar layout, being unavailable beats being selected. With equal parity colours,
// unselected zones are grey and a selected one prefers its own colour. Otherwise zone 0 takes the
// even colour and zone 1 the odd one, altered by AjusterCouleur while the zone is not selected.
TColor TDrawZoneRects::CouleurZone(Integer ANumero) const {
  const TZoneRect& Zone = FZones[size_t(ANumero)];
  if (FDisposition != dzCalendrier) return Zone.FColor;
  if (Zone.FStates.Contient(TZoneState::zsDisabled) || Zone.FStates.Contient(TZoneState::zsFerie))
    return FCouleurIndisponible;
  const bool Selectionnee = EstSelectionnee(Zone);
  if (FCouleurPaire == FCouleurImpaire) {
    if (!Selectionnee) return Gris(7);
    return Zone.FColor != clNone ? Zone.FColor : FCouleurPaire;
  }
  const TColor Couleur = EstPair(ANumero) ? FCouleurPaire : FCouleurImpaire;
  return Selectionnee ? Couleur : AjusterCouleur(true, Couleur, 41, 83);
}

// Draws the first content that applies: caption with its glyph, glyph alone, then the computed
// number. Numbers appear only in calendar zones and in proportional zones at least four characters
// wide.
void TDrawZoneRects::DessinerContenuZone(TCanvas& ACanvas, const TZoneRect& AZone, TColor ACouleur) {
  const Integer LargeurCaractere = FTailleCaractere.cx;
  const TRect& R = AZone.FRect;
  if (R.Width() <= LargeurCaractere) return;
  ACanvas.Font().SetColor(GetCouleurTexteContrastee(ACouleur));
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  TypeParametresLegendeImage Parametres;
  Parametres.Marge = 2;
  Parametres.AlignLegende = AZone.FTxtHAlign;
  Parametres.AlignImage = AZone.FPicHAlign;
  const TOptionsTexte Options{TOptionTexte::otLigneUnique};
  if (!AZone.FCaption.isEmpty()) {
    DessinerLegendeEtImage(ACanvas, R, AZone.FCaption, AZone.FPelmFont, nullptr, ACanvas.TextExtent(AZone.FCaption),
                           ACouleur, Options, Parametres);
  } else if (AZone.FPelmFont.Initialized()) {
    DessinerLegendeEtImage(ACanvas, Rect(R.Left + 3, R.Top + 1, R.Right - 3, R.Bottom - 1), String(), AZone.FPelmFont,
                           nullptr, {}, ACouleur, Options, Parametres);
  } else if (FAfficherNumeros && !AZone.FNumCaption.isEmpty()) {
    if (FDisposition == dzProportionnelle && R.Width() >= 4 * LargeurCaractere) {
      DessinerLegendeEtImage(ACanvas, Rect(R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2), AZone.FNumCaption,
                             TypeInfoChar::Empty(), nullptr, ACanvas.TextExtent(AZone.FNumCaption), ACouleur, Options,
                             Parametres);
    } else if (FDisposition == dzCalendrier) {
      if (AZone.FStates.Contient(TZoneState::zsFerie)) {
        const TFontStyles Style = ACanvas.Font().GetStyle();
        ACanvas.Font().SetStyle({TFontStyle::fsBold});
        ACanvas.Font().SetColor(clMaroon);
        DessinerTexteCentre(ACanvas, R, u"F"_s, TAlignment::taCenter, Options, clNone);
        ACanvas.Font().SetStyle(Style);
      } else {
        const String Texte = R.Width() < 2 * LargeurCaractere ? AZone.FNumCaption.right(1) : AZone.FNumCaption;
        DessinerTexteCentre(ACanvas, R, Texte, TAlignment::taCenter, Options, clNone);
      }
    }
  }
}

void TDrawZoneRects::Dessiner() {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas) return;
  // The total must be ready before the captions and the layout, since both divide by it; hints
  // read it later.
  FTotal = 0;
  for (const TZoneRect& Zone : FZones)
    FTotal += std::fabs(Zone.FValue);
  if (FLegendesPerimees) CalculerLegendes();
  PreparerCanvas();
  const Integer N = Integer(FZones.size());
  const Integer H = FTailleCaractere.cy;
  if (FDisposition == dzCellules) {
    FLargeurCellule = FTexteReference.isEmpty() ? FTailleCaractere.cx : Canvas->TextWidth(FTexteReference);
    FLargeurMax = (FLargeurCellule + 1) * N;
  }
  const TRect Rectangle = GetRectangle();
  TRect Aire = Rect(Rectangle.Left, Rectangle.Top + 1, Rectangle.Right, Rectangle.Bottom - 1);
  if (Aire.Width() <= 0) return;

  Integer LargeurZone = 0;
  const bool AvecBouton = FBouton && (FDisposition == dzEgales || FDisposition == dzCalendrier);
  if (FDisposition == dzCellules) {
    LargeurZone = FLargeurCellule;
  } else if (AvecBouton) {
    const Integer Cote = Aire.Height();
    Aire.Right -= Cote + 1;
    LargeurZone = std::max(2, (Aire.Width() - Cote) / std::max(1, N));
  } else if (FDisposition != dzProportionnelle) {
    LargeurZone = std::max(2, Aire.Width() / std::max(1, N));
  }
  bool Debordement = false;
  const Integer FinFond = PlacerZones(Aire, LargeurZone, Debordement);

  Canvas->FillRect(Rect(Aire.Left, Aire.Top, FinFond, Aire.Bottom));
  Canvas->Pen().SetColor(GetCouleurs().FBorderColor);
  Canvas->Font().SetStyle({});
  // This copy of the background brush is put back after each zone, because painting one changes
  // its colour and style.
  const TBrush Brosse = [&] {
    TBrush Copie;
    Copie.Assign(Canvas->Brush());
    return Copie;
  }();
  for (Integer I = 0; I < N; ++I) {
    const TZoneRect& Zone = FZones[size_t(I)];
    if (Zone.FRect.Left >= Aire.Right) break;
    if (Zone.FRect.IsEmpty()) continue;
    // A zone with a clear brush shows only the background but still answers the mouse, since
    // ZoneEn does not look at the brush.
    if (Zone.FStates.Contient(TZoneState::zsInvisible) || Zone.FBrushStyle == TBrushStyle::bsClear) continue;
    const TColor Couleur = CouleurZone(I);
    Canvas->Brush().SetColor(Couleur);
    Canvas->Rectangle(Zone.FRect);
    if (Zone.FBrushStyle != TBrushStyle::bsSolid) {
      Canvas->Brush().SetColor(Zone.FHatchColor);
      Canvas->Brush().SetStyle(Zone.FBrushStyle);
      Canvas->Rectangle(Zone.FRect);
      Canvas->Brush().SetStyle(TBrushStyle::bsSolid);
      Canvas->Brush().SetColor(Couleur);
    }
    DessinerContenuZone(*Canvas, Zone, Couleur);
    Canvas->Brush().Assign(Brosse);
  }
  if (Debordement) {
    const TRect Fleche = Rect(Aire.Left, Aire.Top, Aire.Right + H / 3, Aire.Bottom);
    DessinerFlecheDansRect(*Canvas, Fleche, Aire.Height() - 2, 1, 1, 2, clWhite, GetCouleurRouge(false));
  }
  if (AvecBouton) {
    // After the zones, which the leftover pixels may have widened.
    const Integer Cote = Aire.Height();
    Integer X = Aire.Left;
    for (const TZoneRect& Zone : FZones)
      X = std::max(X, Zone.FRect.Right);
    FBouton->SetDecalagePicto({Cote, Cote});
    const TPoint Ecran = GetPositionEcran();
    FBouton->SetOrigine({Ecran.X - Rectangle.Left, Ecran.Y - Rectangle.Top});
    FBouton->SetVisible(true);
    FBouton->SetPosition({X + 1, Aire.Top});
    FBouton->SetEtatSouris(EstChaud(), FTailleCaractere);
  }
}

// The button is tried before the zones. Single selection needs no copy; the other modes save the
// zones as the press left them, for SelectionnerPlage. In toggle mode the pressed zone's new state
// is the one a drag spreads.
void TDrawZoneRects::SourisEnfoncee(TShiftState AShift, Integer AX, Integer AY) {
  TDrawControl::SourisEnfoncee(AShift, AX, AY);
  if (!GetActif()) return;
  if (SurBouton(AX, AY)) {
    FBouton->SourisEnfoncee(AShift, AX, AY);
    return;
  }
  if (FModeSelection == msAucune) return;
  FZoneEnfoncee = ZoneEn(AX, AY);
  if (FZoneEnfoncee < 0) return;
  TZoneRect& Zone = FZones[size_t(FZoneEnfoncee)];
  switch (FModeSelection) {
  case msUnique: SelectionnerUnique(FZoneEnfoncee); break;
  case msPlage:
    SelectionnerUnique(FZoneEnfoncee);
    FInstantane = FZones;
    break;
  default:
    SetSelectionnee(Zone, !EstSelectionnee(Zone));
    FInstantane = FZones;
    break;
  }
  if (FSurSelection) FSurSelection(this, FZoneEnfoncee, FZoneEnfoncee, EstSelectionnee(Zone));
  Redessiner();
}

// Each step starts from the saved states, so a drag that shrinks gives back what it covered: press
// 2, drag to 5, return to 3, and zones 4 and 5 regain their earlier states. Disabled zones inside
// the range are marked too.
void TDrawZoneRects::SelectionnerPlage(Integer ADe, Integer AA) {
  for (size_t I = 0; I < FZones.size() && I < FInstantane.size(); ++I)
    FZones[I].FStates = FInstantane[I].FStates;
  const bool Selectionnee = EstSelectionnee(FZones[size_t(ADe)]);
  const Integer Premiere = std::min(ADe, AA), Derniere = std::max(ADe, AA);
  for (Integer I = Premiere; I <= Derniere; ++I)
    SetSelectionnee(FZones[size_t(I)], Selectionnee);
  if (FSurSelection) FSurSelection(this, Premiere, Derniere, Selectionnee);
  Redessiner();
  TRect Cadre = FZones[size_t(Premiere)].FRect;
  Cadre.Right = FZones[size_t(Derniere)].FRect.Right;
  EncadrerZone(Cadre);
}

// FZoneSurvol is the last zone handled, whether hovering or dragging, so moves within one zone
// change no selection and draw no outline. Hovering redraws just two outlines, the old zone's and
// the new one's.
void TDrawZoneRects::SourisDeplacee(TShiftState AShift, Integer AX, Integer AY) {
  TDrawControl::SourisDeplacee(AShift, AX, AY);
  if (FBouton && FBouton->GetVisible()) {
    const bool Dessus = SurBouton(AX, AY);
    if (Dessus != FBouton->EstChaud()) FBouton->SetEtatSouris(Dessus, FTailleCaractere);
  }
  if (FModeSelection == msAucune || !GetActif()) return;
  const Integer Numero = ZoneEn(AX, AY);
  if (Numero < 0 || Numero == FZoneSurvol) return;
  TCanvas* const Canvas = GetCanvasCourant();
  // The zones may have been replaced since the press.
  if (AShift.Contient(TShiftStateItem::ssLeft) && EstEnfonce() && FZoneEnfoncee >= 0 &&
      FZoneEnfoncee < Integer(FZones.size())) {
    FZoneSurvol = Numero;
    if (FModeSelection == msUnique) {
      SelectionnerUnique(Numero);
      if (FSurSelection) FSurSelection(this, Numero, Numero, true);
      Redessiner();
      EncadrerZone(FZones[size_t(Numero)].FRect);
    } else {
      SelectionnerPlage(FZoneEnfoncee, Numero);
    }
    return;
  }
  if (!Canvas) return;
  if (FZoneSurvol >= 0 && FZoneSurvol < Integer(FZones.size()))
    Encadrer(*Canvas, FZones[size_t(FZoneSurvol)].FRect, GetCouleurs().FBorderColor);
  FZoneSurvol = Numero;
  Encadrer(*Canvas, FZones[size_t(Numero)].FRect, GetCouleurTexteContrastee(GetCouleurs().FBorderColor));
}

// The pressed index is saved and both fields are reset before the handler runs, so it finds the
// bar at rest. It receives the zone pressed, even if the pointer ended on another.
bool TDrawZoneRects::SourisRelachee(TShiftState AShift, Integer AX, Integer AY) {
  TDrawControl::SourisRelachee(AShift, AX, AY);
  if (FBouton && FBouton->EstEnfonce()) FBouton->SourisRelachee(AShift, AX, AY);
  const Integer Zone = FZoneEnfoncee;
  FZoneSurvol = -1;
  FZoneEnfoncee = -1;
  if (Zone < 0) return false;
  Redessiner();
  if (FSurRelachement) FSurRelachement(this, Zone);
  return true;
}

void TDrawZoneRects::SourisEntree() {
  FZoneSurvol = -1;
  FZoneEnfoncee = -1;
}

// Leaving abandons the press: a release that comes later finds -1 and reports no zone.
void TDrawZoneRects::SourisSortie() {
  TDrawControl::SourisSortie();
  FZoneSurvol = -1;
  FZoneEnfoncee = -1;
}

// The button must still be pressed here, so the host has to call this before SourisRelachee. The
// point tested is that of the press, not the current one.
void TDrawZoneRects::Cliquer() {
  const TPoint Point = GetPointEnfonce();
  if (FBouton && FBouton->EstEnfonce() && SurBouton(Point.X, Point.Y))
    FBouton->Cliquer();
  else
    TDrawControl::Cliquer();
}
