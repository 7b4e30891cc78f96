/*
 * These tests check a text journal that writes one file per day or per month, with a clock that
 * the tests set by hand. The fixture installs that clock, creates journals over one temporary
 * folder and reads their files as raw bytes, so line ends and encoding are checked too. A journal
 * has to be activated before it writes; from then on the file is chosen at each write from the
 * current date, and old files are purged when a new one begins.
 */
#include "objets/journaux/JournalCommun.h"

#include "support/DossierTemporaire.h"
#include "noyau/dates/HorlogeApplication.h"

#include <QDir>
#include <QFile>

#include <boost/json/value.hpp>

#include <gtest/gtest.h>

namespace {

// The clock reads this variable at each call, so assigning it in the middle of a test moves time
// for journals that already exist. It is global because the lambda given to the clock captures
// nothing.
TDateTime GMaintenant;

class JournalEssai : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    // Half a second before midnight, so that a small step forward changes the day.
    GMaintenant = EncodeDateTime(2026, 3, 4, 23, 59, 59, 500);
    THorlogeApplication::DefinirNow([] { return GMaintenant; });
  }
  // The clock is shared by the whole program: left in place, the replacement would freeze time for
  // the tests that run next.
  void TearDown() override { THorlogeApplication::DefinirNow(nullptr); }

  // A second journal made here works on the same files as the first. AQuotidien chooses between
  // names like 2026-03-04.log and 2026-03.log, and the last text given to the constructor ends the
  // activation and deactivation lines.
  IRef<IAdministrationJournal> Journal(TypeHorodatageJournal AHorodatage, Cardinal ATailleMaxMo = 0,
                                       bool AQuotidien = true) {
    return IRef<IAdministrationJournal>(
        Creer<TJournalHttpPeriodiqueSimple>(u"Essai"_s, Chemin(u"Journaux/Essai/*.log"_s), true, AQuotidien,
                                            AHorodatage, true, ATailleMaxMo, false, u" (essai)"_s));
  }
  // A missing file and an empty one both give an empty array, so a comparison with expected text
  // fails in either case.
  QByteArray Contenu(const QString& ANom) const {
    QFile Fichier(Chemin(u"Journaux/Essai/"_s + ANom));
    return Fichier.open(QIODevice::ReadOnly) ? Fichier.readAll() : QByteArray();
  }
  void Remplir(const QString& ANom, qint64 ATaille) const {
    QDir().mkpath(Chemin(u"Journaux/Essai"_s));
    QFile Fichier(Chemin(u"Journaux/Essai/"_s + ANom));
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    // Growing the file gives it its size without writing any content, and only the size counts for
    // a purge.
    Fichier.resize(ATaille);
  }
  QStringList Fichiers(const IRef<IAdministrationJournal>& AJournal) const {
    QStringList Noms;
    for (const TypeInfosFichier& Info : AJournal->GetListeFichiers())
      Noms << Info.Nom;
    return Noms;
  }
};

TEST_F(JournalEssai, LignesHorodateesEtIndentees) {
  const auto LJournal = Journal(TypeHorodatageJournal::HeureLocale);
  // Nothing is written before activation, neither text nor JSON, and no file is created either.
  // These lines are lost, not kept for later.
  LJournal->Ecrire(u"perdue"_s);
  LJournal->EcrireJSON(std::make_unique<boost::json::value>(1));
  EXPECT_TRUE(LJournal->GetListeFichiers().empty());
  LJournal->SetActif(true);
  LJournal->Indenter();
  // The argument "jeton" is masked although the format string alone holds no secret: masking works
  // on the finished line. The indent of two spaces comes after the time stamp.
  LJournal->EcrireFormat(u"%d requêtes, access_token=%s"_s, {2, u"jeton"_s});
  LJournal->Desindenter();
  // One more than the calls to Indenter. The level stops at zero, so the JSON line that follows
  // starts without indent.
  LJournal->Desindenter();
  LJournal->EcrireJSON(std::make_unique<boost::json::value>(boost::json::object{{"a", 1}}));
  // A null value writes no line, and deactivating twice writes the closing line once.
  LJournal->EcrireJSON(nullptr);
  LJournal->SetActif(false);
  LJournal->SetActif(false);
  EXPECT_EQ(Contenu(u"2026-03-04.log"_s), u"04/03/2026 23:59:59:500 : Trace activée (essai)\r\n"
                                          u"04/03/2026 23:59:59:500 :   2 requêtes, access_token=********\r\n"
                                          u"04/03/2026 23:59:59:500 : {\"a\":1}\r\n"
                                          u"04/03/2026 23:59:59:500 : Trace désactivée (essai)\r\n"_s.toUtf8());
  EXPECT_EQ(LJournal->GetTypeContenu(), u"text/plain"_s);
}

TEST_F(JournalEssai, UnFichierParJourOuParMoisAvecEntete) {
  const auto LJournal = Journal(TypeHorodatageJournal::SansHorodatage);
  LJournal->SetEntete(u"Entête"_s);
  LJournal->SetActif(true);
  // Only 600 milliseconds later, but on the next day. The write opens a new file with its own
  // header, while the activation line is not repeated because the journal was already active.
  GMaintenant = EncodeDateTime(2026, 3, 5, 0, 0, 0, 100);
  LJournal->Ecrire(u"après minuit"_s);
  EXPECT_EQ(Contenu(u"2026-03-04.log"_s), u"Entête\r\nTrace activée (essai)\r\n"_s.toUtf8());
  EXPECT_EQ(Contenu(u"2026-03-05.log"_s), u"Entête\r\naprès minuit\r\n"_s.toUtf8());

  const auto Mensuel = Journal(TypeHorodatageJournal::SansHorodatage, 0, false);
  Mensuel->SetEntete(u"Entête"_s);
  Mensuel->SetActif(true);
  EXPECT_EQ(Mensuel->GetNomFichierCourant(), Chemin(u"Journaux/Essai/2026-03.log"_s));
  Mensuel->Ecrire(u"suite"_s);
  EXPECT_EQ(Contenu(u"2026-03.log"_s), u"Entête\r\nTrace activée (essai)\r\nsuite\r\n"_s.toUtf8());
  // A new object over a file that already exists: it appends, and the header is not written again.
  // The header belongs to the start of a file, not to the start of a journal.
  const auto Relu = Journal(TypeHorodatageJournal::SansHorodatage, 0, false);
  Relu->SetEntete(u"Entête"_s);
  Relu->SetActif(true);
  EXPECT_EQ(Contenu(u"2026-03.log"_s),
            u"Entête\r\nTrace activée (essai)\r\nsuite\r\nTrace activée (essai)\r\n"_s.toUtf8());
}

TEST_F(JournalEssai, PurgeDesPlusAnciensAuNouveauFichier) {
  const qint64 Mo = 1048576;
  Remplir(u"2026-03-01.log"_s, 4 * Mo);
  Remplir(u"2026-03-02.log"_s, 4 * Mo);
  Remplir(u"2026-03-03.log"_s, 4 * Mo);
  Remplir(u"autre.txt"_s, 1);
  // The limit is 10 MB and the three files make 12. Removing the oldest leaves 8, so the purge
  // stops there and the file of the day is added.
  const auto LJournal = Journal(TypeHorodatageJournal::SansHorodatage, 10);
  LJournal->SetActif(true);
  EXPECT_EQ(Fichiers(LJournal), (QStringList{u"2026-03-02.log"_s, u"2026-03-03.log"_s, u"2026-03-04.log"_s}));

  // The next new file finds about 19 MB. Removing the files of the 2nd, 3rd and 4th still leaves
  // 11, over the limit, so the 5th goes too and only the new file remains. The file autre.txt does
  // not match *.log and is left alone.
  Remplir(u"2026-03-05.log"_s, 11 * Mo);
  GMaintenant = EncodeDateTime(2026, 3, 6, 8, 0, 0, 0);
  LJournal->Ecrire(u"lendemain"_s);
  EXPECT_EQ(Fichiers(LJournal), QStringList{u"2026-03-06.log"_s});
  EXPECT_TRUE(QFile::exists(Chemin(u"Journaux/Essai/autre.txt"_s)));
}

TEST_F(JournalEssai, SuppressionDuFichierCourant) {
  const auto LJournal = Journal(TypeHorodatageJournal::SansHorodatage);
  LJournal->SetActif(true);
  // The name is given without its extension.
  LJournal->SupprimerFichier(u"2026-03-04"_s);
  EXPECT_TRUE(LJournal->GetListeFichiers().empty());
  // An unknown name is ignored. The write that follows creates the deleted file again, with no
  // activation line since the journal never stopped being active.
  LJournal->SupprimerFichier(u"absent"_s);
  LJournal->Ecrire(u"de nouveau"_s);
  EXPECT_EQ(Contenu(u"2026-03-04.log"_s), "de nouveau\r\n");
}

}  // namespace
