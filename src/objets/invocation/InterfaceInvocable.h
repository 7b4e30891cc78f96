#pragma once
// Invocable interfaces, declared once:
//
//   NORVIK_INTERFACE_INVOCABLE(IExemple, "{GUID}",
//                              (Integer, Additionner, (Integer, A)(const String&, B))        //
//                              (void, Echanger, (String&, AVar)(TSortie<Integer>, ANombre))  //
//                              (void, Rien, , CMessageChiffrementInitial));
//
// One method a line, each but the last closed by an empty "//" (or followed by a comment line), since the
// formatter would otherwise run the sequence together; a method too long for its line takes one parameter a
// line the same way.
// gives the abstract interface (IInterface, its IID and the pure virtual methods, in this order), its
// method table for the description and the dispatcher, and its client proxy (IExemple::TProxy). Each
// method is (result, name, parameters[, authorisation flags]); each parameter (type, name), a type holding
// commas being allowed. NORVIK_INTERFACE_INVOCABLE_AUTORISEE(I, Guid, Flags, Methodes) also gives the
// service's own flags. Both sets of flags travel in the description: a request whose flags differ from
// them is refused by the serving side, and a peer's description must carry the same.
// How a parameter is declared gives its modes: by value in; const T& in by reference; T& in and out;
// TSortie<T> out; a class pointer (T*, T a TObject) by value goes in and its content comes back.
// Parameter types: integers, characters, Boolean and enumerations described by BOOST_DESCRIBE_ENUM, their
// TypeSet, float, double, TDateTime, String, TGUID, IRef<I> of an interface with an IID, TCallback<I> (the
// caller's object called back across the connection), IRef<IFabriqueProgression> (a progress factory, sent
// in its asynchronous form), TTickCountRel (a tick count read on each side's clock), pointers to TObject
// descendants, records described by BOOST_DESCRIBE_STRUCT, std::array, QList, TBytes, and
// std::span<const T> for open arrays.
//
// Every proxy, dispatcher and description comes from these declarations: DeclarerServiceInvocable<I>()
// registers them under the interface's GUID at start-up.

#include "objets/invocation/AppelInvocable.h"
#include "objets/invocation/ChoixSerialisateur.h"
#include "objets/invocation/DrapeauxMessages.h"

#include <boost/preprocessor/arithmetic/dec.hpp>
#include <boost/preprocessor/comparison/equal.hpp>
#include <boost/preprocessor/control/iif.hpp>
#include <boost/preprocessor/control/expr_if.hpp>
#include <boost/preprocessor/punctuation/comma_if.hpp>
#include <boost/preprocessor/repetition/repeat.hpp>
#include <boost/preprocessor/seq/elem.hpp>
#include <boost/preprocessor/seq/for_each_i.hpp>
#include <boost/preprocessor/seq/size.hpp>
#include <boost/preprocessor/seq/variadic_seq_to_seq.hpp>
#include <boost/preprocessor/stringize.hpp>
#include <boost/preprocessor/tuple/elem.hpp>
#include <boost/preprocessor/tuple/enum.hpp>
#include <boost/preprocessor/tuple/pop_back.hpp>
#include <boost/preprocessor/tuple/size.hpp>

#include <array>
#include <tuple>
#include <utility>

inline constexpr TChaineRessource RS_ServiceInvocableInconnu{u"Aucun service invocable déclaré sous le GUID %s",
                                                             u"RS_ServiceInvocableInconnu"};

// Receives every call of a proxy: the method number (from 3) and the frame of the call's values.
class TProprietaireProxy {
public:
  virtual void TraiterAppel(IInfoServiceInvocable& ADescription, Integer ANumero, TTrameAppel ATrame) = 0;

protected:
  TProprietaireProxy() = default;
  ~TProprietaireProxy() = default;
};

// What the declaration of one service gives, found by GUID.
struct TServiceInvocableDeclare {
  IRef<IInfoServiceInvocable> Description;
  // A proxy sending its calls to AProprietaire, which outlives it; as the service's interface.
  IRef<IInterface> (*CreerProxy)(TProprietaireProxy& AProprietaire);
  // Calls method ANumero of AImplementation (which must answer the service's GUID) on a frame.
  void (*Invoquer)(IInterface* AImplementation, Integer ANumero, TTrameAppel ATrame);
};

// Raises RS_ServiceInvocableInconnu for a GUID never declared.
const TServiceInvocableDeclare& ServiceInvocable(const TGUID& AGuid);
// Nil for a GUID never declared.
const TServiceInvocableDeclare* TrouverServiceInvocable(const TGUID& AGuid);
// The description to keep of a service read from a peer: for a GUID declared here ours, once the one
// received is checked against it; otherwise the one received.
IRef<IInfoServiceInvocable> DescriptionRetenue(const TGUID& AGuid, const IRef<IInfoServiceInvocable>& ARecue);
void EnregistrerServiceInvocable(const TGUID& AGuid, TServiceInvocableDeclare AService);

// The reply to a request for AService on AImplementation, from our own description of AService.
TBytes ServirAppelService(IInterface* AImplementation, const TGUID& AService, Integer ANumero, const TBytes& ARequete,
                          const IRef<IContexteSerialisation>& AContexte, TypeClasseFormatSerialisation AFormat);

namespace invocable_detail {

template <auto M>
struct TMethodeDeclaree {
  static constexpr auto Pointeur = M;
  const char* Nom;
  // The parameter names, separated by commas.
  const char* Parametres;
  Integer Autorisations;
};

template <class>
struct TSignature;
template <class C, class R, class... P>
struct TSignature<R (C::*)(P...)> {
  using Resultat = R;
  using Parametres = std::tuple<P...>;
  static constexpr std::size_t Nombre = sizeof...(P);
};

// What the declaration of I gives (name, flags, method table, proxy): I itself, or the table declared apart by
// NORVIK_TABLE_INVOCABLE, found through I's namespace.
template <class I>
using TTableInvocable = std::remove_pointer_t<decltype(NorvikTableInvocable(static_cast<I*>(nullptr)))>;

template <class I, std::size_t K>
using MethodeK = std::tuple_element_t<K, decltype(TTableInvocable<I>::MethodesInvocables())>;
template <class I>
inline constexpr std::size_t NombreMethodes = std::tuple_size_v<decltype(TTableInvocable<I>::MethodesInvocables())>;

// Client side: where a parameter's value lies for the frame, converted when its C++ form differs.
template <class P>
class TArgumentClient {
  using G = TGenreParametre<P>;
  using V = typename G::Valeur;
  using C = TConversion<V>;
  using S = typename C::Stocke;

public:
  explicit TArgumentClient(P& AArgument) : FArgument(AArgument) {
    if constexpr (!std::is_same_v<S, V> && G::Genre != TGenreDeclaration::gdSortie)
      FStocke = C::VersStocke(G::Valeur_(FArgument));
  }
  void* Adresse() {
    if constexpr (std::is_same_v<S, V>)
      return const_cast<V*>(&G::Valeur_(FArgument));
    else
      return &FStocke;
  }
  void Restituer() {
    if constexpr (!std::is_same_v<S, V> &&
                  (G::Genre == TGenreDeclaration::gdVar || G::Genre == TGenreDeclaration::gdSortie))
      G::Valeur_(FArgument) = C::DepuisStocke(FStocke);
  }

private:
  P& FArgument;
  [[no_unique_address]] std::conditional_t<std::is_same_v<S, V>, std::tuple<>, S> FStocke{};
};

template <class R>
class TResultatClient {
  using S = typename TConversion<R>::Stocke;

public:
  void* Adresse() { return &FStocke; }
  R Valeur() { return TConversion<R>::DepuisStocke(FStocke); }

private:
  S FStocke{};
};

template <>
class TResultatClient<void> {
public:
  void Valeur() {}
};

template <class R, class... P, std::size_t... K>
R AppelerClient(TProprietaireProxy& AProprietaire, IInfoServiceInvocable& ADescription, Integer ANumero,
                std::index_sequence<K...>, P&... AArguments) {
  std::tuple<TArgumentClient<P>...> Arguments{TArgumentClient<P>(AArguments)...};
  TResultatClient<R> LResultat;
  if constexpr (std::is_void_v<R>) {
    const std::array<void*, sizeof...(P)> Trame{std::get<K>(Arguments).Adresse()...};
    AProprietaire.TraiterAppel(ADescription, ANumero, Trame);
  } else {
    const std::array<void*, sizeof...(P) + 1> Trame{LResultat.Adresse(), std::get<K>(Arguments).Adresse()...};
    AProprietaire.TraiterAppel(ADescription, ANumero, Trame);
  }
  (std::get<K>(Arguments).Restituer(), ...);
  return LResultat.Valeur();
}

// Server side: the argument passed to the implementation, from the container's value.
template <class P>
class TArgumentServeur {
  using G = TGenreParametre<P>;
  using V = typename G::Valeur;
  using C = TConversion<V>;
  using S = typename C::Stocke;

public:
  explicit TArgumentServeur(void* AValeur) : FStocke(*static_cast<S*>(AValeur)) {
    if constexpr (!std::is_same_v<S, V> && G::Genre != TGenreDeclaration::gdSortie) FValeur = C::DepuisStocke(FStocke);
  }
  decltype(auto) Passer() {
    V& LValeur = Valeur();
    if constexpr (G::Genre == TGenreDeclaration::gdSortie)
      return TSortie<V>(LValeur);
    else if constexpr (G::Genre == TGenreDeclaration::gdVar)
      return static_cast<V&>(LValeur);
    else
      return static_cast<const V&>(LValeur);
  }
  void Restituer() {
    if constexpr (!std::is_same_v<S, V> &&
                  (G::Genre == TGenreDeclaration::gdVar || G::Genre == TGenreDeclaration::gdSortie))
      FStocke = C::VersStocke(FValeur);
  }

private:
  V& Valeur() {
    if constexpr (std::is_same_v<S, V>)
      return FStocke;
    else
      return FValeur;
  }

  S& FStocke;
  [[no_unique_address]] std::conditional_t<std::is_same_v<S, V>, std::tuple<>, V> FValeur{};
};

template <class I, auto M, class R, class... P, std::size_t... K>
void InvoquerServeur(I& AImplementation, TTrameAppel ATrame, std::index_sequence<K...>) {
  constexpr std::size_t Premier = std::is_void_v<R> ? 0 : 1;
  std::tuple<TArgumentServeur<P>...> Arguments{TArgumentServeur<P>(ATrame[K + Premier])...};
  if constexpr (std::is_void_v<R>) {
    (AImplementation.*M)(std::get<K>(Arguments).Passer()...);
  } else {
    *static_cast<typename TConversion<R>::Stocke*>(ATrame[0]) =
        TConversion<R>::VersStocke((AImplementation.*M)(std::get<K>(Arguments).Passer()...));
  }
  (std::get<K>(Arguments).Restituer(), ...);
}

template <class I, auto M, class R, class... P>
void InvoquerMethode(I& AImplementation, TTrameAppel ATrame, std::tuple<P...>*) {
  InvoquerServeur<I, M, R, P...>(AImplementation, ATrame, std::index_sequence_for<P...>{});
}

template <class I, std::size_t K>
void InvoquerK(I& AImplementation, TTrameAppel ATrame) {
  constexpr auto M = MethodeK<I, K>::Pointeur;
  using Sig = TSignature<std::remove_cv_t<decltype(M)>>;
  InvoquerMethode<I, M, typename Sig::Resultat>(AImplementation, ATrame,
                                                static_cast<typename Sig::Parametres*>(nullptr));
}

template <class I, std::size_t... K>
void Invoquer(IInterface* AImplementation, Integer ANumero, TTrameAppel ATrame, std::index_sequence<K...>) {
  using TInvoquer = void (*)(I&, TTrameAppel);
  static constexpr std::array<TInvoquer, sizeof...(K)> CTable{&InvoquerK<I, K>...};
  const IRef<I> Implementation = Interroger<I>(AImplementation);
  if (!Implementation) throw EInvalidCast(SInvalidCast);
  const auto LIndice = static_cast<std::size_t>(ANumero - 3);
  if (ANumero < 3 || LIndice >= CTable.size()) throw ERangeError(SRangeError);
  CTable[LIndice](*Implementation, ATrame);
}

template <class P>
void DecrireParametre(TInfoParametreServiceInvocable& AParametre, const QString& ANom) {
  using G = TGenreParametre<P>;
  AParametre.Nom = ANom;
  AParametre.ModesAPriori = ModesAPriori<P>();
  AParametre.SetSerialisateur(FabriquerSerialisateur<typename TConversion<typename G::Valeur>::Declare>());
}

template <class... P>
void DecrireParametres(TInfoMethodeServiceInvocable& AMethode, const QStringList& ANoms, Integer APremier,
                       std::tuple<P...>*) {
  Integer I = APremier;
  ((DecrireParametre<P>(*AMethode.GetParametre(I), ANoms.at(I - APremier)), ++I), ...);
}

template <class I, std::size_t K>
void DecrireMethode(TInfoServiceInvocable& AService) {
  constexpr MethodeK<I, K> Declaree = std::get<K>(TTableInvocable<I>::MethodesInvocables());
  using Sig = TSignature<std::remove_cv_t<decltype(MethodeK<I, K>::Pointeur)>>;
  using R = typename Sig::Resultat;
  TInfoMethodeServiceInvocable& Methode = *AService.GetMethode(static_cast<Integer>(K) + 3);
  Methode.Nom = QString::fromLatin1(Declaree.Nom);
  Methode.AutorisationsSpeciales = Declaree.Autorisations;
  Methode.AvecValeurRetour = !std::is_void_v<R>;
  const Integer Premier = Methode.AvecValeurRetour ? 1 : 0;
  Methode.AjouterParametres(Premier + static_cast<Integer>(Sig::Nombre));
  if constexpr (!std::is_void_v<R>) {
    TInfoParametreServiceInvocable& LResultat = *Methode.GetParametre(0);
    LResultat.Nom = u"Result"_s;
    LResultat.ModesAPriori = ModesResultat<R>();
    LResultat.SetSerialisateur(FabriquerSerialisateur<typename TConversion<R>::Declare>());
  }
  const QString Noms = QString::fromLatin1(Declaree.Parametres);
  DecrireParametres(Methode, Noms.isEmpty() ? QStringList() : Noms.split(u','), Premier,
                    static_cast<typename Sig::Parametres*>(nullptr));
  Methode.CalculerDisposition();
}

template <class I, std::size_t... K>
IRef<IInfoServiceInvocable> ConstruireDescription(std::index_sequence<K...>) {
  const IRef<TInfoServiceInvocable> Service =
      Creer<TInfoServiceInvocable>(Integer{TTableInvocable<I>::AutorisationsSpeciales});
  Service->SetGuidService(I::IID);
  Service->SetNomService(QString::fromLatin1(TTableInvocable<I>::NomInterface));
  Service->SetNombreMethodes(static_cast<Integer>(sizeof...(K)) + 3);
  Service->GetMethode(0)->Nom = u"QueryInterface"_s;
  Service->GetMethode(1)->Nom = u"_AddRef"_s;
  Service->GetMethode(2)->Nom = u"_Release"_s;
  (DecrireMethode<I, K>(*Service), ...);
  VerifierServable(*Service);
  return Service;
}

}  // namespace invocable_detail

// The base of the proxies of I: each method of I becomes a call handed to the owner.
template <class I>
class TProxyInvocable : public TImplemente<TObjetInterfacable, I, IAvecInfoServiceInvocable> {
  NORVIK_CLASSE(TProxyInvocable, TObjetInterfacable);

  TProxyInvocable(TProprietaireProxy& AProprietaire, const IRef<IInfoServiceInvocable>& ADescription)
      : TImplemente<TObjetInterfacable, I, IAvecInfoServiceInvocable>(true),
        FProprietaire(AProprietaire),
        FDescription(ADescription) {}

  IRef<IInfoServiceInvocable> GetInfoServiceInvocable() override { return FDescription; }

protected:
  template <Integer N, class... A>
  decltype(auto) Appeler(A&... AArguments) {
    using Sig =
        invocable_detail::TSignature<std::remove_cv_t<decltype(invocable_detail::MethodeK<I, N - 3>::Pointeur)>>;
    return AppelerAvec<N, typename Sig::Resultat>(static_cast<typename Sig::Parametres*>(nullptr), AArguments...);
  }

private:
  template <Integer N, class R, class... P, class... A>
  R AppelerAvec(std::tuple<P...>*, A&... AArguments) {
    return invocable_detail::AppelerClient<R, P...>(FProprietaire, *FDescription, N, std::index_sequence_for<P...>{},
                                                    AArguments...);
  }

  TProprietaireProxy& FProprietaire;
  IRef<IInfoServiceInvocable> FDescription;
};

// I's description, built from its declaration; raises when a method cannot be served.
template <class I>
IRef<IInfoServiceInvocable> ConstruireDescriptionInvocable() {
  return invocable_detail::ConstruireDescription<I>(std::make_index_sequence<invocable_detail::NombreMethodes<I>>{});
}

template <class I>
IRef<I> CreerProxyInvocable(TProprietaireProxy& AProprietaire) {
  return Creer<typename invocable_detail::TTableInvocable<I>::template TProxy<TProxyInvocable<I>>>(
      AProprietaire, ServiceInvocable(I::IID).Description);
}

// Registers I's description, proxy and dispatcher under its GUID; called at start-up, once per interface.
template <class I>
void DeclarerServiceInvocable() {
  EnregistrerServiceInvocable(
      I::IID,
      TServiceInvocableDeclare{
          ConstruireDescriptionInvocable<I>(),
          [](TProprietaireProxy& AProprietaire) -> IRef<IInterface> { return CreerProxyInvocable<I>(AProprietaire); },
          [](IInterface* AImplementation, Integer ANumero, TTrameAppel ATrame) {
            invocable_detail::Invoquer<I>(AImplementation, ANumero, ATrame,
                                          std::make_index_sequence<invocable_detail::NombreMethodes<I>>{});
          }});
}

#define NORVIK_INV_NOM(P) BOOST_PP_TUPLE_ELEM(BOOST_PP_DEC(BOOST_PP_TUPLE_SIZE(P)), P)
#define NORVIK_INV_TYPE(P) BOOST_PP_TUPLE_ENUM(BOOST_PP_TUPLE_POP_BACK(P))
#define NORVIK_INV_DECL(r, d, i, P) BOOST_PP_COMMA_IF(i) NORVIK_INV_TYPE(P) NORVIK_INV_NOM(P)
#define NORVIK_INV_ARG(r, d, i, P) BOOST_PP_COMMA_IF(i) NORVIK_INV_NOM(P)
#define NORVIK_INV_NOMS(r, d, i, P) BOOST_PP_EXPR_IF(i, ",") BOOST_PP_STRINGIZE(NORVIK_INV_NOM(P))
#define NORVIK_INV_PARAMS(F, ...) __VA_OPT__(BOOST_PP_SEQ_FOR_EACH_I(F, ~, BOOST_PP_VARIADIC_SEQ_TO_SEQ(__VA_ARGS__)))
#define NORVIK_INV_SUR_PARAMS(F, M) NORVIK_INV_PARAMS(F, BOOST_PP_TUPLE_ELEM(2, M))

#define NORVIK_INV_VIRTUELLE(z, n, Methodes) NORVIK_INV_VIRTUELLE_I(BOOST_PP_SEQ_ELEM(n, Methodes))
#define NORVIK_INV_VIRTUELLE_I(M) \
  virtual BOOST_PP_TUPLE_ELEM(0, M) BOOST_PP_TUPLE_ELEM(1, M)(NORVIK_INV_SUR_PARAMS(NORVIK_INV_DECL, M)) = 0;
#define NORVIK_INV_ENTREE(z, n, Donnees) \
  NORVIK_INV_ENTREE_I(n, BOOST_PP_TUPLE_ELEM(0, Donnees), BOOST_PP_SEQ_ELEM(n, BOOST_PP_TUPLE_ELEM(1, Donnees)))
#define NORVIK_INV_ENTREE_I(n, I, M)                                                             \
  BOOST_PP_COMMA_IF(n)::invocable_detail::TMethodeDeclaree<&I::BOOST_PP_TUPLE_ELEM(1, M)> {      \
    BOOST_PP_STRINGIZE(BOOST_PP_TUPLE_ELEM(1, M)), "" NORVIK_INV_SUR_PARAMS(NORVIK_INV_NOMS, M), \
                       NORVIK_INV_AUTORISATIONS(M)                                               \
  }
#define NORVIK_INV_AUTORISATIONS(M) \
  BOOST_PP_IIF(BOOST_PP_EQUAL(BOOST_PP_TUPLE_SIZE(M), 4), NORVIK_INV_AUTORISATIONS_4, NORVIK_INV_SANS_AUTORISATIONS)(M)
#define NORVIK_INV_AUTORISATIONS_4(M) BOOST_PP_TUPLE_ELEM(3, M)
#define NORVIK_INV_SANS_AUTORISATIONS(M) 0
#define NORVIK_INV_PROXY(z, n, Methodes) NORVIK_INV_PROXY_I(n, BOOST_PP_SEQ_ELEM(n, Methodes))
#define NORVIK_INV_PROXY_I(n, M)                                                                            \
  BOOST_PP_TUPLE_ELEM(0, M) BOOST_PP_TUPLE_ELEM(1, M)(NORVIK_INV_SUR_PARAMS(NORVIK_INV_DECL, M)) override { \
    return this->template Appeler<n + 3>(NORVIK_INV_SUR_PARAMS(NORVIK_INV_ARG, M));                         \
  }

// The name, the flags, the method table and the proxy of I's declaration.
#define NORVIK_INV_MEMBRES(I, Autorisations, Methodes)                                                      \
  static constexpr const char* NomInterface = #I;                                                           \
  static constexpr Integer AutorisationsSpeciales = Autorisations;                                          \
  static constexpr auto MethodesInvocables() {                                                              \
    return std::make_tuple(BOOST_PP_REPEAT(BOOST_PP_SEQ_SIZE(Methodes), NORVIK_INV_ENTREE, (I, Methodes))); \
  }                                                                                                         \
  template <class TBase>                                                                                    \
  class TProxy final : public TBase {                                                                       \
  public:                                                                                                   \
    using TClasseDeclaree = TProxy;                                                                         \
    static constexpr TClasse Classe{u"TProxy" #I, &TBase::Classe};                                          \
    TClass ClassType() const override { return &Classe; }                                                   \
    using TBase::TBase;                                                                                     \
    BOOST_PP_REPEAT(BOOST_PP_SEQ_SIZE(Methodes), NORVIK_INV_PROXY, Methodes)                                \
  };

#define NORVIK_INTERFACE_INVOCABLE(I, Guid, Methodes) \
  NORVIK_INV_CORPS(I, Guid, 0, BOOST_PP_VARIADIC_SEQ_TO_SEQ(Methodes))
#define NORVIK_INTERFACE_INVOCABLE_AUTORISEE(I, Guid, Autorisations, Methodes) \
  NORVIK_INV_CORPS(I, Guid, Autorisations, BOOST_PP_VARIADIC_SEQ_TO_SEQ(Methodes))
#define NORVIK_INV_CORPS(I, Guid, Autorisations, Methodes)                       \
  struct I : IInterface {                                                        \
    static constexpr TGUID IID = TGUID::De(Guid);                                \
    BOOST_PP_REPEAT(BOOST_PP_SEQ_SIZE(Methodes), NORVIK_INV_VIRTUELLE, Methodes) \
    NORVIK_INV_MEMBRES(I, Autorisations, Methodes)                               \
    friend I* NorvikTableInvocable(I*);                                          \
                                                                                 \
  protected:                                                                     \
    ~I() = default;                                                              \
  }

// The method table of an interface that a lower library declares as a plain struct (its pure virtual methods
// in this order), in the namespace of the interface: it becomes invocable without moving.
#define NORVIK_TABLE_INVOCABLE(I, Methodes) NORVIK_INV_TABLE(I, 0, BOOST_PP_VARIADIC_SEQ_TO_SEQ(Methodes))
#define NORVIK_TABLE_INVOCABLE_AUTORISEE(I, Autorisations, Methodes) \
  NORVIK_INV_TABLE(I, Autorisations, BOOST_PP_VARIADIC_SEQ_TO_SEQ(Methodes))
#define NORVIK_INV_TABLE(I, Autorisations, Methodes) \
  struct NorvikTable##I {                            \
    NORVIK_INV_MEMBRES(I, Autorisations, Methodes)   \
  };                                                 \
  NorvikTable##I* NorvikTableInvocable(I*)
