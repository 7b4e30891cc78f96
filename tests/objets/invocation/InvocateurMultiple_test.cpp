/*
 * Checks invokers that pass one call on to a list of subscribers, both for an interface and for a
 * plain event type. The subscribers write into the fixture's FJournal, so comparing that list
 * checks who was called and in what order. The first tests cover subscription, suspension,
 * exceptions and calls raised during a call. The later ones use invocation managers, where a
 * notification leaves one manager through a proxy and runs on another's subscribers. The suite
 * setup has to declare the services before the managers use them.
 */
#include "objets/invocation/InvocateurMultiple.h"

#include "support/ExempleInvocable.h"
#include "support/InvocateurEssai.h"
#include "support/Leve.h"
#include "objets/invocation/GestionnaireInvocateursMultiples.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Compter takes its argument by reference, so a test can tell whether the subscribers share one
// variable.
NORVIK_INTERFACE_INVOCABLE(INotifEssai, "{EA9989FE-FBE3-440F-A473-AA283B76137D}",
                           (void, SurMessage, (const String&, ATexte))  //
                           (void, Compter, (Integer&, ANombre)));

// Never declared in this program, as the notifications of a newer peer.
NORVIK_INTERFACE_INVOCABLE(INotifInconnue, "{3F6A2D84-1B7C-4E59-9A03-D5C8E2F71B46}",
                           (void, SurSignal, (Integer, AValeur)));

// Has the signature of SurMessage, so one subscriber can be bound to both kinds of invoker.
struct TNotifTexte : TEvenement<TNotifTexte, void(const String&)> {};

// Logs "name:text"; may do something more when called.
class TAbonneEssai final : public TImplemente<TObjetInterfacable, INotifEssai> {
  NORVIK_CLASSE(TAbonneEssai, TObjetInterfacable);
  TAbonneEssai(QStringList& AJournal, QString ANom) : TImplemente(true), FJournal(AJournal), FNom(std::move(ANom)) {}

  void SurMessage(const String& ATexte) override {
    // Logged before Action runs: a subscriber that throws or raises another notification has
    // already left its own entry.
    FJournal << FNom + u':' + ATexte;
    if (Action) Action(ATexte);
  }
  void Compter(Integer& ANombre) override { ++ANombre; }
  // Goes through SurMessage so that an event delivery logs and triggers Action exactly as an
  // interface delivery does.
  void SurTexte(const String& ATexte) { SurMessage(ATexte); }

  std::function<void(const String&)> Action;

private:
  // Refers to the fixture's list, so a subscriber must not be called once the fixture is gone.
  QStringList& FJournal;
  QString FNom;
};

class InvocateurMultiple : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    DeclarerExemple();
    DeclarerMetaInfosExceptionSerialisable();
    // INotifInconnue is left out on purpose: the last test relies on its being undeclared.
    DeclarerServiceInvocable<INotifEssai>();
  }

  IRef<TAbonneEssai> Abonne(const QString& ANom) { return Creer<TAbonneEssai>(FJournal, ANom); }
  static IRef<INotifEssai> Notif(const IRef<TAbonneEssai>& AAbonne) { return AAbonne; }

  QStringList FJournal;
};

TEST_F(InvocateurMultiple, AbonnementsUniquesEtEnTete) {
  const auto Invocateur = CreerInvocateurMultiple<INotifEssai>(TypeGestionExceptionInvocationMultiple::geiAbandonner);
  const auto A = Abonne(u"a"_s);
  const auto B = Abonne(u"b"_s);
  EXPECT_TRUE(Invocateur.Abonner(Notif(A)));
  EXPECT_FALSE(Invocateur.Abonner(Notif(A)));
  // The second argument puts b ahead of a, although a subscribed first; the log below then starts
  // with b.
  EXPECT_TRUE(Invocateur.Abonner(Notif(B), true));
  Invocateur.Diffuseur()->SurMessage(u"x"_s);
  EXPECT_EQ(FJournal, (QStringList{u"b:x"_s, u"a:x"_s}));
  // Each subscriber works on the caller's variable in turn.
  Integer Nombre = 0;
  // From 0, b makes it 1 and a makes it 2; copies would have left the caller's variable at 0.
  Invocateur.Diffuseur()->Compter(Nombre);
  EXPECT_EQ(Nombre, 2);
  EXPECT_TRUE(Invocateur.Desabonner(Notif(B)));
  EXPECT_FALSE(Invocateur.Desabonner(Notif(B)));
  EXPECT_EQ(Invocateur.NombreAbonnes(), 1);

  // Suspensions nest; calls meanwhile are dropped, not deferred.
  FJournal.clear();
  // The depth goes 1, 2, then 1 again, so "perdu" is sent while still suspended. The last
  // Reprendre brings it to 0 and "y" reaches a, the one subscriber left.
  Invocateur.Suspendre();
  Invocateur.Suspendre();
  Invocateur.Reprendre();
  Invocateur.Diffuseur()->SurMessage(u"perdu"_s);
  Invocateur.Reprendre();
  Invocateur.Diffuseur()->SurMessage(u"y"_s);
  EXPECT_EQ(FJournal, QStringList{u"a:y"_s});
}

TEST_F(InvocateurMultiple, UneExceptionAbandonneOuSePerd) {
  for (const auto Mode :
       {TypeGestionExceptionInvocationMultiple::geiAbandonner, TypeGestionExceptionInvocationMultiple::geiPoursuivre}) {
    const bool Abandon = Mode == TypeGestionExceptionInvocationMultiple::geiAbandonner;
    SCOPED_TRACE(Abandon ? "abandonner" : "poursuivre");
    FJournal.clear();
    const auto Invocateur = CreerInvocateurMultiple<INotifEssai>(Mode);
    const IRef<TAbonneEssai> Abonnes[] = {Abonne(u"1"_s), Abonne(u"2"_s), Abonne(u"3"_s)};
    // The one that throws stands in the middle, to show what happens to the subscriber before it
    // and to the one after it.
    Abonnes[1]->Action = [](const String&) { throw EConvertError(u"refus"_s); };
    for (const auto& LAbonne : Abonnes)
      Invocateur.Abonner(Notif(LAbonne));
    if (Abandon) {
      // The exception reaches the caller with its class and message, and the third subscriber is
      // not called.
      EXPECT_LEVE(Invocateur.Diffuseur()->SurMessage(u"x"_s), EConvertError, u"refus"_s);
      EXPECT_EQ(FJournal, (QStringList{u"1:x"_s, u"2:x"_s}));
    } else {
      // Here the call returns normally although the second subscriber threw, and the third still
      // gets its turn.
      Invocateur.Diffuseur()->SurMessage(u"x"_s);
      EXPECT_EQ(FJournal, (QStringList{u"1:x"_s, u"2:x"_s, u"3:x"_s}));
    }
  }
}

TEST_F(InvocateurMultiple, UneNotificationPendantUneDiffusionVientApres) {
  // Both invokers receive this same queue; separate queues could not order a notification of one
  // after a running one of the other.
  TPileInvocationsMultiples* const Pile = new TPileInvocationsMultiples;
  const auto Interface =
      CreerInvocateurMultiple<INotifEssai>(TypeGestionExceptionInvocationMultiple::geiAbandonner, Pile, true);
  const auto Evenement =
      CreerInvocateurMultiple<TNotifTexte>(TypeGestionExceptionInvocationMultiple::geiAbandonner, Pile, false);
  const IRef<TAbonneEssai> Abonnes[] = {Abonne(u"1"_s), Abonne(u"2"_s), Abonne(u"3"_s)};
  for (const auto& LAbonne : Abonnes) {
    Interface.Abonner(Notif(LAbonne));
    EXPECT_TRUE(Evenement.Abonner(TNotifTexte::De<&TAbonneEssai::SurTexte>(LAbonne.Get())));
  }
  // A binding built afresh from the same method and object counts as a duplicate, so what is
  // compared is the target and not the binding itself.
  EXPECT_FALSE(Evenement.Abonner(TNotifTexte::De<&TAbonneEssai::SurTexte>(Abonnes[0].Get())));
  // The first subscriber raises a notification on the same invoker, then one on the invoker sharing the queue.
  Abonnes[0]->Action = [&](const String& ATexte) {
    // "a" raises "b" and "b" raises "c", which raises nothing, so the chain ends.
    if (ATexte == u"a"_s) Interface.Diffuseur()->SurMessage(u"b"_s);
    if (ATexte == u"b"_s) Evenement.Diffuseur()(u"c"_s);
  };
  // The queue is drained before this call returns, so the log is complete on the next line.
  // Without it the nested calls would run at once, giving 1:a, 1:b, 1:c before 2 had seen "a".
  Interface.Diffuseur()->SurMessage(u"a"_s);
  EXPECT_EQ(FJournal,
            (QStringList{u"1:a"_s, u"2:a"_s, u"3:a"_s, u"1:b"_s, u"2:b"_s, u"3:b"_s, u"1:c"_s, u"2:c"_s, u"3:c"_s}));
}

TEST_F(InvocateurMultiple, LesNotificationsTraversentLeCanalDansLesDeuxSens) {
  TGestionnaireInvocateursMultiplesCS Emetteur;
  TGestionnaireInvocateursMultiplesCS Recepteur;
  // Asking by type and asking by description must give the same object, or subscribers and proxies
  // would end up on different invokers.
  EXPECT_EQ(&Emetteur.GetInvocateur<INotifEssai>().Objet(),
            Emetteur.GetInvocateurDeDescription(ServiceInvocable(INotifEssai::IID).Description).Get());

  // The receiving side runs what it receives on its own subscribers.
  Recepteur.AjouterProxy(CreerProxyGenerique<INotifEssai>(0xFFFFFFFF, true),
                         TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
  // Subscribed on the receiving side alone, so its entry in the log shows that the notification
  // crossed.
  const auto Distant = Abonne(u"distant"_s);
  Recepteur.GetInvocateur<INotifEssai>().Abonner(Notif(Distant));
  // The sending side's local notifications also leave through its proxy.
  DeclarerProxyNotification(Emetteur, Creer<TInvocateurEssai>(Recepteur.GetListeProxies()),
                            CreerProxyGenerique<INotifEssai>(0xFFFFFFFF, true));
  const auto Local = Abonne(u"local"_s);
  Emetteur.GetInvocateur<INotifEssai>().Abonner(Notif(Local));
  Emetteur.GetInvocateur<INotifEssai>().Diffuseur()->SurMessage(u"x"_s);
  // The proxy was declared before the local subscriber was added, and the remote entry comes
  // first.
  EXPECT_EQ(FJournal, (QStringList{u"distant:x"_s, u"local:x"_s}));

  // Emptied, both lists leave no proxy bound.
  const auto ProxyRecu = Recepteur.GetListeProxies().GetProxy(INotifEssai::IID);
  // ProxyRecu had to be fetched beforehand, since looking up a proxy that is no longer listed
  // raises.
  Emetteur.ViderListeProxies();
  Recepteur.ViderListeProxies();
  EXPECT_EQ(ProxyRecu->GetService(), nullptr);
  // The remaining subscriber is the local one: emptying the list removes the proxy from the
  // invoker and leaves the others.
  EXPECT_EQ(Emetteur.GetInvocateur<INotifEssai>().NombreAbonnes(), 1);
}

}  // namespace

// A proxy of a service never declared here cannot be associated: it is not kept either, so that emptying the
// list, as closing a channel does, does not raise again.
TEST_F(InvocateurMultiple, UnProxyQuiNePeutEtreAssocieNEstPasGarde) {
  TGestionnaireInvocateursMultiplesCS Gestion;
  const auto Proxy = Creer<TProxyGeneriqueServiceInvocable>(ConstruireDescriptionInvocable<INotifInconnue>(),
                                                            0xFFFFFFFF, true, nullptr);
  EXPECT_THROW(Gestion.AjouterProxy(Proxy, TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur), Exception);
  IRef<IInterface> Service;
  // The failed association must leave no entry behind; this lookup reports absence by returning
  // false, without raising.
  EXPECT_FALSE(Gestion.GetListeProxies().TryGetServiceDeGuid(INotifInconnue::IID, Service));
  EXPECT_NO_THROW(Gestion.ViderListeProxies());
}
