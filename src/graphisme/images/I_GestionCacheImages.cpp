/*
 * Looks the image cache up in the extension registry at each call, keeping no reference here, so a
 * cache must be registered before the first request.
 */
#include "graphisme/images/I_GestionCacheImages.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"

IRef<IGestionCacheImages> GetGestionCacheImages() {
  return TSingletonDictionnaireExtensions::Get<IGestionCacheImages>();
}

TGraphic* GetImageCache(const String& ANom) { return GetGestionCacheImages()->GetImage(ANom); }

String GetImageCacheHtml(const String& ANom, const TRect& AMarges, const String& ATitre, const String& AId) {
  return GetGestionCacheImages()->GetImageHtml(ANom, AMarges, ATitre, AId);
}
