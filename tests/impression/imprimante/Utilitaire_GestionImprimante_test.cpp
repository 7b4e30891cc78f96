/*
 * Checks how the default printer is found and how its settings are read, with no CUPS server
 * within reach, with queues but no default one, and with a default queue. The messages meant for
 * the user are captured in a journal, so the tests compare both the returned value and the text.
 * Printer() keeps its index from one test to the next, so each test resets it on entry and on
 * exit.
 */
#include "impression/imprimante/Utilitaire_GestionImprimante.h"

#include "support/CupsEssai.h"
#include "support/Leve.h"
#include "support/MessagesEssai.h"

#include <QPrinter>

#include <gtest/gtest.h>

namespace {

// The printer object goes back to the default printer after each test.
class TImprimanteParDefaut {
public:
  TImprimanteParDefaut() { Printer().SetPrinterIndex(-1); }
  ~TImprimanteParDefaut() { Printer().SetPrinterIndex(-1); }
};

TEST(UtilitaireGestionImprimante, SansImprimante) {
  const TImprimanteParDefaut ParDefaut;
  TJournalMessages Messages;
  // A socket path that does not exist keeps CUPS out of reach, so the result does not depend on
  // the printers of the machine.
  const TVariableEnvironnement Cups("CUPS_SERVER", "/nonexistent/cups.sock");
  EXPECT_FALSE(TUtilitaireGestionImprimante::ImprimanteParDefautExiste());
  EXPECT_TRUE(Messages.Journal.isEmpty());
  EXPECT_FALSE(TUtilitaireGestionImprimante::ImprimanteDisponible());
  EXPECT_EQ(Messages.Journal, QStringList{u"Aucune imprimante n'est disponible | Impression impossible !"_s});
  Messages.Journal.clear();
  TypeModeImprimante Mode;
  EXPECT_LEVE(TUtilitaireGestionImprimante::GetDevMode(nullptr, Mode), EAbort, u"Impression impossible !"_s);
  ASSERT_EQ(Messages.Journal.size(), 1);
  EXPECT_TRUE(Messages.Journal[0].startsWith(u"Erreur à la récupération du driver d'imprimante:\r\n"_s));
}

class UtilitaireGestionImprimanteCups : public TEssaiCups {
protected:
  // Built after the TEssaiCups part and destroyed before it, so the index is reset while that part
  // still exists.
  const TImprimanteParDefaut ParDefaut;
  TJournalMessages Messages;
};

TEST_F(UtilitaireGestionImprimanteCups, ImprimantesSansImprimanteParDefaut) {
  AjouterQueuePdf(u"essai"_s, false);
  EXPECT_FALSE(TUtilitaireGestionImprimante::ImprimanteDisponible());
  EXPECT_EQ(Messages.Journal, QStringList{u"Aucune imprimante par défaut | Impression impossible !"_s});
}

TEST_F(UtilitaireGestionImprimanteCups, ImprimanteParDefautEtSesReglages) {
  AjouterQueuePdf(u"autre"_s, false);
  AjouterQueuePdf(u"essai"_s, true);
  EXPECT_TRUE(TUtilitaireGestionImprimante::ImprimanteDisponible());
  EXPECT_TRUE(Messages.Journal.isEmpty());
  QPrinter* Handle = nullptr;
  ASSERT_TRUE(TUtilitaireGestionImprimante::GetPrinterHandle(Handle));
  EXPECT_EQ(Handle->printerName(), u"essai"_s);
  TypeModeImprimante Mode;
  Mode.NbCopies = 3;
  Mode.CopiesTriees = true;
  Mode.FormatPapier = 9;  // A4
  Mode.Orientation = TPrinterOrientation::poLandscape;
  Mode.Appliquer(*Handle);
  // A fresh object, so the values checked below can only come from the printer.
  TypeModeImprimante Relu;
  ASSERT_TRUE(TUtilitaireGestionImprimante::GetDevMode(Handle, Relu));
  EXPECT_EQ(Relu.NbCopies, 3);
  EXPECT_TRUE(Relu.CopiesTriees);
  EXPECT_EQ(Relu.FormatPapier, 9);
  EXPECT_EQ(Relu.Orientation, TPrinterOrientation::poLandscape);
}

TEST_F(UtilitaireGestionImprimanteCups, NumeroApresLaDerniereImprimante) {
  AjouterQueuePdf(u"essai"_s, true);
  Printer().SetPrinterIndex(1);
  // Neither null nor a real object: the null found after the failed call must have been written by
  // it.
  QPrinter* Handle = reinterpret_cast<QPrinter*>(1);
  EXPECT_FALSE(TUtilitaireGestionImprimante::GetPrinterHandle(Handle));
  EXPECT_EQ(Handle, nullptr);
  // With one queue only index 0 exists; asking for index 1 brought the selection back to it.
  EXPECT_EQ(Printer().GetPrinterIndex(), 0);
  EXPECT_TRUE(Messages.Journal.isEmpty());
}

}  // namespace
