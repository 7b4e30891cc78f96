#pragma once
// An object stored in an XML element: the attribute "metainfo" names its class's meta-information and
// the object writes and reads the rest of the element itself.

#include "objets/xml/DomXml.h"
#include "objets/metainfo/MetaInfo.h"

inline constexpr TChaineRessource RS_MetaInfoXmlInconnue{u"Meta info inconnue %s", u"RS_MetaInfoXmlInconnue"};
inline constexpr TChaineRessource RS_InterfaceXmlNonSupportee{
    u"L'objet de l'élément XML <%s> ne supporte pas l'interface %s", u"RS_InterfaceXmlNonSupportee"};

struct IFSSerialisableXml : IAvecMetaInfoClasse {
  static constexpr TGUID IID = TGUID::De("{23BB7126-8B8B-4CB9-BE79-090D70ECFAD3}");
  // The object's content into ANoeud, whose attribute "metainfo" is already set.
  virtual void EcrireDansXml(const IDOMElement& ANoeud) = 0;
  virtual void LireDepuisXml(const IDOMElement& ANoeud) = 0;

protected:
  ~IFSSerialisableXml() = default;
};

class TFSSerialisationXml final {
public:
  TFSSerialisationXml() = delete;

  // Nothing for nil. EIntfCastError, the element untouched, when AInterface lacks IAvecMetaInfoClasse or
  // IFSSerialisableXml.
  static void SerialiserDansXml(const IDOMElement& ANoeudPere, const IRef<IInterface>& AInterface);
  // Nil when "metainfo" is empty or absent; Exception for an unknown name, EIntfCastError for a class
  // without instantiator or without IFSSerialisableXml. The object re-created without automatic freeing
  // belongs to the caller; it is freed when reading it fails.
  static IRef<IInterface> DeserialiserDepuisXml(const IDOMElement& ANoeudPere);
};

// The XML form's interface, known by name to the registry.
void DeclarerMetaInfosSerialisationXml();
