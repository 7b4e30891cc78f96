#pragma once
// The application's image cache: named pictures loaded once, and the HTML image elements that rich texts
// use to show them. The cache itself belongs to the list framework; it is found in the application's
// extension registry. Main thread only (the thread of the registry).

#include "vcl/graphiques/Images.h"

#include "plateforme/Interface.h"

struct IGestionCacheImages : IInterface {
  static constexpr TGUID IID = TGUID::De("{61D38BE1-8361-4210-A72C-F5B20F6DD396}");

  // The cache keeps the picture.
  virtual TGraphic* GetImage(const String& ANom) = 0;
  // AMarges: top, right, bottom and left margins in pixels, in the rectangle's Top, Right, Bottom and Left.
  virtual String GetImageHtml(const String& ANom, const TRect& AMarges, const String& ATitre, const String& AId) = 0;

protected:
  ~IGestionCacheImages() = default;
};

// The registered cache; the registry's missing-extension error when there is none, for the two routines
// below too.
IRef<IGestionCacheImages> GetGestionCacheImages();
TGraphic* GetImageCache(const String& ANom);
String GetImageCacheHtml(const String& ANom, const TRect& AMarges, const String& ATitre, const String& AId);
