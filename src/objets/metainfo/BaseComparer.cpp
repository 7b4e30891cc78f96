/*
 * Orders two values given only by their addresses, and chooses the comparison that suits a type
 * from its type information. The functions of TBaseComparer each read one known type or byte count
 * at both addresses and answer negative, zero or positive. CreerInfo tries the comparer declared
 * for the type, then the set size, then the kind, and ComparateurDeFonction wraps the chosen
 * function as an interface. PreEnregistrer fills a table with fixed pairs of type and function.
 */
#include "objets/metainfo/BaseComparer.h"

#include "noyau/conteneurs/Comparaisons.h"
#include "objets/metainfo/DescriptionTypes.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Guid.h"
#include "plateforme/Locale.h"

#include <bit>
#include <cstring>

// Sets are compared on the bytes of TypeSet's storage, which are its stored layout on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

namespace {

// Copying the bytes avoids any demand on the alignment of the address. It suits only types that
// can be copied bytewise, which is why strings and byte arrays are reached through a cast instead.
template <class T>
T Lire(const void* AValeur) {
  T LValeur;
  std::memcpy(&LValeur, AValeur, sizeof(T));
  return LValeur;
}

template <class T>
Integer ComparerValeurs(const void* AA, const void* AB) {
  const T A = Lire<T>(AA);
  const T B = Lire<T>(AB);
  // Compared, not subtracted: the difference between the smallest Integer and 1 would overflow.
  return A < B ? -1 : (B < A ? 1 : 0);
}

template <int N>
Integer ComparerEnsemble(const void* A, const void* B) {
  return TBaseComparer::ComparerOctets(A, B, N);
}

// memcmp promises only a sign, not a magnitude, so its result is folded to -1, 0 or 1.
Integer Signe(Integer AValeur) { return AValeur < 0 ? -1 : (AValeur > 0 ? 1 : 0); }

// Signedness matters as much as size: the byte 0xFF is 255 for otUByte and sorts after 1, but is
// -1 for otSByte and sorts before it.
TypeFoncComparaisonNonType ComparateurOrdinal(TOrdType AType) {
  switch (AType) {
  case TOrdType::otSByte: return TBaseComparer::ComparerShortInt;
  case TOrdType::otUByte: return TBaseComparer::ComparerByte;
  case TOrdType::otSWord: return TBaseComparer::ComparerSmallInt;
  case TOrdType::otUWord: return TBaseComparer::ComparerWord;
  case TOrdType::otSLong: return TBaseComparer::ComparerInteger;
  case TOrdType::otULong: return TBaseComparer::ComparerCardinal;
  }
  return nullptr;
}

// Enumerations are compared as unsigned ordinals of one or two bytes. For another size the null
// function becomes a nil comparer in ComparateurDeFonction.
TypeFoncComparaisonNonType ComparateurEnumeration(Integer ATaille) {
  switch (ATaille) {
  case 1: return TBaseComparer::ComparerByte;
  case 2: return TBaseComparer::ComparerWord;
  default: return nullptr;
  }
}

TypeFoncComparaisonNonType ComparateurReel(TFloatType AType) {
  switch (AType) {
  case TFloatType::ftSingle: return TBaseComparer::ComparerSingle;
  case TFloatType::ftDouble: return TBaseComparer::ComparerDouble;
  default: return nullptr;
  }
}

// A plain function cannot carry a size, so the listed sizes have a function each, and the others,
// such as 3 or 16 bytes, get an object that remembers it. For a single byte, ComparerByte gives
// the same order as memcmp.
IRef<IComparateurNonType> ComparateurEnsembleDeTaille(Integer ATaille) {
  switch (ATaille) {
  case 1: return ComparateurDeFonction(TBaseComparer::ComparerByte);
  case 2: return ComparateurDeFonction(TBaseComparer::ComparerEnsembleDeuxOctets);
  case 4: return ComparateurDeFonction(TBaseComparer::ComparerEnsembleQuatreOctets);
  case 5: return ComparateurDeFonction(TBaseComparer::ComparerEnsembleCinqOctets);
  case 6: return ComparateurDeFonction(TBaseComparer::ComparerEnsembleSixOctets);
  case 7: return ComparateurDeFonction(TBaseComparer::ComparerEnsembleSeptOctets);
  case 8: return ComparateurDeFonction(TBaseComparer::ComparerEnsembleHuitOctets);
  case 9: return ComparateurDeFonction(TBaseComparer::ComparerEnsembleNeufOctets);
  default: return Creer<TComparateurEnsemble>(ATaille);
  }
}

// ATaille matters only for enumerations; integers and reals are told apart by their own type
// codes. A kind not listed has no comparison and gives null.
TypeFoncComparaisonNonType ComparateurParGenre(PTypeInfo ATypeInfo, Integer ATaille) {
  switch (ATypeInfo->Kind) {
  case TTypeKind::tkInteger: return ComparateurOrdinal(ATypeInfo->TypeOrdinal);
  case TTypeKind::tkChar: return TBaseComparer::ComparerAnsiChar;
  case TTypeKind::tkEnumeration: return ComparateurEnumeration(ATaille);
  case TTypeKind::tkFloat: return ComparateurReel(ATypeInfo->TypeReel);
  case TTypeKind::tkClass: return TBaseComparer::ComparerTObject;
  case TTypeKind::tkUString: return TBaseComparer::ComparerTexte;
  default: return nullptr;
  }
}

}  // namespace

Integer TComparateurEnsemble::Comparer(const void* A, const void* B) {
  return TBaseComparer::ComparerOctets(A, B, FSize);
}

// The byte at the lowest address decides first, so this is not numeric order: the bytes 00 01 come
// before 01 00, though as little-endian words they are 256 and 1. Zero means that all ATaille
// bytes are identical, and both addresses must have that many readable.
Integer TBaseComparer::ComparerOctets(const void* A, const void* B, Integer ATaille) {
  return Signe(std::memcmp(A, B, static_cast<std::size_t>(ATaille)));
}

// Read as unsigned because plain char may be signed: 0xE9 counts as 233 and sorts after "z" (122),
// not as -23 before it.
Integer TBaseComparer::ComparerAnsiChar(const void* A, const void* B) { return ComparerValeurs<Byte>(A, B); }
Integer TBaseComparer::ComparerBoolean(const void* A, const void* B) { return ComparerValeurs<Byte>(A, B); }
Integer TBaseComparer::ComparerByte(const void* A, const void* B) { return ComparerValeurs<Byte>(A, B); }
Integer TBaseComparer::ComparerShortInt(const void* A, const void* B) { return ComparerValeurs<ShortInt>(A, B); }
Integer TBaseComparer::ComparerChar(const void* A, const void* B) { return ComparerValeurs<Word>(A, B); }
Integer TBaseComparer::ComparerWord(const void* A, const void* B) { return ComparerValeurs<Word>(A, B); }
Integer TBaseComparer::ComparerSmallInt(const void* A, const void* B) { return ComparerValeurs<SmallInt>(A, B); }
Integer TBaseComparer::ComparerCardinal(const void* A, const void* B) { return ComparerValeurs<Cardinal>(A, B); }
Integer TBaseComparer::ComparerInteger(const void* A, const void* B) { return ComparerValeurs<Integer>(A, B); }
Integer TBaseComparer::ComparerInt64(const void* A, const void* B) { return ComparerValeurs<Int64>(A, B); }
// A and B are the addresses of the object pointers, and the pointers themselves are compared as
// integers. Two objects are equal only if they are the same instance, and the order can change
// from one run to the next.
Integer TBaseComparer::ComparerTObject(const void* A, const void* B) { return ComparerValeurs<std::uintptr_t>(A, B); }

Integer TBaseComparer::ComparerDate(const void* AA, const void* AB) {
  const double A = Lire<TDateTime>(AA).Valeur();
  const double B = Lire<TDateTime>(AB).Valeur();
  if (A < B) return -1;
  if (A > B) return 1;
  return 0;
}

// With a plain < a NaN would be neither below nor above any number, so it would pass for equal to
// all of them and upset a sort; hence the total order.
Integer TBaseComparer::ComparerDouble(const void* A, const void* B) {
  return OrdreTotalReels(Lire<double>(A), Lire<double>(B));
}

// Widening keeps the sign, the class and the order of every float, NaN payloads included.
Integer TBaseComparer::ComparerSingle(const void* A, const void* B) {
  return OrdreTotalReels(Lire<float>(A), Lire<float>(B));
}

// "Abc" and "abc" compare as equal, so a container relying on this function treats them as one
// key. The result of the service is passed on as it comes, and callers should use only its sign.
Integer TBaseComparer::ComparerTexte(const void* A, const void* B) {
  return TServiceLocale::Comparer(*static_cast<const QString*>(A), *static_cast<const QString*>(B),
                                  TOptionComparaison::IgnorerCasse);
}

// This follows the stored bytes, which need not match the order of the printed identifiers.
Integer TBaseComparer::ComparerTGUID(const void* A, const void* B) { return ComparerOctets(A, B, TGUID::TailleOctets); }

Integer TBaseComparer::ComparerBlob(const void* A, const void* B) {
  return Signe(ComparaisonTableauxOctets(*static_cast<const TBytes*>(A), *static_cast<const TBytes*>(B)));
}

Integer TBaseComparer::ComparerEnsembleDeuxOctets(const void* A, const void* B) { return ComparerEnsemble<2>(A, B); }
Integer TBaseComparer::ComparerEnsembleQuatreOctets(const void* A, const void* B) { return ComparerEnsemble<4>(A, B); }
Integer TBaseComparer::ComparerEnsembleCinqOctets(const void* A, const void* B) { return ComparerEnsemble<5>(A, B); }
Integer TBaseComparer::ComparerEnsembleSixOctets(const void* A, const void* B) { return ComparerEnsemble<6>(A, B); }
Integer TBaseComparer::ComparerEnsembleSeptOctets(const void* A, const void* B) { return ComparerEnsemble<7>(A, B); }
Integer TBaseComparer::ComparerEnsembleHuitOctets(const void* A, const void* B) { return ComparerEnsemble<8>(A, B); }
Integer TBaseComparer::ComparerEnsembleNeufOctets(const void* A, const void* B) { return ComparerEnsemble<9>(A, B); }

IRef<IComparateurNonType> ComparateurDeFonction(TypeFoncComparaisonNonType AFonction) {
  // Null is passed through, so the functions that choose by kind can answer null for an
  // unsupported type and CreerInfo returns nil without a test of its own.
  if (!AFonction) return nullptr;
  return Creer<TComparateurNonTypeFoncComparaison>(AFonction);
}

IRef<IComparateurNonType> TInfosGlobalesComparateurs::CreerInfo(PTypeInfo ATypeInfo, Integer ATaille) {
  // The declared comparer comes first so that a type can override what its kind would give. Sets
  // are handled before the other kinds because they may need a comparer object holding their size,
  // not just a function.
  if (const TClassComparerDecl Decl = ATypeInfo->Attributs.DefaultComparer) return Decl->GetComparateur();
  if (ATypeInfo->Kind == TTypeKind::tkSet) return ComparateurEnsembleDeTaille(ATaille);
  return ComparateurDeFonction(ComparateurParGenre(ATypeInfo, ATaille));
}

// Each function must match the type it is paired with, since it reads that type's size from a bare
// address and nothing checks it. Pairing by exact type gives TDateTime and TGUID their own
// comparisons without going through their kind.
void TInfosGlobalesComparateurs::PreEnregistrer(TTable& ATable) {
  ATable.emplace(TypeInfo<Cardinal>(), ComparateurDeFonction(TBaseComparer::ComparerCardinal));
  ATable.emplace(TypeInfo<TDateTime>(), ComparateurDeFonction(TBaseComparer::ComparerDate));
  ATable.emplace(TypeInfo<bool>(), ComparateurDeFonction(TBaseComparer::ComparerBoolean));
  ATable.emplace(TypeInfo<Integer>(), ComparateurDeFonction(TBaseComparer::ComparerInteger));
  ATable.emplace(TypeInfo<double>(), ComparateurDeFonction(TBaseComparer::ComparerDouble));
  ATable.emplace(TypeInfo<Word>(), ComparateurDeFonction(TBaseComparer::ComparerWord));
  ATable.emplace(TypeInfo<QChar>(), ComparateurDeFonction(TBaseComparer::ComparerChar));
  ATable.emplace(TypeInfo<char16_t>(), ComparateurDeFonction(TBaseComparer::ComparerChar));
  ATable.emplace(TypeInfo<char>(), ComparateurDeFonction(TBaseComparer::ComparerAnsiChar));
  ATable.emplace(TypeInfo<Int64>(), ComparateurDeFonction(TBaseComparer::ComparerInt64));
  ATable.emplace(TypeInfo<TGUID>(), ComparateurDeFonction(TBaseComparer::ComparerTGUID));
}
