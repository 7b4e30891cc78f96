// The low-level update client against the stand-in update service, on the service's pipe in the machine
// pipe folder of a private environment.

#include "support/EssaiClientSvcMaj.h"

#include "objets/misesajour/ErreursSvcMaj.h"
#include "objets/misesajour/EvenementsSvcMaj.h"
#include "objets/serialisation/ClassesAutorisees.h"
#include "noyau/systeme/LancementADistance.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Format.h"

#include <QElapsedTimer>
#include <QFile>

#include <optional>

using ClientBasNiveauServiceMajEssai = TEssaiClientSvcMaj;

// Started, the client connects, describes the application and is served; its settings are saved.
TEST_F(ClientBasNiveauServiceMajEssai, PretEtDescription) {
  TServiceMajEssai Service;
  const IRef<TClientBasNiveauSvcMaj> LClient = Client();
  EXPECT_FALSE(LClient->EstPretAServir());
  LClient->Demarrer();
  ASSERT_TRUE(LClient->EstPretAServir());
  EXPECT_EQ(Service.Ligne(u"Info"_s), u"Info KIV_win64 adminrelais CH 6.1.2 1 0 %1"_s.arg(getpid()));
  EXPECT_TRUE(QFile(Environnement.Chemin(u"config.xcfg"_s)).size() > 0);
  TypeVersion Derniere;
  LClient->ChercherDerniereVersion(Derniere, true);
  EXPECT_EQ(Derniere, TypeVersion::Create({1, 0}));
  EXPECT_EQ(Service.Ligne(u"Appel"_s), u"Appel ChercherDerniereVersionEx 1"_s);
  LClient->Arreter();
}

// A service that never says it serves: the wait ends after its 3 s and every call is a silent abort; one
// that says it late enough is waited for.
TEST_F(ClientBasNiveauServiceMajEssai, AttenteDuServiceEtAppelsSansService) {
  {
    TServiceMajEssai Service({u"--sans-pret"_s});
    const IRef<TClientBasNiveauSvcMaj> LClient = Client();
    QElapsedTimer Duree;
    Duree.start();
    LClient->Demarrer();
    // The wait's own delay, a lower bound that load cannot break.
    EXPECT_GE(Duree.elapsed(), 2500);
    EXPECT_FALSE(LClient->EstPretAServir());
    const std::function<void()> Appels[]{[&] { LClient->VersionDisponible(TypeVersion::Create({7})); },
                                         [&] { LClient->GetJournal(u"HIST"_s, 0); },
                                         [&] { LClient->LaVersionEstInstallee(TypeVersion::Create({7})); }};
    for (const auto& Appel : Appels) {
      try {
        Appel();
        ADD_FAILURE() << "appel sans service";
      } catch (const EAbort& E) {
        EXPECT_EQ(E.Message(), String(ClientBasNiveauSvcMaj_RS_NonConnecte));
      }
    }
    LClient->Arreter();
  }
  TServiceMajEssai Service({u"--pret"_s, u"1000"_s});
  const IRef<TClientBasNiveauSvcMaj> LClient = Client();
  LClient->Demarrer();
  EXPECT_TRUE(LClient->EstPretAServir());
  LClient->Arreter();
}

// Each error that the service raises comes back with its own message; a class outside the service's
// errors and events is refused before it is created.
TEST_F(ClientBasNiveauServiceMajEssai, ErreursDuService) {
  const struct {
    QString Genre;
    QString Message;
  } Cas[]{
      {u"version-inexistante"_s, u"La version 9.9 n'est pas disponible."_s},
      {u"version-en-cours"_s, u"La version 9.9 est déjà en cours de téléchargement."_s},
      {u"connec-winhttp"_s, MessageErreurConnectiviteSvcMaj(12029)},
      {u"place-disque"_s,
       u"Le téléchargement a été annulé. La place disponible sur le lecteur /var est insuffisante (12 Mo restants)."_s},
      {u"type-mime"_s, u"Le Type Mime n'est pas valide : text/html"_s},
      {u"fichier-non-signe"_s, u"Le fichier reçu n'est pas correctement signé. Code Erreur : 0x800B0100"_s},
      {u"installation"_s,
       u"Au moins un processus en exécution empêche le lancement de l'installation. relais (4242)"_s},
      {u"signature"_s, String(ErreursSvcMaj_RS_Signature)},
      {u"hors-liste"_s, Format(String(RS_ClasseNonAutorisee), {u"TERREUR"_s})},
  };
  for (const auto& [Genre, Message] : Cas) {
    SCOPED_TRACE(Genre.toStdString());
    TServiceMajEssai Service({u"--erreur"_s, Genre});
    const IRef<TClientBasNiveauSvcMaj> LClient = Client();
    LClient->Demarrer();
    ASSERT_TRUE(LClient->EstPretAServir());
    TypeVersion Derniere;
    EXPECT_TRUE(MessageDe([&] { LClient->ChercherDerniereVersion(Derniere, false); }).contains(Message))
        << MessageDe([&] { LClient->ChercherDerniereVersion(Derniere, false); }).toStdString();
    if (Genre == u"type-mime"_s) {
      try {
        LClient->ChercherDerniereVersion(Derniere, false);
      } catch (const EResultat& E) {
        const IRef<IErreurTypeMimeNonValide> Mime = Interroger<IErreurTypeMimeNonValide>(E.Resultat());
        ASSERT_TRUE(Mime);
        EXPECT_EQ(Mime->GetContenu(), u"<html>Accès refusé par le proxy</html>"_s);
      }
    }
    LClient->Arreter();
  }
}

// An older service without major updates serves all the same; major calls are then a silent abort. A
// service that has them is asked with the product's identifiers.
TEST_F(ClientBasNiveauServiceMajEssai, MisesAJourMajeures) {
  {
    TServiceMajEssai Service({u"--sans-majeure"_s});
    const IRef<TClientBasNiveauSvcMaj> LClient = Client();
    LClient->Demarrer();
    ASSERT_TRUE(LClient->EstPretAServir());
    EXPECT_EQ(MessageDe([&] { LClient->LaVersionEstInstallee(TypeVersion::Create({7})); }),
              String(ClientBasNiveauSvcMaj_RS_Obsolete));
    EXPECT_EQ(MessageDe([&] { LClient->InstallerVersionMajeure(TypeVersion::Create({7})); }),
              String(ClientBasNiveauSvcMaj_RS_Obsolete));
    LClient->Arreter();
  }
  TServiceMajEssai Service({u"--installee"_s, u"/opt/norvik/7/admin-relais"_s});
  const IRef<TClientBasNiveauSvcMaj> LClient = Client();
  LClient->Demarrer();
  EXPECT_EQ(LClient->LaVersionEstInstallee(TypeVersion::Create({7, 0})), u"/opt/norvik/7/admin-relais"_s);
  EXPECT_EQ(Service.Ligne(u"Appel"_s),
            u"Appel LaVersionEstInstallee KIV,KIV_win64,KIV_osx64 %1 adminrelais CH 7.0"_s.arg(
                LClient->GetMeilleurIDProduit()));
  LClient->Arreter();
}

// Settings changed while not served are saved and told to the service only through the description; once
// served, a change of the options in force is sent, and switching the automatic update off sends none and 0.
TEST_F(ClientBasNiveauServiceMajEssai, ChangementDesParametres) {
  TypeParamClientSvcMaj HeureFixe = ParamDefaut();
  HeureFixe.OptionsMaj.Include(TypeOptionSvcMaj::osmMajHeureFixe);
  HeureFixe.HeureMaj = 90;
  {
    const IRef<TClientBasNiveauSvcMaj> LClient = Client();
    LClient->SetParam(HeureFixe);
    LClient->Arreter();
  }
  TServiceMajEssai Service;
  const IRef<TClientBasNiveauSvcMaj> LClient = Client();
  EXPECT_EQ(LClient->GetParam(), HeureFixe);
  LClient->Demarrer();
  EXPECT_EQ(Service.Ligne(u"Info"_s), u"Info KIV_win64 adminrelais CH 6.1.2 3 90 %1"_s.arg(getpid()));
  TypeParamClientSvcMaj SansAutomatique = HeureFixe;
  SansAutomatique.OptionsMaj.Exclude(TypeOptionSvcMaj::osmMajAutomatique);
  LClient->SetParam(SansAutomatique);
  EXPECT_EQ(Service.Ligne(u"Appel"_s), u"Appel ChangerOptionsMaj %1 0 0"_s.arg(getpid()));
  // The options in force do not change: nothing is sent.
  SansAutomatique.HeureMaj = 120;
  LClient->SetParam(SansAutomatique);
  LClient->SetParam(HeureFixe);
  EXPECT_EQ(Service.Ligne(u"Appel"_s), u"Appel ChangerOptionsMaj %1 3 90"_s.arg(getpid()));
  LClient->Arreter();
}

// The installation checks first that the service may write into the executable's folder.
TEST_F(ClientBasNiveauServiceMajEssai, InstallationEtDroitDEcrire) {
  const TypeVersion Version = TypeVersion::Create({7, 0, 1});
  const String Dossier = QCoreApplication::applicationDirPath() + u'/';
  {
    TServiceMajEssai Service;
    const IRef<TClientBasNiveauSvcMaj> LClient = Client();
    LClient->Demarrer();
    LClient->InstallerVersion(Version);
    EXPECT_EQ(Service.Ligne(u"Appel"_s), u"Appel DroitDEcrireDans "_s + Dossier);
    EXPECT_EQ(Service.Ligne(u"Appel"_s), u"Appel InstallerVersion 7.0.1"_s);
    LClient->Arreter();
  }
  TServiceMajEssai Service({u"--sans-droit-ecrire"_s});
  const IRef<TClientBasNiveauSvcMaj> LClient = Client();
  LClient->Demarrer();
  EXPECT_EQ(MessageDe([&] { LClient->InstallerVersion(Version); }),
            Format(String(ClientBasNiveauSvcMaj_RS_EcritureImpossible_S), {Dossier}));
  EXPECT_EQ(Service.Ligne(u"Appel"_s), u"Appel DroitDEcrireDans "_s + Dossier);
  EXPECT_EQ(Service.Ligne(u"Appel"_s, 500), String());
  LClient->Arreter();
}

// The downloaded mark belongs to the best version: the service's answer sets it, another best version
// clears it.
TEST_F(ClientBasNiveauServiceMajEssai, VersionTelechargee) {
  TServiceMajEssai Service({u"--disponible"_s, u"7.0.1"_s});
  const IRef<TClientBasNiveauSvcMaj> LClient = Client();
  LClient->Demarrer();
  LClient->SetMeilleureVersion(TypeVersion::Create({7, 0, 1}));
  EXPECT_TRUE(LClient->VersionDisponible(TypeVersion::Create({7, 0, 1})));
  EXPECT_FALSE(LClient->VersionDisponible(TypeVersion::Create({7, 0, 2})));
  LClient->Arreter();
}

// A first start from the local copy of a remote executable whose folder cannot be written into saves settings
// without the automatic update nor the update at start-up; a writable folder keeps the defaults. The next
// start reads the settings as saved, without adjusting them again. The description names the remote
// executable and its command line.
TEST_F(ClientBasNiveauServiceMajEssai, PremierLancementDepuisUnDisqueDistant) {
  struct TLancementCopieLocale {
    explicit TLancementCopieLocale(const String& AExe) {
      TLigneDeCommande::DefinirParametresSysteme(
          QStringList{u"/tmp/copie/admin"_s, u"-CopieLocale"_s, u"-ExeOriginal"_s, AExe, u"-x"_s});
      TSingletonLancementADistance::Finaliser();
    }
    ~TLancementCopieLocale() {
      TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
      TSingletonLancementADistance::Finaliser();
    }
  };
  const struct {
    const char* Nom;
    String Exe;
    bool Ajuste;
  } Cas[] = {{"dossier accessible", Environnement.Chemin(u"admin"_s), false},
             {"dossier absent", Environnement.Chemin(u"absent/admin"_s), true}};
  for (const auto& [Nom, Exe, Ajuste] : Cas) {
    SCOPED_TRACE(Nom);
    QFile::remove(Environnement.Chemin(u"config.xcfg"_s));
    const TLancementCopieLocale Lancement(Exe);
    TypeParamClientSvcMaj Attendus = ParamDefaut();
    if (Ajuste) {
      Attendus.OptionsMaj.Exclude(TypeOptionSvcMaj::osmMajAutomatique);
      Attendus.MajDemarrage = false;
    }
    {
      const IRef<TClientBasNiveauSvcMaj> LClient = Client();
      EXPECT_EQ(LClient->GetParam(), Attendus);
      const TypeInfoMajSvcMaj Info = LClient->GetInfoMaj();
      EXPECT_EQ(Info.NomExecutable, Exe);
      EXPECT_EQ(Info.LigneDeCommande, Exe + u" -x "_s);
      LClient->SetParam(ParamDefaut());
      LClient->Arreter();
    }
    const IRef<TClientBasNiveauSvcMaj> LClient = Client();
    EXPECT_EQ(LClient->GetParam(), ParamDefaut());
    LClient->Arreter();
  }
}

// The service's order to stop: asked first, it is accepted; the application is asked to terminate, the
// subscribers are told, the client is no longer served. The console asks to be started again after the
// installation, the headless update run does not.
TEST_F(ClientBasNiveauServiceMajEssai, ArretPourMiseAJour) {
  for (const bool ModeMaj : {false, true}) {
    SCOPED_TRACE(ModeMaj);
    if (ModeMaj) TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin-relais"_s, u"-maj"_s});
    TServiceMajEssai Service({u"--arret-pour-maj"_s});
    const IRef<TClientBasNiveauSvcMaj> LClient = Client();
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
    EXPECT_EQ(LClient->EstModeMaj(), ModeMaj);
    const IRef<TAbonneNote> Abonne = Creer<TAbonneNote>();
    LClient->Abonner(IRef<IAbonneClientSvcMaj>(Abonne.Get()));
    Terminaisons = 0;
    LClient->Demarrer();
    ASSERT_TRUE(Servir([&] { return LClient->EstArretPourMajDemande(); }));
    EXPECT_EQ(Service.Ligne(u"ArretPossible"_s), u"ArretPossible 1"_s);
    EXPECT_EQ(Service.Ligne(u"Relancer"_s), ModeMaj ? u"Relancer 0"_s : u"Relancer 1"_s);
    EXPECT_FALSE(LClient->EstPretAServir());
    EXPECT_EQ(Terminaisons, 1);
    EXPECT_EQ(Abonne->Lignes, QStringList{u"arret"_s});
    LClient->Arreter();
  }
}

// A service that dies leaves the client not served; once it is back, the client is served again within the
// next 30 s of idle time.
TEST_F(ClientBasNiveauServiceMajEssai, ServiceTueEtRevenu) {
  std::optional<TServiceMajEssai> Service(std::in_place);
  const IRef<TClientBasNiveauSvcMaj> LClient = Client();
  LClient->Demarrer();
  ASSERT_TRUE(LClient->EstPretAServir());
  Service->Tuer();
  ASSERT_TRUE(Servir([&] { return !LClient->EstPretAServir(); }));
  Service.reset();
  Service.emplace();
  EXPECT_FALSE(Servir([&] { return LClient->EstPretAServir(); }, 1000));
  GDecalage += TClientBasNiveauSvcMaj::DelaiReconnexion;
  EXPECT_TRUE(Servir([&] { return LClient->EstPretAServir(); }));
  LClient->Arreter();
}
