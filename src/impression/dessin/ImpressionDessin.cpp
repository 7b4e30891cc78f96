/*
 * Converts lengths between physical units and pixels, and draws fitted text, frames and images on
 * a canvas. One converter is current for the whole program; it holds the target's resolution
 * beside the screen's, and FixerPolice needs it to be set. The text methods build on each other:
 * EcrireTexteMultiligne splits with DecomposerTexte, then hands each line to EcrireTexte, which
 * shortens it with CouperTexte and places it by its turned box. Widths are measured with the
 * canvas's current font, so the font must be set before any of these calls.
 */
#include "impression/dessin/ImpressionDessin.h"

#include "impression/imprimante/Printers.h"
#include "noyau/texte/Chaine.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Verification.h"
#include "vcl/controles/Screen.h"
#include "vcl/graphiques/Images.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <numbers>

namespace {

// 1 / 2.54.
constexpr double PoucesParCentimetre = 0.3937007874015748;
// 1 / 72: a typographic point is a seventy-second of an inch.
constexpr double PoucesParPoint = 0.013888888888888888;

// Held in a function so that it is built on first use, whatever the order in which other statics
// start. Null until SetConvertisseurUnitesCourant is called.
std::unique_ptr<TConvertisseurUnitesImp>& Courant() {
  static std::unique_ptr<TConvertisseurUnitesImp> Instance;
  return Instance;
}

// A negative font height is the usual way to give the character height in pixels, so the sign is
// dropped for calculations.
Integer HauteurPixels(const TFont& AFont) { return std::abs(AFont.GetHeight()); }

bool Tient(TCanvas& ACanvas, const String& ATexte, Integer ALargeur) { return ACanvas.TextWidth(ATexte) <= ALargeur; }

// The last character of ATexte that is one of ASeparateur, from 1; 0 when there is none.
qsizetype DernierSeparateur(QStringView ATexte, const String& ASeparateur) {
  // Counting from 1 makes the result the length of the part that ends with the separator: "ab cd"
  // with a blank gives 3, so first(3) is "ab " and mid(3) is "cd". With 0 the first part is empty
  // and the second is the whole text.
  for (qsizetype I = ATexte.size(); I > 0; --I)
    if (ASeparateur.contains(ATexte[I - 1])) return I;
  return 0;
}

// The box that a text of ATaille covers once turned by AOrientation tenths of a degree counter-clockwise about
// its reference point (the top left of the unturned text), relative to that point.
TRect BoiteTexteTourne(const TSize& ATaille, Integer AOrientation) {
  // 900 tenths are 90 degrees, or pi / 2.
  const double Angle = AOrientation / 10.0 * std::numbers::pi / 180.0;
  const double C = std::cos(Angle), S = std::sin(Angle);
  TRect Resultat;
  for (const auto& [X, Y] : {std::pair{0, 0}, {ATaille.cx, 0}, {0, ATaille.cy}, {ATaille.cx, ATaille.cy}}) {
    // The signs suit a Y axis that points down. A text of 100 by 20 at 900 has its far end at (0,
    // -100) and its lower left corner at (20, 0), which gives the box (0, -100, 20, 0): the text
    // climbs from its reference point.
    const Integer XT = Integer(std::lround(X * C + Y * S));
    const Integer YT = Integer(std::lround(-X * S + Y * C));
    Resultat.Left = std::min(Resultat.Left, XT);
    Resultat.Top = std::min(Resultat.Top, YT);
    Resultat.Right = std::max(Resultat.Right, XT);
    Resultat.Bottom = std::max(Resultat.Bottom, YT);
  }
  return Resultat;
}

}  // namespace

// In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
Integer ArrondiImp(double AValeur) { return Integer(std::nearbyint(AValeur)); }

TConvertisseurUnitesImp::TConvertisseurUnitesImp(TypeGenreHandleConvertisseur AGenreHandle,
                                                 const QPaintDevice* AHandleSpecifique)
    : FGenreHandle(AGenreHandle), FPixelsPerInchScreen(PixelsPerInchScreen()) {
  using enum TypeGenreHandleConvertisseur;
  // The kind decides where the target resolution comes from, and whether SetPixelsPerInchPrinter
  // may change it later.
  switch (AGenreHandle) {
  case ghcImprimante: {
    const QPaintDevice* const Handle = AHandleSpecifique ? AHandleSpecifique : GetPrinterHandle();
    // A machine without a usable printer still gets a converter, at the default resolution.
    FPixelsPerInchPrinter = Handle ? GetResolution(*Handle) : ResolutionParDefaut;
    break;
  }
  case ghcEcran:
    FPixelsPerInchPrinter = AHandleSpecifique ? GetResolution(*AHandleSpecifique) : FPixelsPerInchScreen;
    break;
  case ghcSpecifique:
    // This kind has no fallback: the device must be given.
    NORVIK_VERIFIER(AHandleSpecifique);
    FPixelsPerInchPrinter = GetResolution(*AHandleSpecifique);
    break;
  case ghcManuel: FPixelsPerInchPrinter = ResolutionParDefaut; break;
  }
}

TSize TConvertisseurUnitesImp::GetResolution(const QPaintDevice& AHandle) {
  return {AHandle.logicalDpiX(), AHandle.logicalDpiY()};
}

TSize TConvertisseurUnitesImp::PixelsPerInchScreen() {
  const Integer Ppp = Screen().GetPixelsPerInch();
  return {Ppp, Ppp};
}

const QPaintDevice* TConvertisseurUnitesImp::GetPrinterHandle() {
  try {
    return &Printer().Imprimante();
  } catch (const Exception&) {
  }
  try {
    // The selected printer could not be used: index -1 is selected and the device asked for once
    // more. This changes the selection of the shared printer object. Null is returned when the
    // second attempt throws too.
    Printer().SetPrinterIndex(-1);
    return &Printer().Imprimante();
  } catch (const Exception&) {
    return nullptr;
  }
}

void TConvertisseurUnitesImp::SetPixelsPerInchPrinter(TSize AValeur) {
  // Ignored for the other kinds, whose resolution was taken when they were built.
  if (FGenreHandle == TypeGenreHandleConvertisseur::ghcManuel) FPixelsPerInchPrinter = AValeur;
}

Integer TConvertisseurUnitesImp::InchesEnPixelsX(double AInches) const {
  return ArrondiImp(AInches * FPixelsPerInchPrinter.cx);
}
Integer TConvertisseurUnitesImp::InchesEnPixelsY(double AInches) const {
  return ArrondiImp(AInches * FPixelsPerInchPrinter.cy);
}
Integer TConvertisseurUnitesImp::CentimetresEnPixelsX(double ACentimetres) const {
  // 21 cm at 600 pixels per inch: 21 * 600 * 0.3937 = 4960.6, so 4961.
  return ArrondiImp(ACentimetres * FPixelsPerInchPrinter.cx * PoucesParCentimetre);
}
Integer TConvertisseurUnitesImp::CentimetresEnPixelsY(double ACentimetres) const {
  return ArrondiImp(ACentimetres * FPixelsPerInchPrinter.cy * PoucesParCentimetre);
}
Integer TConvertisseurUnitesImp::Convert10eMillimetresEnPixelsX(double AValeur) const {
  // Tenths of a millimetre divided by 100 are centimetres: 2100 gives the same 4961 pixels as 21
  // cm.
  return ArrondiImp(AValeur / 100 * FPixelsPerInchPrinter.cx * PoucesParCentimetre);
}
Integer TConvertisseurUnitesImp::Convert10eMillimetresEnPixelsY(double AValeur) const {
  return ArrondiImp(AValeur / 100 * FPixelsPerInchPrinter.cy * PoucesParCentimetre);
}
Integer TConvertisseurUnitesImp::PicasEnPixelsY(double APoints) const {
  // 12 points at 600 pixels per inch: 12 / 72 * 600 = 100 pixels.
  return ArrondiImp(APoints * PoucesParPoint * FPixelsPerInchPrinter.cy);
}
double TConvertisseurUnitesImp::PixelsEn10eMillimetresX(Integer APixels) const {
  // An inch is 254 tenths of a millimetre, so 300 pixels at 600 per inch give 127. The result is
  // not rounded, to lose nothing on the way back.
  return double(APixels) * 254 / FPixelsPerInchPrinter.cx;
}
double TConvertisseurUnitesImp::PixelsEn10eMillimetresY(Integer APixels) const {
  return double(APixels) * 254 / FPixelsPerInchPrinter.cy;
}
Integer TConvertisseurUnitesImp::MillimetresEnPixelsEcranX(double AMillimetres) const {
  // Uses the screen's resolution, not the target's: 25.4 mm at 96 pixels per inch give 96.
  return ArrondiImp(AMillimetres * 0.1 * FPixelsPerInchScreen.cx * PoucesParCentimetre);
}
Integer TConvertisseurUnitesImp::MillimetresEnPixelsEcranY(double AMillimetres) const {
  return ArrondiImp(AMillimetres * 0.1 * FPixelsPerInchScreen.cy * PoucesParCentimetre);
}
double TConvertisseurUnitesImp::PixelsEcranXEnMillimetres(Integer APixels) const {
  return APixels * 10 / PoucesParCentimetre / FPixelsPerInchScreen.cx;
}
double TConvertisseurUnitesImp::PixelsEcranYEnMillimetres(Integer APixels) const {
  return APixels * 10 / PoucesParCentimetre / FPixelsPerInchScreen.cy;
}
Integer TConvertisseurUnitesImp::PixelsEnPixelsEcranX(Integer APixels) const {
  // Goes from target pixels to screen pixels: 4961 at 600 per inch become 794 at 96. The product
  // is taken in 64 bits because it can outgrow an Integer before the division.
  return ArrondiImp(double(Int64(APixels) * FPixelsPerInchScreen.cx) / FPixelsPerInchPrinter.cx);
}
Integer TConvertisseurUnitesImp::PixelsEnPixelsEcranY(Integer APixels) const {
  return ArrondiImp(double(Int64(APixels) * FPixelsPerInchScreen.cy) / FPixelsPerInchPrinter.cy);
}

// The converter stays owned here; the pointer is valid until the next
// SetConvertisseurUnitesCourant.
TConvertisseurUnitesImp* ConvertisseurUnitesCourant() { return Courant().get(); }

void SetConvertisseurUnitesCourant(std::unique_ptr<TConvertisseurUnitesImp> AConvertisseur) {
  // The previous converter is destroyed, and a null argument leaves none.
  Courant() = std::move(AConvertisseur);
}

bool TDessinImp::AdapterResolutionFont(Integer APixelsPerInch, TFont& AFont) {
  if (AFont.GetPixelsPerInch() == APixelsPerInch) return false;
  // Read before the resolution changes and set again afterwards, so the font keeps its size in
  // points while its pixels follow: 12 points are 16 pixels at 96 per inch and 100 at 600.
  const Integer Taille = AFont.GetSize();
  AFont.SetPixelsPerInch(APixelsPerInch);
  AFont.SetSize(Taille);
  return true;
}

void TDessinImp::EncadrerRect(TCanvas& ACanvas, const TRect& ARect, TypeTraitsCellule ATraits) {
  using enum TypeTraitCellule;
  // The full frame is one continuous line and makes the separate sides pointless, hence the early
  // return.
  if (ATraits.Contient(impTraitCadre)) {
    ACanvas.MoveTo(ARect.Left, ARect.Top);
    ACanvas.LineTo(ARect.Right, ARect.Top);
    ACanvas.LineTo(ARect.Right, ARect.Bottom);
    ACanvas.LineTo(ARect.Left, ARect.Bottom);
    ACanvas.LineTo(ARect.Left, ARect.Top);
    return;
  }
  if (ATraits.Contient(impTraitHaut)) TracerTrait(ACanvas, ARect.Left, ARect.Top, ARect.Right, ARect.Top);
  if (ATraits.Contient(impTraitDroite)) TracerTrait(ACanvas, ARect.Right, ARect.Top, ARect.Right, ARect.Bottom);
  if (ATraits.Contient(impTraitBas)) TracerTrait(ACanvas, ARect.Right, ARect.Bottom, ARect.Left, ARect.Bottom);
  if (ATraits.Contient(impTraitGauche)) TracerTrait(ACanvas, ARect.Left, ARect.Bottom, ARect.Left, ARect.Top);
}

void TDessinImp::TracerTrait(TCanvas& ACanvas, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  ACanvas.MoveTo(X1, Y1);
  ACanvas.LineTo(X2, Y2);
}

String TDessinImp::CouperTexte(TCanvas& ACanvas, Integer ALargeur, const String& ATexte, const String& ATexteCoupure) {
  String Resultat = ATexte;
  String Copie = ATexte;
  // Copie shrinks by one character at a time without the mark, and the mark is added to each
  // attempt before it is measured. A text that fits is returned unmarked. When even one character
  // is too many, the mark alone remains, whatever its width.
  while (!Tient(ACanvas, Resultat, ALargeur) && !Copie.isEmpty()) {
    Copie.chop(1);
    Resultat = Copie + ATexteCoupure;
  }
  return Resultat;
}

std::unique_ptr<TFont> TDessinImp::CreerPoliceInclinee(const TFont& AModele, Integer AAngle) {
  // Works on a copy, so the model stays as it was; the caller owns the new font.
  auto Resultat = std::make_unique<TFont>();
  Resultat->Assign(AModele);
  Resultat->SetOrientation(AAngle);
  return Resultat;
}

void TDessinImp::EcrireTexte(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, TAlignment AAlignHoriz,
                             TAlignment AAlignVert, bool ACouperSiDepasse, const String& ATexteCoupure) {
  using enum TAlignment;
  const Integer Orientation = ACanvas.Font().GetOrientation();
  // Recognises a vertical text in either direction. The added 1800 is for negative angles, whose
  // remainder is negative in C++: -900, 900 and 2700 all give 900. The length available is then
  // the height of the rectangle.
  const bool QuartDeTour = (Orientation % 1800 + 1800) % 1800 == 900;
  const Integer Longueur = QuartDeTour ? ARect.Height() : ARect.Width();
  const String Texte = ACouperSiDepasse ? CouperTexte(ACanvas, Longueur, ATexte, ATexteCoupure) : ATexte;
  // Unturned, the box is (0, 0, cx, cy) and the text's top left lands on the aligned corner.
  const TRect Boite = BoiteTexteTourne(ACanvas.TextExtent(Texte), Orientation);
  // Taking the box's offset away puts its edge, not the reference point, on the edge of the
  // rectangle. Vertically, left means top and right means bottom. In a rectangle of 200 by 100, a
  // text of 60 by 20 turned by 900 has the box (0, -60, 20, 0); centred, Y is (100 - 60) / 2 + 60
  // = 80 and X is (200 - 20) / 2 = 90.
  Integer Y = ARect.Top - Boite.Top;
  if (AAlignVert == taRightJustify) Y = ARect.Bottom - Boite.Bottom;
  if (AAlignVert == taCenter) Y = (ARect.Top + ARect.Bottom - Boite.Height()) / 2 - Boite.Top;
  Integer X = ARect.Left - Boite.Left;
  if (AAlignHoriz == taRightJustify) X = ARect.Right - Boite.Right;
  if (AAlignHoriz == taCenter) X = (ARect.Left + ARect.Right - Boite.Width()) / 2 - Boite.Left;
  const TBrushStyle Style = ACanvas.Brush().GetStyle();
  const TALaSortie Restauration([&] { ACanvas.Brush().SetStyle(Style); });
  // A clear brush keeps the text from painting a background over what is already drawn; the
  // caller's style comes back on exit.
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.TextOut(X, Y, Texte);
}

void TDessinImp::EcrireTexteAjuste(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, Integer ATailleMin,
                                   TAlignment AAlignHoriz, TAlignment AAlignVert, bool ACouperSiDepasse,
                                   const String& ATexteCoupure) {
  const Integer Hauteur = ACanvas.Font().GetHeight();
  const TALaSortie Restauration([&] { ACanvas.Font().SetHeight(Hauteur); });
  // The minimum wins over the fit, so the text may still be too wide and is then cut if
  // ACouperSiDepasse asks for it. With a minimum of 0 or less the font is left alone.
  if (ATailleMin > 0) ACanvas.Font().SetHeight(-std::max(ATailleMin, CalculerTaillePolice(ACanvas, ARect, ATexte)));
  EcrireTexte(ACanvas, ARect, ATexte, AAlignHoriz, AAlignVert, ACouperSiDepasse, ATexteCoupure);
}

void TDessinImp::EcrireTextesDroiteEtGaucheAjustes(TCanvas& ACanvas, const TRect& ARect, const String& ATexteDroite,
                                                   const String& ATexteGauche, Integer ATailleMin,
                                                   TAlignment AAlignVert) {
  using enum TAlignment;
  const double Ratio =
      double(ACanvas.TextWidth(ATexteGauche) + ACanvas.TextWidth(ATexteDroite) + ACanvas.TextWidth(u" "_s)) /
      ARect.Width();
  // Both texts and the blank between them must fit on one line. A ratio of 1.25 brings a height of
  // 20 down to 16, but not under ATailleMin.
  if (Ratio > 0.999 + 1e-12)
    ACanvas.Font().SetHeight(
        -std::max(std::abs(ATailleMin), Integer(std::floor(HauteurPixels(ACanvas.Font()) / Ratio))));
  const String Point = u"."_s;
  if (!ATexteGauche.isEmpty()) {
    TRect Gauche = ARect;
    // The right text has priority: the left one gets what remains after it and a blank. In a width
    // of 300 with a right text of 80 and a blank of 5, it has 215, and it is not drawn when
    // nothing remains.
    Gauche.Right -= ACanvas.TextWidth(ATexteDroite) + ACanvas.TextWidth(u" "_s);
    if (!Gauche.IsEmpty()) EcrireTexte(ACanvas, Gauche, ATexteGauche, taLeftJustify, AAlignVert, true, Point);
  }
  if (!ATexteDroite.isEmpty()) EcrireTexte(ACanvas, ARect, ATexteDroite, taRightJustify, AAlignVert, true, Point);
}

Integer TDessinImp::CalculerTaillePolice(TCanvas& ACanvas, const TRect& ARect, const String& ATexte) {
  if (ARect.Top >= ARect.Bottom || ARect.Left >= ARect.Right) return 0;
  TFont& Font = ACanvas.Font();
  const Integer Hauteur = Font.GetHeight();
  const TALaSortie Restauration([&] { Font.SetHeight(Hauteur); });
  // The height is limited first, as it also reduces the width measured next.
  if (ARect.Height() < HauteurPixels(Font)) Font.SetHeight(-ARect.Height());
  const Integer Largeur = ACanvas.TextWidth(ATexte);
  if (Largeur <= ARect.Width()) return HauteurPixels(Font);
  // Scales by the missing width: 250 pixels for 200 at height 20 give 16. Rounded down, but kept
  // at 1 or more.
  Font.SetHeight(-std::max(1, Integer(std::floor(double(ARect.Width()) / Largeur * HauteurPixels(Font)))));
  // Character widths do not follow the height exactly, so the text is measured again and one more
  // pixel is taken off if needed.
  if (ACanvas.TextWidth(ATexte) > ARect.Width()) return std::max(1, HauteurPixels(Font) - 1);
  return HauteurPixels(Font);
}

bool TDessinImp::DecomposerTexteAvecRetourChariot(TCanvas& ACanvas, const String& AChaineADecouper, Integer ALargeurMax,
                                                  const String& ASeparateur, QStringList* ATableauChaine,
                                                  bool ACouperChaineSansSeparateur) {
  const String Texte = Rogner(AChaineADecouper);
  if (Texte.isEmpty()) {
    // An empty text still counts as one empty line.
    if (ATableauChaine) ATableauChaine->append(String());
    return ATableauChaine != nullptr;
  }
  bool Resultat = true;
  // Empty lines between two breaks are kept as empty entries. The call stands before "&& Resultat"
  // so that the remaining lines are still split after one has failed.
  for (const String& Ligne : Texte.split(u"\r\n"_s))
    Resultat = DecomposerTexte(ACanvas, Ligne, ALargeurMax, ASeparateur, ATableauChaine, ACouperChaineSansSeparateur) &&
               Resultat;
  return Resultat;
}

bool TDessinImp::DecomposerTexte(TCanvas& ACanvas, const String& AChaineADecouper, Integer ALargeurMax,
                                 const String& ASeparateur, QStringList* ATableauChaine,
                                 bool ACouperChaineSansSeparateur) {
  if (!ATableauChaine) return false;
  String Reste = Rogner(AChaineADecouper);
  if (Reste.isEmpty()) {
    ATableauChaine->append(String());
    return true;
  }
  bool Resultat = true;
  String Report;
  // Reste is the text being fitted and Report the words put off to later lines. With room for 7
  // characters, "un deux trois six" first loses "six", then "trois", until "un deux" fits and is
  // added; Reste then restarts from "trois six". Report is empty whenever Reste fits at the top of
  // the loop, so leaving there loses nothing.
  do {
    if (Tient(ACanvas, Reste, ALargeurMax)) {
      ATableauChaine->append(Reste);
      break;
    }
    qsizetype Position = DernierSeparateur(Reste, ASeparateur);
    // A separator at the very end would leave nothing to put off, so the one before it is used.
    if (Position == Reste.size() && Reste.size() > 1)
      Position = DernierSeparateur(Reste.first(Reste.size() - 1), ASeparateur);
    String Fin = Rogner(Reste.mid(Position));
    if (Fin.isEmpty()) {
      Resultat = false;
      break;
    }
    String Debut = Rogner(Reste.first(Position));
    bool Force = false;
    // With no separator, Position is 0: Debut is empty and Fin is the whole text, which leads here
    // as well.
    if (!Tient(ACanvas, Fin, ALargeurMax) && Tient(ACanvas, Debut, ALargeurMax)) {
      // A word longer than a line: cut inside it.
      Debut = Reste;
      Fin.clear();
      // Halves a very long text before the fine cutting, to avoid measuring it again for each
      // character removed.
      while (ACanvas.TextWidth(Debut) > 4 * ALargeurMax) {
        const qsizetype Moitie = Debut.size() / 2;
        Fin = Debut.mid(Moitie) + Fin;
        Debut = Rogner(Debut.first(Moitie));
      }
      while (!Tient(ACanvas, Debut, ALargeurMax)) {
        const qsizetype Blanc = Debut.lastIndexOf(u' ');
        // Without a usable blank the text is cut one character at a time, and Force records that a
        // word was broken.
        if (Blanc < 0 || Blanc == Debut.size() - 1) {
          Fin = Debut.back() + Fin;
          Debut.chop(1);
          Force = true;
        } else {
          Fin = Fin.isEmpty() ? Debut.mid(Blanc + 1) : Debut.mid(Blanc + 1) + u' ' + Fin;
          Debut.truncate(Blanc);
        }
        Debut = Rogner(Debut);
      }
      Resultat = false;
    }
    // When words may not be broken, the rest of a broken word is dropped instead of being carried
    // to the next line.
    if (ACouperChaineSansSeparateur || !Force) Report = Report.isEmpty() ? Fin : Fin + u' ' + Report;
    Reste = Debut;
    if (!Reste.isEmpty() && Tient(ACanvas, Reste, ALargeurMax)) {
      const bool AvecDebutMot = Force && !ACouperChaineSansSeparateur && !Fin.isEmpty();
      // The first dropped character is put back, which makes the line too wide again on purpose:
      // EcrireTexteMultiligne then has it cut with ATexteCoupure, showing that something is
      // missing.
      ATableauChaine->append(AvecDebutMot ? Reste + Fin.front() : Reste);
      Reste = Report;
      Report.clear();
      // A line was placed, so the forced cut above no longer counts as a failure.
      Resultat = true;
    }
  } while (!Reste.isEmpty());
  return Resultat;
}

bool TDessinImp::EcrireTexteMultiligne(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                                       TAlignment AAlignHoriz, TAlignment AAlignVert, Integer AMargeVertical,
                                       const String& ASeparateur, const String& ATexteCoupure,
                                       bool ACouperChaineSansSeparateur) {
  using enum TAlignment;
  const Integer H = HauteurPixels(ACanvas.Font()) + AMargeVertical;
  // The number of whole lines that fit: a height of 100 with characters of 18 and a margin of 2
  // gives 5.
  const Integer NMax = H > 0 ? (ARect.Bottom - ARect.Top) / H : 0;
  if (NMax <= 0 || Rogner(ATexte).isEmpty()) return false;
  QStringList Lignes;
  if (!DecomposerTexteAvecRetourChariot(ACanvas, ATexte, ARect.Width(), ASeparateur, &Lignes,
                                        ACouperChaineSansSeparateur)) {
    // The text could not be split: it is drawn on a single line, shortened if needed, at the top,
    // the bottom or the middle. False is returned although something was drawn.
    TRect Ligne = ARect;
    if (AAlignVert == taLeftJustify) Ligne.Bottom = std::min(ARect.Bottom, ARect.Top + H);
    if (AAlignVert == taRightJustify) Ligne.Top = std::max(ARect.Top, ARect.Bottom - H);
    EcrireTexte(ACanvas, Ligne, ATexte, AAlignHoriz, taCenter, true, ATexteCoupure);
    return false;
  }
  // The first line without room is joined to the last visible one, so that this one overflows and
  // ends with ATexteCoupure.
  if (Lignes.size() > NMax) Lignes[NMax - 1] += ASeparateur + Lignes[NMax];
  const Integer N = std::min(Integer(Lignes.size()), NMax);
  TRect Zone = ARect;
  TAlignment Vertical = AAlignVert;
  if (Vertical == taCenter) {
    // Centres the block of lines: in a height of 100, 3 lines of 20 occupy 20 to 80. They are then
    // laid out from the top of that zone.
    const Integer Moitie = (ARect.Bottom - ARect.Top) / 2;
    Zone.Top = ARect.Top + Moitie - (N * H) / 2;
    Zone.Bottom = ARect.Bottom - Moitie + (N * H) / 2;
    Vertical = taLeftJustify;
  }
  for (Integer I = 0; I < N; ++I) {
    // Lines set at the bottom are counted back from it: with 3 lines of 20 ending at 100, the
    // first takes 40 to 60 and the last 80 to 100.
    const TRect Ligne =
        Vertical == taRightJustify
            ? Rect(Zone.Left, std::max(Zone.Top, Zone.Bottom - (N - I) * H), Zone.Right, Zone.Bottom - (N - I - 1) * H)
            : Rect(Zone.Left, Zone.Top + I * H, Zone.Right, std::min(Zone.Top + (I + 1) * H, Zone.Bottom));
    EcrireTexte(ACanvas, Ligne, Lignes[I], AAlignHoriz, taCenter, true, ATexteCoupure);
  }
  return true;
}

void TDessinImp::FixerPolice(TFont& APolice, const String& ANomPolice, TypePica AHauteur) {
  const TConvertisseurUnitesImp* const Convertisseur = ConvertisseurUnitesCourant();
  NORVIK_VERIFIER(Convertisseur);
  APolice.SetName(ANomPolice);
  // Negative, to give the character height: 12 points on a target of 600 pixels per inch become
  // -100.
  APolice.SetHeight(-Convertisseur->PicasEnPixelsY(AHauteur));
}

TRect TDessinImp::ReduireRect(const TRect& ARect, double ATaux) {
  // Half of the reduction goes to each side: a height of 100 at a rate of 0.8 loses 10 at the top
  // and 10 at the bottom.
  const Integer DY = ArrondiImp((ARect.Bottom - ARect.Top) * (1 - ATaux) / 2);
  const Integer DX = ArrondiImp((ARect.Right - ARect.Left) * (1 - ATaux) / 2);
  TRect Resultat{ARect.Left + DX, ARect.Top + DY, ARect.Right - DX, ARect.Bottom - DY};
  // Rounding can make the edges cross: a width of 7 at rate 0 moves each side by 4. The rectangle
  // then becomes empty instead of inverted.
  if (Resultat.Right < Resultat.Left) Resultat.Right = Resultat.Left;
  if (Resultat.Bottom < Resultat.Top) Resultat.Bottom = Resultat.Top;
  return Resultat;
}

void TDessinImp::DessinerImageSurCanvas(TCanvas& ACanvas, const TRect& ARect, const TGraphic* AImage,
                                        bool ANiveauDeGris, TColor AColorFondImage) {
  if (!AImage || AImage->Empty()) return;
  const TColor Fond = AColorFondImage == clNone ? ACanvas.Brush().GetColor() : AColorFondImage;
  QImage Travail(AImage->Image().size(), QImage::Format_ARGB32);
  // The image is laid over a plain background, so its transparent parts take that colour before it
  // reaches the canvas. clNone stands for the canvas's brush colour.
  Travail.fill(CouleurVersQColor(Fond));
  {
    // The block ends the painter before the pixels are read directly below.
    QPainter Peintre(&Travail);
    Peintre.drawImage(0, 0, AImage->Image());
  }
  if (ANiveauDeGris)
    for (Integer Y = 0; Y < Travail.height(); ++Y) {
      QRgb* const Ligne = reinterpret_cast<QRgb*>(Travail.scanLine(Y));
      for (Integer X = 0; X < Travail.width(); ++X) {
        // The weights add up to 1, so white stays 255, while pure red gives 76. The pixel is
        // written back opaque.
        const Integer Gris = ArrondiImp(0.3 * qRed(Ligne[X]) + 0.59 * qGreen(Ligne[X]) + 0.11 * qBlue(Ligne[X]));
        Ligne[X] = qRgb(Gris, Gris, Gris);
      }
    }
  // Stretched to the rectangle without regard to proportions; a canvas without a painter gets
  // nothing.
  if (QPainter* const Peintre = ACanvas.Peintre()) Peintre->drawImage(ARect.VersQRect(), Travail);
}
