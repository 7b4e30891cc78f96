#include "objets/serialisation/ExceptionSerialisable.h"

#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

TObject* TInstanciateurExceptionSerialisable::Instancier() { return FFabrique(); }

IRef<IMetaInfoClasse> EExceptionSerialisable::DeclarerMetaInfoClasse() {
  return TObjetSerialisable::DeclarerMetaInfo(&Classe, [](const IRef<IMetaInfoClasse>& AMetaInfo) {
    AMetaInfo->AjouterExtension(IInstanciateur::IID,
                                Creer<TInstanciateurExceptionSerialisable>(
                                    &Classe, []() -> EExceptionSerialisable* { return new EExceptionSerialisable; }));
  });
}

HRESULT EExceptionSerialisable::QueryInterface(const TGUID& AIID, void** AObjet) {
  if (AIID == IInterface::IID || AIID == IFSTout::IID)
    *AObjet = static_cast<IFSTout*>(this);
  else if (AIID == IAvecMetaInfoClasse::IID)
    *AObjet = static_cast<IAvecMetaInfoClasse*>(this);
  else
    *AObjet = nullptr;
  return *AObjet ? S_OK : E_NOINTERFACE;
}

void EExceptionSerialisable::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  AFormateur.EcrireString(Message());
}

void EExceptionSerialisable::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  SetMessage(AFormateur.LireString());
}

void EExceptionSerialisableAvecTitre::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  EExceptionSerialisable::Serialiser(AFormateur, AFormat);
  AFormateur.EcrireString(FTitre);
}

void EExceptionSerialisableAvecTitre::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  EExceptionSerialisable::Deserialiser(AFormateur, AFormat);
  FTitre = AFormateur.LireString();
}

void EExceptionRendueSerialisable::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  EExceptionSerialisable::Serialiser(AFormateur, AFormat);
  AFormateur.EcrireString(FNomClasseExceptionOrigine);
}

void EExceptionRendueSerialisable::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  EExceptionSerialisable::Deserialiser(AFormateur, AFormat);
  FNomClasseExceptionOrigine = AFormateur.LireString();
}

TBytes ExceptionEnOctets(const Exception& AException, const IRef<IContexteSerialisation>& AContexte) {
  TBytesStream LFlux;
  const TPossede LFormateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
  LFormateur->SetContexte(AContexte);
  if (const auto* LSerialisable = dynamic_cast<const EExceptionSerialisable*>(&AException)) {
    // Writing reads the exception only; the formatter's interface takes it as a plain object.
    LFormateur->EcrireInstance(const_cast<EExceptionSerialisable*>(LSerialisable), &TFSTout::Classe);
  } else {
    EExceptionRendueSerialisable LRendue(AException.Message(), AException.NomClasse());
    LFormateur->EcrireInstance(&LRendue, &TFSTout::Classe);
  }
  return LFlux.Bytes();
}

std::unique_ptr<Exception> OctetsEnException(const TBytes& AOctets, const IRef<IContexteSerialisation>& AContexte) {
  TBytesStream LFlux(AOctets);
  const TPossede LFormateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
  LFormateur->SetContexte(AContexte);
  TPossede<TObject> LObjet(LFormateur->LireInstance(&TFSTout::Classe));
  if (!dynamic_cast<Exception*>(LObjet.Get()))
    throw Exception(RS_PasUneException, {LObjet ? LObjet->ClassName() : u"nil"_s});
  return std::unique_ptr<Exception>(dynamic_cast<Exception*>(LObjet.Detacher()));
}

void DeclarerMetaInfosExceptionSerialisable() {
  EExceptionSerialisable::DeclarerMetaInfoClasse();
  EExceptionSerialisableAvecTitre::DeclarerMetaInfoClasse();
  EExceptionRendueSerialisable::DeclarerMetaInfoClasse();
}
