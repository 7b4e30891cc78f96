/*
 * Flattens a record type into a list of field descriptions, then uses them to print, read, write
 * and compare records given only by address. CreerInfosChamps runs the walker, which adds each
 * description to a TInfosChamps; that object owns them and finds them by lower-cased name. Each
 * description looks up its comparer, serialiser and text representation when it is built.
 * TComparateurChamps turns field names or descriptions into an ordered list of comparison steps,
 * keeping raw pointers to the descriptions.
 */
#include "objets/metainfo/ChampsRTTI.h"

#include "noyau/conteneurs/Comparaisons.h"
#include "objets/metainfo/BaseStringRepr.h"
#include "objets/metainfo/DescriptionTypes.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Format.h"
#include "plateforme/Locale.h"
#include "plateforme/Nombres.h"

#include <cstring>

namespace {

// The name put in the message is the one left after the "!" and "^" marks are removed.
constexpr TChaineRessource SChampInexistant{
    u"Erreur lors de la création de l'index : Champ \"%s\" inexistant ou infos RTTI non renseignées ! : ",
    u"SChampInexistant"};
constexpr TChaineRessource SPasDeComparateur{
    u"Erreur lors de la création de l'index : pas de comparateur pour le champ \"%s\"", u"SPasDeComparateur"};
constexpr TChaineRessource SChampEnDouble{
    u"Description des champs : le champ \"%s\" figure deux fois (les noms ne diffèrent que par la casse)",
    u"SChampEnDouble"};
// Returned as the field's text, never thrown, so one unreadable field does not stop a whole list
// from being shown.
constexpr TChaineRessource SContenuInvalide{u"<Invalide, exception dans TInfoChamp.StrContenuChamp>",
                                            u"SContenuInvalide"};

// Reduces the result to -1, 0 or 1, as the TBaseComparer functions do. ComparerArticles may negate
// it, which is valid for these three values but would overflow for the smallest Integer.
Integer ComparerTexteSansCasseNiAccents(const void* A, const void* B) {
  const Integer LResultat =
      ComparerChainesSansCasseNiAccents(*static_cast<const QString*>(A), *static_cast<const QString*>(B));
  return LResultat < 0 ? -1 : (LResultat > 0 ? 1 : 0);
}

// Goes through char so that the offset counts bytes.
const void* Decaler(const void* AAdresse, qsizetype AOctets) { return static_cast<const char*>(AAdresse) + AOctets; }

// Declared ahead because TexteElements and TexteValeur call each other for arrays of arrays.
String TexteValeur(PTypeInfo AType, const void* AValeur);

// The caller supplies a function from index to address, so fixed and dynamic arrays share this
// code. No elements gives "[]".
String TexteElements(PTypeInfo AElement, qsizetype ANombre, const auto& AAdresseElement) {
  QStringList Textes;
  for (qsizetype I = 0; I < ANombre; ++I)
    Textes.append(TexteValeur(AElement, AAdresseElement(I)));
  return u'[' + Textes.join(u',') + u']';
}

// A set without member type lists the ordinals of its bits from 0.
String TexteEnsemble(PTypeInfo AType, const void* AValeur) {
  const PTypeInfo LElement = AType->TypeElement;
  const Int64 Min = LElement ? LElement->MinValue : 0;
  // Without a member type the size sets the limit: 4 bytes give ordinals 0 to 31.
  const Int64 Max = LElement ? LElement->MaxValue : 8 * Int64{AType->TailleNominale} - 1;
  // Storage starts at the byte that holds the lowest ordinal, so Min is rounded down to a multiple
  // of 8. With Min = 10 the shift is 8: ordinal 10 is bit 2 of byte 0, and ordinal 17 is bit 1 of
  // byte 1.
  const Int64 Decalage = Min / 8 * 8;
  const auto* Octets = static_cast<const Byte*>(AValeur);
  QStringList Membres;
  for (Int64 Ordinal = Min; Ordinal <= Max; ++Ordinal) {
    const Int64 Bit = Ordinal - Decalage;
    if ((Octets[Bit / 8] >> (Bit % 8)) & 1)
      Membres.append(KindDe(LElement) == TTypeKind::tkEnumeration ? NomEnum(LElement, Ordinal) : IntToStr(Ordinal));
  }
  return u'[' + Membres.join(u',') + u']';
}

String TexteReel(PTypeInfo AType, const void* AValeur) {
  // Must come before the tests by width, which would print the date as a plain number.
  if (AType == TypeInfo<TDateTime>()) return DateTimeToStr(*static_cast<const TDateTime*>(AValeur));
  if (AType->TypeReel == TFloatType::ftSingle) return FloatToStr(*static_cast<const float*>(AValeur));
  return FloatToStr(*static_cast<const double*>(AValeur));
}

// The text of a value, as the platform's value holder gives it; arrays as "[a,b]".
String TexteValeur(PTypeInfo AType, const void* AValeur) {
  switch (KindDe(AType)) {
  case TTypeKind::tkInteger: return IntToStr(LireOrdinal(AType, AValeur));
  case TTypeKind::tkEnumeration: return NomEnum(AType, LireOrdinal(AType, AValeur));
  // The ordinal is used directly as a UTF-16 unit, with no code page conversion.
  case TTypeKind::tkChar: return QString(QChar(static_cast<char16_t>(LireOrdinal(AType, AValeur))));
  case TTypeKind::tkWChar: return QString(*static_cast<const QChar*>(AValeur));
  case TTypeKind::tkInt64:
    // A lower bound of 0 marks the unsigned type. Read as signed, 18446744073709551615 would print
    // as -1.
    if (AType->MinValue == 0) return QString::number(*static_cast<const UInt64*>(AValeur));
    return IntToStr(*static_cast<const Int64*>(AValeur));
  case TTypeKind::tkFloat: return TexteReel(AType, AValeur);
  case TTypeKind::tkUString: return *static_cast<const QString*>(AValeur);
  case TTypeKind::tkSet: return TexteEnsemble(AType, AValeur);
  case TTypeKind::tkArray:
    // Steps by Taille, as ParcourirElements does, and not by TailleNominale, which only describes
    // the field. With a Taille of 16, element 2 is 32 bytes in.
    return TexteElements(AType->TypeElement, AType->NombreElements, [&](qsizetype I) {
      return Decaler(AValeur, I * static_cast<qsizetype>(AType->TypeElement->Taille));
    });
  case TTypeKind::tkDynArray:
    // Length and element addresses come from the type description, so nothing here depends on how
    // the array is stored.
    return TexteElements(AType->TypeElement, AType->LongueurDyn(AValeur),
                         [&](qsizetype I) { return AType->ElementDyn(AValeur, I); });
  // A fixed text: the members of a nested record have descriptions of their own in a recursive
  // walk.
  case TTypeKind::tkRecord: return u"(record)"_s;
  case TTypeKind::tkUnknown: return u"(empty)"_s;
  default: return u"(inconnu)"_s;
  }
}

// One label for each position, in memory order. An index type with ordinals 2 to 4 gives three
// labels, the first being the name of ordinal 2; without an index type the labels count from 0.
QStringList LibellesPositions(PTypeInfo ATableau) {
  QStringList Libelles;
  if (const PTypeInfo LIndice = ATableau->TypeIndice)
    for (Int64 Ordinal = LIndice->MinValue; Ordinal <= LIndice->MaxValue; ++Ordinal)
      Libelles.append(NomEnum(LIndice, Ordinal));
  else
    for (Integer I = 0; I < ATableau->NombreElements; ++I)
      Libelles.append(IntToStr(I));
  return Libelles;
}

// Suffix for the names of a non-recursive walk: "[10]" for ten fixed elements, "[Dyn(4)]" for a
// dynamic array of 4-byte elements, with -1 when the element type is unknown, and nothing for
// other kinds.
String Decoration(PTypeInfo AType) {
  if (KindDe(AType) == TTypeKind::tkArray) return Format(u"[%d]"_s, {AType->NombreElements});
  if (KindDe(AType) == TTypeKind::tkDynArray)
    return Format(u"[Dyn(%d)]"_s, {AType->TypeElement ? AType->TypeElement->TailleNominale : -1});
  return {};
}

bool EstTableauOctets(PTypeInfo AType) {
  return KindDe(AType) == TTypeKind::tkDynArray && KindDe(AType->TypeElement) == TTypeKind::tkInteger &&
         AType->TypeElement->TailleNominale == 1;
}

// Walks a type depth first and adds what it finds to FInfos, which is held by reference and must
// outlive the walk.
class TParcoursChamps {
public:
  TParcoursChamps(TInfosChamps& AInfos, bool ARecursif) : FInfos(AInfos), FRecursif(ARecursif) {}

  // APrefixe is empty at the top and ends with a dot below it; ABase is the offset of this record
  // from the outermost one. A field X at 4 inside Pos at 16 becomes "Pos.X" at 20. A type that is
  // not a record adds nothing, so ParcourirElements can call this for any element type.
  void Parcourir(PTypeInfo AType, TInfoChamp* AParent, const String& APrefixe, Integer ABase) {
    if (KindDe(AType) != TTypeKind::tkRecord) return;
    for (const TChampType& LChamp : AType->Champs) {
      const PTypeInfo Type = LChamp.Type;
      const String Nom = APrefixe + QString::fromUtf8(LChamp.Nom);
      const Integer Offset = ABase + static_cast<Integer>(LChamp.Offset);
      // The suffix becomes part of the name here, so a later lookup must include it, as in
      // "Notes[10]".
      if (!FRecursif) {
        if (KindDe(Type) != TTypeKind::tkArray || Type->NombreDimensions == 1)
          Ajouter(AParent, Nom + Decoration(Type), Offset, Type);
        continue;
      }
      // Added before its children, which need it as parent; the list therefore shows a record
      // ahead of its fields. In the branches below, a dynamic byte array receives the blob
      // comparer only if its type did not already supply one.
      TInfoChamp* Info = Ajouter(AParent, Nom, Offset, Type);
      if (KindDe(Type) == TTypeKind::tkRecord)
        Parcourir(Type, Info, Nom + u'.', Offset);
      else if (KindDe(Type) == TTypeKind::tkArray && Type->NombreDimensions == 1 && Type->TypeElement)
        ParcourirElements(Info, Type, Nom, Offset);
      else if (EstTableauOctets(Type) && !Info->Comparateur())
        Info->SetComparateur(ComparateurDeFonction(TBaseComparer::ComparerBlob));
    }
  }

private:
  // Adds one description per position, then the fields of elements that are records. For Tab at 8
  // with elements of 4 bytes, position 2 labelled "2" is "Tab[2]" at 16. The label count drives
  // the loop, so labels and elements match one to one.
  void ParcourirElements(TInfoChamp* ATableau, PTypeInfo AType, const String& ANom, Integer AOffset) {
    const QStringList Libelles = LibellesPositions(AType);
    ATableau->SetValeursEnum(Libelles);
    const PTypeInfo LElement = AType->TypeElement;
    for (qsizetype I = 0; I < Libelles.size(); ++I) {
      const String NomElement = ANom + u'[' + Libelles[I] + u']';
      const Integer OffsetElement = AOffset + static_cast<Integer>(I * static_cast<qsizetype>(LElement->Taille));
      TInfoChamp* Info = Ajouter(ATableau, NomElement, OffsetElement, LElement);
      Parcourir(LElement, Info, NomElement + u'.', OffsetElement);
    }
  }

  // Returns a pointer to a description owned by FInfos, for use as a parent. A duplicate name
  // raises from here and ends the walk.
  TInfoChamp* Ajouter(TInfoChamp* AParent, const String& ANom, Integer AOffset, PTypeInfo AType) {
    return FInfos.Ajouter(
        std::make_unique<TInfoChamp>(AParent, ANom, AOffset, AType ? AType->TailleNominale : -1, AType));
  }

  TInfosChamps& FInfos;
  bool FRecursif;
};

}  // namespace

// The three lookups run once per field, and their results may be nil. AParent is a plain pointer
// that must stay valid, since Parent_Has_Repr follows it later.
TInfoChamp::TInfoChamp(TInfoChamp* AParent, const String& ANom, Integer AOffset, Integer ASize, PTypeInfo ATypeInfo)
    : FNomChamp(ANom),
      FParent(AParent),
      FOffset(AOffset),
      FSize(ASize),
      FTypeInfo(ATypeInfo),
      FTypeKind(KindDe(ATypeInfo)),
      FComparateur(TInfosGlobalesComparateurs::GetInfo(ATypeInfo, ASize)),
      FSerialiseur(TInfosGlobalesSerialiseurs::GetInfo(ATypeInfo, ASize)),
      FStringRepr(TInfosGlobalesStringRepr::GetInfo(ATypeInfo, ASize)) {}

String TInfoChamp::ToString() const {
  return FNomChamp + u" @"_s + IntToStr(FOffset) + u" : "_s + NomTypeKind(FTypeKind);
}

QVariant TInfoChamp::GetValue(const void* AData) const {
  return FTypeInfo ? FTypeInfo->EnVariant(Adresse(AData)) : QVariant();
}

// A declared representation wins over the text by kind. The catch also covers exceptions raised by
// that representation.
String TInfoChamp::StrContenuChamp(const void* AData) const {
  try {
    if (FStringRepr) return FStringRepr->ToStringRepr(Adresse(AData));
    return TexteValeur(FTypeInfo, Adresse(AData));
  } catch (...) {
    return SContenuInvalide;
  }
}

// Record memory can hold an ordinal with no matching name: with a range of 0 to 3, a stored 7
// gives false.
bool TInfoChamp::CheckValue(const void* AData) const {
  if (FTypeKind != TTypeKind::tkEnumeration) return true;
  const Int64 Ordinal = LireOrdinal(FTypeInfo, Adresse(AData));
  return Ordinal >= FTypeInfo->MinValue && Ordinal <= FTypeInfo->MaxValue;
}

// The type is tested first, so the memory is read as bool only when it really holds one.
bool TInfoChamp::GetBoolean(const void* APourContenu) const {
  return FTypeInfo == TypeInfo<bool>() && *static_cast<const bool*>(Adresse(APourContenu));
}

void TInfoChamp::SetBoolean(void* APourContenu, bool ADeValeur) const {
  // Adresse returns a const pointer, but APourContenu came in writable, so removing the const is
  // valid.
  if (FTypeInfo == TypeInfo<bool>()) *static_cast<bool*>(const_cast<void*>(Adresse(APourContenu))) = ADeValeur;
}

// A result of 0 may be the stored value or a type mismatch; GetTypeInfo tells them apart.
Cardinal TInfoChamp::GetCardinal(const void* APourContenu) const {
  return FTypeInfo == TypeInfo<Cardinal>() ? *static_cast<const Cardinal*>(Adresse(APourContenu)) : 0;
}

void TInfoChamp::SetCardinal(void* APourContenu, Cardinal ADeValeur) const {
  if (FTypeInfo == TypeInfo<Cardinal>()) *static_cast<Cardinal*>(const_cast<void*>(Adresse(APourContenu))) = ADeValeur;
}

// Starts at the parent, so the field's own representation does not count.
bool TInfoChamp::Parent_Has_Repr() const {
  for (const TInfoChamp* Parent = FParent; Parent; Parent = Parent->FParent)
    if (Parent->FStringRepr) return true;
  return false;
}

// The duplicate test comes before any change, so a refused field leaves the list and the index as
// they were.
TInfoChamp* TInfosChamps::Ajouter(std::unique_ptr<TInfoChamp> AChamp) {
  const String LCle = TServiceLocale::Minuscules(AChamp->NomChamp());
  if (FChampsParNom.contains(LCle)) throw EListError(SChampEnDouble, {AChamp->NomChamp()});
  // The vector moves only the owning pointers when it grows, so addresses handed out as parents or
  // kept in the hash stay valid.
  TInfoChamp* const LChamp = FChamps.emplace_back(std::move(AChamp)).get();
  FChampsParNom.insert(LCle, LChamp);
  return LChamp;
}

// The name is lowered exactly as in Ajouter, or lookups would miss. An absent key yields the
// hash's default value, a null pointer.
TInfoChamp* TInfosChamps::GetInfoChamp(const TInfosChamps* AInfosChamps, const String& ANomChamp) {
  return AInfosChamps ? AInfosChamps->FChampsParNom.value(TServiceLocale::Minuscules(ANomChamp)) : nullptr;
}

// Walks the vector, not the hash, to keep the order in which fields were added.
QStringList TInfosChamps::GetNomChamps() const {
  QStringList Noms;
  for (const auto& LChamp : FChamps)
    Noms.append(LChamp->NomChamp());
  return Noms;
}

// Outside mfRaw, a record with a representation appears as one entry and everything beneath it is
// hidden, while a record without one is dropped in favour of its fields. Order is that of FChamps.
QList<TInfoChamp*> TInfosChamps::Filtrer(TypeModeFiltreChamps AFiltre) const {
  QList<TInfoChamp*> Champs;
  for (const auto& LChamp : FChamps)
    if (AFiltre == TypeModeFiltreChamps::mfRaw ||
        (!LChamp->Parent_Has_Repr() && (LChamp->StringRepr() || LChamp->TypeKind() != TTypeKind::tkRecord)))
      Champs.append(LChamp.get());
  return Champs;
}

// Gives the ToString form, with offset and kind, where GetNomChamps gives bare names.
QStringList TInfosChamps::NomsChamps(TypeModeFiltreChamps AFiltre) const {
  QStringList Noms;
  for (const TInfoChamp* LChamp : Filtrer(AFiltre))
    Noms.append(LChamp->ToString());
  return Noms;
}

// Entries line up by position with those of NomsChamps, GetValuesAffichables and ContenuInexistant
// when the same filter is used, so they can serve as matching columns.
QStringList TInfosChamps::StrContenuSimple(const void* AData, TypeModeFiltreChamps AFiltre) const {
  QStringList Contenus;
  for (const TInfoChamp* LChamp : Filtrer(AFiltre))
    Contenus.append(LChamp->StrContenuChamp(AData));
  return Contenus;
}

QList<TValueAffichable> TInfosChamps::GetValuesAffichables(const void* AData, TypeModeFiltreChamps AFiltre) const {
  QList<TValueAffichable> Valeurs;
  for (const TInfoChamp* LChamp : Filtrer(AFiltre))
    Valeurs.append({LChamp->StrContenuChamp(AData), LChamp->GetValue(AData)});
  return Valeurs;
}

// Reads no record, so it can fill a row that has no data while keeping the same number of entries.
QStringList TInfosChamps::ContenuInexistant(TypeModeFiltreChamps AFiltre) const {
  return QStringList(Filtrer(AFiltre).size(), u"<>"_s);
}

String TInfosChamps::ToString() const {
  String Texte;
  for (const auto& LChamp : FChamps)
    Texte += LChamp->ToString() + u"; "_s;
  return Texte;
}

// The caller owns the result. If the walk raises on a duplicate name, the partly filled object is
// freed.
std::unique_ptr<TInfosChamps> CreerInfosChamps(PTypeInfo ATypeInfo, bool ARecursif) {
  auto Infos = std::make_unique<TInfosChamps>();
  TParcoursChamps(*Infos, ARecursif).Parcourir(ATypeInfo, nullptr, String(), 0);
  return Infos;
}

// Marks are stripped from a copy of each name: "!Nom^" yields field Nom, descending, ignoring case
// and accents. The order of AChamps is the order of precedence, and one bad name means no comparer
// is built.
TComparateurChamps::TComparateurChamps(const QStringList& AChamps, const TInfosChamps* AInfosChamps) {
  for (String Nom : AChamps) {
    const bool LInverse = Nom.startsWith(u'!');
    if (LInverse) Nom.remove(0, 1);
    const bool SansCasseNiAccents = Nom.endsWith(u'^');
    if (SansCasseNiAccents) Nom.chop(1);
    TInfoChamp* const LChamp = TInfosChamps::GetInfoChamp(AInfosChamps, Nom);
    if (!LChamp) throw EExceptionErreurCreationIndex(SChampInexistant, {Nom});
    const bool Chaine = LChamp->TypeKind() == TTypeKind::tkUString || LChamp->TypeKind() == TTypeKind::tkString;
    // On a field that is not a string, "^" has no effect and the field's own comparer is used.
    IRef<IComparateurNonType> Comparateur =
        SansCasseNiAccents && Chaine ? ComparateurDeFonction(ComparerTexteSansCasseNiAccents) : LChamp->Comparateur();
    if (!Comparateur) throw EExceptionErreurCreationIndex(SPasDeComparateur, {Nom});
    // Offset and comparer are copied into the step, so a later SetComparateur on the field does
    // not change this comparer.
    FComparateurs.push_back({LChamp, LChamp->Offset(), std::move(Comparateur), LInverse});
  }
}

// A nil description raises the same error as a field without comparer, with an empty name in the
// message.
TComparateurChamps::TComparateurChamps(const QList<TInfoChamp*>& ATableauChamps) {
  for (TInfoChamp* const LChamp : ATableauChamps) {
    if (!LChamp || !LChamp->Comparateur())
      throw EExceptionErreurCreationIndex(SPasDeComparateur, {LChamp ? LChamp->NomChamp() : String()});
    FComparateurs.push_back({LChamp, LChamp->Offset(), LChamp->Comparateur(), false});
  }
}

// Steps run in order and the first non-zero result decides; 0 means equal on the fields compared.
// With [a, !b], an ALevel of 1 looks at a alone.
Integer TComparateurChamps::ComparerArticles(const void* ARecord1, const void* ARecord2, Integer ALevel) const {
  const std::size_t Nombre = ALevel <= 0 ? FComparateurs.size() : static_cast<std::size_t>(ALevel);
  for (std::size_t I = 0; I < Nombre; ++I) {
    const TypeComparateur& Etape = FComparateurs[I];
    const Integer LResultat =
        Etape.FComparateur->Comparer(Decaler(ARecord1, Etape.FOffset), Decaler(ARecord2, Etape.FOffset));
    // Negation turns an ascending result into a descending one: 1 becomes -1.
    if (LResultat != 0) return Etape.FInverse ? -LResultat : LResultat;
  }
  return 0;
}

// The pointers still belong to the TInfosChamps they came from.
QList<TInfoChamp*> TComparateurChamps::GetChamps() const {
  QList<TInfoChamp*> Champs;
  for (const TypeComparateur& Etape : FComparateurs)
    Champs.append(Etape.FField);
  return Champs;
}

// Built from the direction and the field name alone, so a field given as "Nom^" appears as "Nom".
String TComparateurChamps::ToString() const {
  QStringList Noms;
  for (const TypeComparateur& Etape : FComparateurs)
    Noms.append((Etape.FInverse ? u"!"_s : String()) + Etape.FField->NomChamp());
  return u'[' + Noms.join(u", "_s) + u']';
}
