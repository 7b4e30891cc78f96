#include "impression/imprimante/Utilitaire_GestionImprimante.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "support/ApplicationWidgets.h"
#include "support/CupsEssai.h"
#include "support/Leve.h"
#include "vcl/formes/I_MessageSimple.h"

#include <QPrinter>

#include <gtest/gtest.h>

namespace {

// Notes each box as "message | titre".
class TGestionnaireEssai final : public TImplemente<TObjetInterfacable, IGestionMessageSimple> {
  NORVIK_CLASSE(TGestionnaireEssai, TObjetInterfacable);

  explicit TGestionnaireEssai(QStringList& AJournal) : TImplemente(true), FJournal(AJournal) {}

  Integer AfficherMessage(bool, const String& AMessage, const String& ATitre, Byte, TMsgDlgButtons, TControl*, bool,
                          bool, Byte, Byte) override {
    FJournal << AMessage + u" | "_s + ATitre;
    return 1;
  }
  Integer AfficherMessageAvecDelai(const String&, const String&, Integer, Byte, TMsgDlgButtons, bool, Byte,
                                   Byte) override {
    return 1;
  }
  Integer GetGenreGestionnaire() override { return 1; }

private:
  QStringList& FJournal;
};

// The message boxes are noted in Journal; the printer object goes back to the default printer.
class TJournalMessages {
public:
  TJournalMessages() {
    ApplicationWidgets();
    const IRef<IPileGestionMessageSimple> Pile(
        Creer<TPileGestionMessageSimple>(IRef<IGestionMessageSimple>(Creer<TGestionnaireEssai>(Journal))));
    TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID}, Pile);
    Printer().SetPrinterIndex(-1);
  }
  ~TJournalMessages() {
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    Printer().SetPrinterIndex(-1);
  }

  QStringList Journal;
};

TEST(UtilitaireGestionImprimante, SansImprimante) {
  TJournalMessages Messages;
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
  EXPECT_EQ(Handle->printerName(), NomQueue(u"essai"_s));
  TypeModeImprimante Mode;
  Mode.NbCopies = 3;
  Mode.CopiesTriees = true;
  Mode.FormatPapier = 9;  // A4
  Mode.Orientation = TPrinterOrientation::poLandscape;
  Mode.Appliquer(*Handle);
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
  QPrinter* Handle = reinterpret_cast<QPrinter*>(1);
  EXPECT_FALSE(TUtilitaireGestionImprimante::GetPrinterHandle(Handle));
  EXPECT_EQ(Handle, nullptr);
  EXPECT_EQ(Printer().GetPrinterIndex(), 0);
  EXPECT_TRUE(Messages.Journal.isEmpty());
}

}  // namespace
