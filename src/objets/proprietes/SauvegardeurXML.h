#pragma once
// Saver of property stores as XML: one child element of a node per direct entry of a store, in the
// store's name order. The element's name is the kind ("Integer", "Cardinal", "Int64", "Double", "String",
// "Boolean", "Proprietes", "Set", "Blob", "TDateTime"; "Extended" reads as "Double"), its attribute "nom"
// the entry's name; numbers, dates and booleans (-1 or 0) go in the attribute "val", texts and the
// hexadecimal of sets and blobs in the element's text, a nested store in child elements.

#include "objets/xml/DomXml.h"
#include "objets/proprietes/SauvegardeurProprietes.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource SauvegardeurXML_RS_TagInconnu_S{u"Tag de type inconnu : %s",
                                                                  u"SauvegardeurXML_RS_TagInconnu_S"};
// The RTL's message for a text that is neither a number nor True or False.
inline constexpr TChaineRessource SInvalidBoolean{u"'%s' n'est pas une valeur booléenne correcte", u"SInvalidBoolean"};

NORVIK_DECLARER_EXCEPTION(EExceptionSauvegardeurXML, EExceptionSauvegardeur);

class TSauvegardeurXML final : public TSauvegardeur {
public:
  // Works on the children of ANode, which the caller keeps alive.
  explicit TSauvegardeurXML(const IDOMNode& ANode) : FNode(ANode) {}

  // Empties AProps, then one entry per child node. An unknown element name (a comment or a text child has
  // an empty one) raises EExceptionSauvegardeurXML, a value that does not convert EConvertError, a name
  // met twice EStringListError; the entries read before the fault stay. Returns 0.
  Integer Lire(TProprietes& AProps) override;
  // Appends the elements after the children FNode already has.
  void Ecrire(const TProprietes& AProps) override;
  void Rewind() override {}

  static void EcrireXML(const TProprietes& AProps, const IDOMNode& ANode);
  static Integer LireXML(TProprietes& AProps, const IDOMNode& ANode);

private:
  IDOMNode FNode;
};
