#pragma once
// The serialisers of callback parameters, which build the proxies of the callbacks they carry: they stand above
// the generic proxy, whose descriptions name them (ChoixSerialisateur creates them through the two factories
// defined here).

#include "objets/invocation/SerialisateurParametre.h"

struct IInfoServiceInvocable;
struct IConvertisseurInterfaceAsync;

// Callback interfaces: the caller's object does not travel. Writing registers, with the interlocutor of the
// call (the serialisation context's "Interlocuteur"), a subscriber that runs on the object the calls
// received under its request number, and writes that number; reading builds a proxy whose calls go back to
// the caller under it. Nil travels as 0. The description of the callback interface travels with the
// serialiser.
class TSerialisateurParametreCallback : public TSerialisateurParametreInterface {
  NORVIK_CLASSE_SERIALISABLE(TSerialisateurParametreCallback, TSerialisateurParametreInterface);

  TSerialisateurParametreCallback();
  explicit TSerialisateurParametreCallback(const TGUID& AGuid);

  // Only the plain form carries a callback: in place, nothing is written nor read.
  void SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat,
                        bool AEnPlace) override;
  void DeserialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                          TypeClasseFormatSerialisation AFormat, bool AEnPlace) override;
  // The GUID, then the callback interface's description through AFormat.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

  // The description of the callback interface: ours when the interface is declared here.
  IRef<IInfoServiceInvocable> GetInfoService();
  // Nil: the parameter's interface travels as it is.
  virtual IRef<IConvertisseurInterfaceAsync> GetConvertisseur();

protected:
  ~TSerialisateurParametreCallback() override;

private:
  IRef<IInfoServiceInvocable> FInfoService;
};

class TSerialisateurFabriqueProgression final : public TSerialisateurParametreCallback {
  NORVIK_CLASSE_SERIALISABLE(TSerialisateurFabriqueProgression, TSerialisateurParametreCallback);

  // Carries IFabriqueProgressionAsync, the remote form of a progress factory; reading from a stream reads it
  // again.
  TSerialisateurFabriqueProgression();

  IRef<IConvertisseurInterfaceAsync> GetConvertisseur() override;
};
