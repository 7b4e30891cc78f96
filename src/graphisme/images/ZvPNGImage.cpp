/*
 * Loads PNG resources, enlarges them to the screen and reruns their treatment. An image keeps its
 * resource name and treatment, and cloning goes back to those two instead of copying pixels:
 * choose the name, load, then apply the treatment. Assigning a plain picture breaks that link.
 */
#include "graphisme/images/ZvPNGImage.h"

#include "application/TracePngEcran.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/images/ZvWicImage.h"
#include "vcl/graphiques/Ressources.h"

void RendreCouleurTransparente(TBitmap& ABitmap, TColor AColor) {
  QImage Transparente = ABitmap.Image().convertToFormat(QImage::Format_ARGB32);
  const QRgb Cle = CouleurVersQColor(AColor).rgb();
  for (int Y = 0; Y < Transparente.height(); ++Y) {
    auto* const Ligne = reinterpret_cast<QRgb*>(Transparente.scanLine(Y));
    // The pixel's own alpha is left out of the test, so a half-transparent pixel of the key colour
    // is cleared too.
    for (int X = 0; X < Transparente.width(); ++X)
      if ((Ligne[X] | 0xFF000000u) == Cle) Ligne[X] = 0;
  }
  ABitmap.Assign(Transparente);
}

void TZvPngImage::LoadFromResourceNameNoDPI(const String& AName) {
  // Set before the load, so the name stays even when the load throws.
  FNomRessource = AName;
  const QByteArray Donnees = LireRessource(TypeRessourcePng, AName);
  if (!LoadFromData(Donnees)) throw EInvalidGraphic(RS_ImageIllisible, {AName, u"PNG invalide"_s});
}

void TZvPngImage::LoadFromResourceName(const String& AName) {
  LoadFromResourceNameNoDPI(AName);
  ++FUpscaleCnt;
  if (GetDPIEcran() > 96) {
    FUpscaled = true;
    RedimensionnerGraphique(*this, AdapterDPIEcran(Width()), AdapterDPIEcran(Height()));
  }
}

String TZvPngImage::NomRessourceAClonner() const {
  return FTraitement ? FTraitement->GetNomRessourceTraitement(FNomRessource) : FNomRessource;
}

std::unique_ptr<TZvPngImage> TZvPngImage::CloneNoDPI() const {
  auto Copie = std::make_unique<TZvPngImage>();
  Copie->FTraitement = FTraitement;
  Copie->LoadFromResourceNameNoDPI(NomRessourceAClonner());
  Copie->ExecuterTraitementNoDPI();
  return Copie;
}

std::unique_ptr<TZvPngImage> TZvPngImage::CloneDPI() const {
  auto Copie = std::make_unique<TZvPngImage>();
  Copie->FTraitement = FTraitement;
  Copie->LoadFromResourceName(NomRessourceAClonner());
  // Run after the enlargement, so the treatment draws on the final pixels instead of being
  // stretched with them.
  Copie->ExecuterTraitement();
  return Copie;
}

void TZvPngImage::AppliquerTraitement(Integer APixelsPerInch) {
  if (!FTraitement || Empty()) return;
  TBitmap Surface;
  Surface.Assign(Image());
  Surface.Canvas().Font().SetPixelsPerInch(APixelsPerInch);
  FTraitement->AppliquerTraitement(Rect(0, 0, Width(), Height()), Surface.Canvas(), Width());
  // The base class's Assign keeps the name, the treatment and the enlargement state; this class's
  // own would reset them.
  TPngImage::Assign(Surface.Image());
}

void TZvPngImage::ExecuterTraitement() { AppliquerTraitement(GetDPIEcran()); }

void TZvPngImage::ExecuterTraitementNoDPI() { AppliquerTraitement(96); }

void TZvPngImage::InitTransparentBitmap(TBitmap& ABitmap, TColor ATransparentColor) const {
  ABitmap.SetSize(Width(), Height());
  ABitmap.Canvas().Brush().SetColor(ATransparentColor);
  ABitmap.Canvas().FillRect(Rect(0, 0, Width(), Height()));
  // The fresh copy is loaded from the resource, so an enlarged picture needs a resource name that
  // can still be loaded.
  if (FUpscaled)
    ABitmap.Canvas().Draw(0, 0, *CloneDPI());
  else
    ABitmap.Canvas().Draw(0, 0, *this);
  // Pixels of the picture that have exactly the key colour vanish with the background, while soft
  // edges stay blended with it; the key should be a colour the picture does not use.
  RendreCouleurTransparente(ABitmap, ATransparentColor);
}

void TZvPngImage::Assign(const TZvPngImage& ASource) {
  FUpscaled = ASource.FUpscaled;
  FUpscaleCnt = ASource.FUpscaleCnt;
  FNomRessource = ASource.FNomRessource;
  FTraitement = ASource.FTraitement;
  TPngImage::Assign(ASource.Image());
}

void TZvPngImage::Assign(const QImage& AImage) {
  FUpscaled = false;
  FUpscaleCnt = 0;
  FNomRessource.clear();
  FTraitement = nullptr;
  TPngImage::Assign(AImage);
}

void TZvPngImage::Draw(TCanvas& ACanvas, const TRect& ARect) const {
  TPngImage::Draw(ACanvas, ARect);
  TDebuggerListeImage::TraceImgRessource(FNomRessource);
}
