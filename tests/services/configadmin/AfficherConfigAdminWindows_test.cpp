// The machine-administration window shown in the console's process, as the configuration menu has it shown:
// the request's tabs, both with exactly Shift and Ctrl held, no window when the request leaves none to show.
#include "services/configadmin/AfficheurConfigAdminWindows.h"

#include "serveurs/servicesnt/AppelAideAdmin.h"
#include "services/configadmin/FicheConfigAdminWindowsSkinnee.h"
#include "services/configadmin/FrameConfigAdminWindows.h"
#include "support/BoucleApplicationEssai.h"
#include "support/Environnement.h"
#include "support/MessagesEssai.h"
#include "vcl/controles/ComCtrls.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

using enum TypeAffichageConfigAdminWindows;

struct TFenetreVue {
  bool Ouverte = false;
  QString Titre;
  QList<bool> Onglets;
};

class AfficherConfigAdminWindowsEssai : public TEssaiBoucleApplication {
protected:
  // Shows the window for AParam with AModificateurs held; what it showed, once on screen, before it was closed.
  TFenetreVue Afficher(const TypeParamConfigAdminWindows& AParam, Qt::KeyboardModifiers AModificateurs) {
    TFenetreVue Vue;
    QWidget Clavier;
    Clavier.show();
    if (AModificateurs != Qt::NoModifier) QTest::keyPress(&Clavier, Qt::Key_Shift, AModificateurs);
    QTimer Minuterie;
    QObject::connect(&Minuterie, &QTimer::timeout, [&Vue] {
      auto* const Fiche = dynamic_cast<TFicheConfigAdminWindowsSkinnee*>(QApplication::activeModalWidget());
      if (!Fiche || Vue.Ouverte) return;
      Vue.Ouverte = true;
      Vue.Titre = Fiche->GetCaption();
      const TFrameConfigAdminWindows& Page = Fiche->Page();
      Vue.Onglets = {Page.OngletReservations().GetTabVisible(), Page.OngletLiaisons().GetTabVisible(),
                     Page.OngletServices().GetTabVisible()};
      Fiche->Close();
    });
    Minuterie.start(20);
    IRef<IAfficheurConfigAdminWindows>(Creer<TAfficheurConfigAdminWindows>())->AfficherConfigAdminWindows(AParam);
    if (AModificateurs != Qt::NoModifier) QTest::keyRelease(&Clavier, Qt::Key_Shift, Qt::NoModifier);
    return Vue;
  }

  TEnvironnementPrive Environnement;
  TJournalMessages Messages;
};

}  // namespace

TEST_F(AfficherConfigAdminWindowsEssai, OngletsSelonLaDemandeEtLesTouches) {
  // The HTTP tabs need the helper, which a machine without it cannot have.
  const bool AvecAide = TAppelAideAdmin().Disponible();
  struct Cas {
    const char* Nom;
    TypeAffichagesConfigAdminWindows Affichages;
    Qt::KeyboardModifiers Touches;
    bool Ouverte;
    QList<bool> Onglets;
  };
  const Cas LCas[] = {
      {"services", {cawServices}, Qt::NoModifier, true, {false, false, true}},
      {"Ctrl seul", {}, Qt::ControlModifier, false, {}},
      {"Shift et Ctrl", {}, Qt::ShiftModifier | Qt::ControlModifier, true, {AvecAide, AvecAide, true}},
      {"aucun onglet", {}, Qt::NoModifier, false, {}},
  };
  for (const Cas& C : LCas) {
    SCOPED_TRACE(C.Nom);
    TypeParamConfigAdminWindows Param;
    Param.Affichages = C.Affichages;
    Param.Titre = u"Administration"_s;
    const TFenetreVue Vue = Afficher(Param, C.Touches);
    EXPECT_EQ(Vue.Ouverte, C.Ouverte);
    EXPECT_EQ(Vue.Titre, C.Ouverte ? u"Administration"_s : QString());
    EXPECT_EQ(Vue.Onglets, C.Onglets);
  }
}
