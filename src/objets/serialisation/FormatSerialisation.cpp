/*
 * Routes the writing and reading of an object to one of the interfaces it supports, and registers
 * the factories that re-create objects. Writing with a format asks the object for that format's
 * own interface first and, if it is missing, falls back to the parent format, down to IFSTout.
 * Reading follows the same path, except in the trace format, which reads nothing. The format first
 * called is handed on through every fallback. The factories are stored in each class's
 * meta-information under the registry lock.
 */
#include "objets/serialisation/FormatSerialisation.h"

#include "objets/metainfo/ListeMetaInfo.h"

namespace {

// Asks AObjet for I and runs AAppel on it; false when AObjet does not support I.
template <Interface I, class F>
bool AvecInterface(IInterface* AObjet, F AAppel) {
  IRef<I> LInterface;
  if (!Supports<I>(AObjet, LInterface)) return false;
  AAppel(*LInterface);
  return true;
}

}  // namespace

void DeclarerMetaInfosFormatSerialisation() {
  TSingletonMetaInfo::TVerrou Verrou;
  TSingletonMetaInfo::GetMetaInfo(IFSTout::IID, u"IFSTout"_s);
  TSingletonMetaInfo::GetMetaInfo(IFSPourTrace::IID, u"IFSPourTrace"_s);
  TSingletonMetaInfo::GetMetaInfo(IFSSerialisationGeneriqueV1::IID, u"IFSSerialisationGeneriqueV1"_s);
  TSingletonMetaInfo::GetMetaInfo(IFSSerialisationGeneriqueV1SousParametre::IID,
                                  u"IFSSerialisationGeneriqueV1SousParametre"_s);
  TSingletonMetaInfo::GetMetaInfo(IInstanciateurObjetSerialisable::IID, u"IInstanciateurObjetSerialisable"_s);
}

// The constexpr constructors make these constants ready before any dynamic initialiser runs, so
// other static objects may take their addresses.
const TFSTout TFSTout::Classe;
const TFSPourTrace TFSPourTrace::Classe;
const TFSSerialisationGeneriqueV1 TFSSerialisationGeneriqueV1::Classe;
const TFSSerialisationGeneriqueV1SousParametre TFSSerialisationGeneriqueV1SousParametre::Classe;

// A null AObjet gives null, because both casts pass null through.
IInterface* InterfaceDeLObjet(TObject* AObjet) {
  if (auto* const Interfacable = dynamic_cast<TObjetInterfacable*>(AObjet)) return Interfacable->CommeInterface();
  return dynamic_cast<IFSTout*>(AObjet);
}

void LibererObjetLu(IRef<IInterface>& AObjet) {
  auto* const LObjet = dynamic_cast<TObject*>(AObjet.Get());
  if (auto* const Interfacable = dynamic_cast<TObjetInterfacable*>(LObjet)) {
    // The object's own hold is given up while AObjet still refers to it, so the count decides its
    // end only at the next line.
    Interfacable->Liberer();
    AObjet = nullptr;
  } else if (LObjet) {
    // The reference must go before Free, or it would be left pointing at a destroyed object.
    AObjet = nullptr;
    LObjet->Free();
  }
}

void TCustomFormatSerialisation::SerialiserObjet(TObject* AObjet, IFormatter& AFormateur) const {
  if (IInterface* const LInterface = InterfaceDeLObjet(AObjet)) Serialiser(LInterface, AFormateur);
}

void TCustomFormatSerialisation::DeserialiserObjet(TObject* AObjet, IFormatter& AFormateur) const {
  if (IInterface* const LInterface = InterfaceDeLObjet(AObjet)) Deserialiser(LInterface, AFormateur);
}

void TFSTout::Serialiser(IInterface* AObjet, IFormatter& AFormateur) const {
  // Here this may be a derived format that fell back: a trace of an object without IFSPourTrace
  // still passes TFSPourTrace on, so nested objects can use their trace form.
  AvecInterface<IFSTout>(AObjet, [&](IFSTout& AI) { AI.Serialiser(AFormateur, this); });
}

void TFSTout::Deserialiser(IInterface* AObjet, IFormatter& AFormateur) const {
  AvecInterface<IFSTout>(AObjet, [&](IFSTout& AI) { AI.Deserialiser(AFormateur, this); });
}

void TFSPourTrace::Serialiser(IInterface* AObjet, IFormatter& AFormateur) const {
  // The qualified call bypasses virtual dispatch; a plain Serialiser would call this override
  // again without end.
  if (!AvecInterface<IFSPourTrace>(AObjet, [&](IFSPourTrace& AI) { AI.EcrireDescription(AFormateur, this); }))
    TFSTout::Serialiser(AObjet, AFormateur);
}

void TFSSerialisationGeneriqueV1::Serialiser(IInterface* AObjet, IFormatter& AFormateur) const {
  if (!AvecInterface<IFSSerialisationGeneriqueV1>(
          AObjet, [&](IFSSerialisationGeneriqueV1& AI) { AI.SerialiserV1(AFormateur, this); }))
    TFSTout::Serialiser(AObjet, AFormateur);
}

void TFSSerialisationGeneriqueV1::Deserialiser(IInterface* AObjet, IFormatter& AFormateur) const {
  if (!AvecInterface<IFSSerialisationGeneriqueV1>(
          AObjet, [&](IFSSerialisationGeneriqueV1& AI) { AI.DeserialiserV1(AFormateur, this); }))
    TFSTout::Deserialiser(AObjet, AFormateur);
}

void TFSSerialisationGeneriqueV1SousParametre::Serialiser(IInterface* AObjet, IFormatter& AFormateur) const {
  // An object with only IFSTout is asked three times: for the sub-parameter interface here, for V1
  // in the parent, then for IFSTout.
  if (!AvecInterface<IFSSerialisationGeneriqueV1SousParametre>(
          AObjet, [&](IFSSerialisationGeneriqueV1SousParametre& AI) { AI.SerialiserSousParametre(AFormateur, this); }))
    TFSSerialisationGeneriqueV1::Serialiser(AObjet, AFormateur);
}

void TFSSerialisationGeneriqueV1SousParametre::Deserialiser(IInterface* AObjet, IFormatter& AFormateur) const {
  if (!AvecInterface<IFSSerialisationGeneriqueV1SousParametre>(
          AObjet,
          [&](IFSSerialisationGeneriqueV1SousParametre& AI) { AI.DeserialiserSousParametre(AFormateur, this); }))
    TFSSerialisationGeneriqueV1::Deserialiser(AObjet, AFormateur);
}

TObject* TInstanciateurObjetSerialisable::Instancier() { return FFabrique(false); }

TObjetSerialisable* TInstanciateurObjetSerialisable::InstancierObjet(bool ALibererAutomatiquement) {
  return FFabrique(ALibererAutomatiquement);
}

void TObjetSerialisable::DeclarerInstanciateurs(const IRef<IMetaInfoClasse>& AMetaInfo, TClass AClasse,
                                                TFabriqueObjetSerialisable AFabrique) {
  // Each key gets its own instantiator object, both built on the same class and factory.
  AMetaInfo->AjouterExtension(IInstanciateur::IID, Creer<TInstanciateurObjetSerialisable>(AClasse, AFabrique));
  AMetaInfo->AjouterExtension(IInstanciateurObjetSerialisable::IID,
                              Creer<TInstanciateurObjetSerialisable>(AClasse, AFabrique));
}

IRef<IMetaInfoClasse> TObjetSerialisable::DeclarerMetaInfo(TClass AClasse,
                                                           void (*ADeclarer)(const IRef<IMetaInfoClasse>&)) {
  TSingletonMetaInfo::TVerrou Verrou;
  IRef<IMetaInfoClasse> MetaInfo = TSingletonMetaInfo::GetMetaInfoClasse(AClasse);
  // The test and the declaration run under one lock, so two threads cannot both declare the class.
  // ADeclarer has to add an IInstanciateur, since its presence is what stops a second run.
  if (!Interroger<IInstanciateur>(MetaInfo)) ADeclarer(MetaInfo);
  return MetaInfo;
}
