#include "objets/xml/VersionXml.h"

#include "objets/xml/XMLUtils.h"
#include "plateforme/Nombres.h"

IDOMElement EcrireVersionXml(const TypeVersion& AVersion, const IDOMNode& ANoeud) {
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
      Numeros.append(Cardinal(StrToInt(Texte.nodeValue())));
  return TypeVersion::CreerDepuisTableau(Numeros);
}
