/*
 * Drives a user session through its interface while test objects record what it does: a tracer
 * keeps a journal of its life, fillers count their calls, extensions note the announcements they
 * get. The fixture puts the tracer and a controllable clock in place before the test body runs and
 * removes both afterwards, so a session made inside a test is traced from its creation. Creation
 * fills the session at once; freezing blocks the guarded getters until a revalidation, which fills
 * it again. Several tests read the journal by position, so the order of the trace calls is part of
 * what they check.
 */
#include "application/sessions/SessionUtilisateur.h"

#include "application/sessions/InformationsSession.h"
#include "noyau/dates/HorlogeApplication.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using enum TypeGenreSessionUtilisateur;

// Journals the calls of the sessions it is told about.
class TTraceurEssai final : public TImplemente<TObjetInterfacable, ITraceurSessionsUtilisateurs> {
  NORVIK_CLASSE(TTraceurEssai, TObjetInterfacable);

public:
  TTraceurEssai() : TImplemente(true) {}
  void TracerCreationSession(ISessionUtilisateur*) override { Journal << u"création"_s; }
  // The empty overrides keep their events out of the journal, so positions such as mid(5) or [7]
  // count only the events that write an entry.
  void TracerAffectationSessionLocale(const TypeIdSession&) override {}
  void TracerRemplissage(ISessionUtilisateur*, TQui*, Integer ANombre) override {
    // ANombre counts the concerned fillers still waiting: with one ready, one not ready and one
    // not concerned, the entry is "remplissage 1".
    Journal << u"remplissage %1"_s.arg(ANombre);
  }
  void TracerEtapeRemplissage(ISessionUtilisateur*, TQui*, Integer ANombre) override {
    Journal << u"étape %1"_s.arg(ANombre);
  }
  void TracerNouvelleSession(const TypeIdSession&, Integer, Integer) override {}
  void TracerPurge(Integer, Integer) override {}
  void TracerSessionInvalide(const TypeIdSession&) override { Journal << u"gelée"_s; }
  void TracerSessionRevalidee(ISessionUtilisateur*, bool AJetonChange) override {
    Journal << (AJetonChange ? u"revalidée, nouveau jeton"_s : u"revalidée, même jeton"_s);
  }
  void TracerSessionDegelee(const TypeIdSession&, Integer, Integer) override {}
  void TracerSessionGelee(const TypeIdSession&, Integer, Integer) override {}
  void TracerSessionOubliee(const TypeIdSession&, Integer, Integer) override {}
  void TracerSuppressionSession(const TypeIdSession&) override { Journal << u"suppression"_s; }
  void TracerChangementSessionCourante(ISessionUtilisateur*, ISessionUtilisateur*, Integer) override {}
  void TracerSessionInvalideUtilisee(const TypeIdSession&) override { Journal << u"utilisée gelée"_s; }
  QStringList Journal;
};

// Ready when told; counts its fillings.
class TRemplisseurEssai final : public TImplemente<TObjetInterfacable, IRemplisseurSessionUtilisateur> {
  NORVIK_CLASSE(TRemplisseurEssai, TObjetInterfacable);

public:
  TRemplisseurEssai(bool AConcerne, bool APret) : TImplemente(true), Concerne(AConcerne), Pret(APret) {}
  bool EstConcerne(ISessionUtilisateur*) override { return Concerne; }
  bool EstPret(ISessionUtilisateur*) override { return Pret; }
  void Remplir(ISessionUtilisateur*) override { ++Remplissages; }
  bool Concerne;
  // Left open to change so that a test can make a waiting filler ready between two calls of
  // ReprendreRemplissage.
  bool Pret;
  int Remplissages = 0;
};

// An extension told of the closing and of the loading of a database.
class TExtensionEssai final
    : public TImplemente<TObjetInterfacable, IAbonneFermetureSession, IDroitAbonneChargementBase> {
  NORVIK_CLASSE(TExtensionEssai, TObjetInterfacable);

public:
  explicit TExtensionEssai(QStringList& AJournal) : TImplemente(true), FJournal(AJournal) {}
  void SurFermetureSession() override { FJournal << u"fermeture"_s; }
  void SurChargementBase() override { FJournal << u"chargement"_s; }

private:
  // Extensions given the same list append to one journal, so two extensions told of a closing
  // leave two entries. The list must be alive whenever a callback runs.
  QStringList& FJournal;
};

constexpr TGUID CId = TGUID::De("{11111111-2222-3333-4444-555555555555}");
constexpr TGUID CJeton = TGUID::De("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");

class SessionUtilisateur : public ::testing::Test {
protected:
  SessionUtilisateur() {
    // Set before any session exists, because creation itself is traced; FTraceur is already built
    // when the constructor body runs.
    TSessionUtilisateur::SetTraceur(FTraceur);
    THorlogeApplication::Definir([] { return GTick; });
  }
  ~SessionUtilisateur() override {
    // Both slots outlive the fixture, so without this the next test would start with this one's
    // tracer and clock.
    TSessionUtilisateur::SetTraceur(nullptr);
    THorlogeApplication::Definir(nullptr);
  }
  // Fixes everything but the kind, the token and the fillers. The 5 near the end of the arguments
  // is what GetParametreCreation gives back.
  static IRef<ISessionUtilisateur> Session(TypeGenreSessionUtilisateur AGenre = GSU_ClientExecutable,
                                           const TGUID& AJeton = CJeton,
                                           QList<IRef<IRemplisseurSessionUtilisateur>> ARemplisseurs = {}) {
    return Creer<TSessionUtilisateur>(
        AGenre, CId, AJeton, QList<IRef<IInterface>>{}, TGUID(), Creer<TQuiAdminServeur>(Cardinal{7}),
        TypeDescriptionUtilisateurSession::Create(3, TypeStatutConnexion::AutoriseModif, 0, 7, 0),
        std::move(ARemplisseurs), 5, Byte{0});
  }

  // Static so that the clock's lambda can read it without a capture; a value assigned by one test
  // remains for later ones in the same process.
  static inline Int64 GTick = 1000;
  IRef<TTraceurEssai> FTraceur = Creer<TTraceurEssai>();
};

TEST_F(SessionUtilisateur, UnJetonNulEstTireAuHasardUnAutreEstGarde) {
  EXPECT_EQ(Session()->GetJetonReconnexion(), CJeton);
  // The token is drawn by the session, so its value cannot be predicted: the test only excludes
  // the null one and the usual constant.
  const TGUID Tire = Session(GSU_ClientExecutable, TGUID())->GetJetonReconnexion();
  EXPECT_NE(Tire, TGUID());
  EXPECT_NE(Tire, CJeton);
}

TEST_F(SessionUtilisateur, GeleeSeulesLesOperationsNonGardeesRepondent) {
  const IRef<ISessionUtilisateur> LSession = Session();
  // A session that is not frozen answers false whatever the bound, even one far ahead of the clock
  // at 1000.
  EXPECT_FALSE(LSession->EstGeleeAvant(5000));
  // The clock moves first, so 2000 becomes the tick of freezing: 2000 < 2000 is false and 2000 <
  // 2001 is true in the two later checks.
  GTick = 2000;
  LSession->Geler();
  EXPECT_EQ(LSession->GetIdSession(), CId);
  EXPECT_EQ(LSession->GetJetonReconnexion(), CJeton);
  EXPECT_EQ(LSession->GetOptions(), 0);
  EXPECT_FALSE(LSession->EstValide());
  // Strictly before: not at the very tick of freezing.
  EXPECT_FALSE(LSession->EstGeleeAvant(2000));
  EXPECT_TRUE(LSession->EstGeleeAvant(2001));
  // Each refused getter throws and also leaves one "utilisée gelée" entry. The two calls here
  // explain the two at the end of the journal, so the getters read above were not counted as uses.
  EXPECT_LEVE(LSession->GetGenre(), Exception, u"Session invalide"_s);
  EXPECT_LEVE(LSession->GetQui(), Exception, u"Session invalide"_s);
  EXPECT_EQ(FTraceur->Journal,
            (QStringList{u"création"_s, u"remplissage 0"_s, u"gelée"_s, u"utilisée gelée"_s, u"utilisée gelée"_s}));

  LSession->Revalider(CJeton, TGUID(), {});
  EXPECT_EQ(LSession->GetGenre(), GSU_ClientExecutable);
  // Entries 0 to 4 come from before, so mid(5) holds just what the revalidation added: its own
  // report, then a new filling.
  EXPECT_EQ(FTraceur->Journal.mid(5), (QStringList{u"revalidée, même jeton"_s, u"remplissage 0"_s}));
  LSession->Revalider(CreateGUID(), TGUID(), {});
  // The first revalidation took places 5 and 6, so the report of the second one is at 7.
  EXPECT_EQ(FTraceur->Journal[7], u"revalidée, nouveau jeton"_s);

  // Invalidated only: everything still answers.
  LSession->Invalider();
  EXPECT_FALSE(LSession->EstValide());
  EXPECT_EQ(LSession->GetParametreCreation(), 5);
}

TEST_F(SessionUtilisateur, LesRemplisseursPasPretsAttendentLaReprise) {
  const IRef<TRemplisseurEssai> Pret = Creer<TRemplisseurEssai>(true, true);
  const IRef<TRemplisseurEssai> PasPret = Creer<TRemplisseurEssai>(true, false);
  const IRef<TRemplisseurEssai> PasConcerne = Creer<TRemplisseurEssai>(false, true);
  // Filling is part of creation, so the counters are already settled when Session returns.
  const IRef<ISessionUtilisateur> LSession = Session(GSU_ClientExecutable, CJeton, {Pret, PasPret, PasConcerne});
  EXPECT_EQ(Pret->Remplissages, 1);
  EXPECT_EQ(PasPret->Remplissages, 0);
  EXPECT_EQ(PasConcerne->Remplissages, 0);
  EXPECT_EQ(FTraceur->Journal.last(), u"remplissage 1"_s);

  QStringList Journal;
  // Registered under the closing interface alone, the extension still receives SurChargementBase,
  // so subscribers to the loading are not looked up by this key.
  LSession->AjouterExtension(IAbonneFermetureSession::IID, Creer<TExtensionEssai>(Journal)->CommeInterface());
  LSession->ReprendreRemplissage();
  EXPECT_EQ(FTraceur->Journal.last(), u"étape 1"_s);
  PasPret->Pret = true;
  LSession->ReprendreRemplissage();
  EXPECT_EQ(PasPret->Remplissages, 1);
  EXPECT_EQ(FTraceur->Journal.last(), u"étape 0"_s);
  EXPECT_EQ(Journal, (QStringList{u"chargement"_s, u"chargement"_s}));
  // Nothing pending: no step traced, the database subscribers still told.
  LSession->ReprendreRemplissage();
  EXPECT_EQ(FTraceur->Journal.last(), u"étape 0"_s);
  // One "chargement" for each of the three resumptions.
  EXPECT_EQ(Journal.size(), 3);

  // A revalidation empties the extensions and fills again.
  LSession->Geler();
  EXPECT_EQ(Journal.last(), u"fermeture"_s);
  LSession->Revalider(CJeton, TGUID(), {});
  // The session keeps the fillers given at creation: the ready one runs a second time.
  EXPECT_EQ(Pret->Remplissages, 2);
  EXPECT_FALSE(LSession->ConnaitExtension(IAbonneFermetureSession::IID));
  LSession->ReprendreRemplissage();
  // Still three loadings and one closing: the extension went away with the revalidation, so this
  // resumption finds nobody to tell.
  EXPECT_EQ(Journal.size(), 4);
}

TEST_F(SessionUtilisateur, ExtensionsTemporairesPuisPersistantesEtFermetureAnnoncee) {
  const IRef<ISessionUtilisateur> LSession = Session();
  QStringList Journal;
  const IRef<IInterface> Persistante = Creer<TExtensionEssai>(Journal)->CommeInterface();
  const IRef<IInterface> Temporaire = Creer<TExtensionEssai>(Journal)->CommeInterface();
  LSession->AjouterExtension(IAbonneFermetureSession::IID, Persistante);
  LSession->AjouterExtensionTemporaire(IAbonneFermetureSession::IID, Temporaire);
  IRef<IInterface> Trouvee;
  ASSERT_TRUE(LSession->TryGetExtension(IAbonneFermetureSession::IID, Trouvee));
  // Trouvee holds the address of the requested interface. An object with several interfaces can
  // have a different address for each, so the expected one is queried for the same interface
  // before comparing.
  EXPECT_EQ(Trouvee.Get(), Interroger<IAbonneFermetureSession>(Temporaire).Get());
  LSession->AnnoncerFermeture();
  // Both are told, although the temporary extension hides the persistent one from a lookup under
  // the same key.
  EXPECT_EQ(Journal, (QStringList{u"fermeture"_s, u"fermeture"_s}));
  LSession->ViderExtensionsTemporaires();
  ASSERT_TRUE(LSession->TryGetExtension(IAbonneFermetureSession::IID, Trouvee));
  EXPECT_EQ(Trouvee.Get(), Interroger<IAbonneFermetureSession>(Persistante).Get());
}

TEST_F(SessionUtilisateur, OptionsPileEtInformationsParGenre) {
  const IRef<ISessionUtilisateur> LSession = Session(GSU_Applicative);
  LSession->AjouterOption(0);
  LSession->AjouterOption(7);
  LSession->AjouterOption(8);
  // Options are bit positions: 0 gives 0x01 and 7 gives 0x80, while 8 falls outside the eight bits
  // and changes nothing.
  EXPECT_EQ(LSession->GetOptions(), 0x81);

  EXPECT_FALSE(LSession->DepilerSession());
  LSession->EmpilerSession(Session());
  EXPECT_EQ(LSession->GetNbSessionsEmpilees(), 1);
  EXPECT_TRUE(LSession->DepilerSession());
  EXPECT_EQ(LSession->GetNbSessionsEmpilees(), 0);

  TGUID Guid;
  IRef<IInterface> Informations;
  // An applicative session without its information extension throws, whereas an unknown kind,
  // further down, merely returns false.
  EXPECT_LEVE(LSession->GetInformationsSession(Guid, Informations), EExtensionNonSupportee_GraveNePasIgnorer,
              Contient(u"Extension non recensée"_s));
  LSession->AjouterExtension(
      IInformationsSessionApplicative::IID,
      IRef<IInformationsSessionApplicative>(Creer<TInformationsSessionApplicative>(
          TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create({2, 1}))));
  EXPECT_TRUE(LSession->GetInformationsSession(Guid, Informations));
  EXPECT_EQ(Guid, IInformationsSessionApplicative::IID);
  EXPECT_EQ(Interroger<IInformationsSessionApplicative>(Informations)->GetGenreProduit(), TypeProduitNorvik::PZV_KIV);

  // A known value put in first shows that the call for an unknown kind leaves the output
  // identifier alone.
  Guid = CId;
  EXPECT_FALSE(Session(static_cast<TypeGenreSessionUtilisateur>(9))->GetInformationsSession(Guid, Informations));
  EXPECT_EQ(Guid, CId);
  EXPECT_EQ(TexteGenreSessionUtilisateur(static_cast<TypeGenreSessionUtilisateur>(9)), u"???"_s);
  EXPECT_EQ(TexteGenreSessionUtilisateur(GSU_ApiRest), u"ApiRest"_s);
}

}  // namespace
