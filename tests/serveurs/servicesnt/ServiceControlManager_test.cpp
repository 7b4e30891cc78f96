/*
 * Checks TServiceControlManager, which installs, lists, removes and changes the state of services
 * through an IGestionServicesNT. Two backends serve it here: a folder of units that runs real
 * processes, and an object that replays a given list of states. A change of state reads the
 * backend and waits between reads through a TAttenteEssai, so the fixture decides how time passes:
 * a fake clock moves with each step of the wait, unless the test calls AttenteReelle first. That
 * clock is shared by the program, so SetUp installs it and TearDown takes it away. Labels and exit
 * codes are checked apart, from plain tables.
 */
#include "serveurs/servicesnt/ServiceControlManager.h"

#include "noyau/dates/HorlogeApplication.h"
#include "serveurs/servicesnt/GestionServicesNTDossierUnites.h"
#include "support/AttenteEssai.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <QThread>

namespace {

// Fake time in milliseconds. It is global because the clock is installed as a plain function
// pointer, which can carry no state of its own.
Int64 GInstant = 0;
Int64 Horloge() { return GInstant; }

// A manager whose service goes through the states given, one a read, the last one staying: what no real
// backend of this machine can show on demand (a start that stays pending, checkpoints that move).
class TGestionEtatsDonnes final : public TImplemente<TObjetInterfacable, IGestionServicesNT> {
public:
  TGestionEtatsDonnes(QList<TypeEtatServiceNT> AEtats) : TImplemente(false), FEtats(std::move(AEtats)) {}

  // The service exists in every case; a state of 0 in the list is what says that it is gone.
  bool ServiceNTEstInstalle(const String&) override { return true; }
  // Looks at the current state without using it up: only LireServiceNT moves along the list.
  Cardinal EtatDuServiceNT(const String&) override { return FEtats.first().Etat; }
  bool LireServiceNT(const String& ANom, TypeDefinitionServiceNT& ADefinition, TypeEtatServiceNT& AEtat) override {
    ADefinition.Nom = ANom;
    // With the states 1 and 2, the first read gives 1 and all later ones give 2, so a service can
    // stay pending for as long as the caller waits. The list must hold at least one state, since
    // first() may not be called on an empty one.
    AEtat = FEtats.size() > 1 ? FEtats.takeFirst() : FEtats.first();
    ++Lectures;
    return true;
  }
  QStringList ListerServicesNT() override { return {}; }
  void Creer(const TypeDefinitionServiceNT&) override {}
  // Requests are noted and change nothing: the states follow the list with or without them. That
  // is why a case checks the requests as well as the result.
  void Demarrer(const String&) override { Demandes << u"Demarrer"_s; }
  void Arreter(const String&) override { Demandes << u"Arreter"_s; }
  void Supprimer(const String&) override { Demandes << u"Supprimer"_s; }

  QStringList Demandes;
  Integer Lectures = 0;

private:
  QList<TypeEtatServiceNT> FEtats;
};

// The parameters are not in the order of the structure, so that the rarer ones can be left out.
// Etat(2, 0, 3000) is a pending start with a hint of 3000 ms, and Etat(1, 0, 0, 1002) a stopped
// service with the exit code 1002.
TypeEtatServiceNT Etat(Cardinal AEtat, Cardinal APointControle = 0, Cardinal AAttenteMs = 0, Cardinal ACode = 0) {
  return {AEtat, SERVICE_AUTO_START, ACode, AAttenteMs, APointControle};
}

class TServiceControlManagerEssai : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    GInstant = 1000000;
    THorlogeApplication::Definir(&Horloge);
    // A millisecond a step, so that each wait lasts its delay give or take one.
    FAttente.Pas = [] { ++GInstant; };
    FAttente.MaxPas = 5000;
  }
  // Left in place, the fake clock would also serve the tests that follow, where nothing moves
  // GInstant.
  void TearDown() override { THorlogeApplication::Definir(nullptr); }

  // Services that really run: the clock is the machine's.
  TAttenteEssai& AttenteReelle() {
    // The clock and the step have to change together: sleeping does not move GInstant, so under
    // the fake clock a delay would never be seen to run out.
    THorlogeApplication::Definir(nullptr);
    FAttente.Pas = [] { QThread::msleep(10); };
    FAttente.MaxPas = 3000;
    return FAttente;
  }

  IRef<IGestionServicesNT> Unites() {
    return IRef<IGestionServicesNT>(Creer<TGestionServicesNTDossierUnites>(Chemin(u"unites"_s), 2000));
  }

  TAttenteEssai FAttente;
};

}  // namespace

TEST(TypeInfosServiceNT, Libelles) {
  // 0 and 8 lie just outside the known states 1 to 7 and give an empty label, not an error.
  const std::pair<Cardinal, String> Etats[] = {{0, String()},
                                               {1, u"Arrêté"_s},
                                               {2, u"Démarrage en cours"_s},
                                               {3, u"Arrêt en cours"_s},
                                               {4, u"Démarré"_s},
                                               {5, u"Redémarrage en cours"_s},
                                               {6, u"Va être suspendu"_s},
                                               {7, u"Suspendu"_s},
                                               {8, String()}};
  TypeInfosServiceNT Infos;
  for (const auto& [Valeur, Texte] : Etats) {
    Infos.Etat = Valeur;
    EXPECT_EQ(Infos.LibelleEtat(), Texte) << Valeur;
  }
  // 0 and 2 share one label, and 5, beyond the known modes, gives an empty one.
  const std::pair<Cardinal, String> Modes[] = {
      {0, u"Automatique"_s}, {2, u"Automatique"_s}, {3, u"Manuel"_s}, {4, u"Désactivé"_s}, {5, String()}};
  for (const auto& [Valeur, Texte] : Modes) {
    Infos.ModeDemarrage = Valeur;
    EXPECT_EQ(Infos.LibelleModeDemarrage(), Texte) << Valeur;
  }
}

TEST(RaisonArretServiceNT, StatutsEtCodes) {
  using enum TypeRaisonArretServiceNT;
  // Each reason has an exit status for the process and a code for the caller: 100 becomes 1000,
  // 101 becomes 1001. They differ because a POSIX exit status keeps only eight bits, so 1000 would
  // arrive as 232.
  const std::tuple<TypeRaisonArretServiceNT, int, Cardinal> LCas[] = {{RA_NonSpecifiee, 0, 0},
                                                                      {RA_MiseAJour, 100, 1000},
                                                                      {RA_TropInstancesLancees, 101, 1001},
                                                                      {RA_ServeurMemeContexteExecution, 102, 1002}};
  for (const auto& [Raison, Statut, Code] : LCas) {
    EXPECT_EQ(StatutSortieRaisonArret(Raison), Statut);
    EXPECT_EQ(CodeSortieSpecifique(Statut), Code);
    // The table is indexed by the enumerator's value, so its order must follow that of the
    // enumeration.
    EXPECT_EQ(CodesSortieRaisonArret[static_cast<int>(Raison)], Code);
  }
  // Statuses that belong to no reason pass unchanged, 103 being the first one after the mapped
  // range.
  EXPECT_EQ(CodeSortieSpecifique(1), 1u);
  EXPECT_EQ(CodeSortieSpecifique(103), 103u);
}

// Only the product's services are listed, by title without regard to ASCII case; the filters look at the
// title or the name, and at the start of the program.
TEST_F(TServiceControlManagerEssai, InstallationEtListe) {
  const IRef<IGestionServicesNT> LGestion = Unites();
  // APrefixe puts "Norvik - " in front of the title, and the listing below recognises the
  // product's services by that prefix.
  const auto Installer = [&](const String& ANom, const String& ATitre, const String& AExecutable, bool APrefixe) {
    return TServiceControlManager::InstallerServiceNT(*LGestion, ANom, ATitre, u"Description"_s, AExecutable,
                                                      {u"-Serveur"_s, u"a b"_s}, String(), {}, APrefixe);
  };
  ASSERT_TRUE(Installer(u"deux"_s, u"beta"_s, u"/bin/sh"_s, true));
  ASSERT_TRUE(Installer(u"un"_s, u"Alpha"_s, u"/usr/bin/env"_s, true));
  // The title already starts with the prefix, but in other letter case and without APrefixe. It is
  // missing from the list below, so the prefix is compared with regard to case.
  ASSERT_TRUE(Installer(u"c"_s, u"NORVIK - Gamma"_s, u"/bin/sh"_s, false));
  ASSERT_TRUE(Installer(u"d"_s, u"Autre"_s, u"/bin/sh"_s, false));
  // A failed installation is reported by false, not by an exception, both for a name already taken
  // and for a title with a line break.
  EXPECT_FALSE(Installer(u"deux"_s, u"beta"_s, u"/bin/sh"_s, true)) << "nom déjà pris";
  EXPECT_FALSE(Installer(u"e"_s, u"titre\nfaux"_s, u"/bin/sh"_s, true));

  const auto Titres = [&](const String& ACritere, const String& AExecutable) {
    QStringList Resultat;
    for (const TypeInfosServiceNT& Infos :
         TServiceControlManager::ListerServicesNorvik(*LGestion, ACritere, AExecutable, false))
      Resultat << Infos.Titre;
    return Resultat;
  };
  EXPECT_EQ(Titres(String(), String()), (QStringList{u"Norvik - Alpha"_s, u"Norvik - beta"_s}));
  EXPECT_EQ(Titres(u"beta"_s, String()), QStringList{u"Norvik - beta"_s});
  EXPECT_EQ(Titres(u"un"_s, String()), QStringList{u"Norvik - Alpha"_s}) << "le nom compte aussi";
  // Finds /bin/sh but not /usr/bin/env: the program is compared from its first character, without
  // regard to case.
  EXPECT_EQ(Titres(String(), u"/BIN/"_s), QStringList{u"Norvik - beta"_s});

  TypeInfosServiceNT Infos;
  ASSERT_TRUE(TServiceControlManager::GetInfosServiceNT(*LGestion, u"deux"_s, Infos));
  // Executable holds the whole command line: the program in quotes, then the arguments, quoted
  // where they contain a space, then -svc, which the installation adds by itself.
  EXPECT_EQ(Infos.Executable, u"\"/bin/sh\" -Serveur \"a b\" -svc"_s);
  EXPECT_EQ(Infos.Description, u"Description"_s);
  EXPECT_EQ(Infos.Etat, SERVICE_STOPPED);
  EXPECT_EQ(Infos.LibelleModeDemarrage(), u"Automatique"_s);
  // Infos still holds the values of "deux" at this point. A failed read must reset them, or a
  // caller that ignores the result would show another service's data.
  EXPECT_FALSE(TServiceControlManager::GetInfosServiceNT(*LGestion, u"inconnu"_s, Infos));
  EXPECT_EQ(Infos.ModeDemarrage, SERVICE_MODE_INCONNU);
  // "deux" is installed, yet a name that contains a path is answered as not installed instead of
  // being followed out of the folder.
  EXPECT_FALSE(TServiceControlManager::ServiceNTEstInstalle(*LGestion, u"../deux"_s));

  String Message;
  // An empty criterion selects all the product's services. Message gets one sentence for each, in
  // the order of the list, joined by CR LF with none after the last.
  TServiceControlManager::DesinstallerServicesNorvik(*LGestion, String(), Message);
  EXPECT_EQ(Message, u"Le service Norvik - Alpha a été supprimé, il n'est plus enregistré comme service Windows.\r\n"
                     u"Le service Norvik - beta a été supprimé, il n'est plus enregistré comme service Windows."_s);
  // "NORVIK - Gamma" stays as well: removal spares the same services that the listing leaves out.
  EXPECT_EQ(LGestion->ListerServicesNT(), (QStringList{u"c"_s, u"d"_s}));
  EXPECT_FALSE(TServiceControlManager::DesinstallerServiceNT(*LGestion, u"un"_s));
}

// Real processes through the backend of units: start, a start asked again, stop, deletion.
TEST_F(TServiceControlManagerEssai, CycleDUnServiceReel) {
  const IRef<IGestionServicesNT> LGestion = Unites();
  // The added -svc does no harm here: sh takes the first word after the -c script as $0, so the
  // command is still "sleep 30", long enough to be seen running.
  ASSERT_TRUE(TServiceControlManager::InstallerServiceNT(*LGestion, u"s"_s, u"S"_s, String(), u"/bin/sh"_s,
                                                         {u"-c"_s, u"sleep 30"_s}, String(), {}, true));
  TAttenteEssai& LAttente = AttenteReelle();
  // 99 is neither a state nor a code expected here, so an output left unwritten would fail the
  // checks.
  Cardinal Obtenu = 99;
  Cardinal Code = 99;
  EXPECT_TRUE(TServiceControlManager::ChangerEtatServiceNT(*LGestion, u"s"_s, SERVICE_RUNNING, LAttente, Obtenu, Code));
  EXPECT_EQ(Obtenu, SERVICE_RUNNING);
  EXPECT_EQ(Code, 0u);
  // Emptied so that the next check sees only the delays of the second request.
  LAttente.Delais.clear();
  EXPECT_TRUE(TServiceControlManager::ChangerEtatServiceNT(*LGestion, u"s"_s, SERVICE_RUNNING, LAttente, Obtenu, Code));
  EXPECT_TRUE(LAttente.Delais.isEmpty()) << "déjà dans l'état demandé : ni demande ni attente";
  EXPECT_TRUE(TServiceControlManager::ChangerEtatServiceNT(*LGestion, u"s"_s, SERVICE_STOPPED, LAttente, Obtenu, Code));
  EXPECT_EQ(Obtenu, SERVICE_STOPPED);
  // SERVICE_ETAT_INCONNU as the state to reach means deletion, since it is the state read for a
  // service that no longer exists.
  EXPECT_TRUE(
      TServiceControlManager::ChangerEtatServiceNT(*LGestion, u"s"_s, SERVICE_ETAT_INCONNU, LAttente, Obtenu, Code));
  EXPECT_EQ(Obtenu, SERVICE_ETAT_INCONNU);
  // Once deleted, the service is an error and not a failed change: the call throws instead of
  // returning false.
  EXPECT_LEVE(TServiceControlManager::ChangerEtatServiceNT(*LGestion, u"s"_s, SERVICE_RUNNING, LAttente, Obtenu, Code),
              EGestionServicesNT, u"Le service « s » n'est pas installé"_s);
}

// A service that leaves at once with a stop reason's status: the start fails with the reason's code.
TEST_F(TServiceControlManagerEssai, DemarrageEchoueAvecRaison) {
  const IRef<IGestionServicesNT> LGestion = Unites();
  TAttenteEssai& LAttente = AttenteReelle();
  // 100 to 102 are the statuses of stop reasons and come back as 1000 to 1002; 3 is an ordinary
  // status and comes back as it is.
  for (const auto& [Statut, CodeAttendu] : {std::pair{100, 1000u}, {101, 1001u}, {102, 1002u}, {3, 3u}}) {
    // A name for each status, because the services of earlier turns stay installed and a name
    // already taken would be refused.
    const String Nom = u"s"_s + QString::number(Statut);
    ASSERT_TRUE(TServiceControlManager::InstallerServiceNT(*LGestion, Nom, Nom, String(), u"/bin/sh"_s,
                                                           {u"-c"_s, u"exit "_s + QString::number(Statut)}, String(),
                                                           {}, true));
    Cardinal Obtenu = 99;
    Cardinal Code = 99;
    EXPECT_FALSE(TServiceControlManager::ChangerEtatServiceNT(*LGestion, Nom, SERVICE_RUNNING, LAttente, Obtenu, Code));
    EXPECT_EQ(Obtenu, SERVICE_STOPPED);
    EXPECT_EQ(Code, CodeAttendu);
  }
}

// The wait over states that the manager reports: pending without a hint ends 10 s after the first read,
// a moving checkpoint keeps it going, a failed stop leaves the code at 0.
TEST_F(TServiceControlManagerEssai, SuiviDesEtatsEnAttente) {
  // Etats is what successive reads return, Demandes the requests expected, separated by spaces,
  // and DureeMs the time that must pass on the fake clock.
  struct Cas {
    const char* Nom;
    Cardinal Demande;
    QList<TypeEtatServiceNT> Etats;
    bool Resultat;
    Cardinal Obtenu;
    Cardinal Code;
    Int64 DureeMs;
    const char* Demandes;
  };
  // One read comes first, then the request, then a wait of 1000 ms before each further read.
  // States 1, 2, 4 thus take 2000 ms. Stuck in state 2, the wait starts counting at the read made
  // at 1000 ms and ends at 11000, or at 4000 with a hint of 3000. Twelve moving checkpoints need
  // 13 waits and pass the 11000 mark, because each move starts the count again. A state that is
  // neither pending nor the one asked for ends the wait at once.
  const Cas LCas[] = {
      {"déjà arrêté", SERVICE_STOPPED, {Etat(1)}, true, 1, 0, 0, ""},
      {"démarrage", SERVICE_RUNNING, {Etat(1), Etat(2), Etat(4)}, true, 4, 0, 2000, "Demarrer"},
      {"bloqué sans indication", SERVICE_RUNNING, {Etat(1), Etat(2)}, false, 2, 0, 11000, "Demarrer"},
      {"indication du gestionnaire", SERVICE_RUNNING, {Etat(1), Etat(2, 0, 3000)}, false, 2, 0, 4000, "Demarrer"},
      {"points de contrôle qui avancent",
       SERVICE_RUNNING,
       {Etat(1), Etat(2, 1), Etat(2, 2), Etat(2, 3), Etat(2, 4), Etat(2, 5), Etat(2, 6), Etat(2, 7), Etat(2, 8),
        Etat(2, 9), Etat(2, 10), Etat(2, 11), Etat(2, 12), Etat(4)},
       true,
       4,
       0,
       13000,
       "Demarrer"},
      {"arrêt en cours refusé puis atteint", SERVICE_STOPPED, {Etat(3), Etat(3), Etat(1)}, true, 1, 0, 2000, "Arreter"},
      {"arrêt qui échoue", SERVICE_STOPPED, {Etat(4), Etat(4, 0, 0, 1001)}, false, 4, 0, 1000, "Arreter"},
      {"démarrage qui échoue",
       SERVICE_RUNNING,
       {Etat(1), Etat(2), Etat(1, 0, 0, 1002)},
       false,
       1,
       1002,
       2000,
       "Demarrer"},
      {"suppression", SERVICE_ETAT_INCONNU, {Etat(1), Etat(0)}, true, 0, 0, 1000, "Supprimer"},
      {"autre état : attendre seulement", 7, {Etat(4)}, false, 4, 0, 1000, ""},
  };
  for (const Cas& LCasCourant : LCas) {
    SCOPED_TRACE(LCasCourant.Nom);
    // A new object for each case, since reading uses up its states.
    TGestionEtatsDonnes LGestion(LCasCourant.Etats);
    // GInstant runs on from one case to the next, so only the difference means anything.
    const Int64 Debut = GInstant;
    Cardinal Obtenu = 99;
    Cardinal Code = 99;
    EXPECT_EQ(
        TServiceControlManager::ChangerEtatServiceNT(LGestion, u"s"_s, LCasCourant.Demande, FAttente, Obtenu, Code),
        LCasCourant.Resultat);
    // Obtenu is the last state read, on failure too: 2 for the start that stays pending.
    EXPECT_EQ(Obtenu, LCasCourant.Obtenu);
    EXPECT_EQ(Code, LCasCourant.Code);
    // Each wait may be off by a millisecond, at most 13 in the longest case. 200 leaves room for
    // that and still reveals one wait of 1000 ms too many or too few.
    EXPECT_NEAR(GInstant - Debut, LCasCourant.DureeMs, 200);
    EXPECT_EQ(LGestion.Demandes.join(u' '), QString::fromUtf8(LCasCourant.Demandes));
  }
}
