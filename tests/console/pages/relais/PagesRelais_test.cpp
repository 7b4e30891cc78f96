// The relay's pages against the stand-in relay in its own process: each page reads the relay, sends a change,
// and shows what the relay then answers; the relay's refusals and missing services are shown, never a crash.

#include "console/pages/relais/PagesRelaisEssai.h"

#include "console/adressesip/FicheAjoutePlageIP.h"
#include "console/affichage/AffichageAS.h"
#include "console/pages/relais/FrameASChoixServeur.h"
#include "console/pages/relais/FrameAdministrationADistance.h"
#include "console/pages/relais/FrameConfigMajAS.h"
#include "console/pages/relais/FrameParametresPublicationRelais.h"
#include "console/pages/relais/FrameUtilisateursConnectesAS.h"
#include "console/pages/relais/PagesRelais.h"
#include "gui/serveurs/Frame_ConnexionServeurAvecDecouverte.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/fenetres/ZvCheckBoxGroupBox.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "serveurs/declarations/GestionColonneApplicationORX.h"
#include "controles/menus/ZvPopupMenu.h"
#include "vcl/formes/Forms.h"

#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/ScenarioSaisieEssai.h"
#include "support/SourisEssai.h"

namespace {

const String EtatDeBase = uR"({"ClientsConnectes": 2,
  "Communication": {"NomMachineAvecDomaine": "relais.lycee.fr", "PortTCP": 8193, "ActiverUDP": true,
                    "PortUDP": 55200, "ActifTcp": true},
  "ServeurDonnees": {"AdresseIp": "127.0.0.1", "PortTcp": 8194, "NomBase": "Base"},
  "AdministrationDistance": {"Activer": true, "PortTCP": 8195, "Message": "Réseau du lycée",
                             "BlocsIpAutorises": ["192.168.10.0/24", "fd00::/8"]},
  "MiseAJour": {"Options": 1, "HeureMaj": 150, "Connecte": true, "MeilleureVersion": "2024.1.0.5",
                "DerniereVersion": "2024.1.2.0"})"_s;

class PagesRelais : public TEssaiPagesRelais {
protected:
  void SetUp() override {
    TEssaiPagesRelais::SetUp();
    Hote = TPossede<TForm>(new TForm(nullptr));
  }
  void TearDown() override {
    Hote = {};
    TEssaiPagesRelais::TearDown();
  }

  // The stand-in with the base state, then AEntrees (",\n"-joined JSON members) added; the relay's server
  // object connected and logged in, its managers fetched.
  void Demarrer(const String& AEntrees = String(), TypeVoie AVoie = TypeVoie::Tcp) {
    DemarrerRelais((EtatDeBase + (AEntrees.isEmpty() ? String() : u",\n"_s + AEntrees) + u"}"_s).toUtf8(),
                   u"\\\\.\\pipe\\essai\\pages-relais"_s, AVoie);
    Actualiser();
  }
  // A full refresh pass: the managers fetch, then the pages show.
  void Actualiser() { Serveur->GetServiceActualisation().Actualiser(true); }

  // The host shown, as the in-place entries need.
  void MontrerHote() {
    Hote->SetBounds(0, 0, 900, 600);
    Hote->Show();
  }
  // The user's steps, one per in-place entry that opens over AChamp or a neighbour: the text typed over the one
  // shown (an empty text keeps it) then Return, or without a text a click elsewhere.
  static std::vector<TScenarioSaisiesEssai::TEtape> Frappes(TControl& AChamp, QWidget& AAilleurs,
                                                            const QList<std::optional<String>>& AFrappes) {
    std::vector<TScenarioSaisiesEssai::TEtape> Etapes;
    for (const std::optional<String>& Frappe : AFrappes)
      Etapes.push_back([&AChamp, &AAilleurs, Frappe] {
        if (!Frappe) {
          EnvoyerSouris(&AAilleurs, QEvent::MouseButtonPress, QPoint(2, 2));
          return;
        }
        // Over the field clicked, or over the next one that the first entry opens.
        QLineEdit* Editeur = EditeurSaisieOuverte(AChamp);
        for (QObject* const Voisin : AChamp.parent()->children())
          if (!Editeur) Editeur = EditeurSaisieOuverte(*Voisin);
        ASSERT_NE(Editeur, nullptr);
        if (!Frappe->isEmpty()) {
          Editeur->selectAll();
          Taper(Editeur, *Frappe);
        }
        EnvoyerTouche(Editeur, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
      });
    return Etapes;
  }
  // A click on AChamp, then the steps of AFrappes in the entries it opens; the boxes shown meanwhile, the page's
  // first.
  QStringList Saisir(TControl& AChamp, const QList<std::optional<String>>& AFrappes) {
    const TJournalMessages Boites;
    Dialogues->Affiches.clear();
    TScenarioSaisiesEssai Utilisateur;
    Utilisateur.Jouer(Frappes(AChamp, *Hote, AFrappes));
    Cliquer(AChamp);
    EXPECT_TRUE(Utilisateur.Joue());
    return Dialogues->Affiches + Boites.Journal;
  }

  TPossede<TForm> Hote;
};

// The instantiator's page, made as the console makes it.
template <class I, class... A>
TControl* CreerPage(TForm& AHote, A&&... AArguments) {
  return IRef<IInstanciateurFrameAS>(::Creer<I>(std::forward<A>(AArguments)...))->CreerFrame(&AHote);
}

template <class T>
T* Page(TForm& AHote, TControl* AFrame) {
  auto* const LPage = dynamic_cast<T*>(AFrame);
  if (LPage) LPage->SetParent(&AHote);
  return LPage;
}

// The identifiers of the tabs of a collection, in order.
QStringList Identifiants(const TCollectionAffichage& APages) {
  QStringList Liste;
  for (Integer I = 0; I < APages.Nombre(); ++I)
    Liste << APages.Items(I)->GetIdentifiant();
  return Liste;
}

}  // namespace

// A relay reached over TCP has no remote-administration tab; one of this machine has. The connected users and
// the publication are closed while the relay is off its data server.
TEST_F(PagesRelais, OngletsDuRelaisDistantEtLocal) {
  for (const TypeVoie Voie : {TypeVoie::Tcp, TypeVoie::Tube}) {
    SCOPED_TRACE(Voie == TypeVoie::Tcp ? "Tcp" : "Tube");
    Demarrer(String(), Voie);
    const TPossede<TCollectionAffichage> Pages(CreerPagesRelais(Serveur.Get()));
    QStringList Attendus{u"CHOIXSERVEUR"_s,        u"UTILISATEURSCONNECTES"_s,
                         u"PARAMETRESCONNEXION"_s, u"PARAMETRESSECURITE"_s,
                         u"MISEAJOUR"_s,           u"JOURNALADMIN"_s};
    if (Voie == TypeVoie::Tube) Attendus << u"ADMINISTRATIONDISTANCE"_s;
    EXPECT_EQ(Identifiants(*Pages), Attendus);
    ASSERT_EQ(Serveur->GetEtatGenre(), EtatRelaisDeconnecte);
    for (const auto& [Identifiant, Accessible] :
         {std::pair{u"CHOIXSERVEUR"_s, true}, std::pair{u"UTILISATEURSCONNECTES"_s, false},
          std::pair{u"PARAMETRESCONNEXION"_s, false}, std::pair{u"PARAMETRESSECURITE"_s, false},
          std::pair{u"JOURNALADMIN"_s, true}}) {
      TObjetAffichage* const Onglet = Pages->GetItemFromID(Identifiant);
      TypeAccesObjetAffichage Acces;
      if (Onglet->OnUpdate) Onglet->OnUpdate(nullptr, Onglet, Acces);
      EXPECT_EQ(Acces.Accessible, Accessible) << Identifiant.toStdString();
      EXPECT_TRUE(Acces.Visible);
    }
    Hote = TPossede<TForm>(new TForm(nullptr));
    Serveur = nullptr;
    Relais.reset();
  }
}

// The data server's address and port are read, changed and read again; while the relay is connected to its
// data server only the connection button acts.
TEST_F(PagesRelais, ChoixServeurLitChangeEtRelit) {
  Demarrer();
  auto* const Choix = Page<TFrameASChoixServeurDonnees>(
      *Hote, CreerPage<TInstanciateurChoixServeurAS>(*Hote, Serveur.Get(), TypeCriteresChoixServeur{3, 0, 4}));
  ASSERT_NE(Choix, nullptr);
  EXPECT_EQ(Choix->FrameConnexion().EditAdresseIP().GetCaption(), u"127.0.0.1"_s);
  EXPECT_EQ(Choix->FrameConnexion().GetPort(), 8194);
  EXPECT_TRUE(Choix->FrameConnexion().EditAdresseIP().GetEnabled());
  EXPECT_EQ(Choix->BtnDeconnecter().GetCaption(), u"Se connecter"_s);

  Choix->SurChangementAdresse(u"serveur.lycee.fr"_s);
  Choix->SurChangementPort(9100);
  Actualiser();
  EXPECT_EQ(Choix->FrameConnexion().EditAdresseIP().GetCaption(), u"serveur.lycee.fr"_s);
  EXPECT_EQ(Choix->FrameConnexion().GetPort(), 9100);

  Choix->BtnDeconnecter().Click();
  Actualiser();
  EXPECT_EQ(Serveur->GetEtatGenre(), EtatRelaisConnecte);
  EXPECT_FALSE(Choix->FrameConnexion().EditAdresseIP().GetEnabled());
  EXPECT_FALSE(Choix->FrameConnexion().EditPortTCP().GetEnabled());
  EXPECT_FALSE(Choix->FrameConnexion().BtnRechercheUDP().GetEnabled());
  EXPECT_EQ(Choix->BtnDeconnecter().GetCaption(), u"Se déconnecter"_s);
  EXPECT_TRUE(Dialogues->Affiches.isEmpty()) << Dialogues->Affiches.join(u'\n').toStdString();
}

// A refused port is shown, and the page shows the relay's own value after the next pass.
TEST_F(PagesRelais, ChoixServeurRefusAffiche) {
  Demarrer(uR"("Defaillances": {"Echecs": ["SetPortTcpServeur"]})"_s);
  auto* const Choix = Page<TFrameASChoixServeurDonnees>(
      *Hote, CreerPage<TInstanciateurChoixServeurAS>(*Hote, Serveur.Get(), TypeCriteresChoixServeur{3, 0, 4}));
  Choix->SurChangementPort(9100);
  Actualiser();
  EXPECT_EQ(Dialogues->Affiches, QStringList{u"Échec de SetPortTcpServeur demandé au relais d'essai."_s});
  EXPECT_EQ(Choix->FrameConnexion().GetPort(), 8194);
}

const String PortReserve80 = u"80 est un numéro de port TCP réservé. Il est possible que cela pose des problèmes de "
                             u"compatibilité avec d'autres applications. | "_s;

// The address and the port are typed under their labels: the address keeps at most 100 characters and opens the
// port entry, which takes a service name.
TEST_F(PagesRelais, ChoixServeurSaisiesSousLeursLibelles) {
  Demarrer();
  const TAttenteFenetres Fenetres;
  MontrerHote();
  auto* const Choix = Page<TFrameASChoixServeurDonnees>(
      *Hote, CreerPage<TInstanciateurChoixServeurAS>(*Hote, Serveur.Get(), TypeCriteresChoixServeur{3, 0, 4}));
  TFrame_ConnexionServeurAvecDecouverte& Cadre = Choix->FrameConnexion();
  EXPECT_EQ(Cadre.LabelAdresseIP().GetCaption(), u"Adresse IP ou nom de domaine"_s);
  EXPECT_EQ(Cadre.LabelPortTCP().GetCaption(), u"Port TCP"_s);
  EXPECT_LE(Cadre.LabelAdresseIP().Top() + Cadre.LabelAdresseIP().Height(), Cadre.EditAdresseIP().Top());
  EXPECT_EQ(Cadre.LabelPortTCP().Left(), Cadre.EditPortTCP().Left());

  EXPECT_EQ(Saisir(Cadre.EditAdresseIP(), {u"serveur.lycee.fr"_s, u"http"_s}), QStringList{PortReserve80});
  Actualiser();
  EXPECT_EQ(Cadre.EditAdresseIP().GetCaption(), u"serveur.lycee.fr"_s);
  EXPECT_EQ(Cadre.GetPort(), 80);

  const String Longue(120, u'a');
  EXPECT_TRUE(Saisir(Cadre.EditAdresseIP(), {Longue, u"8194"_s}).isEmpty());
  Actualiser();
  EXPECT_EQ(Cadre.EditAdresseIP().GetCaption(), Longue.left(100));
}

// A port is typed as a number or a service name. The choice page sends it only when it differs from the one shown;
// the publication and remote-administration pages send it even unchanged, also when the entry is left by a click
// elsewhere. A port that does not read is refused before anything is sent. The relay refuses every port, so that
// each sending shows.
TEST_F(PagesRelais, PortSaisiNombreOuService) {
  Demarrer(uR"("Defaillances": {"Echecs": ["SetPortTcpServeur", "SetPortUDP", "SetParametresAdministration"]})"_s);
  const TAttenteFenetres Fenetres;
  MontrerHote();
  struct Ecran {
    const char* Nom;
    std::function<TZvPanelEdit&()> Champ;
    String Refus;
    bool InchangeEnvoye;
  };
  auto* const Choix = Page<TFrameASChoixServeurDonnees>(
      *Hote, CreerPage<TInstanciateurChoixServeurAS>(*Hote, Serveur.Get(), TypeCriteresChoixServeur{3, 0, 4}));
  auto* const Publication = Page<TFrameParametresPublicationRelais>(
      *Hote, CreerPage<TInstanciateurFrameParametresPublicationRelais>(*Hote, Serveur.Get()));
  auto* const Distance = Page<TFrameAdministrationADistance>(
      *Hote, CreerPage<TInstanciateurFrameAdministrationADistance>(*Hote, Serveur.Get()));
  const Ecran Ecrans[] = {
      {"choix", [&]() -> TZvPanelEdit& { return Choix->FrameConnexion().EditPortTCP(); },
       u"Échec de SetPortTcpServeur demandé au relais d'essai."_s, false},
      {"publication", [&]() -> TZvPanelEdit& { return Publication->PanelSaisiePortDEcouteUDP(); },
       u"Échec de SetPortUDP demandé au relais d'essai."_s, true},
      {"distance", [&]() -> TZvPanelEdit& { return Distance->PanelEditPort(); },
       u"Impossible d'activer l'administration à distance\nÉchec de SetParametresAdministration demandé au relais "
       u"d'essai."_s,
       true},
  };
  struct Cas {
    std::optional<String> Frappe;
    bool Envoye;
    QStringList Boites;
  };
  for (const Ecran& E : Ecrans) {
    SCOPED_TRACE(E.Nom);
    const Cas LCas[] = {
        {String(), E.InchangeEnvoye, {}},
        {std::nullopt, E.InchangeEnvoye, {}},
        {u"9100"_s, true, {}},
        {u"http"_s, true, {PortReserve80}},
        {u"pasunservice"_s,
         false,
         {u"Impossible de trouver le service pasunservice. Vérifier l'orthographe ou définir le service. | "_s}},
        {u"70000"_s, false, {u"70000 n'est pas un numéro de port valide. | "_s}},
    };
    for (const Cas& C : LCas) {
      SCOPED_TRACE(C.Frappe ? C.Frappe->toStdString() : "clic ailleurs");
      QStringList Attendues;
      if (C.Envoye) Attendues << E.Refus;
      Attendues << C.Boites;
      EXPECT_EQ(Saisir(E.Champ(), {C.Frappe}), Attendues);
    }
  }
}

// Each publication setting is sent and read back; a TCP change with clients connected asks first, and "no"
// leaves the relay as it was.
TEST_F(PagesRelais, PublicationLitChangeEtRelit) {
  Demarrer();
  auto* const Publication = Page<TFrameParametresPublicationRelais>(
      *Hote, CreerPage<TInstanciateurFrameParametresPublicationRelais>(*Hote, Serveur.Get()));
  ASSERT_NE(Publication, nullptr);
  EXPECT_EQ(Publication->EditNomAvecDomaine().GetText(), u"relais.lycee.fr"_s);
  EXPECT_EQ(Publication->PanelSaisiePortDEcouteTCP().GetCaption(), u"8193"_s);
  EXPECT_EQ(Publication->PanelSaisiePortDEcouteUDP().GetCaption(), u"55200"_s);
  EXPECT_FALSE(Publication->CbIPv6().GetEnabled());
  EXPECT_FALSE(Publication->BtnRetenterActivationTCP().GetVisible());

  Publication->EnvoyerPort(0, 55300);
  Publication->EnvoyerAdresseMulticast(u"239.1.2.3"_s);
  EXPECT_EQ(Publication->PanelSaisiePortDEcouteUDP().GetCaption(), u"55300"_s);
  EXPECT_EQ(Publication->EditAdresseMulticast().GetCaption(), u"239.1.2.3"_s);

  struct Cas {
    bool Oui;
    const char16_t* PortAttendu;
  };
  for (const Cas& C : {Cas{false, u"8193"}, Cas{true, u"8200"}}) {
    Dialogues->Questions.clear();
    Dialogues->Oui = {C.Oui};
    Publication->EnvoyerPort(1, 8200);
    ASSERT_EQ(Dialogues->Questions.size(), 1);
    EXPECT_TRUE(Dialogues->Questions[0].startsWith(
        u"Pour changer de port d'écoute, le relais doit désactiver puis se réactiver sur le nouveau port.\r\n"_s));
    EXPECT_EQ(Publication->PanelSaisiePortDEcouteTCP().GetCaption(), QString::fromUtf16(C.PortAttendu));
  }

  // UDP answer off: its fields are disabled and say why.
  Publication->EnvoyerActiverUDP(false);
  EXPECT_FALSE(Publication->GBConfigurationUDP().GetCBChecked());
  EXPECT_FALSE(Publication->PanelSaisiePortDEcouteUDP().GetEnabled());
  EXPECT_FALSE(Publication->EditAdresseMulticast().GetEnabled());
  EXPECT_EQ(Publication->PanelSaisiePortDEcouteUDP().GetHint(),
            u"Pour modifier la valeur, veuillez cocher \"Connexion par recherche automatique du relais\""_s);
  EXPECT_TRUE(Dialogues->Affiches.isEmpty()) << Dialogues->Affiches.join(u'\n').toStdString();
}

// The multicast entry: empty or unchanged sends nothing; a text that is no address shows why and sends nothing.
TEST_F(PagesRelais, PublicationAdresseMulticast) {
  Demarrer();
  auto* const Publication = Page<TFrameParametresPublicationRelais>(
      *Hote, CreerPage<TInstanciateurFrameParametresPublicationRelais>(*Hote, Serveur.Get()));
  Publication->EnvoyerAdresseMulticast(u"239.0.0.1"_s);
  for (const String& Texte : {String(), u"239.0.0.1"_s, u"  "_s}) {
    Publication->EnvoyerAdresseMulticast(Texte);
    EXPECT_TRUE(Dialogues->Affiches.isEmpty()) << Texte.toStdString();
  }
  Publication->EnvoyerAdresseMulticast(u"groupe"_s);
  EXPECT_EQ(Dialogues->Affiches, QStringList{u"\"groupe\" n'est pas une adresse IP valide."_s});
  Actualiser();
  EXPECT_EQ(Publication->EditAdresseMulticast().GetCaption(), u"239.0.0.1"_s);
}

// The relay's refusals and its activation errors show; the fields keep the relay's values.
TEST_F(PagesRelais, PublicationRefusEtErreursDActivation) {
  Demarrer(uR"("Defaillances": {"Echecs": ["SetPortUDP", "SetIPv6"]})"_s);
  auto* const Publication = Page<TFrameParametresPublicationRelais>(
      *Hote, CreerPage<TInstanciateurFrameParametresPublicationRelais>(*Hote, Serveur.Get()));
  Publication->EnvoyerPort(0, 55300);
  Publication->EnvoyerIPv6(true);
  EXPECT_EQ(Dialogues->Affiches, (QStringList{u"Échec de SetPortUDP demandé au relais d'essai."_s,
                                              u"Échec de SetIPv6 demandé au relais d'essai."_s}));
  EXPECT_EQ(Publication->PanelSaisiePortDEcouteUDP().GetCaption(), u"55200"_s);
  EXPECT_FALSE(Publication->CbIPv6().GetChecked());
}

// Remote administration: switched off, its fields are disabled; on without blocks, the page warns that nobody
// may connect; the defaults come back from the relay.
TEST_F(PagesRelais, AdministrationADistanceLitChangeEtRelit) {
  Demarrer();
  auto* const Distance = Page<TFrameAdministrationADistance>(
      *Hote, CreerPage<TInstanciateurFrameAdministrationADistance>(*Hote, Serveur.Get()));
  ASSERT_NE(Distance, nullptr);
  EXPECT_EQ(Distance->NomsBlocsIp(), (QStringList{u"192.168.10.0/24"_s, u"fd00::/8"_s}));
  EXPECT_EQ(Distance->PanelEditPort().GetCaption(), u"8195"_s);
  EXPECT_EQ(Distance->LabelErreurActivation().GetCaption(), u"Réseau du lycée"_s);

  Distance->ChangerActivation(false);
  EXPECT_FALSE(Distance->ChkAutoriser().GetChecked());
  EXPECT_FALSE(Distance->PanelEditPort().GetEnabled() || Distance->Liste().GetEnabled() ||
               Distance->BtnDefaut().GetEnabled());

  Distance->ChangerActivation(true);
  Distance->SupprimerBloc(1);
  Distance->SupprimerBloc(0);
  Actualiser();
  EXPECT_TRUE(Distance->NomsBlocsIp().isEmpty());
  EXPECT_TRUE(Distance->LabelAucuneAdresseDefinie().GetVisible());
  Distance->ChangerActivation(false);
  EXPECT_FALSE(Distance->LabelAucuneAdresseDefinie().GetVisible());

  Distance->ChangerPort(8300);
  Distance->RetablirDefaut();
  EXPECT_EQ(Distance->PanelEditPort().GetCaption(), String());
  EXPECT_FALSE(Distance->ChkAutoriser().GetChecked());
  EXPECT_TRUE(Dialogues->Affiches.isEmpty()) << Dialogues->Affiches.join(u'\n').toStdString();
}

// The creation row adds the blocks of a range, a data row replaces its block (a typed address alone is one
// address); both are merged with the others
// and sent; a cancelled dialog sends nothing.
TEST_F(PagesRelais, AdministrationADistanceAjouteEtModifieDesBlocs) {
  Demarrer();
  const TAttenteFenetres Fenetres;
  auto* const Distance = Page<TFrameAdministrationADistance>(
      *Hote, CreerPage<TInstanciateurFrameAdministrationADistance>(*Hote, Serveur.Get()));
  ASSERT_NE(Distance, nullptr);
  QuandModaleOuverte<TFicheAjoutePlageIP>([](TFicheAjoutePlageIP& AFiche) {
    AFiche.SetModePlage(true);
    AFiche.SaisirAdressePlage(u"10.0.0.0"_s, false);
    AFiche.SaisirAdressePlage(u"10.0.0.5"_s, true);
    AFiche.BtnValider().Click();
  });
  Distance->EditerBloc(-1);
  Actualiser();
  EXPECT_EQ(Distance->NomsBlocsIp(),
            (QStringList{u"10.0.0.0/30"_s, u"10.0.0.4/31"_s, u"192.168.10.0/24"_s, u"fd00::/8"_s}));

  QuandModaleOuverte<TFicheAjoutePlageIP>([](TFicheAjoutePlageIP& AFiche) {
    AFiche.SaisirAdresseBloc(u"192.168.20.0"_s);
    AFiche.BtnValider().Click();
  });
  Distance->EditerBloc(2);
  Actualiser();
  EXPECT_EQ(Distance->NomsBlocsIp(),
            (QStringList{u"10.0.0.0/30"_s, u"10.0.0.4/31"_s, u"192.168.20.0/32"_s, u"fd00::/8"_s}));

  QuandModaleOuverte<TFicheAjoutePlageIP>([](TFicheAjoutePlageIP& AFiche) { AFiche.Close(); });
  Distance->EditerBloc(0);
  Actualiser();
  EXPECT_EQ(Distance->NomsBlocsIp().size(), 4);
  EXPECT_EQ(Distance->Liste().GetListe()->RowCount(), 4 + 2);
  EXPECT_TRUE(Dialogues->Affiches.isEmpty()) << Dialogues->Affiches.join(u'\n').toStdString();
}

// A refused activation shows the relay's message under the title of what was asked.
TEST_F(PagesRelais, AdministrationADistanceRefus) {
  Demarrer(uR"("Defaillances": {"Echecs": ["SetParametresAdministration"]})"_s);
  auto* const Distance = Page<TFrameAdministrationADistance>(
      *Hote, CreerPage<TInstanciateurFrameAdministrationADistance>(*Hote, Serveur.Get()));
  Distance->ChangerActivation(false);
  EXPECT_EQ(Dialogues->Affiches, QStringList{u"Impossible de désactiver l'administration à distance\n"
                                             u"Échec de SetParametresAdministration demandé au relais d'essai."_s});
  EXPECT_TRUE(Distance->ChkAutoriser().GetChecked());
}

// The relay's update page is the update settings page over the relay's client: what it sets is what the
// relay reads back, kept by the page even before the next read; this machine's update service is not shown.
TEST_F(PagesRelais, MiseAJourLitChangeEtRelit) {
  Demarrer();
  const TJournalMessages Messages;
  auto* const Maj = Page<TFrameConfigMajAS>(*Hote, CreerPage<TInstanciateurConfigMajAS>(*Hote, Serveur.Get()));
  ASSERT_NE(Maj, nullptr);
  EXPECT_FALSE(Maj->EstVueAvancee());
  EXPECT_TRUE(Maj->CbMajDesQuePossible().isVisibleTo(Hote.Get()));
  EXPECT_TRUE(Maj->CbMajDesQuePossible().GetChecked());
  EXPECT_FALSE(Maj->HlAction().isVisibleTo(Hote.Get()));
  EXPECT_FALSE(Maj->LabelConnecte().isVisibleTo(Hote.Get()));
  EXPECT_EQ(Maj->EdHeureMaj().GetCaption(), u"02h30"_s);
  EXPECT_EQ(Maj->GetMeilleureVersion(), TypeVersion::Create({2024, 1, 0, 5}));

  Maj->CbMajDesQuePossible().SetChecked(false);
  TypeParamClientSvcMaj Attendu;
  Attendu.HeureMaj = 150;
  EXPECT_EQ(Maj->GetParam(), Attendu);
  Maj->LireInformations();
  EXPECT_EQ(Maj->GetParam(), Attendu);
  EXPECT_FALSE(Maj->CbMajDesQuePossible().GetChecked());

  Maj->SetMeilleureVersion(TypeVersion::Create({2024, 2}));
  Maj->LireInformations();
  EXPECT_EQ(Maj->GetMeilleureVersion(), TypeVersion::Create({2024, 2}));
  EXPECT_EQ(Maj->GetJournal(u"HIST"_s, 0), u"<ROOT CATEGORIES=\"HIST\" INDICE=\"0\"/>"_s);
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
  EXPECT_TRUE(Dialogues->Affiches.isEmpty()) << Dialogues->Affiches.join(u'\n').toStdString();
}

// A search from the page is the relay's: its latest version, downloaded and installed by the relay after the
// question; the next search finds the version downloaded there.
TEST_F(PagesRelais, MiseAJourRechercheDuRelais) {
  Demarrer(uR"("MiseAJour": {"Options": 5, "HeureMaj": 0, "Connecte": true, "MeilleureVersion": "2024.1.0.5",
                             "DerniereVersion": "2024.1.2.0"})"_s);
  TJournalMessages Messages;
  Messages.Reponse = mrYes;
  auto* const Maj = Page<TFrameConfigMajAS>(*Hote, CreerPage<TInstanciateurConfigMajAS>(*Hote, Serveur.Get()));
  ASSERT_NE(Maj, nullptr);
  EXPECT_EQ(Maj->CbMajDesQuePossible().GetCaption(), u"Activer la mise à jour automatique"_s);
  Maj->BtnRechercherMaj().Click();
  EXPECT_EQ(Messages.Journal.size(), 1);
  EXPECT_TRUE(Messages.Journal.value(0).startsWith(u"Voulez-vous télécharger et installer une version plus récente ?"_s))
      << Messages.Journal.join(u'\n').toStdString();
  EXPECT_TRUE(Maj->LabelMeilleureVersion().GetCaption().startsWith(u"Il existe une mise à jour plus récente : "_s));
  Maj->LireInformations();
  EXPECT_EQ(Maj->GetMeilleureVersion(), TypeVersion::Create({2024, 1, 2, 0}));

  Messages.Journal.clear();
  Messages.Reponse = mrNo;
  Maj->BtnRechercherMaj().Click();
  EXPECT_TRUE(
      Messages.Journal.value(0).startsWith(u"Une version plus récente est disponible. Voulez-vous l'installer ?"_s))
      << Messages.Journal.join(u'\n').toStdString();
}

// An update page whose first reading fails is not built and is not left among the relay's subscribers: the
// relay's entity, freed, lets go of no freed page.
TEST_F(PagesRelais, MiseAJourEnEchecALaCreationNeResteAbonnee) {
  Demarrer(uR"("Defaillances": {"Echecs": ["AttendreConnexionServiceMaj"]})"_s);
  EXPECT_THROW(CreerPage<TInstanciateurConfigMajAS>(*Hote, Serveur.Get()), Exception);
  Serveur = nullptr;
}

// A relay without the update service leaves no page and no crash; a setting the relay refuses is shown and
// the box shows the relay's setting again.
TEST_F(PagesRelais, MiseAJourSansServiceNiReglages) {
  Demarrer(uR"("Defaillances": {"ServicesAbsents": ["IServiceASConfigMaj"]})"_s);
  EXPECT_THROW(CreerPage<TInstanciateurConfigMajAS>(*Hote, Serveur.Get()), Exception);
  Hote = TPossede<TForm>(new TForm(nullptr));
  Serveur = nullptr;
  Relais.reset();

  Demarrer(uR"("Defaillances": {"Echecs": ["SetParam"]})"_s);
  const TJournalMessages Messages;
  auto* const Maj = Page<TFrameConfigMajAS>(*Hote, CreerPage<TInstanciateurConfigMajAS>(*Hote, Serveur.Get()));
  ASSERT_NE(Maj, nullptr);
  const TypeParamClientSvcMaj Avant = Maj->GetParam();
  Maj->CbMajDesQuePossible().SetChecked(false);
  EXPECT_EQ(Messages.Journal, QStringList{u"Échec de SetParam demandé au relais d'essai. | "_s});
  EXPECT_TRUE(Maj->CbMajDesQuePossible().GetChecked());
  EXPECT_EQ(Maj->GetParam(), Avant);
}

namespace {

const String G1 = u"{11111111-0000-0000-0000-000000000001}"_s;
const String G3 = u"{33333333-0000-0000-0000-000000000003}"_s;

// A relay with three sessions through it, one without any, a session whose relay was not returned, and
// direct clients: one waiting for consultation ("PC12 :3"), an HTTP server, and three timed connections.
const String SessionsEssai = uR"("Sessions": [
  {"Genre": 3, "Directe": true, "Passerelle": "{11111111-0000-0000-0000-000000000001}",
   "IdSession": "{AAAAAAAA-0000-0000-0000-000000000001}", "Poste": "RELAIS1", "IlYaMinutes": 60},
  {"Genre": 1, "Passerelle": "{11111111-0000-0000-0000-000000000001}",
   "IdSession": "{AAAAAAAA-0000-0000-0000-000000000002}", "Identite": "Martin", "GenreUtilisateur": 1},
  {"Genre": 1, "Passerelle": "{11111111-0000-0000-0000-000000000001}",
   "IdSession": "{AAAAAAAA-0000-0000-0000-000000000003}", "Identite": "Durand", "GenreUtilisateur": 0},
  {"Genre": 1, "Passerelle": "{11111111-0000-0000-0000-000000000001}",
   "IdSession": "{AAAAAAAA-0000-0000-0000-000000000004}", "Identite": "Petit", "GenreUtilisateur": 1},
  {"Genre": 3, "Directe": true, "Passerelle": "{22222222-0000-0000-0000-000000000002}",
   "IdSession": "{AAAAAAAA-0000-0000-0000-000000000005}", "Poste": "RELAIS2"},
  {"Genre": 1, "Passerelle": "{33333333-0000-0000-0000-000000000003}",
   "IdSession": "{AAAAAAAA-0000-0000-0000-000000000006}", "Identite": "Orphelin"},
  {"Genre": 1, "Directe": true, "IdSession": "{AAAAAAAA-0000-0000-0000-000000000007}", "Poste": "PC12 :3",
   "Statut": 5, "IlYaMinutes": 10},
  {"Genre": 4, "Directe": true, "Produit": 1, "IdSession": "{AAAAAAAA-0000-0000-0000-000000000008}"},
  {"Genre": 1, "Directe": true, "IdSession": "{AAAAAAAA-0000-0000-0000-000000000009}", "Identite": "Ancien",
   "IlYaMinutes": 3060},
  {"Genre": 1, "Directe": true, "IdSession": "{AAAAAAAA-0000-0000-0000-00000000000A}", "Identite": "Recent",
   "IlYaMinutes": 5},
  {"Genre": 1, "Directe": true, "IdSession": "{AAAAAAAA-0000-0000-0000-00000000000B}", "Identite": "Inconnue"}])"_s;

TGUID Session(Integer ANumero) {
  return StringToGUID(u"{AAAAAAAA-0000-0000-0000-%1}"_s.arg(ANumero, 12, 16, QChar(u'0')).toUpper());
}

// The table's rows that APredicat holds for.
QList<TypeAffUtilisateurConnecte> Lignes(const TAffichageListeUtilisateurConnecte& ATable,
                                         const std::function<bool(const TypeAffUtilisateurConnecte&)>& APredicat) {
  QList<TypeAffUtilisateurConnecte> Resultat;
  for (const Cardinal Numero : ATable.GetNumerosArticles())
    if (const TypeAffUtilisateurConnecte* const Ligne = ATable.Article(Numero, TypeArticleAbsent::abNil))
      if (APredicat(*Ligne)) Resultat << *Ligne;
  return Resultat;
}

TypeAffUtilisateurConnecte LigneDeSession(const TAffichageListeUtilisateurConnecte& ATable, const TGUID& ASession) {
  const auto Trouvees =
      Lignes(ATable, [&](const TypeAffUtilisateurConnecte& ALigne) { return ALigne.IdSession == ASession; });
  return Trouvees.value(0);
}

String Texte(const TypeAffUtilisateurConnecte& ALigne, TypeColonneUtilisateurConnecte AColonne) {
  return ALigne.StrAffiche[std::size_t(AColonne)];
}

// The ranks of the display that hold those sessions.
QList<Cardinal> Rangs(const TFrameUtilisateurConnecte& AListe, const QList<TGUID>& ASessions) {
  QList<Cardinal> Resultat;
  for (Integer Rang = 1; Rang <= AListe.NombreLignes(); ++Rang)
    if (const TypeAffUtilisateurConnecte* const Ligne = AListe.LigneAuRang(Rang))
      if (ASessions.contains(Ligne->IdSession)) Resultat << Cardinal(Rang);
  return Resultat;
}

}  // namespace

using enum TypeColonneUtilisateurConnecte;

TEST(NomPosteSansSession, CoupeAvantLesDeuxPoints) {
  const std::pair<const char16_t*, const char16_t*> Cas[] = {
      {u"PC12 :3", u"PC12"}, {u"A:1", u"A:1"}, {u"PC7", u"PC7"}, {u"AB:2", u"A"}, {u"", u""}};
  for (const auto& [Poste, Nom] : Cas)
    EXPECT_EQ(NomPosteSansSession(QString::fromUtf16(Poste)), QString::fromUtf16(Nom))
        << QString::fromUtf16(Poste).toStdString();
}

// A relay with sessions is their group row; a relay without is an ordinary row; a session whose relay was not
// returned goes under an unknown relay of its own; the texts of each column follow the kind of client.
TEST_F(PagesRelais, UtilisateursConnectesGroupesEtTextes) {
  Demarrer(SessionsEssai);
  auto* const Utilisateurs = Page<TFrameUtilisateursConnectesAS>(
      *Hote, CreerPage<TInstanciateurUtilisateurConnectesAS>(*Hote, Serveur.Get(), IRef<IGestionColonneApplication>()));
  ASSERT_NE(Utilisateurs, nullptr);
  const TAffichageListeUtilisateurConnecte& Table = Utilisateurs->FrameListe().Table();
  EXPECT_FALSE(Utilisateurs->LabelErreur().GetVisible());
  EXPECT_EQ(Utilisateurs->PanelTitre().GetCaption(), u"Liste des utilisateurs connectés"_s);

  const auto Groupes = Lignes(
      Table, [](const auto& ALigne) { return ALigne.GenreCumul == TypeGenreCumulUtilisateurConnecte::gcuc_relais; });
  ASSERT_EQ(Groupes.size(), 2);
  QStringList TextesGroupes;
  for (const TypeAffUtilisateurConnecte& Groupe : Groupes)
    TextesGroupes << Texte(Groupe, TCUC_NomUtil);
  TextesGroupes.sort();
  EXPECT_EQ(TextesGroupes, (QStringList{u"Relais (3 connexions)"_s, u"Relais inconnu"_s}));
  for (const TypeAffUtilisateurConnecte& Groupe : Groupes) {
    const bool Connu = Groupe.IdentifiantPasserelle == StringToGUID(G1);
    const auto Fils = Lignes(Table, [&](const auto& ALigne) {
      return ALigne.Pere != 0 && Table.Article(ALigne.Pere, TypeArticleAbsent::abNil)->IdSession == Groupe.IdSession &&
             ALigne.GenreCumul == TypeGenreCumulUtilisateurConnecte::gcuc_aucun &&
             ALigne.IdentifiantPasserelle == Groupe.IdentifiantPasserelle;
    });
    EXPECT_EQ(Fils.size(), Connu ? 3 : 1);
    if (!Connu) {
      EXPECT_EQ(Groupe.IdentifiantPasserelle, StringToGUID(G3));
    }
  }
  // The relay whose own session carries the others is no row of its own.
  EXPECT_EQ(Lignes(Table, [](const auto& ALigne) { return ALigne.IdSession == Session(1); }).size(), 1);

  struct Cas {
    Integer Session;
    TypeColonneUtilisateurConnecte Colonne;
    String Attendu;
  };
  const Cas LCas[] = {
      {5, TCUC_NomUtil, u"Relais (aucune connexion)"_s},
      {5, TCUC_Base, u"-"_s},
      {5, TCUC_EtatCnx, u"Connecté"_s},
      {2, TCUC_NomUtil, u"Martin"_s},
      {2, TCUC_Mode, u"Enseignant"_s},
      {3, TCUC_Mode, u"Administratif"_s},
      {7, TCUC_NomUtil, u"Non disponible"_s},
      {7, TCUC_EtatCnx, u"Demande de connexion en consultation"_s},
      {7, TCUC_DureeCnx, String()},
      {8, TCUC_NomUtil, GetNomProduit(TypeProduitNorvik(1)) + u".net"_s},
      {8, TCUC_Mode, u"-"_s},
      {11, TCUC_DureeCnx, u"-"_s},
  };
  for (const Cas& C : LCas)
    EXPECT_EQ(Texte(LigneDeSession(Table, Session(C.Session)), C.Colonne), C.Attendu)
        << C.Session << " " << int(C.Colonne);
  // 2 days and 3 hours ago; 5 minutes ago: the days, then the time at once.
  EXPECT_TRUE(Texte(LigneDeSession(Table, Session(9)), TCUC_DureeCnx).startsWith(u"2 jours03:00:0"_s))
      << Texte(LigneDeSession(Table, Session(9)), TCUC_DureeCnx).toStdString();
  EXPECT_TRUE(Texte(LigneDeSession(Table, Session(10)), TCUC_DureeCnx).startsWith(u"00:05:0"_s))
      << Texte(LigneDeSession(Table, Session(10)), TCUC_DureeCnx).toStdString();
}

// The list's families button groups by mode, its hint saying so: the sessions of two kinds of users through one
// relay give two relay rows, each under the row of its mode; up again, no row of a mode is left. The list
// offers no export.
TEST_F(PagesRelais, UtilisateursConnectesParMode) {
  Demarrer(SessionsEssai);
  auto* const Utilisateurs = Page<TFrameUtilisateursConnectesAS>(
      *Hote, CreerPage<TInstanciateurUtilisateurConnectesAS>(*Hote, Serveur.Get(), IRef<IGestionColonneApplication>()));
  TZvSkinListe& Liste = Utilisateurs->FrameListe().Liste();
  EXPECT_FALSE(Liste.GetAvecBouton(TypeBoutonInterne::bExport));
  TZvSkinListeBoutonImage* const Familles = Liste.GetBoutonInterne(TypeBoutonInterne::bCumulEnListe);
  ASSERT_NE(Familles, nullptr);
  EXPECT_TRUE(Familles->GetVisible());
  EXPECT_EQ(Familles->GetHint(), u"Ordonner par mode de connexion"_s);
  Cliquer(*Familles);
  const TAffichageListeUtilisateurConnecte& Table = Utilisateurs->FrameListe().Table();
  const auto Groupes = Lignes(Table, [](const auto& ALigne) {
    return ALigne.GenreCumul == TypeGenreCumulUtilisateurConnecte::gcuc_relais &&
           ALigne.IdentifiantPasserelle == StringToGUID(G1);
  });
  ASSERT_EQ(Groupes.size(), 2);
  for (const TypeAffUtilisateurConnecte& Groupe : Groupes) {
    const TypeAffUtilisateurConnecte* const Mode = Table.Article(Groupe.Pere, TypeArticleAbsent::abNil);
    ASSERT_NE(Mode, nullptr);
    EXPECT_EQ(Mode->GenreCumul, TypeGenreCumulUtilisateurConnecte::gcuc_mode);
    EXPECT_EQ(Mode->GenreUtilisateur, Groupe.GenreUtilisateur);
  }
  EXPECT_EQ(Texte(Groupes[0], TCUC_NomUtil), u"Relais (3 connexions)"_s);

  Cliquer(*Familles);
  EXPECT_FALSE(Table.GetOrdonnerParMode());
}

// What the list draws: the exclusive-mode pictures before the state, the application's picture before its name
// (none, and no name, for an application without picture); the null session, which names no one, is never
// editable nor disconnectable, whatever the console's own session. A drag carries the name of the first
// selected user, "???" without one.
TEST_F(PagesRelais, UtilisateursConnectesDessinEtGlisser) {
  Demarrer(uR"("Sessions": [
    {"Genre": 1, "Directe": true, "IdSession": "{00000000-0000-0000-0000-000000000000}", "Identite": "Aucune"},
    {"Genre": 1, "Directe": true, "Produit": 2, "IdSession": "{AAAAAAAA-0000-0000-0000-000000000001}",
     "Identite": "Exclusif", "ModeExclusif": true, "Version": "2024.1"},
    {"Genre": 4, "Directe": true, "Produit": 3, "IdSession": "{AAAAAAAA-0000-0000-0000-000000000002}",
     "Identite": "Verrou", "ModeExclusifVerrouille": true, "Version": "2024.1"}])"_s);
  auto* const Utilisateurs = Page<TFrameUtilisateursConnectesAS>(
      *Hote, CreerPage<TInstanciateurUtilisateurConnectesAS>(
                 *Hote, Serveur.Get(), IRef<IGestionColonneApplication>(::Creer<TGestionColonneApplicationORX>())));
  TFrameUtilisateurConnecte& Liste = Utilisateurs->FrameListe();
  ASSERT_NE(Liste.GetIdSessionConsole(), TGUID());
  const auto Cellule = [&](const TGUID& ASession, TypeColonneUtilisateurConnecte AColonne) {
    TypeInfosCell Infos;
    const QList<Cardinal> LRangs = Rangs(Liste, {ASession});
    const Integer Colonne = Liste.Liste().GetPositionColonne(TypeColonneUtilisateurConnecteVersChaine(AColonne)) - 1;
    EXPECT_FALSE(LRangs.isEmpty());
    if (!LRangs.isEmpty()) Liste.Liste().GetListe()->GetInfosCellColonne(Colonne, Integer(LRangs[0]), TRect(), Infos);
    return Infos;
  };
  const auto Image = [](const TypeInfosCell& AInfos) {
    return AInfos.FLeftElementInfos.empty() ? String() : AInfos.FLeftElementInfos.front().FText;
  };
  struct Cas {
    TGUID Session;
    TypeColonneUtilisateurConnecte Colonne;
    String Image;
    bool AvecTexte;
  };
  const Cas LCas[] = {
      {Session(1), TCUC_EtatCnx, u"ConnexionModeExclusif"_s, true},
      {Session(2), TCUC_EtatCnx, u"ConnexionModeExclusifVerrouille"_s, true},
      {TGUID(), TCUC_EtatCnx, String(), true},
      {Session(1), TCUC_Appli, u"ApplicationKivClient"_s, true},
      {Session(2), TCUC_Appli, String(), false},
  };
  for (const Cas& C : LCas) {
    SCOPED_TRACE(GUIDToString(C.Session).toStdString() + " " + std::to_string(int(C.Colonne)));
    const TypeInfosCell Infos = Cellule(C.Session, C.Colonne);
    EXPECT_EQ(Image(Infos), C.Image);
    EXPECT_EQ(!Infos.FTexte.isEmpty(), C.AvecTexte) << Infos.FTexte.toStdString();
  }
  EXPECT_TRUE(Cellule(TGUID(), TCUC_NomUtil).NonEditable);
  EXPECT_FALSE(Cellule(Session(1), TCUC_NomUtil).NonEditable);
  EXPECT_FALSE(Liste.EstDeconnectable(LigneDeSession(Liste.Table(), TGUID())));
  Dialogues->Oui = {true};
  Liste.Liste().GetListe()->SetLignesSelectionnees(Rangs(Liste, {TGUID()}));
  Liste.Deconnecter();
  EXPECT_TRUE(Dialogues->Questions.isEmpty());

  TZvSkinListe& Grille = Liste.Liste();
  Grille.GetListe()->SetLignesSelectionnees(Rangs(Liste, {Session(2), Session(1)}));
  EXPECT_EQ(Grille.OnDragTitle(&Grille, 0, 1), GetNomProduit(TypeProduitNorvik::PZV_AUTRE3) + u".net"_s);
  Grille.GetListe()->ViderLignesSelectionnees();
  EXPECT_EQ(Grille.OnDragTitle(&Grille, 0, 1), u"???"_s);
}

// Each relay's row is a group, its arrow first and its cells drawn as any row's beyond it; the Poste of the
// sessions under it starts where the group's text does, also under a mode's group; a direct session, at most
// under its mode's row, starts left of it.
TEST_F(PagesRelais, UtilisateursConnectesSousLeurRelais) {
  Demarrer(uR"("Sessions": [
    {"Genre": 3, "Directe": true, "Passerelle": "{11111111-0000-0000-0000-000000000001}",
     "IdSession": "{AAAAAAAA-0000-0000-0000-000000000001}", "Poste": "RELAIS1"},
    {"Genre": 1, "Passerelle": "{11111111-0000-0000-0000-000000000001}",
     "IdSession": "{AAAAAAAA-0000-0000-0000-000000000002}", "Identite": "Martin", "Poste": "PC-B12"},
    {"Genre": 1, "Directe": true, "IdSession": "{AAAAAAAA-0000-0000-0000-000000000007}", "Poste": "PC12 :3"}])"_s);
  auto* const Utilisateurs = Page<TFrameUtilisateursConnectesAS>(
      *Hote, CreerPage<TInstanciateurUtilisateurConnectesAS>(*Hote, Serveur.Get(), IRef<IGestionColonneApplication>()));
  Utilisateurs->SetAlign(TAlign::alClient);
  MontrerHote();
  TFrameUtilisateurConnecte& Liste = Utilisateurs->FrameListe();
  TNorvikListe& Grille = *Liste.Liste().GetListe();
  const auto Colonne = [&](TypeColonneUtilisateurConnecte AColonne) {
    return Liste.Liste().GetPositionColonne(TypeColonneUtilisateurConnecteVersChaine(AColonne)) - 1;
  };
  // The first column of the cell, from AGauche on, that differs from its background (its right end); -1 when none.
  const auto Encre = [&](const QImage& AImage, const TGUID& ASession, TypeColonneUtilisateurConnecte AColonne,
                         Integer AGauche) {
    const QList<Cardinal> LRangs = Rangs(Liste, {ASession});
    if (LRangs.isEmpty()) return -2;
    const TRect Cellule = Liste.Liste().CellRect(Colonne(AColonne), Integer(LRangs[0]));
    const QRgb Fond = AImage.pixel(Cellule.Right - 2, (Cellule.Top + Cellule.Bottom) / 2);
    for (Integer X = std::max(AGauche, Cellule.Left + 1); X < Cellule.Right - 2; ++X)
      for (Integer Y = Cellule.Top + 1; Y < Cellule.Bottom - 1; ++Y)
        if (AImage.pixel(X, Y) != Fond) return X;
    return -1;
  };
  for (const bool ParMode : {false, true}) {
    SCOPED_TRACE(ParMode ? "par mode" : "sans les modes");
    Liste.SetOrdonnerParMode(ParMode);
    const TypeAffUtilisateurConnecte Relais = LigneDeSession(Liste.Table(), Session(1));
    ASSERT_EQ(Relais.GenreCumul, TypeGenreCumulUtilisateurConnecte::gcuc_relais);
    const QList<Cardinal> RangRelais = Rangs(Liste, {Session(1)});
    ASSERT_FALSE(RangRelais.isEmpty());
    TypeInfoCumul Groupe;
    ASSERT_TRUE(Liste.Table().GetInfosCumul(Liste.Table().GetNumeroAuRang(Integer(RangRelais[0])), Groupe));
    const QImage Image = Grille.grab().toImage();
    const Integer Retrait = Grille.DessinCellule().GetIndentationCumul(Groupe);
    ASSERT_GT(Retrait, Grille.GetEcart4());
    EXPECT_GE(Encre(Image, Session(1), TCUC_Poste, Retrait), Retrait);
    EXPECT_GE(Encre(Image, Session(1), TCUC_NomUtil, 0), 0);
    const Integer Martin = Encre(Image, Session(2), TCUC_Poste, 0);
    EXPECT_GE(Martin, Retrait);
    EXPECT_LE(Martin, Retrait + Grille.GetEcart4() + 2);
    const Integer Direct = Encre(Image, Session(7), TCUC_Poste, 0);
    EXPECT_GE(Direct, 0);
    EXPECT_LT(Direct, Retrait);
  }
}

// Mode, state and duration keep their widths as the page widens; the other columns share what is left in
// proportion to their widths.
TEST_F(PagesRelais, UtilisateursConnectesRedimensionnes) {
  Demarrer(SessionsEssai);
  auto* const Utilisateurs = Page<TFrameUtilisateursConnectesAS>(
      *Hote, CreerPage<TInstanciateurUtilisateurConnectesAS>(*Hote, Serveur.Get(), IRef<IGestionColonneApplication>()));
  Utilisateurs->SetAlign(TAlign::alClient);
  MontrerHote();
  TZvSkinListe& Liste = Utilisateurs->FrameListe().Liste();
  const auto Largeur = [&](TypeColonneUtilisateurConnecte AColonne) {
    return Liste.GetLargeurColonne(TypeColonneUtilisateurConnecteVersChaine(AColonne));
  };
  const Integer Mode = Largeur(TCUC_Mode);
  const Integer Etat = Largeur(TCUC_EtatCnx);
  const Integer Duree = Largeur(TCUC_DureeCnx);
  for (const Integer LargeurHote : {1200, 1600}) {
    SCOPED_TRACE(LargeurHote);
    Hote->SetBounds(0, 0, LargeurHote, 600);
    EXPECT_EQ(Largeur(TCUC_Mode), Mode);
    EXPECT_EQ(Largeur(TCUC_EtatCnx), Etat);
    EXPECT_EQ(Largeur(TCUC_DureeCnx), Duree);
    // Each share is rounded down: at most one pixel per shared column is left.
    EXPECT_LE(Liste.GetLargeurTotale(), Utilisateurs->FrameListe().Width());
    EXPECT_GE(Liste.GetLargeurTotale() + 3, Utilisateurs->FrameListe().Width());
    EXPECT_NEAR(double(Largeur(TCUC_Base)) / Largeur(TCUC_Poste), 170.0 / 130.0, 0.02);
  }
}

// Several sessions are disconnected after one question, the last selected first, each read before the list
// is rebuilt; a session waiting for its authorisation and the console's own are never disconnected.
TEST_F(PagesRelais, UtilisateursConnectesDeconnexion) {
  Demarrer(SessionsEssai);
  auto* const Utilisateurs = Page<TFrameUtilisateursConnectesAS>(
      *Hote, CreerPage<TInstanciateurUtilisateurConnectesAS>(*Hote, Serveur.Get(), IRef<IGestionColonneApplication>()));
  TFrameUtilisateurConnecte& Liste = Utilisateurs->FrameListe();
  const TGUID Console = Liste.GetIdSessionConsole();
  ASSERT_NE(Console, TGUID());
  const TypeAffUtilisateurConnecte LigneConsole = LigneDeSession(Liste.Table(), Console);
  ASSERT_EQ(LigneConsole.IdSession, Console);
  EXPECT_FALSE(Liste.EstDeconnectable(LigneConsole));

  // Alone, the waiting client's item is disabled and nothing is asked.
  Liste.Liste().GetListe()->SetLignesSelectionnees(Rangs(Liste, {Session(7)}));
  Liste.ConstruireMenu();
  ASSERT_EQ(Liste.Menu().Items()->Count(), 2);
  EXPECT_FALSE(Liste.Menu().Items()->Items(0)->GetEnabled());
  Liste.Deconnecter();
  EXPECT_TRUE(Dialogues->Questions.isEmpty());

  Dialogues->Oui = {true};
  Liste.Liste().GetListe()->SetLignesSelectionnees(Rangs(Liste, {Session(7), Session(9), Session(10), Console}));
  Liste.ConstruireMenu();
  EXPECT_EQ(Liste.Menu().Items()->Items(0)->GetCaption(), u"Déconnecter les utilisateurs sélectionnés"_s);
  Liste.Deconnecter();
  EXPECT_EQ(Dialogues->Questions, QStringList{u"Voulez-vous vraiment déconnecter les utilisateurs sélectionnés ?"_s});
  Liste.Actualiser();
  for (const auto& [Numero, Reste] : {std::pair{7, true}, std::pair{9, false}, std::pair{10, false}})
    EXPECT_EQ(LigneDeSession(Liste.Table(), Session(Numero)).IdSession == Session(Numero), Reste) << Numero;
  EXPECT_EQ(LigneDeSession(Liste.Table(), Console).IdSession, Console);

  // One client alone: the question names it.
  Dialogues->Questions.clear();
  Dialogues->Oui = {false};
  Liste.Liste().GetListe()->SetLignesSelectionnees(Rangs(Liste, {Session(11)}));
  Liste.Deconnecter();
  EXPECT_EQ(Dialogues->Questions, QStringList{u"Voulez-vous vraiment déconnecter l'utilisateur 'Inconnue' ?"_s});
  EXPECT_TRUE(Dialogues->Affiches.isEmpty()) << Dialogues->Affiches.join(u'\n').toStdString();
}

// A relay that offers no session service, or whose list cannot be read, says so instead of an empty list; a
// relay in exclusive use marks the title.
TEST_F(PagesRelais, UtilisateursConnectesListeIllisible) {
  struct Cas {
    String Etat;
    String Erreur;
    String Titre;
  };
  const Cas LCas[] = {
      {uR"("Defaillances": {"ServicesAbsents": ["IServiceInfosServeur"]})"_s, u"Service non recensé"_s,
       u"Liste des utilisateurs connectés"_s},
      {uR"("Defaillances": {"Echecs": ["GetInfosClientsConnectes"]})"_s,
       u"La liste des utilisateurs connectés n'a pas pu être lue : Échec de GetInfosClientsConnectes demandé au "
       u"relais d'essai."_s,
       u"Liste des utilisateurs connectés"_s},
      {uR"("ModeExclusif": true)"_s, String(), u"Liste des utilisateurs connectés (*)"_s},
  };
  for (const Cas& C : LCas) {
    SCOPED_TRACE(C.Etat.toStdString());
    Demarrer(C.Etat);
    auto* const Utilisateurs = Page<TFrameUtilisateursConnectesAS>(
        *Hote,
        CreerPage<TInstanciateurUtilisateurConnectesAS>(*Hote, Serveur.Get(), IRef<IGestionColonneApplication>()));
    ASSERT_NE(Utilisateurs, nullptr);
    Utilisateurs->Actualiser();
    EXPECT_EQ(Utilisateurs->LabelErreur().GetVisible(), !C.Erreur.isEmpty());
    EXPECT_TRUE(Utilisateurs->LabelErreur().GetCaption().contains(C.Erreur))
        << Utilisateurs->LabelErreur().GetCaption().toStdString();
    EXPECT_EQ(Utilisateurs->PanelTitre().GetCaption(), C.Titre);
    Hote = TPossede<TForm>(new TForm(nullptr));
    Serveur = nullptr;
    Relais.reset();
  }
}
