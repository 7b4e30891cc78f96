#pragma once
// Option wrappers bound by type information: every field of the record that carries DeclOption is an
// option, at the path of its field names joined by "."; nested records only group options. Booleans,
// Integer, Cardinal, 64-bit integers, strings, floats (as TDateTime), one-byte enumerations and sets (by
// their stored bytes) are options; other kinds are skipped.

#include "objets/metainfo/DescriptionTypes.h"
#include "objets/options/OptionsWrapper.h"

class TOptionsWrapperTypeInfo : public TOptionsWrapper {
  NORVIK_CLASSE(TOptionsWrapperTypeInfo, TOptionsWrapper);

  struct TypeInfoOpt {
    String Path;
    String Description;
    std::size_t Offset;
    Integer Taille;
    PTypeInfo Type;
  };

  void DeclarerOptions(bool ARelire) override;
  const QList<TypeInfoOpt>& Options() const { return FOptions; }

protected:
  // ARecord and ADefauts outlive the wrapper (ADefauts is the descendant's own copy).
  TOptionsWrapperTypeInfo(PTypeInfo ATypeRecord, void* ARecord, void* ADefauts);
  // Every option of the record to zero, empty or false.
  void RemettreAZero();

private:
  void Collecter(PTypeInfo ATypeRecord, const String& APrefixe, std::size_t ABase);

  void* FRecord;
  void* FDefauts;
  QList<TypeInfoOpt> FOptions;
};

template <class T>
class TOptionsWrapperRTTI : public TOptionsWrapperTypeInfo {
  NORVIK_CLASSE(TOptionsWrapperRTTI, TOptionsWrapperTypeInfo);

protected:
  TOptionsWrapperRTTI(T* ARecord, const T& ADefauts)
      : TOptionsWrapperTypeInfo(TypeInfo<T>(), ARecord, &FDefautsRecord), FDefautsRecord(ADefauts) {}

private:
  // Initialised after the base, which only keeps its address.
  T FDefautsRecord;
};
