#pragma once
// The application's cache of named PNG pictures: each loaded once per key (its colour-blind variant and
// treatment applied) and kept until the cache goes, shared by every cell, menu and rich text that shows it.
// The graphical level of the application registers one under IGestionCacheImages. Main thread only.

#include "graphisme/images/I_GestionCacheImages.h"

#include "noyau/modele/ObjetInterfacable.h"

#include <map>
#include <memory>
#include <vector>

inline constexpr TChaineRessource ImplGestionCacheImages_RS_Couleur{u"Couleur", u"ImplGestionCacheImages_RS_Couleur"};
// The identifier of the language of the program's texts, which per-language pictures carry in their key.
inline constexpr TChaineRessource ImplGestionCacheImages_RS_IdentifiantLangue{
    u"1036", u"ImplGestionCacheImages_RS_IdentifiantLangue"};

class TGestionCacheImages final
    : public TImplemente<TObjetInterfacable, IFournisseurTexteRemplacementImage, IGestionCacheImages> {
  NORVIK_CLASSE(TGestionCacheImages, TObjetInterfacable);

  // AParLangue: a picture per language; AHtmlEnLigne: the img elements carry the picture's data.
  TGestionCacheImages(bool AParLangue, bool AHtmlEnLigne);

  // Never nil: an unknown name caches the loader's replacement picture.
  TGraphic* GetImage(const String& ANom) override;
  // Otherwise <img [id="…" ][title="…" ][style="margin: …;" ] resourceid="ANom"/>, which the HTML engine
  // resolves through the cache.
  String GetImageHtml(const String& ANom, const TRect& AMarges, const String& ATitre, const String& AId) override;
  void DeclarerTraitement(const String& ACle, const IRef<ITraitementImage>& ATraitement) override;
  String GetCle(const String& ANom) override;
  void PurgerImagesDaltonien() override;

  String GetTexteRemplacement(const TGraphic* AImage) override;
  void DeclarerTexteRemplacement(const String& ATexte, const String& ANom) override;

private:
  struct TypeImageCachee {
    String Nom;
    std::unique_ptr<TZvPngImage> Image;
  };

  String GetCleCache(const String& ACle) const;

  bool FParLangue;
  std::map<String, TypeImageCachee> FImages;
  std::map<String, IRef<ITraitementImage>> FTraitements;
  std::map<String, String> FTextesRemplacement;
  std::map<const TGraphic*, String> FClesParImage;
  bool FHtmlEnLigne;
  // Dropped by a purge, kept for whoever still shows them.
  std::vector<std::unique_ptr<TZvPngImage>> FImagesPurgees;
};
