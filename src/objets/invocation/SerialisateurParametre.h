#pragma once
// Parameter serialisers: each knows one kind of value of a remote call (its nominal size in the call
// frame, how to hold, copy, release, write and read it) and writes its own settings, since serialisers
// travel inside service descriptions. Serialisers are created with automatic freeing and shared through
// ISerialisateurParametre references; they never change once their settings are set or read.
//
// This unit holds the contract, the base class and the serialisers of single values; records and arrays
// are in SerialisateurParametreCompose.h.

#include "objets/invocation/ConteneurParametre.h"
#include "objets/serialisation/FormatSerialisation.h"

inline constexpr TChaineRessource RS_SerialisateursIncompatibles{
    u"Les types sérialisateurs de paramètres sont incompatibles.", u"RS_SerialisateursIncompatibles"};
inline constexpr TChaineRessource RS_SerialisateurSansTypeCpp{
    u"Le sérialisateur de paramètre %s ne connaît pas le type C++ de ses valeurs : une description reçue d'un "
    u"pair ne sert qu'à être comparée avec la nôtre",
    u"RS_SerialisateurSansTypeCpp"};
inline constexpr TChaineRessource RS_ObjetDeClasseInattendue{
    u"Paramètre %s : objet de classe %s reçu, un objet de classe %s était attendu", u"RS_ObjetDeClasseInattendue"};
inline constexpr TChaineRessource RS_SansContexteSerialisation{
    u"Paramètre %s : le formateur n'a pas de contexte de sérialisation, il en faut un qui donne l'interlocuteur",
    u"RS_SansContexteSerialisation"};

struct ISerialisateurParametre : IInterface {
  static constexpr TGUID IID = TGUID::De("{BAC53061-D6D5-4963-857D-48129418906F}");

  // A new container named ANom with storage for one value; given back through LibererConteneur.
  virtual TConteneurParametre* CreerConteneur(const QString& ANom) = 0;
  // Clears the container's value (EffacerValeur with ALiberer), then frees it.
  virtual void LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer) = 0;
  // ALiberer says whether the value formerly at ADestination is released.
  virtual void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) = 0;
  virtual void EffacerValeur(void* AAdresse, bool ALiberer) = 0;
  // AEnPlace: only the content of an object already held travels, and is read into it.
  virtual void SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                TypeClasseFormatSerialisation AFormat, bool AEnPlace) = 0;
  virtual void DeserialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                  TypeClasseFormatSerialisation AFormat, bool AEnPlace) = 0;
  // Nominal bytes of the value in a call frame or a record.
  virtual Integer Taille() = 0;
  virtual Integer Alignement() = 0;
  // The value holds references that need releasing.
  virtual bool EstTypeGere() = 0;
  // The value travels in a floating-point register.
  virtual bool EstFlottant() = 0;
  // Register positions taken.
  virtual Integer NombreEmplacements() = 0;
  virtual void Reserve() = 0;
  virtual bool EstCompatibleAvec(ISerialisateurParametre* AAutre) = 0;

protected:
  ~ISerialisateurParametre() = default;
};

// In the body of a serialiser that handles its own values: the overrides that copy, clear, write and read one.
#define NORVIK_SERIALISATEUR_VALEURS                                                    \
  void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) override;   \
  void EffacerValeur(void* AAdresse, bool ALiberer) override;                           \
  void SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,        \
                        TypeClasseFormatSerialisation AFormat, bool AEnPlace) override; \
  void DeserialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,      \
                          TypeClasseFormatSerialisation AFormat, bool AEnPlace) override

class TSerialisateurParametre
    : public TImplemente<TObjetSerialisable, ISerialisateurParametre, IFSPourTrace, IFSSerialisationGeneriqueV1> {
  NORVIK_CLASSE(TSerialisateurParametre, TObjetSerialisable);

  void LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer) override;
  Integer Alignement() override { return 8; }
  bool EstTypeGere() override { return false; }
  bool EstFlottant() override { return false; }
  Integer NombreEmplacements() override { return 1; }
  void Reserve() override {}
  // Same Taille and Alignement.
  bool EstCompatibleAvec(ISerialisateurParametre* AAutre) override;

  // "Classe", then the descendants' settings.
  void EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  // As the IFSTout form unless a descendant says otherwise.
  void SerialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override {
    Serialiser(AFormateur, AFormat);
  }
  void DeserialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override {
    Deserialiser(AFormateur, AFormat);
  }

protected:
  // Always with automatic freeing: serialisers live as long as the descriptions that share them.
  TSerialisateurParametre() : TImplemente(true) {}
  ~TSerialisateurParametre() override = default;
};

// Integers, characters, enumerations and sets: TailleUtile bytes copied as they are in memory.
class TSerialisateurParametreRaw : public TSerialisateurParametre {
  NORVIK_CLASSE_SERIALISABLE(TSerialisateurParametreRaw, TSerialisateurParametre);

  // A serialiser always frees itself at its last release.
  TSerialisateurParametreRaw() = default;
  // AAlignement -1 means ATailleUtile; ATailleCpp is the size of the C++ value (0: Taille), which may
  // hold more than the bytes that travel.
  TSerialisateurParametreRaw(Integer ATailleUtile, Integer AAlignement, std::size_t ATailleCpp = 0);

  TConteneurParametre* CreerConteneur(const QString& ANom) override;
  NORVIK_SERIALISATEUR_VALEURS;
  // TailleUtile raised to the next power of two below 8.
  Integer Taille() override { return FTaille; }
  Integer Alignement() override { return FAlignement; }
  Integer TailleUtile() const { return FTailleUtile; }

  NORVIK_SERIALISATION_GENERIQUE_ET_TRACE;

protected:
  void SetTailleUtile(Integer ATailleUtile, Integer AAlignement);

private:
  std::size_t TailleCpp() const { return FTailleCpp ? FTailleCpp : static_cast<std::size_t>(FTaille); }

  Integer FTailleUtile = 0;
  Integer FTaille = 0;
  Integer FAlignement = 0;
  std::size_t FTailleCpp = 0;
};

// Single (4) and Double or TDateTime (8).
class TSerialisateurParametreFlottant final : public TSerialisateurParametreRaw {
  NORVIK_CLASSE_SERIALISABLE(TSerialisateurParametreFlottant, TSerialisateurParametreRaw);

  TSerialisateurParametreFlottant() = default;
  explicit TSerialisateurParametreFlottant(Integer ATaille) : TSerialisateurParametreRaw(ATaille, -1) {}
  bool EstFlottant() override { return true; }
};

enum class TypeGenreConversionTickCountRel : Byte { gctTickCountAbsolu, gctRelatifAMaintenant };

// A 64-bit tick count, sent as UTC milliseconds or as a distance from the writer's clock.
class TSerialisateurParametreTickCountRel final : public TSerialisateurParametreRaw {
  NORVIK_CLASSE_SERIALISABLE(TSerialisateurParametreTickCountRel, TSerialisateurParametreRaw);

  TSerialisateurParametreTickCountRel() = default;
  // APrecision in milliseconds, 0 for none.
  TSerialisateurParametreTickCountRel(TypeGenreConversionTickCountRel AGenre, Int64 APrecision)
      : TSerialisateurParametreRaw(8, -1), FGenre(AGenre), FPrecision(APrecision) {}

  void SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat,
                        bool AEnPlace) override;
  void DeserialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                          TypeClasseFormatSerialisation AFormat, bool AEnPlace) override;
  // Only another tick-count serialiser.
  bool EstCompatibleAvec(ISerialisateurParametre* AAutre) override;
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
  TypeGenreConversionTickCountRel FGenre = TypeGenreConversionTickCountRel::gctTickCountAbsolu;
  Int64 FPrecision = 0;
};

class TSerialisateurParametreString final : public TSerialisateurParametre {
  NORVIK_CLASSE_SERIALISABLE(TSerialisateurParametreString, TSerialisateurParametre);

  // A serialiser always frees itself at its last release.
  TSerialisateurParametreString() = default;

  TConteneurParametre* CreerConteneur(const QString& ANom) override;
  NORVIK_SERIALISATEUR_VALEURS;
  Integer Taille() override { return 8; }
  bool EstTypeGere() override { return true; }
};

struct ISerialisateurParametreInterface : IInterface {
  static constexpr TGUID IID = TGUID::De("{19FC36D6-8795-4997-961C-42103E004649}");
  virtual TGUID GetGuid() = 0;

protected:
  ~ISerialisateurParametreInterface() = default;
};

// An interface of GUID Guid; the container holds it as IRef<IInterface> (the pointer of that interface).
class TSerialisateurParametreInterface : public TImplemente<TSerialisateurParametre, ISerialisateurParametreInterface> {
  NORVIK_CLASSE_SERIALISABLE(TSerialisateurParametreInterface, TSerialisateurParametre);

  // A serialiser always frees itself at its last release.
  TSerialisateurParametreInterface() = default;
  explicit TSerialisateurParametreInterface(const TGUID& AGuid) : FGuid(AGuid) {}

  TGUID GetGuid() override { return FGuid; }
  TConteneurParametre* CreerConteneur(const QString& ANom) override;
  NORVIK_SERIALISATEUR_VALEURS;
  Integer Taille() override { return 8; }
  bool EstTypeGere() override { return true; }
  // A serialiser of the same class and GUID: a callback never matches a plain interface.
  bool EstCompatibleAvec(ISerialisateurParametre* AAutre) override;

  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  // The value in a container of this serialiser.
  static IRef<IInterface>& InterfaceEn(void* AAdresse) { return *static_cast<IRef<IInterface>*>(AAdresse); }

private:
  TGUID FGuid;
};

// An object held as TObject*; an object passed by value goes to the callee and its content comes back.
class TSerialisateurParametreObject final : public TSerialisateurParametre {
  NORVIK_CLASSE_SERIALISABLE(TSerialisateurParametreObject, TSerialisateurParametre);

  // A serialiser always frees itself at its last release.
  TSerialisateurParametreObject() = default;

  TConteneurParametre* CreerConteneur(const QString& ANom) override;
  NORVIK_SERIALISATEUR_VALEURS;
  Integer Taille() override { return 8; }
};

// Writes AEcrire's content inside an element named ANom (trace forms).
template <class F>
void EcrireElement(IFormatter& AFormateur, const QString& ANom, F&& AEcrire) {
  AFormateur.EcrireDebutElement(ANom);
  AEcrire();
  AFormateur.EcrireFinElement();
}
