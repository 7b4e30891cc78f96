#pragma once
// Named character entities of SGML and XML. An entity is immutable and shared; a table finds one by its
// character or by its name and makes numeric entities on demand. Tables are built once and then only read.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

#include <QHash>
#include <memory>

inline constexpr TChaineRessource EntiteSgml_RS_EntiteInconnue_S{u"L'entité '%s' est inconnue",
                                                                 u"EntiteSgml_RS_EntiteInconnue_S"};
inline constexpr TChaineRessource EntiteSgml_RS_EntiteEnDouble_S{
    u"Table d'entités SGML : le caractère ou le nom de l'entité '%s' est déjà enregistré",
    u"EntiteSgml_RS_EntiteEnDouble_S"};

class TEntiteSgml final {
public:
  // A code point above U+10FFFF or in the surrogate range stands for U+FFFD.
  TEntiteSgml(Cardinal ACaractere, const String& ANom);

  Cardinal GetCaractere() const { return FCaractere; }
  // One UTF-16 unit, or a surrogate pair above U+FFFF.
  const String& GetTexte() const { return FTexte; }
  // "&name;", or the numeric form when the entity has no name.
  const String& GetFormeNommee() const { return FFormeNommee; }
  // "&#" + decimal code point + ";".
  const String& GetFormeNumerique() const { return FFormeNumerique; }

private:
  Cardinal FCaractere;
  String FTexte;
  String FFormeNommee;
  String FFormeNumerique;
};

using IEntiteSgml = std::shared_ptr<const TEntiteSgml>;

// quot, amp, lt and gt.
class TEntitesSgml {
public:
  TEntitesSgml();
  virtual ~TEntitesSgml() = default;

  // The registered entity, or a new unnamed one.
  IEntiteSgml ChercherEntiteParCaractere(Cardinal ACaractere) const;
  // "#65", "#x41" (also "#X", "#$", "#0x") are numeric references below 2^32; other names are looked up
  // case-sensitively.
  bool TryChercherEntiteParNom(const String& ANom, IEntiteSgml& AEntite) const;
  // Raises Exception(EntiteSgml_RS_EntiteInconnue_S) when not found.
  IEntiteSgml ChercherEntiteParNom(const String& ANom) const;

protected:
  // Raises EListError when the character or the name is already registered.
  void AjouterEntite(Cardinal ACaractere, const String& ANom);

private:
  QHash<Cardinal, IEntiteSgml> FDictParCaractere;
  QHash<String, IEntiteSgml> FDictParNom;
};

// The SGML entities and apos.
class TEntitesXml : public TEntitesSgml {
public:
  TEntitesXml();
};
