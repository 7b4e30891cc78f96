/*
 * Turns a record's type information into a flat list of options once, at construction, and works
 * from that list afterwards. Each entry holds a path, a description, a type and an offset from the
 * start of the outermost record. DeclarerOptions and RemettreAZero add that offset to a base
 * pointer and choose the C++ type from the name or kind of the entry's type. The same offset
 * serves the record and its defaults, so both must have the layout of the described type.
 */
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
  for (const TChampType& Champ : ATypeRecord->Champs) {
    // A field without type information can be neither an option nor a group of options.
    if (!Champ.Type) continue;
    const String Path = APrefixe + String::fromUtf8(Champ.Nom);
    if (Champ.Option) {
      const Integer Taille = Champ.Type->Kind == TTypeKind::tkSet ? Champ.Type->TailleNominale
                                                                  : Integer(Champ.Type->Taille);
      FOptions.append({Path, Champ.Option->Description(), ABase + Champ.Offset, Taille, Champ.Type});
    }
    // Offsets add up from the outermost record: a nested record at 16 with a field at 8 gives 24.
    if (Champ.Type->Kind == TTypeKind::tkRecord) Collecter(Champ.Type, Path + u'.', ABase + Champ.Offset);
  }
}

void TOptionsWrapperTypeInfo::DeclarerOptions(bool ARelire) {
  for (const TypeInfoOpt& LOption : FOptions) {
    void* const LValeur = static_cast<char*>(FRecord) + LOption.Offset;
    void* const LDefaut = static_cast<char*>(FDefauts) + LOption.Offset;
    // The pointer given to Lier only carries the type T and is never dereferenced.
    const auto Lier = [&]<class T>(T*) {
      DeclarerOption(LOption.Path, *static_cast<T*>(LValeur), *static_cast<T*>(LDefaut), LOption.Description, ARelire);
    };
    const PTypeInfo Type = LOption.Type;
    if (MemeNom(Type, "Boolean"))
      Lier(static_cast<bool*>(nullptr));
    else if (MemeNom(Type, "Cardinal"))
      Lier(static_cast<Cardinal*>(nullptr));
    else if (MemeNom(Type, "Integer"))
      Lier(static_cast<Integer*>(nullptr));
    else if (MemeNom(Type, "string"))
      Lier(static_cast<String*>(nullptr));
    else if (Type->Kind == TTypeKind::tkEnumeration && Type->Taille == 1)
      DeclarerOptionEnum(LOption.Path, *static_cast<Byte*>(LValeur), *static_cast<Byte*>(LDefaut), LOption.Description,
                         Type, ARelire);
    else if (Type->Kind == TTypeKind::tkSet)
      DeclarerOptionSet(LOption.Path, LValeur, LDefaut, LOption.Description, Type, ARelire);
    else if (Type->Kind == TTypeKind::tkInt64)
      Lier(static_cast<Int64*>(nullptr));
    else if (MemeNom(Type, "TDateTime"))
      Lier(static_cast<TDateTime*>(nullptr));
    else if (MemeNom(Type, "Double")) {
      // Floats are options of TDateTime kind.
      TDateTime Date(*static_cast<double*>(LValeur));
      TDateTime DateDefaut(*static_cast<double*>(LDefaut));
      // The declaration works on a local copy, so a value it reads reaches the record only through
      // the write-back below.
      DeclarerOption(LOption.Path, Date, DateDefaut, LOption.Description, ARelire);
      *static_cast<double*>(LValeur) = Date.Valeur();
    }
  }
}

void TOptionsWrapperTypeInfo::RemettreAZero() {
  for (const TypeInfoOpt& Option : FOptions) {
    void* const LValeur = static_cast<char*>(FRecord) + Option.Offset;
    // A string owns a buffer and is cleared as an object, not overwritten with zero bytes. A
    // record entry is passed over, as the option fields inside it have entries of their own.
    if (MemeNom(Option.Type, "string"))
      static_cast<String*>(LValeur)->clear();
    else if (Option.Type->Kind != TTypeKind::tkRecord)
      std::memset(LValeur, 0, Option.Type->Taille);
  }
}
