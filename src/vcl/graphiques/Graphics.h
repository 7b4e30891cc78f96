#pragma once
// The drawing tools of the VCL layer: font, pen and brush, and the canvas that draws with them. The canvas
// keeps the tools and the text layout of DrawText to itself and leaves the pixels to a device
// (TCanvasQt); a canvas without device measures but draws nothing, as a canvas without a handle does.
// Fonts are held by pixel height and pixels per inch: a size in points is Height = -MulDiv(Size, PPI, 72).
// Main thread only.

#include "noyau/types/Couleurs.h"
#include "vcl/graphiques/TypesGraphiques.h"

#include <boost/describe/enum.hpp>

#include "plateforme/TypeSet.h"

#include <QFont>
#include <QFontMetrics>

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QTextLayout;
class TGraphic;

// A colour of the GUI as Qt takes it; system colours resolved, clNone transparent.
QColor CouleurVersQColor(TColor ACouleur, Byte AAlpha = 255);

enum class TFontStyle : Byte { fsBold, fsItalic, fsUnderline, fsStrikeOut };
BOOST_DESCRIBE_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TypeSet<TFontStyle>;

enum class TPenStyle : Byte {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psClear,
  psInsideFrame,
  psUserStyle,
  psAlternate
};
enum class TBrushStyle : Byte {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};

// Every change adds one to Version, so that a canvas applies a tool again only after it changed. The colour
// is not part of the font a painter holds: it is read at each text, and changing it costs nothing.
class TFont final {
public:
  TFont();

  String GetName() const { return FName; }
  void SetName(const String& AName);
  // Negative: the character height in pixels, as the VCL gives it; positive values are taken as the same.
  Integer GetHeight() const { return FHeight; }
  void SetHeight(Integer AHeight);
  // Points at the font's pixels per inch, rounded as the VCL does.
  Integer GetSize() const;
  void SetSize(Integer ASize);
  Integer GetPixelsPerInch() const { return FPixelsPerInch; }
  // Keeps the height in pixels, as changing the PPI of a VCL font does; SetSize afterwards rescales.
  void SetPixelsPerInch(Integer APixelsPerInch);
  TFontStyles GetStyle() const { return FStyle; }
  void SetStyle(TFontStyles AStyle);
  TColor GetColor() const { return FColor; }
  void SetColor(TColor AColor);
  // In tenths of a degree, counter-clockwise: TextOut turns the text about its reference point, as GDI does
  // with a font's escapement. The extents stay those of the unturned text.
  Integer GetOrientation() const { return FOrientation; }
  void SetOrientation(Integer AOrientation);
  void Assign(const TFont& ASource);
  bool Egal(const TFont& AAutre) const;

  QFont VersQFont() const;
  Cardinal Version() const { return FVersion; }

private:
  void Changer() { ++FVersion; }

  String FName;
  Integer FHeight;
  Integer FPixelsPerInch;
  TFontStyles FStyle;
  TColor FColor;
  Integer FOrientation = 0;
  Cardinal FVersion = 0;
};

class TPen final {
public:
  TColor GetColor() const { return FColor; }
  void SetColor(TColor AColor);
  Integer GetWidth() const { return FWidth; }
  void SetWidth(Integer AWidth);
  TPenStyle GetStyle() const { return FStyle; }
  void SetStyle(TPenStyle AStyle);
  void Assign(const TPen& ASource);
  Cardinal Version() const { return FVersion; }

private:
  TColor FColor = clBlack;
  Integer FWidth = 1;
  TPenStyle FStyle = TPenStyle::psSolid;
  Cardinal FVersion = 0;
};

class TBrush final {
public:
  TColor GetColor() const { return FColor; }
  // A colour makes a clear brush solid again, as in the VCL.
  void SetColor(TColor AColor);
  TBrushStyle GetStyle() const { return FStyle; }
  void SetStyle(TBrushStyle AStyle);
  void Assign(const TBrush& ASource);
  Cardinal Version() const { return FVersion; }

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = TBrushStyle::bsSolid;
  Cardinal FVersion = 0;
};

// The DrawText flags in use.
inline constexpr Cardinal DT_LEFT = 0x0;
inline constexpr Cardinal DT_TOP = 0x0;
inline constexpr Cardinal DT_CENTER = 0x1;
inline constexpr Cardinal DT_RIGHT = 0x2;
inline constexpr Cardinal DT_VCENTER = 0x4;
inline constexpr Cardinal DT_BOTTOM = 0x8;
inline constexpr Cardinal DT_WORDBREAK = 0x10;
inline constexpr Cardinal DT_SINGLELINE = 0x20;
inline constexpr Cardinal DT_NOCLIP = 0x100;
inline constexpr Cardinal DT_CALCRECT = 0x400;
inline constexpr Cardinal DT_NOPREFIX = 0x800;
inline constexpr Cardinal DT_END_ELLIPSIS = 0x8000;
inline constexpr Cardinal DT_WORD_ELLIPSIS = 0x40000;

// Background of text output.
inline constexpr Integer TRANSPARENT = 1;
inline constexpr Integer OPAQUE = 2;

class TCanvas {
public:
  TCanvas();
  virtual ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TFont& Font() { return FFont; }
  TPen& Pen() { return FPen; }
  TBrush& Brush() { return FBrush; }
  const TFont& Font() const { return FFont; }

  // Whether drawing reaches a device; without one, shapes and texts are dropped and only measures work.
  virtual bool HandleAllocated() const = 0;
  // The painter of the device with the canvas's tools applied; nullptr without device. For drawing that
  // the canvas does not offer (anti-aliased paths); the caller leaves the painter's state as it found it.
  QPainter* Peintre();

  void MoveTo(Integer AX, Integer AY) { FPosition = {AX, AY}; }
  // From the pen position to (AX, AY), the end point excluded.
  void LineTo(Integer AX, Integer AY);
  void Polyline(const std::vector<TPoint>& APoints);
  void Polygon(const std::vector<TPoint>& APoints);
  // Filled with the brush, outlined with the pen inside the rectangle.
  void Rectangle(const TRect& ARect);
  void Rectangle(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) {
    Rectangle(Rect(ALeft, ATop, ARight, ABottom));
  }
  void RoundRect(const TRect& ARect, Integer ALargeurCoin, Integer AHauteurCoin);
  void Ellipse(const TRect& ARect);
  // The brush only.
  void FillRect(const TRect& ARect);
  // One pixel of the brush's colour around the inside of the rectangle.
  void FrameRect(const TRect& ARect);

  // The top-left of the text at (AX, AY); its background painted with the brush unless the brush is clear.
  // A turned font turns both about (AX, AY). Virtual for canvases that write text without a device of their
  // own.
  virtual void TextOut(Integer AX, Integer AY, const String& ATexte);
  // TextOut clipped to ARect, whose background is painted first unless the brush is clear.
  virtual void TextRect(const TRect& ARect, Integer AX, Integer AY, const String& ATexte);
  virtual TSize TextExtent(const String& ATexte);
  Integer TextWidth(const String& ATexte) { return TextExtent(ATexte).cx; }
  Integer TextHeight(const String& ATexte) { return TextExtent(ATexte).cy; }
  // The text laid out in ARect by the DT_ flags; returns the height of the text. With DT_CALCRECT nothing
  // is drawn and ARect receives the extent of the text: its bottom always, its right edge set to the
  // widest line, ellipses left out. A line holds the words whose rounded advance fits the width, so that
  // the rectangle DT_CALCRECT gave lays the text out on the same lines. Drawn, ellipses replace the end of a
  // line wider than the rectangle with "...". Without DT_NOPREFIX, "&&" shows as "&" and a single "&" is
  // dropped.
  Integer DrawText(const String& ATexte, TRect& ARect, Cardinal AFormat);
  Integer GetBkMode() const { return FModeFond; }
  void SetBkMode(Integer AMode) { FModeFond = AMode; }

  // At its natural size, and stretched to fill the rectangle.
  void Draw(Integer AX, Integer AY, const TGraphic& AGraphique);
  void StretchDraw(const TRect& ARect, const TGraphic& AGraphique);

  // The visible part of the device, in canvas coordinates.
  TRect ClipRect();
  // Drawing is limited to the part of ARect within the current clipping.
  void IntersectClipRect(const TRect& ARect);
  // The whole device again, as selecting no clipping region does.
  void SupprimerClip();
  // Saves the tools, the clipping and the anti-aliasing switch; RestoreDC with the number returned brings
  // that state back (and drops what was saved after it); a negative number restores the last one saved.
  Integer SaveDC();
  void RestoreDC(Integer ANumero);

  // Anti-aliasing of shapes, the drawing of the original's GDI+ paths; off by default as with GDI.
  bool GetAntiAliasing() const { return FAntiAliasing; }
  void SetAntiAliasing(bool AValeur);

protected:
  // The device's extent; an empty rectangle without device.
  virtual TRect RectPeripherique() const = 0;
  // The device's painter as it is, tools not applied; nullptr without device.
  virtual QPainter* PeintreBrut() = 0;
  // Applies what changed since the last call to the painter; from the painter of a device, at each draw.
  void AppliquerOutils(QPainter& APeintre);
  // Forgets what was applied: the next draw applies every tool, as on a new painter.
  void OublierOutilsAppliques();

private:
  struct TEtat;

  const QFontMetrics& Metriques();
  void RemplirRect(QPainter& APeintre, const TRect& ARect, TColor ACouleur);
  void DessinerLigneTexte(QPainter& APeintre, Integer AX, Integer AY, const String& ATexte);
  // The painter turned by the font's orientation about (AX, AY), which becomes the origin.
  void TournerPourTexte(QPainter& APeintre, Integer AX, Integer AY) const;

  TFont FFont;
  TPen FPen;
  TBrush FBrush;
  TPoint FPosition;
  Integer FModeFond = OPAQUE;
  bool FAntiAliasing = false;
  std::optional<TRect> FClip;
  std::vector<TEtat> FEtats;
  // The versions applied to the painter; ~0 forces a tool.
  Cardinal FVersionFontAppliquee = ~0u;
  Cardinal FVersionPenAppliquee = ~0u;
  Cardinal FVersionBrushAppliquee = ~0u;
  bool FAntiAliasingApplique = false;
  bool FClipApplique = false;
  // The font and its metrics, made again when the font's name, height or style changes: a font set back
  // to what it was (a colour changed, a font saved and restored) keeps them.
  std::optional<QFont> FPolice;
  std::optional<QFontMetrics> FMetriques;
  Cardinal FVersionFontMetriques = ~0u;
  String FNomMetriques;
  Integer FHauteurMetriques = 0;
  TFontStyles FStyleMetriques;
  // The last texts measured with a device: a control measures the same texts several times in one painting
  // (a size, then a position) and again at each painting, and each measure shapes the text. Keyed by the
  // font and the text only: fonts are held by pixel height, so no device changes a measure.
  struct TMesureTexte {
    String Nom;
    Integer Hauteur = 0;
    TFontStyles Style;
    String Texte;
    TSize Taille;
  };
  std::vector<TMesureTexte> FMesures;
  std::size_t FProchaineMesure = 0;
  // The last text DrawText laid out, how its lines were broken and in what width; a layout is made without a
  // device, so it outlives the painting that made it.
  std::unique_ptr<QTextLayout> FMiseEnPage;
  String FTexteMisEnPage;
  Integer FModeMisEnPage = 0;
  Integer FLargeurMiseEnPage = 0;
};
