// A TCP port typed over a grid's cell.

#include "listes/listes/composant/SaisieTexteDansListe.h"

#include "listes/listes/grille/SaisieGrilleEssai.h"
#include "support/BoucleApplicationEssai.h"
#include "support/MessagesEssai.h"
#include "support/SaisieEssai.h"

#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The grid on a shown form, its current cell in a data row; what the user types goes into the entry once it opens.
class TEssaiPortDansListe : public TEssaiSaisieGrilleDe<TEssaiBoucleApplication> {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    TEssaiSaisieGrilleDe::SetUp();
    FFiche = new TForm(nullptr);
    FFiche->SetBounds(100, 100, 450, 350);
    FGrille->SetParent(FFiche);
    FFiche->Show();
    QApplication::setActiveWindow(FFiche);
    FGrille->SetCelluleCourante(1, 2);
  }
  void TearDown() override {
    TEssaiSaisieGrilleDe::TearDown();
    FFiche->Free();
    TEssaiBoucleApplication::TearDown();
  }

  // Once the entry is open, its text replaced by ATexte and AKey pressed.
  void Frapper(const String& ATexte, int AKey) {
    FPilote = std::make_unique<QTimer>();
    QObject::connect(FPilote.get(), &QTimer::timeout, [this, ATexte, AKey] {
      QLineEdit* const Editeur = FGrille->findChild<QLineEdit*>();
      if (!Editeur || !Editeur->isVisible()) return;
      FPilote->stop();
      Editeur->selectAll();
      Taper(Editeur, ATexte);
      EnvoyerTouche(Editeur, AKey, Qt::NoModifier, AKey == Qt::Key_Tab ? u"\t"_s : String());
    });
    FPilote->start(5);
  }

  TForm* FFiche = nullptr;
  std::unique_ptr<QTimer> FPilote;
  TJournalMessages FMessages;
};

// A number or a service name, blanks ignored, checked without warnings; a refused port keeps the old one and
// says why; Escape gives up.
TEST_F(TEssaiPortDansListe, PortSaisiDansLaCellule) {
  struct LCas {
    const char16_t* Frappe;
    int Touche;
    bool Resultat;
    Word Port;
    QStringList Messages;
  };
  const LCas Cas[] = {
      {u"  80 ", Qt::Key_Tab, true, 80, {}},
      {u"8 0", Qt::Key_Return, true, 80, {}},
      {u"http", Qt::Key_Tab, true, 80, {}},
      {u"pasunservice",
       Qt::Key_Tab,
       false,
       1234,
       {u"Impossible de trouver le service pasunservice. Vérifier l'orthographe ou définir le service. | "_s}},
      {u"8443", Qt::Key_Tab, false, 1234, {u"Le port 8443 n'est pas autorisé dans ce contexte | "_s}},
      {u"70000", Qt::Key_Tab, false, 1234, {u"70000 n'est pas un numéro de port valide. | "_s}},
      {u"9000", Qt::Key_Escape, false, 1234, {}},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(QString::fromUtf16(C.Frappe).toStdString());
    FMessages.Journal.clear();
    Frapper(QString::fromUtf16(C.Frappe), C.Touche);
    Word Port = 1234;
    TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
    EXPECT_EQ(SaisirPortTcpDansListe(Port, FGrille, Touche, true, {8443}), C.Resultat);
    EXPECT_EQ(Port, C.Port);
    if (C.Touche != Qt::Key_Escape) {
      EXPECT_NE(Touche, TypeToucheDeValidation::tvAucune);
      EXPECT_EQ(FMessages.Journal, C.Messages);
    }
  }
}

}  // namespace
