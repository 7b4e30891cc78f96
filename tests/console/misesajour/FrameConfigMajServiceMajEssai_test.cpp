// The update settings page and the update action over the console's update client, against the stand-in
// update service; this machine's services through a folder of units.

#include "console/misesajour/ActionMiseAJour.h"
#include "console/misesajour/FrameConfigMaj.h"

#include "support/EssaiClientSvcMaj.h"
#include "support/ExecutantConfigAdminWindowsEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/SaisieEssai.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "console/journaux/FicheModaleJournalEvenements.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/saisies/SaisieDuree.h"
#include "fenetres/fenetres/ZvBoiteDeDialogue.h"
#include "fenetres/fenetres/ZvCheckBoxGroupBox.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "gui/misesajour/ClientSvcMajGraphique.h"
#include "plateforme/ALaSortie.h"
#include "serveurs/servicesnt/GestionServicesNTDossierUnites.h"

#include <QLineEdit>
#include <QTimer>

namespace {

using enum TypeOptionSvcMaj;

TypeParamClientSvcMaj Param(std::initializer_list<TypeOptionSvcMaj> AOptions, Integer AHeure = 0,
                            bool ADemarrage = false) {
  TypeParamClientSvcMaj Resultat;
  for (const TypeOptionSvcMaj Option : AOptions)
    Resultat.OptionsMaj.Include(Option);
  Resultat.HeureMaj = AHeure;
  Resultat.MajDemarrage = ADemarrage;
  return Resultat;
}

TColor Couleur(const TControl& AControle) { return AControle.Font().GetColor(); }

class FrameConfigMajServiceMajEssai : public TEssaiClientSvcMaj {
protected:
  void SetUp() override {
    ApplicationWidgets();
    TEssaiClientSvcMaj::SetUp();
    // The modal windows and the in-place entry wait in the application's loop, as in the console.
    TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                        IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
    Hote = TPossede<TForm>(new TForm(nullptr));
    Hote->SetBounds(0, 0, 600, 400);
  }
  void TearDown() override {
    Hote = {};
    if (ClientBas) ClientBas->Arreter();
    // The clients hold the wait, which must go before the application services are finalised.
    ClientMaj = nullptr;
    ClientBas = nullptr;
    Service.reset();
    TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
    TEssaiClientSvcMaj::TearDown();
  }

  // The stand-in with AOptions, the console's client over it with ADefaut, and the page on it.
  TFrameConfigMaj& Page(const QStringList& AOptions, const TypeParamClientSvcMaj& ADefaut, bool AVueAvancee,
                        const IRef<IGestionServicesNT>& AServices = nullptr) {
    if (!AOptions.contains(u"--absent"_s)) Service.emplace(AOptions);
    ClientBas = Client(ADefaut);
    ClientBas->SetParam(ADefaut);
    ClientBas->Demarrer();
    ClientMaj = Creer<TClientSvcMajGraphique>(IRef<IClientBasNiveauSvcMaj>(ClientBas.Get()));
    auto* const Frame = new TFrameConfigMaj(Hote.Get(), AVueAvancee);
    Frame->SetParent(Hote.Get());
    Frame->InitialiserClientSvcMaj(ClientMaj, AServices);
    return *Frame;
  }
  // The options that the stand-in was told last, "options hour".
  QString OptionsRecues() {
    const QString Ligne = Service->Ligne(u"Appel ChangerOptionsMaj"_s, 30000);
    return Ligne.section(u' ', 3);
  }

  // The page's text, with the application's name in place of %1.
  String Texte(const char16_t* AModele) const {
    const String Modele = QString::fromUtf16(AModele);
    return Modele.contains(u"%1"_s) ? Modele.arg(Information->GetNomApplication()) : Modele;
  }

  // Made after the application by the journal of the boxes.
  TJournalMessages Messages;
  TBoucleApplication Boucle;
  TPossede<TForm> Hote;
  std::optional<TServiceMajEssai> Service;
  IRef<TClientBasNiveauSvcMaj> ClientBas;
  IRef<IClientSvcMaj> ClientMaj;
};

}  // namespace

// Each view shows one way to switch the automatic update, and unchecking it keeps the mode: the simple
// fixed-hour view sends {fixed hour} alone.
TEST_F(FrameConfigMajServiceMajEssai, VuesEtEnvoiDesReglages) {
  struct LCas {
    const char* Nom;
    TypeParamClientSvcMaj Depart;
    bool Avancee;
    bool GroupBox, PanelHeure, CaseDesQuePossible, CaseDemarrage;
    const char16_t* LegendeDemarrage;
    // What a click on the view's automatic-update box sends.
    TypeParamClientSvcMaj Envoye;
    const char16_t* OptionsRecues;
  };
  const LCas Cas[] = {
      {"simple, dès que possible", Param({osmMajAutomatique}), false, false, false, true, false,
       u"Mettre à jour à chaque connexion", Param({}), u"0 0"},
      {"simple, heure fixe", Param({osmMajAutomatique, osmMajHeureFixe}, 450), false, false, true, false, false,
       u"Mettre à jour à chaque connexion", Param({osmMajHeureFixe}, 450), u"0 0"},
      {"simple, heure fixe, dernière version",
       Param({osmMajAutomatique, osmMajHeureFixe, osmDerniereVersion}, 60, true), false, false, true, false, true,
       u"Mettre à jour à chaque démarrage de %1", Param({osmMajHeureFixe, osmDerniereVersion}, 60, true), u"0 0"},
      {"avancée", Param({osmMajHeureFixe}, 450), true, true, false, false, true, u"Mettre à jour à chaque connexion",
       Param({osmMajAutomatique, osmMajHeureFixe}, 450), u"3 450"},
  };
  for (const LCas& UnCas : Cas) {
    SCOPED_TRACE(UnCas.Nom);
    TFrameConfigMaj& Frame = Page({}, UnCas.Depart, UnCas.Avancee);
    EXPECT_EQ(Frame.GbMajAutomatique().isVisibleTo(Hote.Get()), UnCas.GroupBox);
    EXPECT_EQ(Frame.PanelMajHeureFixe().isVisibleTo(Hote.Get()), UnCas.PanelHeure);
    EXPECT_EQ(Frame.CbMajDesQuePossible().isVisibleTo(Hote.Get()), UnCas.CaseDesQuePossible);
    EXPECT_EQ(Frame.CbMajDemarrage().isVisibleTo(Hote.Get()), UnCas.CaseDemarrage);
    EXPECT_EQ(Frame.CbMajDemarrage().GetCaption(), Texte(UnCas.LegendeDemarrage));
    EXPECT_EQ(Frame.EdHeureMaj().GetCaption(), u"%1h%2"_s.arg(UnCas.Depart.HeureMaj / 60, 2, 10, QChar(u'0'))
                                                   .arg(UnCas.Depart.HeureMaj % 60, 2, 10, QChar(u'0')));
    EXPECT_EQ(Frame.LireParametres(), UnCas.Depart);
    if (UnCas.Avancee)
      Frame.GbMajAutomatique().SetCBChecked(true);
    else if (UnCas.PanelHeure)
      Frame.CbMajHeureFixe().SetChecked(false);
    else
      Frame.CbMajDesQuePossible().SetChecked(false);
    EXPECT_EQ(ClientBas->GetParam(), UnCas.Envoye);
    EXPECT_EQ(OptionsRecues(), QString::fromUtf16(UnCas.OptionsRecues));
    if (UnCas.Avancee || UnCas.PanelHeure) {
      EXPECT_EQ(Frame.EdHeureMaj().GetEnabled(), UnCas.Envoye.OptionsMaj.Contient(osmMajAutomatique) &&
                                                     UnCas.Envoye.OptionsMaj.Contient(osmMajHeureFixe));
    }
    Frame.Free();
    ClientBas->Arreter();
  }
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
}

// In the advanced view the group box rules its two choices; the choice of the fixed hour is sent at once.
TEST_F(FrameConfigMajServiceMajEssai, VueAvanceeChoixEtDisponibilite) {
  TFrameConfigMaj& Frame = Page({}, Param({osmMajAutomatique}, 450), true);
  EXPECT_TRUE(Frame.RbMajDesQuePossible().GetChecked());
  EXPECT_FALSE(Frame.EdHeureMaj().GetEnabled());
  Frame.RbMajHeureFixe().SetChecked(true);
  EXPECT_EQ(ClientBas->GetParam(), Param({osmMajAutomatique, osmMajHeureFixe}, 450));
  EXPECT_TRUE(Frame.EdHeureMaj().GetEnabled());
  Frame.GbMajAutomatique().SetCBChecked(false);
  EXPECT_FALSE(Frame.RbMajHeureFixe().GetEnabled());
  EXPECT_FALSE(Frame.RbMajDesQuePossible().GetEnabled());
  EXPECT_FALSE(Frame.EdHeureMaj().GetEnabled());
  EXPECT_EQ(ClientBas->GetParam(), Param({osmMajHeureFixe}, 450));
}

// The link's state: ready with or without internet, not ready, and this machine's update service stopped,
// which alone shows its text and the start link, whatever the client says.
TEST_F(FrameConfigMajServiceMajEssai, EtatDeLaConnexion) {
  const String Unites = Environnement.Chemin(u"unites"_s);
  ASSERT_TRUE(QDir().mkpath(Unites));
  const IRef<IGestionServicesNT> Arrete(Creer<TGestionServicesNTDossierUnites>(Unites));
  TypeDefinitionServiceNT Definition;
  Definition.Nom = u"MajNorvikService"_s;
  Definition.Titre = u"Service de mise à jour"_s;
  Definition.CheminExecutable = QStringLiteral(SERVICE_MAJ_ESSAI);
  Arrete->Creer(Definition);
  struct LCas {
    const char* Nom;
    QStringList Options;
    bool Avancee;
    IRef<IGestionServicesNT> Services;
    const char16_t* Texte;
    TColor Couleur;
    bool Lien, Boutons;
  };
  const LCas Cas[] = {
      {"prêt, vue simple", {}, false, nullptr, nullptr, clBlack, false, true},
      {"prêt, vue avancée",
       {},
       true,
       nullptr,
       u"%1 est connecté au service de mise à jour.",
       CouleurMajConnecte,
       false,
       true},
      {"sans internet",
       {u"--sans-internet"_s},
       false,
       nullptr,
       u"%1 est connecté au service de mise à jour, mais ce dernier ne parvient pas à accéder à internet.",
       CouleurMajSansInternet,
       false,
       true},
      {"pas prêt",
       {u"--sans-pret"_s},
       true,
       nullptr,
       u"%1 ne parvient pas à accéder au service de mise à jour.",
       CouleurMajNonConnecte,
       false,
       false},
      {"service arrêté", {}, true, Arrete, u"Le service de mise à jour est arrêté.", CouleurMajNonConnecte, true, true},
  };
  for (const LCas& UnCas : Cas) {
    SCOPED_TRACE(UnCas.Nom);
    TFrameConfigMaj& Frame = Page(UnCas.Options, Param({osmMajAutomatique}), UnCas.Avancee, UnCas.Services);
    EXPECT_EQ(Frame.LabelConnecte().isVisibleTo(Hote.Get()), UnCas.Texte != nullptr);
    if (UnCas.Texte) {
      EXPECT_EQ(Frame.LabelConnecte().GetCaption(), Texte(UnCas.Texte));
      EXPECT_EQ(Couleur(Frame.LabelConnecte()), UnCas.Couleur);
    }
    EXPECT_EQ(Frame.HlAction().isVisibleTo(Hote.Get()), UnCas.Lien);
    EXPECT_EQ(Frame.BtnJournal().GetEnabled(), UnCas.Boutons);
    EXPECT_EQ(Frame.BtnRechercherMaj().GetEnabled(), UnCas.Boutons);
    Frame.Free();
    ClientBas->Arreter();
  }
}

// The start link asks to start this machine's update service, then the page waits for it again.
TEST_F(FrameConfigMajServiceMajEssai, LienDemarreLeService) {
  const String Unites = Environnement.Chemin(u"unites"_s);
  ASSERT_TRUE(QDir().mkpath(Unites));
  const IRef<IGestionServicesNT> Services(Creer<TGestionServicesNTDossierUnites>(Unites, 2000));
  TypeDefinitionServiceNT Definition;
  Definition.Nom = u"MajNorvikService"_s;
  Definition.Titre = u"Service de mise à jour"_s;
  Definition.CheminExecutable = QStringLiteral(SERVICE_MAJ_ESSAI);
  Services->Creer(Definition);
  // The link asks for the start through a machine-administration request, carried out here in process.
  const TEnregistrementExecutantEssai Executant(Services);
  TFrameConfigMaj& Frame = Page({u"--absent"_s}, Param({osmMajAutomatique}), false, Services);
  ASSERT_TRUE(Frame.HlAction().isVisibleTo(Hote.Get()));
  Frame.HlAction().Click();
  ASSERT_EQ(Executant->Demandes.size(), 1U);
  EXPECT_EQ(Services->EtatDuServiceNT(u"MajNorvikService"_s), SERVICE_RUNNING);
  EXPECT_FALSE(Frame.HlAction().isVisibleTo(Hote.Get()));
  EXPECT_NE(Frame.LabelConnecte().GetCaption(), u"Le service de mise à jour est arrêté."_s);
  // The service may have come after the page's wait: the client's next attempt, 30 s later, finds it.
  EXPECT_TRUE(Servir(
      [&] {
        GDecalage += 1000;
        return ClientBas->EstPretAServir();
      },
      10000));
  Services->Arreter(u"MajNorvikService"_s);
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
}

// Without a best version outside the latest-version mode, the journal takes the search button's place; a
// newer best version is advised in red.
TEST_F(FrameConfigMajServiceMajEssai, MeilleureVersionEtBoutons) {
  TFrameConfigMaj& Sans = Page({}, Param({osmMajAutomatique}), false);
  EXPECT_FALSE(Sans.BtnRechercherMaj().isVisibleTo(Hote.Get()));
  EXPECT_EQ(Sans.BtnJournal().Left(), 0);
  EXPECT_EQ(Sans.LabelMeilleureVersion().GetCaption(), String());
  Sans.Free();
  ClientBas->Arreter();

  ClientBas = Client(Param({osmMajAutomatique}));
  ClientBas->SetMeilleureVersion(TypeVersion::Create({7, 0, 1}));
  ClientMaj = Creer<TClientSvcMajGraphique>(IRef<IClientBasNiveauSvcMaj>(ClientBas.Get()));
  auto* const Avec = new TFrameConfigMaj(Hote.Get(), false);
  Avec->SetParent(Hote.Get());
  Avec->InitialiserClientSvcMaj(ClientMaj);
  EXPECT_TRUE(Avec->BtnRechercherMaj().isVisibleTo(Hote.Get()));
  EXPECT_GT(Avec->BtnJournal().Left(), 0);
  EXPECT_TRUE(Avec->LabelMeilleureVersion().GetCaption().startsWith(u"Il existe une mise à jour plus récente : "_s))
      << Avec->LabelMeilleureVersion().GetCaption().toStdString();
  EXPECT_EQ(Couleur(Avec->LabelMeilleureVersion()), clRed);
  EXPECT_EQ(Avec->Height(), Avec->LabelMeilleureVersion().Top() + Avec->LabelMeilleureVersion().Height());
}

// The search of the button is the client's; nothing newer is told.
TEST_F(FrameConfigMajServiceMajEssai, RechercheDuBouton) {
  TFrameConfigMaj& Frame = Page({u"--derniere"_s, u"6.1.2"_s}, Param({osmMajAutomatique, osmDerniereVersion}), false);
  Frame.BtnRechercherMaj().Click();
  EXPECT_EQ(Messages.Journal, QStringList{u"Vous disposez déjà de la dernière version. | "_s});
  EXPECT_EQ(Service->Ligne(u"Appel ChercherDerniereVersionEx"_s), u"Appel ChercherDerniereVersionEx 1"_s);
}

// A validated hour of 07:30 sends 450; a cancelled entry sends nothing.
TEST_F(FrameConfigMajServiceMajEssai, SaisieDeLHeure) {
  TFrameConfigMaj& Frame = Page({}, Param({osmMajAutomatique, osmMajHeureFixe}, 60), false);
  Hote->Show();
  QApplication::setActiveWindow(Hote.Get());
  for (const bool Valider : {false, true}) {
    SCOPED_TRACE(Valider);
    QTimer::singleShot(50, [Valider] {
      QLineEdit* Editeur = nullptr;
      for (QWidget* const Widget : QApplication::allWidgets())
        if (dynamic_cast<TChampsSaisieDuree*>(Widget)) Editeur = Widget->findChild<QLineEdit*>();
      ASSERT_NE(Editeur, nullptr);
      EnvoyerTouche(Editeur, Qt::Key_Backspace, Qt::NoModifier, u"\b"_s);
      Taper(Editeur, u"730"_s);
      if (Valider)
        EnvoyerTouche(Editeur, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
      else
        EnvoyerTouche(Editeur, Qt::Key_Escape, Qt::NoModifier, u"\x1b"_s);
    });
    Frame.EditerHeureMaj();
    EXPECT_EQ(ClientBas->GetParam().HeureMaj, Valider ? 450 : 60);
    EXPECT_EQ(Frame.EdHeureMaj().GetCaption(), Valider ? u"07h30"_s : u"01h00"_s);
  }
  EXPECT_EQ(OptionsRecues(), u"3 450"_s);
}

// The journal button opens the journal window on the history; with Shift and Ctrl, on the whole journal.
TEST_F(FrameConfigMajServiceMajEssai, JournalDuService) {
  TFrameConfigMaj& Frame = Page({}, Param({osmMajAutomatique}), false);
  for (const bool Tout : {false, true}) {
    QuandModaleOuverte<TFicheModaleJournalEvenements>([](TFicheModaleJournalEvenements& AFiche) { AFiche.Close(); });
    Frame.OuvrirJournal(Tout);
    EXPECT_EQ(Service->Ligne(u"Appel GetJournal"_s),
              Tout ? u"Appel GetJournal \"\" -1"_s : u"Appel GetJournal \"HIST\" 0"_s);
  }
}

// The action shows the console's own client in a dialog titled "Mise à jour"; without a client it raises.
TEST_F(FrameConfigMajServiceMajEssai, ActionMiseAJour) {
  const TPossede<TAction_MiseAJour> Action(new TAction_MiseAJour(nullptr));
  EXPECT_EQ(Action->GetCaption(), u"Mise à jour ..."_s);
  EXPECT_THROW(TAction_MiseAJour::AfficherConfigMaj(), Exception);

  Service.emplace(QStringList{});
  ClientBas = Client(Param({osmMajAutomatique}));
  ClientBas->Demarrer();
  TSingletonDictionnaireExtensions::AjouterExtensions(
      {IClientSvcMaj::IID},
      IRef<IClientSvcMaj>(Creer<TClientSvcMajGraphique>(IRef<IClientBasNiveauSvcMaj>(ClientBas.Get()))));
  const TALaSortie Retrait([] { TSingletonDictionnaireExtensions::SupprimerExtension(IClientSvcMaj::IID); });
  bool Vue = false;
  QuandModaleOuverte<TZvBoiteDeDialogueGenerale>([&Vue](TZvBoiteDeDialogueGenerale& ABoite) {
    EXPECT_EQ(ABoite.GetCaption(), u"Mise à jour"_s);
    TFrameConfigMaj* Frame = nullptr;
    for (QWidget* const Enfant : ABoite.findChildren<QWidget*>())
      if (auto* const Page = dynamic_cast<TFrameConfigMaj*>(Enfant)) Frame = Page;
    ASSERT_NE(Frame, nullptr);
    EXPECT_TRUE(Frame->CbMajDesQuePossible().GetChecked());
    Vue = true;
    ABoite.Close();
  });
  EXPECT_TRUE(Action->Execute());
  EXPECT_TRUE(Vue);
}
