#pragma once
// The application's image cache: named pictures loaded once, and the HTML image elements that rich texts
// use to show them; short texts that stand for some pictures in text exports. The cache itself belongs to
// the list framework; it is found in the application's extension registry. Main thread only (the thread of
// the registry).

#include "graphisme/images/ZvPNGImage.h"
#include "vcl/graphiques/Images.h"

#include "plateforme/Interface.h"

struct IGestionCacheImages : IInterface {
  static constexpr TGUID IID = TGUID::De("{61D38BE1-8361-4210-A72C-F5B20F6DD396}");

  // The cache keeps the picture.
  virtual TGraphic* GetImage(const String& ANom) = 0;
  // AMarges: top, right, bottom and left margins in pixels, in the rectangle's Top, Right, Bottom and Left.
  virtual String GetImageHtml(const String& ANom, const TRect& AMarges, const String& ATitre, const String& AId) = 0;
  // Under ACle (GetCle of a name, or its per-language key); the first declaration under a key stays.
  virtual void DeclarerTraitement(const String& ACle, const IRef<ITraitementImage>& ATraitement) = 0;
  // The picture key of a name.
  virtual String GetCle(const String& ANom) = 0;
  // The pictures that have a colour-blind variant are loaded again at their next request. Those dropped stay
  // alive until the cache goes: cells, menus and documents may still show them.
  virtual void PurgerImagesDaltonien() = 0;

protected:
  ~IGestionCacheImages() = default;
};

struct IFournisseurTexteRemplacementImage : IInterface {
  static constexpr TGUID IID = TGUID::De("{B268A32E-2232-4E78-A41A-84C91F311B9D}");

  // Empty for a picture not cached under a key that has a text.
  virtual String GetTexteRemplacement(const TGraphic* AImage) = 0;
  // Sets or replaces the text of the picture named ANom.
  virtual void DeclarerTexteRemplacement(const String& ATexte, const String& ANom) = 0;

protected:
  ~IFournisseurTexteRemplacementImage() = default;
};

// The registered cache; the registry's missing-extension error when there is none, for the two routines
// below too.
IRef<IGestionCacheImages> GetGestionCacheImages();
TGraphic* GetImageCache(const String& ANom);
String GetImageCacheHtml(const String& ANom, const TRect& AMarges, const String& ATitre, const String& AId);
