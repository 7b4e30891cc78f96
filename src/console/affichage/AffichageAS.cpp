/*
 * Ties each navigation object to an entity, whose login decides whether a user may activate it,
 * and gives tabs a child collection and three icons cut from one strip. The login check is hooked
 * to OnChanging at construction, so tabs inherit it.
 */
#include "console/affichage/AffichageAS.h"

#include "graphisme/images/ZvGestionPngImage.h"
#include "serveurs/entite/EntiteAdministrable.h"

namespace {

// The height of the replacement strip of an icon that cannot be loaded.
constexpr Integer HauteurImageRemplacement = 16;

}  // namespace

TAffichageAS::TAffichageAS(TCollectionAffichage* ACollection, const String& AIdentifiant, TEntiteAdministrable* AEntite)
    : TObjetAffichage(ACollection, AIdentifiant), FEntite(AEntite) {
  OnChanging = [this](TObject* ASender, bool AInteractif, bool& AAutorise) {
    AutoriserActivation(ASender, AInteractif, AAutorise);
  };
}

void TAffichageAS::AutoriserActivation(TObject*, bool AInteractif, bool& AAutorise) {
  // The short circuit matters: an activation made by code passes without calling SeLoguer, while
  // an interactive one is refused when the login returns false.
  AAutorise = !AInteractif || FEntite->SeLoguer();
}

TOngletAS::TOngletAS(TCollectionAffichage* ACollection, const String& AIdentifiant, TEntiteAdministrable* AEntite)
    : TAffichageAS(ACollection, AIdentifiant, AEntite) {
  DefinirCollectionFille(new TCollectionAffichage(this));
}

void TOngletAS::AffecterImage(const String& ANomRessource) {
  if (ANomRessource.isEmpty()) {
    FImageNormale.reset();
    FImageInactive.reset();
    FImageActive.reset();
    return;
  }
  TZvPngImage Bande;
  try {
    Bande.LoadFromResourceNameNoDPI(ANomRessource);
  } catch (const Exception&) {
    TGestionPngImage::GenericPngLoadFromRessError(&Bande, HauteurImageRemplacement);
  }
  Integer Numero = 0;
  // This order is the strip's layout: part 0 is normal, 1 inactive, 2 active.
  for (std::unique_ptr<TZvPngImage>* const Image : {&FImageNormale, &FImageInactive, &FImageActive}) {
    if (!*Image) *Image = std::make_unique<TZvPngImage>();
    TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(**Image, Bande, Numero++, 3);
  }
}
