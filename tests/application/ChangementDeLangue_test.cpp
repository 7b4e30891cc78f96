#include "application/ChangementDeLangue.h"

#include "noyau/systeme/LigneDeCommande.h"
#include "noyau/texte/Hexa.h"
#include "noyau/traces/Trace.h"
#include "noyau/zip/ZipFile.h"
#include "plateforme/Possession.h"
#include "securite/chiffrement/Hachage.h"
#include "securite/chiffrement/HandlesAlgorithmes.h"
#include "support/Environnement.h"
#include "support/Leve.h"

#include <QFile>

#include <map>

namespace {

// The web folder of the refresh, served from memory: the HTTP sessions serve the real one.
class TDossierWebEssai final : public TImplemente<TObjetInterfacable, ITelechargementModuleLangue> {
  NORVIK_CLASSE(TDossierWebEssai, TObjetInterfacable);

public:
  TDossierWebEssai() : TImplemente(true) {}
  bool Telecharger(const String& AUrl, TBytes& ACorps) override {
    Demandes << AUrl;
    const auto Fichier = Fichiers.find(AUrl);
    if (Fichier == Fichiers.end()) return false;
    ACorps = Fichier->second;
    return true;
  }
  std::map<String, TBytes> Fichiers;
  QStringList Demandes;
};

TBytes Module(const char* AVersion, const QByteArray& AChaines = "<chaine numero=\"1\" cle=\"A_RS_B\">Hello</chaine>") {
  TBytesStream Flux;
  TZipFile Archive;
  Archive.Open(Flux, TZipMode::zmWrite);
  Archive.Add(QByteArray("NORVIK_VERSION=") + AVersion, u"VERSION"_s, TZipCompression::zcStored);
  Archive.Add(AChaines, u"CHAINES/1033"_s);
  Archive.Close();
  return Flux.Bytes();
}

class ChangementDeLangueEssai : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override { TLigneDeCommande::DefinirParametresSysteme(QStringList{Exe()}); }
  void TearDown() override {
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
    DefinirLanguesPrefereesProcessus({});
    TSingletonDictionnaireTraductions::Finaliser();
  }
  QString Exe() const { return Chemin(u"prog/admin"_s); }
  void Ecrire(const QString& ANom, const QByteArray& AContenu) const {
    QDir().mkpath(QFileInfo(Chemin(ANom)).absolutePath());
    QFile Fichier(Chemin(ANom));
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write(AContenu);
  }
  QByteArray Lire(const QString& ANom) const {
    QFile Fichier(Chemin(ANom));
    return Fichier.open(QIODevice::ReadOnly) ? Fichier.readAll() : QByteArray();
  }
  // The user's languages of the environment follow the process's: none here.
  const TVariableEnvironnement FLanguage{"LANGUAGE", {}}, FLcAll{"LC_ALL", {}}, FLcMessages{"LC_MESSAGES", {}},
      FLang{"LANG", {}};

  void Lng(const QByteArray& AConfiguration) const {
    Ecrire(u"prog/admin.lng"_s, AConfiguration + "[Module_1]\nFichier=absent.zip\nLangues=1036\n"
                                                 "[Module_2]\nFichier=langues.zip\nLangues=1033, 1031\n"
                                                 "LangueParDefaut=1031\n");
  }
};

TEST_F(ChangementDeLangueEssai, ModuleEtLangueDeDemarrage) {
  Lng("");
  Ecrire(u"prog/langues.zip"_s, Module("1"));
  {
    const TPossede Langue(new TChangementDeLangue(Exe(), TypeVersion::Create({2026, 1})));
    EXPECT_EQ(Langue->GetNomFichierDll(), Chemin(u"prog/langues.zip"_s));
    EXPECT_EQ(Langue->GetLanguesLng(), (TypeLangues{1033, 1031}));
    EXPECT_EQ(Langue->GetLangueDemarrage(), 1031);
    EXPECT_EQ(GetLanguesPreferees(), (TypeLangues{0x0407, 0x0007}));
  }
  ASSERT_TRUE(EcrireLangueRegistre(true, Exe(), 0x040C));
  EXPECT_EQ(TPossede(new TChangementDeLangue(Exe(), {}))->GetLangueDemarrage(), 0x040C);
  ASSERT_TRUE(EcrireLangueRegistre(false, Exe(), 0x0409));
  EXPECT_EQ(TPossede(new TChangementDeLangue(Exe(), {}))->GetLangueDemarrage(), 0x0409);
  TLigneDeCommande::DefinirParametresSysteme(QStringList{Exe(), u"-Locale"_s, u"12"_s});
  EXPECT_EQ(TPossede(new TChangementDeLangue(Exe(), {}))->GetLangueDemarrage(), 12);
  EXPECT_EQ(GetLanguesPreferees(), TypeLangues{12});

  Ecrire(u"prog/admin.lng"_s, "[Module_1]\nFichier=absent.zip\n");
  EXPECT_LEVE(TPossede(new TChangementDeLangue(Exe(), {})), Exception, u"Module de ressource introuvable"_s);
}

TEST_F(ChangementDeLangueEssai, VersionDuModule) {
  Lng("");
  const struct {
    const char* Version;
    bool Accepte;
  } Cas[] = {{"1.0.0.0", true}, {"2026.1.3.9", true}, {"2026.1.3", true}, {"2026.2.3", false}, {"2", false}};
  for (const auto& [Version, Accepte] : Cas) {
    Ecrire(u"prog/langues.zip"_s, Module(Version));
    const TPossede Langue(new TChangementDeLangue(Exe(), TypeVersion::Create({2026, 1, 3, 4})));
    const TPossede Traceur(new TCustomTraceur(QString()));
    EXPECT_EQ(Langue->ChargerModuleDeRessources(Traceur.Get(), nullptr), Accepte) << Version;
    if (!Accepte) {
      QStringList Lignes;
      Traceur->SetOnTraceChangeEvent([&](TCustomTraceur*, const QString& ALigne) { Lignes << ALigne; });
      Langue->ChargerModuleDeRessources(Traceur.Get(), nullptr);
      EXPECT_EQ(Lignes.value(0),
                u"La dll de ressources n'est pas dans la bonne version (%1 au lieu de 2026.1.3.4).\r\n"_s.arg(
                    String::fromLatin1(Version)));
    }
  }
  TLigneDeCommande::DefinirParametresSysteme(QStringList{Exe(), u"-MettreAJourDll"_s, u"faux"_s});
  const TPossede Langue(new TChangementDeLangue(Exe(), TypeVersion::Create({2026, 1, 3, 4})));
  ASSERT_TRUE(Langue->ChargerModuleDeRessources(nullptr, nullptr));
  const TypeSourceTraductions Source = Langue->GetSourceTraductions("#define A_RS_B 00001\n\tA_RS_B,\tL\"Bonjour\"\n");
  ASSERT_EQ(Source.Chaines.size(), 1u);
  EXPECT_EQ(Source.Chaines[0].first, 1033);
  EXPECT_EQ(Source.TablesCles.size(), 1u);
}

TEST_F(ChangementDeLangueEssai, MiseAJourVerifieeParEmpreinte) {
  Lng("[Configuration]\nCheminMiseAJour=https://jean:Secret-9@langues.local/dossier/\n");
  TDossierWebEssai* const Web = Creer<TDossierWebEssai>();
  const IRef<ITelechargementModuleLangue> RefWeb(Web);
  const TBytes Nouveau = Module("2026.1.3");
  const String Adresse = u"https://jean:Secret-9@langues.local/dossier/absent.zip"_s;
  const String Empreinte = TableauOctetsVersHexa(HacherOctets(PH_MD5, Nouveau), false);
  Web->Fichiers = {{Adresse + u".md5"_s, Empreinte.toLatin1()}, {Adresse, Nouveau}};

  const TPossede Langue(new TChangementDeLangue(Exe(), TypeVersion::Create({2026, 1, 3})));
  EXPECT_EQ(Langue->GetNomFichierDll(), Chemin(u"prog/absent.zip"_s));
  const TPossede Traceur(new TCustomTraceur(QString()));
  QStringList Lignes;
  Traceur->SetOnTraceChangeEvent([&](TCustomTraceur*, const QString& ALigne) { Lignes << ALigne.trimmed(); });
  ASSERT_TRUE(Langue->ChargerModuleDeRessources(Traceur.Get(), Web));
  EXPECT_EQ(Lire(u"prog/absent.zip"_s), Nouveau);
  EXPECT_EQ(Lignes.mid(0, 3),
            (QStringList{u"Mise à jour de absent.zip depuis https://jean:********@langues.local/dossier/absent.zip"_s,
                         u"absent.zip MD5 invalide, mise à jour nécessaire"_s, u"absent.zip est à jour"_s}));

  Web->Demandes.clear();
  const TPossede Module2(new TModuleDeRessources(Langue->GetNomFichierDll(), nullptr));
  EXPECT_TRUE(
      Module2->MettreAJour(u"https://jean:Secret-9@langues.local/dossier/"_s, *Web, TypeVersion::Create({2026, 1, 3})));
  EXPECT_EQ(Web->Demandes, QStringList{Adresse + u".md5"_s});
}

TEST_F(ChangementDeLangueEssai, MiseAJourRefusee) {
  Ecrire(u"prog/langues.zip"_s, Module("2026.1"));
  const TBytes Ancien = Lire(u"prog/langues.zip"_s);
  TDossierWebEssai* const Web = Creer<TDossierWebEssai>();
  const IRef<ITelechargementModuleLangue> RefWeb(Web);
  const TBytes Autre = Module("2026.1", "<chaine cle=\"A_RS_B\">piégé</chaine>");
  const TBytes MauvaiseVersion = Module("2025.9");
  const struct {
    String Dossier;
    TBytes Corps;
    TBytes Empreinte;
  } Cas[] = {
      // The body does not match the digest.
      {u"https://langues.local/"_s, Autre,
       TableauOctetsVersHexa(HacherOctets(PH_MD5, Module("2026.1.1")), true).toLatin1()},
      // Digest and body agree, but the version is not the executable's.
      {u"https://langues.local/"_s, MauvaiseVersion,
       TableauOctetsVersHexa(HacherOctets(PH_MD5, MauvaiseVersion), true).toLatin1()},
      // No digest.
      {u"https://langues.local/"_s, Autre, TBytes()},
      // Not over HTTPS.
      {u"http://langues.local/"_s, Autre, TableauOctetsVersHexa(HacherOctets(PH_MD5, Autre), true).toLatin1()},
  };
  for (const auto& [Dossier, Corps, Empreinte] : Cas) {
    Web->Fichiers = {{Dossier + u"langues.zip"_s, Corps}};
    if (!Empreinte.isEmpty()) Web->Fichiers[Dossier + u"langues.zip.md5"_s] = Empreinte;
    const TPossede LModule(new TModuleDeRessources(Chemin(u"prog/langues.zip"_s), nullptr));
    EXPECT_FALSE(LModule->MettreAJour(Dossier, *Web, TypeVersion::Create({2026, 1})));
    EXPECT_EQ(Lire(u"prog/langues.zip"_s), Ancien);
    EXPECT_EQ(QDir(Chemin(u"prog"_s)).entryList(QDir::Files | QDir::Hidden), QStringList{u"langues.zip"_s});
  }
}

TEST_F(ChangementDeLangueEssai, RegistreNettoye) {
  Ecrire(u"prog/admin"_s, "");
  ASSERT_TRUE(EcrireLangueRegistre(false, Exe(), 1033));
  ASSERT_TRUE(EcrireLangueRegistre(false, Chemin(u"disparu"_s), 1031));
  Word Langue = 0;
  EXPECT_TRUE(LireLangueRegistre(false, Chemin(u"disparu"_s), Langue));
  NettoyerLanguesRegistre(false);
  EXPECT_FALSE(LireLangueRegistre(false, Chemin(u"disparu"_s), Langue));
  EXPECT_TRUE(LireLangueRegistre(false, Exe(), Langue));
  EXPECT_EQ(Langue, 1033);
  SupprimerLangueRegistre(false, Exe());
  EXPECT_FALSE(LireLangueRegistre(false, Exe(), Langue));
  EXPECT_FALSE(QDir(Chemin(u"config/norvik/registre/Software/Norvik/Locales"_s)).exists());
}

TEST_F(ChangementDeLangueEssai, DefinitionsDesLangues) {
  Lng("");
  Ecrire(u"prog/langues.zip"_s, Module("1"));
  const TPossede Langue(new TChangementDeLangue(Exe(), {}));
  // No locale installed: the ".lng" file's languages and the start-up language alone.
  ASSERT_TRUE(QDir().mkpath(Chemin(u"locales"_s)));
  const TVariableEnvironnement Locales("LOCPATH", QFile::encodeName(Chemin(u"locales"_s)));
  Langue->ConstruireDefinitionsLangues({0x0409, 0x0809, 0x0007, 12});
  EXPECT_EQ(NomNatifLangue(0x0409, true), u"English (United States)"_s);
  QStringList Descriptions;
  for (const TypeDefinitionLangue& Definition : Langue->GetDefinitionsLangues())
    Descriptions << Definition.Description + (Definition.Actif ? u" *"_s : u""_s);
  EXPECT_EQ(Descriptions, (QStringList{u"Deutsch *"_s, u"English"_s}));
}

inline constexpr TChaineRessource A_RS_B{u"Bonjour", u"A_RS_B"};

TEST_F(ChangementDeLangueEssai, TraductionsDuProgramme) {
  Lng("");
  const QByteArray TableCles = "#define A_RS_B 00001\n\tA_RS_B,\tL\"Bonjour\"\n";
  EXPECT_LEVE(ChargerTraductions(Exe(), {}, nullptr, TableCles), Exception,
              u"Installation incorrecte : impossible de charger le module de ressources."_s);
  Ecrire(u"prog/langues.zip"_s, Module("1"));
  EXPECT_LEVE(ChargerTraductions(Exe(), {}, nullptr, QByteArray()), Exception,
              u"Installation incorrecte : impossible de charger le module de ressources."_s);
  EXPECT_EQ(String(A_RS_B), u"Bonjour"_s);
  TLigneDeCommande::DefinirParametresSysteme(QStringList{Exe(), u"-Locale"_s, u"1033"_s});
  const TPossede Langue(ChargerTraductions(Exe(), {}, nullptr, TableCles));
  EXPECT_EQ(String(A_RS_B), u"Hello"_s);
  ASSERT_EQ(Langue->GetDefinitionsLangues().size(), 1u);
  EXPECT_TRUE(Langue->GetDefinitionsLangues()[0].Actif);
  TSingletonDictionnaireTraductions::Finaliser();
  EXPECT_EQ(String(A_RS_B), u"Bonjour"_s);
}

}  // namespace
