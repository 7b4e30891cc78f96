#include "objets/options/ServiceASOptionsDynamiquesServeur.h"

#include "objets/options/OptionsWrapper.h"
#include "objets/xml/XMLUtils.h"

String ConstruireFluxOptionsDynamiques(const QList<TOptionsWrapper*>& AWrappers, bool AActualiser) {
  const IDOMDocument LDocument = TXMLUtils::NouveauDocumentAvecRacine(u"root"_s);
  for (TOptionsWrapper* const LWrapper : AWrappers) {
    const IDOMNode LElement = TXMLUtils::AjouterNoeudFils(LDocument.documentElement(), u"optionsdyn"_s);
    TXMLUtils::AffecterAttribut(LElement, u"nom"_s, LWrapper->Nom());
    if (AActualiser)
      LWrapper->Actualiser();
    else
      LWrapper->RelierOptions();
    LWrapper->EcrireXML(LElement);
  }
  return LDocument.xml();
}

void LireFluxOptionsDynamiques(const String& AFlux, const QList<TOptionsWrapper*>& AWrappers) {
  const IDOMDocument LDocument = IDOMDocument::DepuisTexte(AFlux);
  for (const IDOMNode& LElement : LDocument.documentElement().childNodes()) {
    const String LNom = TXMLUtils::ValeurAttribut(LElement, u"nom"_s);
    for (TOptionsWrapper* const LWrapper : AWrappers)
      if (LWrapper->Nom() == LNom) {
        LWrapper->LireXML(LElement);
        break;
      }
  }
}
