/*
 * Turns one call on the Diffuseur into one queued call per subscriber. The interface invoker
 * builds a typed proxy whose calls arrive in TraiterAppel, which copies the subscriber list and
 * gives Diffuser a factory of invocations. Diffuser fills the queue, runs it and rethrows an
 * exception left in the slot. The queue belongs to the invoker or is shared with others.
 */
#include "objets/invocation/InvocateurMultiple.h"

void TInvocationMultiple::Traiter() {
  // The invocations of one delivery share the slot: if the second of three subscribers throws, the
  // third returns here uncalled.
  if (FException && *FException) return;
  try {
    Appeler();
  } catch (...) {
    if (FException) *FException = std::current_exception();
  }
}

void TPileInvocationsMultiples::Traiter() {
  while (!FFile.empty()) {
    // The head leaves the queue before it runs, because a subscriber may raise another
    // notification and re-enter this loop: while A1 runs with B1 waiting, the nested loop runs B1,
    // A2, B2 and the outer one then finds nothing.
    const std::unique_ptr<TInvocationMultiple> Invocation = std::move(FFile.front());
    FFile.pop_front();
    Invocation->Traiter();
  }
}

// A queue passed without ownership stays the caller's and must outlive the invoker's last
// delivery.
TInvocateurMultipleBase::TInvocateurMultipleBase(TypeGestionExceptionInvocationMultiple AGestionException,
                                                 TPileInvocationsMultiples* APile, bool APossedePile)
    : FGestionException(AGestionException),
      FPilePossedee(!APile ? std::make_unique<TPileInvocationsMultiples>()
                           : std::unique_ptr<TPileInvocationsMultiples>(APossedePile ? APile : nullptr)),
      FPile(APile ? APile : FPilePossedee.get()) {}

namespace {

class TInvocationMultipleInterface final : public TInvocationMultiple {
public:
  TInvocationMultipleInterface(const TServiceInvocableDeclare& ADeclare, const IRef<IInterface>& AAbonne,
                               Integer AIndiceMethode, TTrameAppel ATrame, std::exception_ptr* AException)
      : TInvocationMultiple(AException),
        FDeclare(ADeclare),
        FAbonne(AAbonne),
        FIndiceMethode(AIndiceMethode),
        FTrame(ATrame) {}

protected:
  // The subscriber's method on the caller's own values.
  void Appeler() override { FDeclare.Invoquer(FAbonne.Get(), FIndiceMethode, FTrame); }

private:
  const TServiceInvocableDeclare& FDeclare;
  IRef<IInterface> FAbonne;
  Integer FIndiceMethode;
  TTrameAppel FTrame;
};

}  // namespace

TObjInvocateurMultipleInterface::TObjInvocateurMultipleInterface(
    const IRef<IInfoServiceInvocable>& AInfoService, TypeGestionExceptionInvocationMultiple AGestionException,
    TPileInvocationsMultiples* APile, bool APossedePile)
    : TImplemente(true),
      TInvocateurMultipleBase(AGestionException, APile, APossedePile),
      FInfoService(AInfoService),
      FDeclare(ServiceInvocable(AInfoService->GetGuidService())) {
  const IRef<IInterface> LDiffuseur = FDeclare.CreerProxy(*this);
  const IRef<IAvecConteneur> Partie = Interroger<IAvecConteneur>(LDiffuseur);
  Partie->SetConteneur(CommeInterface(), false);
  // Plain pointers, since a counted reference would count on this invoker and keep it from being
  // freed.
  FProxy = dynamic_cast<TObjetInterfacable*>(Partie.Get());
  FDiffuseur = LDiffuseur.Get();
}

TObjInvocateurMultipleInterface::~TObjInvocateurMultipleInterface() {
  FProxy->SetConteneur(nullptr, false);
  FProxy->Free();
}

bool TObjInvocateurMultipleInterface::Desabonner(IInterface* AAbonne) {
  return FAbonnes.removeIf([&](const IRef<IInterface>& AElement) { return AElement.Get() == AAbonne; }) > 0;
}

void TObjInvocateurMultipleInterface::TraiterAppel(IInfoServiceInvocable&, Integer ANumero, TTrameAppel ATrame) {
  const IRef<IInterface> Garde(CommeInterface());
  // A subscriber may subscribe or unsubscribe during the delivery; the copy keeps the indexes
  // valid, and such changes take effect from the next call.
  const QList<IRef<IInterface>> Abonnes = FAbonnes;
  Diffuser(static_cast<Integer>(Abonnes.size()), [&](Integer I, std::exception_ptr* AException) {
    return std::make_unique<TInvocationMultipleInterface>(FDeclare, Abonnes[I], ANumero, ATrame, AException);
  });
}
