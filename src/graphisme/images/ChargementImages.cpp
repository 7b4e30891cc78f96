/*
 * Loads pictures from the program's resources. The colour-blind mode and the registered names
 * share one static state without a lock; only PNG loading consults it, at each call, so a picture
 * already loaded does not change with the mode. A PNG that fails becomes a red square, while JPEG
 * and bitmap failures reach the caller.
 */
#include "graphisme/images/ChargementImages.h"

#include "application/TracePngEcran.h"
#include "vcl/graphiques/Ressources.h"

#include <QSet>

namespace {

struct TDaltonien {
  bool Actif = false;
  QSet<String> Variantes;
};

TDaltonien& Daltonien() {
  static TDaltonien Etat;
  return Etat;
}

}  // namespace

void SetModeDaltonien(bool AActif) { Daltonien().Actif = AActif; }

bool EstModeDaltonien() { return Daltonien().Actif; }

void EnregistrerImageAvecVarianteDaltonien(const String& ANomRessource) {
  // Upper-cased here and in the lookup, so that the case of a name does not matter.
  Daltonien().Variantes.insert(ANomRessource.toUpper());
}

bool EstImageAvecVarianteDaltonien(const String& ANomRessource) {
  return Daltonien().Variantes.contains(ANomRessource.toUpper());
}

std::unique_ptr<TZvPngImage> ChargerPngRessource(const String& ANom) {
  auto Image = std::make_unique<TZvPngImage>();
  TDebuggerListeImage::TraceImgRessource(ANom);
  // In colour-blind mode a registered "Logo" loads "DaltonienLogo"; if that fails, the red square
  // is used, not the plain "Logo".
  const String Nom = EstModeDaltonien() && EstImageAvecVarianteDaltonien(ANom) ? u"Daltonien"_s + ANom : ANom;
  try {
    Image->LoadFromResourceName(Nom);
  } catch (const Exception&) {
    QImage Remplacement(20, 20, QImage::Format_RGB888);
    Remplacement.fill(Qt::red);
    Image->Assign(Remplacement);
  }
  return Image;
}

std::unique_ptr<TJPEGImage> ChargerJpegRessource(const String& ANom) {
  auto Image = std::make_unique<TJPEGImage>();
  ChargerJpegDepuisRessource(ANom, *Image);
  return Image;
}

void ChargerJpegDepuisRessource(const String& ANom, TJPEGImage& AImage) {
  // The resource is read first, so a missing one raises before AImage is touched.
  AImage.LoadFromData(LireRessource(TypeRessourceJpeg, ANom));
}

std::unique_ptr<TBitmap> ChargerBitmapRessource(const String& ANom) {
  QImage Lue;
  if (!Lue.loadFromData(LireRessource(TypeRessourceBitmap, ANom)))
    throw EInvalidGraphic(RS_ImageIllisible, {ANom, u"image illisible"_s});
  auto Image = std::make_unique<TBitmap>();
  Image->Assign(Lue);
  return Image;
}
