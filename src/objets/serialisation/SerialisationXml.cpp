/*
 * Stores an object in an XML element under its class's registered name, and re-creates it from
 * that name. Writing checks both interfaces before it touches the element; reading looks up the
 * name, makes the object, then lets it read the same element. The registry is used under its lock,
 * which is released before the object's own code runs.
 */
#include "objets/serialisation/SerialisationXml.h"

#include "noyau/modele/ObjetInterfacable.h"
#include "objets/serialisation/CustomFormateur.h"
#include "objets/serialisation/FormatSerialisation.h"
#include "objets/metainfo/ListeMetaInfo.h"
#include "plateforme/ALaSortie.h"

namespace {

const String CAttributMetaInfo = u"metainfo"_s;

// Frees an object that failed to read; one that frees itself goes with its last reference.
void LibererObjetLu(TObject* AObjet, IRef<IInterface>& AInterface) {
  if (auto* const Interfacable = dynamic_cast<TObjetInterfacable*>(AObjet)) return Interfacable->Liberer();
  // The reference is dropped before Free, as releasing it afterwards would reach a destroyed
  // object.
  AInterface = nullptr;
  if (AObjet) AObjet->Free();
}

}  // namespace

void TFSSerialisationXml::SerialiserDansXml(const IDOMElement& ANoeudPere, const IRef<IInterface>& AInterface) {
  if (!AInterface) return;
  const IRef<IAvecMetaInfoClasse> AvecMetaInfo = Interroger<IAvecMetaInfoClasse>(AInterface);
  if (!AvecMetaInfo) throw EIntfCastError(RS_InterfaceXmlNonSupportee, {ANoeudPere.nodeName(), u"IAvecMetaInfoClasse"});
  const IRef<IFSSerialisableXml> Serialisable = Interroger<IFSSerialisableXml>(AInterface);
  if (!Serialisable) throw EIntfCastError(RS_InterfaceXmlNonSupportee, {ANoeudPere.nodeName(), u"IFSSerialisableXml"});
  {
    TSingletonMetaInfo::TVerrou Verrou;
    // The inner block ends the lock here, before EcrireDansXml, which may itself store nested
    // objects.
    ANoeudPere.setAttribute(CAttributMetaInfo, AvecMetaInfo->GetMetaInfoClasse()->GetNom());
  }
  Serialisable->EcrireDansXml(ANoeudPere);
}

IRef<IInterface> TFSSerialisationXml::DeserialiserDepuisXml(const IDOMElement& ANoeudPere) {
  const String Nom = ANoeudPere.getAttribute(CAttributMetaInfo);
  if (Nom.isEmpty()) return nullptr;
  TObject* LObjet = nullptr;
  {
    TSingletonMetaInfo::TVerrou Verrou;
    const IRef<IMetaInfo> MetaInfo = TSingletonMetaInfo::GetMetaInfoParNom(Nom);
    if (!MetaInfo) throw Exception(RS_MetaInfoXmlInconnue, {Nom});
    const IRef<IInstanciateur> Instanciateur = Interroger<IInstanciateur>(MetaInfo);
    if (!Instanciateur) throw EIntfCastError(RS_SansInstanciateur, {Nom});
    LObjet = Instanciateur->Instancier();
  }
  IRef<IInterface> LInterface = InterfaceDeLObjet(LObjet);
  // From here on, any exception frees the new object; Annuler ends that once reading has
  // succeeded.
  TALaSortie Liberer([&] { LibererObjetLu(LObjet, LInterface); });
  {
    // Declared in an inner block so that this reference is gone before Liberer frees the object.
    const IRef<IFSSerialisableXml> Serialisable = Interroger<IFSSerialisableXml>(LInterface);
    if (!Serialisable)
      throw EIntfCastError(RS_InterfaceXmlNonSupportee, {ANoeudPere.nodeName(), u"IFSSerialisableXml"});
    Serialisable->LireDepuisXml(ANoeudPere);
  }
  Liberer.Annuler();
  return LInterface;
}

void DeclarerMetaInfosSerialisationXml() {
  // The result is not used; the call is made for its effect on the registry, under the lock.
  TSingletonMetaInfo::TVerrou Verrou;
  TSingletonMetaInfo::GetMetaInfo(IFSSerialisableXml::IID, u"IFSSerialisableXml"_s);
}
