/*
 * Turns proxy calls into requests of an interlocutor, in three ways. The service invoker sends to
 * one destination and, when synchronous, subscribes under a number and waits for the response; the
 * callback invoker reuses the number it was given and returns at once; the notification invoker
 * repeats one request for each permitted image. The factory picks between the first two by the
 * number.
 */
#include "communication/invocation/InvocateurInterlocuteur.h"

#include "objets/invocation/GestionnaireReponsesServicesInvocables.h"
#include "plateforme/ALaSortie.h"

#include <utility>

namespace {

// What the callback invoker adds to the flags of a call.
constexpr Integer CAutorisationsCallback = CMessageSansReponse | CMessageRoutageSilencieux;
// Without a wait-limit manager the wait tests its end only when woken.
constexpr Int64 CDelaiMaxAvecGestionAttente = 500;

}  // namespace

// Only the disappearance of the callback's caller matters.
class TAbonneInterlocuteurPourCallback final : public TImplemente<TObjetInterfacable, IAbonneInterlocuteur> {
  NORVIK_CLASSE(TAbonneInterlocuteurPourCallback, TObjetInterfacable);

  explicit TAbonneInterlocuteurPourCallback(TRefFaible<TInvocateurCallbackInterlocuteur> AInvocateur)
      : TImplemente(true), FInvocateur(std::move(AInvocateur)) {}

  void SurConnexion(IRef<IInterlocuteur>) override {}
  void SurDeconnexion(IRef<IInterlocuteur>) override {}
  void SurVerificationContraintesApplicatives(const TGUID&, EExceptionSerialisable*&) override {}
  void SurAjoutIdentifiantImage(const TGUID&) override {}
  // Every removed identifier is passed on; RendreOrphelin compares it with the callback's
  // destination and ignores the others.
  void SurSuppressionIdentifiantImage(const TGUID& AIdentifiant) override {
    // The reference is weak, so the subscription does not keep the invoker alive, and it gives nil
    // once the invoker has gone.
    if (TInvocateurCallbackInterlocuteur* const Invocateur = FInvocateur.Get())
      Invocateur->RendreOrphelin(AIdentifiant);
  }
  void SurTrace(const String&) override {}
  void SurErreur(IRef<IInterlocuteur>, const String&, TypeGenresErreurInterlocuteur) override {}
  void SurEnvoiNotification(IRef<IInterlocuteur>, const TGUID&, Integer, bool&) override {}
  void SurActivationConnecteur() override {}
  void SurDesactivationConnecteur() override {}

private:
  const TRefFaible<TInvocateurCallbackInterlocuteur> FInvocateur;
};

TBytes TInvocateurServiceInterlocuteur::Invoquer(const TGUID& AGuidService, Integer AIndiceMethode, TBytes& AParametres,
                                                 Integer AAutorisations, bool AAsynchrone) {
  const TGUID Source = FInterlocuteur->GetIdentifiant();
  const TBytes Annexes = FInterlocuteur->GetDonneesAnnexes(AAutorisations);
  // Number 0 goes with a request for which nobody subscribes, so an asynchronous call leaves
  // nothing to clean up and returns an empty result.
  if (AAsynchrone) {
    FInterlocuteur->EnvoyerRequete(Source, FDestination, 0, AAutorisations, AGuidService, AIndiceMethode, AParametres,
                                   Annexes);
    return {};
  }
  // The wait is interruptible unless the call carries CMessageAttenteNonInterruptible: the masked
  // value is then nonzero and the argument false.
  const IRef<IAbonneReponseSynchrone> Abonne =
      Creer<TAbonneReponseServiceInvocableSynchrone>((AAutorisations & CMessageAttenteNonInterruptible) == 0);
  const IRef<IGestionnaireReponsesServicesInvocables> Reponses = FInterlocuteur->GetGestionnaireReponses();
  // Subscribing comes before sending: the request needs the number, and a response that arrives
  // early already finds its subscriber.
  const Integer Numero = Reponses->Abonner(Abonne);
  // A call that ends without its response (stopped, refused, not sent) must not keep its number.
  const TALaSortie Desabonner([&] { Reponses->Terminer(Numero, false, String()); });
  FInterlocuteur->EnvoyerRequete(Source, FDestination, Numero, AAutorisations, AGuidService, AIndiceMethode,
                                 AParametres, Annexes);
  // The request has gone out, so the caller's buffer is emptied before the wait; callers must not
  // expect their parameters back after a synchronous call.
  AParametres.clear();
  if (!FGestionAttenteMax) return Abonne->Attendre(FAttente.Get(), 0);
  FGestionAttenteMax->DebuterEchange(FInterlocuteur, Source, FDestination, Numero, AAutorisations);
  // Created only once DebuterEchange has succeeded, so a refused exchange is never ended here.
  // Being declared after Desabonner, it runs first: the exchange leaves the wait-limit manager
  // before its number is given up.
  const TALaSortie TerminerEchange([&] { FGestionAttenteMax->TerminerEchange(FInterlocuteur.Get(), Numero); });
  return Abonne->Attendre(FAttente.Get(), CDelaiMaxAvecGestionAttente);
}

// FCible is declared before FAbonneInterlocuteur in the class, so it is ready when the subscriber
// takes its weak reference; keep that order.
TInvocateurCallbackInterlocuteur::TInvocateurCallbackInterlocuteur(const IRef<IInterlocuteur>& AInterlocuteur,
                                                                   Cardinal ATypeDeClient, const TGUID& ADestination,
                                                                   Integer ANumero, Integer AAutorisations)
    : TInvocateurInterlocuteur(AInterlocuteur, ATypeDeClient, false),
      FDestination(ADestination),
      FNumero(ANumero),
      FAutorisations(AAutorisations | CAutorisationsCallback),
      FAbonneInterlocuteur(Creer<TAbonneInterlocuteurPourCallback>(FCible.Ref())) {
  FInterlocuteur->GetInvocateurAbonnes().Abonner(FAbonneInterlocuteur, true);
}

TInvocateurCallbackInterlocuteur::~TInvocateurCallbackInterlocuteur() {
  // Unsubscribes first, so the subscription is gone even when the release message below is skipped
  // or fails.
  FInterlocuteur->GetInvocateurAbonnes().Desabonner(FAbonneInterlocuteur);
  if (FOrphelin) return;
  try {
    // The empty service identifier with method -1 marks a release rather than a call; it carries
    // the same number as the callback's calls, which tells the caller which callback is meant. An
    // exception must not leave a destructor, hence the catch.
    FInterlocuteur->EnvoyerRequete(FInterlocuteur->GetIdentifiant(), FDestination, FNumero, FAutorisations, TGUID(), -1,
                                   {}, FInterlocuteur->GetDonneesAnnexes(FAutorisations));
  } catch (...) {
    // The caller may be gone already: it then ends the callback when its channel closes.
  }
}

TBytes TInvocateurCallbackInterlocuteur::Invoquer(const TGUID& AGuidService, Integer AIndiceMethode,
                                                  TBytes& AParametres, Integer AAutorisations, bool) {
  // Gives the same empty result as a call that was sent, so the proxy's caller sees no difference;
  // EstOrphelin tells them apart.
  if (FOrphelin) return {};
  // FAutorisations already holds the flags added at construction, so even a call made as
  // synchronous goes out with CMessageSansReponse. The annex data is asked for with the combined
  // flags, not with those of the call alone.
  const Integer Autorisations = AAutorisations | FAutorisations;
  FInterlocuteur->EnvoyerRequete(FInterlocuteur->GetIdentifiant(), FDestination, FNumero, Autorisations, AGuidService,
                                 AIndiceMethode, AParametres, FInterlocuteur->GetDonneesAnnexes(Autorisations));
  return {};
}

TBytes TInvocateurNotificationInterlocuteur::Invoquer(const TGUID& AGuidService, Integer AIndiceMethode,
                                                      TBytes& AParametres, Integer AAutorisations, bool) {
  const Integer Autorisations = AAutorisations | CMessageNotification | CMessageRoutageSilencieux;
  // Set up before anything that can throw. It runs on leaving the method, so the single target
  // stays defined while AutoriserNotification is asked about each image.
  const TALaSortie OublierCible([&] {
    if (Autorisations & CMessageCibleUnique) FInterlocuteur->SetIdCibleNotification(TGUID());
  });
  // Obtained once and sent unchanged to every image.
  const TBytes Annexes = FInterlocuteur->GetDonneesAnnexes(Autorisations);
  const TGUID Source = FInterlocuteur->GetIdentifiant();
  // An image that is not allowed is skipped, but an exception while sending to one image ends the
  // loop, and the images after it get nothing.
  for (const TGUID& Cible : FInterlocuteur->GetIdentifiantsImages())
    if (FInterlocuteur->AutoriserNotification(Cible, Autorisations))
      FInterlocuteur->EnvoyerRequete(Source, Cible, 0, Autorisations, AGuidService, AIndiceMethode, AParametres,
                                     Annexes);
  return {};
}

IRef<IInvocateurService> TFabriqueInvocateursInterlocuteurs::CreerInvocateur(const IRef<IInterlocuteur>& AInterlocuteur,
                                                                             const TGUID& ADestination, Integer ANumero,
                                                                             Integer AAutorisations) {
  // A nonzero number designates a callback parameter of that request: 7 gives a callback invoker
  // that sends under 7, 0 gives a service invoker. The latter does not receive AAutorisations,
  // since its flags come with each call.
  if (ANumero != 0)
    return Creer<TInvocateurCallbackInterlocuteur>(AInterlocuteur, FTypeDeClient, ADestination, ANumero,
                                                   AAutorisations);
  return Creer<TInvocateurServiceInterlocuteur>(AInterlocuteur, FTypeDeClient, ADestination, FAttente,
                                                FGestionAttenteMax);
}

IRef<IInvocateurService> CreerInvocateurNotification(const IRef<IInterlocuteur>& AInterlocuteur,
                                                     Cardinal ATypeDeClient) {
  // No target is fixed here: the images are read at each call, so one invoker also reaches images
  // added later.
  return Creer<TInvocateurNotificationInterlocuteur>(AInterlocuteur, ATypeDeClient);
}
