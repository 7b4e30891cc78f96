/*
 * Carries exceptions through the binary formatter as objects: the class name leads the reader to a
 * registered factory, which makes an empty exception that then reads its own fields. The two
 * conversion functions at the end are the way in and out, each with a formatter of its own over a
 * stream in memory. The classes must be declared in the registry before bytes are read, since
 * reading finds them by name.
 */
#include "objets/serialisation/ExceptionSerialisable.h"

#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

TObject* TInstanciateurExceptionSerialisable::Instancier() { return FFabrique(); }

IRef<IMetaInfoClasse> EExceptionSerialisable::DeclarerMetaInfoClasse() {
  return TObjetSerialisable::DeclarerMetaInfo(&Classe, [](const IRef<IMetaInfoClasse>& AMetaInfo) {
    // This extension is what the formatter queries to create the object; without it the class
    // could be written but not read.
    AMetaInfo->AjouterExtension(IInstanciateur::IID,
                                Creer<TInstanciateurExceptionSerialisable>(
                                    &Classe, []() -> EExceptionSerialisable* { return new EExceptionSerialisable; }));
  });
}

HRESULT EExceptionSerialisable::QueryInterface(const TGUID& AIID, void** AObjet) {
  // IInterface is answered through IFSTout, so both identifiers give the same address.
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
  // The inherited message comes first, as in Serialiser; another order would exchange the two
  // strings.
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
  // The formatter borrows LFlux, whose bytes are still needed after the writing; declared later,
  // it is also destroyed before the stream it points to.
  const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
  Formateur->SetContexte(AContexte);
  if (const auto* Serialisable = dynamic_cast<const EExceptionSerialisable*>(&AException)) {
    // Writing reads the exception only; the formatter's interface takes it as a plain object.
    Formateur->EcrireInstance(const_cast<EExceptionSerialisable*>(Serialisable), &TFSTout::Classe);
  } else {
    // A local is enough: references to it do not count, so the formatter's cannot free it.
    EExceptionRendueSerialisable Rendue(AException.Message(), AException.NomClasse());
    Formateur->EcrireInstance(&Rendue, &TFSTout::Classe);
  }
  return LFlux.Bytes();
}

std::unique_ptr<Exception> OctetsEnException(const TBytes& AOctets, const IRef<IContexteSerialisation>& AContexte) {
  TBytesStream LFlux(AOctets);
  const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
  Formateur->SetContexte(AContexte);
  TPossede<TObject> Objet(Formateur->LireInstance(&TFSTout::Classe));
  // A written nil fails this test as well and is reported as "nil". On refusal Objet still owns
  // what was read and frees it.
  if (!dynamic_cast<Exception*>(Objet.Get()))
    throw Exception(RS_PasUneException, {Objet ? Objet->ClassName() : u"nil"_s});
  // The exception is reached by a cast across its bases, Exception and TObject being separate
  // parts of one object. Ownership leaves Objet only now that the cast is known to succeed.
  return std::unique_ptr<Exception>(dynamic_cast<Exception*>(Objet.Detacher()));
}

// Each class needs its own declaration, as declaring the base registers no descendant.
void DeclarerMetaInfosExceptionSerialisable() {
  EExceptionSerialisable::DeclarerMetaInfoClasse();
  EExceptionSerialisableAvecTitre::DeclarerMetaInfoClasse();
  EExceptionRendueSerialisable::DeclarerMetaInfoClasse();
}
