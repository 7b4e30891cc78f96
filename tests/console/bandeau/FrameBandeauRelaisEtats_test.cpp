// The relay banner: its texts for each relay state, and in the main window over a relay out of reach.

#include "console/bandeau/FrameBandeauRelais.h"

#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "gui/authentification/VerrouillageAdminAS.h"
#include "application/IdentiteApplication.h"
#include "controles/controles/ZvBoutonElevation.h"
#include "controles/controles/ZvLabel.h"
#include "graphisme/fondation/GestionSkin.h"
#include "controles/graphes/ZvGaugeInfinie.h"
#include "securite/droits/Administrateur.h"
#include "serveurs/relais/GestionServeurAdministreRelaisKiv.h"
#include "serveurs/serveur/FabriqueConnecteurs.h"
#include "support/MenusEssai.h"
#include "support/ServeursDistantsEssai.h"

// Checks the relay banner at three depths: the function that picks its texts, the banner a main
// window creates over a remote server, and a banner built alone over a relay of this machine. The
// table test needs no window, since the texts follow from the state, the connection information
// and the service conditions alone. The other two share a fixture that supplies the services and a
// server set, and read captions, visibility and menus back from the banner. In the window, the
// banner is looked up once the window is shown and the deferred work has run.
TEST(TextesBandeauRelais, ChaqueEtatDuRelais) {
  const TypeInfosEtatConnexionServeur Actif{true, false, false, u"Base"_s, false, {}};
  const TypeInfosEtatConnexionServeur Reconnexion{false, false, true, u"Base"_s, false, {}};
  const TypeInfosEtatConnexionServeur Connecte{true, true, false, u"Base"_s, true, u"B"_s};
  struct Cas {
    Byte Etat;
    TypeInfosEtatConnexionServeur Infos;
    TypeConditionsEnService Conditions;
    QStringList Attendu;
  };
  // Each row expects the state, base name and connection texts, in that order. State 9 falls back
  // to the same texts as the unknown state. While connecting, only the information differs between
  // the two rows, and it decides the third text. Once connected, the conditions choose the state
  // text but the base name stays: {true, true, false} gives "Relais arrêté", {true, false, true}
  // gives "Relais déconnecté".
  const Cas LCas[] = {
      {EtatRelaisInconnu, Connecte, {}, {u"Relais éteint"_s, {}, {}}},
      {9, Connecte, {}, {u"Relais éteint"_s, {}, {}}},
      {EtatRelaisDeconnecte, Connecte, {}, {u"Relais déconnecté"_s, {}, {}}},
      {EtatRelaisConnexion, Actif, {}, {u"Relais déconnecté"_s, {}, u"Connexion en cours ..."_s}},
      {EtatRelaisConnexion, Reconnexion, {}, {u"Relais déconnecté"_s, {}, u"Serveur inaccessible"_s}},
      {EtatRelaisConnecte, Connecte, {true, true, true}, {u"Relais en service"_s, u"Base"_s, {}}},
      {EtatRelaisConnecte, Connecte, {true, true, false}, {u"Relais arrêté"_s, u"Base"_s, {}}},
      {EtatRelaisConnecte, Connecte, {true, false, true}, {u"Relais déconnecté"_s, u"Base"_s, {}}},
  };
  for (const Cas& C : LCas) {
    const TypeTextesBandeauRelais Textes = TextesBandeauRelais(C.Etat, C.Infos, C.Conditions);
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments; the cast prints the state as a number when a row fails.
    EXPECT_EQ((QStringList{Textes.Etat, Textes.NomBase, Textes.Connexion}), C.Attendu) << int(C.Etat);
  }
}

namespace {

class FrameBandeauRelaisEssai : public TEssaiServeursDistants {
protected:
  // The window goes first, as it was given the lock and the fixture's services; the base class
  // tears those services down last.
  void TearDown() override {
    Fenetre = {};
    Verrouillage = nullptr;
    TEssaiServeursDistants::TearDown();
  }

  IRef<TVerrouillageAdminAS> Verrouillage;
  TPossede<TFormePrincipaleAdminServeur> Fenetre;
};

}  // namespace

// Out of reach: "Relais éteint", no gauge; the button waits for the Windows-service action; "Fichier" gets the
// connection disabled before "Quitter", and no stop: a remote relay is not this machine's to stop.
TEST_F(FrameBandeauRelaisEssai, UnRelaisHorsDAtteinteEstEteint) {
  CreerServeurs({u"Alpha"_s});
  Verrouillage = ::Creer<TVerrouillageAdminAS>(Gestion, Persistance, nullptr);
  Fenetre = TPossede<TFormePrincipaleAdminServeur>(new TFormePrincipaleAdminServeur(nullptr));
  // Services, then the banner's factory, are set before the window is shown, so that the banner
  // found below comes from that factory.
  Fenetre->ConfigurerServices(Differe, IRef<IVerrouillageAdministrationAuthentification>(Verrouillage), Gestion,
                              IRef<IGestionSkin>(::Creer<TGestionSkin>()), Information);
  Fenetre->ConfigurerPersonnalisation(
      false, TypePersonnalisationAffichage{},
      IRef<IInstanciateurFrameAdminServeur>(::Creer<TInstanciateurFrameBandeauRelais>()));
  Fenetre->Show();
  ExecuterTraitements();
  auto* const Bandeau = dynamic_cast<TFrameBandeauRelais*>(Fenetre->GetFrameBandeau());
  // A null here means no banner or one of another type; stopping the test avoids dereferencing it
  // below.
  ASSERT_NE(Bandeau, nullptr);
  EXPECT_EQ(Bandeau->GetLabelEtat()->GetCaption(), u"Relais éteint"_s);
  EXPECT_FALSE(Bandeau->GetJauge()->GetVisible());
  EXPECT_FALSE(Bandeau->GetLabelCnxEnCours()->GetVisible());
  EXPECT_FALSE(Bandeau->GetBoutonAction()->GetVisible());
  EXPECT_EQ(Bandeau->Height(), HauteurBandeauRelais);
  EXPECT_EQ(Bandeau->GetActionArreter()->GetCaption(), u"Arrêter l'application Relais Kiv"_s);
  EXPECT_FALSE(Bandeau->GetActionArreter()->GetVisible());
  EXPECT_EQ(Bandeau->GetActionConnexion()->GetCaption(), u"Se connecter"_s);
  EXPECT_FALSE(Bandeau->GetActionConnexion()->GetEnabled());
  // Out of reach, the about box tells the console's own information.
  EXPECT_EQ(Bandeau->GetInformationAPropos().Get(), Information.Get());
  // The stop action has no place in this text because it is hidden, while the connection is listed
  // although disabled.
  EXPECT_EQ(TexteMenu(Fenetre->GetMenu()->Items()->Items(0)), u"Se connecter - Quitter"_s);
}

// A relay of this machine out of reach: the button offers its system service, with the shield when the console
// is not elevated, and "Fichier" gets the service between the stop, hidden until the relay is reached, and the
// connection.
TEST_F(FrameBandeauRelaisEssai, UnRelaisLocalEteintOffreSonServiceWindows) {
  const IRef<IInstanciateurGestionServeurAdministre> Instanciateur =
      ::Creer<TInstanciateurGestionServeurAdministreRelaisKiv>(Attente, CreerIdentiteApplication(*Information), Differe,
                                                               Information);
  // Declared before the banner, hence destroyed after it: the banner is assigned a plain pointer
  // to this relay.
  const TPossede<TGestionServeurAdministreSignale> Serveur = Instanciateur->CreerGestionServeur(
      ::Creer<TFabriqueConnecteursClientsTubesNommes>(u"\\\\.\\pipe\\essai\\bandeau"_s),
      u"{0C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F5}"_s);
  Serveur->ActiverConnecteur();
  auto* const Relais = dynamic_cast<TGestionServeurAdministreRelais*>(Serveur.Get());
  ASSERT_NE(Relais, nullptr);
  const TPossede<TFrameBandeauRelais> Bandeau(new TFrameBandeauRelais(nullptr, nullptr, clWhite));
  // The relay is assigned before the menus are built, so that the service action and the captions
  // read below are those of this relay.
  Bandeau->AffecterEntite(Relais);
  const std::vector<TypeInfosMenus> Menus = Bandeau->ConstruireMenus();
  EXPECT_EQ(Bandeau->GetLabelEtat()->GetCaption(), u"Relais éteint"_s);
  TZvBoutonElevation* const Bouton = Bandeau->GetBoutonAction();
  EXPECT_TRUE(Bouton->GetVisible());
  EXPECT_TRUE(Bouton->GetEnabled());
  EXPECT_EQ(Bouton->GetCaption(), u"Installer le service Windows du relais"_s);
  // The expected value is computed from the account running the test, so the check holds whether
  // or not it is an administrator.
  EXPECT_EQ(Bouton->GetElevationRequired(), !EstMembreAdministrateurs());
  ASSERT_EQ(Menus.size(), 1u);
  ASSERT_EQ(Menus[0].Actions.size(), 3u);
  // Index 1 is the middle of the three actions; the size check above makes this access valid.
  EXPECT_EQ(Menus[0].Actions[1].Action, Bandeau->GetActionServiceWindows());
  EXPECT_TRUE(Menus[0].Actions[1].Options.Contient(TypeOptionFabricationMenus::OFM_Elevation));
  EXPECT_EQ(Bandeau->GetActionServiceWindows()->GetGroupIndex(), 41);
  EXPECT_FALSE(Bandeau->GetActionArreter()->GetVisible());
}
