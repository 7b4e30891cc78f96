// "Accéder aux fichiers de configuration de l'application ..." of the Configuration menu, clicked while a relay of
// this machine is selected: the file manager opens the relay's own data folder, that of its execution context.

#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "serveurs/entite/EntiteAdministrable.h"
#include "support/ConsoleLogueeEssai.h"
#include "support/MessagesEssai.h"
#include "support/RelaisEssai.h"
#include "vcl/formes/Application.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace {

// Looks only at the menu's direct items and passes over hidden ones, so an entry that exists but
// is not offered gives nullptr just as an absent one does. The test's step takes that as a reason
// to wait.
TMenuItem* ItemFichiersConfiguration(TMenuItem* AMenu) {
  for (Integer I = 0; I < AMenu->Count(); ++I)
    if (AMenu->Items(I)->GetVisible() &&
        AMenu->Items(I)->GetCaption() == u"Accéder aux fichiers de configuration de l'application ..."_s)
      return AMenu->Items(I);
  return nullptr;
}

class FichiersConfigurationConsole : public ConsoleLogueeEssai {
protected:
  // A file manager first in PATH that writes what it is asked to open.
  void SetUp() override {
    ConsoleLogueeEssai::SetUp();
    QFile Script(Environnement.Chemin(u"xdg-open"_s));
    ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
    // Each call appends one line holding all its arguments, so two openings would leave two lines
    // rather than the last one alone.
    Script.write("#!/bin/sh\necho \"$*\" >> \"$JOURNAL_OUVREUR\"\n");
    Script.close();
    // Without the execute bit the PATH search would pass over this script and go on to a real
    // xdg-open further along.
    Script.setPermissions(Script.permissions() | QFile::ExeOwner);
  }
  // What the file manager was asked, once it has run.
  QStringList Ouvertures(qsizetype ALignes) const {
    // The script runs in its own process, so its journal is polled for up to 30 seconds, and
    // reopened each round because it does not exist before the first call. On timeout the lines
    // found so far are returned, so the caller must check their number.
    const QDeadlineTimer Echeance(30000);
    QStringList Lignes;
    while (Lignes.size() < ALignes && !Echeance.hasExpired()) {
      QThread::msleep(10);
      QFile Journal(Environnement.Chemin(u"journal"_s));
      if (Journal.open(QIODevice::ReadOnly))
        Lignes = String::fromUtf8(Journal.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    return Lignes;
  }

  // The test's folder goes ahead of the existing PATH, so the script wins over an installed
  // xdg-open while other programs are still found.
  TVariableEnvironnement FChemin{"PATH", Environnement.Dossier.path().toUtf8() + ':' + qgetenv("PATH")};
  TVariableEnvironnement FJournal{"JOURNAL_OUVREUR", Environnement.Chemin(u"journal"_s).toUtf8()};
  TJournalMessages Messages;
};

}  // namespace

TEST_F(FichiersConfigurationConsole, LeMenuOuvreLeDossierDuRelaisLocal) {
  const String Guid = u"{5A6B7C8D-9E0F-4A1B-8C2D-3E4F5A6B7C8D}"_s;
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisFichiersConfig"_s,
                      {u"-Serveur"_s, Guid, u"--liste-consoles"_s, u"--comptes"_s, FichierComptes});
  bool Clique = false;
  TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s});
  auto* const Console = new TConsoleLogueeEssai(
      [&](TFormePrincipaleAdminServeur& AFenetre) {
        // A step called again after the click must not open the folder a second time. For the same
        // reason Clique is set before Click, not after it.
        if (Clique) return true;
        TEntiteAdministrable* const Entite = AFenetre.GetEntiteCourante();
        if (QApplication::activeModalWidget() || !Entite || !Entite->EstLocal()) return false;
        TMenuItem* const Item = ItemFichiersConfiguration(AFenetre.GetMenuConfiguration());
        if (!Item) return false;
        Clique = true;
        Item->Click();
        return true;
      },
      Compte);
  Console->Execute();
  const bool Atteint = Console->Atteint;
  Console->Free();
  // Checked only after Free, since a failed ASSERT leaves the test at once and would otherwise
  // leave the console behind.
  ASSERT_TRUE(Atteint);
  const QStringList Lignes = Ouvertures(1);
  ASSERT_EQ(Lignes.size(), 1) << Lignes.join(u'\n').toStdString();
  const String Dossier = Lignes.at(0);
  // The path is checked by its two ends because the version number in the middle is left open. The
  // end must carry the Guid given to the relay with -Serveur.
  EXPECT_TRUE(Dossier.startsWith(Environnement.Chemin(u"donnees"_s) + u"/Norvik/KIV/RELAIS/VERSION "_s))
      << Dossier.toStdString();
  EXPECT_TRUE(Dossier.endsWith(u"/FR/Serveurs/"_s + Guid + u'/')) << Dossier.toStdString();
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
}
