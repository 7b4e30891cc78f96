/*
 * Checks the file dialogs from the caller's side: conversion of filter strings, choosing files to
 * open, choosing where to save, and deleting an existing file. The calls under test block while
 * their dialog is open, so a TPiloteDialogue must be created beforehand; its timer finds the
 * dialog, records how it was set up and then accepts or rejects it. The tests afterwards compare
 * those records, the returned values and the state of a temporary folder.
 */
#include "fenetres/fenetres/ZvDialogueFichiers.h"

#include "support/ApplicationWidgets.h"
#include "support/DossierTemporaire.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace {

using enum TOpenOption;

// Chooses AChemin in the dialog as the user would type it, and validates.
void Choisir(QFileDialog& ADialogue, const QString& AChemin) {
  // The folder is set first, so that the bare file name typed below is resolved inside it.
  ADialogue.setDirectory(QFileInfo(AChemin).path());
  // Looks for the name field of Qt's own dialog by its object name; without it, selectFile does
  // the job.
  if (auto* const Nom = ADialogue.findChild<QLineEdit*>(u"fileNameEdit"_s))
    Nom->setText(QFileInfo(AChemin).fileName());
  else
    ADialogue.selectFile(AChemin);
  // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the file
  // dialog's own validation still runs.
  static_cast<QDialog&>(ADialogue).accept();
}

// Answers the file dialog that the code under test runs, once it shows.
class TPiloteDialogue {
public:
  // Polls every 10 ms from whatever event loop is running, which during the call under test is the
  // dialog's. The pilot must stay alive until that call returns.
  explicit TPiloteDialogue(std::function<void(QFileDialog&)> AReponse) : FReponse(std::move(AReponse)) {
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      QFileDialog* Dialogue = nullptr;
      for (QWidget* const Fenetre : QApplication::topLevelWidgets())
        if (auto* const Fichiers = qobject_cast<QFileDialog*>(Fenetre); Fichiers && Fichiers->isVisible())
          Dialogue = Fichiers;
      // Not shown yet: the timer keeps running and the next tick looks again.
      if (!Dialogue) return;
      // Stopped before answering, so that the reply is given once even if it lets events run.
      FTimer.stop();
      // The settings are copied before the reply, as the dialog may be gone once the blocked call
      // returns.
      FDossier = Dialogue->directory().absolutePath();
      FFiltres = Dialogue->nameFilters();
      FTitre = Dialogue->windowTitle();
      FMode = Dialogue->fileMode();
      FSuffixe = Dialogue->defaultSuffix();
      FReponse(*Dialogue);
    });
    FTimer.start(10);
  }

  // What the dialog showed when it was found; these keep their initial values if none appeared.
  QString FDossier;
  QStringList FFiltres;
  QString FTitre;
  QFileDialog::FileMode FMode = QFileDialog::AnyFile;
  QString FSuffixe;

private:
  std::function<void(QFileDialog&)> FReponse;
  QTimer FTimer;
};

class ZvDialogueFichiers : public TEssaiDossierTemporaire {
protected:
  void SetUp() override { ApplicationWidgets(); }
};

TEST(FiltresDialogueFichiers, PairesDescriptionMasque) {
  // Each description and mask pair becomes one Qt filter, with the semicolons between masks turned
  // into spaces.
  const std::pair<const char16_t*, QStringList> Cas[] = {
      {u"", {}},
      {u"Fichiers PDF|*.pdf", {u"Fichiers PDF (*.pdf)"_s}},
      {u"Images|*.png;*.jpg|Tous|*.*", {u"Images (*.png *.jpg)"_s, u"Tous (*.*)"_s}},
      // A lone description after the last pair is ignored.
      {u"Textes|*.txt|Autres", {u"Textes (*.txt)"_s}},
  };
  for (const auto& [Filtre, Attendus] : Cas)
    EXPECT_EQ(FiltresDialogueFichiers(QString::fromUtf16(Filtre), QLocale(QLocale::French)), Attendus);
  // The far-east systems keep the lone description, with an empty mask.
  for (const QLocale::Language Langue : {QLocale::Japanese, QLocale::Chinese, QLocale::Korean})
    EXPECT_EQ(FiltresDialogueFichiers(u"Textes|*.txt|Autres"_s, QLocale(Langue)),
              (QStringList{u"Textes (*.txt)"_s, u"Autres ()"_s}));
  // A complete pair gives the same filter in Japanese, so only the lone description depends on the
  // language.
  EXPECT_EQ(FiltresDialogueFichiers(u"Textes|*.txt"_s, QLocale(QLocale::Japanese)), QStringList{u"Textes (*.txt)"_s});
}

// The open dialog starts in the folder of the first file, takes the options, and gives the chosen files;
// cancelled, the list stays.
TEST_F(ZvDialogueFichiers, ChoisirFichiers) {
  // The temporary QFile closes at the end of the statement and leaves an empty file for the dialog
  // to find.
  QFile(Chemin(u"a.txt"_s)).open(QIODevice::WriteOnly);
  QFile(Chemin(u"b.txt"_s)).open(QIODevice::WriteOnly);
  QStringList Fichiers{Chemin(u"a.txt"_s)};
  {
    TPiloteDialogue Pilote([](QFileDialog& ADialogue) { ADialogue.reject(); });
    EXPECT_FALSE(TZvDialogueFichiers::ChoisirFichiers(Fichiers, u"Textes|*.txt"_s, u"txt"_s, QDir::tempPath(),
                                                      u"Ouvrir"_s, String(), {ofAllowMultiSelect}, nullptr));
    // The folder of the listed file wins over the QDir::tempPath() passed as the starting folder.
    EXPECT_EQ(Pilote.FDossier, QDir(Dossier()).absolutePath());
    EXPECT_EQ(Pilote.FFiltres, QStringList{u"Textes (*.txt)"_s});
    EXPECT_EQ(Pilote.FTitre, u"Ouvrir"_s);
    EXPECT_EQ(Pilote.FMode, QFileDialog::ExistingFiles);
  }
  EXPECT_EQ(Fichiers, QStringList{Chemin(u"a.txt"_s)});
  // With an empty list the folder argument decides where the dialog opens, and without
  // ofAllowMultiSelect it accepts a single file.
  QStringList Vide;
  TPiloteDialogue Pilote([this](QFileDialog& ADialogue) { Choisir(ADialogue, Chemin(u"b.txt"_s)); });
  EXPECT_TRUE(
      TZvDialogueFichiers::ChoisirFichiers(Vide, String(), String(), Dossier(), String(), String(), {}, nullptr));
  EXPECT_EQ(Pilote.FDossier, QDir(Dossier()).absolutePath());
  EXPECT_EQ(Pilote.FMode, QFileDialog::ExistingFile);
  EXPECT_EQ(Vide, QStringList{Chemin(u"b.txt"_s)});
}

// Saving under a proposed folder that did not exist: cancelled, the folder goes again and the folder name
// is empty; chosen inside it, it stays; chosen elsewhere, it goes.
TEST_F(ZvDialogueFichiers, EnregistrerLeFichierSous) {
  const QString Propose = Chemin(u"exports/pdf"_s);
  const QString Ailleurs = Chemin(u"ailleurs"_s);
  QDir().mkpath(Ailleurs);
  // An empty Choix stands for cancelling; Repertoire is the folder name expected back, and
  // DossierGarde whether the proposed folder must remain.
  const struct {
    const char* Cas;
    QString Choix;
    bool Resultat;
    QString Repertoire;
    bool DossierGarde;
  } Cas[] = {
      {"annulé", QString(), false, QString(), false},
      {"dans le dossier proposé", Propose + u"/Liste: élèves.pdf"_s, true, Propose, true},
      {"ailleurs", Ailleurs + u"/liste.pdf"_s, true, Ailleurs, false},
  };
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(LCas.Cas);
    // Removes the parent as well, so that every case starts with neither level of exports/pdf
    // present.
    QDir(Chemin(u"exports"_s)).removeRecursively();
    // Both strings go in as proposals and come back changed, so they are set again for each case.
    String Repertoire = Propose;
    String Nom = u"Liste: élèves"_s;
    TPiloteDialogue Pilote([&LCas](QFileDialog& ADialogue) {
      if (LCas.Choix.isEmpty()) {
        ADialogue.reject();
        return;
      }
      Choisir(ADialogue, LCas.Choix);
    });
    EXPECT_EQ(TZvDialogueFichiers::EnregistrerLeFichierSous(Repertoire, Nom, true, u"pdf"_s, u".pdf"_s), LCas.Resultat);
    // The dialog opened in the proposed folder, although the case began without it.
    EXPECT_EQ(Pilote.FDossier, QDir(Propose).absolutePath());
    EXPECT_EQ(Pilote.FFiltres, QStringList{u"Fichiers PDF (*.pdf)"_s});
    EXPECT_EQ(Pilote.FTitre, u"Enregistrer les fichiers *.pdf sous :"_s);
    EXPECT_EQ(Pilote.FSuffixe, u"pdf"_s);
    EXPECT_EQ(Repertoire, LCas.Repertoire);
    EXPECT_EQ(QFileInfo::exists(Propose), LCas.DossierGarde);
    if (LCas.Resultat) {
      // The name comes back as a full path without its extension: choosing liste.pdf in ailleurs
      // gives a path ending in ailleurs/liste.
      EXPECT_EQ(Nom, QFileInfo(LCas.Choix).dir().filePath(QFileInfo(LCas.Choix).completeBaseName()));
    }
  }
}

TEST_F(ZvDialogueFichiers, SupprimerFichierExistant) {
  QFile(Chemin(u"a.txt"_s)).open(QIODevice::WriteOnly);
  EXPECT_TRUE(TZvDialogueFichiers::SupprimerFichierExistant(Chemin(u"a.txt"_s)));
  EXPECT_FALSE(QFileInfo::exists(Chemin(u"a.txt"_s)));
  // The second call finds nothing left to delete and answers false; a folder is also refused, even
  // though it exists.
  EXPECT_FALSE(TZvDialogueFichiers::SupprimerFichierExistant(Chemin(u"a.txt"_s)));
  EXPECT_FALSE(TZvDialogueFichiers::SupprimerFichierExistant(Dossier()));
}

}  // namespace
