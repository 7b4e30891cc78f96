#pragma once
// The console's navigation objects: one tab per administration page of an entity, carrying the page's
// identifier, caption, three-state icon and the factory of its frame. The entity's collection owns the tabs;
// the tabs keep their factories alive; nobody here keeps a frame. Main thread only.

#include "graphisme/images/ZvPNGImage.h"
#include "fenetres/navigation/GroupesOngletsAffichages.h"

class TComponent;
class TControl;
class TEntiteAdministrable;

struct IInstanciateurFrameAS : IInterface {
  static constexpr TGUID IID = TGUID::De("{E5BA6A0D-FAAA-4ACC-86B6-2A635DC0B12F}");

  // A new page frame owned by AOwner, bound to the instantiator's entity; never one made earlier.
  virtual TControl* CreerFrame(TComponent* AOwner) = 0;

protected:
  ~IInstanciateurFrameAS() = default;
};

// Freed with the last tab that refers to it. Each page derives its own and adds what the page needs.
class TInstanciateurFrameAS : public TImplemente<TObjetInterfacable, IInstanciateurFrameAS> {
  NORVIK_CLASSE(TInstanciateurFrameAS, TObjetInterfacable);

  explicit TInstanciateurFrameAS(TEntiteAdministrable* AEntite) : TImplemente(true), FEntite(AEntite) {}

  TEntiteAdministrable* GetEntite() const { return FEntite; }

protected:
  ~TInstanciateurFrameAS() override = default;

private:
  TEntiteAdministrable* FEntite;
};

class TAffichageAS : public TObjetAffichage {
  NORVIK_CLASSE(TAffichageAS, TObjetAffichage);

  // Appended to ACollection. An interactive activation first logs in to the entity.
  TAffichageAS(TCollectionAffichage* ACollection, const String& AIdentifiant, TEntiteAdministrable* AEntite);

  // Nil: the display has no page of its own.
  const IRef<IInstanciateurFrameAS>& GetInstanciateur() const { return FInstanciateur; }
  void SetInstanciateur(const IRef<IInstanciateurFrameAS>& AInstanciateur) { FInstanciateur = AInstanciateur; }
  TEntiteAdministrable* GetEntite() const { return FEntite; }

  void AutoriserActivation(TObject* ASender, bool AInteractif, bool& AAutorise);

protected:
  ~TAffichageAS() override = default;

private:
  IRef<IInstanciateurFrameAS> FInstanciateur;
  TEntiteAdministrable* FEntite;
};

class TOngletAS : public TAffichageAS {
  NORVIK_CLASSE(TOngletAS, TAffichageAS);

  // With an empty sub-collection that shares the tab's dictionaries.
  TOngletAS(TCollectionAffichage* ACollection, const String& AIdentifiant, TEntiteAdministrable* AEntite);

  TCollectionAffichage* SousCollection() const { return GetCollectionFille(); }
  // The three states of the named PNG strip, at its natural size; an empty name removes the icon.
  void AffecterImage(const String& ANomRessource);

  // Nil without icon.
  const TZvPngImage* GetImageNormale() const { return FImageNormale.get(); }
  const TZvPngImage* GetImageInactive() const { return FImageInactive.get(); }
  const TZvPngImage* GetImageActive() const { return FImageActive.get(); }

protected:
  ~TOngletAS() override = default;

private:
  std::unique_ptr<TZvPngImage> FImageNormale;
  std::unique_ptr<TZvPngImage> FImageInactive;
  std::unique_ptr<TZvPngImage> FImageActive;
};
