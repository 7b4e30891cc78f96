// The server connection dialog: the ports it accepts and the message each gets, what enables "&Valider",
// the height without the search, and the values given back.

#include "console/fenetres/FicheSaisieConnexionClient.h"

#include "application/ImplInformationApplication.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "serveurs/decouverte/DatagrammesDecouverte.h"
#include "serveurs/decouverte/EnvoiHost.h"
#include "support/BoucleApplicationEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/SourisEssai.h"

namespace {

// Tests the dialog in two ways. The first four tests build it through Fiche, set its edits
// directly and read back the state of its button, its messages, its height or its Resultat,
// without opening it modally. The last one goes through SaisirConnexion, which blocks, so the
// handlers that act in the dialog and in the search window are registered beforehand. Both ways
// are given the same PortsInterdits.
const QList<Word> PortsInterdits{49300};

// The search settings keep their default values here, unlike in the last test, which offers the
// search. The caller owns the dialog through the returned TPossede.
TPossede<TFicheSaisieConnexionClient> Fiche(const TypeSaisieConnexion& ASaisie) {
  TPossede<TFicheSaisieConnexionClient> Resultat(new TFicheSaisieConnexionClient(nullptr));
  Resultat->Initialiser(nullptr, TypeRechercheConnexion{}, PortsInterdits, false, ASaisie);
  return Resultat;
}

}  // namespace

TEST(FicheSaisieConnexionClient, PortsSaisis) {
  const TJournalMessages Messages;
  struct Cas {
    String Texte;
    bool Valide;
    String Message;
  };
  // A message does not mean a refusal: 80 is accepted with a warning, while blanks are refused in
  // silence. 70000 is over the 16-bit limit of 65535; 49300 is within it but stands in
  // PortsInterdits. " 8 0 " loses only its outer blanks, so what is left is no number and is
  // looked up as a service named "8 0".
  const Cas LCas[] = {
      {u"8193"_s, true, {}},
      {u"80"_s, true,
       u"80 est un numéro de port TCP réservé. Il est possible que cela pose des problèmes de compatibilité avec "
       "d'autres applications. | "_s},
      {u"0"_s, false, u"0 n'est pas un numéro de port valide. | "_s},
      {u"70000"_s, false, u"70000 n'est pas un numéro de port valide. | "_s},
      {u"49300"_s, false, u"Le port 49300 n'est pas autorisé dans ce contexte | "_s},
      {u" 8 0 "_s, false, u"Impossible de trouver le service 8 0. Vérifier l'orthographe ou définir le service. | "_s},
      {u"   "_s, false, {}},
  };
  const auto LFiche = Fiche({u"relais"_s, 8193, u"Relais"_s});
  for (const Cas& C : LCas) {
    const_cast<TJournalMessages&>(Messages).Journal.clear();
    LFiche->GetEditPort()->SetText(C.Texte);
    EXPECT_EQ(LFiche->GetBoutonValider()->GetEnabled(), C.Valide) << C.Texte.toStdString();
    // Typing updates the button but reports nothing, so the message compared below can come only
    // from VerifierPort.
    EXPECT_TRUE(Messages.Journal.isEmpty());
    EXPECT_EQ(LFiche->VerifierPort(true), C.Valide) << C.Texte.toStdString();
    EXPECT_EQ(Messages.Journal, C.Message.isEmpty() ? QStringList() : QStringList{C.Message}) << C.Texte.toStdString();
  }
}

// Blanks make an empty host but count in a designation; any other host text is taken as typed.
TEST(FicheSaisieConnexionClient, HoteEtDesignation) {
  // Qt needs its application object before the first widget is built, so this comes before Fiche.
  ApplicationWidgets();
  struct Cas {
    String Hote;
    String Designation;
    bool Valide;
  };
  // The misspelt "relias" passes like the IPv4 and IPv6 addresses: the button does not depend on
  // the host being found.
  const Cas LCas[] = {
      {u"  "_s, u"Relais"_s, false},     {u"relais.lycee"_s, u"   "_s, true}, {u"relais.lycee"_s, {}, false},
      {u"192.168.1.10"_s, u"R"_s, true}, {u"fd00::1"_s, u"R"_s, true},        {u"relias"_s, u"R"_s, true},
  };
  const auto LFiche = Fiche({});
  // Fiche({}) brings no usable port, so a valid one is typed first; the button then depends on the
  // host and the designation alone.
  LFiche->GetEditPort()->SetText(u"8193"_s);
  for (const Cas& C : LCas) {
    LFiche->GetEditNomDHote()->SetText(C.Hote);
    LFiche->GetEditDescription()->SetText(C.Designation);
    EXPECT_EQ(LFiche->GetBoutonValider()->GetEnabled(), C.Valide) << C.Hote.toStdString();
  }
}

TEST(FicheSaisieConnexionClient, SansRechercheLaHauteurDeLaSaisieEtDesBoutons) {
  ApplicationWidgets();
  const auto LFiche = Fiche({u"relais"_s, 8193, u"Relais"_s});
  EXPECT_EQ(LFiche->GetCaption(), u"Modifier le serveur"_s);
  // The two heights are scaled separately and then added, since scaling 165 at once can round
  // differently.
  EXPECT_EQ(LFiche->ClientHeight(), AdapterDPIEcran(137) + AdapterDPIEcran(28));
  EXPECT_EQ(LFiche->GetEditPort()->GetText(), u"8193"_s);
}

// The host is trimmed, a service name gives its port; the product kind is left as it was without search.
TEST(FicheSaisieConnexionClient, ValeursRendues) {
  ApplicationWidgets();
  const TypeSaisieConnexion Initiale{u"relais"_s, 8193, u"Relais"_s, TypeProduitNorvik::PZV_KIV};
  const auto LFiche = Fiche(Initiale);
  LFiche->GetEditNomDHote()->SetText(u"  autre.lycee "_s);
  // The blanks around the name are dropped before the lookup, which gives 443.
  LFiche->GetEditPort()->SetText(u" https "_s);
  LFiche->GetEditDescription()->SetText(u"Autre"_s);
  const TypeSaisieConnexion Rendue = LFiche->Resultat(Initiale);
  EXPECT_EQ(Rendue.Hote, u"autre.lycee"_s);
  EXPECT_EQ(Rendue.Port, 443);
  EXPECT_EQ(Rendue.Designation, u"Autre"_s);
  // PZV_KIV does not come back, although both the dialog and Resultat were given it in Initiale.
  EXPECT_EQ(Rendue.GenreProduit, TypeProduitNorvik::PZV_NONASSIGNE);
}

namespace {

// The search window waits in the application's loop.
class SaisieConnexionAvecRecherche : public TEssaiBoucleApplication {};

}  // namespace

// A server chosen in the search comes in by the address its answer came from, never by the host name that the
// answer claims; its port and kind come with it, the designation given in stays. Its base name fills the
// description with its direction overrides made visible, as the search's list shows it.
TEST_F(SaisieConnexionAvecRecherche, ServeurTrouveParLAdresseDeSaReponse) {
  const TJournalMessages Messages;
  const TypeVersion Version = TypeVersion::Create({2024, 1, 0});
  const IRef<IInformationApplication> Console = Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, Version, TypePlateforme::win64,
      TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune);
  const TPossede<TEnvoiHostServeurAncien> Hote(new TEnvoiHostServeurAncien);
  Hote->GenreProduit = TypeProduitNorvik::PZV_KIV;
  Hote->GenreApplication = TypeGenreApplicationNorvik::GAN_Relais;
  Hote->Version = Version;
  Hote->StrVersion = Version.VersChaine();
  // This claimed name differs from the sender's address passed to TraiterReponse below, so the
  // final Hote shows which of the two was kept.
  Hote->Host = u"relais.ailleurs.example"_s;
  Hote->PortTCP = 9100;
  // U+202E reverses the display of what follows it. The description must show it as the text
  // "<U+202E>" and drop the ".kiv" extension.
  Hote->NomFichier = u"Relais\u202Eslv.kiv"_s;
  Hote->IdentifiantBase = u"Base"_s;
  const TBytes Reponse = ConstruireReponseDecouverte(Hote->Serialiser());
  TypeRechercheConnexion Recherche;
  Recherche.Offerte = true;
  Recherche.Defauts = TypeParametresRechercheUDPClient::Create(55200);
  Recherche.Parametres = Recherche.Defauts;
  Recherche.Reglages.Criteres.NombreNumeros = 3;
  // Each mask has one bit, at the position of the enum's value, matching the product and the
  // application kind set in Hote.
  Recherche.Reglages.Criteres.Produits = 1u << static_cast<Byte>(TypeProduitNorvik::PZV_KIV);
  Recherche.Reglages.Criteres.Genres = 1u << static_cast<Byte>(TypeGenreApplicationNorvik::GAN_Relais);

  QuandModaleOuverte<TFicheSaisieConnexionClient>([&Reponse](TFicheSaisieConnexionClient& AFiche) {
    // Registered before the click on the search button, because that click returns only once the
    // search window has closed.
    QuandModaleOuverte<TFicheRechercheServeurParUDP>([&Reponse](TFicheRechercheServeurParUDP& AFenetre) {
      ASSERT_TRUE(AFenetre.Recherche().TraiterReponse(Reponse, u"192.168.20.7"_s, true));
      // Lets pending events run, so that the list can take in the answer before its cell is
      // measured and clicked.
      QApplication::processEvents();
      const TRect Cellule = AFenetre.Liste().GetListe()->Geometrie().CellRect(0, 1, false);
      CliquerEn(AFenetre.Liste().GetListe(), {(Cellule.Left + Cellule.Right) / 2, (Cellule.Top + Cellule.Bottom) / 2});
      CliquerEn(&AFenetre.BtnChoisir(), QPoint(5, 5));
    });
    Cliquer(*AFiche.GetBoutonRechercher());
    // Read after the search has closed, when the choice has already filled the dialog.
    EXPECT_EQ(AFiche.GetEditDescription()->GetText(), u"Relais<U+202E>slv"_s);
  });
  TypeSaisieConnexion Saisie{u"relais.lycee"_s, 8193, u"Relais du lycée"_s};
  ASSERT_TRUE(TFicheSaisieConnexionClient::SaisirConnexion(Console, Recherche, PortsInterdits, Saisie))
      << Messages.Journal.join(u'\n').toStdString();
  EXPECT_EQ(Saisie.Hote, u"192.168.20.7"_s);
  EXPECT_EQ(Saisie.Port, 9100);
  EXPECT_EQ(Saisie.Designation, u"Relais du lycée"_s);
  EXPECT_EQ(Saisie.GenreProduit, TypeProduitNorvik::PZV_KIV);
}
