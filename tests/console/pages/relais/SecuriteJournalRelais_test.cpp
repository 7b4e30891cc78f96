// The security cache, the event journal and the security page of a relay against the stand-in relay in its
// own process, over TCP on loopback: what a console sets is what the next read returns, each change is
// journalled, the journal is read page by page, and a missing service, a page that does not parse, a refused
// setting and a lost server leave the console's values as they were.

#include "console/pages/relais/PagesRelaisEssai.h"
#include "listes/listes/grille/GeometrieGrille.h"

#include "console/adressesip/FicheAjoutePlageIP.h"
#include "console/journaux/FicheModaleJournalEvenements.h"
#include "console/journaux/SourceJournalEvenementsServeur.h"
#include "console/journaux/TableAffEvenement.h"
#include "console/pages/relais/FicheParametreSecuriteClientServeur.h"
#include "console/pages/relais/FrameCP_PanneauControleSecuriteClientServeur.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "graphisme/fondation/I_Saisies.h"
#include "listes/listes/composant/SaisieTexteDansListe.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/NorvikListe.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"
#include "serveurs/relais/GestionCacheParametresSecurite.h"
#include "support/Leve.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/SourisEssai.h"

#include <QRegularExpression>
#include <QTimer>

namespace {

class SecuriteJournalRelais : public TEssaiPagesRelais {
protected:
  // The stand-in with the state AEtat (the JSON of the state file), a server object logged in to it over TCP.
  void Demarrer(const char* AEtat) { DemarrerRelais(AEtat, u"\\\\.\\pipe\\essai\\securite-journal"_s, TypeVoie::Tcp); }
  TGestionCacheParametresSecurite& Cache() { return *Serveur->GetObjet<TGestionCacheParametresSecurite>(); }
  IRef<IServiceSecuriteServeurTCP> Service() {
    IRef<IServiceSecuriteServeurTCP> LService;
    EXPECT_TRUE(Cache().GetServiceSecurite(LService));
    return LService;
  }
  TTableAffEvenement& Journal(const QStringList& ACodes) {
    TGestionServeurAdministreRelais* const LServeur = Serveur.Get();
    Table = TPossede<TTableAffEvenement>(
        ::Creer<TTableAffEvenement>(::Creer<TSourceJournalEvenementsServeur>(
                                        [LServeur] { return LServeur->GetInterlocuteurServeur(RoleAdministration); }),
                                    ACodes, nullptr));
    return *Table;
  }
  // Sorted: events of the same millisecond have no order.
  QStringList Messages() const {
    QStringList Textes;
    const IXiType<TypeAffEvenement>& Lignes = *Table;
    for (const auto& [Numero, Ligne] : Lignes)
      if (!Ligne.FEstUnCumul) Textes << Ligne.Msg;
    Textes.sort();
    return Textes;
  }
  static QStringList Blocs(const TypeBlocsIp& ABlocs) {
    QStringList Textes;
    for (const TypeBlocIp& Bloc : ABlocs)
      Textes << BlocIpEnChaine(Bloc, TypeFormatIPv6::fiCompact);
    return Textes;
  }

  TPossede<TTableAffEvenement> Table;
};

constexpr char CEtat[] = R"({
  "Securite": {"Niveau": 3, "GererParInterdiction": true, "InterdictionApplication": 32,
               "Listes": {"Privilegiees": ["192.168.10.0/24", "fd00::/8"], "Interdites": ["203.0.113.0/24"],
                          "Controlees": ["10.0.0.0/8"]},
               "Postes": [{"IP": "10.1.2.3", "Suspendu": true, "Suspensions": 2, "Points": 7, "AgeMs": 1000},
                          {"IP": "10.1.2.3", "Machine": "PC12", "Suspendu": true, "Suspensions": 2}]},
  "Journal": {"EvenementsParPage": 2, "Evenements": [
    {"Date": "2026-12-01T08:00:00Z", "Statut": 0, "Categorie": "HIST", "Message": "e1"},
    {"Date": "2026-12-02T08:00:00Z", "Statut": 0, "Categorie": "HIST", "Message": "e2"},
    {"Date": "2026-12-03T08:00:00Z", "Statut": 5, "Categorie": "RlBC", "Message": "e3\r\nsuite"},
    {"Date": "2026-12-04T08:00:00Z", "Statut": 1, "Categorie": "SECURITE", "Message": "e4"},
    {"Date": "2026-12-05T08:00:00Z", "Statut": 0, "Categorie": "HIST", "Message": "e5"}]}})";

// Empty before the first fetch; then what the relay holds; what is set is what the next fetch reads, the
// consistency as the relay judges it; the suspensions lifted.
TEST_F(SecuriteJournalRelais, LeCacheLitChangeEtRelit) {
  Demarrer(CEtat);
  EXPECT_EQ(Cache().GetNiveauSecurite(), 0);
  EXPECT_TRUE(Cache().GetBlocsIpBlacklistage()[1].isEmpty());
  Cache().Actualiser();
  EXPECT_EQ(Cache().GetNiveauSecurite(), 3);
  EXPECT_TRUE(Cache().GetGererParInterdiction());
  EXPECT_EQ(Cache().GetInterdictionApplication().FValeur, 0x20u);
  EXPECT_EQ(Blocs(Cache().GetBlocsIpBlacklistage()[1]), (QStringList{u"192.168.10.0/24"_s, u"fd00::/8"_s}));
  EXPECT_EQ(Blocs(Cache().GetBlocsIpBlacklistage()[2]), QStringList{u"203.0.113.0/24"_s});
  EXPECT_TRUE(Cache().GetConsistant());
  ASSERT_EQ(Cache().GetListePostesConnectes().size(), 2);
  EXPECT_EQ(Cache().GetListePostesConnectes()[1].IdentifiantMachine, u"PC12"_s);
  EXPECT_TRUE(Cache().GetListePostesConnectes()[0].EnBlackListe);

  // Forbid-all with no listed address lets no client in.
  TypeBlocsIpBlacklistage Aucun;
  Service()->SetBlocsIpBlacklistage(Aucun);
  Service()->SetNiveauSecurite(4);
  Service()->SetOptionsSecurite(true, false);
  Cache().Actualiser();
  EXPECT_EQ(Cache().GetNiveauSecurite(), 4);
  EXPECT_TRUE(Cache().GetFiltrageDesApplications());
  EXPECT_FALSE(Cache().GetGererParInterdiction());
  EXPECT_TRUE(Cache().GetBlocsIpBlacklistage()[1].isEmpty());
  EXPECT_FALSE(Cache().GetConsistant());

  Cache().EffacerBlackList();
  EXPECT_FALSE(Cache().GetListePostesConnectes()[0].EnBlackListe);
  EXPECT_EQ(Cache().GetListePostesConnectes()[0].NombreSuspension, 2u);
  EXPECT_TRUE(Dialogues->Affiches.isEmpty());
}

// The first display reads two pages of two events; each change the console makes is journalled under its
// category, and the refresh reads it alone.
TEST_F(SecuriteJournalRelais, LeJournalParPagesEtLesChangementsJournalises) {
  Demarrer(CEtat);
  TTableAffEvenement& LTable = Journal({});
  LTable.AfficherLesPremiersEvenements();
  EXPECT_EQ(LTable.GetDernierePageLue(), 1);
  EXPECT_FALSE(LTable.GetFinDuJournal());
  EXPECT_EQ(Messages(), (QStringList{u"e2"_s, u"e3 suite"_s, u"e4"_s, u"e5"_s}));
  EXPECT_EQ(LTable.GetToutesCategories(),
            (QStringList{u"Historique"_s, u"Remplacement base courante"_s, u"Sécurité"_s}));

  Service()->SetNiveauSecurite(2);
  Serveur->GetService<IServiceAdministrationApplicatifServeur>()->SetConfigRapportErreur(true);
  EXPECT_TRUE(Serveur->GetService<IServiceAdministrationApplicatifServeur>()->GetConfigRapportErreur());
  LTable.Raffraichir();
  EXPECT_EQ(Messages(), (QStringList{u"Envoi automatique des rapports d'erreurs activé"_s, u"Niveau de sécurité : 2"_s,
                                     u"e2"_s, u"e3 suite"_s, u"e4"_s, u"e5"_s}));

  TTableAffEvenement& Securite = Journal({u"SECURITE"_s});
  Securite.AfficherLesPremiersEvenements();
  EXPECT_EQ(Messages(), (QStringList{u"Niveau de sécurité : 2"_s, u"e4"_s}));
  EXPECT_TRUE(Securite.GetFinDuJournal());
}

// The journal window reads the relay's journal for the codes asked, opens as wide as its columns, sorts by the
// title clicked and closes on its button.
TEST_F(SecuriteJournalRelais, LaFenetreModaleDuJournal) {
  Demarrer(CEtat);
  const TAttenteFenetres Fenetres;
  TGestionServeurAdministreRelais* const LServeur = Serveur.Get();
  const TPossede<TFicheModaleJournalEvenements> Fiche(new TFicheModaleJournalEvenements(nullptr));
  EXPECT_EQ(Fiche->GetCaption(), u"Journal des événements"_s);
  QuandModaleOuverte<TFicheModaleJournalEvenements>([](TFicheModaleJournalEvenements& AFiche) {
    TTableAffEvenement* const LTable = AFiche.Journal().GetTable();
    ASSERT_NE(LTable, nullptr);
    QStringList Textes;
    const IXiType<TypeAffEvenement>& Lignes = *LTable;
    for (const auto& [Numero, Ligne] : Lignes)
      if (!Ligne.FEstUnCumul) Textes << Ligne.Msg;
    Textes.sort();
    EXPECT_EQ(Textes, (QStringList{u"e1"_s, u"e2"_s, u"e5"_s}));
    EXPECT_GE(AFiche.ClientWidth(), AFiche.Journal().Liste().GetLargeurTotale());
    EXPECT_EQ(LTable->GetColonneTri(), TypeColListeEvenements::colDate);
    TNorvikListe* const Grille = AFiche.Journal().Liste().GetListe();
    const TRect Titre = Grille->Geometrie().CellRect(1, 0, false);
    CliquerEn(Grille, QPoint((Titre.Left + Titre.Right) / 2, (Titre.Top + Titre.Bottom) / 2));
    EXPECT_EQ(LTable->GetColonneTri(), TypeColListeEvenements::colNiveau);
    AFiche.BtnFermer().Click();
  });
  EXPECT_EQ(Fiche->Afficher(::Creer<TSourceJournalEvenementsServeur>(
                                [LServeur] { return LServeur->GetInterlocuteurServeur(RoleAdministration); }),
                            {u"HIST"_s}),
            mrOk);
}

// Without its services the relay reads as empty and nothing is sent.
TEST_F(SecuriteJournalRelais, ServicesAbsents) {
  Demarrer(R"({"Defaillances": {"ServicesAbsents": ["IServiceSecuriteServeurTCP",
                                                    "IServiceFournisseurJournalEvenements"]}})");
  IRef<IServiceSecuriteServeurTCP> Absent;
  EXPECT_FALSE(Cache().GetServiceSecurite(Absent));
  Cache().Actualiser();
  Cache().EffacerBlackList();
  EXPECT_EQ(Cache().GetNiveauSecurite(), 0);
  Journal({}).AfficherLesPremiersEvenements();
  EXPECT_EQ(Table->GetDernierePageLue(), -1);
  EXPECT_TRUE(Messages().isEmpty());
}

// A page that does not parse ends the reading; a refused setting raises with the relay's message and changes
// nothing; a refused release of the suspensions is an information.
TEST_F(SecuriteJournalRelais, PagesIllisiblesEtRefus) {
  Demarrer(R"({"Securite": {"Niveau": 2}, "Defaillances": {"PagesIllisibles": true, "EchecReglages": "Refusé."}})");
  Journal({}).AfficherLesPremiersEvenements();
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_TRUE(Table->GetFinDuJournal());
  EXPECT_LEVE(Service()->SetNiveauSecurite(4), Exception, u"Refusé."_s);
  Cache().EffacerBlackList();
  EXPECT_EQ(Dialogues->Affiches, QStringList{u"i:Refusé."_s});
  Cache().Actualiser();
  EXPECT_EQ(Cache().GetNiveauSecurite(), 2);
}

// A relay lost after a first reading: the cache and the journal keep what they had, and read again once it
// is back.
TEST_F(SecuriteJournalRelais, UnServeurPerduGardeLesDernieresValeurs) {
  Demarrer(CEtat);
  Cache().Actualiser();
  TTableAffEvenement& LTable = Journal({});
  LTable.AfficherLesPremiersEvenements();
  Relais.reset();
  ASSERT_TRUE(Servir([&] { return !Serveur->EstConnecte(); }));
  Cache().Actualiser();
  LTable.Raffraichir();
  EXPECT_EQ(Cache().GetNiveauSecurite(), 3);
  EXPECT_EQ(Cache().GetListePostesConnectes().size(), 2);
  EXPECT_EQ(Messages().size(), 4);
  EXPECT_EQ(LTable.GetDernierePageLue(), 1);
}

// The page reads the relay; switching the rule keeps both lists on the relay and shows the other one; the
// slider's change (as the keyboard makes it) sends the level with everything else; an added block is merged
// before it is sent; a page that lets no client in shows its warning.
TEST_F(SecuriteJournalRelais, LaPageLitChangeEtRelit) {
  Demarrer(CEtat);
  TJournalMessages Boites;
  const TAttenteFenetres Fenetres;
  const TPossede<TFicheParametreSecuriteClientServeurAS> Page(
      new TFicheParametreSecuriteClientServeurAS(nullptr, Serveur.Get(), String()));
  using TypeListe = TypeParametreSecuriteClientServeur;
  EXPECT_EQ(Page->GetNiveau(), 3);
  EXPECT_EQ(Page->LabelTitreNiveau().GetCaption(), u"Niveau moyen"_s);
  EXPECT_EQ(Page->LabelsDescription()[2]->GetCaption(),
            u"- Limitation du nombre de tentatives de connexion UDP par seconde (100)"_s);
  EXPECT_TRUE(Page->GetControlerTout());
  EXPECT_EQ(Page->GetGenreSecondeListe(), TypeListe::ParametreSecurite_AdresseInterdite);
  EXPECT_EQ(Page->LabelAdressesControlees().GetCaption(), u"Adresses interdites"_s);
  EXPECT_EQ(Page->GetEdition(TypeListe::ParametreSecurite_AdressePrivilegiee).NomsBlocsIp,
            (QStringList{u"192.168.10.0/24"_s, u"fd00::/8"_s}));
  EXPECT_FALSE(Page->LabelAvertissement().GetVisible());

  Page->RadioInterdire().Click();
  Cache().Actualiser();
  EXPECT_FALSE(Cache().GetGererParInterdiction());
  EXPECT_EQ(Blocs(Cache().GetBlocsIpBlacklistage()[2]), QStringList{u"203.0.113.0/24"_s});
  EXPECT_EQ(Page->GetGenreSecondeListe(), TypeListe::ParametreSecurite_AdresseControlee);
  EXPECT_EQ(Page->LabelAdressesControlees().GetCaption(), u"Adresses contrôlées"_s);
  EXPECT_EQ(Page->GetEdition(Page->GetGenreSecondeListe()).NomsBlocsIp, QStringList{u"10.0.0.0/8"_s});

  Page->TrackBarNiveau().SetPosition(4);
  Cache().Actualiser();
  EXPECT_EQ(Cache().GetNiveauSecurite(), 4);
  EXPECT_EQ(Cache().GetInterdictionApplication().FValeur, 0x20u);
  EXPECT_EQ(Page->LabelTitreNiveau().GetCaption(), u"Niveau élevé"_s);

  QuandModaleOuverte<TFicheAjoutePlageIP>([](TFicheAjoutePlageIP& AFiche) {
    AFiche.SaisirAdresseBloc(u"192.168.11.0"_s);
    AFiche.ChoisirMasque(8);
    AFiche.BtnValider().Click();
  });
  Page->EditerBloc(TypeListe::ParametreSecurite_AdressePrivilegiee, -1);
  Cache().Actualiser();
  EXPECT_EQ(Blocs(Cache().GetBlocsIpBlacklistage()[1]), (QStringList{u"192.168.10.0/23"_s, u"fd00::/8"_s}));

  for (const TypeListe Liste :
       {TypeListe::ParametreSecurite_AdressePrivilegiee, TypeListe::ParametreSecurite_AdressePrivilegiee,
        TypeListe::ParametreSecurite_AdresseControlee})
    Page->SupprimerBloc(Liste, 0);
  EXPECT_TRUE(Page->LabelAvertissement().GetVisible());
  EXPECT_TRUE(Boites.Journal.isEmpty()) << Boites.Journal.join(u'\n').toStdString();
}

// A refresh pass shows what the relay holds; the relay gone, the page shows none of its settings: no block, the
// rule forbid-all, and a change sends nothing.
TEST_F(SecuriteJournalRelais, LaPageRelitPuisSeVide) {
  Demarrer(CEtat);
  TJournalMessages Boites;
  const TPossede<TFicheParametreSecuriteClientServeurAS> Page(
      new TFicheParametreSecuriteClientServeurAS(nullptr, Serveur.Get(), String()));
  Service()->SetNiveauSecurite(1);
  Page->Actualiser();
  EXPECT_EQ(Page->GetNiveau(), 1);
  EXPECT_EQ(Page->LabelsDescription()[0]->GetCaption(), u"- Aucune protection des identifiants et mots de passe"_s);

  EXPECT_TRUE(Page->GetControlerTout());
  Relais.reset();
  ASSERT_TRUE(Servir([&] { return !Serveur->EstConnecte(); }));
  Page->ChangerNiveau(2);
  Page->Actualiser();
  for (const TypeParametreSecuriteClientServeur Liste :
       {TypeParametreSecuriteClientServeur::ParametreSecurite_AdressePrivilegiee,
        TypeParametreSecuriteClientServeur::ParametreSecurite_AdresseControlee,
        TypeParametreSecuriteClientServeur::ParametreSecurite_AdresseInterdite})
    EXPECT_EQ(Page->GetEdition(Liste).NombreBlocsIp, 0);
  EXPECT_FALSE(Page->GetControlerTout());
  EXPECT_EQ(Page->ListePrivilegiees().GetListe()->RowCount(), 2);
  EXPECT_TRUE(Boites.Journal.isEmpty()) << Boites.Journal.join(u'\n').toStdString();
}

// While a text is typed in place over one of its lists, a refresh pass leaves the page as it is; once the entry
// is over, the next pass shows what the relay holds.
TEST_F(SecuriteJournalRelais, PasDeRelecturePendantUneSaisieSurPlace) {
  Demarrer(CEtat);
  TJournalMessages Boites;
  const TAttenteFenetres Fenetres;
  const TPossede<TForm> Fiche(new TForm(nullptr));
  Fiche->SetBounds(0, 0, 900, 640);
  const TPossede<TFicheParametreSecuriteClientServeurAS> Page(
      new TFicheParametreSecuriteClientServeurAS(nullptr, Serveur.Get(), String()));
  Page->SetParent(Fiche.Get());
  Page->SetAlign(TAlign::alClient);
  Fiche->Show();
  bool EnSaisie = false;
  Integer NiveauPendant = -1;
  QStringList PrivilegieesPendant;
  QTimer::singleShot(0, [&] {
    EnSaisie = TSingletonGestionSaisies::EstEnSaisie();
    Service()->SetNiveauSecurite(1);
    Service()->SetBlocsIpBlacklistage(TypeBlocsIpBlacklistage());
    Page->Actualiser();
    NiveauPendant = Page->GetNiveau();
    PrivilegieesPendant =
        Page->GetEdition(TypeParametreSecuriteClientServeur::ParametreSecurite_AdressePrivilegiee).NomsBlocsIp;
    TSingletonGestionSaisies::SortirSiEnSaisie(true);
  });
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  String Texte;
  EXPECT_FALSE(SaisirTexteDansListe(Page->ListePrivilegiees().GetListe(), 40, true, false, nullptr, Touche, Texte));
  EXPECT_TRUE(EnSaisie);
  EXPECT_EQ(NiveauPendant, 3);
  EXPECT_EQ(PrivilegieesPendant, (QStringList{u"192.168.10.0/24"_s, u"fd00::/8"_s}));

  Page->Actualiser();
  EXPECT_EQ(Page->GetNiveau(), 1);
  EXPECT_TRUE(
      Page->GetEdition(TypeParametreSecuriteClientServeur::ParametreSecurite_AdressePrivilegiee).NomsBlocsIp.isEmpty());
  Page->SetParent(nullptr);
  EXPECT_TRUE(Boites.Journal.isEmpty()) << Boites.Journal.join(u'\n').toStdString();
}

// The connections tab: by time without a sort column; by address, one row for an address with one machine,
// a bold address and its machines under it otherwise. The number of suspensions, and in debug mode the points
// behind them.
TEST_F(SecuriteJournalRelais, LePanneauDesConnexions) {
  Demarrer(R"({"Securite": {"Niveau": 4, "Postes": [
    {"IP": "10.1.2.3", "Suspendu": true, "Suspensions": 2, "Points": 5, "AgeMs": 3000},
    {"IP": "10.1.2.3", "Machine": "SALLE-B-03", "Suspendu": true, "Suspensions": 2, "AgeMs": 4000},
    {"IP": "10.1.2.3", "Machine": "SALLE-B-04", "Suspendu": true, "Suspensions": 1, "Points": 3, "AgeMs": 2000},
    {"IP": "192.168.10.12", "AgeMs": 1000},
    {"IP": "192.168.10.12", "Machine": "PC12", "Points": 4, "AgeMs": 1000}]}})");
  Cache().Actualiser();
  const TPossede<TFrameCP_PanneauControleSecuriteClientServeur> Panneau(
      new TFrameCP_PanneauControleSecuriteClientServeur(nullptr));
  // Without a sort column, by time: the oldest event first.
  Panneau->Charger(Cache());
  EXPECT_EQ(Panneau->GetModeTri(), 1);
  EXPECT_EQ(Panneau->Liste().GetNomColonneTri(1), u"ColPosteconnecteHeure"_s);
  EXPECT_EQ(Panneau->PosteAuRang(0)->IdentifiantMachine, u"SALLE-B-03"_s);
  Panneau->Liste().SetNomColonneTri(1, u"ColPosteconnecteIP"_s);
  Panneau->Charger(Cache());
  EXPECT_EQ(Panneau->LabelDerniereConnexion().GetCaption(), u"Dernières connexions TCP (10 dernières minutes)"_s);
  ASSERT_EQ(Panneau->GetModeTri(), 2);
  QStringList Lignes;
  for (Integer Rang = 0; const TypeIPPosteConnecte* const Poste = Panneau->PosteAuRang(Rang); ++Rang) {
    const TypeTexteAdressePoste Texte = Panneau->TexteAdresse(*Poste);
    Lignes << Texte.Texte + (Texte.Gras ? u"|gras"_s : String()) + (Texte.Italique ? u"|italique"_s : String());
  }
  EXPECT_EQ(Lignes, (QStringList{u"10.1.2.3|gras"_s, u"   SALLE-B-03 (10.1.2.3)|italique"_s,
                                 u"   SALLE-B-04 (10.1.2.3)|italique"_s, u"192.168.10.12 - PC12"_s}));

  const auto Suspensions = [&] {
    QStringList Textes;
    for (Integer Ligne = 1; Ligne <= 4; ++Ligne) {
      TypeInfosCell Cellule;
      Panneau->Liste().GetListe()->GetInfosCellColonne(3, Ligne, TRect(), Cellule);
      Textes << Cellule.FTexte;
    }
    return Textes;
  };
  EXPECT_EQ(Suspensions(), (QStringList{u"2"_s, u"2"_s, u"1"_s, String()}));
  const bool Debug = std::exchange(OptionsLibrairies().debug, true);
  const TALaSortie RetablirDebug([Debug] { OptionsLibrairies().debug = Debug; });
  EXPECT_EQ(Suspensions(), (QStringList{u"2 (5)"_s, u"2 (0)"_s, u"1 (3)"_s, u"(4)"_s}));
}

// A tick count counts from its machine's start: a relay of this machine shows the time of day of each event,
// one of another machine none, its rows still ordered by it.
class HeuresDesConnexions : public SecuriteJournalRelais {
protected:
  QStringList Heures(TypeVoie AVoie) {
    DemarrerRelais(R"({"Securite": {"Niveau": 4, "Postes": [{"IP": "10.1.2.3", "AgeMs": 1000},
                                                             {"IP": "10.1.2.4", "AgeMs": 5000}]}})",
                   u"\\\\.\\pipe\\essai\\heures-connexions"_s, AVoie);
    Cache().Actualiser();
    const TPossede<TFrameCP_PanneauControleSecuriteClientServeur> Panneau(
        new TFrameCP_PanneauControleSecuriteClientServeur(nullptr));
    Panneau->Charger(Cache());
    QStringList Textes;
    for (Integer Rang = 0; const TypeIPPosteConnecte* const Poste = Panneau->PosteAuRang(Rang); ++Rang)
      Textes << AdresseIpEnChaine(Poste->IP, TypeFormatIPv6::fiCompact) + u' ' + Panneau->TexteHeurePoste(*Poste);
    return Textes;
  }
};

TEST_F(HeuresDesConnexions, RelaisDUneAutreMachineSansHeure) {
  EXPECT_EQ(Heures(TypeVoie::Tcp), (QStringList{u"10.1.2.4 "_s, u"10.1.2.3 "_s}));
}

TEST_F(HeuresDesConnexions, RelaisDeCetteMachineAvecHeure) {
  const QStringList Textes = Heures(TypeVoie::Tube);
  ASSERT_EQ(Textes.size(), 2);
  const QRegularExpression Forme(u"^10\\.1\\.2\\.[43] \\d\\d:\\d\\d:\\d\\d$"_s);
  EXPECT_TRUE(Forme.match(Textes[0]).hasMatch()) << Textes[0].toStdString();
  EXPECT_TRUE(Textes[0].startsWith(u"10.1.2.4"_s));
  EXPECT_TRUE(Forme.match(Textes[1]).hasMatch()) << Textes[1].toStdString();
}

}  // namespace
