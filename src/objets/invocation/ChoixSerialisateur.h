/*
 * Works at compile time from a parameter's declared type to what a remote call needs.
 * TGenreParametre first splits the declaration into a kind and a value type; ModesAPriori derives
 * the directions from the two, and TConversion gives the type stored in the frame.
 * FabriquerSerialisateur picks the serialiser by the value type alone and calls itself for
 * elements and fields, so a nested type is resolved down to its simple values. Records and fixed
 * arrays are checked against the type information while their serialiser is built, and a mismatch
 * raises an exception.
 */
#pragma once
// From the C++ declaration of a parameter to its description: the a-priori modes its declaration gives,
// the serialiser its type calls for, and the C++ form its value takes in a call frame.

#include "noyau/threads/ZvPatience.h"
#include "objets/invocation/SerialisateurParametreCompose.h"
#include "objets/metainfo/DescriptionTypes.h"

#include <cstddef>
#include <span>
#include <type_traits>

// Only compared by std::is_same_v in this header, so the declaration is enough.
class TDateTime;

inline constexpr TChaineRessource RS_TailleTableauFixe{
    u"Erreur dans le calcul de la taille d'un tableau de taille fixe", u"RS_TailleTableauFixe"};
inline constexpr TChaineRessource RS_TailleEnregistrement{
    u"La taille du type enregisrement %s n'a pas la valeur attendue.", u"RS_TailleEnregistrement"};
inline constexpr TChaineRessource RS_DecalageChamp{u"Le décalage du champ %s.%s n'a pas la valeur attendue.",
                                                   u"RS_DecalageChamp"};

// An out parameter: the callee writes the value, nothing goes to it.
template <class T>
class TSortie {
public:
  // Explicit, so a plain variable does not turn into an out parameter unnoticed. The object keeps
  // a reference: the variable must outlive it.
  explicit TSortie(T& AValeur) : FValeur(AValeur) {}
  TSortie& operator=(const T& AValeur) {
    FValeur = AValeur;
    return *this;
  }
  T& operator*() const { return FValeur; }
  T* operator->() const { return &FValeur; }

private:
  T& FValeur;
};

// An interface passed as a callback: the callee gets a proxy that calls the caller's object back across the
// connection, under the request number the caller registered for it.
template <class I>
class TCallback : public IRef<I> {
public:
  using IRef<I>::IRef;
  // Not explicit: an IRef<I> can be passed directly where a TCallback<I> is declared.
  TCallback(const IRef<I>& AInterface) : IRef<I>(AInterface) {}
};

// A tick count that each side reads on its own clock: sent as a distance from the writer's clock, or as UTC
// milliseconds (gctTickCountAbsolu), rounded to APrecision milliseconds.
template <TypeGenreConversionTickCountRel AGenre = TypeGenreConversionTickCountRel::gctRelatifAMaintenant,
          Int64 APrecision = 0>
struct TTickCountRel {
  Int64 TickCount = 0;
  friend bool operator==(const TTickCountRel&, const TTickCountRel&) = default;
};

// Passed by value, by const reference, by non-const reference, or as TSortie.
enum class TGenreDeclaration { gdValeur, gdConst, gdVar, gdSortie };

// By default the parameter is taken by value. The specialisations below strip the reference or the
// TSortie wrapper, so Valeur is the bare type, and Valeur_ gives access to the argument without
// copying it.
template <class P>
struct TGenreParametre {
  static constexpr TGenreDeclaration Genre = TGenreDeclaration::gdValeur;
  using Valeur = P;
  static P& Valeur_(P& AArgument) { return AArgument; }
};
template <class T>
struct TGenreParametre<const T&> {
  static constexpr TGenreDeclaration Genre = TGenreDeclaration::gdConst;
  using Valeur = T;
  static const T& Valeur_(const T& AArgument) { return AArgument; }
};
// A const reference also fits this pattern, but the const T& specialisation is more specialised
// and wins, so only modifiable references end here.
template <class T>
struct TGenreParametre<T&> {
  static constexpr TGenreDeclaration Genre = TGenreDeclaration::gdVar;
  using Valeur = T;
  static T& Valeur_(T& AArgument) { return AArgument; }
};
template <class T>
struct TGenreParametre<TSortie<T>> {
  static constexpr TGenreDeclaration Genre = TGenreDeclaration::gdSortie;
  using Valeur = T;
  static T& Valeur_(TSortie<T>& AArgument) { return *AArgument; }
};

namespace invocable_detail {

// Matches IRef<I> itself and not classes derived from it: TCallback<I> gives false here and needs
// its own trait.
template <class T>
struct EstIRef : std::false_type {};
template <class I>
struct EstIRef<IRef<I>> : std::true_type {
  using Interface = I;
};

template <class T>
struct EstCallback : std::false_type {};
template <class I>
struct EstCallback<TCallback<I>> : std::true_type {
  using Interface = I;
};

template <class T>
struct EstTickCountRel : std::false_type {};
template <TypeGenreConversionTickCountRel G, Int64 P>
struct EstTickCountRel<TTickCountRel<G, P>> : std::true_type {
  static constexpr TypeGenreConversionTickCountRel Genre = G;
  static constexpr Int64 Precision = P;
};

template <class T>
struct EstSpan : std::false_type {};
template <class T>
struct EstSpan<std::span<const T>> : std::true_type {
  using Element = T;
};

// std::is_base_of_v needs the complete class, so the header defining the pointed-to class must be
// included where a parameter of that type is described.
template <class T>
concept PointeurObjet = std::is_pointer_v<T> && std::is_base_of_v<TObject, std::remove_pointer_t<T>>;

}  // namespace invocable_detail

// The C++ form of a value in a frame (Stocke) when it differs from the declared one, and back.
template <class V>
struct TConversion {
  using Declare = V;
  using Stocke = V;
  // Both directions return the argument by reference, so the result is valid only as long as the
  // argument.
  static const V& VersStocke(const V& AValeur) { return AValeur; }
  static const V& DepuisStocke(const V& AValeur) { return AValeur; }
};
template <class I>
struct TConversion<IRef<I>> {
  using Declare = IRef<I>;
  using Stocke = IRef<IInterface>;
  static Stocke VersStocke(const IRef<I>& AValeur) { return AValeur; }
  // The stored pointer is the I interface, taken from an IRef<I> or asked for by I's GUID.
  static IRef<I> DepuisStocke(const Stocke& AValeur) { return IRef<I>(static_cast<I*>(AValeur.Get())); }
};
template <class I>
struct TConversion<TCallback<I>> {
  using Declare = TCallback<I>;
  using Stocke = IRef<IInterface>;
  static Stocke VersStocke(const TCallback<I>& AValeur) { return AValeur; }
  static TCallback<I> DepuisStocke(const Stocke& AValeur) { return TCallback<I>(static_cast<I*>(AValeur.Get())); }
};
template <TypeGenreConversionTickCountRel G, Int64 P>
struct TConversion<TTickCountRel<G, P>> {
  using Declare = TTickCountRel<G, P>;
  using Stocke = Int64;
  static Int64 VersStocke(const TTickCountRel<G, P>& AValeur) { return AValeur.TickCount; }
  static TTickCountRel<G, P> DepuisStocke(Int64 AValeur) { return {AValeur}; }
};
template <invocable_detail::PointeurObjet V>
struct TConversion<V> {
  using Declare = V;
  using Stocke = TObject*;
  static TObject* VersStocke(V AValeur) { return AValeur; }
  // Nil passes unchanged. The frame knows only TObject*, so the class is checked before the
  // downcast; an object of an unrelated class raises an exception instead of being used as a V.
  static V DepuisStocke(TObject* AValeur) {
    using T = std::remove_pointer_t<V>;
    if (AValeur && !AValeur->InheritsFrom(&T::Classe))
      throw Exception(RS_ObjetDeClasseInattendue, {QString(), AValeur->ClassName(), T::Classe.ClassName()});
    return static_cast<V>(AValeur);
  }
};
template <class T>
struct TConversion<std::span<const T>> {
  using Declare = std::span<const T>;
  using Stocke = TTableauOuvert;
  // An open array carries its highest index, not its length: five elements give Haut = 4, and an
  // empty span gives -1. The elements are not copied, so they must outlive the frame.
  static TTableauOuvert VersStocke(std::span<const T> AValeur) {
    return {AValeur.data(), static_cast<Integer>(AValeur.size()) - 1};
  }
  // The inverse: Haut = 4 gives back a length of 5, and Haut = -1 gives 0, an empty span.
  static std::span<const T> DepuisStocke(const TTableauOuvert& AValeur) {
    return {static_cast<const T*>(AValeur.Premier), static_cast<std::size_t>(AValeur.Haut + 1)};
  }
};

template <class V>
constexpr bool EstEnsembleDecrit = infotypes_detail::EstEnsemble<V>::value;

// Adds mpRegles32En64 for described sets and leaves the modes of other types as they are.
template <class V>
TypeModesParametre AvecRegles32(TypeModesParametre AModes) {
  if constexpr (EstEnsembleDecrit<V>) AModes.Include(TypeModeParametre::mpRegles32En64);
  return AModes;
}

// The order of the tests matters: the declaration kind decides first, then spans, then const
// references, and object pointers are singled out only when passed by value. Examples: const
// QString& gives mpEntrant and mpParReference; QString& adds mpSortant; a TObject* by value gives
// mpEntrant and mpSortant, so the object also comes back in the reply.
template <class P>
TypeModesParametre ModesAPriori() {
  using G = TGenreParametre<P>;
  using V = typename G::Valeur;
  using enum TypeModeParametre;
  if constexpr (G::Genre == TGenreDeclaration::gdSortie)
    return AvecRegles32<V>({mpSortant, mpParReference});
  else if constexpr (G::Genre == TGenreDeclaration::gdVar)
    return AvecRegles32<V>({mpEntrant, mpSortant, mpParReference});
  else if constexpr (invocable_detail::EstSpan<V>::value)
    return {mpEntrant};
  else if constexpr (G::Genre == TGenreDeclaration::gdConst) {
    // These types are not marked by reference even when declared so: const double& gives the same
    // modes as double.
    if constexpr (std::is_floating_point_v<V> || std::is_same_v<V, TDateTime>)
      return {mpEntrant};
    else
      return AvecRegles32<V>({mpEntrant, mpParReference});
  } else if constexpr (invocable_detail::PointeurObjet<V>)
    return {mpEntrant, mpSortant};
  else
    return AvecRegles32<V>({mpEntrant});
}

// A result has the same modes as an out parameter of its type.
template <class R>
TypeModesParametre ModesResultat() {
  return AvecRegles32<R>({TypeModeParametre::mpSortant, TypeModeParametre::mpParReference});
}

template <class T>
IRef<ISerialisateurParametre> FabriquerSerialisateur();

namespace invocable_detail {

template <class T>
IRef<ISerialisateurParametre> SerialisateurEnregistrement() {
  const PTypeInfo LInfo = TypeInfo<T>();
  const IRef<TSerialisateurParametreRecord> LRecord = Creer<TSerialisateurParametreRecord>(OperationsDe<T>());
  std::size_t I = 0;
  boost::mp11::mp_for_each<infotypes_detail::MembresDe<T>>([&](auto D) {
    using M = std::remove_cvref_t<decltype(std::declval<T&>().*D.pointer)>;
    LRecord->AjouterChamp(QString::fromLatin1(D.name), FabriquerSerialisateur<M>(), LInfo->Champs[I++].Offset);
  });
  LRecord->Disposer(false);
  // The other layout is tried only when the first gives a total different from TailleNominale; if
  // neither fits, the type is refused.
  if (LRecord->Taille() != LInfo->TailleNominale) LRecord->Disposer(true);
  if (LRecord->Taille() != LInfo->TailleNominale) throw Exception(RS_TailleEnregistrement, {NomType(LInfo)});
  // An equal total does not prove equal offsets: before a four-byte field at 4, a one-byte field
  // may sit at 1 or at 2 and the total stays 8.
  for (Integer J = 0; J < LRecord->GetSousParametres().Nombre(); ++J)
    if (LRecord->GetSousParametres()[J]->Offset != LInfo->Champs[static_cast<std::size_t>(J)].OffsetNominal)
      throw Exception(RS_DecalageChamp, {NomType(LInfo), LRecord->GetSousParametres()[J]->Nom});
  return LRecord;
}

// A GUID is a record of four fields: 32, 16 and 16 bits, then 8 bytes.
template <class T>
IRef<ISerialisateurParametre> SerialisateurGuid() {
  const IRef<TSerialisateurParametreRecord> LRecord = Creer<TSerialisateurParametreRecord>(OperationsDe<T>());
  LRecord->AjouterChamp(u"D1"_s, FabriquerSerialisateur<Cardinal>(), offsetof(T, D1));
  LRecord->AjouterChamp(u"D2"_s, FabriquerSerialisateur<Word>(), offsetof(T, D2));
  LRecord->AjouterChamp(u"D3"_s, FabriquerSerialisateur<Word>(), offsetof(T, D3));
  LRecord->AjouterChamp(u"D4"_s, FabriquerSerialisateur<std::array<Byte, 8>>(), offsetof(T, D4));
  LRecord->Disposer(false);
  return LRecord;
}

// Lets a serialiser handle a list without knowing its type. Reading goes through constData, which
// does not detach a shared buffer; writing goes through data, which does, so other copies keep
// their values. Element addresses obtained before a resize must not be used after it.
template <class T>
const TOperationsTableau* OperationsTableau() {
  static constexpr TOperationsTableau Operations{
      [](const void* ATableau) -> qsizetype { return static_cast<const T*>(ATableau)->size(); },
      [](const void* ATableau, qsizetype AIndice) -> const void* {
        return static_cast<const T*>(ATableau)->constData() + AIndice;
      },
      [](void* ATableau, qsizetype AIndice) -> void* { return static_cast<T*>(ATableau)->data() + AIndice; },
      [](void* ATableau, qsizetype ALongueur) { static_cast<T*>(ATableau)->resize(ALongueur); }};
  // The table is static, so the pointer stays valid for the whole program.
  return &Operations;
}

}  // namespace invocable_detail

// The serialisers of callbacks and of progress factories, which build proxies of their own: defined with them
// above the generic proxy (SerialisateurParametreCallback).
IRef<ISerialisateurParametre> CreerSerialisateurCallback(const TGUID& AGuid);
// Chosen before the general IRef case below, which would also accept this interface.
IRef<ISerialisateurParametre> CreerSerialisateurFabriqueProgression();

// The serialiser of a value of type T, by the table of the design; a type outside it does not compile.
template <class T>
IRef<ISerialisateurParametre> FabriquerSerialisateur() {
  using namespace invocable_detail;
  using namespace infotypes_detail;
  // The first matching branch wins, so special cases stand before the general ones they overlap:
  // the progress factory before IRef, TGUID before described records.
  if constexpr (std::is_same_v<T, float>)
    return Creer<TSerialisateurParametreFlottant>(4);
  else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, TDateTime>)
    return Creer<TSerialisateurParametreFlottant>(8);
  else if constexpr (std::is_same_v<T, QString>)
    return Creer<TSerialisateurParametreString>();
  else if constexpr (std::is_same_v<T, IRef<IFabriqueProgression>>)
    return CreerSerialisateurFabriqueProgression();
  else if constexpr (EstIRef<T>::value)
    return Creer<TSerialisateurParametreInterface>(EstIRef<T>::Interface::IID);
  else if constexpr (EstCallback<T>::value)
    return CreerSerialisateurCallback(EstCallback<T>::Interface::IID);
  else if constexpr (EstTickCountRel<T>::value)
    return Creer<TSerialisateurParametreTickCountRel>(EstTickCountRel<T>::Genre, EstTickCountRel<T>::Precision);
  else if constexpr (std::is_same_v<T, TGUID>)
    return SerialisateurGuid<T>();
  else if constexpr (PointeurObjet<T>)
    return Creer<TSerialisateurParametreObject>();
  else if constexpr (EstEnsembleDecrit<T>)
    return Creer<TSerialisateurParametreRaw>(TailleEnsemble(TypeInfo<T>(), false), 1, sizeof(T));
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T> || std::is_same_v<T, QChar>) {
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);
    // The size comes from the C++ type: a four-byte enumeration passes 4, 4, 4. The assertion
    // above stops other sizes at compile time.
    return Creer<TSerialisateurParametreRaw>(Integer{sizeof(T)}, Integer{sizeof(T)}, sizeof(T));
  } else if constexpr (EstSpan<T>::value) {
    using E = typename EstSpan<T>::Element;
    // Given the operations of the element, where the two other array serialisers get those of the
    // whole container.
    const IRef<TSerialisateurParametreTableauOuvert> Tableau =
        Creer<TSerialisateurParametreTableauOuvert>(OperationsDe<E>());
    Tableau->SetSerialisateurElements(FabriquerSerialisateur<E>());
    return Tableau;
  } else if constexpr (std::is_same_v<T, QByteArray> || EstListe<T>::value) {
    using E = std::remove_cvref_t<decltype(std::declval<T&>()[0])>;
    // The element type is read from operator[], which serves QByteArray too: its element is char,
    // so sizeof(E) is 1 and its serialiser is the raw one-byte one.
    const IRef<TSerialisateurParametreTableauDynamique> Tableau =
        Creer<TSerialisateurParametreTableauDynamique>(OperationsDe<T>(), OperationsTableau<T>(), sizeof(E));
    Tableau->SetSerialisateurElements(FabriquerSerialisateur<E>());
    return Tableau;
  } else if constexpr (EstStdArray<T>::value) {
    using E = typename EstStdArray<T>::Element;
    // For std::array<Byte, 8>, the D4 field of a GUID, this passes 8 elements of one byte each.
    const IRef<TSerialisateurParametreTableauTailleFixe> Tableau = Creer<TSerialisateurParametreTableauTailleFixe>(
        static_cast<Integer>(std::tuple_size_v<T>), OperationsDe<T>(), sizeof(E));
    Tableau->SetSerialisateurElements(FabriquerSerialisateur<E>());
    // The size is compared only once the element serialiser is set, and a difference from the type
    // information is refused here rather than met during a call.
    if (Tableau->Taille() != TypeInfo<T>()->TailleNominale) throw Exception(RS_TailleTableauFixe);
    return Tableau;
  } else {
    static_assert(RecordDecrit<T>, "type de paramètre sans sérialiseur : voir objets/InterfaceInvocable.h");
    return SerialisateurEnregistrement<T>();
  }
}
