#pragma once
// The text routines of lists, menus, toasts and drawn controls: measuring a text at a point, drawing it in
// a zone with an alignment, centring it in a rectangle, and a one-pixel halo. They share one translation
// of their options into DrawText flags and one rule for cutting over-long texts: 2000 characters on one
// line, 43679 otherwise. Each returns the rectangle of the text. Main thread only.

#include "graphisme/dessin/ZvDrawTypes.h"

#include <boost/describe/enum.hpp>

enum class TOptionTexte : Byte { otLigneUnique, otSansPointsSuspension, otHalo, otPrefixes };
BOOST_DESCRIBE_ENUM(TOptionTexte, otLigneUnique, otSansPointsSuspension, otHalo, otPrefixes)
using TOptionsTexte = TypeSet<TOptionTexte>;

inline constexpr qsizetype LongueurMaxTexteLigneUnique = 2000;
inline constexpr qsizetype LongueurMaxTexte = 43679;

// Alignment kinds of DessinerTexteDansZone.
inline constexpr Integer ktGauche = 0;
inline constexpr Integer ktDroite = 1;
inline constexpr Integer ktCentre = 2;
// The zone ends at X.
inline constexpr Integer ktFinEnX = 3;

String CouperTexte(const String& ATexte, TOptionsTexte AOptions);
Cardinal FlagsTexte(Integer AGenre, TOptionsTexte AOptions);

// The rectangle the text would take at (AX, AY) within AWidth (0: its own width); draws nothing. Sets the
// canvas font's style.
TRect DessinerTexteXY(TCanvas& ACanvas, Integer AX, Integer AY, Integer AWidth, const String& ATexte, Integer AGenre,
                      TFontStyles AStyle, TOptionsTexte AOptions);
// The text in AHalo at the eight points around (AX, AY), then in ACouleur at (AX, AY), with a clear brush.
void DessinerTexteContour(TCanvas& ACanvas, Integer AX, Integer AY, const String& ATexte, TColor ACouleur,
                          TColor AHalo);
// From a point within an optional width and height (0: the text's); nothing for an empty text or a
// negative width.
TRect DessinerTexteDansZone(TCanvas& ACanvas, Integer AX, Integer AY, Integer AWidth, Integer AHeight,
                            const String& ATexte, Integer AGenre, TFontStyles AStyle, TOptionsTexte AOptions,
                            TColor AHalo);
TRect DessinerTexteZone(TCanvas& ACanvas, Integer AX, Integer AY, Integer AWidth, const String& ATexte, Integer AGenre,
                        TFontStyles AStyle, TOptionsTexte AOptions, TColor AHalo);
TRect DessinerTexteRect(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, Integer AGenre, TFontStyles AStyle,
                        TOptionsTexte AOptions, TColor AHalo);
// Centred vertically and aligned horizontally; a text wider than the rectangle is laid out from the left.
TRect DessinerTexteCentre(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, TAlignment AAlignement,
                          TOptionsTexte AOptions, TColor AHalo);
// The same for a text whose extent was measured with the canvas's font once, when the text or the font
// changed: painting thousands of controls does not lay each text out twice.
TRect DessinerTexteMesureCentre(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, TSize ATaille,
                                TAlignment AAlignement, TOptionsTexte AOptions, TColor AHalo);
// The common writer: with the halo option, eight copies in AHalo (or the colour contrasting with the
// font's when AHalo is clNone) around the text, then the text.
void EcrireTexteDansRect(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, Cardinal AFlags,
                         TOptionsTexte AOptions, TColor AHalo);

// The extent of "M": the height of a line.
TSize GetTailleCaractereM(TCanvas& ACanvas);
// The extent of a text in a copy of AFont taken at APixelsPerInch.
TSize GetTailleTexteDPI(const TFont& AFont, const String& ATexte, Integer APixelsPerInch);
// The extent DrawText computes; (0, 0) without a font.
TSize MesurerZoneTexteDPI(const TFont* AFont, const String& ATexte, const TRect& ARect, Cardinal AFlags,
                          Integer APixelsPerInch);
// Lowers the font's height (not below 3) until the text fits in ASize.cx, starting from ASize.cy; true when
// it fits. ASize receives the last extent.
bool AjusterHauteurPolice(TCanvas& ACanvas, TSize& ASize, const String& ATexte);
// The ink box of the text written at (0, 0): its size and its top-left. False, with the text's extent and
// (0, 0), when the text leaves no ink.
bool MesurerEncreTexte(TCanvas& ACanvas, const String& ATexte, TSize& ASize, TPoint& AOffset);

// The program's PNG resource of the shield.
inline const String NomRessourceBouclier = u"Bouclier"_s;
// The shield of the actions that need the administrator: the desktop's, else the program's resource; false
// when there is neither.
bool ChargerIconeBouclierUAC(TBitmap& ABitmap);
