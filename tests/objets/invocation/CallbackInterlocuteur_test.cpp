/*
 * Checks that the end of a callback's subscription, reported to SurFin, passes through a generic
 * proxy and reaches the object the caller waits on as a failed call, with code 2 and the message
 * unchanged.
 */
#include "objets/invocation/CallbackInterlocuteur.h"

#include "objets/invocation/CallbackAvecAttente.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"

#include <gtest/gtest.h>

namespace {

// The caller's subscriber of a callback, over the caller's object that waits for the outcome.
class AbonneReponseCallback : public ::testing::Test {
protected:
  // FCallback has a member initialiser, so it already exists when this body gives it to the proxy.
  AbonneReponseCallback() {
    const auto Proxy = CreerProxyGenerique<ICallbackStatutOperation>(0xFFFFFFFF, false);
    Proxy->SetService(FCallback);
    FAbonne = Creer<TAbonneReponseCallback>(IRef<IProxyServiceInvocable>(Proxy));
  }

  IRef<ICallbackStatutOperationResult> FCallback = CreerCallbackAvecAttente();
  IRef<TAbonneReponseCallback> FAbonne;
};

TEST_F(AbonneReponseCallback, LaFinDuCallbackAtteintLObjetQuiAttend) {
  FAbonne->SurFin(true, u"Le canal de communication a été fermé."_s);
  EXPECT_TRUE(FCallback->EstUnEchec());
  EXPECT_EQ(FCallback->CodeErreur(), 2u);
  EXPECT_EQ(FCallback->Erreur(), u"Le canal de communication a été fermé."_s);
}

}  // namespace
