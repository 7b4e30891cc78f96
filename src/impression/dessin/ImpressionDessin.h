#pragma once
// Units of print lengths and the drawing routines of print pages. A converter reads the target's and the
// screen's resolutions once and converts centimetres, tenths of millimetres, millimetres, inches and points
// into target or screen pixels; the run under way keeps its converter in ConvertisseurUnitesCourant.
// TDessinImp draws on any canvas, a page being a metafile canvas in target pixels. Main thread only.
// Rounding is to the nearest integer, halves to even.

#include "graphisme/dessin/ZvDrawText.h"
#include "plateforme/TypeSet.h"

#include <boost/describe/enum.hpp>
#include "vcl/graphiques/Graphics.h"

#include <QStringList>

#include <memory>

class QPaintDevice;
class TGraphic;

// A font size in points.
using TypePica = Integer;
using TypeMillimetres = double;

enum class TypeUniteImp : Byte { impCentimetre, impPixel, impInch };
enum class TypeGenreHandleConvertisseur : Byte { ghcImprimante, ghcEcran, ghcSpecifique, ghcManuel };
enum class TypeTraitCellule : Byte { impTraitHaut, impTraitBas, impTraitGauche, impTraitDroite, impTraitCadre };
BOOST_DESCRIBE_ENUM(TypeTraitCellule, impTraitHaut, impTraitBas, impTraitGauche, impTraitDroite, impTraitCadre)
using TypeTraitsCellule = TypeSet<TypeTraitCellule>;

// Halves to even, as every rounding of printing.
Integer ArrondiImp(double AValeur);

class TConvertisseurUnitesImp final {
public:
  // Used without printer and by ghcManuel.
  static constexpr TSize ResolutionParDefaut{600, 600};

  // AHandleSpecifique: the target device, nullptr for none given (ghcImprimante then takes the current
  // printer, ghcEcran the screen; ghcSpecifique needs one).
  explicit TConvertisseurUnitesImp(TypeGenreHandleConvertisseur AGenreHandle,
                                   const QPaintDevice* AHandleSpecifique = nullptr);

  static TSize GetResolution(const QPaintDevice& AHandle);
  static TSize PixelsPerInchScreen();
  // The current printer of the printer object, or the default one; nullptr when there is none. Never raises.
  static const QPaintDevice* GetPrinterHandle();

  TypeGenreHandleConvertisseur GetGenreHandle() const { return FGenreHandle; }
  TSize GetPixelsPerInchPrinter() const { return FPixelsPerInchPrinter; }
  // Only a manual converter changes.
  void SetPixelsPerInchPrinter(TSize AValeur);
  TSize GetPixelsPerInchScreen() const { return FPixelsPerInchScreen; }

  Integer InchesEnPixelsX(double AInches) const;
  Integer InchesEnPixelsY(double AInches) const;
  Integer CentimetresEnPixelsX(double ACentimetres) const;
  Integer CentimetresEnPixelsY(double ACentimetres) const;
  Integer Convert10eMillimetresEnPixelsX(double AValeur) const;
  Integer Convert10eMillimetresEnPixelsY(double AValeur) const;
  Integer PicasEnPixelsY(double APoints) const;
  double PixelsEn10eMillimetresX(Integer APixels) const;
  double PixelsEn10eMillimetresY(Integer APixels) const;
  Integer MillimetresEnPixelsEcranX(double AMillimetres) const;
  Integer MillimetresEnPixelsEcranY(double AMillimetres) const;
  double PixelsEcranXEnMillimetres(Integer APixels) const;
  double PixelsEcranYEnMillimetres(Integer APixels) const;
  Integer PixelsEnPixelsEcranX(Integer APixels) const;
  Integer PixelsEnPixelsEcranY(Integer APixels) const;

private:
  TypeGenreHandleConvertisseur FGenreHandle;
  TSize FPixelsPerInchPrinter;
  TSize FPixelsPerInchScreen;
};

// The converter of the print run under way, nullptr outside a run; the current one is freed when replaced.
TConvertisseurUnitesImp* ConvertisseurUnitesCourant();
void SetConvertisseurUnitesCourant(std::unique_ptr<TConvertisseurUnitesImp> AConvertisseur);

class TDessinImp final {
public:
  TDessinImp() = delete;

  // The font keeps its size in points at the new resolution; false when it already had it.
  static bool AdapterResolutionFont(Integer APixelsPerInch, TFont& AFont);
  static void EncadrerRect(TCanvas& ACanvas, const TRect& ARect, TypeTraitsCellule ATraits);
  static void TracerTrait(TCanvas& ACanvas, Integer X1, Integer Y1, Integer X2, Integer Y2);
  // A copy of the model (name, height at its resolution, style, colour) turned by AAngle tenths of a degree,
  // counter-clockwise.
  static std::unique_ptr<TFont> CreerPoliceInclinee(const TFont& AModele, Integer AAngle);
  static String CouperTexte(TCanvas& ACanvas, Integer ALargeur, const String& ATexte, const String& ATexteCoupure);
  // Vertical alignment: taLeftJustify is the top, taRightJustify the bottom. Written with a turned font, the
  // text's box as turned is placed in the rectangle; a quarter-turned text is cut to the rectangle's height.
  static void EcrireTexte(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, TAlignment AAlignHoriz,
                          TAlignment AAlignVert, bool ACouperSiDepasse, const String& ATexteCoupure);
  static void EcrireTexteAjuste(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, Integer ATailleMin,
                                TAlignment AAlignHoriz, TAlignment AAlignVert, bool ACouperSiDepasse,
                                const String& ATexteCoupure);
  // The font keeps the reduced height afterwards.
  static void EcrireTextesDroiteEtGaucheAjustes(TCanvas& ACanvas, const TRect& ARect, const String& ATexteDroite,
                                                const String& ATexteGauche, Integer ATailleMin, TAlignment AAlignVert);
  // The font height in pixels at which the text fits the rectangle; 0 for an empty rectangle.
  static Integer CalculerTaillePolice(TCanvas& ACanvas, const TRect& ARect, const String& ATexte);
  // False when nothing could be wrapped: the text is then written once, cut, on one line.
  static bool EcrireTexteMultiligne(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, TAlignment AAlignHoriz,
                                    TAlignment AAlignVert, Integer AMargeVertical, const String& ASeparateur,
                                    const String& ATexteCoupure, bool ACouperChaineSansSeparateur);
  // Word wrap into ATableauChaine; false when a word had to be cut or a part had no word.
  static bool DecomposerTexte(TCanvas& ACanvas, const String& AChaineADecouper, Integer ALargeurMax,
                              const String& ASeparateur, QStringList* ATableauChaine, bool ACouperChaineSansSeparateur);
  static bool DecomposerTexteAvecRetourChariot(TCanvas& ACanvas, const String& AChaineADecouper, Integer ALargeurMax,
                                               const String& ASeparateur, QStringList* ATableauChaine,
                                               bool ACouperChaineSansSeparateur);
  // Height from the current converter.
  static void FixerPolice(TFont& APolice, const String& ANomPolice, TypePica AHauteur);
  static TRect ReduireRect(const TRect& ARect, double ATaux);
  // AColorFondImage clNone: the canvas's brush colour.
  static void DessinerImageSurCanvas(TCanvas& ACanvas, const TRect& ARect, const TGraphic* AImage, bool ANiveauDeGris,
                                     TColor AColorFondImage);
};
