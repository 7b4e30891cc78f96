/*
 * Tests the session manager through its interface: opening, closing, freezing, thawing, purging,
 * impersonating and listing user sessions. A fixture builds each manager with its
 * who-instantiators and fillers, replaces the application clock with a counter that the tests
 * advance, and opens console sessions through one helper. A subscriber to the shared notifier
 * writes down the events it receives, so their order can be compared. Managers stay registered in
 * the fixture, which stops and empties them after the test body has ended.
 */
#include "communication/sessions/GestionSessionsUtilisateurs.h"

#include "application/ImplInformationApplication.h"
#include "application/TachesPlanifiees.h"
#include "application/sessions/Qui.h"
#include "application/sessions/RemplisseursSessionAdminServeur.h"
#include "communication/DeclarationsMetaInfos.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/systeme/UtilitairesIpHlpApi.h"
#include "noyau/types/IDroitAdministrationServeur.h"
#include "securite/identifiants/OffuscationMemoire.h"
#include "securite/chiffrement/Hachage.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using enum TypeGenreSessionUtilisateur;

// Journals what the manager tells its subscribers.
class TAbonneSessionsEssai final : public TImplemente<TObjetInterfacable, INotifSession> {
  NORVIK_CLASSE(TAbonneSessionsEssai, TObjetInterfacable);

public:
  // The journal is held by reference, so the list must outlive every notification the subscriber
  // can still receive.
  explicit TAbonneSessionsEssai(QStringList& AJournal) : TImplemente(true), FJournal(AJournal) {}
  void NouvelleSession(IRef<ISessionUtilisateur>) override { FJournal << u"nouvelle"_s; }
  void ChangementSessionCourante(IRef<ISessionUtilisateur> ASession, Integer ANiveau) override {
    // Gives "courante oui 0" when a session becomes current at level 0, and "courante nil 0" when
    // none is left.
    FJournal << u"courante %1 %2"_s.arg(ASession ? u"oui"_s : u"nil"_s).arg(ANiveau);
  }
  void FermetureSession(IRef<ISessionUtilisateur>) override { FJournal << u"fermeture"_s; }
  void SuppressionSession(IRef<ISessionUtilisateur>) override { FJournal << u"suppression"_s; }

private:
  QStringList& FJournal;
};

// The server side's: it accepts the application session.
class TInstanciateurQuiApplicatifEssai final : public TImplemente<TObjetInterfacable, IInstanciateurQui> {
  NORVIK_CLASSE(TInstanciateurQuiApplicatifEssai, TObjetInterfacable);

public:
  TInstanciateurQuiApplicatifEssai() : TImplemente(true) {}
  // Refuses every kind but the application session, so adding it does not change who answers for
  // client sessions.
  bool Accepte(TypeGenreSessionUtilisateur AGenre, const TypeIdSession&, void*, Byte, Cardinal) override {
    return AGenre == GSU_Applicative;
  }
  TQui* CreerQui(TypeGenreSessionUtilisateur, const TypeIdSession&, void*, Byte, Cardinal, Integer) override {
    return Creer<TQuiAdminServeur>(Cardinal{0});
  }
};

// The time the replaced clock returns. It sits at namespace scope so that a lambda without
// captures can read it, and it moves only when a test adds to it.
Int64 GTick = 0;

// Shared set-up for the tests. The notifier and the event source are handed to each manager made
// here, so a test reaches its manager through them as well as directly.
class GestionSessionsUtilisateurs : public ::testing::Test {
protected:
  static void SetUpTestSuite() { DeclarerMetaInfosCommunication(); }

  GestionSessionsUtilisateurs() {
    // Set back for each test, since a previous one may have advanced it. The member initialisers
    // have already run at this point, before the clock is replaced.
    GTick = 1000;
    THorlogeApplication::Definir([] { return GTick; });
    TSingletonTachesPlanifiees::RecenserExtension();
  }
  ~GestionSessionsUtilisateurs() override {
    // The order matters: managers are stopped and emptied while the clock, the notifier and the
    // journal still exist, then released, then early finalisation runs, and the test clock is
    // removed last.
    for (const IRef<IGestionSessionsUtilisateurs>& Gestion : FGestions) {
      Gestion->Arreter();
      Gestion->Vider();
    }
    FGestions.clear();
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    THorlogeApplication::Definir(nullptr);
  }

  // A manager as an administered server makes one, with the server kind's who-instantiators and fillers.
  IRef<IGestionSessionsUtilisateurs> Gestion(Int64 ADelaiPurge = 0) {
    const IRef<IGestionSessionsUtilisateurs> LGestion = Creer<TGestionSessionsUtilisateurs>(
        FInformation, IRef<IGestionSessionCourante>(Creer<TGestionSessionCourante>()), FNotifieur, FEvenements,
        ADelaiPurge, nullptr, nullptr);
    LGestion->AjouterInstanciateurQui(Creer<TInstanciateurQuiAdministratifAS>());
    LGestion->AjouterRemplisseur(Creer<TRemplisseurSessionAdministratifAS>());
    LGestion->AjouterInstanciateurQui(Creer<TInstanciateurQuiAdminServeurAnonyme>());
    LGestion->AjouterRemplisseur(Creer<TRemplisseurSessionAdminServeurAnonyme>());
    // Keeps the manager alive after the test's own reference is gone, so that the destructor can
    // stop and empty it.
    FGestions.append(LGestion);
    return LGestion;
  }
  // The console's session after a login.
  static IRef<ISessionUtilisateur> Client(IGestionSessionsUtilisateurs& AGestion, const TGUID& AId, Cardinal AIdent,
                                          const TGUID& AJeton = CreateGUID(), bool ARendreCourante = true,
                                          const TGUID& AIdInterlocuteur = TGUID(), bool ALocale = false,
                                          const String& ANomPoste = String()) {
    // The default token is a default argument, so it is generated anew at each call: two calls
    // that give no token can't match each other's frozen session. A test that wants a thaw passes
    // the same token twice.
    return AGestion.CreerSessionClientExecutable(
        TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_Client, TypeVersion::Create({2024, 1}), ANomPoste,
        false, TGUID(), ALocale, AId, AJeton, AIdInterlocuteur, TGUID(),
        TypeDescriptionUtilisateurSession::Create(3, TypeStatutConnexion::AutoriseModif, 0, AIdent, 0),
        TypeModeDeLogin::ML_ModeAdministratif, ARendreCourante, 0);
  }

  IRef<IInformationApplication> FInformation = Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create({2024, 1}),
      TypePlateforme::win64, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune);
  IRef<INotifieurChangementSession> FNotifieur = Creer<TNotifieurChangementSession>();
  IRef<INotifieurEventImpactantSession> FEvenements = Creer<TNotifieurEventImpactantSession>();
  QList<IRef<IGestionSessionsUtilisateurs>> FGestions;
  // What the notifier's subscribers journal, until the managers are stopped.
  QStringList FJournal;
};

// Follows one session from login to logout, then checks the errors raised when no session fits.
TEST_F(GestionSessionsUtilisateurs, LaSessionDuLoginPorteLesDroitsEtEstFermeeALaDeconnexion) {
  const IRef<IGestionSessionsUtilisateurs> LGestion = Gestion();
  QStringList& Journal = FJournal;
  FNotifieur->GetInvocateur().Abonner(Creer<TAbonneSessionsEssai>(Journal));
  const TGUID Id = CreateGUID();
  const IRef<ISessionUtilisateur> Session = Client(*LGestion, Id, 42);
  EXPECT_EQ(LGestion->GetIdSessionCourante(), Id);
  IRef<IInterface> Droit;
  // Asserted rather than expected, because the next line dereferences what is found here.
  ASSERT_TRUE(Session->TryGetExtension(IDroitAdministrationServeur::IID, Droit));
  EXPECT_TRUE(Interroger<IDroitAdministrationServeur>(Droit)->GetDroit3());
  EXPECT_EQ(Journal, (QStringList{u"nouvelle"_s, u"courante oui 0"_s}));

  // No purge delay: the closed session is dropped at once.
  LGestion->FermerSessionUtilisateurCourante();
  EXPECT_EQ(LGestion->GetIdSessionCourante(), TGUID());
  // With true, frozen sessions count as known too; with false, they don't. This therefore checks
  // that the session was not merely frozen.
  EXPECT_FALSE(LGestion->ConnaitSession(Id, true));
  // The test's own reference keeps the object alive, but the object itself reports that it is
  // closed.
  EXPECT_FALSE(Session->EstValide());
  // Skips the two login entries. The current session is withdrawn before the closing is announced,
  // and the exact comparison also shows that no "suppression" was sent.
  EXPECT_EQ(Journal.mid(2), (QStringList{u"courante nil 0"_s, u"fermeture"_s}));

  // None of the installed who-instantiators takes a client session without a user, so creation
  // throws; the count below checks that no session remains from the attempt.
  EXPECT_LEVE(Client(*LGestion, CreateGUID(), IdentUtilisateurAucun), Exception,
              u"Aucun Qui trouvé pour cette session !"_s);
  EXPECT_EQ(LGestion->GetSessions({GSU_ClientExecutable}).size(), 0);
  EXPECT_LEVE(LGestion->GetSession(TGUID()), Exception, u"Erreur interne ! Session applicative usurpée ?"_s);
  // The second argument chooses how an unknown identifier is reported: an exception with true, a
  // plain false result with false.
  EXPECT_LEVE(LGestion->ActiverSession(Id, true), Exception,
              u"Erreur. Session utilisateur %1 invalide"_s.arg(GUIDToString(Id)));
  EXPECT_FALSE(LGestion->ActiverSession(Id, false));
}

TEST_F(GestionSessionsUtilisateurs, UneSessionGeleeSeRetrouveAvantLaPurgeEtPlusApres) {
  const IRef<IGestionSessionsUtilisateurs> LGestion = Gestion(60000);
  const TGUID Id = CreateGUID();
  const TGUID Jeton = CreateGUID();
  // Not made current, because closing the current session is deferred until another one replaces
  // it.
  Client(*LGestion, Id, 42, Jeton, false);
  LGestion->FermerSessionClient(Id, nullptr);
  EXPECT_FALSE(LGestion->ConnaitSession(Id, false));
  // Closed definitively: gone even with a purge delay.
  EXPECT_FALSE(LGestion->ConnaitSession(Id, true));

  Client(*LGestion, Id, 42, Jeton, false);
  // The empty interlocutor matches the one the helper gives by default. Unlike FermerSessionClient
  // above, this closing leaves the session frozen.
  LGestion->FermerSessionsInterlocuteur(TGUID(), nullptr, {}, false);
  EXPECT_TRUE(LGestion->ConnaitSession(Id, true));
  // Found by the obfuscated digest of its token, and it stays frozen.
  const TBytes Clef = Offusquer(HacherSha256Chaine(GUIDToString(Jeton)));
  ASSERT_TRUE(LGestion->GetSessionGelee(Clef));
  // A key that matches nothing gives a null result, not an exception.
  EXPECT_FALSE(LGestion->GetSessionGelee(TBytes("abimé")));

  // Created again with its token within the minute, it is thawed, not made anew.
  GTick += 59000;
  // The clock went from 1000 to 60000, so 59000 of the 60000 delay has passed. A new identifier is
  // passed on purpose: getting the old one back proves that the token found the frozen session.
  const IRef<ISessionUtilisateur> Degelee = Client(*LGestion, CreateGUID(), 42, Jeton, false);
  EXPECT_EQ(Degelee->GetIdSession(), Id);
  EXPECT_TRUE(Degelee->EstValide());
  IRef<IInterface> Informations;
  TGUID Guid;
  EXPECT_TRUE(Degelee->GetInformationsSession(Guid, Informations));

  LGestion->FermerSessionsInterlocuteur(TGUID(), nullptr, {}, false);
  // The second freeze happened at 60000 and the clock now reads 120000: exactly the purge delay
  // has passed since then.
  GTick += 60000;
  LGestion->PurgerSessionsGelees(true);
  EXPECT_FALSE(LGestion->ConnaitSession(Id, true));
  EXPECT_FALSE(LGestion->GetSessionGelee(Clef));
}

// A thaw refused because the identifier is open again leaves the frozen session and its token as they were.
TEST_F(GestionSessionsUtilisateurs, UnDegelRefuseLaisseLaSessionGelee) {
  const IRef<IGestionSessionsUtilisateurs> LGestion = Gestion(60000);
  const TGUID Id = CreateGUID();
  const TGUID Jeton = CreateGUID();
  Client(*LGestion, Id, 42, Jeton, false);
  LGestion->FermerSessionsInterlocuteur(TGUID(), nullptr, {}, false);
  // The identifier is free while its session is frozen, and the different token makes this a new
  // session instead of a thaw.
  Client(*LGestion, Id, 42, CreateGUID(), false);
  // The identifier passed is new, so the duplicate can come only from the frozen session's own
  // identifier, which the thaw would register again.
  EXPECT_LEVE(Client(*LGestion, CreateGUID(), 42, Jeton, false), EListError, u"Doublons non autorisés"_s);
  EXPECT_TRUE(LGestion->GetSessionGelee(Offusquer(HacherSha256Chaine(GUIDToString(Jeton)))));
}

TEST_F(GestionSessionsUtilisateurs, LaFermetureDeLaSessionCouranteAttendUneAutreCourante) {
  const IRef<IGestionSessionsUtilisateurs> LGestion = Gestion(60000);
  const TGUID Id = CreateGUID();
  Client(*LGestion, Id, 42);
  // The session is current, so this only requests the closing; it takes effect when
  // SetSessionCourante replaces it below.
  LGestion->FermerSessionClient(Id, nullptr);
  EXPECT_TRUE(LGestion->ConnaitSession(Id, false));
  // Registering its identifier again fails: it is still current.
  EXPECT_LEVE(Client(*LGestion, Id, 42), EListError, u"Doublons non autorisés"_s);
  LGestion->SetSessionCourante(nullptr, 0);
  EXPECT_FALSE(LGestion->ConnaitSession(Id, false));
  // Not definitively after all: frozen, since the manager has a purge delay.
  EXPECT_TRUE(LGestion->ConnaitSession(Id, true));
}

TEST_F(GestionSessionsUtilisateurs, SauvegardeBlocageEtImpersonnalisation) {
  const IRef<IGestionSessionsUtilisateurs> LGestion = Gestion();
  // Saved with no session current: an empty identifier and level -1. It is restored further down,
  // once an application session exists.
  const TypeSauvegardeSessionCourante Aucune = LGestion->SauverSessionCourante();
  EXPECT_EQ(Aucune.IdSession, TGUID());
  EXPECT_EQ(Aucune.NiveauImpersonnalisation, -1);

  // Without a local session, tolerated: nothing entered, nothing to leave.
  TypeContexteImpersonnalisation Contexte;
  FEvenements->GetInvocateur().Diffuseur()->EntrerSectionImpersonnalisationEnTantQueClientLocale(Contexte, true);
  EXPECT_EQ(Contexte.NiveauImpersonnalisation, CNiveauImpersonnalisationAucun);
  // Leaving a context that was never entered must change nothing.
  FEvenements->GetInvocateur().Diffuseur()->SortirSectionImpersonnalisation(Contexte);
  EXPECT_EQ(LGestion->GetIdSessionCourante(), TGUID());
  // This switch has no tolerant form: without an application session it throws.
  EXPECT_LEVE(FEvenements->GetInvocateur().Diffuseur()->BasculerSurLaSessionApplicative(), Exception,
              u"Erreur. Session applicative invalide"_s);

  LGestion->AjouterInstanciateurQui(Creer<TInstanciateurQuiApplicatifEssai>());
  LGestion->CreerSessionApplicative();
  // Still no local session once the application session, whose identifier is all-zero, is open.
  FEvenements->GetInvocateur().Diffuseur()->EntrerSectionImpersonnalisationEnTantQueClientLocale(Contexte, true);
  EXPECT_EQ(Contexte.NiveauImpersonnalisation, CNiveauImpersonnalisationAucun);
  EXPECT_EQ(LGestion->GetIdSessionCourante(), TGUID());
  const TGUID Id = CreateGUID();
  const IRef<ISessionUtilisateur> Session = Client(*LGestion, Id, 42);
  FEvenements->GetInvocateur().Diffuseur()->EntrerSectionImpersonnalisationEnTantQueApp(Contexte);
  // The context now holds a real level, which tells the exit below that there is a session to
  // return to.
  EXPECT_EQ(Contexte.NiveauImpersonnalisation, 0);
  EXPECT_EQ(LGestion->GetIdSessionCourante(), TGUID());
  FEvenements->GetInvocateur().Diffuseur()->SortirSectionImpersonnalisation(Contexte);
  EXPECT_EQ(LGestion->GetIdSessionCourante(), Id);

  // The saved state comes back with its level; a closed session comes back as the application session.
  const TypeSauvegardeSessionCourante Sauvegarde = LGestion->SauverSessionCourante();
  EXPECT_EQ(Sauvegarde.IdSession, Id);
  EXPECT_EQ(Sauvegarde.NiveauImpersonnalisation, 0);
  LGestion->RestaurerSessionCourante(Aucune);
  EXPECT_EQ(LGestion->GetIdSessionCourante(), TGUID());
  // The identifier alone can't tell the application session from no session, as both give the
  // empty one; the pointer shows that a session is really current.
  EXPECT_TRUE(LGestion->GetGestionSessionCourante()->GetSessionCourante());
  LGestion->RestaurerSessionCourante(Sauvegarde);
  EXPECT_EQ(LGestion->GetIdSessionCourante(), Id);

  // While blocked, the current session can be neither saved nor closed, yet its identifier can
  // still be read.
  LGestion->BloquerSessionCourante();
  EXPECT_LEVE(LGestion->SauverSessionCourante(), Exception, u"Impossible d'utiliser cette session"_s);
  EXPECT_LEVE(LGestion->FermerSessionUtilisateurCourante(), Exception, u"Impossible d'utiliser cette session"_s);
  EXPECT_EQ(LGestion->GetIdSessionCourante(), Id);
  LGestion->DebloquerSessionCourante();

  // An impersonation copy carries option 0: no administration rights.
  const IRef<ISessionUtilisateur> Precedente =
      LGestion->Impersonnaliser(LGestion->GetGestionSessionCourante().Get(), Session, 3, 77);
  // The call returns the session that was current before; the copy has to be fetched from the
  // current-session holder.
  EXPECT_EQ(Precedente, Session);
  const IRef<ISessionUtilisateur> Copie = LGestion->GetGestionSessionCourante()->GetSessionCourante();
  EXPECT_EQ(Copie->GetIdSession(), TGUID());
  EXPECT_EQ(Copie->GetDescriptionUtilisateur().IdentUtilisateur, 77u);
  EXPECT_FALSE(Copie->ConnaitExtension(IDroitAdministrationServeur::IID));
}

TEST_F(GestionSessionsUtilisateurs, LesListesOublientLaSessionLocaleEtLesSessionsSansInterlocuteur) {
  const IRef<IGestionSessionsUtilisateurs> LGestion = Gestion();
  const TGUID Interlocuteur = CreateGUID();
  // Of the four sessions, users 42 and 45 must be listed. User 43 is left out as local, and 44
  // because it has no interlocutor.
  Client(*LGestion, CreateGUID(), 42, CreateGUID(), false, Interlocuteur, false, GetNomCompletPoste());
  Client(*LGestion, CreateGUID(), 43, CreateGUID(), false, Interlocuteur, true);
  Client(*LGestion, CreateGUID(), 44, CreateGUID(), false);
  LGestion->CreerSessionClientHttp(
      CreateGUID(), Interlocuteur, TGUID(),
      TypeDescriptionUtilisateurSession::Create(3, TypeStatutConnexion::AutoriseConsult, 0, 45, 4), false, u"espace"_s);
  const QList<TypeAffichageSession> Lignes = LGestion->GetAffichageSessions(
      {TypeFiltreAffSession::FAS_ClientExecutable, TypeFiltreAffSession::FAS_ClientHttp});
  ASSERT_EQ(Lignes.size(), 2);
  // The order of the rows is not relied on: the executable client's row is recognised by its user,
  // 42.
  const TypeAffichageSession& Executable = Lignes[0].IdentUtilisateur == 42 ? Lignes[0] : Lignes[1];
  const TypeAffichageSession& Http = Lignes[0].IdentUtilisateur == 42 ? Lignes[1] : Lignes[0];
  // This machine's own name is shown as "localhost".
  EXPECT_EQ(Executable.NomPoste, u"localhost"_s);
  EXPECT_EQ(Executable.StrIdentite, u"Admin"_s);
  EXPECT_EQ(Http.NomEspace, u"espace"_s);
  EXPECT_EQ(Http.Statut, TypeStatutConnexion::AutoriseConsult);
  // The same exclusions apply to this count, and the HTTP session is not a heavy client, which
  // leaves user 42.
  EXPECT_EQ(LGestion->GetDecompteSessions().NbClientsLourd, 1);
  const QList<TypeDecompteSurveillanceSessions> Surveillance = LGestion->GetDecompteSurveillanceSessions();
  ASSERT_EQ(Surveillance.size(), 2);
  // Unlike the rows above, these are read by position, so the test fixes their order: the
  // administrative entry, then the HTTP space.
  EXPECT_EQ(Surveillance[0].Produit + u'/' + Surveillance[0].Espace, u"KIV/Administratif"_s);
  EXPECT_TRUE(Surveillance[0].ClientLourd);
  EXPECT_EQ(Surveillance[1].Espace, u"espace"_s);
}

}  // namespace
