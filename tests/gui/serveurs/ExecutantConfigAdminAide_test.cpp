// The carrier of machine-administration requests with stand-ins of the helper started by a shell: the
// console's loop goes on while the helper runs, behind the wait window, whose "&Interrompre" stops a helper
// that polkit would still hold; what the helper answers is shown in its own words.
#include "gui/serveurs/ExecutantConfigAdminAide.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvMerePatience.h"
#include "support/BoucleApplicationEssai.h"
#include "support/MessagesEssai.h"
#include "vcl/controles/Screen.h"

#include <QTimer>

namespace {

class ExecutantConfigAdminAide : public TEssaiBoucleApplication {
protected:
  static IRef<IExecutantConfigAdminWindows> Executant(const String& AScript) {
    return IRef<IExecutantConfigAdminWindows>(
        Creer<TExecutantConfigAdminAide>(TAppelAideAdmin({u"/bin/sh"_s, u"-c"_s, AScript})));
  }
  static TZvMerePatience* FenetreAideAdmin() {
    for (Integer I = 0; I < Screen().CustomFormCount(); ++I)
      if (auto* const Fenetre = dynamic_cast<TZvMerePatience*>(Screen().CustomForms(I));
          Fenetre && Fenetre->GetVisible())
        return Fenetre;
    return nullptr;
  }

  TJournalMessages FMessages;
};

}  // namespace

// A refusal comes back in the helper's words. A helper that waits, as pkexec while polkit asks for a password:
// the wait window shows with its button while the loop serves the test's timer, and "&Interrompre" stops it.
TEST_F(ExecutantConfigAdminAide, AttenteEtInterruption) {
  Executant(u"cat > /dev/null; echo 'Refusé : action inconnue' >&2; exit 1"_s)->AfficherConfigAdminWindows({});
  EXPECT_EQ(FMessages.Journal,
            QStringList{u"La modification de la machine n'a pas été faite : Refusé : action inconnue | "_s});
  FMessages.Journal.clear();

  QString Titre;
  bool Bouton = false;
  QTimer Pilote;
  QObject::connect(&Pilote, &QTimer::timeout, [&] {
    TZvMerePatience* const Fenetre = FenetreAideAdmin();
    if (!Fenetre) return;
    Pilote.stop();
    Titre = Fenetre->LabelTitre().GetCaption();
    Bouton = Fenetre->BoutonInterrompre().isVisibleTo(Fenetre);
    Fenetre->BoutonInterrompre().Click();
  });
  Pilote.start(10);
  Executant(u"cat > /dev/null; exec sleep 60"_s)->AfficherConfigAdminWindows({});
  EXPECT_EQ(Titre, u"Modification de la machine en cours..."_s);
  EXPECT_TRUE(Bouton);
  EXPECT_EQ(FMessages.Journal, QStringList{u"La modification de la machine n'a pas été faite : Demande interrompue sur "
                                           u"demande de l'utilisateur. | "_s});
  EXPECT_EQ(FenetreAideAdmin(), nullptr);
}
