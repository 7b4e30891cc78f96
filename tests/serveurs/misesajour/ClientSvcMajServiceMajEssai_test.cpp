// The non-graphical update clients against the stand-in update service: what each search and offer asks
// the service, and what it installs.

#include "serveurs/misesajour/ClientSvcMajNonGraphiqueSecondaire.h"
#include "support/EssaiClientSvcMaj.h"

#include "objets/serialisation/Resultat.h"

#include <QFile>

namespace {

class ClientSvcMajServiceMajEssai : public TEssaiClientSvcMaj {
protected:
  // A client served by a new stand-in with AOptions, with settings ADefaut.
  IRef<TClientSvcMajNonGraphique> ClientServi(const QStringList& AOptions,
                                              const TypeParamClientSvcMaj& ADefaut = ParamDefaut()) {
    Service.emplace(AOptions);
    ClientBas = Client(ADefaut);
    ClientBas->SetParam(ADefaut);
    ClientBas->Demarrer();
    return IRef<TClientSvcMajNonGraphique>(
        Creer<TClientSvcMajNonGraphique>(IRef<IClientBasNiveauSvcMaj>(ClientBas.Get())));
  }
  // The calls the stand-in received until it is quiet.
  QStringList Appels() {
    QStringList Lignes;
    for (QString Ligne = Service->Ligne(u"Appel "_s, 300); !Ligne.isEmpty(); Ligne = Service->Ligne(u"Appel "_s, 300))
      Lignes << Ligne.mid(6);
    return Lignes;
  }
  void TearDown() override {
    if (ClientBas) ClientBas->Arreter();
    ClientBas = nullptr;
    Service.reset();
    TEssaiClientSvcMaj::TearDown();
  }
  static TypeParamClientSvcMaj SansMajDemarrage() {
    TypeParamClientSvcMaj Param = ParamDefaut();
    Param.MajDemarrage = false;
    return Param;
  }

  std::optional<TServiceMajEssai> Service;
  IRef<TClientBasNiveauSvcMaj> ClientBas;
};

String Dossier() { return QCoreApplication::applicationDirPath() + u'/'; }

}  // namespace

// The latest version is installed when asked from outside, or automatically when the settings allow it and
// it did not fail lately; the search ends with the announcements switched on.
TEST_F(ClientSvcMajServiceMajEssai, RechercheDeLaDerniereVersion) {
  const struct {
    const char* Nom;
    QStringList Options;
    bool Automatique;
    TypeParamClientSvcMaj Param;
    QStringList Appels;
  } Cas[]{
      {"deja a jour", {u"--derniere"_s, u"6.1.2"_s}, false, ParamDefaut(), {u"ChercherDerniereVersionEx 1"_s}},
      {"a telecharger",
       {u"--derniere"_s, u"7.0.1"_s},
       false,
       SansMajDemarrage(),
       {u"ChercherDerniereVersionEx 1"_s, u"VersionDisponible 7.0.1"_s, u"TelechargerVersion 7.0.1"_s,
        u"DroitDEcrireDans "_s + Dossier(), u"InstallerVersion 7.0.1"_s}},
      {"deja telechargee",
       {u"--derniere"_s, u"7.0.1"_s, u"--disponible"_s, u"7.0.1"_s},
       false,
       ParamDefaut(),
       {u"ChercherDerniereVersionEx 1"_s, u"VersionDisponible 7.0.1"_s, u"DroitDEcrireDans "_s + Dossier(),
        u"InstallerVersion 7.0.1"_s}},
      {"automatique apres un echec",
       {u"--derniere"_s, u"7.0.1"_s, u"--echec-installation"_s},
       true,
       ParamDefaut(),
       {u"ChercherDerniereVersionEx 0"_s, u"InstallerVersionAEchoue 7.0.1 5"_s}},
      {"automatique sans mise a jour au demarrage",
       {u"--derniere"_s, u"7.0.1"_s},
       true,
       SansMajDemarrage(),
       {u"ChercherDerniereVersionEx 0"_s}},
      {"automatique",
       {u"--derniere"_s, u"7.0.1"_s},
       true,
       ParamDefaut(),
       {u"ChercherDerniereVersionEx 0"_s, u"InstallerVersionAEchoue 7.0.1 5"_s, u"VersionDisponible 7.0.1"_s,
        u"TelechargerVersion 7.0.1"_s, u"DroitDEcrireDans "_s + Dossier(), u"InstallerVersion 7.0.1"_s}},
  };
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    const IRef<TClientSvcMajNonGraphique> LClient = ClientServi(LCas.Options, LCas.Param);
    EXPECT_FALSE(LClient->RechercherDerniereVersion(LCas.Automatique));
    EXPECT_EQ(Appels(), LCas.Appels);
    TypeVersion Derniere;
    ASSERT_TRUE(TypeVersion::TryParse(LCas.Options[1], Derniere));
    EXPECT_EQ(LClient->GetMeilleureVersion(), Derniere);
    EXPECT_TRUE(ClientBas->EstNotificationMajProgrammeeActive());
    ClientBas->Arreter();
  }
}

// An error of the service leaves only a search asked from outside; an automatic one ends as if nothing was
// found. Without the service, the same holds for the silent abort.
TEST_F(ClientSvcMajServiceMajEssai, ErreursDeLaRecherche) {
  IRef<TClientSvcMajNonGraphique> LClient = ClientServi({u"--erreur"_s, u"version-inexistante"_s});
  EXPECT_THROW(LClient->RechercherDerniereVersion(false), EResultat);
  EXPECT_FALSE(LClient->RechercherDerniereVersion(true));
  EXPECT_TRUE(ClientBas->EstNotificationMajProgrammeeActive());
  ClientBas->Arreter();
  LClient = ClientServi({u"--sans-pret"_s});
  EXPECT_THROW(LClient->ProposerVersion(TypeVersion::Create({7}), true, false), EAbort);
  EXPECT_FALSE(LClient->ProposerVersion(TypeVersion::Create({7}), true, true));
}

// The version offered is the latest when it shares the first three numbers of the one asked, else those
// three numbers; nothing is offered when it is not newer, or when one of the two versions is special.
TEST_F(ClientSvcMajServiceMajEssai, VersionsProposees) {
  const TypeVersion Sept = TypeVersion::Create({7, 0, 0});
  const struct {
    const char* Nom;
    QStringList Options;
    TypeVersion Demandee;
    bool Compatible;
    bool Automatique;
    bool Notification;
    TypeVersion Meilleure;
    QStringList Appels;
  } Cas[]{
      {"derniere de la meme version",
       {u"--derniere"_s, u"7.0.0.5"_s},
       TypeVersion::Create({7}),
       true,
       false,
       true,
       TypeVersion::Create({7, 0, 0, 5}),
       {u"ChercherDerniereVersionEx 1"_s, u"VersionDisponible 7.0.0.5"_s, u"TelechargerVersion 7.0.0.5"_s,
        u"DroitDEcrireDans "_s + Dossier(), u"InstallerVersion 7.0.0.5"_s}},
      {"derniere d'une autre version",
       {u"--derniere"_s, u"7.1"_s},
       TypeVersion::Create({7, 0}),
       true,
       false,
       true,
       Sept,
       {u"ChercherDerniereVersionEx 1"_s, u"VersionDisponible "_s + Sept.VersChaine(),
        u"TelechargerVersion "_s + Sept.VersChaine(), u"DroitDEcrireDans "_s + Dossier(),
        u"InstallerVersion "_s + Sept.VersChaine()}},
      {"pas plus recente",
       {u"--derniere"_s, u"6.1.2"_s},
       TypeVersion::Create({6, 1, 2}),
       true,
       false,
       false,
       TypeVersion::Create({6, 1, 2}),
       {u"ChercherDerniereVersionEx 1"_s}},
      {"version speciale",
       {},
       TypeVersion::Create({7, 0, 0, 200}),
       true,
       false,
       false,
       TypeVersion::Create({7, 0, 0, 200}),
       {}},
      {"compatible non telechargee, automatique",
       {u"--derniere"_s, u"7.0.0"_s},
       TypeVersion::Create({7}),
       true,
       true,
       true,
       Sept,
       {u"ChercherDerniereVersionEx 0"_s, u"VersionDisponible "_s + Sept.VersChaine()}},
      {"incompatible, automatique",
       {u"--derniere"_s, u"7.0.0"_s},
       TypeVersion::Create({7}),
       false,
       true,
       true,
       Sept,
       {u"ChercherDerniereVersionEx 0"_s, u"VersionDisponible "_s + Sept.VersChaine(),
        u"InstallerVersionAEchoue "_s + Sept.VersChaine() + u" 5"_s, u"TelechargerVersion "_s + Sept.VersChaine(),
        u"DroitDEcrireDans "_s + Dossier(), u"InstallerVersion "_s + Sept.VersChaine()}},
  };
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    const IRef<TClientSvcMajNonGraphique> LClient = ClientServi(LCas.Options);
    ClientBas->SetNotificationMajProgrammeeActive(!LCas.Notification);
    EXPECT_FALSE(LClient->ProposerVersion(LCas.Demandee, LCas.Compatible, LCas.Automatique));
    EXPECT_EQ(Appels(), LCas.Appels);
    EXPECT_EQ(LClient->GetMeilleureVersion(), LCas.Meilleure);
    EXPECT_EQ(ClientBas->EstNotificationMajProgrammeeActive(), LCas.Notification);
    ClientBas->Arreter();
  }
}

// The search of the settings page follows the settings: the latest version, or the best one offered as
// compatible. Only the secondary clients answer as such; all give the journal.
TEST_F(ClientSvcMajServiceMajEssai, RechercheEtInterfaces) {
  const String Journal = Environnement.Chemin(u"journal.xml"_s);
  QFile Fichier(Journal);
  ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
  Fichier.write("<Journal><Entree metainfo=\"TEVENEMENTARRETSERVICE\"/></Journal>");
  Fichier.close();
  TypeParamClientSvcMaj DerniereVersion = ParamDefaut();
  DerniereVersion.OptionsMaj.Include(TypeOptionSvcMaj::osmDerniereVersion);
  IRef<TClientSvcMajNonGraphique> LClient =
      ClientServi({u"--derniere"_s, u"6.1.2"_s, u"--journal"_s, Journal}, DerniereVersion);
  EXPECT_FALSE(LClient->RechercherMiseAJour());
  EXPECT_EQ(Appels(), QStringList{u"ChercherDerniereVersionEx 1"_s});
  const IDOMDocument Document = LClient->GetJournalDocument({u"HIST"_s}, 0);
  ASSERT_TRUE(Document.documentElement());
  EXPECT_EQ(Document.documentElement().nodeName(), u"Journal"_s);
  EXPECT_EQ(Appels(), QStringList{u"GetJournal \"HIST\" 0"_s});
  EXPECT_TRUE(Interroger<IClientSvcMaj>(LClient->CommeInterface()));
  EXPECT_TRUE(Interroger<ISourceJournalEvenements>(LClient->CommeInterface()));
  EXPECT_FALSE(Interroger<IClientSvcMajSecondaire>(LClient->CommeInterface()));
  ClientBas->Arreter();

  LClient = ClientServi({u"--derniere"_s, u"6.1.2"_s});
  LClient->SetMeilleureVersion(TypeVersion::Create({6, 1, 2}));
  EXPECT_FALSE(LClient->RechercherMiseAJour());
  EXPECT_EQ(Appels(), QStringList{u"ChercherDerniereVersionEx 1"_s});
  // A journal that does not read is an empty one.
  EXPECT_FALSE(LClient->GetJournalDocument({}, -1).documentElement());
  const IRef<IClientSvcMajSecondaire> Secondaire = Interroger<IClientSvcMajSecondaire>(
      Creer<TClientSvcMajNonGraphiqueSecondaire>(IRef<IClientBasNiveauSvcMaj>(ClientBas.Get()))->CommeInterface());
  ASSERT_TRUE(Secondaire);
  EXPECT_FALSE(Secondaire->InstallerVersionCompatible(TypeVersion::Create({7})));
}
