/*
 * Stores chart values and their series, copies and orders them, and computes axis ticks and a
 * point-in-polygon test. Adding an item runs Add, then Notify, which may number the item before
 * the base list clears its sorted mark, so Trier must run again before the order can be relied on.
 * Copying goes down from TSeries::Assign to TSerie::Assign to TGraphValue::Assign.
 * CalculerGraduations reads the series only to learn whether the data are whole.
 */
#include "controles/graphes/ZvGraphObjects.h"

#include "noyau/calcul/Droite2D.h"
#include "plateforme/Format.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <climits>
#include <cmath>

namespace {

constexpr double ToleranceReels = 1E-12;

bool ReelsEgaux(double A, double B) {
  // The tolerance is relative to the smaller magnitude but never under 1E-12, so that numbers
  // close to 0 can still compare equal.
  return std::abs(A - B) <= std::max(std::min(std::abs(A), std::abs(B)) * ToleranceReels, ToleranceReels);
}

// ASCII letters without case, every other character by its code; a prefix first.
Integer ComparerTexte(const String& A, const String& B) {
  const auto Minuscule = [](char16_t C) -> char16_t { return C >= u'A' && C <= u'Z' ? C + (u'a' - u'A') : C; };
  const qsizetype Longueur = std::min(A.size(), B.size());
  for (qsizetype I = 0; I < Longueur; ++I) {
    const char16_t CA = Minuscule(A[I].unicode()), CB = Minuscule(B[I].unicode());
    if (CA != CB) return CA < CB ? -1 : 1;
  }
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

// Floor and nearest integer (halves to even), clamped to the 32-bit range.
Int64 Borner(double AValeur) { return Int64(std::clamp(AValeur, double(-INT_MAX), double(INT_MAX))); }
Int64 Plancher(double AValeur) { return Borner(std::floor(AValeur)); }
Int64 Arrondi(double AValeur) { return Borner(std::nearbyint(AValeur)); }

// Missing values are skipped, and a null or empty list counts as whole.
bool DonneesEntieres(const TSeries* ASeries) {
  if (!ASeries) return true;
  for (const TSerie* Serie : *ASeries)
    for (const TGraphValue* Valeur : *Serie)
      if (!std::isnan(Valeur->ValDouble) && std::trunc(Valeur->ValDouble) != Valeur->ValDouble) return false;
  return true;
}

// Divisors tried on each power of ten: 100 gives steps of 100, 50, 25 and 20, then the search goes
// on from 10.
constexpr double Diviseurs[] = {1, 2, 4, 5};

}  // namespace

void TGraphValue::Assign(const TGraphValue& AGraphValue) {
  ValId = AGraphValue.ValId;
  ValSerie = AGraphValue.ValSerie;
  ValSelected = AGraphValue.ValSelected;
  ValColor = AGraphValue.ValColor;
  ValTxtColor = AGraphValue.ValTxtColor;
  ValTxtBrushColor = AGraphValue.ValTxtBrushColor;
  ValName = AGraphValue.ValName;
  ValDouble = AGraphValue.ValDouble;
  ValBrushStyle = AGraphValue.ValBrushStyle;
  ValPenStyle = AGraphValue.ValPenStyle;
  ValPenWidth = AGraphValue.ValPenWidth;
  ValObject = AGraphValue.ValObject;
  ValTag = AGraphValue.ValTag;
  ValPieInfo = AGraphValue.ValPieInfo;
  ValHint = AGraphValue.ValHint;
  ValBrushAlpha = AGraphValue.ValBrushAlpha;
  VecCenterGraphCenterRect.Assign(AGraphValue.VecCenterGraphCenterRect);
}

void TGraphValue::AssignValuesVector(double AX, double AY) {
  VecCenterGraphCenterRect.SetX(AX);
  VecCenterGraphCenterRect.SetY(AY);
}

double TGraphValue::ValDoubleNoNan() const { return std::isnan(ValDouble) ? 0 : ValDouble; }

double TGraphValue::ValDoubleFini() const { return std::isfinite(ValDouble) ? ValDouble : 0; }

TRect TGraphValue::ValRectMin() const {
  const Integer Tolerance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
  if (ValRect.Height() > Tolerance) return ValRect;
  TRect Resultat = ValRect;
  // Pixel ordinates grow downwards, so a negative bar is extended at its bottom; a missing value
  // counts as 0 and is extended at its top.
  if (ValDoubleNoNan() < 0)
    Resultat.Bottom += Tolerance;
  else
    Resultat.Top -= Tolerance;
  return Resultat;
}

String TGraphValue::ValDoubleToString() const {
  const double Valeur = ValDoubleBackup != 0 && ValDouble != 0 ? ValDoubleBackup : ValDouble;
  if (std::isnan(Valeur)) return String();
  return Format(std::trunc(Valeur) == Valeur ? u"%.0f"_s : u"%.2f"_s, {Valeur});
}

Integer CompareGraphValues(const TGraphValue* ALeft, const TGraphValue* ARight) {
  const double A = ALeft->ValDoubleNoNan(), B = ARight->ValDoubleNoNan();
  // Equality is tested first, so numbers that differ only by rounding are ordered by their labels.
  if (!ReelsEgaux(A, B)) return A < B ? -1 : 1;
  return ComparerTexte(ALeft->ValName, ARight->ValName);
}

TSerie::TSerie() : TObjectsSorted(true, CompareGraphValues) {}

void TSerie::Notify(TGraphValue* AItem, TCollectionNotification AAction) {
  // Only a value with neither number nor series is numbered, by its position when added. Later
  // sorting or deleting does not renumber it.
  if (AAction == TCollectionNotification::cnAdded && OwnsObjects() && AItem->ValId == -1 && !AItem->ValSerie) {
    AItem->ValId = Count() - 1;
    AItem->ValSerie = this;
  }
  TObjectsSorted::Notify(AItem, AAction);
  if (OnNotification) OnNotification(AItem, AAction);
}

TGraphValue* TSerie::AjouterValeur(const String& ANom, double AValeur, TColor ACouleur, TBrushStyle AStyle) {
  auto* const Valeur = new TGraphValue;
  Valeur->ValName = ANom;
  Valeur->ValDouble = AValeur;
  Valeur->ValColor = ACouleur;
  Valeur->ValBrushStyle = AStyle;
  // The series owns the new value from here on; callers must not free the returned pointer.
  return Add(Valeur);
}

TBitmap& TSerie::GetImage() {
  if (!FImage) FImage = std::make_unique<TBitmap>();
  return *FImage;
}

void TSerie::Assign(const TSerie& ASerie) {
  FNumero = ASerie.FNumero;
  FNom = ASerie.FNom;
  FCouleur = ASerie.FCouleur;
  FGenre = ASerie.FGenre;
  FEpaisseurTrait = ASerie.FEpaisseurTrait;
  FAfficherMediane = ASerie.FAfficherMediane;
  FAfficherMoyenne = ASerie.FAfficherMoyenne;
  FMediane = ASerie.FMediane;
  FMoyenne = ASerie.FMoyenne;
  FSansSymboleLegende = ASerie.FSansSymboleLegende;
  FTitreBulle = ASerie.FTitreBulle;
  FFormePoint = ASerie.FFormePoint;
  FAireSousCourbe = ASerie.FAireSousCourbe;
  if (AUneImage() && ASerie.FImage) FImage->Assign(ASerie.FImage->Image());
  Vider();
  for (const TGraphValue* Source : ASerie) {
    auto* const Copie = new TGraphValue;
    Copie->Assign(*Source);
    Add(Copie);
  }
}

TSeries::TSeries(bool AOwnsObjects) : TObjectsSorted(AOwnsObjects, nullptr) {}

void TSeries::Notify(TSerie* AItem, TCollectionNotification AAction) {
  // A view made while drawing leaves the numbers of the graph's own list alone.
  if (AAction == TCollectionNotification::cnAdded && OwnsObjects()) AItem->SetNumero(Count() - 1);
  TObjectsSorted::Notify(AItem, AAction);
}

void TSeries::Assign(const TSeries& ASeries) {
  Vider();
  for (const TSerie* Source : ASeries) {
    auto* const Copie = new TSerie;
    Copie->Assign(*Source);
    // Add numbers the copy by its place in this list when the list owns its series, replacing the
    // number that Assign has just copied.
    Add(Copie);
  }
}

// Starts from the power of ten nearest the range on a log scale and divides it until there are
// enough ticks. For 0 to 37 with 5 lines, fractional data and AAjuster, the steps tried are 100,
// 50, 25, 20, 10 and 5; step 5 gives 8 ticks up to 35, and the range is then widened to 40 with a
// ninth.
bool CalculerGraduations(const TSeries* ASeries, double& AMin, double& AMax, std::vector<double>& AGraduations,
                         Integer ANbMinLignes, bool AAjuster) {
  AGraduations.clear();
  if (std::isnan(AMin) || std::isnan(AMax) || AMax <= AMin) return false;
  // A range that overflows (an infinite bound, or -1E308 to 1E308) has no step.
  const double R = AMax - AMin;
  if (!std::isfinite(R)) return false;
  const bool Entieres = DonneesEntieres(ASeries);
  double B = std::pow(10.0, double(Arrondi(std::log10(R))));
  double S = B;
  Int64 N = Plancher(R / S) + 1;
  Integer P = 0;
  // P is the index of the next divisor to try, so this is the step the following round would use.
  const auto ProchainPas = [&] { return P == 4 ? B / 10 : B / Diviseurs[P]; };
  const auto LimitesAtteintes = [&] {
    if (AAjuster) return true;
    const Int64 F = Plancher(AMin / S);
    const double T1 = double(F) * S, T2 = double(N + F - 1) * S, D = ProchainPas();
    // Asks for another round when the next step would land exactly on a bound. For 0 to 75 with 2
    // lines, step 50 ends at 50 and the next step, 25, reaches 75, so the search goes on to 25.
    return !(T1 + D == AMin || T1 - D == AMin || T2 + D == AMax || T2 - D == AMax);
  };
  // A fractional step of at most 1 on whole data becomes 1 and ends the search.
  const auto PasEntier = [&] {
    if (!Entieres || std::trunc(S) == S) return true;
    // On whole data a step such as 2.5 is passed over and the next one, 2, is tried.
    if (S > 1) return false;
    S = 1;
    N = Plancher(R) + 1;
    return true;
  };
  // Each round divides the step: the search ends once it reaches whole steps of at most 1 or ticks finer
  // than the range can count.
  while (N < ANbMinLignes || !LimitesAtteintes() || !PasEntier()) {
    if (P == 4) {
      B /= 10;
      P = 0;
    }
    S = B / Diviseurs[P];
    N = Plancher(R / S) + 1;
    ++P;
    if (S == 0 || N >= INT_MAX) break;
  }
  // Steps finer than the range can count (a range of a few denormal numbers): no ticks.
  if (S == 0 || N >= INT_MAX) return false;
  // The first tick is the multiple nearest AMin, which can lie above it. With a step of 5, AMin =
  // 7 moves down to tick 5; 8 is more than a fifth of a step below 10, so tick 5 is added; 9.5 is
  // close enough to 10 to stay as it is.
  Int64 F = Arrondi(AMin / S);
  if (AAjuster) {
    if (AMin > double(F) * S) AMin = double(F) * S;
    if (double(N + F - 1) * S > AMax) AMax = double(N + F - 1) * S;
    if (AMin < double(F) * S - S / 5) {
      --F;
      ++N;
      AMin = double(F) * S;
    }
    if (AMax > double(N + F - 1) * S + S / 5) {
      ++N;
      AMax = double(N + F - 1) * S;
    }
  }
  for (Int64 K = F; K <= F + N - 1; ++K) {
    // Multiplying afresh for each tick keeps rounding errors from adding up along the axis.
    const double Graduation = double(K) * S;
    if (std::find(AGraduations.begin(), AGraduations.end(), Graduation) == AGraduations.end())
      AGraduations.push_back(Graduation);
  }
  return true;
}

bool PointDansPolygone(Integer AX, Integer AY, const std::vector<TPoint>& APoints) {
  Integer Croisements = 0;
  for (std::size_t I = 0; I < APoints.size(); ++I) {
    const TPoint& A = APoints[I];
    // The modulo joins the last point to the first, so callers need not repeat the first one. An
    // empty polygon never enters the loop and contains nothing.
    const TPoint& B = APoints[(I + 1) % APoints.size()];
    if (A.Y == B.Y || AY < std::min(A.Y, B.Y) || AY > std::max(A.Y, B.Y)) continue;
    TPoint2D P1, P2;
    P1.SetX(A.X);
    P1.SetY(A.Y);
    P2.SetX(B.X);
    P2.SetY(B.Y);
    TDroite2D Droite;
    Droite.ConstructFrom2Point(P1, P2);
    double X = 0;
    // The strict comparison settles the edges: in a square from 0 to 10, the point (0, 5) counts
    // only the right edge and is inside, while (10, 5) counts none and is outside.
    if (Droite.CalcXFromY(AY, X) && X > AX) ++Croisements;
  }
  return Croisements % 2 == 1;
}
