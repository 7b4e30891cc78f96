/*
 * Measures text, places it and draws it, with an optional halo. Options become DrawText flags in
 * FlagsTexte; the placing functions measure, work out a rectangle, and hand it to
 * EcrireTexteDansRect, which does the painting for them. Text is cut by CouperTexte with the same
 * options before measuring and before drawing, so both work on the same string. Measures at a
 * given resolution use one shared canvas without a device. The rest fits a font's height to a
 * width, finds the box of a text's ink and loads the shield icon.
 */
#include "graphisme/dessin/ZvDrawText.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "vcl/graphiques/Ressources.h"

#include <QApplication>
#include <QIcon>
#include <QPainterPath>
#include <QStyle>

#include <cmath>

namespace {

// The point size is set again after the resolution, so that the pixel height is worked out for the
// new one: 9 points are 12 pixels at 96 per inch and 24 at 192.
TFont CopieADPI(const TFont& AFont, Integer APixelsPerInch) {
  TFont Copie;
  Copie.Assign(AFont);
  const Integer Taille = AFont.GetSize();
  Copie.SetPixelsPerInch(APixelsPerInch);
  Copie.SetSize(Taille);
  return Copie;
}

// A canvas without device, for measures.
TCanvasQt& CanvasMesure() {
  // Shared by every caller and keeps the last font, so each measure assigns its own first. Two
  // threads must not measure through it at once.
  static TCanvasQt Canvas;
  return Canvas;
}

Integer GenreAlignement(TAlignment AAlignement) {
  switch (AAlignement) {
  case TAlignment::taRightJustify: return ktDroite;
  case TAlignment::taCenter: return ktCentre;
  default: return ktGauche;
  }
}

}  // namespace

String CouperTexte(const String& ATexte, TOptionsTexte AOptions) {
  return ATexte.left(AOptions.Contient(TOptionTexte::otLigneUnique) ? LongueurMaxTexteLigneUnique : LongueurMaxTexte);
}

// Most flags come from an option being absent: with no options the text wraps, shows & as it is
// and ends in an ellipsis when cut. otLigneUnique only drops the wrapping here;
// EcrireTexteDansRect limits the height.
Cardinal FlagsTexte(Integer AGenre, TOptionsTexte AOptions) {
  Cardinal Flags = AGenre == ktDroite || AGenre == ktFinEnX ? DT_RIGHT : AGenre == ktCentre ? DT_CENTER : DT_LEFT;
  if (!AOptions.Contient(TOptionTexte::otPrefixes)) Flags |= DT_NOPREFIX;
  if (!AOptions.Contient(TOptionTexte::otLigneUnique)) Flags |= DT_WORDBREAK;
  if (!AOptions.Contient(TOptionTexte::otSansPointsSuspension)) Flags |= DT_END_ELLIPSIS | DT_WORD_ELLIPSIS;
  return Flags;
}

// Only measures, despite its name, but leaves AStyle on the canvas's font. DessinerTexteDansZone
// relies on that when it draws afterwards.
TRect DessinerTexteXY(TCanvas& ACanvas, Integer AX, Integer AY, Integer AWidth, const String& ATexte, Integer AGenre,
                      TFontStyles AStyle, TOptionsTexte AOptions) {
  ACanvas.Font().SetStyle(AStyle);
  const String Texte = CouperTexte(ATexte, AOptions);
  Integer Largeur = AWidth;
  // Width 0 means the text's own width. In italics a space is added to leave room for the slant of
  // the last letter.
  if (Largeur == 0) Largeur = ACanvas.TextWidth(AStyle.Contient(TFontStyle::fsItalic) ? Texte + u' ' : Texte);
  TRect Resultat = Rect(AX, AY, AX + Largeur, AY + GetTailleCaractereM(ACanvas).cy);
  ACanvas.DrawText(Texte, Resultat, FlagsTexte(AGenre, AOptions) | DT_CALCRECT);
  if (AOptions.Contient(TOptionTexte::otHalo)) Resultat.Inflate(1, 1);
  return Resultat;
}

// Eight copies in the halo's colour, one pixel off in each direction, then the text over them. The
// brush is cleared so that no copy's background hides the others; it stays clear afterwards, and
// the font keeps ACouleur.
void DessinerTexteContour(TCanvas& ACanvas, Integer AX, Integer AY, const String& ATexte, TColor ACouleur,
                          TColor AHalo) {
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.Font().SetColor(AHalo);
  for (Integer DY = -1; DY <= 1; ++DY)
    for (Integer DX = -1; DX <= 1; ++DX)
      if (DX != 0 || DY != 0) ACanvas.TextOut(AX + DX, AY + DY, ATexte);
  ACanvas.Font().SetColor(ACouleur);
  ACanvas.TextOut(AX, AY, ATexte);
}

// Resultat is where the text lies and is returned; Dessin is the rectangle given to the drawing.
// AHeight 0 means as high as the text. An empty text or a negative width draws nothing and gives
// an empty rectangle at (AX, AY).
TRect DessinerTexteDansZone(TCanvas& ACanvas, Integer AX, Integer AY, Integer AWidth, Integer AHeight,
                            const String& ATexte, Integer AGenre, TFontStyles AStyle, TOptionsTexte AOptions,
                            TColor AHalo) {
  TRect Resultat = Rect(AX, AY, AX, AY);
  if (ATexte.isEmpty() || AWidth < 0) return Resultat;
  const String Texte = CouperTexte(ATexte, AOptions);
  const TRect Mesure = DessinerTexteXY(ACanvas, AX, AY, AWidth, Texte, AGenre, AStyle, AOptions);
  const Integer Hauteur = AHeight == 0 || AHeight >= Mesure.Height() ? Mesure.Height() : AHeight;
  Integer Largeur = AWidth != 0 && AWidth < Mesure.Width() ? AWidth : Mesure.Width();
  switch (AGenre) {
  case ktDroite:
    Resultat = AWidth == 0 ? Bounds(AX, AY, Mesure.Width(), Hauteur)
                           : Rect(AX + AWidth - Mesure.Width(), AY, AX + AWidth, AY + Hauteur);
    break;
  case ktCentre: {
    const Integer Centre = AX + AWidth / 2;
    Resultat = Bounds(Centre - Mesure.Width() / 2, AY, Mesure.Width(), Hauteur);
    break;
  }
  // Here AX is the right edge, and the text extends to its left.
  case ktFinEnX: Resultat = Rect(AX - Mesure.Width(), AY, AX, AY + Hauteur); break;
  default: Resultat = Bounds(AX, AY, Mesure.Width(), Hauteur); break;
  }
  // With a width given, the alignment flag places the text, so it needs the whole width. For AX
  // 10, AWidth 100 and a text of 40 on the right, Resultat runs from 70 to 110 and Dessin from 10
  // to 110.
  if ((AGenre == ktDroite || AGenre == ktCentre) && AWidth != 0) Largeur = AWidth;
  TRect Dessin = AGenre == ktFinEnX ? Rect(AX - Largeur, AY, AX, AY + Hauteur)
                                    : Rect(AX, AY, AX + Largeur, AY + Hauteur);
  // On a canvas without a device the call still returns the measured place.
  if (ACanvas.HandleAllocated()) {
    const Integer Ligne = GetTailleCaractereM(ACanvas).cy;
    // Rounded down to whole lines, so no last line is cut through: 50 with lines of 15 becomes 45.
    // A height under one line is kept.
    if (Ligne > 0 && Ligne < Dessin.Height()) Dessin.SetHeight(Dessin.Height() / Ligne * Ligne);
    EcrireTexteDansRect(ACanvas, Dessin, Texte, FlagsTexte(AGenre, AOptions), AOptions, AHalo);
  }
  return Resultat;
}

TRect DessinerTexteZone(TCanvas& ACanvas, Integer AX, Integer AY, Integer AWidth, const String& ATexte, Integer AGenre,
                        TFontStyles AStyle, TOptionsTexte AOptions, TColor AHalo) {
  return DessinerTexteDansZone(ACanvas, AX, AY, AWidth, 0, ATexte, AGenre, AStyle, AOptions, AHalo);
}

// A rectangle of zero width or height does not hide the text: DessinerTexteDansZone takes 0 as no
// limit.
TRect DessinerTexteRect(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, Integer AGenre, TFontStyles AStyle,
                        TOptionsTexte AOptions, TColor AHalo) {
  return DessinerTexteDansZone(ACanvas, ARect.Left, ARect.Top, ARect.Width(), ARect.Height(), ATexte, AGenre, AStyle,
                               AOptions, AHalo);
}

TRect DessinerTexteCentre(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, TAlignment AAlignement,
                          TOptionsTexte AOptions, TColor AHalo) {
  // Starts as ARect because the measure wraps the text to that width. The font is used as it
  // stands on the canvas.
  TRect Mesure = ARect;
  ACanvas.DrawText(CouperTexte(ATexte, AOptions), Mesure,
                   FlagsTexte(GenreAlignement(AAlignement), AOptions) | DT_CALCRECT);
  return DessinerTexteMesureCentre(ACanvas, ARect, ATexte, {Mesure.Width(), Mesure.Height()}, AAlignement, AOptions,
                                   AHalo);
}

// Takes the size already measured, so a caller that has it need not measure again.
TRect DessinerTexteMesureCentre(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, TSize ATaille,
                                TAlignment AAlignement, TOptionsTexte AOptions, TColor AHalo) {
  const String Texte = CouperTexte(ATexte, AOptions);
  Integer Genre = GenreAlignement(AAlignement);
  Cardinal Flags = FlagsTexte(Genre, AOptions);
  TRect Mesure = Bounds(ARect.Left, ARect.Top, ATaille.cx, ATaille.cy);
  // Too wide, the text is cut to the rectangle and aligned left, so that its beginning shows
  // whatever the alignment asked.
  if (Mesure.Width() > ARect.Width()) {
    Mesure.SetWidth(ARect.Width());
    Genre = ktGauche;
    Flags = FlagsTexte(Genre, AOptions);
  }
  if (Mesure.Height() > ARect.Height()) Mesure.SetHeight(ARect.Height());
  const Integer LibreX = ARect.Width() - Mesure.Width();
  // A text of 40 by 14 centred in 100 by 20 moves by 30 and 3.
  Mesure.Offset(Genre == ktDroite   ? LibreX
                : Genre == ktCentre ? LibreX / 2
                                    : 0,
                (ARect.Height() - Mesure.Height()) / 2);
  EcrireTexteDansRect(ACanvas, Mesure, Texte, Flags, AOptions, AHalo);
  return Mesure;
}

void EcrireTexteDansRect(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, Cardinal AFlags,
                         TOptionsTexte AOptions, TColor AHalo) {
  TRect Zone = ARect;
  if (AOptions.Contient(TOptionTexte::otLigneUnique)) Zone.SetHeight(ACanvas.TextHeight(u"0"_s));
  if (AOptions.Contient(TOptionTexte::otHalo)) {
    // The font's colour is borrowed for the halo, so it is kept to derive a contrasting halo when
    // none is given, and put back before the text itself, which must come last to lie on top.
    const TColor Couleur = ACanvas.Font().GetColor();
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
    ACanvas.Font().SetColor(AHalo == clNone ? GetCouleurTexteContrastee(Couleur) : AHalo);
    static constexpr TPoint Decalages[] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const TPoint& D : Decalages) {
      // A fresh copy each time, as DrawText can write to the rectangle it is given.
      TRect Copie = Zone;
      Copie.Offset(D.X, D.Y);
      ACanvas.DrawText(ATexte, Copie, AFlags);
    }
    ACanvas.Font().SetColor(Couleur);
  }
  TRect Copie = Zone;
  ACanvas.DrawText(ATexte, Copie, AFlags);
}

TSize GetTailleCaractereM(TCanvas& ACanvas) { return ACanvas.TextExtent(u"M"_s); }

TSize GetTailleTexteDPI(const TFont& AFont, const String& ATexte, Integer APixelsPerInch) {
  TCanvasQt& Canvas = CanvasMesure();
  Canvas.Font().Assign(CopieADPI(AFont, APixelsPerInch));
  return Canvas.TextExtent(ATexte);
}

// Only ARect's size matters, its width being the limit for wrapping. No font gives an empty size.
TSize MesurerZoneTexteDPI(const TFont* AFont, const String& ATexte, const TRect& ARect, Cardinal AFlags,
                          Integer APixelsPerInch) {
  if (!AFont) return {};
  TCanvasQt& Canvas = CanvasMesure();
  Canvas.Font().Assign(CopieADPI(*AFont, APixelsPerInch));
  TRect Zone = ARect;
  Canvas.DrawText(ATexte, Zone, AFlags | DT_CALCRECT);
  return {Zone.Width(), Zone.Height()};
}

// ASize comes in as the greatest width and the wanted height, and goes out as the measured size.
// The font stays at the last height tried, even when false is returned.
bool AjusterHauteurPolice(TCanvas& ACanvas, TSize& ASize, const String& ATexte) {
  const Integer LargeurMax = ASize.cx;
  Integer Hauteur = ASize.cy;
  ACanvas.Font().SetHeight(Hauteur);
  ASize = ACanvas.TextExtent(ATexte);
  if (ASize.cx > LargeurMax && ASize.cx > 0) {
    // A first jump by proportion: height 20, limit 100 and measured 160 give 12. Int64 keeps the
    // product from overflowing.
    Hauteur = std::max(3, Integer(Int64(Hauteur) * LargeurMax / ASize.cx));
    ACanvas.Font().SetHeight(Hauteur);
    ASize = ACanvas.TextExtent(ATexte);
  }
  // Widths do not shrink exactly with height, so the rest goes pixel by pixel, down to 3 at the
  // lowest.
  while (ASize.cx > LargeurMax && Hauteur > 3) {
    ACanvas.Font().SetHeight(--Hauteur);
    ASize = ACanvas.TextExtent(ATexte);
  }
  return ASize.cx <= LargeurMax;
}

bool MesurerEncreTexte(TCanvas& ACanvas, const String& ATexte, TSize& ASize, TPoint& AOffset) {
  const QFont Police = ACanvas.Font().VersQFont();
  QPainterPath Chemin;
  // The baseline is put at the ascent, so that AOffset counts from the top-left of the text and
  // not from its baseline.
  Chemin.addText(0, QFontMetrics(Police).ascent(), Police, ATexte);
  const QRectF Boite = Chemin.boundingRect();
  // Spaces alone have no outline; the ordinary extent is given instead, with false.
  if (Boite.height() <= 0) {
    ASize = ACanvas.TextExtent(ATexte);
    AOffset = {};
    return false;
  }
  // Rounded outwards so no partly covered pixel is lost: ink from 0.6 to 9.2 becomes 0 to 10.
  const Integer Gauche = Integer(std::floor(Boite.left())), Haut = Integer(std::floor(Boite.top()));
  ASize = {Integer(std::ceil(Boite.right())) - Gauche, Integer(std::ceil(Boite.bottom())) - Haut};
  AOffset = {Gauche, Haut};
  return true;
}

// Tries the style's icon, then the program's resource. When both fail, ABitmap is left untouched.
bool ChargerIconeBouclierUAC(TBitmap& ABitmap) {
  const Integer Taille = AdapterDPIEcran(16);
  const QStyle* const Style = QApplication::style();
  const QIcon Icone = Style ? Style->standardIcon(QStyle::SP_VistaShield) : QIcon();
  if (const QPixmap Image = Icone.isNull() ? QPixmap() : Icone.pixmap(Taille, Taille); !Image.isNull()) {
    ABitmap.Assign(Image.toImage());
    return true;
  }
  // Most desktops have none: the program's own shield, when it carries one.
  TPngImage Png;
  if (!RessourceExiste(TypeRessourcePng, NomRessourceBouclier) ||
      !Png.LoadFromData(LireRessource(TypeRessourcePng, NomRessourceBouclier)))
    return false;
  // Proportions are kept, so an image that is not square fills only one side of Taille.
  ABitmap.Assign(Png.Image().scaled(Taille, Taille, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return true;
}
