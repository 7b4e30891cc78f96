// The UDP search window driven as the user would: rows from answers as the discovery reads them, the choose
// button and the double click that only a compatible server allows, the colours of the version, the port
// that restarts the search, and the row given back. The sockets themselves are tested against the stand-in
// relay (tests_serveurs_relais).

#include "gui/serveurs/FicheRechercheServeurParUDP.h"
#include "gui/serveurs/Frame_ConnexionServeurAvecDecouverte.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"

#include "application/ImplInformationApplication.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "application/PersistanceParametresApplicatif.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/ALaSortie.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "objets/options/OptionsLibrairies.h"
#include "serveurs/decouverte/ParametresRechercheUDP.h"
#include "serveurs/decouverte/DatagrammesDecouverte.h"
#include "serveurs/decouverte/EnvoiHost.h"
#include "vcl/systeme/Timer.h"

#include "support/BoucleApplicationEssai.h"
#include "support/MessagesEssai.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

Int64 GHorloge = 0;

constexpr Cardinal Bit(auto AValeur) { return 1u << static_cast<Byte>(AValeur); }

// The base name is "base-" and the host; the version's text, the version's own unless given.
TBytes Reponse(const String& AHote, const TypeVersion& AVersion,
               TypeProduitNorvik AProduit = TypeProduitNorvik::PZV_KIV, Word APort = 9000,
               const String& AStrVersion = String()) {
  const TPossede<TEnvoiHostServeurAncien> Hote(new TEnvoiHostServeurAncien);
  Hote->GenreProduit = AProduit;
  Hote->GenreApplication = TypeGenreApplicationNorvik::GAN_ServeurDonnees;
  Hote->Version = AVersion;
  Hote->StrVersion = AStrVersion.isEmpty() ? AVersion.VersChaine() : AStrVersion;
  Hote->Host = AHote;
  Hote->PortTCP = APort;
  Hote->NomFichier = u"base-"_s + AHote;
  Hote->IdentifiantBase = u"Base"_s;
  return ConstruireReponseDecouverte(Hote->Serialiser());
}

class RechercheServeurParUDP : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    GHorloge = 1000;
    THorlogeApplication::Definir([] { return GHorloge; });
    FReglages.AvecNomBase = true;
    FReglages.Criteres.NombreNumeros = 3;
    FReglages.Criteres.Produits = Bit(TypeProduitNorvik::PZV_KIV);
    FReglages.Criteres.Genres = Bit(TypeGenreApplicationNorvik::GAN_ServeurDonnees);
  }

  void TearDown() override {
    FFiche = nullptr;
    THorlogeApplication::Definir(nullptr);
    TEssaiBoucleApplication::TearDown();
  }

  TFicheRechercheServeurParUDP* CreerFiche() {
    FFiche = TPossede<TFicheRechercheServeurParUDP>(
        new TFicheRechercheServeurParUDP(nullptr, FConsole.Get(), FReglages, FDefauts, FDefauts, u"Sélectionner"_s));
    FFiche->Show();
    return FFiche.Get();
  }

  // Answers from three addresses: up to date (shown last: hosts go descending), a newer server (orange),
  // an older one (red).
  void TroisServeurs(TFicheRechercheServeurParUDP& AFiche) {
    TRechercheServeursUDP& Recherche = AFiche.Recherche();
    ASSERT_TRUE(Recherche.TraiterReponse(Reponse(u"alpha"_s, FVersion), u"10.0.0.1"_s, true));
    ASSERT_TRUE(Recherche.TraiterReponse(Reponse(u"beta"_s, TypeVersion::Create({1, 2, 4})), u"10.0.0.2"_s, true));
    ASSERT_TRUE(Recherche.TraiterReponse(Reponse(u"gamma"_s, TypeVersion::Create({1, 2, 2})), u"10.0.0.3"_s, true));
  }

  // The centre of a data row's first cell, in the grid's coordinates.
  static QPoint Ligne(TFicheRechercheServeurParUDP& AFiche, Integer ALigne) {
    const TRect Cellule = AFiche.Liste().GetListe()->Geometrie().CellRect(0, ALigne, false);
    return {(Cellule.Left + Cellule.Right) / 2, (Cellule.Top + Cellule.Bottom) / 2};
  }

  template <class F>
  static void QuandOuverte(std::function<void(F&)> AActions) {
    QTimer::singleShot(0, [AActions = std::move(AActions)] {
      auto* const Fiche = dynamic_cast<F*>(QApplication::activeModalWidget());
      ASSERT_NE(Fiche, nullptr);
      QApplication::processEvents();
      AActions(*Fiche);
      if (Fiche->isVisible() && Fiche->GetModalResult() == mrNone) Fiche->Close();
    });
  }

  const TypeVersion FVersion = TypeVersion::Create({1, 2, 3});
  const IRef<IInformationApplication> FConsole{Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, FVersion,
      TypePlateforme::win64, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune)};
  const TypeParametresRechercheUDPClient FDefauts = TypeParametresRechercheUDPClient::Create(55200);
  TypeReglagesRechercheUDP FReglages;
  TPossede<TFicheRechercheServeurParUDP> FFiche;
  TJournalMessages FMessages;
};

}  // namespace

TEST_F(RechercheServeurParUDP, ColonnesEtTitres) {
  FReglages.Titre = u"Choisir le serveur de données"_s;
  TFicheRechercheServeurParUDP& Fiche = *CreerFiche();
  EXPECT_EQ(Fiche.GetCaption(), u"Choisir le serveur de données"_s);
  EXPECT_EQ(Fiche.LabelInstruction().GetCaption(), u"Serveurs qui répondent sur le port UDP :"_s);
  EXPECT_EQ(Fiche.EditPort().GetText(), u"55200"_s);
  EXPECT_EQ(Fiche.BtnChoisir().GetCaption(), u"Sélectionner"_s);
  EXPECT_FALSE(Fiche.BtnChoisir().GetEnabled());
  EXPECT_EQ(Fiche.Liste().GetListe()->ColonnesGrille().GetNomsColonnesVisibles(),
            (QStringList{u"NomPoste"_s, u"AdresseIp"_s, u"PortTcp"_s, u"NomBase"_s, u"Version"_s}));
  // The host column takes the width the others leave.
  EXPECT_EQ(Fiche.Liste().GetLargeurTotale(), Fiche.Liste().ClientWidth());

  FReglages.AvecNomBase = false;
  FReglages.Titre.clear();
  TFicheRechercheServeurParUDP& SansBase = *CreerFiche();
  EXPECT_EQ(SansBase.GetCaption(), u"Rechercher un serveur sur le réseau"_s);
  EXPECT_FALSE(SansBase.Liste().GetListe()->ColonnesGrille().GetNomsColonnesVisibles().contains(u"NomBase"_s));
}

// Only one selected compatible server may be chosen, by the button or by a double click.
TEST_F(RechercheServeurParUDP, ChoixDUnServeurCompatible) {
  TFicheRechercheServeurParUDP& Fiche = *CreerFiche();
  TroisServeurs(Fiche);
  TNorvikListe* const Grille = Fiche.Liste().GetListe();
  ASSERT_EQ(Fiche.Liste().GetRowCount(), 4);
  const struct {
    Integer Ligne;
    const char16_t* Hote;
    bool Choix;
  } Cas[] = {{1, u"gamma", false}, {2, u"beta", true}, {3, u"alpha", true}};
  for (const auto& LCas : Cas) {
    CliquerEn(Grille, Ligne(Fiche, LCas.Ligne));
    TypeAffichageServeurUDP Serveur;
    ASSERT_TRUE(Fiche.GetServeurSelectionne(Serveur));
    EXPECT_EQ(Serveur.Hote, String::fromUtf16(LCas.Hote));
    EXPECT_EQ(Fiche.BtnChoisir().GetEnabled(), LCas.Choix) << Serveur.Hote.toStdString();
    EnvoyerSouris(Grille, QEvent::MouseButtonDblClick, Ligne(Fiche, LCas.Ligne));
    EXPECT_EQ(Fiche.GetModalResult(), LCas.Choix ? mrOk : mrNone) << Serveur.Hote.toStdString();
    Fiche.SetModalResult(mrNone);
  }
  // Two rows selected: no server.
  Grille->SelectionnerLigne(2);
  EXPECT_EQ(Grille->GetNombreLignesSelectionnees(), 2);
  TypeAffichageServeurUDP Serveur;
  EXPECT_FALSE(Fiche.GetServeurSelectionne(Serveur));
}

// The selected server stays selected while answers come and rows go; when it goes, nothing is selected.
TEST_F(RechercheServeurParUDP, SelectionGardeeAuRafraichissement) {
  TFicheRechercheServeurParUDP& Fiche = *CreerFiche();
  TroisServeurs(Fiche);
  CliquerEn(Fiche.Liste().GetListe(), Ligne(Fiche, 3));
  // "delta" comes first in the display: alpha moves one row down.
  ASSERT_TRUE(Fiche.Recherche().TraiterReponse(Reponse(u"delta"_s, FVersion), u"10.0.0.4"_s, true));
  TypeAffichageServeurUDP Serveur;
  ASSERT_TRUE(Fiche.GetServeurSelectionne(Serveur));
  EXPECT_EQ(Serveur.Hote, u"alpha"_s);
  EXPECT_TRUE(Fiche.BtnChoisir().GetEnabled());
  // Only delta answers again; the others are gone at the next round.
  GHorloge += 5000;
  ASSERT_TRUE(Fiche.Recherche().TraiterReponse(Reponse(u"delta"_s, FVersion), u"10.0.0.4"_s, true));
  GHorloge += 2001;
  Fiche.Relancer();
  EXPECT_FALSE(Fiche.GetServeurSelectionne(Serveur));
  EXPECT_FALSE(Fiche.BtnChoisir().GetEnabled());
  EXPECT_EQ(Fiche.Liste().GetRowCount(), 2);
}

namespace {

QStringList GAvertissementsUDP;

void NoterAvertissementUDP(QtMsgType AGenre, const QMessageLogContext&, const QString& AMessage) {
  if (AGenre == QtWarningMsg) GAvertissementsUDP.append(AMessage);
}

}  // namespace

// One host may answer from every TCP port: the rows stop at their bound, the answers past it are dropped with
// one trace line, a listed server still answers, and a row that expires makes room again.
TEST_F(RechercheServeurParUDP, NombreDeServeursBorne) {
  const Cardinal Avant = OptionsLibrairies().reseau.NombreMaxServeursUDP;
  OptionsLibrairies().reseau.NombreMaxServeursUDP = 2000;
  GAvertissementsUDP.clear();
  const QtMessageHandler Precedent = qInstallMessageHandler(NoterAvertissementUDP);
  const TALaSortie Remettre([Avant, Precedent] {
    OptionsLibrairies().reseau.NombreMaxServeursUDP = Avant;
    qInstallMessageHandler(Precedent);
  });
  TFicheRechercheServeurParUDP& Fiche = *CreerFiche();
  TRechercheServeursUDP& Recherche = Fiche.Recherche();
  for (Word Port = 1; Port <= 3000; ++Port)
    EXPECT_EQ(Recherche.TraiterReponse(
                  Reponse(u"hote"_s + String::number(Port % 97), FVersion, TypeProduitNorvik::PZV_KIV, Port),
                  u"10.0.0.1"_s, true),
              Port <= 2000)
        << Port;
  EXPECT_EQ(Recherche.Serveurs().NombreAffiche(), 2000);
  EXPECT_EQ(Fiche.Liste().GetRowCount(), 2001);
  ASSERT_EQ(GAvertissementsUDP.size(), 1);
  EXPECT_TRUE(GAvertissementsUDP.front().contains(u"2000"_s)) << GAvertissementsUDP.front().toStdString();
  // The rows are in display order: hosts descending, then ports ascending.
  const TypeAffichageServeurUDP* const Premier = Recherche.Serveurs().AfficheEn(0);
  ASSERT_NE(Premier, nullptr);
  EXPECT_EQ(Premier->Hote, u"hote96"_s);
  EXPECT_EQ(Premier->PortTCP, 96);

  // A listed server that answers again is kept; the others expire and make room.
  GHorloge += 5000;
  EXPECT_TRUE(
      Recherche.TraiterReponse(Reponse(u"hote1"_s, FVersion, TypeProduitNorvik::PZV_KIV, 1), u"10.0.0.1"_s, true));
  GHorloge += 2001;
  Fiche.Relancer();
  EXPECT_EQ(Fiche.Liste().GetRowCount(), 2);
  EXPECT_TRUE(Recherche.TraiterReponse(Reponse(u"autre"_s, FVersion), u"10.0.0.2"_s, true));
  EXPECT_EQ(Fiche.Liste().GetRowCount(), 3);
  EXPECT_EQ(GAvertissementsUDP.size(), 1);
}

// Every text a server sends shows its control and format characters as codes: a right-to-left override reverses
// neither its host name, nor its base name, nor its version.
TEST_F(RechercheServeurParUDP, TextesRecusAvecCaracteresDeControleVisibles) {
  TFicheRechercheServeurParUDP& Fiche = *CreerFiche();
  const std::pair<String, String> Cas[] = {
      {u"poste\u202Egpj.exe"_s, u"poste<U+202E>gpj.exe"_s},
      {u"a\tb\u009Bc\u200Fd\u2066e\u2028f"_s, u"a<U+0009>b<U+009B>c<U+200F>d<U+2066>e<U+2028>f"_s},
      {u"poste-é-\U0001F600"_s, u"poste-é-\U0001F600"_s},
  };
  Integer Adresse = 10;
  for (const auto& [Hote, Attendu] : Cas) {
    const String Ip = u"10.0.0."_s + String::number(++Adresse);
    ASSERT_TRUE(Fiche.Recherche().TraiterReponse(
        Reponse(Hote, FVersion, TypeProduitNorvik::PZV_KIV, 9000, FVersion.VersChaine() + Hote), Ip, true));
    TXiServeurSignaleUDP& Serveurs = Fiche.Recherche().Serveurs();
    const TypeAffichageServeurUDP* const Serveur =
        Serveurs.AfficheEn(Serveurs.PositionAffichee(Serveurs.Chercher(Ip, 9000)));
    ASSERT_NE(Serveur, nullptr);
    EXPECT_EQ(Serveur->Hote, Hote);
    EXPECT_EQ(TFicheRechercheServeurParUDP::TexteCellule(TypeColonneServeurUDP::csNomPoste, *Serveur), Attendu);
    EXPECT_EQ(TFicheRechercheServeurParUDP::TexteCellule(TypeColonneServeurUDP::csNomBase, *Serveur),
              u"base-"_s + Attendu);
    EXPECT_EQ(TFicheRechercheServeurParUDP::TexteCellule(TypeColonneServeurUDP::csVersion, *Serveur),
              FVersion.VersChaine() + Attendu);
  }
}

// The version is orange for a server that needs a newer console, red for one whose version or application
// cannot be used, plain for one of another vintage; an unknown product is in italics, its base name and
// version replaced by one centred text.
TEST_F(RechercheServeurParUDP, CouleursDesVersions) {
  TFicheRechercheServeurParUDP& Fiche = *CreerFiche();
  TroisServeurs(Fiche);
  ASSERT_TRUE(Fiche.Recherche().TraiterReponse(Reponse(u"aab"_s, TypeVersion::Create({2, 0, 0})), u"10.0.0.8"_s, true));
  ASSERT_TRUE(Fiche.Recherche().TraiterReponse(Reponse(u"aaa"_s, FVersion, TypeProduitNorvik::PZV_NONASSIGNE),
                                               u"10.0.0.9"_s, true));
  QApplication::processEvents();
  TNorvikListe* const Grille = Fiche.Liste().GetListe();
  const QImage Image = Grille->grab().toImage();
  const Integer ColVersion = Integer(Grille->ColonnesGrille().GetNomsColonnesVisibles().indexOf(u"Version"_s));
  // Whether some pixel of the cell has about that colour.
  auto Teinte = [&](Integer ACol, Integer ARow, QRgb ACouleur) {
    const TRect Cellule = Fiche.Liste().CellRect(ACol, ARow);
    for (Integer Y = Cellule.Top; Y < Cellule.Bottom; ++Y)
      for (Integer X = Cellule.Left; X < Cellule.Right; ++X) {
        const QRgb Pixel = Image.pixel(X, Y);
        if (std::abs(qRed(Pixel) - qRed(ACouleur)) < 40 && std::abs(qGreen(Pixel) - qGreen(ACouleur)) < 40 &&
            std::abs(qBlue(Pixel) - qBlue(ACouleur)) < 40)
          return true;
      }
    return false;
  };
  const QRgb Orange = qRgb(255, 128, 0), Rouge = qRgb(255, 0, 0);
  // Rows: gamma (red), beta (orange), alpha, aab (another vintage), aaa (unknown).
  EXPECT_TRUE(Teinte(ColVersion, 1, Rouge));
  EXPECT_FALSE(Teinte(ColVersion, 1, Orange));
  EXPECT_TRUE(Teinte(ColVersion, 2, Orange));
  EXPECT_FALSE(Teinte(ColVersion, 3, Orange) || Teinte(ColVersion, 3, Rouge));
  EXPECT_FALSE(Teinte(ColVersion, 4, Orange) || Teinte(ColVersion, 4, Rouge));
  EXPECT_FALSE(Teinte(ColVersion, 5, Rouge));
  for (const Integer Rang : {4, 5}) {
    CliquerEn(Grille, Ligne(Fiche, Rang));
    EXPECT_FALSE(Fiche.BtnChoisir().GetEnabled()) << Rang;
  }
}

// The whole search: a port typed restarts it on that port (the rows go), the row chosen comes back with the
// settings; closed without a choice, the settings still come back.
TEST_F(RechercheServeurParUDP, RechercheEtChoix) {
  TypeParametresRechercheUDPClient Parametres = FDefauts;
  bool MinuterieActive = false;
  QuandOuverte<TFicheRechercheServeurParUDP>([&](TFicheRechercheServeurParUDP& AFiche) {
    MinuterieActive = AFiche.Minuterie().GetEnabled();
    TroisServeurs(AFiche);
    AFiche.EditPort().SetFocus();
    AFiche.EditPort().findChild<QLineEdit*>()->selectAll();
    Taper(AFiche.EditPort().findChild<QLineEdit*>(), u"49300"_s);
    AFiche.Liste().GetListe()->SetFocus();
    EXPECT_EQ(AFiche.Liste().GetRowCount(), 1);
    ASSERT_TRUE(AFiche.Recherche().TraiterReponse(Reponse(u"alpha"_s, FVersion), u"10.0.0.1"_s, true));
    CliquerEn(AFiche.Liste().GetListe(), Ligne(AFiche, 1));
    CliquerEn(&AFiche.BtnChoisir(), QPoint(5, 5));
  });
  TypeAffichageServeurUDP Serveur;
  EXPECT_TRUE(TFicheRechercheServeurParUDP::RechercherServeurParUDP(Parametres, FDefauts, FConsole.Get(), FReglages,
                                                                    u"Sélectionner"_s, Serveur));
  EXPECT_TRUE(MinuterieActive);
  EXPECT_EQ(Serveur.Hote, u"alpha"_s);
  EXPECT_EQ(Serveur.StrAdresseIp, u"10.0.0.1"_s);
  EXPECT_EQ(Serveur.NomBase, u"base-alpha"_s);
  EXPECT_EQ(Parametres.PortUDP, 49300);
  EXPECT_TRUE(FMessages.Journal.isEmpty()) << FMessages.Journal.join(u'\n').toStdString();

  QuandOuverte<TFicheRechercheServeurParUDP>([](TFicheRechercheServeurParUDP& AFiche) {
    AFiche.EditPort().SetFocus();
    AFiche.EditPort().findChild<QLineEdit*>()->selectAll();
    Taper(AFiche.EditPort().findChild<QLineEdit*>(), u"xyz-inconnu"_s);
    AFiche.Liste().GetListe()->SetFocus();
    // A port that does not read keeps the focus and the search's port.
    EXPECT_TRUE(AFiche.EditPort().Focused());
    CliquerEn(&AFiche.BtnFermer(), QPoint(5, 5));
  });
  EXPECT_FALSE(TFicheRechercheServeurParUDP::RechercherServeurParUDP(Parametres, FDefauts, FConsole.Get(), FReglages,
                                                                     u"Sélectionner"_s, Serveur));
  EXPECT_EQ(Parametres.PortUDP, 49300);
  EXPECT_EQ(FMessages.Journal.size(), 1);
}

// The frame: the search is offered once enabled; the server chosen comes in as the address its answer came
// from (never the host name it claims) and its port, and the search's port is kept in the settings.
TEST_F(RechercheServeurParUDP, CadreDeConnexion) {
  QTemporaryDir Dossier;
  const IRef<IParametresRechercheUDP> Parametres(Creer<TParametresRechercheUDP>(
      IRef<IPersistanceParametresApplicatif>(Creer<TPersistanceParametresApplicatif>(
          Dossier.filePath(u"console.xcfg"_s), u"1"_s, TypeNiveauDossierSpecial::NDS_Application)),
      FDefauts));
  TSingletonDictionnaireExtensions::AjouterExtensions({IParametresRechercheUDP::IID}, Parametres);
  TSingletonDictionnaireExtensions::AjouterExtensions({IInformationApplication::IID}, FConsole);
  const TALaSortie Retrait([] {
    TSingletonDictionnaireExtensions::SupprimerExtension(IParametresRechercheUDP::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
  });
  const TPossede<TForm> Hote(new TForm(nullptr));
  auto* const Cadre = new TFrame_ConnexionServeurAvecDecouverte(Hote.Get());
  Cadre->SetParent(Hote.Get());
  QStringList Signale;
  Cadre->SurAdresseChangee = [&](TObject*, const String& AAdresse) { Signale << AAdresse; };
  Cadre->SurPortChange = [&](TObject*, Word APort) { Signale << String::number(APort); };
  Cadre->DefinirServeur(u"relais.lan"_s, 8100, false);
  EXPECT_FALSE(Cadre->BtnRechercheUDP().GetVisible());
  EXPECT_FALSE(Cadre->EditAdresseIP().GetEnabled() || Cadre->EditPortTCP().GetEnabled());
  Cadre->DefinirServeur(u"relais.lan"_s, 8100, true);
  EXPECT_EQ(Cadre->EditPortTCP().GetCaption(), u"8100"_s);
  Cadre->ActiverRechercheUDP(FReglages);
  EXPECT_TRUE(Cadre->BtnRechercheUDP().GetVisible() && Cadre->LabelRechercheUDP().GetVisible());

  QuandOuverte<TFicheRechercheServeurParUDP>([&](TFicheRechercheServeurParUDP& AFiche) {
    EXPECT_EQ(AFiche.BtnChoisir().GetCaption(), u"Sélectionner"_s);
    AFiche.EditPort().SetFocus();
    AFiche.EditPort().findChild<QLineEdit*>()->selectAll();
    Taper(AFiche.EditPort().findChild<QLineEdit*>(), u"49300"_s);
    AFiche.Liste().GetListe()->SetFocus();
    ASSERT_TRUE(AFiche.Recherche().TraiterReponse(Reponse(u"serveur.claime"_s, FVersion), u"192.0.2.7"_s, true));
    CliquerEn(AFiche.Liste().GetListe(), Ligne(AFiche, 1));
    CliquerEn(&AFiche.BtnChoisir(), QPoint(5, 5));
  });
  Cadre->RechercherServeur();
  EXPECT_TRUE(FMessages.Journal.isEmpty()) << FMessages.Journal.join(u'\n').toStdString();
  EXPECT_EQ(Signale, (QStringList{u"192.0.2.7"_s, u"9000"_s}));
  EXPECT_EQ(Cadre->EditAdresseIP().GetCaption(), u"192.0.2.7"_s);
  EXPECT_EQ(Cadre->GetPort(), 9000);
  EXPECT_EQ(Parametres->GetParametresCourants().PortUDP, 49300);
}
