#include "objets/options/OptionsWrapperRTTI.h"

#include "plateforme/DateHeure.h"

#include <cstring>

namespace {

bool MemeNom(PTypeInfo AType, const char* ANom) { return std::strcmp(AType->Nom, ANom) == 0; }

}  // namespace

TOptionsWrapperTypeInfo::TOptionsWrapperTypeInfo(PTypeInfo ATypeRecord, void* ARecord, void* ADefauts)
    : FRecord(ARecord), FDefauts(ADefauts) {
  if (ATypeRecord->Attributs.NomOptions) SetNom(ATypeRecord->Attributs.NomOptions->Description());
  Collecter(ATypeRecord, {}, 0);
}

void TOptionsWrapperTypeInfo::Collecter(PTypeInfo ATypeRecord, const String& APrefixe, std::size_t ABase) {
  for (const TChampType& LChamp : ATypeRecord->Champs) {
    if (!LChamp.Type) continue;
    const String LPath = APrefixe + String::fromUtf8(LChamp.Nom);
    if (LChamp.Option) {
      const Integer LTaille = LChamp.Type->Kind == TTypeKind::tkSet ? LChamp.Type->TailleNominale
                                                                    : Integer(LChamp.Type->Taille);
      FOptions.append({LPath, LChamp.Option->Description(), ABase + LChamp.Offset, LTaille, LChamp.Type});
    }
    if (LChamp.Type->Kind == TTypeKind::tkRecord) Collecter(LChamp.Type, LPath + u'.', ABase + LChamp.Offset);
  }
}

void TOptionsWrapperTypeInfo::DeclarerOptions(bool ARelire) {
  for (const TypeInfoOpt& LOption : FOptions) {
    void* const LValeur = static_cast<char*>(FRecord) + LOption.Offset;
    void* const LDefaut = static_cast<char*>(FDefauts) + LOption.Offset;
    const auto Lier = [&]<class T>(T*) {
      DeclarerOption(LOption.Path, *static_cast<T*>(LValeur), *static_cast<T*>(LDefaut), LOption.Description, ARelire);
    };
    const PTypeInfo LType = LOption.Type;
    if (MemeNom(LType, "Boolean"))
      Lier(static_cast<bool*>(nullptr));
    else if (MemeNom(LType, "Cardinal"))
      Lier(static_cast<Cardinal*>(nullptr));
    else if (MemeNom(LType, "Integer"))
      Lier(static_cast<Integer*>(nullptr));
    else if (MemeNom(LType, "string"))
      Lier(static_cast<String*>(nullptr));
    else if (LType->Kind == TTypeKind::tkEnumeration && LType->Taille == 1)
      DeclarerOptionEnum(LOption.Path, *static_cast<Byte*>(LValeur), *static_cast<Byte*>(LDefaut), LOption.Description,
                         LType, ARelire);
    else if (LType->Kind == TTypeKind::tkSet)
      DeclarerOptionSet(LOption.Path, LValeur, LDefaut, LOption.Description, LType, ARelire);
    else if (LType->Kind == TTypeKind::tkInt64)
      Lier(static_cast<Int64*>(nullptr));
    else if (MemeNom(LType, "TDateTime"))
      Lier(static_cast<TDateTime*>(nullptr));
    else if (MemeNom(LType, "Double")) {
      // Floats are options of TDateTime kind.
      TDateTime LDate(*static_cast<double*>(LValeur));
      TDateTime LDateDefaut(*static_cast<double*>(LDefaut));
      DeclarerOption(LOption.Path, LDate, LDateDefaut, LOption.Description, ARelire);
      *static_cast<double*>(LValeur) = LDate.Valeur();
    }
  }
}

void TOptionsWrapperTypeInfo::RemettreAZero() {
  for (const TypeInfoOpt& LOption : FOptions) {
    void* const LValeur = static_cast<char*>(FRecord) + LOption.Offset;
    if (MemeNom(LOption.Type, "string"))
      static_cast<String*>(LValeur)->clear();
    else if (LOption.Type->Kind != TTypeKind::tkRecord)
      std::memset(LValeur, 0, LOption.Type->Taille);
  }
}
