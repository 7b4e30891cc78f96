/*
 * Checks how a call carries the caller's session from a console to a relay. The console writes the
 * identifier of its current session as the annex of the request; the relay makes that session
 * current for the length of the call, then puts the previous one back. Both ends live in one
 * process, each with its own session manager, joined by an in-memory channel that is served
 * whenever a call waits. The tests cover refusal on either side, the bytes of the annex, the
 * exemptions from needing a session, and a manager read back without context.
 */
#include "communication/sessions/GestionDonneesAnnexesSession.h"

#include "application/sessions/RemplisseursSessionAdminServeur.h"
#include "communication/DeclarationsMetaInfos.h"
#include "communication/protocole/ChargesMessages.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/modele/DictionnaireExtensions.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "objets/serialisation/BinaryFormatter.h"
#include "support/AttenteEssai.h"
#include "support/ConsoleEtRelaisEssai.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// The server's current session while it serves; the second method is declared to need none.
NORVIK_INTERFACE_INVOCABLE(IServiceSessionEssai, "{D41F7A26-3C85-4E90-B1A7-6E2F9C0D8B53}",
                           (TGUID, SessionCourante, )  //
                           (TGUID, SansSession, , 0x100));

// Each method returns the session current on the relay while it runs, which shows the caller what
// the annex led to. Appels counts the calls that really reached the service, so a refusal can be
// told from a failure after the call. The session manager is held by reference and must outlive
// the service.
class TServiceSessionEssai final : public TImplemente<TObjetInterfacable, IServiceSessionEssai> {
  NORVIK_CLASSE(TServiceSessionEssai, TObjetInterfacable);

public:
  explicit TServiceSessionEssai(IGestionSessionsUtilisateurs& AGestion) : TImplemente(true), FGestion(AGestion) {}
  TGUID SessionCourante() override {
    ++Appels;
    return FGestion.GetIdSessionCourante();
  }
  TGUID SansSession() override {
    ++Appels;
    return FGestion.GetIdSessionCourante();
  }
  int Appels = 0;

private:
  IGestionSessionsUtilisateurs& FGestion;
};

IRef<IGestionSessionsUtilisateurs> NouvelleGestion(TypeGenreApplicationNorvik AGenre) {
  const IRef<IGestionSessionsUtilisateurs> Gestion = NouvelleGestionSessions(AGenre);
  Gestion->AjouterInstanciateurQui(Creer<TInstanciateurQuiAdministratifAS>());
  Gestion->AjouterRemplisseur(Creer<TRemplisseurSessionAdministratifAS>());
  return Gestion;
}

// Creates a session under the given identifier and leaves it current in that manager. Using the
// same identifier on both sides imitates a login; a test that needs the relay to have no current
// session must clear it afterwards.
IRef<ISessionUtilisateur> SessionLogin(IGestionSessionsUtilisateurs& AGestion, const TGUID& AId) {
  return AGestion.CreerSessionClientExecutable(
      TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create({2024, 1}), {},
      false, TGUID(), false, AId, CreateGUID(), TGUID(), TGUID(),
      TypeDescriptionUtilisateurSession::Create(3, TypeStatutConnexion::AutoriseModif, 0, 42, 0),
      TypeModeDeLogin::ML_ModeAdministratif, true, 0);
}

// Simulated time, moved only by the waits of the fixture. It is not reset between tests, so it
// never goes back.
Int64 GHorloge = 0;

// A console and a relay joined by a channel. The relay runs every call in the session its annex names; the
// console's image of the relay carries, with the relay's annex-data manager, the console's session manager.
class GestionDonneesAnnexesSession : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    DeclarerMetaInfosCommunication();
    DeclarerServiceInvocable<IServiceSessionEssai>();
  }

  GestionDonneesAnnexesSession() {
    THorlogeApplication::Definir([] { return GHorloge; });
    // A remote call waits for its answer through this step, which serves the channel on the same
    // thread. Without it no request would be delivered while the caller waits. The clock moves on
    // by 1000 at each step, so a time limit can run out without real waiting.
    FAttente.Pas = [this] {
      GHorloge += 1000;
      FCanal.Servir();
    };
    FServeur->SetGestionDonneesAnnexes(Creer<TGestionDonneesAnnexesSession>(FSessionsServeur));
    const auto Proxy = CreerProxyGenerique<IServiceSessionEssai>(128, false);
    Proxy->SetService(FService->CommeInterface());
    FServeur->GetListeProxies().AjouterProxy(Proxy);
    // Comes after the annex manager and the proxy are in place on the relay, since the image made
    // here carries that manager over to the console.
    FImageServeur = OuvrirVersRelais(FCanal, *FConsole, FSessionsConsole);
    FDistant = FImageServeur->GetListeProxies().GetService<IServiceSessionEssai>();
  }
  ~GestionDonneesAnnexesSession() override {
    // The remote service and the image are let go first, while both ends are still open.
    FDistant = nullptr;
    FImageServeur = nullptr;
    for (const IRef<IGestionSessionsUtilisateurs>& Gestion : {FSessionsConsole, FSessionsServeur}) {
      Gestion->Arreter();
      Gestion->Vider();
    }
    FConsole->Fermer();
    FServeur->Fermer();
    // Gives the clock back, so that tests run later in the same program do not use the simulated
    // one.
    THorlogeApplication::Definir(nullptr);
  }

  // The order of these members matters: the connectors take the address of FAttente, the channel
  // takes both interlocutors, and the service takes the relay's session manager, so each must be
  // declared after what it uses.
  TAttenteEssai FAttente;
  IRef<IGestionSessionsUtilisateurs> FSessionsConsole = NouvelleGestion(TypeGenreApplicationNorvik::GAN_AdminRelais);
  IRef<IGestionSessionsUtilisateurs> FSessionsServeur = NouvelleGestion(TypeGenreApplicationNorvik::GAN_Relais);
  IRef<TInterlocuteur> FConsole =
      Creer<TInterlocuteur>(1024, Creer<TConnecteurMemoire>(128, &FAttente), nullptr, false);
  IRef<TInterlocuteur> FServeur = Creer<TInterlocuteur>(1, Creer<TConnecteurMemoire>(32, &FAttente), nullptr, false);
  TCanalMemoire FCanal{FConsole, FServeur};
  IRef<TServiceSessionEssai> FService = Creer<TServiceSessionEssai>(*FSessionsServeur);
  IRef<IInterlocuteur> FImageServeur;
  IRef<IServiceSessionEssai> FDistant;
};

TEST_F(GestionDonneesAnnexesSession, SansSessionLAppelEstRefuseAvantDePartir) {
  // An unchanged list of sent messages proves that the console itself refused; the relay never saw
  // a request.
  const QList<Integer> EnvoyesAvant = FCanal.A->Envoyes;
  EXPECT_LEVE(FDistant->SessionCourante(), Exception, u"L'accès est interdit aux utilisateurs non authentifiés."_s);
  EXPECT_EQ(FCanal.A->Envoyes, EnvoyesAvant);
  EXPECT_EQ(FService->Appels, 0);
  // Declared so, a method needs no session.
  EXPECT_EQ(FDistant->SansSession(), TGUID());
  EXPECT_EQ(FService->Appels, 1);
}

TEST_F(GestionDonneesAnnexesSession, LAppelSExecuteDansLaSessionNommeePuisLaPrecedenteRevient) {
  const TGUID Id = CreateGUID();
  // The relay knows the session it handed out at login; the console makes it its own.
  SessionLogin(*FSessionsServeur, Id);
  // Login left the session current on the relay. Without clearing it, the call below could return
  // the right identifier even if the annex were ignored.
  FSessionsServeur->SetSessionCourante(nullptr, 0);
  SessionLogin(*FSessionsConsole, Id);
  EXPECT_EQ(FDistant->SessionCourante(), Id);
  EXPECT_EQ(FSessionsServeur->GetIdSessionCourante(), TGUID());

  // A session the relay does not know is refused there.
  const TGUID Inconnue = CreateGUID();
  // The console has a current session again, so its own check passes and the request leaves; the
  // error comes back from the relay.
  SessionLogin(*FSessionsConsole, Inconnue);
  EXPECT_LEVE(FDistant->SessionCourante(), Exception,
              u"Erreur. Session utilisateur %1 invalide"_s.arg(GUIDToString(Inconnue)));
  EXPECT_EQ(FSessionsServeur->GetIdSessionCourante(), TGUID());

  // After the logout nothing leaves any more.
  FSessionsConsole->FermerSessionUtilisateurCourante();
  EXPECT_LEVE(FDistant->SessionCourante(), Exception, u"L'accès est interdit aux utilisateurs non authentifiés."_s);
}

TEST_F(GestionDonneesAnnexesSession, LAnnexeEstLIdentifiantEnOrdreMemoire) {
  const TGUID Id = TGUID::De("{01020304-0506-0708-090A-0B0C0D0E0F10}");
  SessionLogin(*FSessionsConsole, Id);
  TBytesStream Flux;
  {
    const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
    FImageServeur->GetGestionDonneesAnnexes()->EcrireDonneesAnnexes(*Formateur, 0);
  }
  // The first three fields are stored lowest byte first, so 01020304 becomes 04 03 02 01 and 0506
  // becomes 06 05; the last eight bytes keep their order. The annex is these 16 bytes alone, with
  // no length before them.
  EXPECT_EQ(Flux.Bytes(), TBytes("\x04\x03\x02\x01\x06\x05\x08\x07\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10", 16));
  TBytesStream Exempte;
  {
    const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Exempte, false));
    // A session is current here, yet any one of these bits is enough for nothing to be written.
    for (const Integer Autorisations : {0x10, 0x100, 0x800000})
      FImageServeur->GetGestionDonneesAnnexes()->EcrireDonneesAnnexes(*Formateur, Autorisations);
  }
  EXPECT_TRUE(Exempte.Bytes().isEmpty());
}

TEST_F(GestionDonneesAnnexesSession, LesBitsDExemptionDuMessageNeDispensentPasDeSession) {
  // A peer that flags its request as exempt, for a method declared without it, still needs a session.
  const TGUID Source = FImageServeur->GetIdentifiant();
  for (const Integer Exemption : {0x100, 0x800000}) {
    SCOPED_TRACE(Exemption);
    // Hands the request straight to the relay as if it had arrived on its end of the channel,
    // which bypasses the console's check. Method 3 is SessionCourante, 4 is SansSession, and the
    // last field of the payload is the annex, empty here.
    FServeur->Transmettre(FCanal.B, Source, FServeur->GetIdentifiant(), 0, CMessageRequete | Exemption,
                          EcrireChargeRequete({IServiceSessionEssai::IID, 3, {}, {}}));
    EXPECT_EQ(FService->Appels, 0);
  }
  // The notification bit sends a request to the notifications, never to the services.
  FServeur->Transmettre(FCanal.B, Source, FServeur->GetIdentifiant(), 0, CMessageRequete | 0x10,
                        EcrireChargeRequete({IServiceSessionEssai::IID, 3, {}, {}}));
  EXPECT_EQ(FService->Appels, 0);
  // The same request with a session the relay knows is served.
  const TGUID Id = CreateGUID();
  SessionLogin(*FSessionsServeur, Id);
  // With no current session left, only the identifier in the annex can get the request served.
  FSessionsServeur->SetSessionCourante(nullptr, 0);
  FServeur->Transmettre(FCanal.B, Source, FServeur->GetIdentifiant(), 0, CMessageRequete,
                        EcrireChargeRequete({IServiceSessionEssai::IID, 3, {}, Id.ToByteArray()}));
  EXPECT_EQ(FService->Appels, 1);
}

TEST_F(GestionDonneesAnnexesSession, LExemptionVientDeLaDeclarationDeLaMethode) {
  // The notification bit, which the way of a request may carry, exempts only on the notifications' way.
  TListeProxiesServicesInvocables& Services = FServeur->GetListeProxies();
  const IRef<IGestionDonneesAnnexes> Annexes = FServeur->GetGestionDonneesAnnexes();
  EXPECT_LEVE(Services.InvoquerService(IServiceSessionEssai::IID, 3, {}, {}, Annexes, nullptr, 0x10), Exception,
              u"L'accès est interdit aux utilisateurs non authentifiés."_s);
  EXPECT_LEVE(Services.InvoquerService(IServiceSessionEssai::IID, 3, {}, {}, Annexes, nullptr, 0x800000), Exception,
              u"L'accès est interdit aux utilisateurs non authentifiés."_s);
  EXPECT_EQ(FService->Appels, 0);
  // Neither call has an annex, and both are served: method 4 because it is declared to need no
  // session, method 3 because of the final true. Each adds one to the count.
  Services.InvoquerService(IServiceSessionEssai::IID, 4, {}, {}, Annexes, nullptr, 0x100);
  Services.InvoquerService(IServiceSessionEssai::IID, 3, {}, {}, Annexes, nullptr, 0, true);
  EXPECT_EQ(FService->Appels, 2);
}

TEST_F(GestionDonneesAnnexesSession, LuSansContexteIlPrendLaGestionDeLApplication) {
  const IRef<TGestionDonneesAnnexesSession> Lu = Creer<TGestionDonneesAnnexesSession>();
  TBytesStream Flux;
  const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
  // The stream is empty and the context null, so reading must succeed without any data and leave
  // the session manager unset.
  Lu->Deserialiser(*Formateur, nullptr);
  EXPECT_FALSE(Lu->GetGestionSessions());
  // The missing manager is looked up only when an annex is written. The application has none
  // registered in this test, so the lookup fails and names the interface it wanted.
  EXPECT_LEVE(Lu->EcrireDonneesAnnexes(*Formateur, 0), Exception,
              u"Extension non recensée %1"_s.arg(GUIDToString(IGestionSessionsUtilisateurs::IID)));
}

}  // namespace
