// The windows of the administered servers, driven as the user would: the labels dialog reached through the
// servers' dialogs interface, and the UDP search settings with their checks on leaving a field.

#include "gui/serveurs/DialoguesServeurFenetres.h"
#include "gui/serveurs/FicheParametrageRechercheUDP.h"
#include "gui/serveurs/FicheSaisieLibellesServeurAdministre.h"

#include "communication/adresses/AdressesIp.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"

#include "support/BoucleApplicationEssai.h"
#include "support/ModaleEssai.h"
#include "support/MessagesEssai.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace {

// Goes through key events on the inner editor instead of setting the text, so the field reacts as
// it would to a user. Selecting everything first makes the first key overwrite the old content.
void Remplacer(TWinControl& AEdit, const QString& ATexte) {
  Editeur(AEdit)->selectAll();
  // Typing an empty string would send no key and leave the old text in place, so clearing the
  // field takes a Delete on the selection.
  if (ATexte.isEmpty())
    EnvoyerTouche(Editeur(AEdit), Qt::Key_Delete);
  else
    Taper(Editeur(AEdit), ATexte);
}

// Keeps the messages shown during a test, so that a test can check both which ones came up and
// that no other did.
class FichesServeur : public TEssaiBoucleApplication {
protected:
  TJournalMessages FMessages;
};

TEST_F(FichesServeur, LibellesValidesSeulementAvecUnNom) {
  const IRef<IDialoguesServeur> Dialogues(Creer<TDialoguesServeurFenetres>());
  String Titre;
  // Both flags start at the opposite of what is expected below, so the test also fails if the
  // actions on the window never run.
  bool ValiderAvecNom = false, ValiderSansNom = true;
  // Has to be registered before the dialog is opened: SaisirLibelles returns only once the window
  // has closed, so these actions run inside that call. The locals captured by reference outlive
  // it.
  QuandModaleOuverte<TFicheSaisieLibellesServeurAdministre>([&](TFicheSaisieLibellesServeurAdministre& AFiche) {
    Titre = AFiche.GetCaption();
    ValiderAvecNom = AFiche.BtnValider().GetEnabled();
    Remplacer(AFiche.EditNom(), String());
    ValiderSansNom = AFiche.BtnValider().GetEnabled();
    // The click on the button without a name must have no effect; the window has to stay open for
    // the steps that follow.
    Cliquer(AFiche.BtnValider());
    EXPECT_TRUE(AFiche.isVisible()) << "validé sans nom";
    // The name field is empty at this point, so what is typed becomes the whole name.
    Taper(Editeur(AFiche.EditNom()), u"Relais CDI"_s);
    Remplacer(AFiche.EditDescription(), u"   "_s);
    Cliquer(AFiche.BtnValider());
  });
  // The name must not be empty here, since the button's state is first read before anything is
  // typed.
  String Nom = u"Relais"_s, Descriptif = u"Salle B"_s;
  EXPECT_TRUE(Dialogues->SaisirLibelles(Nom, Descriptif));
  EXPECT_EQ(Titre, u"Saisie des libellés du serveur"_s);
  EXPECT_TRUE(ValiderAvecNom);
  EXPECT_FALSE(ValiderSansNom);
  EXPECT_EQ(Nom, u"Relais CDI"_s);
  // A blank description is accepted as typed.
  EXPECT_EQ(Descriptif, u"   "_s);

  // The name is edited before cancelling, so an edit leaking to the caller would show as something
  // other than "Relais CDI".
  QuandModaleOuverte<TFicheSaisieLibellesServeurAdministre>([](TFicheSaisieLibellesServeurAdministre& AFiche) {
    Taper(Editeur(AFiche.EditNom()), u" bis"_s);
    Cliquer(AFiche.BtnAnnuler());
  });
  EXPECT_FALSE(Dialogues->SaisirLibelles(Nom, Descriptif));
  EXPECT_EQ(Nom, u"Relais CDI"_s);
}

class ParametrageRechercheUDP : public FichesServeur {
protected:
  const TypeParametresRechercheUDPClient Defauts = TypeParametresRechercheUDPClient::Create(55200);
};

// A group out of its range, or not an address, keeps the focus with the range's message; a good one passes;
// the values typed come back on "Valider".
TEST_F(ParametrageRechercheUDP, GroupesVerifiesEnSortant) {
  TypeParametresRechercheUDPClient Parametres = Defauts;
  bool FocusGarde = false;
  QuandModaleOuverte<TFicheParametrageRechercheUDP>([&](TFicheParametrageRechercheUDP& AFiche) {
    EXPECT_EQ(AFiche.EditPort().GetText(), u"55200"_s);
    EXPECT_EQ(AFiche.EditGroupeIPv4().GetText(), u"239.192.0.48"_s);
    EXPECT_EQ(AFiche.EditGroupeIPv6().GetText(), u"ff88::30"_s);
    AFiche.EditGroupeIPv4().SetFocus();
    // One step above the IPv4 range, which ends at 239.255.255.255.
    Remplacer(AFiche.EditGroupeIPv4(), u"240.0.0.1"_s);
    AFiche.EditGroupeIPv6().SetFocus();
    // Read before the next replacement: the move to the IPv6 field must have been refused and the
    // focus still be on the rejected group.
    FocusGarde = AFiche.EditGroupeIPv4().Focused();
    Remplacer(AFiche.EditGroupeIPv4(), u"230.0.0.1"_s);
    AFiche.EditGroupeIPv6().SetFocus();
    Remplacer(AFiche.EditGroupeIPv6(), u"fe80::1"_s);
    AFiche.EditPort().SetFocus();
    // The move to the port was refused because fe80::1 lies below ff00::, so the correction goes
    // into the same field.
    Remplacer(AFiche.EditGroupeIPv6(), u"ff02::7"_s);
    AFiche.EditPort().SetFocus();
    Remplacer(AFiche.EditPort(), u"49300"_s);
    Cliquer(AFiche.BtnValider());
  });
  EXPECT_TRUE(TFicheParametrageRechercheUDP::Parametrer(Parametres, Defauts));
  EXPECT_TRUE(FocusGarde);
  EXPECT_EQ(FMessages.Journal,
            (QStringList{u"L'adresse du groupe multicast doit être dans la plage d'adresses IP 224.0.0.0 - "
                         "239.255.255.255. | "_s,
                         u"L'adresse du groupe multicast doit être dans la plage d'adresses IP ff00:: - "
                         "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff. | "_s}));
  EXPECT_EQ(Parametres.PortUDP, 49300);
  EXPECT_EQ(Parametres.AdresseMulticastIPv4, ChaineEnAdresseIp(u"230.0.0.1"_s));
  EXPECT_EQ(Parametres.AdresseMulticastIPv6, ChaineEnAdresseIp(u"ff02::7"_s));
}

// Leaving a wrong field for "Annuler" checks nothing and keeps the caller's values; "Réinitialiser" puts the
// defaults back without checking the group being left; a port that does not read keeps the window open.
TEST_F(ParametrageRechercheUDP, AnnulerEtReinitialiser) {
  // Port 8000 differs from the default 55200, so values kept on cancel cannot be confused with the
  // defaults.
  TypeParametresRechercheUDPClient Parametres = TypeParametresRechercheUDPClient::Create(8000);
  const TypeParametresRechercheUDPClient Avant = Parametres;
  QuandModaleOuverte<TFicheParametrageRechercheUDP>([](TFicheParametrageRechercheUDP& AFiche) {
    AFiche.EditGroupeIPv4().SetFocus();
    Remplacer(AFiche.EditGroupeIPv4(), u"pas une adresse"_s);
    Cliquer(AFiche.BtnAnnuler());
  });
  EXPECT_FALSE(TFicheParametrageRechercheUDP::Parametrer(Parametres, Defauts));
  EXPECT_EQ(Parametres, Avant);
  EXPECT_TRUE(FMessages.Journal.isEmpty()) << FMessages.Journal.join(u'\n').toStdString();

  bool PortFocalise = false, OuverteApresPortVide = false;
  QuandModaleOuverte<TFicheParametrageRechercheUDP>([&](TFicheParametrageRechercheUDP& AFiche) {
    AFiche.EditGroupeIPv6().SetFocus();
    // Three numbers do not make an address, so checking this field on leaving it would add a
    // message to the journal.
    Remplacer(AFiche.EditGroupeIPv6(), u"1.2.3"_s);
    Cliquer(AFiche.BtnReinitialiser());
    PortFocalise = AFiche.EditPort().Focused();
    Remplacer(AFiche.EditPort(), String());
    Cliquer(AFiche.BtnValider());
    // Validating with an empty port must neither hide the window nor set a result; otherwise the
    // next entry would have no window to go to.
    OuverteApresPortVide = AFiche.isVisible() && AFiche.GetModalResult() == mrNone;
    Taper(Editeur(AFiche.EditPort()), u"55201"_s);
    Cliquer(AFiche.BtnValider());
  });
  EXPECT_TRUE(TFicheParametrageRechercheUDP::Parametrer(Parametres, Defauts));
  EXPECT_TRUE(PortFocalise);
  EXPECT_TRUE(OuverteApresPortVide);
  // The journal covers both windows of this test: nothing from the cancelled one, nothing for
  // "1.2.3", and one message for the empty port.
  EXPECT_EQ(FMessages.Journal.size(), 1) << FMessages.Journal.join(u'\n').toStdString();
  // 55201 is neither the starting 8000 nor the default 55200, so it can only come from what was
  // typed after the reset.
  EXPECT_EQ(Parametres.PortUDP, 55201);
  EXPECT_EQ(Parametres.AdresseMulticastIPv4, Defauts.AdresseMulticastIPv4);
  EXPECT_EQ(Parametres.AdresseMulticastIPv6, Defauts.AdresseMulticastIPv6);
}

}  // namespace
