#pragma once
// A hierarchical store of typed, named values, reached by dotted paths ("MesOptions.MaChaine": every
// component but the last names a nested store), and the contract of the savers that write a store to a
// medium and read it back. The store has no persistence of its own and takes no lock.
//
// Values are plain values: texts and blobs are shared copy-on-write, and a nested store is held by a
// shared pointer, so that values copied out of a store still see the nested store they name.

#include "plateforme/ChaineRessource.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Types.h"

#include <QList>
#include <array>
#include <memory>
#include <type_traits>
#include <utility>

inline constexpr TChaineRessource Proprietes_RS_TypeMismatch_DD{u"Type mismatch : %d attendu %d trouvé",
                                                                u"Proprietes_RS_TypeMismatch_DD"};
inline constexpr TChaineRessource Proprietes_RS_SeparateurMalPlace_SS{u"Séparateur \"%s\" mal placé dans \"%s\"",
                                                                      u"Proprietes_RS_SeparateurMalPlace_SS"};
inline constexpr TChaineRessource Proprietes_RS_PathInvalideLecture_DD{
    u"Path invalide : sous-propriété de type %d et non %d (tvProprietes)", u"Proprietes_RS_PathInvalideLecture_DD"};
inline constexpr TChaineRessource Proprietes_RS_PathInvalideEcriture_DD{
    u"Path invalide : sous-propriete de type %d et non %d (tvProprietes)", u"Proprietes_RS_PathInvalideEcriture_DD"};
inline constexpr TChaineRessource Proprietes_RS_ProprieteNonTrouvee_S{u"Propriété non trouvée : %s",
                                                                      u"Proprietes_RS_ProprieteNonTrouvee_S"};
inline constexpr TChaineRessource Proprietes_RS_IndexHorsLimites_D{u"Index propriété hors limites (%d)",
                                                                   u"Proprietes_RS_IndexHorsLimites_D"};
inline constexpr TChaineRessource Proprietes_RS_TailleEnsemble_D{
    u"Taille d'ensemble incorrecte pour une propriété : %d octets (de 1 à 32)", u"Proprietes_RS_TailleEnsemble_D"};
// The RTL's message for a name met twice in a sorted string list.
inline constexpr TChaineRessource SDuplicateString{u"La liste de chaînes n'autorise pas les doublons",
                                                   u"SDuplicateString"};

NORVIK_DECLARER_EXCEPTION(EStringListError, Exception);
NORVIK_DECLARER_EXCEPTION(EExceptionPropriete, Exception);
NORVIK_DECLARER_EXCEPTION(EExceptionProprieteTypeMismatch, EExceptionPropriete);
NORVIK_DECLARER_EXCEPTION(EExceptionProprieteInexistante, EExceptionPropriete);
NORVIK_DECLARER_EXCEPTION(EExceptionProprietePathInvalide, EExceptionPropriete);
NORVIK_DECLARER_EXCEPTION(EExceptionSauvegardeur, EExceptionPropriete);

class TEnumerateurProprietes;

class TProprietes final {
public:
  // The ordinal is what error messages print.
  enum class TypeTypeProp : Byte {
    tvInteger,
    tvCardinal,
    tvInt64,
    tvDouble,
    tvString,
    tvBoolean,
    tvProprietes,
    tvSet,
    tvBlob,
    tvTDateTime
  };
  // A set of 0..255: member i is bit i mod 8 of byte i div 8.
  using TypeByteSet = std::array<Byte, 32>;
  enum class TypeSensLiaison : Byte { sLire, sEcrire };

  struct TypeValeurProp {
    TypeTypeProp TypeProp = TypeTypeProp::tvInteger;
    Integer VInteger = 0;
    Cardinal VCardinal = 0;
    Int64 VInt64 = 0;
    double VDouble = 0;
    TDateTime VTDateTime;
    bool VBoolean = false;
    QByteArray VString;  // UTF-8
    TypeByteSet VSet{};
    TBytes VBlob;
    std::shared_ptr<TProprietes> VProprietes;

    static TypeValeurProp DepuisInteger(Integer AValeur);
    static TypeValeurProp DepuisCardinal(Cardinal AValeur);
    static TypeValeurProp DepuisInt64(Int64 AValeur);
    static TypeValeurProp DepuisDouble(double AValeur);
    static TypeValeurProp DepuisDateTime(TDateTime AValeur);
    static TypeValeurProp DepuisString(const String& AValeur);
    static TypeValeurProp DepuisBoolean(bool AValeur);
    static TypeValeurProp DepuisProprietes(std::shared_ptr<TProprietes> AValeur);
    // The first ATaille bytes (1 to 32) of ASet, the others cleared.
    static TypeValeurProp DepuisSet(const void* ASet, Integer ATaille);
    static TypeValeurProp DepuisBlob(const TBytes& AValeur);

    // Each raises EExceptionProprieteTypeMismatch when the kind differs (an Integer is never a Cardinal).
    Integer EnInteger() const;
    Cardinal EnCardinal() const;
    Int64 EnInt64() const;
    double EnDouble() const;
    TDateTime EnDateTime() const;
    String EnString() const;
    bool EnBoolean() const;
    std::shared_ptr<TProprietes> EnProprietes() const;
    const TypeByteSet& EnSet() const;
    const TBytes& EnBlob() const;

    // Same kind and same value: doubles within a relative 1e-12, texts case-sensitively under the user's
    // locale, nested stores by identity.
    friend bool operator==(const TypeValeurProp& A, const TypeValeurProp& B);

  private:
    void VerifierType(TypeTypeProp AAttendu) const;
  };

  struct TypeCoupleEnumere {
    String PathProp;
    TypeValeurProp ValeurProp;
  };

  TProprietes() = default;
  TProprietes(const TProprietes&) = delete;
  TProprietes& operator=(const TProprietes&) = delete;

  void Vider() { FProps.clear(); }

  // At the last component: with AModifiable an existing value is replaced, else an existing name raises
  // EStringListError. Missing nested stores on the way are created (and stay if the call fails); a
  // component on the way that is not a nested store raises EExceptionProprietePathInvalide.
  void SetValeur(const String& APathProp, TypeValeurProp AValeur, bool AModifiable);
  void Ajouter(const String& APathProp, TypeValeurProp AVal) { SetValeur(APathProp, std::move(AVal), false); }
  void Affecter(const String& APathProp, TypeValeurProp AVal) { SetValeur(APathProp, std::move(AVal), true); }
  void AjouterSet(const String& APathProp, const void* ASet, Integer ATaille);

  // sLire: the variable takes the stored value when the path exists, else keeps its own. sEcrire: Ajouter.
  void Lier(const String& APathProp, Integer& AVal, TypeSensLiaison AMode);
  void Lier(const String& APathProp, Cardinal& AVal, TypeSensLiaison AMode);
  void Lier(const String& APathProp, Int64& AVal, TypeSensLiaison AMode);
  void Lier(const String& APathProp, double& AVal, TypeSensLiaison AMode);
  void Lier(const String& APathProp, TDateTime& AVal, TypeSensLiaison AMode);
  void Lier(const String& APathProp, String& AVal, TypeSensLiaison AMode);
  void Lier(const String& APathProp, bool& AVal, TypeSensLiaison AMode);
  // An enumeration of at most 256 values, stored as a tvInteger; read from the low byte of any integer
  // or boolean value.
  void LierEnum(const String& APathProp, Byte& AVal, TypeSensLiaison AMode);
  template <class E>
  requires(std::is_enum_v<E> && sizeof(E) == 1) void LierEnum(const String& APathProp, E& AVal, TypeSensLiaison AMode) {
    Byte Ordinal = static_cast<Byte>(AVal);
    LierEnum(APathProp, Ordinal, AMode);
    AVal = static_cast<E>(Ordinal);
  }
  // A set of ATaille bytes (1 to 32).
  void LierSet(const String& APathProp, void* AVal, Integer ATaille, TypeSensLiaison AMode);
  // Copies the first ATaille bytes of the stored set when the path exists.
  bool GetSet(const String& APathProp, void* ASet, Integer ATaille) const;

  // EExceptionProprieteInexistante when the path does not exist.
  TypeValeurProp GetAvecException(const String& APathProp) const;
  // False also when a component on the way is not a nested store.
  bool ProprieteExiste(const String& APathProp) const;
  // Direct entries, a nested store counting as one.
  Integer NbProprietes() const { return Integer(FProps.size()); }
  // In name order; EExceptionProprieteInexistante out of range.
  void GetPropNumero(Integer ANumero, String& ANom, TypeValeurProp& AValeur) const;
  // Every leaf, depth first, each store in name order.
  TEnumerateurProprietes GetEnumerator() const;

  // A path beginning with "." raises EExceptionProprietePathInvalide; a component on the way that is not a
  // nested store too.
  bool ChercherValeur(const String& APathProp, TypeValeurProp& AValeur) const;

private:
  // Position of the name in FProps, or where it would go.
  bool Chercher(const String& ANom, qsizetype& AIndice) const;

  // Sorted by name without regard to case, under the user's locale.
  QList<std::pair<String, TypeValeurProp>> FProps;

  friend class TEnumerateurProprietes;
};

class TEnumerateurProprietes final {
public:
  explicit TEnumerateurProprietes(const TProprietes& AProps, const String& APrefixe = String());

  bool MoveNext();
  // The full dotted path and the value of the current leaf.
  TProprietes::TypeCoupleEnumere Current() const;

private:
  const TProprietes* FProps;
  Integer FIndice = -1;
  String FPrefixe;
  std::unique_ptr<TEnumerateurProprietes> FFils;
};

// Writes a store to a medium and reads it back.
class TSauvegardeur {
public:
  TSauvegardeur() = default;
  TSauvegardeur(const TSauvegardeur&) = delete;
  TSauvegardeur& operator=(const TSauvegardeur&) = delete;
  virtual ~TSauvegardeur() = default;

  // Empties AProps, then reads into it.
  virtual Integer Lire(TProprietes& AProps) = 0;
  virtual void Ecrire(const TProprietes& AProps) = 0;
  // Back to the start of the medium.
  virtual void Rewind() = 0;
};
