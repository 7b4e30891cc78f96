#include "dialogues/diagnostics/Debug_BreakPoint.h"

#include "plateforme/SuspensionThreads.h"

#include "dialogues/diagnostics/BoitesScriptees.h"
#include "support/TraceurEssai.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <atomic>
#include <thread>

namespace {

const QString Arret = u"T | Pourquoi | 5=Tjs ignorer, 6=Arrêter (INT3), 7=Continuer"_s;
const QString Confirmation = u"Confirmation | Sûr ?\r\n\r\n(Cliquez sur \"Non\" pour revenir à l'écran précédent) | "_s;

QString Impossible() {
  return u"Opération impossible | Aucun débugger n'a été détecté.\r\nVeuiller attacher un debugger au processus "
         u"actuel.\r\n\r\n%1 (%2) | "_s.arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
             .arg(QCoreApplication::applicationPid());
}

// Every way through the dialog without a debugger; the boxes inside it keep their buttons' own texts.
TEST(DialogueBreakPoint, ChaqueReponse) {
  ApplicationWidgets();
  const struct {
    const char* Nom;
    QList<Integer> Reponses;
    Byte Resultat;
    QStringList Boites;
  } Cas[] = {
      {"continuer", {mrNo}, BreakPointContinuer, {Arret}},
      {"échap", {mrCancel}, BreakPointContinuer, {Arret}},
      {"ignorer confirmé", {mrIgnore, mrYes}, BreakPointToujoursIgnorer, {Arret, Confirmation}},
      {"ignorer puis non", {mrIgnore, mrNo, mrNo}, BreakPointContinuer, {Arret, Confirmation, Arret}},
      {"arrêter sans débogueur", {mrYes, mrOk, mrNo}, BreakPointContinuer, {Arret, Impossible(), Arret}},
  };
  for (const auto& LCas : Cas) {
    TBoitesScriptees Boites(LCas.Reponses);
    EXPECT_EQ(DialogueBreakPoint(u"T"_s, u"Pourquoi"_s, u"Sûr ?"_s), LCas.Resultat) << LCas.Nom;
    EXPECT_EQ(Boites.Journal, LCas.Boites) << LCas.Nom;
    EXPECT_TRUE(Boites.Reponses.isEmpty()) << LCas.Nom;
    EXPECT_EQ(NomsBoutonsAffiches().NomDe(mrYes), String()) << LCas.Nom;
  }
}

// A dialog that cannot be shown goes on, never loops.
TEST(DialogueBreakPoint, SansGestionnaireContinue) {
  ApplicationWidgets();
  EXPECT_EQ(DialogueBreakPoint(u"T"_s, u"Pourquoi"_s, u"Sûr ?"_s), BreakPointContinuer);
}

// With a debugger attached, "Arrêter (INT3)" gives the stop.
TEST(DialogueBreakPoint, ArreterSousDebogueur) {
  TBoitesScriptees Boites({mrYes});
  const TResultatTrace Trace =
      ExecuterSousTraceur([] { return DialogueBreakPoint(u"T"_s, u"Pourquoi"_s, u"Sûr ?"_s); });
  EXPECT_EQ(Trace.CodeSortie, BreakPointArreter);
}

// The worker threads stay at their safe point while the dialog shows, the boxes inside it suspend nothing
// more, and the workers go on afterwards.
TEST(DialogueBreakPoint, ThreadsSuspendus) {
  std::atomic<bool> Fin = false;
  std::atomic<int> Tours = 0;
  std::thread Travailleur([&] {
    while (!Fin) {
      PointDeSuspension();
      ++Tours;
      std::this_thread::yield();
    }
  });
  TBoitesScriptees Boites({mrIgnore, mrYes});
  QList<int> ToursVus;
  Boites.PendantLaBoite = [&] {
    while (TSuspensionThreads::ThreadsArretes() != 1)
      std::this_thread::yield();
    ToursVus << Tours;
    EXPECT_EQ(TSuspensionThreads::Imbrication(), 2);
  };
  EXPECT_EQ(DialogueBreakPoint(u"T"_s, u"Pourquoi"_s, u"Sûr ?"_s), BreakPointToujoursIgnorer);
  ASSERT_EQ(ToursVus.size(), 2);
  EXPECT_EQ(ToursVus[0], ToursVus[1]);
  EXPECT_EQ(TSuspensionThreads::Imbrication(), 0);
  while (Tours == ToursVus[1])
    std::this_thread::yield();
  Fin = true;
  Travailleur.join();
}

}  // namespace
