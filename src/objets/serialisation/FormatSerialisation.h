#pragma once
// Serialisation formats and serialisable objects. A format is a stateless strategy, used through its class
// constant (&TFSTout::Classe ...), that picks which of an object's write and read interfaces serves; the
// format is passed on to that interface so that nested objects use it too. TObjetSerialisable is the base
// of objects that write and read themselves and are re-created by their class's meta-information.

#include "noyau/modele/ObjetInterfacable.h"
#include "objets/metainfo/Formateur.h"
#include "objets/metainfo/Instanciateur.h"
#include "objets/metainfo/MetaInfo.h"

#include <concepts>
#include <new>

struct IFSTout : IInterface {
  static constexpr TGUID IID = TGUID::De("{F6766612-2D48-4121-A057-46E58AF0585A}");
  virtual void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
  virtual void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) = 0;

protected:
  ~IFSTout() = default;
};

struct IFSPourTrace : IInterface {
  static constexpr TGUID IID = TGUID::De("{D4A6F564-CD4E-408B-98B6-96CCB6025934}");
  virtual void EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) = 0;

protected:
  ~IFSPourTrace() = default;
};

struct IFSSerialisationGeneriqueV1 : IInterface {
  static constexpr TGUID IID = TGUID::De("{A6E66493-A0F3-40A1-B608-D3DE6A9E895D}");
  virtual void SerialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
  virtual void DeserialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) = 0;

protected:
  ~IFSSerialisationGeneriqueV1() = default;
};

struct IFSSerialisationGeneriqueV1SousParametre : IInterface {
  static constexpr TGUID IID = TGUID::De("{F18F7CF8-43DF-40B9-A7EB-CBDA817A9AE6}");
  virtual void SerialiserSousParametre(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) = 0;
  virtual void DeserialiserSousParametre(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) = 0;

protected:
  ~IFSSerialisationGeneriqueV1SousParametre() = default;
};

class TCustomFormatSerialisation {
public:
  TCustomFormatSerialisation(const TCustomFormatSerialisation&) = delete;
  TCustomFormatSerialisation& operator=(const TCustomFormatSerialisation&) = delete;

  // The content of AObjet, written or read into the existing object.
  virtual void Serialiser(IInterface* AObjet, IFormatter& AFormateur) const = 0;
  virtual void Deserialiser(IInterface* AObjet, IFormatter& AFormateur) const = 0;

  // An object without interfaces is skipped silently.
  void SerialiserObjet(TObject* AObjet, IFormatter& AFormateur) const;
  void DeserialiserObjet(TObject* AObjet, IFormatter& AFormateur) const;

protected:
  constexpr TCustomFormatSerialisation() = default;
  ~TCustomFormatSerialisation() = default;
};

// Writes everything: the object's IFSTout, nothing without it.
class TFSTout : public TCustomFormatSerialisation {
public:
  static const TFSTout Classe;
  void Serialiser(IInterface* AObjet, IFormatter& AFormateur) const override;
  void Deserialiser(IInterface* AObjet, IFormatter& AFormateur) const override;

protected:
  constexpr TFSTout() = default;
  ~TFSTout() = default;
};

// Trace dumps, never read: IFSPourTrace, else as TFSTout.
class TFSPourTrace final : public TFSTout {
public:
  static const TFSPourTrace Classe;
  void Serialiser(IInterface* AObjet, IFormatter& AFormateur) const override;
  void Deserialiser(IInterface*, IFormatter&) const override {}

private:
  constexpr TFSPourTrace() = default;
};

// The update service's channel: IFSSerialisationGeneriqueV1, else as TFSTout.
class TFSSerialisationGeneriqueV1 : public TFSTout {
public:
  static const TFSSerialisationGeneriqueV1 Classe;
  void Serialiser(IInterface* AObjet, IFormatter& AFormateur) const override;
  void Deserialiser(IInterface* AObjet, IFormatter& AFormateur) const override;

protected:
  constexpr TFSSerialisationGeneriqueV1() = default;
  ~TFSSerialisationGeneriqueV1() = default;
};

// Sub-descriptions in the V1 format: IFSSerialisationGeneriqueV1SousParametre, else as the V1 format.
class TFSSerialisationGeneriqueV1SousParametre final : public TFSSerialisationGeneriqueV1 {
public:
  static const TFSSerialisationGeneriqueV1SousParametre Classe;
  void Serialiser(IInterface* AObjet, IFormatter& AFormateur) const override;
  void Deserialiser(IInterface* AObjet, IFormatter& AFormateur) const override;

private:
  constexpr TFSSerialisationGeneriqueV1SousParametre() = default;
};

// The object's IInterface: its own for a TObjetInterfacable, else its IFSTout; nil when it has neither.
IInterface* InterfaceDeLObjet(TObject* AObjet);

// Drops the reader's hold on an object that LireObjet returned: an interfaced object then lives as long as
// other references to it (none: freed now), any other object (an exception) is freed now.
void LibererObjetLu(IRef<IInterface>& AObjet);

// The object read by LireObjet when it is an interfaced object that answers I, governed by its count from
// then on; any other object read is freed, so that hostile bytes leave nothing behind.
template <Interface I>
IRef<I> LireObjetDe(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  IRef<IInterface> Objet = AFormateur.LireObjet(AFormat);
  IRef<I> Lu;
  if (dynamic_cast<TObjetInterfacable*>(Objet.Get())) Lu = Interroger<I>(Objet);
  LibererObjetLu(Objet);
  return Lu;
}

class TObjetSerialisable;
using TFabriqueObjetSerialisable = TObjetSerialisable* (*)(bool ALibererAutomatiquement);

struct IInstanciateurObjetSerialisable : IInterface {
  static constexpr TGUID IID = TGUID::De("{A664AAF8-770B-407F-A93F-BDA33DEF5137}");
  virtual TObjetSerialisable* InstancierObjet(bool ALibererAutomatiquement) = 0;

protected:
  ~IInstanciateurObjetSerialisable() = default;
};

class TInstanciateurObjetSerialisable final
    : public TImplemente<TCustomInstanciateur, IInstanciateurObjetSerialisable> {
  NORVIK_CLASSE(TInstanciateurObjetSerialisable, TCustomInstanciateur);

  TInstanciateurObjetSerialisable(TClass AClasse, TFabriqueObjetSerialisable AFabrique)
      : TImplemente(AClasse), FFabrique(AFabrique) {}

  // Without automatic freeing.
  TObject* Instancier() override;
  TObjetSerialisable* InstancierObjet(bool ALibererAutomatiquement) override;

private:
  TFabriqueObjetSerialisable FFabrique;
};

// Converts to bool only, so that a constructor taking a number is not mistaken for one taking the choice.
struct TChoixLiberation {
  template <std::same_as<bool> B>
  operator B() const noexcept;
};

// What the factory of a serialisable class C creates: C(ALibererAutomatiquement), or C() for a class whose
// freeing is fixed, which has no constructor taking the choice.
template <class C>
C* CreerPourFabrique(bool ALibererAutomatiquement) {
  if constexpr (requires { ::new (static_cast<void*>(nullptr)) C(TChoixLiberation{}); })
    return Creer<C>(ALibererAutomatiquement);
  else
    return Creer<C>();
}

// In the body of a serialisable class C derived from P: its class reference, its factory (CreerPourFabrique)
// and its meta-information. A class created differently declares its own static
// DeclarerInstanciateurs(meta-information, class, factory).
#define NORVIK_CLASSE_SERIALISABLE(C, P)                                                                              \
  NORVIK_CLASSE(C, P);                                                                                                \
  static IRef<IMetaInfoClasse> DeclarerMetaInfoClasse() {                                                             \
    return TObjetSerialisable::DeclarerMetaInfo(&Classe, [](const IRef<IMetaInfoClasse>& AMetaInfo) {                 \
      C::DeclarerInstanciateurs(AMetaInfo, &Classe,                                                                   \
                                [](bool ALiberer) -> TObjetSerialisable* { return CreerPourFabrique<C>(ALiberer); }); \
    });                                                                                                               \
  }                                                                                                                   \
  IRef<IMetaInfoClasse> GetMetaInfoClasse() override { return DeclarerMetaInfoClasse(); }

// In the body of a class that writes and reads itself in every form: the overrides of IFSTout,
// IFSSerialisationGeneriqueV1 and IFSPourTrace.
#define NORVIK_SERIALISATION_GENERIQUE_ET_TRACE                                                \
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;     \
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;   \
  void SerialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;   \
  void DeserialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override; \
  void EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override

class TObjetSerialisable : public TImplemente<TObjetInterfacable, IFSTout, IAvecMetaInfoClasse> {
  NORVIK_CLASSE_SERIALISABLE(TObjetSerialisable, TObjetInterfacable);

  explicit TObjetSerialisable(bool ALibererAutomatiquement) : TImplemente(ALibererAutomatiquement) {}

  // Empty here; a descendant calls the inherited one first, so that the base classes' data come first.
  void Serialiser(IFormatter&, TypeClasseFormatSerialisation) override {}
  void Deserialiser(IFormatter&, TypeClasseFormatSerialisation) override {}

  // Registers AFabrique under IInstanciateur (objects without automatic freeing) and under
  // IInstanciateurObjetSerialisable (the caller's choice).
  static void DeclarerInstanciateurs(const IRef<IMetaInfoClasse>& AMetaInfo, TClass AClasse,
                                     TFabriqueObjetSerialisable AFabrique);
  // AClasse's meta-information; ADeclarer runs on it once, while it has no IInstanciateur.
  static IRef<IMetaInfoClasse> DeclarerMetaInfo(TClass AClasse,
                                                void (*ADeclarer)(const IRef<IMetaInfoClasse>& AMetaInfo));

protected:
  ~TObjetSerialisable() override = default;
};

// The formats' interfaces, known by name to the registry.
void DeclarerMetaInfosFormatSerialisation();
