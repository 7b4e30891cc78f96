#pragma once
// Drawing the icon font: loading "Pelm-Font" into the process, then drawing a glyph descriptor (the glyph
// string fitted to a box, its superposition in a corner with a background shape, full-frame layers, halo
// and white disc) on any canvas in theme colours that follow the drawing state; measuring it; turning it
// into a bitmap, a PNG image or an HTML image element. Text that is not icon-font text (digits, letters) is
// drawn in "Calibri" when it is empty or begins with a digit, else in "Tahoma". Every routine leaves the
// canvas's font, pen and brush as it found them, also when it raises. Main thread only.
//
// The HTML engine and the lists call DessinerInfoChar (draw) and MesurerInfoChar (measure); InfoCharVersPng
// gives the glyph as a picture.

#include "graphisme/dessin/DispositionLegendeImage.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"
#include "graphisme/images/ZvPNGImage.h"

#include <memory>

inline const String NomPolicePelmFont = u"Pelm-Font"_s;
// The resource of the font (type RCDATA).
inline const String NomRessourcePelmFont = u"PelmFont"_s;

// The placement of one drawn string.
struct TypeDrawInfo {
  TRect ZoneRect;
  // Offset of the ink from the cell's top-left.
  TPoint Origin;
  TSize Size;
  Integer FontHeight = 0;
  String FontName;
  TFontStyles FontStyles;
  String Texte;
  bool Detoure = false;
  Integer TexteWidth = 0;

  // ZoneRect becomes the box of Size aligned in it; a right alignment with a superposition that leaves the
  // frame starts from a third, a quarter or the right edge itself and may reach beyond the zone.
  void HAlign(TAlignment AAlignH, TypePelmFontHorsCadre AHorsCadre);
  // Centred: the top edge moves down, the bottom edge stays.
  void VAlign(TVerticalAlignment AAlignV);
};

// Registers the font of the program's resources with the process; false when the resource is missing or
// unreadable (drawing then goes on with whatever font stands in). The first call loads it, later ones answer
// the first result; the drawing routines call it themselves, so that the font is there whoever draws first.
bool ChargerPolicePelmFont();
// The font is loaded and holds a glyph for ACode.
bool PolicePelmFontContient(TypeCodeChar ACode);

// At least one character above U+E000.
bool EstTextePelmFont(const String& ATexte);
// "Calibri" for an empty text or one that begins with a digit, else "Tahoma".
String NomPoliceTexte(const String& ATexte);

TColor GetCouleurPelmFont(TypePelmFontColor ACouleur, TypePelmFontState AEtat);
// AFontColor: the canvas's current font colour, taken by fcBaseColor.
TypeInfoSuperpositionInternalReserved ResoudreSuperposition(const TypeInfoSuperposition& AInfo, TypePelmFontState AEtat,
                                                            TColor AFontColor);
// The superposition has a colour of its own: given, or forced or by default in the table of kinds.
bool SuperpositionEstColoree(const TypeInfoChar& AInfoChar);

// The common core; returns the rectangle used (the zone for an empty text). With AMesureSeule nothing is
// drawn. clNone for a colour means none.
TRect DessinerCaracteresPelmFont(TCanvas& ACanvas, const TRect& AZone, const String& ATexte, TAlignment AAlignH,
                                 TVerticalAlignment AAlignV,
                                 const TypeInfoSuperpositionInternalReserved& ASuperposition,
                                 const std::vector<TypeFullFrameSuperpositionInfoChar>& ACouches,
                                 TColor AFondSuperposition, TColor AFond, TColor AHalo, bool ARondBlanc,
                                 bool AMesureSeule);
// The descriptor in ARect; AFondSuperposition (clNone: none) goes behind its superposition. The main glyph
// takes FontColor (or the canvas's font colour); PictoState changes only the superposition's colour.
TRect DessinerInfoChar(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfoChar, TAlignment AAlignH,
                       TVerticalAlignment AAlignV, TColor AFondSuperposition);
// The rectangle DessinerInfoChar would use at the top-left; nothing drawn.
TRect MesurerInfoChar(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfoChar);
// A bare glyph string, without superposition.
TRect DessinerTextePelmFont(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, TAlignment AAlignH,
                            TVerticalAlignment AAlignV, TColor AFondSuperposition, TColor AFond);
// The descriptor's string fitted inside a shape (DessinerTexteAjuste); with a superposition the shape is
// drawn without text (unless ASansForme) and the whole descriptor centred over the square around it.
TRect DessinerInfoCharDansForme(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfoChar,
                                TypeCharShape AForme, const TCtrlColors& ACouleurs, TypePerimetre APerimetre,
                                bool ASansForme, bool AAntiAliase);
// "Pelm-Font" (bold for plain text) at the height that fits ATaille.cx, from ATaille.cy; ATaille receives
// the extent; true when it fits. The canvas font is restored.
bool AjusterPolicePelmFont(TCanvas& ACanvas, TSize& ATaille, const String& ATexte);

// A bitmap of ATaille in ATransparent with the descriptor centred, ATransparent made transparent.
std::unique_ptr<TBitmap> InfoCharVersBitmap(const TypeInfoChar& AInfoChar, TSize ATaille, TColor ATransparent);
// nullptr for a descriptor that is not initialised. The fitted glyph's size (the requested width when the
// glyph is wider), white background (transparent when asked), AFontColor.
std::unique_ptr<TZvPngImage> InfoCharVersPng(TSize ATaille, const TypeInfoChar& AInfoChar, bool ATransparent,
                                             TColor AFontColor);

// The boxes of the caption (of ATailleLegende) and of the picture in AZone (PlacerLegendeEtImage), the
// picture measured: the more mark, else the glyph, else the PNG.
TypeDispositionLegendeImage DisposerLegendeEtImage(TCanvas& ACanvas, const TRect& AZone, const String& ALegende,
                                                   TSize ATailleLegende, const TypeInfoChar& AInfoChar,
                                                   const TGraphic* APng, const TypeParametresLegendeImage& AParametres);
// The same layout, drawn: the caption with AOptions, the glyph on AFondSuperposition. A caption on one line
// is not measured again: ATailleLegende is its extent with the canvas's font.
TypeDispositionLegendeImage DessinerLegendeEtImage(TCanvas& ACanvas, const TRect& AZone, const String& ALegende,
                                                   const TypeInfoChar& AInfoChar, const TGraphic* APng,
                                                   TSize ATailleLegende, TColor AFondSuperposition,
                                                   TOptionsTexte AOptions,
                                                   const TypeParametresLegendeImage& AParametres);
