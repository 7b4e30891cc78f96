#pragma once
// The PNG image of the GUI: loaded from the program's PNG resources, designed at 96 DPI and enlarged to the
// screen's DPI; it remembers its resource and an optional treatment so that it can load itself again at
// either size. Main thread only.

#include "vcl/graphiques/Images.h"

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/Interface.h"

#include <memory>

// A treatment that an image carries (a tint, a variant); registered by name in the image cache service.
struct ITraitementImage : IInterface {
  static constexpr TGUID IID = TGUID::De("{DDCC204B-EAEB-4B31-B1EA-AE3A24EA86B2}");

  // Works on the whole picture, drawn on ACanvas.
  virtual void AppliquerTraitement(const TRect& ARect, TCanvas& ACanvas, Integer AWidth) = 0;
  // The resource to load in place of ANomRessource.
  virtual String GetNomRessourceTraitement(const String& ANomRessource) = 0;

protected:
  ~ITraitementImage() = default;
};

// Every pixel of AColor becomes transparent.
void RendreCouleurTransparente(TBitmap& ABitmap, TColor AColor);

class TZvPngImage final : public TPngImage {
public:
  // At the design size. EResNotFound without such resource, EInvalidGraphic when it is not a PNG.
  void LoadFromResourceNameNoDPI(const String& AName);
  // At the design size, then enlarged to the screen when it is above 96 DPI; counts every call.
  void LoadFromResourceName(const String& AName);
  // The same resource (the treatment's when there is one) with the same treatment, applied.
  std::unique_ptr<TZvPngImage> CloneNoDPI() const;
  std::unique_ptr<TZvPngImage> CloneDPI() const;
  // Nothing without treatment.
  void ExecuterTraitement();
  // With the canvas at 96 pixels per inch.
  void ExecuterTraitementNoDPI();
  // ABitmap takes the picture's size and ATransparentColor, the picture drawn over it (an enlarged picture
  // from a fresh copy at the screen's DPI).
  void InitTransparentBitmap(TBitmap& ABitmap, TColor ATransparentColor) const;
  // Resource, enlargement and treatment come along.
  void Assign(const TZvPngImage& ASource);
  // From any other picture: no resource, not enlarged, no treatment.
  void Assign(const QImage& AImage);
  // Drawn, the resource name goes to the drawing record of the structure spy.
  void Draw(TCanvas& ACanvas, const TRect& ARect) const override;

  String GetNomRessource() const { return FNomRessource; }
  void SetNomRessource(const String& ANom) { FNomRessource = ANom; }
  bool GetUpscaled() const { return FUpscaled; }
  Integer GetUpscaleCnt() const { return FUpscaleCnt; }
  const IRef<ITraitementImage>& GetTraitement() const { return FTraitement; }
  void SetTraitement(const IRef<ITraitementImage>& ATraitement) { FTraitement = ATraitement; }

private:
  String NomRessourceAClonner() const;
  void AppliquerTraitement(Integer APixelsPerInch);

  IRef<ITraitementImage> FTraitement;
  String FNomRessource;
  bool FUpscaled = false;
  Integer FUpscaleCnt = 0;
};
