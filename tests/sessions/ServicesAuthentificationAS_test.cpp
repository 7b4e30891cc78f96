/*
 * Exercises the password login of an administrator from a console to a relay, both living in the
 * test process and joined by an in-memory channel. The fixture builds the two session managements,
 * the account table and the channel, then opens the console's view of the relay, through which the
 * services are called. Calls travel as queued bytes that move only when the channel is served,
 * either by the wait service during a blocking call or by the test itself. The last test checks
 * the account table alone.
 */
#include "sessions/ServicesAuthentificationAS.h"

#include "SessionsRelaisEssai.h"

#include "application/sessions/RemplisseursSessionAdminServeur.h"
#include "application/sessions/SessionUtilisateur.h"
#include "communication/DeclarationsMetaInfos.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/types/IDroitAdministrationServeur.h"
#include "objets/options/OptionsCommunProduits.h"
#include "securite/identifiants/EmpreinteIdentifiants.h"
#include "support/AttenteEssai.h"
#include "support/ConsoleEtRelaisEssai.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// Simulated time shared by the tests of this program; it is not reset between them, so it only
// moves forward.
Int64 GHorloge = 0;

// A console and the stand-in relay joined by a channel; the relay serves the authentication services
// against its account table and journals its sessions.
class ServicesAuthentificationAS : public TEssaiDossierTemporaire {
protected:
  static void SetUpTestSuite() { DeclarerMetaInfosCommunication(); }

  ServicesAuthentificationAS() {
    // The option is global, so it is on only while the relay's management is created. The
    // console's management already exists by then, built by its member initializer.
    OptionsCommunProduits().TracesSessionsUtilisateurs = true;
    FSessionsServeur = NouvelleGestionSessions(TypeGenreApplicationNorvik::GAN_Relais, FFournisseur.Get());
    OptionsCommunProduits().TracesSessionsUtilisateurs = false;
    THorlogeApplication::Definir([] { return GHorloge; });
    // A blocking call waits in FAttente, on the same thread that must also play the relay. Each
    // step advances the clock by 1000 and delivers both queues; without it no answer would arrive,
    // and the wait would throw after 100 steps.
    FAttente.Pas = [this] {
      GHorloge += 1000;
      FCanal.Servir();
    };
    FComptes->Ajouter(TypeLoginOffusque::Create(u"Admin"_s), TypeMotDePasseOffusque::Create(u"Mot2Passe"_s));
    PreparerSessionsAdministrateurs(*FSessionsServeur);
    RecenserServicesAuthentificationAS(*FServeur, FSessionsServeur, FComptes, 128);
    FSessionsConsole->AjouterInstanciateurQui(Creer<TInstanciateurQuiAdministratifAS>());
    FSessionsConsole->AjouterRemplisseur(Creer<TRemplisseurSessionAdministratifAS>());
    FImageServeur = OuvrirVersRelais(FCanal, *FConsole, FSessionsConsole);
  }
  // The tracer and the clock are static, so both are reset here for the tests that follow. The
  // members are still alive at this point; FCanal closes its two ends afterwards, when it is
  // destroyed.
  ~ServicesAuthentificationAS() override {
    FImageServeur = nullptr;
    for (const IRef<IGestionSessionsUtilisateurs>& Gestion : {FSessionsConsole, FSessionsServeur}) {
      Gestion->Arreter();
      Gestion->Vider();
    }
    TSessionUtilisateur::SetTraceur(nullptr);
    FConsole->Fermer();
    FServeur->Fermer();
    THorlogeApplication::Definir(nullptr);
  }

  template <class I>
  IRef<I> Service() {
    return FImageServeur->GetListeProxies().GetService<I>();
  }
  // What the console does after a login: its session on the relay, made current.
  IRef<ISessionUtilisateur> SessionConsole(const TypeJetonLogin& AJeton, Cardinal AIdent) {
    // The console's session takes the token issued by the relay, so the same identifier designates
    // the session on both sides.
    return FSessionsConsole->CreerSessionClientExecutable(
        TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create({2024, 1}), {},
        false, TGUID(), false, AJeton, CreateGUID(), TGUID(), TGUID(),
        TypeDescriptionUtilisateurSession::Create(3, TypeStatutConnexion::AutoriseModif, 0, AIdent, 0),
        TypeModeDeLogin::ML_ModeAdministratif, true, 0);
  }
  // Declared first because the connectors of FConsole and FServeur keep its address; its reference
  // counting does nothing, so only this order keeps it alive long enough.
  TAttenteEssai FAttente;
  IRef<TFournisseurDossierJournauxFixe> FFournisseur = Creer<TFournisseurDossierJournauxFixe>(Dossier());
  IRef<IGestionSessionsUtilisateurs> FSessionsServeur;
  IRef<IGestionSessionsUtilisateurs> FSessionsConsole =
      NouvelleGestionSessions(TypeGenreApplicationNorvik::GAN_AdminRelais);
  IRef<TComptesAdministrateurs> FComptes = Creer<TComptesAdministrateurs>();
  IRef<TInterlocuteur> FConsole =
      Creer<TInterlocuteur>(1024, Creer<TConnecteurMemoire>(128, &FAttente), nullptr, false);
  IRef<TInterlocuteur> FServeur = Creer<TInterlocuteur>(1, Creer<TConnecteurMemoire>(32, &FAttente), nullptr, false);
  TCanalMemoire FCanal{FConsole, FServeur};
  IRef<IInterlocuteur> FImageServeur;
};

TEST_F(ServicesAuthentificationAS, LoginSessionTraceeDroitsPuisDelogin) {
  // Nothing that needs a session leaves before the login.
  EXPECT_LEVE(Service<IServiceASAuthentificationAsync>()->SeDeloguer(), Exception,
              u"L'accès est interdit aux utilisateurs non authentifiés."_s);
  // Unlike the call above, this one is answered without a session.
  EXPECT_EQ(Service<IServiceASAuthentification>()->BaseUtilisateursPrete(), TypeEtatBaseUtilisateurPrete::EBUP_Prete);

  // The login compares without case; the password exactly.
  const auto [Jeton, Ident] = Loguer(*Service<IServiceASAuthentification>(), FImageServeur, u"admin"_s, u"Mot2Passe"_s);
  // The fixture adds a single account, and numbering starts at 1.
  EXPECT_EQ(Ident, 1u);
  ASSERT_TRUE(FSessionsServeur->ConnaitSession(Jeton, false));
  const IRef<ISessionUtilisateur> Console = SessionConsole(Jeton, Ident);
  IRef<IInterface> Droit;
  ASSERT_TRUE(Console->TryGetExtension(IDroitAdministrationServeur::IID, Droit));
  EXPECT_TRUE(Interroger<IDroitAdministrationServeur>(Droit)->GetDroit3());
  // The relay's own session must carry the right too, not just the console's copy.
  ASSERT_TRUE(FSessionsServeur->GetSession(Jeton)->TryGetExtension(IDroitAdministrationServeur::IID, Droit));

  // Logged in, the console reaches the services that need a session; the relay refuses what its rights forbid.
  EXPECT_LEVE_EXACTE(Service<IServiceASGestionUtilisateurs>()->CreerPremierSuperAdministrateur(
                         u"Durand"_s, u"Léa"_s, TypeLoginOffusque::Create(u"lea"_s), TypeMotDePasseOffusque()),
                     ESANonAutorise, u"Vos droits sont insuffisants."_s);
  Service<IServiceASAuthentificationAsync>()->SeDeloguer();
  // The asynchronous logout does not wait for an answer, so FAttente never runs its step. The
  // channel has to be served by hand before the relay's state is checked.
  FCanal.Servir();
  EXPECT_FALSE(FSessionsServeur->ConnaitSession(Jeton, true));
  EXPECT_EQ(FSessionsServeur->GetIdSessionCourante(), TGUID());
  // The console's session is a separate object, which the relay's logout leaves to be closed here.
  FSessionsConsole->FermerSessionUtilisateurCourante();

  const QString Id = GUIDToString(Jeton);
  const QString Texte = JournalSessions(Dossier());
  EXPECT_TRUE(Texte.contains(
      u"Création de la session %1 de genre ClientExecutable (utilisateur : genre=255, ident=1)"_s.arg(Id)));
  // The login was typed "admin", yet the journal shows "Admin": the name comes from the account,
  // not from what was entered.
  EXPECT_TRUE(Texte.contains(u"Remplissage de la session %1 (utilisateur : Admin)"_s.arg(Id)));
  EXPECT_TRUE(Texte.contains(u"La session %1 n'est plus enregistrée"_s.arg(Id)));
}

TEST_F(ServicesAuthentificationAS, UnMauvaisMotDePasseOuUnCompteInconnuEchouent) {
  const IRef<IServiceASAuthentification> LService = Service<IServiceASAuthentification>();
  // Differs from the stored "Mot2Passe" only by the case of two letters.
  EXPECT_LEVE_EXACTE(Loguer(*LService, FImageServeur, u"Admin"_s, u"mot2passe"_s), ESAEchecAuthentification,
                     u"Identifiant ou mot de passe incorrect"_s);
  // An unknown account gives the same exception and text as a wrong password, so the caller cannot
  // tell them apart.
  EXPECT_LEVE_EXACTE(Loguer(*LService, FImageServeur, u"Inconnu"_s, u"x"_s), ESAEchecAuthentification,
                     u"Identifiant ou mot de passe incorrect"_s);
  // Opaque data that name no authenticated login are refused.
  TypeJetonLogin Jeton;
  String Refus;
  // The data from InitialiserLogin go straight to SeLoguer with no password step between. This
  // refusal comes back as false plus a message, not as an exception.
  EXPECT_FALSE(
      LService->SeLoguer(LService->InitialiserLogin(), TSortie<TypeJetonLogin>(Jeton), TSortie<String>(Refus)));
  EXPECT_EQ(Refus, u"Identifiant ou mot de passe incorrect"_s);
  // None of the three failed attempts may leave a session on the relay.
  EXPECT_TRUE(FSessionsServeur->GetSessions({TypeGenreSessionUtilisateur::GSU_ClientExecutable}).isEmpty());
}

TEST(ComptesAdministrateurs, IdentifiantsUniquesSansCasse) {
  const IRef<TComptesAdministrateurs> Comptes = Creer<TComptesAdministrateurs>();
  EXPECT_EQ(Comptes->Ajouter(TypeLoginOffusque::Create(u"Admin"_s), TypeMotDePasseOffusque::Create(u"a"_s)), 1u);
  EXPECT_EQ(Comptes->Ajouter(TypeLoginOffusque::Create(u"Second"_s), TypeMotDePasseOffusque::Create(u"b"_s)), 2u);
  EXPECT_LEVE(Comptes->Ajouter(TypeLoginOffusque::Create(u"ADMIN"_s), TypeMotDePasseOffusque()), Exception,
              u"Un compte d'administrateur porte déjà cet identifiant."_s);
  // An identifier made only of spaces counts as empty.
  EXPECT_LEVE(Comptes->Ajouter(TypeLoginOffusque::Create(u"  "_s), TypeMotDePasseOffusque()), Exception,
              u"L'identifiant d'un compte d'administrateur ne peut pas être vide."_s);
  // The fingerprint of "second" finds the account added as "Second", so the lookup ignores case
  // just as the uniqueness check does.
  const auto Compte = Comptes->TrouverParEmpreinte(EmpreinteLogin(TypeLoginOffusque::Create(u"second"_s)));
  ASSERT_TRUE(Compte);
  EXPECT_EQ(Compte->IdentUtilisateur, 2u);
  // Bytes that match no account's fingerprint give an empty result rather than an exception.
  EXPECT_FALSE(Comptes->TrouverParEmpreinte(TBytes("abîmé")));
}

}  // namespace
