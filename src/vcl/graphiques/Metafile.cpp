#include "vcl/graphiques/Metafile.h"

#include "plateforme/Possession.h"
#include "vcl/graphiques/Images.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include <emf2svg.h>
// libwmf defines U16, U32 and the like as macros: included last, and this source is compiled alone.
#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace {

constexpr quint32 TypeEnteteEmf = 1;
constexpr quint32 SignatureEmf = 0x464D4520;
constexpr qsizetype TailleEnteteEmf = 88;
// The frame of an EMF header is in hundredths of a millimetre.
constexpr double CentiemesMmParPouce = 2540;
constexpr quint32 CleWmfPlacable = 0x9AC6CDD7;
constexpr qsizetype TailleEnteteWmfPlacable = 22;
// libwmf draws in points.
constexpr double PointsParPouce = 72;

template <class T>
T Lire(const QByteArray& AData, qsizetype APosition) {
  return qFromLittleEndian<T>(AData.constData() + APosition);
}

// A length of the header in pixels, from 0 (a negative one) to the largest Integer.
Integer EnPixels(double ALongueur, double AUnitesParPouce, Integer APixelsParPouce) {
  const double Pixels = std::round(ALongueur * APixelsParPouce / AUnitesParPouce);
  return Integer(std::clamp<double>(Pixels, 0, std::numeric_limits<Integer>::max()));
}

[[noreturn]] void Illisible(const String& AGenre, const String& ACause) {
  throw EInvalidGraphic(RS_ImageIllisible, {AGenre, ACause});
}

QByteArray SvgDEmf(QByteArray AData, Integer AWidth, Integer AHeight) {
  generatorOptions Options{};
  char EspaceDeNoms[] = "";
  Options.nameSpace = EspaceDeNoms;
  Options.emfplus = true;
  Options.svgDelimiter = true;
  Options.imgWidth = AWidth;
  Options.imgHeight = AHeight;
  char* Sortie = nullptr;
  size_t Longueur = 0;
  const bool Lu = emf2svg(AData.data(), size_t(AData.size()), &Sortie, &Longueur, &Options) != 0;
  const std::unique_ptr<char, TLiberePar<std::free>> Svg(Sortie);
  if (!Lu || Sortie == nullptr) Illisible(u"EMF"_s, u"enregistrements illisibles"_s);
  return QByteArray(Sortie, qsizetype(Longueur));
}

QByteArray SvgDeWmf(QByteArray AData, double ALargeurPoints, double AHauteurPoints, Integer AWidth, Integer AHeight) {
  wmfAPI* Api = nullptr;
  wmfAPI_Options Options{};
  Options.function = wmf_svg_function;
  const unsigned long Drapeaux = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&Api, Drapeaux, &Options) != wmf_E_None) {
    if (Api != nullptr) wmf_api_destroy(Api);
    Illisible(u"WMF"_s, u"lecteur indisponible"_s);
  }
  // Everything libwmf allocates, the SVG text included, goes with the API.
  const std::unique_ptr<wmfAPI, TLiberePar<wmf_api_destroy>> LApi(Api);
  wmfD_Rect Cadre{};
  if (wmf_mem_open(Api, reinterpret_cast<unsigned char*>(AData.data()), long(AData.size())) != wmf_E_None ||
      wmf_scan(Api, 0, &Cadre) != wmf_E_None)
    Illisible(u"WMF"_s, u"enregistrements illisibles"_s);
  wmf_svg_t* const Svg = WMF_SVG_GetData(Api);
  Svg->out = wmf_stream_create(Api, nullptr);
  // The header's frame, not the extent of what is drawn, is the picture.
  Svg->bbox.TL = {0, 0};
  Svg->bbox.BR = {float(ALargeurPoints), float(AHauteurPoints)};
  Svg->width = unsigned(std::max(AWidth, 1));
  Svg->height = unsigned(std::max(AHeight, 1));
  Svg->flags |= WMF_SVG_INLINE_IMAGES;
  // The player writes the extent it scanned into its rectangle: not the device's.
  const bool Joue = wmf_play(Api, 0, &Cadre) == wmf_E_None;
  char* Texte = nullptr;
  unsigned long Longueur = 0;
  wmf_stream_destroy(Api, Svg->out, &Texte, &Longueur);
  if (!Joue || Texte == nullptr) Illisible(u"WMF"_s, u"enregistrements illisibles"_s);
  return QByteArray(Texte, qsizetype(Longueur));
}

}  // namespace

void TMetafile::SetSize(Integer AWidth, Integer AHeight) {
  FWidth = std::max(0, AWidth);
  FHeight = std::max(0, AHeight);
}

void TMetafile::LoadFromData(const QByteArray& AData, Integer APixelsPerInch) {
  FPicture = QPicture();
  SetSize(0, 0);
  Integer Largeur = 0;
  Integer Hauteur = 0;
  QByteArray Svg;
  if (AData.size() >= TailleEnteteEmf && Lire<quint32>(AData, 0) == TypeEnteteEmf &&
      Lire<quint32>(AData, 40) == SignatureEmf) {
    Largeur = EnPixels(double(Lire<qint32>(AData, 32)) - Lire<qint32>(AData, 24), CentiemesMmParPouce, APixelsPerInch);
    Hauteur = EnPixels(double(Lire<qint32>(AData, 36)) - Lire<qint32>(AData, 28), CentiemesMmParPouce, APixelsPerInch);
    Svg = SvgDEmf(AData, Largeur, Hauteur);
  } else if (AData.size() >= TailleEnteteWmfPlacable && Lire<quint32>(AData, 0) == CleWmfPlacable) {
    const double UnitesParPouce = Lire<quint16>(AData, 14);
    if (UnitesParPouce == 0) Illisible(u"WMF"_s, u"en-tête sans unité par pouce"_s);
    const double Large = double(Lire<qint16>(AData, 10)) - Lire<qint16>(AData, 6);
    const double Haut = double(Lire<qint16>(AData, 12)) - Lire<qint16>(AData, 8);
    Largeur = EnPixels(Large, UnitesParPouce, APixelsPerInch);
    Hauteur = EnPixels(Haut, UnitesParPouce, APixelsPerInch);
    Svg = SvgDeWmf(AData, Large * PointsParPouce / UnitesParPouce, Haut * PointsParPouce / UnitesParPouce, Largeur,
                   Hauteur);
  } else {
    Illisible(u"métafichier"_s, u"ni EMF ni WMF placable"_s);
  }
  QSvgRenderer Rendu(Svg);
  if (!Rendu.isValid()) Illisible(u"métafichier"_s, u"dessin illisible"_s);
  SetSize(Largeur, Hauteur);
  QPainter Peintre(&FPicture);
  Rendu.render(&Peintre, QRectF(0, 0, FWidth, FHeight));
}

void TMetafile::Rejouer(QPainter& APeintre, const TRect& ARect) const {
  if (Empty() || FWidth == 0 || FHeight == 0) return;
  APeintre.save();
  APeintre.translate(ARect.Left, ARect.Top);
  // QPainter scales a picture by the device's resolution over the picture's own: that factor is taken
  // back, so that a target pixel of the recording is a pixel of ARect's scale.
  const QPaintDevice* const Peripherique = APeintre.device();
  const double EchelleX = double(FPicture.logicalDpiX()) / Peripherique->logicalDpiX();
  const double EchelleY = double(FPicture.logicalDpiY()) / Peripherique->logicalDpiY();
  APeintre.scale(EchelleX * ARect.Width() / FWidth, EchelleY * ARect.Height() / FHeight);
  APeintre.drawPicture(0, 0, FPicture);
  APeintre.restore();
}

TMetafileCanvas::TMetafileCanvas(TMetafile& AMetafile) : TCanvasQt(nullptr), FMetafile(AMetafile) {
  FMetafile.FPicture = QPicture();
  SetPeripherique(&FMetafile.FPicture);
}

TMetafileCanvas::~TMetafileCanvas() { Terminer(); }

TRect TMetafileCanvas::RectPeripherique() const { return Rect(0, 0, FMetafile.Width(), FMetafile.Height()); }
