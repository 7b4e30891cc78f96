#include "application/PersistanceParametresApplicatif.h"

#include "support/Environnement.h"
#include "support/Leve.h"
#include "ApplicationQtTest.h"
#include "application/BoucleApplication.h"
#include "application/ImplInformationApplication.h"
#include "noyau/modele/ClasseFinalisable.h"
#include "noyau/fichiers/FichierCorrompu.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "objets/options/OptionsLibrairies.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/DateHeure.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TPersistance = TPersistanceParametresApplicatif;
using enum TypeNiveauDossierSpecial;

// Gives empty octets for a file that cannot be opened as well as for an empty one, so a test that
// must tell them apart also checks that the file exists.
QByteArray LireOctets(const QString& AFichier) {
  QFile Fichier(AFichier);
  return Fichier.open(QIODevice::ReadOnly) ? Fichier.readAll() : QByteArray();
}

// Needs a path with a slash, since what precedes the last one is created as the folder. The ASSERT
// leaves this helper only: the calling test goes on after a failure here.
void EcrireOctets(const QString& AFichier, const QByteArray& AOctets) {
  QDir().mkpath(AFichier.left(AFichier.lastIndexOf(u'/')));
  QFile Fichier(AFichier);
  ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
  Fichier.write(AOctets);
}

// The application object's answers, as the application framework gives them.
class TApplicationEssai final : public TImplemente<TInformationApplication, IDossierSpecial> {
  NORVIK_CLASSE(TApplicationEssai, TInformationApplication);

  explicit TApplicationEssai(QString ADossier)
      : TImplemente(u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
                    TypeVersion::Create({4, 2, 17}), TypePlateforme::win64, TypePaysDistribution::FRANCE,
                    TypeOrigineEnvironnementDeploiement::OED_Aucune),
        FDossier(std::move(ADossier)) {}
  // The level's number ends the folder name, so NDS_Produit gives "niveau1/". Nothing is created
  // here, even though ODS_Creer is passed: the folders appear when the parameter file is first
  // written.
  String GetDossier(TypeRacineDossierSpecial ARacine, TypeNiveauDossierSpecial ANiveau, Byte AOptions,
                    const String& ASousDossier) override {
    EXPECT_EQ(ARacine, TypeRacineDossierSpecial::RDS_DonneesCommunes);
    EXPECT_EQ(AOptions, ODS_Creer | ODS_SousDossierPays);
    EXPECT_TRUE(ASousDossier.isEmpty());
    return FDossier + u"/niveau"_s + QString::number(int(ANiveau)) + u'/';
  }
  // ADD_FAILURE marks the test as failed but does not leave the function, hence the empty string
  // returned after it. The same holds for the other answers that no test expects.
  String GetDossierApplicationNommee(const String&, TypeRacineDossierSpecial, TypeNiveauDossierSpecial, Byte,
                                     const String&) override {
    ADD_FAILURE() << "non attendu";
    return String();
  }
  String GetDossierContexte(IContexteExecution*) override {
    ADD_FAILURE() << "non attendu";
    return String();
  }
  String GetDossierDonnees() override { return FDossier + u"/application/"_s; }
  void SetDossierDonnees(const String&) override { ADD_FAILURE() << "non attendu"; }

private:
  QString FDossier;
};

class TTraitementEssai final : public TImplemente<TObjetInterfacable, ITraitementModifExternePersistanceApplicatif> {
  NORVIK_CLASSE(TTraitementEssai, TObjetInterfacable);

  TTraitementEssai() : TImplemente(true) {}
  void SurModificationExterne(IPersistanceParametresApplicatif* APersistance, bool AEcritureEnCours) override {
    Appels.append({APersistance, AEcritureEnCours});
  }

  // Notices in the order received. The flag is true when a write was refused and false when the
  // surveillance noticed the change. The pointers are kept for comparison and are not followed.
  QList<std::pair<IPersistanceParametresApplicatif*, bool>> Appels;
};

class PersistanceParametresApplicatif : public TEssaiEnvironnementPrive {
protected:
  // The helper process adds ANombre elements named ANom to the section "Essai" of AFichier. With
  // AAttendreDepart, this returns once it has read the file, and it writes only after Depart.
  static void DemarrerEcrivain(QProcess& AProcessus, const QString& AFichier, const QString& ANom, int ANombre,
                               bool AAttendreDepart = false) {
    QStringList Arguments{AFichier, ANom, QString::number(ANombre)};
    if (AAttendreDepart) Arguments.append(u"--depart"_s);
    AProcessus.start(QString::fromUtf8(ECRIVAIN_PARAMETRES), Arguments);
    ASSERT_TRUE(AProcessus.waitForStarted(30000));
    // A full line on the helper's output is the sign that it has read the file. The loop is needed
    // because waitForReadyRead may return with part of a line; its 30 seconds apply to each wait,
    // not to the whole.
    while (AAttendreDepart && !AProcessus.canReadLine())
      ASSERT_TRUE(AProcessus.waitForReadyRead(30000));
  }
  // The newline releases a helper started with AAttendreDepart. Waiting for the bytes to leave
  // matters because no event loop is running here to send them later.
  static void Depart(QProcess& AProcessus) {
    AProcessus.write("\n");
    ASSERT_TRUE(AProcessus.waitForBytesWritten(30000));
  }
  static void Terminer(QProcess& AProcessus) {
    // The exit code means something only once the process has ended, so the wait comes first. The
    // helper's error output goes into the failure message.
    ASSERT_TRUE(AProcessus.waitForFinished(30000));
    EXPECT_EQ(AProcessus.exitCode(), 0) << AProcessus.readAllStandardError().constData();
  }
};

TEST_F(PersistanceParametresApplicatif, NomsDerivesDuNomDeFichier) {
  const TDateTime Date = EncodeDateTime(2026, 12, 13, 9, 45, 30, 0);
  EXPECT_EQ(NomCopieCorrompue(u"/d/config.xcfg"_s), u"/d/config.corrompu.xcfg"_s);
  // The reason's name adds ".txt" to the full name of the copy, whereas the copy itself slips
  // ".corrompu" in before the extension.
  EXPECT_EQ(NomRaisonCorruption(u"/d/config.xcfg"_s), u"/d/config.corrompu.xcfg.txt"_s);
  // The stamp stops at the minute: 09:45:30 gives "09_45", so two backups made within one minute
  // have the same name.
  EXPECT_EQ(TPersistance::NomSauvegardeDatee(u"/d/config.xcfg"_s, Date), u"/d/config_2026_12_13_09_45.xcfg"_s);
  // The extension is looked for in the file's name only.
  EXPECT_EQ(NomCopieCorrompue(u"/d.x/config"_s), u"/d.x/config.corrompu"_s);
  EXPECT_EQ(TPersistance::NomSauvegardeDatee(u"/d.x/config"_s, Date), u"/d.x/config_2026_12_13_09_45"_s);
}

// Nothing on disk: an empty "ROOT", nothing written until the first write, which creates the folders and
// writes the declaration, the mark and the version; sections are found and created by their owners.
TEST_F(PersistanceParametresApplicatif, CycleDeVieDUnNouveauFichier) {
  const QString Fichier = Chemin(u"a/b/config.xcfg"_s);
  const IRef<IPersistanceParametresApplicatifPartages> LParametres = TPersistance::Create(Fichier, u"2.5.1"_s);
  EXPECT_EQ(LParametres->GetNodeRoot().nodeName(), u"ROOT"_s);
  EXPECT_FALSE(LParametres->GetNodeRoot().hasAttribute(u"VERSION"_s));
  EXPECT_TRUE(LParametres->GetVersion().Numeros.isEmpty());
  EXPECT_FALSE(LParametres->GetCorrompu());
  EXPECT_EQ(LParametres->GetNiveauDossierSpecial(), NDS_Societe);
  EXPECT_FALSE(QFileInfo::exists(Chemin(u"a"_s)));

  // The second argument is the section's version. Passing 0, as for "Serveurs" below, leaves the
  // attribute out, and such a section reads back as version 1.
  LParametres->AjouterNoeud(u"Http"_s, 3, false);
  TXMLUtils::AjouterNoeudTexte(LParametres->AjouterNoeud(u"Serveurs"_s, 0, false), u"Nom"_s, u"été"_s);
  ASSERT_TRUE(LParametres->EcrireFichier());
  const QByteArray Octets = LireOctets(Fichier);
  EXPECT_TRUE(Octets.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << Octets.constData();
  EXPECT_TRUE(Octets.contains("<ROOT VERSION=\"2.5.1\">")) << Octets.constData();

  // The version passed to Create does not override the one in the file: this object is given 9 and
  // still reports 2.5.1.
  const IRef<IPersistanceParametresApplicatifPartages> Relu = TPersistance::Create(Fichier, u"9"_s);
  EXPECT_EQ(Relu->GetVersion(), TypeVersion::Create({2, 5, 1}));
  IDOMNode LNoeud;
  // Both outputs start with values the first search must change, true to false and 0 to 3, so the
  // checks cannot pass on leftovers.
  bool LModele = true;
  Integer Version = 0;
  ASSERT_TRUE(Relu->AtteindreNoeud(u"Http"_s, LNoeud, LModele, Version));
  EXPECT_EQ(Version, 3);
  EXPECT_FALSE(LModele);
  ASSERT_TRUE(Relu->AtteindreNoeud(u"Serveurs"_s, LNoeud, LModele, Version));
  EXPECT_EQ(Version, 1);
  EXPECT_EQ(TXMLUtils::ValeurTexte(LNoeud, u"Nom"_s, {}), u"été"_s);
  // A failed search also clears the node, which still held "Serveurs" from the call before. A
  // caller therefore cannot go on with the previous section by mistake.
  EXPECT_FALSE(Relu->AtteindreNoeud(u"Absente"_s, LNoeud, LModele, Version));
  EXPECT_FALSE(LNoeud);

  // Recreated: empty, and last under the root.
  const IDOMNode Nouveau = Relu->AjouterNoeud(u"Serveurs"_s, 0, true);
  EXPECT_TRUE(Nouveau.childNodes().isEmpty());
  EXPECT_EQ(Relu->GetNodeRoot().childNodes().last(), Nouveau);
  // Two children, "Http" and the new "Serveurs": the old section was removed, not left beside its
  // replacement.
  EXPECT_EQ(Relu->GetNodeRoot().childNodes().size(), 2);

  // GetVersion converts the root's attribute when it is called, so a value set in memory counts
  // without any write or read. The "x" is not a number, hence the conversion error.
  Relu->GetNodeRoot().setAttribute(u"VERSION"_s, u"1.x"_s);
  EXPECT_THROW(Relu->GetVersion(), EConvertError);
}

// A file that does not parse, whose root is not "ROOT" in any case, or past the size of the setting, is set
// aside with its reason; the flag stays while the copy exists, even once the file reads well again.
TEST_F(PersistanceParametresApplicatif, FichierEndommageMisDeCote) {
  // The setting is shared by the whole process. The guard declared below puts it back on every way
  // out of the test, an ASSERT that returns early included.
  const Cardinal TailleAvant = OptionsLibrairies().TailleMaxFichierParametres;
  // A setting of 1 means 1048576 octets, and the limit itself is allowed: the last two cases of
  // the table stand at exactly that size and one octet above it.
  OptionsLibrairies().TailleMaxFichierParametres = 1;
  const TALaSortie Remettre([TailleAvant] { OptionsLibrairies().TailleMaxFichierParametres = TailleAvant; });
  // A well-formed file of ATaille bytes.
  const auto DeTaille = [](qsizetype ATaille) {
    // The opening takes 15 octets and the ending 10, so a size of 1048576 is reached with 1048551
    // letters "x" in the attribute.
    const QByteArray Debut = "<ROOT><Http V=\"", Fin = "\"/></ROOT>";
    return Debut + QByteArray(ATaille - Debut.size() - Fin.size(), 'x') + Fin;
  };
  struct TCas {
    QByteArray Contenu;
    QString Raison;  // empty: the file reads normally
  };
  const TCas LCas[] = {
      {"<root><Http VERSION=\"2\"/></root>", {}},
      {"\xEF\xBB\xBF<Root/>", {}},
      {"<CONFIG/>", u"root invalide"_s},
      {"pas du XML", u"Erreur lecture fichier XML"_s},
      {"", u"Erreur lecture fichier XML"_s},
      {"<ROOT><Http></ROOT>", u"Erreur lecture fichier XML"_s},
      {DeTaille(1024 * 1024), {}},
      {DeTaille(1024 * 1024 + 1),
       u"Fichier de 1048577 octets, non lu : un fichier de paramètres ne dépasse pas 1048576 octets"_s},
  };
  const QString Fichier = Chemin(u"config.xcfg"_s);
  const QString Copie = Chemin(u"config.corrompu.xcfg"_s);
  for (const TCas& Cas : LCas) {
    SCOPED_TRACE(Cas.Contenu.left(40).constData());
    // The damage flag follows the copy's presence, so a copy left by the previous case would make
    // the next good file count as damaged.
    QFile::remove(Copie);
    EcrireOctets(Fichier, Cas.Contenu);
    const IRef<IPersistanceParametresApplicatifPartages> LParametres = TPersistance::Create(Fichier, u"1"_s);
    EXPECT_EQ(LParametres->GetCorrompu(), !Cas.Raison.isEmpty());
    if (Cas.Raison.isEmpty()) {
      // A root in another letter case is kept as it is read: "root" still has its one "Http"
      // child, and "Root" has none.
      EXPECT_EQ(LParametres->GetNodeRoot().childNodes().size(), Cas.Contenu.contains("Http") ? 1 : 0);
      EXPECT_FALSE(QFileInfo::exists(Copie));
      continue;
    }
    // Setting aside is a move: the original path is free again, and the copy holds the same
    // octets, even for a file refused for its size.
    EXPECT_FALSE(QFileInfo::exists(Fichier));
    EXPECT_EQ(LireOctets(Copie), Cas.Contenu);
    const QByteArray LRaison = LireOctets(Copie + u".txt"_s);
    // Only the start is compared, because further text, such as the parser's own explanation, may
    // follow the reason.
    EXPECT_TRUE(LRaison.startsWith("\xEF\xBB\xBF" + Cas.Raison.toUtf8())) << LRaison.constData();
    EXPECT_EQ(LParametres->GetNodeRoot().nodeName(), u"ROOT"_s);
    EXPECT_TRUE(LParametres->GetNodeRoot().childNodes().isEmpty());
  }

  // A copy left by an earlier run, beside a file that reads well.
  EcrireOctets(Fichier, "<ROOT/>");
  // The copy found here is the one from the last case of the table, since the loop deletes it only
  // at the start of a round.
  const IRef<IPersistanceParametresApplicatifPartages> LParametres = TPersistance::Create(Fichier, u"1"_s);
  EXPECT_TRUE(LParametres->GetCorrompu());
  // Clearing the corruption removes the copy from disk as well as the flag. Were the copy to stay,
  // the flag would stay with it.
  LParametres->EffacerCorruption();
  EXPECT_FALSE(LParametres->GetCorrompu());
  EXPECT_FALSE(QFileInfo::exists(Copie));
}

// A symbolic link in the file's place, to a file or to nothing yet, is replaced by the file written; what it
// led to is left as it was.
TEST_F(PersistanceParametresApplicatif, LienSymboliqueRemplaceALEcriture) {
  const QString Fichier = Chemin(u"config.xcfg"_s);
  const QString Cible = Chemin(u"ailleurs/cible"_s);
  for (const bool CibleExiste : {true, false}) {
    SCOPED_TRACE(CibleExiste);
    // QFile::link fails if the name is taken, and the first round leaves a regular file there.
    // Removing the target too makes the link of the second round lead nowhere.
    QFile::remove(Fichier);
    QFile::remove(Cible);
    if (CibleExiste) EcrireOctets(Cible, "<ROOT><Http/></ROOT>");
    ASSERT_TRUE(QFile::link(Cible, Fichier));
    const IRef<IPersistanceParametresApplicatifPartages> LParametres = TPersistance::Create(Fichier, u"3"_s);
    // Reading does follow the link, so the target's "Http" is found. A link that leads nowhere
    // counts as a missing file and gives an empty root, not an error.
    EXPECT_EQ(LParametres->GetNodeRoot().childNodes().size(), CibleExiste ? 1 : 0);
    LParametres->AjouterNoeud(u"Serveurs"_s, 0, false);
    ASSERT_TRUE(LParametres->EcrireFichier());
    EXPECT_FALSE(QFileInfo(Fichier).isSymLink());
    EXPECT_TRUE(LireOctets(Fichier).contains("<Serveurs/>")) << LireOctets(Fichier).constData();
    // A missing target also reads as empty octets, so the existence check after this one is what
    // proves that the write did not create it.
    EXPECT_EQ(LireOctets(Cible), CibleExiste ? QByteArray("<ROOT><Http/></ROOT>") : QByteArray());
    EXPECT_EQ(QFileInfo::exists(Cible), CibleExiste);
  }
  // Nothing else is left in the folder.
  EXPECT_EQ(QDir(Chemin(u"."_s)).entryList(QDir::Files | QDir::Hidden).filter(u"config"_s),
            QStringList{u"config.xcfg"_s});
}

// A file that cannot be read is no damaged file: it stays as it is, the read raises, and the object
// refuses to write the empty document over it.
TEST_F(PersistanceParametresApplicatif, FichierIlliblePasMisDeCote) {
  const QString LFichier = Chemin(u"config.xcfg"_s);
  // A folder under the file's name cannot be opened as a file, even by a process running as root,
  // for which taking away the read permission would change nothing.
  ASSERT_TRUE(QDir().mkpath(LFichier));
  // The text after the colon gives the cause of the failure and may vary with the system, so the
  // comparison stops before it.
  EXPECT_LEVE(TPersistance::Create(LFichier, u"1"_s), EPersistanceParametres,
              CommencePar(u"Impossible de lire le fichier de paramètres « "_s + LFichier + u" » : "_s));
  EXPECT_TRUE(QFileInfo(LFichier).isDir());
  EXPECT_FALSE(QFileInfo::exists(Chemin(u"config.corrompu.xcfg"_s)));

  // Readable at first, unreadable at the next read.
  ASSERT_TRUE(QDir(LFichier).removeRecursively());
  EcrireOctets(LFichier, "<ROOT><Http/></ROOT>");
  const IRef<IPersistanceParametresApplicatifPartages> LParametres = TPersistance::Create(LFichier, u"1"_s);
  ASSERT_TRUE(QFile::remove(LFichier));
  ASSERT_TRUE(QDir().mkpath(LFichier));
  // The next check depends on this failed read: it is what makes the object refuse to write,
  // although its first read went well and it holds a document.
  EXPECT_THROW(LParametres->LireFichier(), EPersistanceParametres);
  EXPECT_LEVE(LParametres->EcrireFichier(), EPersistanceParametres,
              u"Le fichier de paramètres « "_s + LFichier +
                  u" » n'a pas pu être lu : il n'est pas réécrit, pour ne pas perdre son contenu"_s);
  EXPECT_TRUE(QFileInfo(LFichier).isDir());
}

TEST_F(PersistanceParametresApplicatif, Verrou) {
  // The expected name is written out in full because processes exclude each other only if they
  // compute the same name for a path: a change in the computation would separate them silently.
  EXPECT_EQ(TVerrouFichierParametres::NomVerrou(u"/tmp/essai/config.xcfg"_s),
            u"Global\\963CD355969952D889EC35633E847560"_s);
  // Letter case does not count in the lock's name, so two spellings of one path share a lock.
  EXPECT_EQ(TVerrouFichierParametres::NomVerrou(u"/TMP/Essai/CONFIG.xcfg"_s),
            TVerrouFichierParametres::NomVerrou(u"/tmp/essai/config.xcfg"_s));

  const QString Fichier = Chemin(u"config.xcfg"_s);
  EcrireOctets(Fichier, "<ROOT/>");
  // A mode unlike the usual 0644 or 0600 of a new file: finding 0640 on the lock shows that it
  // follows the parameter file.
  ASSERT_EQ(chmod(QFile::encodeName(Fichier).constData(), 0640), 0);
  TVerrouFichierParametres LVerrou(Fichier);
  // Dropping 7 characters removes "Global\", and the dot given to Chemin becomes the first
  // character of the name, which makes the lock a hidden file beside the parameter file.
  EXPECT_EQ(LVerrou.CheminVerrou(),
            Chemin(u"."_s) + TVerrouFichierParametres::NomVerrou(Fichier).mid(7) + u".verrou"_s);
  ASSERT_TRUE(LVerrou.Acquerir(100));
  struct stat Info {};
  ASSERT_EQ(stat(QFile::encodeName(LVerrou.CheminVerrou()).constData(), &Info), 0);
  EXPECT_EQ(Info.st_mode & 0777, 0640u);

  // Another holder (flock locks are per open file, so a second descriptor stands for another process).
  TVerrouFichierParametres LAutre(Fichier);
  // Running out of time raises an exception. The result false is kept for the case of the missing
  // folder at the end of this test, so callers can tell the two apart.
  EXPECT_LEVE(
      LAutre.Acquerir(100), EVerrouParametres,
      u"Le fichier de paramètres « "_s + Fichier + u" » est verrouillé par un autre processus depuis plus de 100 ms"_s);
  LVerrou.Liberer();
  // The same object succeeds once the holder has let go: its failed attempt left nothing behind
  // that prevents another one.
  EXPECT_TRUE(LAutre.Acquerir(100));
  LAutre.Liberer();

  // No folder, no lock: there is nothing to read either.
  EXPECT_FALSE(TVerrouFichierParametres(Chemin(u"absent/config.xcfg"_s)).Acquerir(100));
}

// With a handler, the first write after another process wrote is refused and reported; the next one writes.
TEST_F(PersistanceParametresApplicatif, EcritureRefuseeUneFoisApresModificationExterne) {
  const QString Fichier = Chemin(u"partage/config.xcfg"_s);
  const IRef<IPersistanceParametresApplicatifPartages> LParametres = TPersistance::Create(Fichier, u"1"_s);
  TTraitementEssai* const Traitement = Creer<TTraitementEssai>();
  LParametres->SetTraitementModifExterne(Traitement);
  LParametres->AjouterNoeud(u"Moi"_s, 0, false);
  ASSERT_TRUE(LParametres->EcrireFichier());
  // The second write in a row shows that the object does not take its own previous write for
  // someone else's.
  ASSERT_TRUE(LParametres->EcrireFichier());
  EXPECT_TRUE(Traitement->Appels.isEmpty());

  QProcess Autre;
  DemarrerEcrivain(Autre, Fichier, u"autre"_s, 1);
  // The helper must have finished before the next write; otherwise its change might not be on disk
  // yet and nothing would be refused.
  Terminer(Autre);

  EXPECT_FALSE(LParametres->EcrireFichier());
  ASSERT_EQ(Traitement->Appels.size(), 1);
  EXPECT_EQ(Traitement->Appels[0].first, static_cast<IPersistanceParametresApplicatif*>(LParametres.Get()));
  EXPECT_TRUE(Traitement->Appels[0].second);
  EXPECT_TRUE(LireOctets(Fichier).contains("autre"));
  // The refusal did not bring the other process's element into memory, so this write replaces the
  // file and "autre" is lost. A handler that wants to keep it must read the file again in between.
  EXPECT_TRUE(LParametres->EcrireFichier());
  EXPECT_EQ(Traitement->Appels.size(), 1);
  EXPECT_FALSE(LireOctets(Fichier).contains("autre"));
}

// Two processes read the same file, then add to it at once, each reading the file again when its write is
// refused: no element is lost and the file is never torn.
TEST_F(PersistanceParametresApplicatif, DeuxProcessusEcriventLeMemeFichier) {
  const QString Fichier = Chemin(u"partage/config.xcfg"_s);
  constexpr int Nombre = 40;
  QProcess LPremier;
  QProcess LSecond;
  // Both helpers have read the file before either is released. Started freely, the first could
  // finish before the second reads, and no write would ever meet a conflict.
  DemarrerEcrivain(LPremier, Fichier, u"un"_s, Nombre, true);
  DemarrerEcrivain(LSecond, Fichier, u"deux"_s, Nombre, true);
  Depart(LPremier);
  Depart(LSecond);
  Terminer(LPremier);
  Terminer(LSecond);

  const IRef<IPersistanceParametresApplicatifPartages> LParametres = TPersistance::Create(Fichier, u"1"_s);
  EXPECT_FALSE(LParametres->GetCorrompu());
  // The version can only come from the helpers, as this object was created with 1 and has written
  // nothing.
  EXPECT_EQ(LParametres->GetVersion(), TypeVersion::Create({2, 5}));
  QSet<QString> Vus;
  for (const IDOMNode& LNoeud : TXMLUtils::SelectionnerNoeuds(LParametres->GetNodeRoot(), u"Essai/E"_s))
    Vus.insert(TXMLUtils::ValeurAttribut(LNoeud, u"n"_s) + TXMLUtils::ValeurAttribut(LNoeud, u"i"_s));
  // Each key joins the writer's name and its index, from "un0" to "un39" and "deux0" to "deux39".
  // The set merges repeats, so 80 distinct keys mean that no element was lost.
  EXPECT_EQ(Vus.size(), 2 * Nombre);
  EXPECT_TRUE(Vus.contains(u"un0"_s) && Vus.contains(u"deux"_s + QString::number(Nombre - 1)));
  // A file found torn at any moment of the run would have been set aside, and its copy would still
  // be here even if later writes had repaired the file.
  EXPECT_TRUE(QDir(Chemin(u"partage"_s)).entryList({u"*.corrompu*"_s}).isEmpty());
}

// Watched, the object reports at idle time the writes of other processes, not its own.
TEST_F(PersistanceParametresApplicatif, SurveillanceSignaleLesEcrituresDesAutres) {
  ApplicationQtTest();
  TBoucleApplication LApplication;
  // Runs the application loop, which the idle-time notices need, until the condition holds or the
  // time is up. Running out of time is not reported, so each caller checks the result itself.
  const auto AttendreQue = [&](const std::function<bool()>& AFin, int ADelaiMs) {
    const auto LLimite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ADelaiMs);
    LApplication.Attendre([&](bool, bool) { return AFin() || std::chrono::steady_clock::now() > LLimite; }, 50);
  };
  const QString Fichier = Chemin(u"surveille/config.xcfg"_s);
  const IRef<IPersistanceParametresApplicatifPartages> LParametres = TPersistance::Create(Fichier, u"1"_s);
  TTraitementEssai* const LTraitement = Creer<TTraitementEssai>();
  LParametres->SetTraitementModifExterne(LTraitement);
  // The watch starts before the folder exists, since Create writes nothing; the first write below
  // creates both the folder and the file.
  LParametres->SetAvecServiceNorvikSurveillance(true);
  EXPECT_TRUE(LParametres->GetAvecServiceNorvikSurveillance());

  ASSERT_TRUE(LParametres->EcrireFichier());
  // The condition is never true, so the loop runs for the full 300 ms and gives a mistaken notice
  // of the object's own write time to arrive.
  AttendreQue([] { return false; }, 300);
  EXPECT_TRUE(LTraitement->Appels.isEmpty());

  QProcess Autre;
  DemarrerEcrivain(Autre, Fichier, u"autre"_s, 1);
  Terminer(Autre);
  // The 20 seconds are a ceiling: the wait ends with the first notice.
  AttendreQue([&] { return !LTraitement->Appels.isEmpty(); }, 20000);
  ASSERT_EQ(LTraitement->Appels.size(), 1);
  EXPECT_FALSE(LTraitement->Appels[0].second);

  LParametres->SetAvecServiceNorvikSurveillance(false);
  EXPECT_FALSE(LParametres->GetAvecServiceNorvikSurveillance());
  TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
}

// The first backup of the minute is kept; the file itself becomes an empty "ROOT" with the version.
TEST_F(PersistanceParametresApplicatif, ReinitialisationAvecSauvegardeDatee) {
  const QString Fichier = Chemin(u"config.xcfg"_s);
  EcrireOctets(Fichier, "<ROOT><Premier/></ROOT>");
  const IRef<IPersistanceParametresApplicatifPartages> LParametres = TPersistance::Create(Fichier, u"3.1"_s);
  LParametres->ReInitialiserDocument(true);
  LParametres->AjouterNoeud(u"Second"_s, 0, false);
  ASSERT_TRUE(LParametres->EcrireFichier());
  // When both resets fall in the same minute, they work out the same backup name. The second finds
  // it taken and leaves it alone, so "Premier" is kept and "Second" is not saved.
  LParametres->ReInitialiserDocument(true);

  const QStringList Sauvegardes = QDir(Chemin(u""_s)).entryList({u"config_*.xcfg"_s});
  ASSERT_EQ(Sauvegardes.size(), 1) << Sauvegardes.join(u' ').toUtf8().constData();
  EXPECT_TRUE(
      QRegularExpression(u"^config_\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.xcfg$"_s).match(Sauvegardes[0]).hasMatch());
  // The backup matches the original octets, with no declaration or version added: it is the file
  // as it stood, not the document written out again.
  EXPECT_EQ(LireOctets(Chemin(Sauvegardes[0])), "<ROOT><Premier/></ROOT>");
  // No EcrireFichier follows the last reset, so the reset itself wrote the empty document.
  EXPECT_TRUE(LireOctets(Fichier).contains("<ROOT VERSION=\"3.1\"/>")) << LireOctets(Fichier).constData();
}

// The constructors of the application's files: the special folder by level, the data folder with the
// executable's name and the suffix given on the command line, the executable's name in a given folder.
TEST_F(PersistanceParametresApplicatif, NomsDesFichiersDeLApplication) {
  // The plain pointer is passed below both as the application's information and as the source of
  // its folders, while Information holds the reference that keeps the object alive.
  TApplicationEssai* const Application = Creer<TApplicationEssai>(Chemin(u"dossiers"_s));
  const IRef<IInformationApplication> Information = Application;

  const IRef<IPersistanceParametresApplicatifPartages> Config =
      TPersistance::CreateConfig(Application, Application, NDS_Produit);
  EXPECT_EQ(Config->GetNiveauDossierSpecial(), NDS_Produit);
  ASSERT_TRUE(Config->EcrireFichier());
  EXPECT_TRUE(LireOctets(Chemin(u"dossiers/niveau1/config.xcfg"_s)).contains("VERSION=\"4.2.17\""));

  // The command line is shared by the process, so it is replaced only around each creation. The
  // suffix is taken when the object is created: the writes below come after the list is withdrawn
  // and still use it.
  TLigneDeCommande::DefinirParametresSysteme(QStringList{u"/opt/Console.exe"_s, u"-ForcerSuffixeXFCGApp"_s, u"test"_s});
  const IRef<IPersistanceParametresApplicatifPartages> Suffixe =
      TPersistance::CreateApplication(Application, Application);
  TLigneDeCommande::DefinirParametresSysteme(QStringList{u"/opt/Console.exe"_s});
  const IRef<IPersistanceParametresApplicatifPartages> SansSuffixe =
      TPersistance::CreateApplication(Application, Application);
  TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
  EXPECT_EQ(Suffixe->GetNiveauDossierSpecial(), NDS_Application);
  ASSERT_TRUE(Suffixe->EcrireFichier());
  ASSERT_TRUE(SansSuffixe->EcrireFichier());
  // The base name is that of the running executable, "tests_application", and not the "Console"
  // given as first argument above.
  EXPECT_TRUE(QFileInfo::exists(Chemin(u"dossiers/application/tests_application_test.xcfg"_s)));
  EXPECT_TRUE(QFileInfo::exists(Chemin(u"dossiers/application/tests_application.xcfg"_s)));

  // A path ending in a slash is a folder and receives the executable's name, an empty one falls
  // back on a folder chosen by the class, and a full file name comes back unchanged.
  EXPECT_EQ(TPersistance::NomFichierDepuis(u"/etc/norvik/"_s), u"/etc/norvik/tests_application.xcfg"_s);
  EXPECT_TRUE(TPersistance::NomFichierDepuis({}).endsWith(u"/tests_application.xcfg"_s));
  EXPECT_EQ(TPersistance::NomFichierDepuis(u"/etc/x.xcfg"_s), u"/etc/x.xcfg"_s);
}

}  // namespace
