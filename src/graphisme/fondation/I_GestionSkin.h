#pragma once
// The skin service, registered in the extension registry by the graphical level of the application: the
// skin data that skinned forms, frames and panels attach to, one per skin index, and the lists of colour
// sets from which a colour set is chosen. Main thread only.

#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "objets/invocation/InvocateurMultiple.h"
#include "plateforme/Interface.h"

class TComponent;
class TZvSkinData;

// A global event (IGestionGlobaleEvenements): the colour set of the windows changes. The skin service gives
// it to the skin data of index 1 only, without recording it for GetJeuCouleur.
struct TJeuCouleursFenetreChangeEvent : TEvenement<TJeuCouleursFenetreChangeEvent, void(const TJeuxCouleurs&)> {};

// The skin number every skinned form uses.
inline constexpr Integer NumeroSkinParDefaut = 1;

struct IGestionSkin : IInterface {
  static constexpr TGUID IID = TGUID::De("{963E875E-9014-4F46-8E76-BC030FBE1F9A}");

  // Owned by the service. An index outside its list raises ERangeError.
  virtual TZvSkinData* GetSkinData(Integer AIndex) = 0;
  // AComposant must be skinned (EIntfCastError otherwise).
  virtual void AppliquerSkinData(TComponent* AComposant, Integer AIndex) = 0;
  virtual TJeuxCouleurs GetJeuCouleurSkinData(Integer AIndex) = 0;
  // The set last given by SetJeuCouleur; EListError for an index never given one.
  virtual TJeuxCouleurs GetJeuCouleur(Integer AIndex) = 0;
  // Recorded, then given to the skin data of the index.
  virtual void SetJeuCouleur(Integer AIndex, const TJeuxCouleurs& AJeu) = 0;
  // The main list, sorted by name under the user's collation. A position at or beyond the count gives an
  // empty name or the neutral set; below zero, ERangeError.
  virtual Integer GetNbJeuxCouleurs() = 0;
  virtual String GetNomJeuCouleurs(Integer APosition) = 0;
  // The first set of that name, case ignored.
  virtual bool ChercherJeuCouleurs(const String& ANom, TJeuxCouleurs& AJeu) = 0;
  virtual TJeuxCouleurs GetJeuCouleurs(Integer APosition) = 0;
  // The contrast list, the same way; beyond the count, its set "Bleu".
  virtual Integer GetNbJeuxCouleursContrastes() = 0;
  virtual String GetNomJeuCouleursContrastes(Integer APosition) = 0;
  virtual bool ChercherJeuCouleursContrastes(const String& ANom, TJeuxCouleurs& AJeu) = 0;
  virtual TJeuxCouleurs GetJeuCouleursContrastes(Integer APosition) = 0;
  // Also given to every skin data.
  virtual TJeuxCouleurs GetJeuCouleurIdentite() = 0;
  virtual void SetJeuCouleurIdentite(const TJeuxCouleurs& AJeu) = 0;
  // The animation of the wait windows' gauge, also given to every skin data.
  virtual Byte GetTypeAnimation() = 0;
  virtual void SetTypeAnimation(Byte AType) = 0;

protected:
  ~IGestionSkin() = default;
};
