/*
 * Exercises the target that writes a report to PDF files, mostly in the fixture's temporary
 * folder. The CiblePDF fixture ties the report to a TCiblePDFEssai, which answers the password
 * question in place of the user, and turns the save dialog off. Each test sets the options, calls
 * Lancer on the report and then looks at the files left on disk, at the messages or at the
 * options. Two things reach beyond the fixture and are undone by the tests that touch them: the
 * event journal registered as an extension, and the environment variables that lead to the
 * documents folder.
 */
#include "impression/cibles/CibleRapportPDF.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "objets/journaux/I_AdminJournalEvenement.h"
#include "support/ApplicationWidgets.h"
#include "support/DossierTemporaire.h"
#include "support/Environnement.h"
#include "support/ImprimablesEssai.h"
#include "support/MessagesEssai.h"
#include "support/PdfEssai.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Answers the password with Reponse (empty: cancelled) and counts the questions.
class TCiblePDFEssai final : public TCibleRapportPDF {
  NORVIK_CLASSE(TCiblePDFEssai, TCibleRapportPDF);

  using TCibleRapportPDF::TCibleRapportPDF;

  String Reponse;
  Integer Questions = 0;

protected:
  ~TCiblePDFEssai() override = default;
  // Returning false stands for a cancelled dialog: the run then fails and leaves no file.
  bool DemanderMotDePasse(String& AMotDePasse) override {
    ++Questions;
    AMotDePasse = Reponse;
    return !Reponse.isEmpty();
  }
};

// Notes the events.
class TJournalEssai final : public TImplemente<TObjetInterfacable, IAdminJournalEvenement> {
  NORVIK_CLASSE(TJournalEssai, TObjetInterfacable);

  explicit TJournalEssai(QStringList& AEvenements) : TImplemente(true), FEvenements(AEvenements) {}

  // One line per event: categories, status, message, as in "TRACE 2 Erreur ...".
  void AjouterEvenement(const QStringList& ACategories, Integer AStatut, const String& AMessage) override {
    FEvenements << u"%1 %2 %3"_s.arg(ACategories.join(u','), QString::number(AStatut), AMessage);
  }
  // The remaining methods only satisfy the interface; nothing but AjouterEvenement records
  // anything.
  void AjouterEvenementObjet(const QStringList&, Integer, const IRef<IEvenementJournal>&) override {}
  void SetOffuscateur(const IRef<IOffuscateur>&) override {}
  void SetExtracteur(const IRef<IExtracteurJournalEvenement>&) override {}
  String GetNomFichier() override { return String(); }
  String GetJournalTexte(const QStringList&, Integer) override { return String(); }
  String ExtraireTexte(const QStringList&) override { return String(); }
  IDOMElement GetJournal(const QStringList&, Integer) override { return {}; }
  String MarquerTexte(const String& ATexte) override { return ATexte; }

protected:
  ~TJournalEssai() override = default;

private:
  // A reference to the test's own list, which has to outlive this object.
  QStringList& FEvenements;
};

class CiblePDF : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    FCible = Creer<TCiblePDFEssai>(FRapport);
    FRapport.ListeCibles().AjouterCible(FCible, TypeCibleRapport::impCiblePDF);
    FRapport.SetCibleRapport(FCible, TypeCibleRapport::impCiblePDF);
    FRapport.Options().Orientation = TPrinterOrientation::poPortrait;
    // With the confirmation on, Lancer would open the save dialog and wait for an answer.
    // NomChoisiDansLeDialogue turns it back on and supplies one.
    FCible->GetOptionsFichierPDF().SetConfirmationRepertoire(false);
    FCible->GetOptionsFichierPDF().SetRepertoire(Dossier());
  }

  // Folders are listed too, because one test puts a folder in the place of a file. Entries come
  // sorted by name, so expected lists must be in that order.
  QStringList Fichiers() const { return QDir(Dossier()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

  TJournalMessages FMessages;
  const TVariableEnvironnement FCups{"CUPS_SERVER", "/nonexistent/cups.sock"};
  TRapport FRapport;
  TCiblePDFEssai* FCible = nullptr;
};

TEST_F(CiblePDF, NomDuJobRenduValideDansLeDossierDesOptions) {
  // The colon and the slash are dropped from the file name. The spaces on both sides of the colon
  // remain, hence the two spaces in "Bulletins  12.pdf".
  FRapport.Options().NomDuJob = u"Bulletins : 1/2"_s;
  Creer<TImprimableTableau>(FRapport, QStringList{u"Ligne"_s});
  // An older file of that name is replaced.
  QFile Ancien(Chemin(u"Bulletins  12.pdf"_s));
  ASSERT_TRUE(Ancien.open(QIODevice::WriteOnly));
  // This isn't valid PDF content, so reading a page count afterwards proves the file was
  // rewritten.
  Ancien.write("pas un PDF");
  Ancien.close();
  ASSERT_TRUE(FRapport.Lancer());
  EXPECT_EQ(Fichiers(), QStringList{u"Bulletins  12.pdf"_s});
  EXPECT_EQ(InfosPdf(Chemin(u"Bulletins  12.pdf"_s)).value(u"Pages"_s), u"1"_s);
  EXPECT_TRUE(FMessages.Journal.isEmpty());
}

TEST_F(CiblePDF, UnFichierParDocumentEtUnFichierImpossible) {
  QStringList Evenements;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAdminJournalEvenement::IID},
                                                      IRef<IAdminJournalEvenement>(Creer<TJournalEssai>(Evenements)));
  // Declared after Evenements, so it runs first on the way out, even when an ASSERT leaves early:
  // the journal is withdrawn before the list it writes to is gone.
  const TALaSortie Retrait([] { TSingletonDictionnaireExtensions::SupprimerExtension(IAdminJournalEvenement::IID); });
  FRapport.Options().NomDuJob = u"Bulletins"_s;
  FCible->GetOptionsFichierPDF().SetUnDocumentParRessource(true);
  // A document name that already holds the job name is used as it is. The others get the job name
  // and an underscore in front: "Martin" becomes "Bulletins_Martin.pdf".
  Creer<TImprimableTableau>(FRapport, QStringList{u"Dupont"_s}, u"Bulletins Dupont"_s);
  Creer<TImprimableTableau>(FRapport, QStringList{u"Martin"_s}, u"Martin"_s);
  Creer<TImprimableTableau>(FRapport, QStringList{u"Petit"_s}, u"Petit"_s);
  // A folder in the place of a file: that file cannot be written, the others are.
  ASSERT_TRUE(QDir(Dossier()).mkdir(u"Bulletins_Martin.pdf"_s));
  // One file that can't be written doesn't fail the run: Lancer still returns true, the user gets
  // one message and the journal one event.
  ASSERT_TRUE(FRapport.Lancer());
  EXPECT_EQ(Fichiers(), (QStringList{u"Bulletins Dupont.pdf"_s, u"Bulletins_Martin.pdf"_s, u"Bulletins_Petit.pdf"_s}));
  EXPECT_EQ(InfosPdf(Chemin(u"Bulletins_Petit.pdf"_s)).value(u"Pages"_s), u"1"_s);
  EXPECT_EQ(FMessages.Journal,
            QStringList{u"Vérifiez qu'il n'est pas déjà ouvert par un autre programme. | Création de "
                        u"\"Bulletins_Martin.pdf\" impossible!"_s});
  ASSERT_EQ(Evenements.size(), 1);
  EXPECT_TRUE(Evenements[0].startsWith(u"TRACE 2 Erreur lors de la génération PDF : "_s))
      << Evenements[0].toStdString();
}

TEST_F(CiblePDF, MotDePasseDemandeAChaqueImpression) {
  FRapport.Options().NomDuJob = u"Protege"_s;
  FCible->GetOptionsFichierPDF().SetPDFProtegeParMdp(true);
  Creer<TImprimableTableau>(FRapport, QStringList{u"Ligne"_s});
  FCible->Reponse = u"secret"_s;
  ASSERT_TRUE(FRapport.Lancer());
  EXPECT_EQ(FCible->Questions, 1);
  // The password isn't kept in the options after the run, which is why the second run has to ask
  // again.
  EXPECT_TRUE(FCible->GetOptionsFichierPDF().GetPDFMotDePasse().isEmpty());
  EXPECT_EQ(InfosPdf(Chemin(u"Protege.pdf"_s), u"secret"_s).value(u"Pages"_s), u"1"_s);
  // Removed so that the empty folder checked at the end speaks for the second run alone.
  QFile::remove(Chemin(u"Protege.pdf"_s));
  FCible->Reponse.clear();
  EXPECT_FALSE(FRapport.Lancer());
  EXPECT_EQ(FCible->Questions, 2);
  EXPECT_TRUE(Fichiers().isEmpty());
}

// The files of a run whose save dialog the user answers with ANom typed in the folder of the fixture.
TEST_F(CiblePDF, NomChoisiDansLeDialogue) {
  ApplicationWidgets();
  FCible->GetOptionsFichierPDF().SetConfirmationRepertoire(true);
  FRapport.Options().NomDuJob = u"Bulletins"_s;
  Creer<TImprimableTableau>(FRapport, QStringList{u"Ligne"_s});
  // Only a ".pdf" extension is replaced: the other dots belong to the name.
  for (const auto& [Nom, Fichier] :
       {std::pair{u"Bulletins 1.5"_s, u"Bulletins 1.5.pdf"_s}, {u"Bilan.PDF"_s, u"Bilan.pdf"_s}}) {
    // Lancer doesn't return while the dialog is open, so the answer has to come from a timer
    // started beforehand, which fires inside the dialog's event loop.
    QTimer Reponse;
    QObject::connect(&Reponse, &QTimer::timeout, [&, Nom = Nom] {
      // Tries every 10 ms until a visible file dialog is found, then stops the timer so that the
      // dialog is answered only once.
      for (QWidget* const Fenetre : QApplication::topLevelWidgets())
        if (auto* const Dialogue = qobject_cast<QFileDialog*>(Fenetre); Dialogue && Dialogue->isVisible()) {
          Reponse.stop();
          Dialogue->setDirectory(Dossier());
          Dialogue->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(Nom);
          // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
          // cast still runs the file dialog's own version.
          static_cast<QDialog*>(Dialogue)->accept();
        }
    });
    Reponse.start(10);
    ASSERT_TRUE(FRapport.Lancer()) << Nom.toStdString();
    EXPECT_EQ(Fichiers(), QStringList{Fichier});
    // The folder chosen in the dialog is stored in the options.
    EXPECT_EQ(FCible->GetOptionsFichierPDF().GetRepertoire(), Dossier());
    // The next pass expects its own file alone in the folder.
    QFile::remove(Chemin(Fichier));
  }
}

// Without a folder in the options nor the dialog, the file goes to the user's documents folder.
TEST_F(CiblePDF, SansDossierDansLesDocuments) {
  // Both variables are needed on Linux: Qt builds the documents folder from HOME, but a
  // user-dirs.dirs file in the configuration folder could send it elsewhere.
  const TVariableEnvironnement Maison{"HOME", Chemin(u"maison"_s).toLocal8Bit()};
  const TVariableEnvironnement Configuration{"XDG_CONFIG_HOME", Chemin(u"configuration"_s).toLocal8Bit()};
  FCible->GetOptionsFichierPDF().SetRepertoire(String());
  FRapport.Options().NomDuJob = u"Bulletins"_s;
  Creer<TImprimableTableau>(FRapport, QStringList{u"Ligne"_s});
  ASSERT_TRUE(FRapport.Lancer());
  EXPECT_EQ(InfosPdf(Chemin(u"maison/Documents/Bulletins.pdf"_s)).value(u"Pages"_s), u"1"_s);
  // The fallback folder is used for this run only and isn't written back to the options.
  EXPECT_TRUE(FCible->GetOptionsFichierPDF().GetRepertoire().isEmpty());
}

}  // namespace
