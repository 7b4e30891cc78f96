/*
 * Keeps named values in sorted lists, one list per store, and reaches nested ones by recursion:
 * Decouper takes the first component off a dotted path, Chercher finds it in the current list, and
 * the rest of the path goes to the nested store. The Depuis functions tag a value with its kind,
 * and the En methods check that tag before giving the value back. Lier, LierEnum and LierSet put
 * both directions behind one call, so that one list of bindings can load or save a set of
 * variables. TEnumerateurProprietes walks the tree, one enumerator per level.
 */
#include "objets/proprietes/SauvegardeurProprietes.h"

#include "plateforme/Format.h"
#include "plateforme/Locale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using TypeTypeProp = TProprietes::TypeTypeProp;
using TypeValeurProp = TProprietes::TypeValeurProp;

namespace {

// Ordinal 6, the expected kind printed in both invalid-path messages.
constexpr int OrdinalProprietes = int(TypeTypeProp::tvProprietes);

TypeValeurProp Valeur(TypeTypeProp AType) {
  TypeValeurProp Resultat;
  Resultat.TypeProp = AType;
  return Resultat;
}

// Must run before any copy: a negative size converted to size_t would become a huge byte count,
// and more than 32 bytes would overrun a TypeByteSet.
void VerifierTailleSet(Integer ATaille) {
  if (ATaille < 1 || ATaille > Integer(sizeof(TProprietes::TypeByteSet)))
    throw EArgumentOutOfRangeException(Proprietes_RS_TailleEnsemble_D, {ATaille});
}

// Splits off the first component; a path ending with "." names its last component alone.
void Decouper(const String& APath, String& ANom, String& AReste) {
  // "A.B.C" gives "A" and "B.C"; "A" and "A." both give "A" and an empty rest. "A..B" passes here
  // with the rest ".B", which raises one level down, with ".B" as the path in the message.
  const qsizetype Point = APath.indexOf(u'.');
  if (Point == 0) throw EExceptionProprietePathInvalide(Proprietes_RS_SeparateurMalPlace_SS, {u".", APath});
  ANom = Point < 0 ? APath : APath.left(Point);
  AReste = Point < 0 ? String() : APath.mid(Point + 1);
}

// The tolerance follows the smaller magnitude but never drops below 1e-12. For 2000000 and
// 2000000.000001 it is 2e-6, so the two are equal; near zero it is absolute, so 0 equals 1e-13. A
// NaN equals nothing.
bool ReelsEgaux(double A, double B) {
  return std::fabs(A - B) <= std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-12, 1e-12);
}

}  // namespace

// ---- TypeValeurProp

TypeValeurProp TypeValeurProp::DepuisInteger(Integer AValeur) {
  TypeValeurProp Resultat = Valeur(TypeTypeProp::tvInteger);
  Resultat.VInteger = AValeur;
  return Resultat;
}

TypeValeurProp TypeValeurProp::DepuisCardinal(Cardinal AValeur) {
  TypeValeurProp Resultat = Valeur(TypeTypeProp::tvCardinal);
  Resultat.VCardinal = AValeur;
  return Resultat;
}

TypeValeurProp TypeValeurProp::DepuisInt64(Int64 AValeur) {
  TypeValeurProp Resultat = Valeur(TypeTypeProp::tvInt64);
  Resultat.VInt64 = AValeur;
  return Resultat;
}

TypeValeurProp TypeValeurProp::DepuisDouble(double AValeur) {
  TypeValeurProp Resultat = Valeur(TypeTypeProp::tvDouble);
  Resultat.VDouble = AValeur;
  return Resultat;
}

TypeValeurProp TypeValeurProp::DepuisDateTime(TDateTime AValeur) {
  TypeValeurProp Resultat = Valeur(TypeTypeProp::tvTDateTime);
  Resultat.VTDateTime = AValeur;
  return Resultat;
}

TypeValeurProp TypeValeurProp::DepuisString(const String& AValeur) {
  TypeValeurProp Resultat = Valeur(TypeTypeProp::tvString);
  Resultat.VString = AValeur.toUtf8();
  return Resultat;
}

TypeValeurProp TypeValeurProp::DepuisBoolean(bool AValeur) {
  TypeValeurProp Resultat = Valeur(TypeTypeProp::tvBoolean);
  Resultat.VBoolean = AValeur;
  return Resultat;
}

// AValeur must not be null: path walks and the enumerator follow it without a test. The store is
// shared, not copied, so later changes to it show through this value.
TypeValeurProp TypeValeurProp::DepuisProprietes(std::shared_ptr<TProprietes> AValeur) {
  TypeValeurProp Resultat = Valeur(TypeTypeProp::tvProprietes);
  Resultat.VProprietes = std::move(AValeur);
  return Resultat;
}

TypeValeurProp TypeValeurProp::DepuisSet(const void* ASet, Integer ATaille) {
  VerifierTailleSet(ATaille);
  TypeValeurProp Resultat = Valeur(TypeTypeProp::tvSet);
  // The bytes past ATaille are already zero in a new value, so the set {1, 2} stored from one byte
  // compares equal to the same set stored from four.
  std::memcpy(Resultat.VSet.data(), ASet, std::size_t(ATaille));
  return Resultat;
}

TypeValeurProp TypeValeurProp::DepuisBlob(const TBytes& AValeur) {
  TypeValeurProp Resultat = Valeur(TypeTypeProp::tvBlob);
  Resultat.VBlob = AValeur;
  return Resultat;
}

void TypeValeurProp::VerifierType(TypeTypeProp AAttendu) const {
  // Expected kind first, then the one found: reading a tvCardinal through EnInteger reports 0
  // expected, 1 found.
  if (TypeProp != AAttendu)
    throw EExceptionProprieteTypeMismatch(Proprietes_RS_TypeMismatch_DD, {int(AAttendu), int(TypeProp)});
}

Integer TypeValeurProp::EnInteger() const {
  VerifierType(TypeTypeProp::tvInteger);
  return VInteger;
}

Cardinal TypeValeurProp::EnCardinal() const {
  VerifierType(TypeTypeProp::tvCardinal);
  return VCardinal;
}

Int64 TypeValeurProp::EnInt64() const {
  VerifierType(TypeTypeProp::tvInt64);
  return VInt64;
}

double TypeValeurProp::EnDouble() const {
  VerifierType(TypeTypeProp::tvDouble);
  return VDouble;
}

TDateTime TypeValeurProp::EnDateTime() const {
  VerifierType(TypeTypeProp::tvTDateTime);
  return VTDateTime;
}

String TypeValeurProp::EnString() const {
  VerifierType(TypeTypeProp::tvString);
  return QString::fromUtf8(VString);
}

bool TypeValeurProp::EnBoolean() const {
  VerifierType(TypeTypeProp::tvBoolean);
  return VBoolean;
}

std::shared_ptr<TProprietes> TypeValeurProp::EnProprietes() const {
  VerifierType(TypeTypeProp::tvProprietes);
  return VProprietes;
}

// The reference points into this value and lasts no longer than it does; EnBlob works the same
// way.
const TProprietes::TypeByteSet& TypeValeurProp::EnSet() const {
  VerifierType(TypeTypeProp::tvSet);
  return VSet;
}

const TBytes& TypeValeurProp::EnBlob() const {
  VerifierType(TypeTypeProp::tvBlob);
  return VBlob;
}

bool operator==(const TypeValeurProp& A, const TypeValeurProp& B) {
  if (A.TypeProp != B.TypeProp) return false;
  switch (A.TypeProp) {
  case TypeTypeProp::tvInteger: return A.VInteger == B.VInteger;
  case TypeTypeProp::tvCardinal: return A.VCardinal == B.VCardinal;
  case TypeTypeProp::tvInt64: return A.VInt64 == B.VInt64;
  case TypeTypeProp::tvDouble: return ReelsEgaux(A.VDouble, B.VDouble);
  case TypeTypeProp::tvString: return AnsiSameStr(A.EnString(), B.EnString());
  case TypeTypeProp::tvBoolean: return A.VBoolean == B.VBoolean;
  case TypeTypeProp::tvProprietes: return A.VProprietes == B.VProprietes;
  case TypeTypeProp::tvSet: return A.VSet == B.VSet;
  case TypeTypeProp::tvBlob: return A.VBlob == B.VBlob;
  case TypeTypeProp::tvTDateTime: return A.VTDateTime == B.VTDateTime;
  }
  // Reached only when TypeProp holds an ordinal outside the enumeration.
  return false;
}

// ---- TProprietes

bool TProprietes::Chercher(const String& ANom, qsizetype& AIndice) const {
  // Binary search, which relies on FProps being sorted by this same comparison. On a miss AIndice
  // is the insertion point: with "a" and "c" stored, "B" gives 1 and false.
  const auto Position = std::lower_bound(
      FProps.cbegin(), FProps.cend(), ANom,
      [](const auto& AEntree, const String& ACle) { return AnsiCompareText(AEntree.first, ACle) < 0; });
  AIndice = Position - FProps.cbegin();
  // The search stops at the first name not below ANom, which may be a greater one, so equality is
  // tested apart.
  return Position != FProps.cend() && AnsiCompareText(Position->first, ANom) == 0;
}

void TProprietes::SetValeur(const String& APathProp, TypeValeurProp AValeur, bool AModifiable) {
  String Nom;
  String Reste;
  Decouper(APathProp, Nom, Reste);
  qsizetype Indice;
  const bool Trouve = Chercher(Nom, Indice);
  // Last component reached. Inserting at the position from Chercher keeps the list sorted. A
  // replacement changes the value alone, so the name keeps the spelling it was first stored with,
  // even if APathProp differs in case.
  if (Reste.isEmpty()) {
    if (!Trouve)
      FProps.insert(Indice, {Nom, std::move(AValeur)});
    else if (AModifiable)
      FProps[Indice].second = std::move(AValeur);
    else
      throw EStringListError(SDuplicateString);
    return;
  }
  if (!Trouve) FProps.insert(Indice, {Nom, TypeValeurProp::DepuisProprietes(std::make_shared<TProprietes>())});
  // Taken after the insertion, which may move the entries and would leave an earlier reference
  // dangling.
  const TypeValeurProp& Etape = FProps[Indice].second;
  if (Etape.TypeProp != TypeTypeProp::tvProprietes)
    throw EExceptionProprietePathInvalide(Proprietes_RS_PathInvalideEcriture_DD,
                                          {int(Etape.TypeProp), OrdinalProprietes});
  // This copy of the pointer keeps the nested store alive for the whole recursive call.
  const std::shared_ptr<TProprietes> Imbrique = Etape.VProprietes;
  Imbrique->SetValeur(Reste, std::move(AValeur), AModifiable);
}

void TProprietes::AjouterSet(const String& APathProp, const void* ASet, Integer ATaille) {
  Ajouter(APathProp, TypeValeurProp::DepuisSet(ASet, ATaille));
}

// AValeur is written only on success. A missing component at any level gives false, while a plain
// value in the middle of the path raises. A path that stops on a nested store returns that store
// as a tvProprietes value.
bool TProprietes::ChercherValeur(const String& APathProp, TypeValeurProp& AValeur) const {
  String Nom;
  String Reste;
  Decouper(APathProp, Nom, Reste);
  qsizetype Indice;
  if (!Chercher(Nom, Indice)) return false;
  const TypeValeurProp& Trouve = FProps[Indice].second;
  if (Reste.isEmpty()) {
    AValeur = Trouve;
    return true;
  }
  if (Trouve.TypeProp != TypeTypeProp::tvProprietes)
    throw EExceptionProprietePathInvalide(Proprietes_RS_PathInvalideLecture_DD,
                                          {int(Trouve.TypeProp), OrdinalProprietes});
  return Trouve.VProprietes->ChercherValeur(Reste, AValeur);
}

// Walks like ChercherValeur but copies no value and answers false where that one raises for a
// plain value on the way. A misplaced "." still raises, through Decouper.
bool TProprietes::ProprieteExiste(const String& APathProp) const {
  String Nom;
  String Reste;
  Decouper(APathProp, Nom, Reste);
  qsizetype Indice;
  if (!Chercher(Nom, Indice)) return false;
  if (Reste.isEmpty()) return true;
  const TypeValeurProp& Trouve = FProps[Indice].second;
  return Trouve.TypeProp == TypeTypeProp::tvProprietes && Trouve.VProprietes->ProprieteExiste(Reste);
}

TypeValeurProp TProprietes::GetAvecException(const String& APathProp) const {
  TypeValeurProp Resultat;
  if (!ChercherValeur(APathProp, Resultat))
    throw EExceptionProprieteInexistante(Proprietes_RS_ProprieteNonTrouvee_S, {APathProp});
  return Resultat;
}

void TProprietes::GetPropNumero(Integer ANumero, String& ANom, TypeValeurProp& AValeur) const {
  // Checked here because QList only asserts its index. Numbers follow the sorted order, so adding
  // a name shifts those after it.
  if (ANumero < 0 || ANumero >= NbProprietes())
    throw EExceptionProprieteInexistante(Proprietes_RS_IndexHorsLimites_D, {ANumero});
  ANom = FProps[ANumero].first;
  AValeur = FProps[ANumero].second;
}

// The enumerator keeps a pointer to this store, which must outlive it and stay unchanged during
// the walk.
TEnumerateurProprietes TProprietes::GetEnumerator() const { return TEnumerateurProprietes(*this); }

namespace {

// The common shape of the seven Lier: read with the kind check, or add.
template <class T, class Lire, class Creer>
void LierValeur(TProprietes& AProps, const String& APath, T& AVal, TProprietes::TypeSensLiaison AMode, Lire ALire,
                Creer ACreer) {
  // Writing goes through Ajouter, so saving twice to the same path without emptying the store
  // raises EStringListError.
  if (AMode == TProprietes::TypeSensLiaison::sEcrire) {
    AProps.Ajouter(APath, ACreer(AVal));
    return;
  }
  TypeValeurProp Trouve;
  // A missing path leaves AVal as it was, which lets the caller preload a default; a value of
  // another kind raises before AVal is touched.
  if (AProps.ChercherValeur(APath, Trouve)) AVal = (Trouve.*ALire)();
}

}  // namespace

// The type of the variable selects the overload and with it the stored kind, so a value saved from
// a Cardinal cannot be loaded into an Integer.
void TProprietes::Lier(const String& APathProp, Integer& AVal, TypeSensLiaison AMode) {
  LierValeur(*this, APathProp, AVal, AMode, &TypeValeurProp::EnInteger, &TypeValeurProp::DepuisInteger);
}

void TProprietes::Lier(const String& APathProp, Cardinal& AVal, TypeSensLiaison AMode) {
  LierValeur(*this, APathProp, AVal, AMode, &TypeValeurProp::EnCardinal, &TypeValeurProp::DepuisCardinal);
}

void TProprietes::Lier(const String& APathProp, Int64& AVal, TypeSensLiaison AMode) {
  LierValeur(*this, APathProp, AVal, AMode, &TypeValeurProp::EnInt64, &TypeValeurProp::DepuisInt64);
}

void TProprietes::Lier(const String& APathProp, double& AVal, TypeSensLiaison AMode) {
  LierValeur(*this, APathProp, AVal, AMode, &TypeValeurProp::EnDouble, &TypeValeurProp::DepuisDouble);
}

void TProprietes::Lier(const String& APathProp, TDateTime& AVal, TypeSensLiaison AMode) {
  LierValeur(*this, APathProp, AVal, AMode, &TypeValeurProp::EnDateTime, &TypeValeurProp::DepuisDateTime);
}

void TProprietes::Lier(const String& APathProp, String& AVal, TypeSensLiaison AMode) {
  LierValeur(*this, APathProp, AVal, AMode, &TypeValeurProp::EnString, &TypeValeurProp::DepuisString);
}

void TProprietes::Lier(const String& APathProp, bool& AVal, TypeSensLiaison AMode) {
  LierValeur(*this, APathProp, AVal, AMode, &TypeValeurProp::EnBoolean, &TypeValeurProp::DepuisBoolean);
}

void TProprietes::LierEnum(const String& APathProp, Byte& AVal, TypeSensLiaison AMode) {
  if (AMode == TypeSensLiaison::sEcrire) {
    Ajouter(APathProp, TypeValeurProp::DepuisInteger(AVal));
    return;
  }
  TypeValeurProp Trouve;
  if (!ChercherValeur(APathProp, Trouve)) return;
  switch (Trouve.TypeProp) {
  // Only the low byte is kept: 258 reads as 2 and -1 as 255. No check is made that the result
  // names a value of the enumeration.
  case TypeTypeProp::tvInteger: AVal = Byte(Trouve.VInteger & 0xFF); break;
  case TypeTypeProp::tvCardinal: AVal = Byte(Trouve.VCardinal & 0xFF); break;
  case TypeTypeProp::tvInt64: AVal = Byte(Trouve.VInt64 & 0xFF); break;
  case TypeTypeProp::tvBoolean: AVal = Byte(Trouve.VBoolean); break;
  // Called for its exception alone: the kind here is never tvInteger, so the type mismatch is
  // raised.
  default: Trouve.EnInteger();
  }
}

// The result of GetSet is dropped on reading, so a missing path leaves the caller's set unchanged.
void TProprietes::LierSet(const String& APathProp, void* AVal, Integer ATaille, TypeSensLiaison AMode) {
  if (AMode == TypeSensLiaison::sEcrire)
    AjouterSet(APathProp, AVal, ATaille);
  else
    GetSet(APathProp, AVal, ATaille);
}

bool TProprietes::GetSet(const String& APathProp, void* ASet, Integer ATaille) const {
  // Comes before the search, so a wrong size raises even when the path does not exist.
  VerifierTailleSet(ATaille);
  TypeValeurProp Trouve;
  if (!ChercherValeur(APathProp, Trouve)) return false;
  // The store keeps 32 bytes and not the original size: reading into one byte keeps members 0 to 7
  // and drops the others without an error, while reading more bytes than were saved gives zeros.
  std::memcpy(ASet, Trouve.EnSet().data(), std::size_t(ATaille));
  return true;
}

// ---- TEnumerateurProprietes

TEnumerateurProprietes::TEnumerateurProprietes(const TProprietes& AProps, const String& APrefixe)
    : FProps(&AProps), FPrefixe(APrefixe) {}

// Moves to the next leaf, depth first: a store holding A with X and Y inside, then B, yields
// "A.X", "A.Y", "B". FIndice starts at -1, so Current is valid only after a call that returned
// true.
bool TEnumerateurProprietes::MoveNext() {
  // While a nested store is being walked, it answers first; once it is exhausted, the walk goes on
  // with the next entry of this level.
  if (FFils) {
    if (FFils->MoveNext()) return true;
    FFils.reset();
  }
  while (FIndice + 1 < FProps->NbProprietes()) {
    ++FIndice;
    const auto& [Nom, Valeur] = FProps->FProps[FIndice];
    if (Valeur.TypeProp != TypeTypeProp::tvProprietes) return true;
    FFils =
        std::make_unique<TEnumerateurProprietes>(*Valeur.VProprietes, FPrefixe.isEmpty() ? Nom : FPrefixe + u'.' + Nom);
    // An empty nested store has no leaf to give, so it is dropped and the loop goes on; it never
    // appears in the enumeration.
    if (FFils->MoveNext()) return true;
    FFils.reset();
  }
  return false;
}

// The deepest enumerator answers. Its prefix already holds the path of every level above, so only
// the entry's own name is added: "MesOptions" and "MaChaine" give "MesOptions.MaChaine".
TProprietes::TypeCoupleEnumere TEnumerateurProprietes::Current() const {
  if (FFils) return FFils->Current();
  const auto& [Nom, Valeur] = FProps->FProps[FIndice];
  return {FPrefixe.isEmpty() ? Nom : FPrefixe + u'.' + Nom, Valeur};
}
