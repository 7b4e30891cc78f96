/*
 * Draws and measures strings of icon-font glyphs or plain text, with an optional overlay on the
 * main glyph and layers over the zone. A glyph description first has its overlay resolved to a
 * colour and a background shape, then DessinerCaracteresPelmFont loads the font, measures, aligns,
 * paints and returns the occupied rectangle. Measuring takes the same path and leaves before
 * painting. The font's load state is shared and filled once, and the drawing code puts back the
 * canvas settings it changes. The remaining functions turn a glyph into a bitmap or PNG, or set it
 * beside a legend.
 */
#include "graphisme/glyphes/ZvDrawPelmFont.h"

#include "application/TracePngEcran.h"
#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "plateforme/ALaSortie.h"
#include "vcl/graphiques/Ressources.h"

#include <QFontDatabase>
#include <QRawFont>

#include <bitset>
#include <cmath>
#include <optional>

namespace {

Integer Arrondi(double AValeur) { return Integer(std::nearbyint(AValeur)); }

// The codes of the private use area that the loaded font draws. No font object is kept: one destroyed at
// exit, after Qt's font database, would crash.
struct TPolicePelmFont {
  bool Essayee = false;
  bool Chargee = false;
  // One bit for each code from 0xE000 to 0xFFFF, 8192 in all, at index code minus 0xE000: 0xE005
  // is bit 5.
  std::bitset<0x10000 - 0xE000> Codes;
};

TPolicePelmFont& Police() {
  static TPolicePelmFont Etat;
  return Etat;
}

// A code the font lacks shows the font's placeholder glyph rather than nothing.
String TexteDessinable(const String& ATexte) {
  // Without the loaded font no code is known to be drawable and every icon would turn into the
  // placeholder, so the text stays as it is.
  if (!Police().Chargee) return ATexte;
  String Resultat = ATexte;
  for (QChar& C : Resultat)
    if (C.unicode() > 0xE000 && !PolicePelmFontContient(C.unicode())) C = QChar(C_icon_notdef);
  return Resultat;
}

// The canvas's font, pen and brush, put back when it goes.
class TSauvegardeCanvas final {
public:
  explicit TSauvegardeCanvas(TCanvas& ACanvas) : FCanvas(ACanvas) {
    FPolice.Assign(ACanvas.Font());
    FCrayon.Assign(ACanvas.Pen());
    FPinceau.Assign(ACanvas.Brush());
  }
  ~TSauvegardeCanvas() {
    FCanvas.Font().Assign(FPolice);
    FCanvas.Pen().Assign(FCrayon);
    FCanvas.Brush().Assign(FPinceau);
  }
  TSauvegardeCanvas(const TSauvegardeCanvas&) = delete;
  TSauvegardeCanvas& operator=(const TSauvegardeCanvas&) = delete;
  const TFont& PoliceInitiale() const { return FPolice; }
  const TBrush& PinceauInitial() const { return FPinceau; }

private:
  TCanvas& FCanvas;
  TFont FPolice;
  TPen FCrayon;
  TBrush FPinceau;
};

void ChoisirPolice(TCanvas& ACanvas, const String& ANom, TFontStyles AStyles, Integer AHauteur) {
  ACanvas.Font().SetName(ANom);
  ACanvas.Font().SetStyle(AStyles);
  ACanvas.Font().SetHeight(AHauteur);
}

// The string fitted to a box of ALargeur × AHauteur: icon-font text by its extent, plain text by its ink.
TypeDrawInfo MesurerTexte(TCanvas& ACanvas, const String& ATexte, Integer ALargeur, Integer AHauteur) {
  // Leaves its own font on the canvas. The caller must have saved the canvas, and must call
  // AppliquerPolice before drawing if something else was measured in between.
  TypeDrawInfo Info;
  Info.Texte = ATexte;
  TSize Taille{ALargeur, AHauteur};
  if (EstTextePelmFont(ATexte)) {
    ChoisirPolice(ACanvas, NomPolicePelmFont, {}, AHauteur);
    AjusterHauteurPolice(ACanvas, Taille, ATexte);
    Info.Size = Taille;
  } else {
    ChoisirPolice(ACanvas, NomPoliceTexte(ATexte), TFontStyles{TFontStyle::fsBold}, AHauteur);
    AjusterHauteurPolice(ACanvas, Taille, ATexte);
    TSize Encre;
    TPoint Decalage;
    MesurerEncreTexte(ACanvas, ATexte, Encre, Decalage);
    // Plain text is scaled until its ink, not its line height, fills the box; the width limits the
    // scale when the ink is wider than high. Ink of 24 × 16 in a box of 30 × 32 gives min(32 / 16,
    // 30 / 24) = 1.25, so a font height of 20 becomes 25.
    double Echelle = Encre.cy > 0 ? double(AHauteur) / Encre.cy : 1;
    if (Encre.cx > Encre.cy && Encre.cx > 0) Echelle = std::min(Echelle, double(ALargeur) / Encre.cx);
    ACanvas.Font().SetHeight(Integer(std::abs(ACanvas.Font().GetHeight()) * Echelle));
    // The ink's offset inside the text cell, at the new scale. The drawing subtracts it so that
    // the ink, not the cell, starts at the aligned corner.
    Info.Origin = {Integer(Decalage.X * Echelle), Integer(Decalage.Y * Echelle)};
    Info.Size = {ACanvas.TextWidth(ATexte), Integer(Encre.cy * Echelle)};
  }
  Info.FontName = ACanvas.Font().GetName();
  Info.FontStyles = ACanvas.Font().GetStyle();
  Info.FontHeight = ACanvas.Font().GetHeight();
  Info.TexteWidth = Info.Size.cx;
  return Info;
}

void AppliquerPolice(TCanvas& ACanvas, const TypeDrawInfo& AInfo) {
  ChoisirPolice(ACanvas, AInfo.FontName, AInfo.FontStyles, AInfo.FontHeight);
}

// Writes the text with its top-left at APoint, with a one-pixel halo unless AHalo is clNone.
void Ecrire(TCanvas& ACanvas, const TPoint& APoint, const String& ATexte, TColor AHalo) {
  if (AHalo != clNone)
    DessinerTexteContour(ACanvas, APoint.X, APoint.Y, ATexte, ACanvas.Font().GetColor(), AHalo);
  else
    ACanvas.TextOut(APoint.X, APoint.Y, ATexte);
}

// Paints with the brush and pen the caller has set, a little beyond the overlay's box so that the
// overlay stands clear of the glyph beneath.
void DessinerFondSuperposition(TCanvas& ACanvas, const TRect& ABoite, TypePelmFillMode AMode) {
  TRect Forme = ABoite;
  switch (AMode) {
  case TypePelmFillMode::fmRect:
    Forme.Inflate(1, 1);
    ACanvas.Rectangle(Forme);
    break;
  case TypePelmFillMode::fmWideRect:
    Forme.Inflate(2, 1);
    ACanvas.Rectangle(Forme);
    break;
  case TypePelmFillMode::fmEllipse: {
    Forme.Inflate(Arrondi(ABoite.Width() * 0.05), Arrondi(ABoite.Height() * 0.05));
    TGraphicsGdiPlus Graphics(ACanvas);
    RemplirEllipseGdiPlus(Graphics, ACanvas, Forme, OpaciteOpaque, HachureAucune);
    break;
  }
  case TypePelmFillMode::fmCircle: {
    // Half the diagonal of a square on the longer side, so the circle encloses the box. A box of
    // 20 × 10 at the origin gives a radius of 14.14 and bounds from (-4, -9) to (24, 19).
    const double Rayon = std::sqrt(2.0) * std::max(ABoite.Width(), ABoite.Height()) / 2;
    const double CX = (ABoite.Left + ABoite.Right) / 2.0, CY = (ABoite.Top + ABoite.Bottom) / 2.0;
    Forme = Rect(Arrondi(CX - Rayon), Arrondi(CY - Rayon), Arrondi(CX + Rayon), Arrondi(CY + Rayon));
    TGraphicsGdiPlus Graphics(ACanvas);
    RemplirEllipseGdiPlus(Graphics, ACanvas, Forme, OpaciteOpaque, HachureAucune);
    break;
  }
  case TypePelmFillMode::fmDetoure: break;
  }
}

double FacteurRatio(TypePelmFontRatio ARatio) {
  switch (ARatio) {
  case TypePelmFontRatio::rGrand: return 0.95;
  case TypePelmFontRatio::rNormal: return 0.90;
  case TypePelmFontRatio::rMoyen: return 0.85;
  case TypePelmFontRatio::rPetit: return 0.60;
  }
  return 0.90;
}

// Places one layer by the whole zone, not by the main glyph's aligned rectangle. Its colour is the
// main text's for fcBaseColor, otherwise that of the normal state.
void DessinerCouche(TCanvas& ACanvas, const TRect& AZone, const TypeFullFrameSuperpositionInfoChar& ACouche,
                    const TypeDrawInfo& APrincipal, TColor ACouleurPolice, TColor AHalo) {
  const String Texte = TexteDessinable(ACouche.FullFrameCharsString());
  ACanvas.Font().SetColor(ACouche.PelmFontColor == TypePelmFontColor::fcBaseColor
                              ? ACouleurPolice
                              : GetCouleurPelmFont(ACouche.PelmFontColor, TypePelmFontState::efsNormal));
  const bool Icone = EstTextePelmFont(Texte);
  const bool Grande = ACouche.Ratio == TypePelmFontRatio::rGrand || ACouche.Ratio == TypePelmFontRatio::rNormal;
  if (Grande && Icone && !ACouche.Detoure) {
    ChoisirPolice(ACanvas, NomPolicePelmFont, {}, APrincipal.FontHeight);
    ACanvas.TextOut(AZone.Left, AZone.Top, Texte);
    return;
  }
  // A zone height of 40 with rPetit gives 40 × 0.60 = 24, less 2 for an outlined layer: 22. The
  // two pixels leave room for the one-pixel halo above and below.
  Integer Hauteur = Integer(AZone.Height() * FacteurRatio(ACouche.Ratio));
  if (ACouche.Detoure) Hauteur -= 2;
  if (Icone)
    ChoisirPolice(ACanvas, NomPolicePelmFont, {}, Hauteur);
  else
    ChoisirPolice(ACanvas, NomPoliceTexte(Texte), TFontStyles{TFontStyle::fsBold}, Hauteur);
  const TSize Taille = ACanvas.TextExtent(Texte);
  TPoint Point{AZone.Left + (AZone.Width() - Taille.cx) / 2, AZone.Top + (AZone.Height() - Taille.cy) / 2};
  if (ACouche.Detoure) {
    Point.X += 1;
    Point.Y += 1;
  }
  Ecrire(ACanvas, Point, Texte, ACouche.Detoure ? AHalo : clNone);
}

}  // namespace

// Fits ZoneRect to Size.cx, so Size must be known first. An overlay off the frame may pass the
// right edge: for a zone from 0 to 30 and a width of 12, hcNone gives 18 to 30, hcMoins1_3 gives
// 20 to 32 and hcACote gives 30 to 42.
void TypeDrawInfo::HAlign(TAlignment AAlignH, TypePelmFontHorsCadre AHorsCadre) {
  const Integer Largeur = ZoneRect.Width();
  switch (AAlignH) {
  case TAlignment::taLeftJustify: ZoneRect.Right = ZoneRect.Left + Size.cx; break;
  case TAlignment::taCenter:
    ZoneRect.Left += Arrondi((Largeur - Size.cx) / 2.0);
    ZoneRect.Right = ZoneRect.Left + Size.cx;
    break;
  case TAlignment::taRightJustify:
    switch (AHorsCadre) {
    case TypePelmFontHorsCadre::hcNone: ZoneRect.Left = ZoneRect.Right - Size.cx; return;
    case TypePelmFontHorsCadre::hcMoins1_3: ZoneRect.Left = ZoneRect.Right - Largeur / 3; break;
    case TypePelmFontHorsCadre::hcMoins1_4: ZoneRect.Left = ZoneRect.Right - Largeur / 4; break;
    case TypePelmFontHorsCadre::hcACote: ZoneRect.Left = ZoneRect.Right; break;
    }
    ZoneRect.Right = ZoneRect.Left + Size.cx;
    break;
  }
}

void TypeDrawInfo::VAlign(TVerticalAlignment AAlignV) {
  switch (AAlignV) {
  case TVerticalAlignment::taAlignTop: ZoneRect.Bottom = ZoneRect.Top + Size.cy; break;
  case TVerticalAlignment::taAlignBottom: ZoneRect.Top = ZoneRect.Bottom - Size.cy; break;
  case TVerticalAlignment::taVerticalCenter: ZoneRect.Top += Arrondi((ZoneRect.Height() - Size.cy) / 2.0); break;
  }
}

// Registers the embedded font with Qt on the first call and notes which codes it can draw; later
// calls return the first outcome.
bool ChargerPolicePelmFont() {
  TPolicePelmFont& Etat = Police();
  if (Etat.Essayee) return Etat.Chargee;
  // Set ahead of the failing returns below, so a font that cannot be loaded is not tried again at
  // each drawing.
  Etat.Essayee = true;
  if (!RessourceExiste(TypeRessourceDonnees, NomRessourcePelmFont)) return false;
  const QByteArray Donnees = LireRessource(TypeRessourceDonnees, NomRessourcePelmFont);
  if (QFontDatabase::addApplicationFontFromData(Donnees) < 0) return false;
  const QRawFont Brute(Donnees, 16);
  if (!Brute.isValid()) return false;
  // The counter is 32 bits wide because a 16-bit one would wrap from 0xFFFF to 0 and the loop
  // would not end.
  for (char32_t Code = 0xE000; Code <= 0xFFFF; ++Code)
    Etat.Codes[Code - 0xE000] = Brute.supportsCharacter(Code);
  Etat.Chargee = true;
  return true;
}

bool PolicePelmFontContient(TypeCodeChar ACode) {
  return Police().Chargee && ACode >= 0xE000 && Police().Codes[ACode - 0xE000];
}

// One character above 0xE000 makes the whole string icon text, so a mixed string is set in the
// icon font too; an empty one counts as plain.
bool EstTextePelmFont(const String& ATexte) {
  return std::any_of(ATexte.begin(), ATexte.end(), [](QChar C) { return C.unicode() > 0xE000; });
}

// The first character decides: "3a" gets Calibri and "a3" gets Tahoma. Testing for an empty string
// first keeps ATexte[0] within the text.
String NomPoliceTexte(const String& ATexte) {
  return ATexte.isEmpty() || (ATexte[0] >= u'0' && ATexte[0] <= u'9') ? u"Calibri"_s : u"Tahoma"_s;
}

// The disabled state overrides the requested colour. fcWhite and fcBlack are roles, the window
// background and the contrasting text, and disregard the pressed state. fcNone and fcBaseColor end
// in the pictogram colour, or in the window background when pressed.
TColor GetCouleurPelmFont(TypePelmFontColor ACouleur, TypePelmFontState AEtat) {
  using enum TypePelmFontColor;
  if (AEtat == TypePelmFontState::efsDisabled) return GetCouleurPictogramme(false);
  const bool Claire = AEtat == TypePelmFontState::efsDown;
  switch (ACouleur) {
  case fcRed: return GetCouleurRouge(Claire);
  case fcGreen: return GetCouleurVert(Claire);
  case fcBlue: return GetCouleurBleu(Claire);
  case fcLightBlue: return GetCouleurBleuClair(Claire);
  case fcOrange: return GetCouleurOrange(Claire);
  case fcGrayed: return GetCouleurGrisMoyen(Claire);
  case fcWhite: return GetCouleurFondFenetre();
  case fcBlack: return GetCouleurTexteContraste();
  case fcNone:
  case fcBaseColor: break;
  }
  return Claire ? GetCouleurFondFenetre() : GetCouleurPictogramme(true);
}

// AFontColor must already be the glyph's final colour, because fcBaseColor copies it to the
// overlay unless the state is disabled.
TypeInfoSuperpositionInternalReserved ResoudreSuperposition(const TypeInfoSuperposition& AInfo, TypePelmFontState AEtat,
                                                            TColor AFontColor) {
  // The enumeration value is the index, so the table must keep the order of the enumeration.
  const TypeSuperpositionPelmFont& Genre = C_SuperpositionsPelmFont[static_cast<size_t>(AInfo.Superposition)];
  TypeInfoSuperpositionInternalReserved Resultat;
  Resultat.SuperposChar = Genre.Code;
  Resultat.FillMode = Genre.FillMode;
  Resultat.Origin = AInfo;
  if (AInfo.SuperposClr == TypePelmFontColor::fcBaseColor) {
    Resultat.SuperposTColor = AEtat == TypePelmFontState::efsDisabled ? GetCouleurPictogramme(false) : AFontColor;
    return Resultat;
  }
  TypePelmFontColor Couleur = AInfo.SuperposClr;
  // The table's colour replaces the request when it is mandatory or when nothing was requested.
  // For a kind listed as green, a request for red gives green with CouleurToujours and red
  // without; a kind with no colour leaves the request as it was.
  if (Genre.CouleurToujours || Couleur == TypePelmFontColor::fcNone) {
    if (Genre.Couleur != TypePelmFontColor::fcNone) Couleur = Genre.Couleur;
  }
  Resultat.SuperposTColor = GetCouleurPelmFont(Couleur, AEtat);
  return Resultat;
}

bool SuperpositionEstColoree(const TypeInfoChar& AInfoChar) {
  const TypeInfoSuperposition& Info = AInfoChar.InfoSuperposition;
  return Info.SuperposClr != TypePelmFontColor::fcNone ||
         C_SuperpositionsPelmFont[static_cast<size_t>(Info.Superposition)].Couleur != TypePelmFontColor::fcNone;
}

TRect DessinerCaracteresPelmFont(TCanvas& ACanvas, const TRect& AZone, const String& ATexte, TAlignment AAlignH,
                                 TVerticalAlignment AAlignV,
                                 const TypeInfoSuperpositionInternalReserved& ASuperposition,
                                 const std::vector<TypeFullFrameSuperpositionInfoChar>& ACouches,
                                 TColor AFondSuperposition, TColor AFond, TColor AHalo, bool ARondBlanc,
                                 bool AMesureSeule) {
  // Empty text ends everything here: no background, overlay or layer is painted, and the whole
  // zone is returned.
  if (ATexte.isEmpty()) return AZone;
  ChargerPolicePelmFont();
  // Must precede MesurerTexte, which replaces the canvas's font; the original colour and brush are
  // read from this copy further down.
  const TSauvegardeCanvas Sauvegarde(ACanvas);
  const TColor CouleurPolice = Sauvegarde.PoliceInitiale().GetColor();
  const String Texte = TexteDessinable(ATexte);

  TypeDrawInfo Principal = MesurerTexte(ACanvas, Texte, AZone.Width(), AZone.Height());
  Principal.ZoneRect = AZone;
  if (EstTextePelmFont(Texte))
    TDebuggerListeImage::TracePelmFontChar(Texte);
  else
    TDebuggerListeImage::TraceTexteBrut(Texte);

  const TypeInfoSuperposition& Origine = ASuperposition.Origin;
  std::optional<TypeDrawInfo> Superposition;
  TypePelmFillMode ModeFond = ASuperposition.FillMode;
  // Overlay text takes precedence over an overlay glyph and gets a rectangular patch, whatever
  // shape was resolved.
  if (!Origine.SuperposText.isEmpty()) {
    const bool HorsCadre = Origine.SuperposHorsCadre != TypePelmFontHorsCadre::hcNone;
    // Inside the frame the overlay gets half the zone's width. Off the frame it gets a third of
    // the zone's height per character: two characters and a height of 30 give 2 × 30 / 3 = 20.
    const Integer Largeur = HorsCadre ? Integer(Origine.SuperposText.size()) * AZone.Height() / 3 : AZone.Width() / 2;
    Superposition = MesurerTexte(ACanvas, Origine.SuperposText, Largeur, AZone.Height() / 2);
    ModeFond = TypePelmFillMode::fmRect;
  } else if (ASuperposition.SuperposChar != 0) {
    Superposition = MesurerTexte(ACanvas, TexteDessinable(QString(QChar(ASuperposition.SuperposChar))),
                                 AZone.Width() / 2, AZone.Height() / 2);
  }

  Principal.VAlign(AAlignV);
  Principal.HAlign(AAlignH, TypePelmFontHorsCadre::hcNone);
  if (Superposition) {
    // The overlay is placed against the aligned main rectangle, not the zone, so the main one has
    // to be aligned first.
    Superposition->ZoneRect = Principal.ZoneRect;
    Superposition->HAlign(TAlignment::taRightJustify, Origine.SuperposHorsCadre);
    Superposition->VAlign(Origine.SuperposVAlign);
  }
  TRect Resultat = Principal.ZoneRect;
  // Reports the room taken beyond the main glyph; an overlay inside the frame leaves the result
  // unchanged.
  if (Superposition && Origine.SuperposHorsCadre != TypePelmFontHorsCadre::hcNone)
    Resultat.Right = Superposition->ZoneRect.Right;
  if (AMesureSeule) return Resultat;

  // Measuring the overlay may have left its font on the canvas, so the main one is put back.
  AppliquerPolice(ACanvas, Principal);
  ACanvas.Font().SetColor(CouleurPolice);
  TRect Boite = Principal.ZoneRect;
  Boite.Offset(-Principal.Origin.X, -Principal.Origin.Y);
  if (AFond != clNone) {
    ACanvas.Brush().SetColor(AFond);
    ACanvas.FillRect(AZone);
  }
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  if (ARondBlanc) {
    // The empty string gives the disc alone. Font and brush are set again afterwards so that the
    // glyph does not depend on what this call leaves.
    DessinerTexteAjuste(ACanvas, TypeCharShape::csCircle, AZone, TCtrlColors::CreateOne(clWhite, clWhite), {},
                        TypePerimetre::pFin, false, true);
    AppliquerPolice(ACanvas, Principal);
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  }
  if (EstTextePelmFont(Texte)) {
    Ecrire(ACanvas, Boite.TopLeft(), Texte, AHalo);
  } else {
    TOptionsTexte Options{TOptionTexte::otLigneUnique, TOptionTexte::otSansPointsSuspension};
    if (AHalo != clNone) Options.Include(TOptionTexte::otHalo);
    DessinerTexteCentre(ACanvas, Boite, Texte, TAlignment::taCenter, Options, AHalo);
  }

  if (Superposition) {
    // The patch has to match what lies behind the glyph: the white disc first, then the caller's
    // overlay background, then the zone's own background, and last the brush colour the canvas had
    // on entry.
    const TColor FondSup = ARondBlanc                     ? clWhite
                           : AFondSuperposition != clNone ? AFondSuperposition
                           : AFond != clNone              ? AFond
                                                          : Sauvegarde.PinceauInitial().GetColor();
    ACanvas.Brush().SetColor(FondSup);
    ACanvas.Pen().SetColor(FondSup);
    DessinerFondSuperposition(ACanvas, Superposition->ZoneRect, ModeFond);
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
    AppliquerPolice(ACanvas, *Superposition);
    ACanvas.Font().SetColor(ASuperposition.SuperposTColor);
    const TPoint Point{Superposition->ZoneRect.Left - Superposition->Origin.X,
                       Superposition->ZoneRect.Top - Superposition->Origin.Y};
    // In fmDetoure mode no patch was painted, so a halo in the background colour separates the
    // overlay from the main glyph.
    Ecrire(ACanvas, Point, Superposition->Texte, ModeFond == TypePelmFillMode::fmDetoure ? FondSup : clNone);
  }

  // Layers come last and in list order, so a later one lies over an earlier one. With neither
  // background given, outlined layers get no halo.
  const TColor HaloCouches = AFond != clNone ? AFond : AFondSuperposition;
  for (const TypeFullFrameSuperpositionInfoChar& Couche : ACouches)
    if (Couche.FFInitialized()) DessinerCouche(ACanvas, AZone, Couche, Principal, CouleurPolice, HaloCouches);
  return Resultat;
}

TRect DessinerInfoChar(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfoChar, TAlignment AAlignH,
                       TVerticalAlignment AAlignV, TColor AFondSuperposition) {
  const TColor CouleurInitiale = ACanvas.Font().GetColor();
  const TALaSortie Restaurer([&] { ACanvas.Font().SetColor(CouleurInitiale); });
  // The colour goes through the canvas because the overlay's base colour and the main text both
  // take it from there, so it has to be set before ResoudreSuperposition.
  if (AInfoChar.FontColor != clNone) ACanvas.Font().SetColor(AInfoChar.FontColor);
  const auto Superposition =
      ResoudreSuperposition(AInfoChar.InfoSuperposition, AInfoChar.PictoState, ACanvas.Font().GetColor());
  return DessinerCaracteresPelmFont(ACanvas, ARect, AInfoChar.CharsString(), AAlignH, AAlignV, Superposition,
                                    AInfoChar.FullFrameSuperpositionInfo, AFondSuperposition, AInfoChar.BkgColor,
                                    AInfoChar.DetourageForce ? AInfoChar.DetourageColor : clNone,
                                    AInfoChar.AvecRondBlancDessous, false);
}

// Runs the drawing routine in measuring mode, aligned top left, so the rectangle starts at ARect's
// corner. Layers are left out, as they do not change the returned rectangle.
TRect MesurerInfoChar(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfoChar) {
  const auto Superposition =
      ResoudreSuperposition(AInfoChar.InfoSuperposition, AInfoChar.PictoState, ACanvas.Font().GetColor());
  return DessinerCaracteresPelmFont(ACanvas, ARect, AInfoChar.CharsString(), TAlignment::taLeftJustify,
                                    TVerticalAlignment::taAlignTop, Superposition, {}, AInfoChar.BkgColor, clNone,
                                    clNone, false, true);
}

TRect DessinerTextePelmFont(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, TAlignment AAlignH,
                            TVerticalAlignment AAlignV, TColor AFondSuperposition, TColor AFond) {
  return DessinerCaracteresPelmFont(ACanvas, ARect, ATexte, AAlignH, AAlignV, {}, {}, AFondSuperposition, AFond, clNone,
                                    false, false);
}

TRect DessinerInfoCharDansForme(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfoChar,
                                TypeCharShape AForme, const TCtrlColors& ACouleurs, TypePerimetre APerimetre,
                                bool ASansForme, bool AAntiAliase) {
  const TSauvegardeCanvas Sauvegarde(ACanvas);
  ACanvas.Font().SetName(NomPolicePelmFont);
  const TypeInfoSuperposition& Info = AInfoChar.InfoSuperposition;
  const bool AvecSuperposition = Info.Superposition != TypePelmFontSuperposition::fsNone ||
                                 !Info.SuperposText.isEmpty();
  if (!AvecSuperposition)
    return DessinerTexteAjuste(ACanvas, AForme, ARect, ACouleurs, AInfoChar.CharsString(), APerimetre, ASansForme,
                               AAntiAliase)
        .RectTexte;
  // With an overlay, a first pass without the shape finds where the text falls. The shape comes
  // next, and the glyph with its overlay goes last so that the shape does not cover it.
  TRect Carre =
      DessinerTexteAjuste(ACanvas, AForme, ARect, ACouleurs, AInfoChar.CharsString(), APerimetre, true, AAntiAliase)
          .RectTexte;
  if (!ASansForme) DessinerTexteAjuste(ACanvas, AForme, ARect, ACouleurs, {}, APerimetre, false, AAntiAliase);
  const Integer Cote = std::max(Carre.Width(), Carre.Height());
  // Extends the rectangle to a square about the same centre: a width of 10 and a height of 16 at
  // left 5 give a side of 16 and left 5 + (10 - 16) / 2 = 2, so 2 to 18 around 10.
  Carre = Bounds(Carre.Left + (Carre.Width() - Cote) / 2, Carre.Top + (Carre.Height() - Cote) / 2, Cote, Cote);
  DessinerInfoChar(ACanvas, Carre, AInfoChar, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
  return Carre;
}

// Leaves no font behind: the canvas's own is put back on return, so the caller gets just the
// adjusted ATaille and the result.
bool AjusterPolicePelmFont(TCanvas& ACanvas, TSize& ATaille, const String& ATexte) {
  ChargerPolicePelmFont();
  const TSauvegardeCanvas Sauvegarde(ACanvas);
  ChoisirPolice(ACanvas, NomPolicePelmFont, EstTextePelmFont(ATexte) ? TFontStyles{} : TFontStyles{TFontStyle::fsBold},
                ATaille.cy);
  return AjusterHauteurPolice(ACanvas, ATaille, TexteDessinable(ATexte));
}

std::unique_ptr<TBitmap> InfoCharVersBitmap(const TypeInfoChar& AInfoChar, TSize ATaille, TColor ATransparent) {
  auto Bitmap = std::make_unique<TBitmap>(ATaille.cx, ATaille.cy);
  TCanvas& Canvas = Bitmap->Canvas();
  Canvas.Brush().SetColor(ATransparent);
  Canvas.FillRect(Rect(0, 0, ATaille.cx, ATaille.cy));
  // The key colour is also the overlay's background, so the patch goes transparent with the rest
  // and cuts a gap in the glyph; with the white disc the patch is white instead.
  DessinerInfoChar(Canvas, Rect(0, 0, ATaille.cx, ATaille.cy), AInfoChar, TAlignment::taCenter,
                   TVerticalAlignment::taVerticalCenter, ATransparent);
  RendreCouleurTransparente(*Bitmap, ATransparent);
  return Bitmap;
}

std::unique_ptr<TZvPngImage> InfoCharVersPng(TSize ATaille, const TypeInfoChar& AInfoChar, bool ATransparent,
                                             TColor AFontColor) {
  if (!AInfoChar.Initialized()) return nullptr;
  // One pixel is enough to have a canvas to measure on; the bitmap gets its final size once that
  // is known.
  TBitmap Bitmap(1, 1);
  TCanvas& Canvas = Bitmap.Canvas();
  TSize Ajustee = ATaille;
  const bool Tient = AjusterPolicePelmFont(Canvas, Ajustee, AInfoChar.CharsString());
  // The adjusted height is used in both cases, the adjusted width only after a successful fit. A
  // request of 32 × 32 adjusted to 20 × 32 gives an image 20 wide, or 32 if the fit failed.
  const TRect Zone = Rect(0, 0, Tient ? Ajustee.cx : ATaille.cx, Ajustee.cy);
  Bitmap.SetSize(Zone.Width(), Zone.Height());
  // The brush stays white for the drawing: clNone is passed as overlay background, so unless the
  // glyph has its own background the patch takes this colour.
  Canvas.Brush().SetColor(clWhite);
  Canvas.FillRect(Zone);
  Canvas.Font().SetColor(AFontColor);
  DessinerInfoChar(Canvas, Zone, AInfoChar, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
  if (ATransparent) RendreCouleurTransparente(Bitmap, clWhite);
  auto Png = std::make_unique<TZvPngImage>();
  Png->Assign(Bitmap.Image());
  return Png;
}

TypeDispositionLegendeImage DisposerLegendeEtImage(TCanvas& ACanvas, const TRect& AZone, const String& ALegende,
                                                   TSize ATailleLegende, const TypeInfoChar& AInfoChar,
                                                   const TGraphic* APng,
                                                   const TypeParametresLegendeImage& AParametres) {
  TSize Image;
  // The first source present gives the size: the AvecPlus mark, a square as high as the legend,
  // then the glyph, then the PNG. DessinerLegendeEtImage must choose in the same order, or the
  // image would not match its rectangle.
  if (AParametres.AvecPlus) {
    Image = {ATailleLegende.cy, ATailleLegende.cy};
  } else if (AInfoChar.Initialized()) {
    const TRect Mesure = MesurerInfoChar(ACanvas, AZone, AInfoChar);
    Image = {Mesure.Width(), Mesure.Height()};
  } else if (APng && !APng->Empty()) {
    Image = {APng->Width(), APng->Height()};
  }
  return PlacerLegendeEtImage(AZone, !ALegende.isEmpty(), ATailleLegende, Image, AParametres);
}

TypeDispositionLegendeImage DessinerLegendeEtImage(TCanvas& ACanvas, const TRect& AZone, const String& ALegende,
                                                   const TypeInfoChar& AInfoChar, const TGraphic* APng,
                                                   TSize ATailleLegende, TColor AFondSuperposition,
                                                   TOptionsTexte AOptions,
                                                   const TypeParametresLegendeImage& AParametres) {
  const TypeDispositionLegendeImage Disposition =
      DisposerLegendeEtImage(ACanvas, AZone, ALegende, ATailleLegende, AInfoChar, APng, AParametres);
  auto DessinerLegende = [&] {
    if (Disposition.RectLegende.IsEmpty()) return;
    const TBrushStyle Style = ACanvas.Brush().GetStyle();
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
    if (AOptions.Contient(TOptionTexte::otLigneUnique))
      DessinerTexteMesureCentre(ACanvas, Disposition.RectLegende, ALegende, ATailleLegende, AParametres.AlignLegende,
                                AOptions, clNone);
    else
      DessinerTexteCentre(ACanvas, Disposition.RectLegende, ALegende, AParametres.AlignLegende, AOptions, clNone);
    ACanvas.Brush().SetStyle(Style);
  };
  auto DessinerImage = [&] {
    if (Disposition.RectImage.IsEmpty()) return;
    if (AParametres.AvecPlus) {
      // Placed by the zone and the margin; RectImage decides here just whether the mark is drawn.
      DessinerTroisPoints(ACanvas, AZone, 2 * AParametres.Marge, ACanvas.Font().GetColor());
    } else if (AInfoChar.Initialized()) {
      // A copy, because the description belongs to the caller: on the white disc the glyph takes
      // the canvas's font colour in place of its own.
      TypeInfoChar Glyphe = AInfoChar;
      if (Glyphe.AvecRondBlancDessous) Glyphe.FontColor = ACanvas.Font().GetColor();
      DessinerInfoChar(ACanvas, Disposition.RectImage, Glyphe, AParametres.AlignImage,
                       TVerticalAlignment::taVerticalCenter, AFondSuperposition);
    } else if (AParametres.Mode == 2) {
      // Mode 2 gives just the corner to draw from, while the other modes hand over the whole
      // rectangle. APng must not be null here.
      ACanvas.Draw(Disposition.RectImage.Left, Disposition.RectImage.Top, *APng);
    } else {
      DessinerPngDansRect(ACanvas, Disposition.RectImage, APng, 2, 2);
    }
  };
  // Mode 2 draws the image second, so it lies over the legend where they overlap; otherwise the
  // legend lies on top.
  if (AParametres.Mode == 2) {
    DessinerLegende();
    DessinerImage();
  } else {
    DessinerImage();
    DessinerLegende();
  }
  return Disposition;
}
