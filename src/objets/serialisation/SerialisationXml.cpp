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
  if (auto* const LInterfacable = dynamic_cast<TObjetInterfacable*>(AObjet)) return LInterfacable->Liberer();
  AInterface = nullptr;
  if (AObjet) AObjet->Free();
}

}  // namespace

void TFSSerialisationXml::SerialiserDansXml(const IDOMElement& ANoeudPere, const IRef<IInterface>& AInterface) {
  if (!AInterface) return;
  const IRef<IAvecMetaInfoClasse> LAvecMetaInfo = Interroger<IAvecMetaInfoClasse>(AInterface);
  if (!LAvecMetaInfo)
    throw EIntfCastError(RS_InterfaceXmlNonSupportee, {ANoeudPere.nodeName(), u"IAvecMetaInfoClasse"});
  const IRef<IFSSerialisableXml> LSerialisable = Interroger<IFSSerialisableXml>(AInterface);
  if (!LSerialisable) throw EIntfCastError(RS_InterfaceXmlNonSupportee, {ANoeudPere.nodeName(), u"IFSSerialisableXml"});
  {
    TSingletonMetaInfo::TVerrou LVerrou;
    ANoeudPere.setAttribute(CAttributMetaInfo, LAvecMetaInfo->GetMetaInfoClasse()->GetNom());
  }
  LSerialisable->EcrireDansXml(ANoeudPere);
}

IRef<IInterface> TFSSerialisationXml::DeserialiserDepuisXml(const IDOMElement& ANoeudPere) {
  const String LNom = ANoeudPere.getAttribute(CAttributMetaInfo);
  if (LNom.isEmpty()) return nullptr;
  TObject* LObjet = nullptr;
  {
    TSingletonMetaInfo::TVerrou LVerrou;
    const IRef<IMetaInfo> LMetaInfo = TSingletonMetaInfo::GetMetaInfoParNom(LNom);
    if (!LMetaInfo) throw Exception(RS_MetaInfoXmlInconnue, {LNom});
    const IRef<IInstanciateur> LInstanciateur = Interroger<IInstanciateur>(LMetaInfo);
    if (!LInstanciateur) throw EIntfCastError(RS_SansInstanciateur, {LNom});
    LObjet = LInstanciateur->Instancier();
  }
  IRef<IInterface> LInterface = InterfaceDeLObjet(LObjet);
  TALaSortie LLiberer([&] { LibererObjetLu(LObjet, LInterface); });
  {
    const IRef<IFSSerialisableXml> LSerialisable = Interroger<IFSSerialisableXml>(LInterface);
    if (!LSerialisable)
      throw EIntfCastError(RS_InterfaceXmlNonSupportee, {ANoeudPere.nodeName(), u"IFSSerialisableXml"});
    LSerialisable->LireDepuisXml(ANoeudPere);
  }
  LLiberer.Annuler();
  return LInterface;
}

void DeclarerMetaInfosSerialisationXml() {
  TSingletonMetaInfo::TVerrou LVerrou;
  TSingletonMetaInfo::GetMetaInfo(IFSSerialisableXml::IID, u"IFSSerialisableXml"_s);
}
