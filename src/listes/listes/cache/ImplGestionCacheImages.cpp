/*
 * Loads named PNG pictures on demand and hands out raw pointers that stay valid as long as the
 * cache lives. GetImage turns the name into a key, with a language suffix where pictures vary by
 * language, and searches FImages before it loads and treats anything. Treatments and replacement
 * texts are looked up by key during that first load, so they have to be declared before the
 * picture is first requested. A purge sets pictures aside instead of destroying them, and the next
 * request loads them afresh.
 */
#include "listes/listes/cache/ImplGestionCacheImages.h"

#include "application/TracePngEcran.h"
#include "html/ZvHTMLUtils.h"
#include "graphisme/images/ChargementImages.h"

TGestionCacheImages::TGestionCacheImages(bool AParLangue, bool AHtmlEnLigne)
    : TImplemente(true), FParLangue(AParLangue), FHtmlEnLigne(AHtmlEnLigne) {
  const struct {
    const char16_t* Nom;
    String Texte;
  } Textes[] = {
      {u"CocheVerte", u"X"_s},
      {u"CocheGrise", u"(X)"_s},
      {u"CocheCroixRouge", u"X"_s},
      {u"CocheCroixGrise", u"(X)"_s},
      {u"cocheskinee", u"X"_s},
      {u"CocheAbsencePersonnalisee", u"(X)"_s},
      {u"PaletteDesCouleurs", ImplGestionCacheImages_RS_Couleur.Chaine()},
  };
  for (const auto& T : Textes)
    DeclarerTexteRemplacement(T.Texte, QString::fromUtf16(T.Nom));
}

// The class name of the pictures, "-#", then the name.
String TGestionCacheImages::GetCle(const String& ANom) { return u"TZvPngImage-#"_s + ANom; }

String TGestionCacheImages::GetCleCache(const String& ACle) const {
  // With the identifier 1036, the key of CocheVerte becomes TZvPngImage-#CocheVerte-L1036.
  return FParLangue ? ACle + u"-L"_s + ImplGestionCacheImages_RS_IdentifiantLangue.Chaine() : ACle;
}

TGraphic* TGestionCacheImages::GetImage(const String& ANom) {
  const String Cle = GetCle(ANom);
  const String CleCache = GetCleCache(Cle);
  if (const auto Trouvee = FImages.find(CleCache); Trouvee != FImages.end()) {
    TDebuggerListeImage::TraceImgRessource(ANom);
    return Trouvee->second.Image.get();
  }
  auto Traitement = FTraitements.find(Cle);
  // A treatment declared under the plain key wins over one declared for the current language.
  if (Traitement == FTraitements.end() && FParLangue) Traitement = FTraitements.find(CleCache);
  std::unique_ptr<TZvPngImage> Image;
  if (Traitement != FTraitements.end()) {
    Image = ChargerPngRessource(Traitement->second->GetNomRessourceTraitement(ANom));
    Image->SetTraitement(Traitement->second);
    // The treatment may load another resource, yet the picture keeps the requested name, which
    // export code reads back through GetNomRessource.
    Image->SetNomRessource(ANom);
    Image->ExecuterTraitement();
  } else
    Image = ChargerPngRessource(ANom);
  TGraphic* const Resultat = Image.get();
  FImages[CleCache] = TypeImageCachee{ANom, std::move(Image)};
  // The link from picture to text is made only here: a text first declared after the load is not
  // found for this picture.
  if (FTextesRemplacement.contains(Cle)) FClesParImage[Resultat] = Cle;
  return Resultat;
}

String TGestionCacheImages::GetImageHtml(const String& ANom, const TRect& AMarges, const String& ATitre,
                                         const String& AId) {
  if (FHtmlEnLigne) return ImagePngVersHtml(GetImage(ANom), 0, AMarges, ATitre, AId);
  const String PartieId = AId.isEmpty() ? String() : u"id=\"%1\" "_s.arg(AId);
  const String PartieTitre = ATitre.isEmpty() ? String() : u"title=\"%1\" "_s.arg(EncoderTexteHtml(ATitre));
  const String PartieStyle = AMarges == TRect{} ? String()
                                                : u"style=\"margin: %1px %2px %3px %4px;\" "_s.arg(AMarges.Top)
                                                      .arg(AMarges.Right)
                                                      .arg(AMarges.Bottom)
                                                      .arg(AMarges.Left);
  // One call with all four arguments substitutes them in a single pass, so a "%1" inside a title
  // stays literal text.
  return u"<img %1%2%3 resourceid=\"%4\"/>"_s.arg(PartieId, PartieTitre, PartieStyle, ANom);
}

void TGestionCacheImages::DeclarerTraitement(const String& ACle, const IRef<ITraitementImage>& ATraitement) {
  // The first treatment declared for a key stays; later ones are ignored.
  FTraitements.try_emplace(ACle, ATraitement);
}

void TGestionCacheImages::PurgerImagesDaltonien() {
  // By the picture's name: the variants are registered by resource name, not by cache key.
  for (auto Entree = FImages.begin(); Entree != FImages.end();) {
    if (!EstImageAvecVarianteDaltonien(Entree->second.Nom)) {
      ++Entree;
      continue;
    }
    // The pointer is the map's key, so it is erased before the move empties Image.
    FClesParImage.erase(Entree->second.Image.get());
    FImagesPurgees.push_back(std::move(Entree->second.Image));
    Entree = FImages.erase(Entree);
  }
}

String TGestionCacheImages::GetTexteRemplacement(const TGraphic* AImage) {
  const auto Cle = FClesParImage.find(AImage);
  if (Cle == FClesParImage.end()) return String();
  const auto Texte = FTextesRemplacement.find(Cle->second);
  return Texte == FTextesRemplacement.end() ? String() : Texte->second;
}

void TGestionCacheImages::DeclarerTexteRemplacement(const String& ATexte, const String& ANom) {
  FTextesRemplacement[GetCle(ANom)] = ATexte;
}
