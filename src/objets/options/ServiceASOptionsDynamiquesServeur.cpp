/*
 * Builds one XML text from a list of option wrappers and reads such a text back into wrappers; the
 * name written in "nom" is what ties an element to its wrapper.
 */
#include "objets/options/ServiceASOptionsDynamiquesServeur.h"

#include "objets/options/OptionsWrapper.h"
#include "objets/xml/XMLUtils.h"

String ConstruireFluxOptionsDynamiques(const QList<TOptionsWrapper*>& AWrappers, bool AActualiser) {
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"root"_s);
  for (TOptionsWrapper* const Wrapper : AWrappers) {
    const IDOMNode LElement = TXMLUtils::AjouterNoeudFils(Document.documentElement(), u"optionsdyn"_s);
    TXMLUtils::AffecterAttribut(LElement, u"nom"_s, Wrapper->Nom());
    if (AActualiser)
      Wrapper->Actualiser();
    else
      Wrapper->RelierOptions();
    Wrapper->EcrireXML(LElement);
  }
  return Document.xml();
}

void LireFluxOptionsDynamiques(const String& AFlux, const QList<TOptionsWrapper*>& AWrappers) {
  const IDOMDocument Document = IDOMDocument::DepuisTexte(AFlux);
  for (const IDOMNode& LElement : Document.documentElement().childNodes()) {
    const String Nom = TXMLUtils::ValeurAttribut(LElement, u"nom"_s);
    for (TOptionsWrapper* const Wrapper : AWrappers)
      if (Wrapper->Nom() == Nom) {
        Wrapper->LireXML(LElement);
        // The first wrapper of that name takes the element; a later one with the same name
        // receives nothing from it.
        break;
      }
  }
}
