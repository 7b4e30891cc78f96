#pragma once
// Multicast invokers: one call of the Diffuseur reaches every subscriber, in order. T is an invocable
// interface (declared with NORVIK_INTERFACE_INVOCABLE and DeclarerServiceInvocable) or an event type,
// a method pointer declared as
//
//   struct TNotifFermeture : TEvenement<TNotifFermeture, void(const String&)> {};
//   Invocateur.Abonner(TNotifFermeture::De<&TFenetre::SurFermeture>(this));
//
// Each call queues one call per subscriber in a first-in first-out queue, then runs the queue: a
// notification raised by a subscriber during a delivery (on this invoker or on one sharing its queue) is
// delivered after the calls already queued, so every subscriber sees the notifications in the order they
// were raised. The queue is always run before the call that filled it returns. While suspended, calls are
// dropped. With geiAbandonner the first exception of a subscriber stops that call's delivery and reaches the
// caller; with geiPoursuivre exceptions are dropped. One thread, no lock.

#include "objets/invocation/InterfaceInvocable.h"
#include "plateforme/Verification.h"

#include <QList>

#include <deque>
#include <exception>
#include <memory>

enum class TypeGestionExceptionInvocationMultiple : Byte { geiAbandonner, geiPoursuivre };

// One queued call of one subscriber.
class TInvocationMultiple {
public:
  virtual ~TInvocationMultiple() = default;
  // Nothing when the delivery's exception slot already holds an exception; an exception is kept in the slot,
  // or dropped without one.
  void Traiter();

protected:
  explicit TInvocationMultiple(std::exception_ptr* AException) : FException(AException) {}
  virtual void Appeler() = 0;

private:
  std::exception_ptr* FException;
};

class TPileInvocationsMultiples final {
public:
  TPileInvocationsMultiples() = default;
  TPileInvocationsMultiples(const TPileInvocationsMultiples&) = delete;
  TPileInvocationsMultiples& operator=(const TPileInvocationsMultiples&) = delete;
  // Runs what is left.
  ~TPileInvocationsMultiples() { Traiter(); }

  void Ajouter(std::unique_ptr<TInvocationMultiple> AInvocation) { FFile.push_back(std::move(AInvocation)); }
  // Runs the calls from the head until the queue is empty, those queued meanwhile included.
  void Traiter();

private:
  std::deque<std::unique_ptr<TInvocationMultiple>> FFile;
};

// Adds AAbonne at the head or the end; false, and nothing changes, when it is empty or already there.
template <class T>
bool AjouterAbonne(QList<T>& AAbonnes, const T& AAbonne, bool AEnTete) {
  if (!AAbonne || AAbonnes.contains(AAbonne)) return false;
  if (AEnTete)
    AAbonnes.prepend(AAbonne);
  else
    AAbonnes.append(AAbonne);
  return true;
}

// What both kinds of invoker share: the queue, the exception mode and the suspension counter.
class TInvocateurMultipleBase {
public:
  // Suspensions nest; each Reprendre matches one Suspendre.
  void Suspendre() { ++FSuspensions; }
  void Reprendre() {
    NORVIK_VERIFIER(FSuspensions > 0);
    --FSuspensions;
  }

protected:
  // Without APile the invoker has a queue of its own.
  // APossedePile: APile was made with new and belongs to the invoker from now on.
  TInvocateurMultipleBase(TypeGestionExceptionInvocationMultiple AGestionException, TPileInvocationsMultiples* APile,
                          bool APossedePile);
  ~TInvocateurMultipleBase() = default;

  // Queues the calls that AFabriquer makes for one delivery, runs the queue and raises the kept exception.
  template <class F>
  void Diffuser(Integer ANombreAbonnes, F&& AFabriquer) {
    if (FSuspensions != 0) return;
    std::exception_ptr Exception;
    std::exception_ptr* const Emplacement =
        FGestionException == TypeGestionExceptionInvocationMultiple::geiAbandonner ? &Exception : nullptr;
    for (Integer I = 0; I < ANombreAbonnes; ++I)
      FPile->Ajouter(AFabriquer(I, Emplacement));
    FPile->Traiter();
    if (Exception) std::rethrow_exception(Exception);
  }

private:
  TypeGestionExceptionInvocationMultiple FGestionException;
  std::unique_ptr<TPileInvocationsMultiples> FPilePossedee;
  TPileInvocationsMultiples* FPile;
  Integer FSuspensions = 0;
};

// The invoker of an invocable interface, over its description. Subscribers are held by their interface of
// the service's GUID; the Diffuseur is the declared proxy of that interface, whose calls come here.
class TObjInvocateurMultipleInterface final : public TImplemente<TObjetInterfacable, IAvecInfoServiceInvocable>,
                                              public TInvocateurMultipleBase,
                                              public TProprietaireProxy {
  NORVIK_CLASSE(TObjInvocateurMultipleInterface, TObjetInterfacable);

  // AInfoService's GUID must be declared (RS_ServiceInvocableInconnu).
  TObjInvocateurMultipleInterface(const IRef<IInfoServiceInvocable>& AInfoService,
                                  TypeGestionExceptionInvocationMultiple AGestionException,
                                  TPileInvocationsMultiples* APile = nullptr, bool APossedePile = false);

  IRef<IInfoServiceInvocable> GetInfoServiceInvocable() override { return FInfoService; }
  // The interface of the service's GUID whose calls reach every subscriber.
  IInterface* Diffuseur() const { return FDiffuseur; }
  Integer NombreAbonnes() const { return static_cast<Integer>(FAbonnes.size()); }
  // AAbonne is the interface of the service's GUID. False, and nothing changes, when already subscribed.
  bool Abonner(const IRef<IInterface>& AAbonne, bool AEnTete) { return AjouterAbonne(FAbonnes, AAbonne, AEnTete); }
  bool Desabonner(IInterface* AAbonne);
  void DesabonnerTout() { FAbonnes.clear(); }

  void TraiterAppel(IInfoServiceInvocable& ADescription, Integer ANumero, TTrameAppel ATrame) override;

protected:
  ~TObjInvocateurMultipleInterface() override;

private:
  IRef<IInfoServiceInvocable> FInfoService;
  const TServiceInvocableDeclare& FDeclare;
  QList<IRef<IInterface>> FAbonnes;
  // Its references count on this invoker, which frees it.
  TObjetInterfacable* FProxy = nullptr;
  IInterface* FDiffuseur = nullptr;
};

// A method pointer: an object and the code to call on it; two are equal when both are.
template <class E, class Signature>
class TEvenement;

template <class E, class... A>
class TEvenement<E, void(A...)> {
public:
  using TSignatureEvenement = void(A...);
  using TCode = void (*)(void* AObjet, A... AArguments);

  // Method M of AObjet.
  template <auto M, class C>
  static E De(C* AObjet) {
    return De(&Appeler<C, M>, AObjet);
  }
  static E De(TCode ACode, void* AObjet) {
    E Resultat;
    static_cast<TEvenement&>(Resultat).FObjet = AObjet;
    static_cast<TEvenement&>(Resultat).FCode = ACode;
    return Resultat;
  }

  void operator()(A... AArguments) const { FCode(FObjet, static_cast<A>(AArguments)...); }
  explicit operator bool() const { return FCode != nullptr; }
  friend bool operator==(const TEvenement&, const TEvenement&) = default;

private:
  template <class C, auto M>
  static void Appeler(void* AObjet, A... AArguments) {
    (static_cast<C*>(AObjet)->*M)(static_cast<A>(AArguments)...);
  }

  void* FObjet = nullptr;
  TCode FCode = nullptr;
};

// The invoker of an event type E; its Diffuseur is an E pointing at the invoker.
template <class E, class S = typename E::TSignatureEvenement>
class TObjInvocateurMultiplePtrMethode;

template <class E, class... A>
class TObjInvocateurMultiplePtrMethode<E, void(A...)> final : public TObjetInterfacable,
                                                              public TInvocateurMultipleBase {
  using TBaseEvenement = TEvenement<E, void(A...)>;

public:
  using TClasseDeclaree = TObjInvocateurMultiplePtrMethode;
  static constexpr TClasse Classe{u"TObjInvocateurMultiplePtrMethode", &TObjetInterfacable::Classe};
  TClass ClassType() const override { return &Classe; }

  TObjInvocateurMultiplePtrMethode(TypeGestionExceptionInvocationMultiple AGestionException,
                                   TPileInvocationsMultiples* APile = nullptr, bool APossedePile = false)
      : TObjetInterfacable(true), TInvocateurMultipleBase(AGestionException, APile, APossedePile) {}

  E Diffuseur() {
    return TBaseEvenement::De(
        [](void* AObjet, A... AArguments) {
          static_cast<TObjInvocateurMultiplePtrMethode*>(AObjet)->Diffuser(static_cast<A>(AArguments)...);
        },
        this);
  }
  Integer NombreAbonnes() const { return static_cast<Integer>(FAbonnes.size()); }
  bool Abonner(const E& AAbonne, bool AEnTete) { return AjouterAbonne(FAbonnes, AAbonne, AEnTete); }
  bool Desabonner(const E& AAbonne) { return FAbonnes.removeOne(AAbonne); }
  void DesabonnerTout() { FAbonnes.clear(); }

private:
  class TInvocation final : public TInvocationMultiple {
  public:
    TInvocation(const E& AAbonne, std::tuple<A&...> AArguments, std::exception_ptr* AException)
        : TInvocationMultiple(AException), FAbonne(AAbonne), FArguments(AArguments) {}

  protected:
    void Appeler() override {
      std::apply([&](A&... AArguments) { FAbonne(static_cast<A>(AArguments)...); }, FArguments);
    }

  private:
    E FAbonne;
    // The caller's arguments: the queue runs before the call returns.
    std::tuple<A&...> FArguments;
  };

  void Diffuser(A... AArguments) {
    const IRef<IInterface> Garde(CommeInterface());
    const QList<E> Abonnes = FAbonnes;
    TInvocateurMultipleBase::Diffuser(
        static_cast<Integer>(Abonnes.size()), [&](Integer I, std::exception_ptr* AException) {
          return std::make_unique<TInvocation>(Abonnes[I], std::tuple<A&...>(AArguments...), AException);
        });
  }

  QList<E> FAbonnes;
};
