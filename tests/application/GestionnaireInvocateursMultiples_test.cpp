/*
 * Checks invokers that call several subscribers in turn, and the manager that hands out one
 * invoker for each event type. The event type itself is the key, not its signature, and asking
 * again for the same type gives the same invoker with its subscribers.
 */
#include "application/GestionnaireInvocateursMultiples.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace {

// A derived struct and not an alias: aliases of one std::function type would be the same type and
// share an invoker. The inherited constructors let a plain lambda be subscribed.
struct TNotifEssai : std::function<void(const QString&)> {
  using std::function<void(const QString&)>::function;
};
struct TAutreNotifEssai : std::function<void(const QString&)> {
  using std::function<void(const QString&)>::function;
};

// Subscription order; the first exception abandons the call and reaches the caller.
TEST(GestionnaireInvocateursMultiples, OrdreEtAbandonSurErreur) {
  TGestionnaireInvocateursMultiples Gestionnaire;
  QStringList LJournal;
  auto& Invocateur = Gestionnaire.GetInvocateur<TNotifEssai>();
  Invocateur.Abonner([&](const QString& A) { LJournal << u"1 "_s + A; });
  Invocateur.Abonner([&](const QString& A) {
    LJournal << u"2 "_s + A;
    throw Exception(u"abonné en échec"_s);
  });
  Invocateur.Abonner([&](const QString& A) { LJournal << u"3 "_s + A; });
  EXPECT_THROW(Invocateur.Invoquer(u"x"_s), Exception);
  EXPECT_EQ(LJournal, QStringList({u"1 x"_s, u"2 x"_s}));
  // Same signature, another event: its own invoker.
  EXPECT_EQ(Gestionnaire.GetInvocateur<TAutreNotifEssai>().NombreAbonnes(), 0);
  EXPECT_EQ(&Gestionnaire.GetInvocateur<TNotifEssai>(), &Invocateur);
}

// A subscriber that unsubscribes itself and subscribes another during a call changes the next call only.
TEST(GestionnaireInvocateursMultiples, AbonnementsPendantUnAppel) {
  TInvocateurMultiple<TNotifEssai> LInvocateur;
  QStringList LJournal;
  Cardinal LPremier = 0;
  // Declared beforehand and captured by reference, because the subscription number is known only
  // once Abonner has returned.
  LPremier = LInvocateur.Abonner([&](const QString&) {
    LJournal << u"premier"_s;
    LInvocateur.Desabonner(LPremier);
    LInvocateur.Abonner([&](const QString&) { LJournal << u"ajouté"_s; });
  });
  LInvocateur.Abonner([&](const QString&) { LJournal << u"second"_s; });
  // An empty function gets number 0 and is not kept; calling it would throw
  // std::bad_function_call.
  EXPECT_EQ(LInvocateur.Abonner(nullptr), 0u);
  LInvocateur.Invoquer(u""_s);
  LInvocateur.Invoquer(u""_s);
  // An unknown number is ignored.
  LInvocateur.Desabonner(999);
  // The first call logs "premier" and "second", the second call "second" and "ajouté".
  EXPECT_EQ(LJournal, QStringList({u"premier"_s, u"second"_s, u"second"_s, u"ajouté"_s}));
}

}  // namespace
