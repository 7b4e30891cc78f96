#pragma once
// Serialisers of records and arrays: their parts are described by parameter descriptions (the fields, or
// the element and its position) whose serialisers do the work. Built from a C++ type they know how to
// build, copy and walk its values; read from a peer they only describe.

#include "objets/invocation/InfoServiceInvocable.h"

inline constexpr TChaineRessource RS_EnregistrementSansChamp{
    u"Sérialiseur d'enregistrement sans champ : sa disposition n'a pas de sens, il est refusé",
    u"RS_EnregistrementSansChamp"};
inline constexpr TChaineRessource RS_TailleComposeTropGrande{
    u"Sérialiseur %s : taille nominale %d trop grande (au plus 16 Mio)", u"RS_TailleComposeTropGrande"};

struct ISerialisateurAvecSousParametres : IInterface {
  static constexpr TGUID IID = TGUID::De("{1813DCA9-0DCF-4B26-9565-28A6EE57BDB8}");
  virtual const TListeInfoParametres& GetSousParametres() = 0;

protected:
  ~ISerialisateurAvecSousParametres() = default;
};

class TSerialisateurParametreRecord final
    : public TImplemente<TSerialisateurParametre, ISerialisateurAvecSousParametres> {
  NORVIK_CLASSE_SERIALISABLE(TSerialisateurParametreRecord, TSerialisateurParametre);

  // A serialiser always frees itself at its last release.
  TSerialisateurParametreRecord() = default;
  // For a C++ record of operations AOperations; fields are added, then laid out with Disposer.
  explicit TSerialisateurParametreRecord(const TOperationsValeur* AOperations) : FOperations(AOperations) {}

  void AjouterChamp(const QString& ANom, const IRef<ISerialisateurParametre>& ASerialisateur, std::size_t ADecalageCpp);
  // Offsets, Taille and Alignement of the fields, packed or aligned; a record without fields is refused.
  void Disposer(bool APacked);
  const TListeInfoParametres& GetSousParametres() override { return FInfoChamps; }

  TConteneurParametre* CreerConteneur(const QString& ANom) override;
  void LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer) override;
  NORVIK_SERIALISATEUR_VALEURS;
  Integer Taille() override { return FTaille; }
  Integer Alignement() override { return FAlignement; }
  bool EstTypeGere() override;

  NORVIK_SERIALISATION_GENERIQUE_ET_TRACE;

private:
  const TOperationsValeur* FOperations = nullptr;
  bool FPacked = false;
  TListeInfoParametres FInfoChamps;
  Integer FTaille = 0;
  Integer FAlignement = 1;
};

// How to walk the C++ value of an array: its length, its elements and, for a dynamic array, its resizing.
struct TOperationsTableau {
  qsizetype (*Longueur)(const void* ATableau);
  const void* (*ElementLu)(const void* ATableau, qsizetype AIndice);
  void* (*ElementEcrit)(void* ATableau, qsizetype AIndice);
  void (*Redimensionner)(void* ATableau, qsizetype ALongueur);
};

// The C++ value of an open-array parameter: its first element and its high bound (-1 when empty).
struct TTableauOuvert {
  const void* Premier = nullptr;
  Integer Haut = -1;
};

class TSerialisateurParametreTableau : public TImplemente<TSerialisateurParametre, ISerialisateurAvecSousParametres> {
  NORVIK_CLASSE(TSerialisateurParametreTableau, TSerialisateurParametre);

  // Goes through the compatibility test of the element sub-parameter.
  void SetSerialisateurElements(const IRef<ISerialisateurParametre>& ASerialisateur);
  const TListeInfoParametres& GetSousParametres() override { return FSousParametres; }
  TInfoParametreServiceInvocable& Elements() const { return *FSousParametres[0]; }

  TConteneurParametre* CreerConteneur(const QString& ANom) override;
  void LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer) override;

  NORVIK_SERIALISATION_GENERIQUE_ET_TRACE;

protected:
  // AOperations (the array's C++ value) and ATailleElementCpp are nil and 0 for a description read.
  TSerialisateurParametreTableau(const TOperationsValeur* AOperations, std::size_t ATailleElementCpp);

  // ANombre elements from the one at AElements, through the element container of AConteneur.
  void EcrireElements(TConteneurParametre& AConteneur, const void* AElements, Int64 ANombre, IFormatter& AFormateur,
                      TypeClasseFormatSerialisation AFormat, bool AEnPlace);
  void LireElements(TConteneurParametre& AConteneur, void* AElements, Int64 ANombre, IFormatter& AFormateur,
                    TypeClasseFormatSerialisation AFormat, bool AEnPlace);
  // Refuses a count whose elements would exceed four times the stream, before anything is allocated.
  void VerifierNombreLu(Int64 ANombre, IFormatter& AFormateur);
  const void* Element(const void* AElements, Int64 AIndice) const {
    return static_cast<const Byte*>(AElements) + static_cast<std::size_t>(AIndice) * FTailleElementCpp;
  }
  void* Element(void* AElements, Int64 AIndice) const {
    return static_cast<Byte*>(AElements) + static_cast<std::size_t>(AIndice) * FTailleElementCpp;
  }

  TListeInfoParametres FSousParametres;
  const TOperationsValeur* FOperations;
  std::size_t FTailleElementCpp;
};

// A QList or QByteArray; empty travels as the count 0.
class TSerialisateurParametreTableauDynamique final : public TSerialisateurParametreTableau {
  NORVIK_CLASSE_SERIALISABLE(TSerialisateurParametreTableauDynamique, TSerialisateurParametreTableau);

  // A serialiser always frees itself at its last release.
  TSerialisateurParametreTableauDynamique() : TSerialisateurParametreTableau(nullptr, 0) {}
  TSerialisateurParametreTableauDynamique(const TOperationsValeur* AOperations, const TOperationsTableau* ATableau,
                                          std::size_t ATailleElementCpp)
      : TSerialisateurParametreTableau(AOperations, ATailleElementCpp), FTableau(ATableau) {}

  NORVIK_SERIALISATEUR_VALEURS;
  Integer Taille() override { return 8; }
  bool EstTypeGere() override { return true; }

private:
  const TOperationsTableau* FTableau = nullptr;
};

// A const open array (std::span<const T>): elements read are kept by the container.
class TSerialisateurParametreTableauOuvert final : public TSerialisateurParametreTableau {
  NORVIK_CLASSE_SERIALISABLE(TSerialisateurParametreTableauOuvert, TSerialisateurParametreTableau);

  // A serialiser always frees itself at its last release.
  TSerialisateurParametreTableauOuvert() : TSerialisateurParametreTableau(nullptr, 0) {}
  explicit TSerialisateurParametreTableauOuvert(const TOperationsValeur* AOperationsElement)
      : TSerialisateurParametreTableau(OperationsDe<TTableauOuvert>(), AOperationsElement->Taille),
        FOperationsElement(AOperationsElement) {}

  NORVIK_SERIALISATEUR_VALEURS;
  Integer Taille() override { return 16; }
  Integer NombreEmplacements() override { return 2; }

private:
  const TOperationsValeur* FOperationsElement = nullptr;
};

// std::array<T, N> or T[N]: the elements alone, no count.
class TSerialisateurParametreTableauTailleFixe final : public TSerialisateurParametreTableau {
  NORVIK_CLASSE_SERIALISABLE(TSerialisateurParametreTableauTailleFixe, TSerialisateurParametreTableau);

  // A serialiser always frees itself at its last release.
  TSerialisateurParametreTableauTailleFixe() : TSerialisateurParametreTableau(nullptr, 0) {}
  TSerialisateurParametreTableauTailleFixe(Integer ANombreElements, const TOperationsValeur* AOperations,
                                           std::size_t ATailleElementCpp)
      : TSerialisateurParametreTableau(AOperations, ATailleElementCpp), FNombreElements(ANombreElements) {}

  Integer NombreElements() const { return FNombreElements; }
  NORVIK_SERIALISATEUR_VALEURS;
  Integer Taille() override;
  Integer Alignement() override { return Elements().Alignement(); }

  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
  Integer FNombreElements = 0;
};
