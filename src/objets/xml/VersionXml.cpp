/*
 * Stores a version as a "TypeVersion" element with one "Numero" child per number, and reads it
 * back in the same order.
 */
#include "objets/xml/VersionXml.h"

#include "objets/xml/XMLUtils.h"
#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Nombres.h"

#include <limits>

namespace {

// An unsigned 32-bit number, as the byte form holds them.
Cardinal LireNumero(const QString& ATexte) {
  const Int64 Valeur = StrToInt64(ATexte);
  // Parsing in 64 bits lets 4294967296 or -1 reach this check and raise instead of wrapping in the
  // cast.
  if (Valeur < 0 || Valeur > std::numeric_limits<Cardinal>::max()) throw EConvertError(SInvalidInteger, {ATexte});
  return Cardinal(Valeur);
}

}  // namespace

IDOMElement EcrireVersionXml(const TypeVersion& AVersion, const IDOMNode& ANoeud) {
  // The former element goes first, so that LireVersionXml, which takes the first match, finds the
  // new one.
  if (const IDOMNode Ancien = ANoeud.selectNode(u"TypeVersion"_s)) ANoeud.removeChild(Ancien);
  const IDOMElement Element = IDOMElement::Depuis(TXMLUtils::AjouterNoeudFils(ANoeud, u"TypeVersion"_s));
  for (const Cardinal Numero : AVersion.Numeros)
    TXMLUtils::AjouterNoeudCard(Element, u"Numero"_s, Numero);
  return Element;
}

TypeVersion LireVersionXml(const IDOMNode& ANoeud) {
  QList<Cardinal> Numeros;
  if (const IDOMNode Version = ANoeud.selectNode(u"TypeVersion"_s))
    for (const IDOMNode& Texte : Version.selectNodes(u"Numero/text()"_s))
      Numeros.append(LireNumero(Texte.nodeValue()));
  return TypeVersion::CreerDepuisTableau(Numeros);
}
