// The error box of the console: the sending is always offered, whatever the test host of the developer
// options; the comment asked by its button goes with the report to a local HTTPS report host.

#include "console/application/GestionRapportErreurAppGraphique.h"

#include "application/ImplInformationApplication.h"
#include "application/ServicesApplication.h"
#include "controles/controles/ZvStdCtrls.h"
#include "dialogues/dialogues/FicheMemo.h"
#include "dialogues/dialogues/ZvNCheckBox.h"
#include "fenetres/fenetres/orthographe/ZvSpellRichEdit.h"
#include "http/sessions/SessionsClientsHttp.h"
#include "objets/options/OptionsCommunProduits.h"
#include "objets/xml/DomXml.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/ALaSortie.h"
#include "securite/certificats/MagasinCertificats.h"
#include "support/BoucleApplicationEssai.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/ModaleEssai.h"
#include "support/PairsEssai.h"
#include "vcl/controles/StdCtrls.h"

class GestionRapportErreurAppGraphiqueEssai : public TEssaiBoucleApplication {};

TEST_F(GestionRapportErreurAppGraphiqueEssai, LeBoutonDEnvoiQuelQueSoitLHote) {
  DeclarerMetaInfosGestionRapportErreur();
  // Declared before the report object that receives its pointer, so it is released after it.
  const IRef<IInformationApplication> Information(::Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion(),
      TypePlateforme::win64, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune));
  // No HTTP sessions are given: this test looks at the box and never presses the button, so no
  // report has to leave.
  const IRef<TGestionRapportErreurAppGraphique> Rapports(
      ::Creer<TGestionRapportErreurAppGraphique>(Information.Get(), nullptr));
  // A reference into the options shared by the process: writing to Hote changes what the report
  // code reads.
  TypeOptionsCPUrl& Hote = OptionsCommunProduits().RapportErreurTest;
  // Avant is a copy taken now, before the loop overwrites the option; the guard puts it back on
  // every way out of the test.
  const TALaSortie Remise([&Hote, Avant = Hote] { Hote = Avant; });
  struct Cas {
    bool Active;
    String Url;
    bool Bouton;
  };
  // The option switched off, then on with a plain HTTP address, then on with HTTPS: the button is
  // expected in all three.
  const Cas LCas[] = {
      {false, u"https://127.0.0.1:1/rapport-erreur.php"_s, true},
      {true, u"http://127.0.0.1:1/rapport-erreur.php"_s, true},
      {true, u"https://127.0.0.1:1/rapport-erreur.php"_s, true},
  };
  for (const Cas& C : LCas) {
    Hote = {C.Active, C.Url};
    // Armed before TraiterException, since the box is modal and the test gets control back only
    // once it is closed. Capturing C by reference holds because the box opens and closes within
    // the same turn of the loop.
    QuandModaleOuverte<TZvInformationNCheckBox>([&C](TZvInformationNCheckBox& ABoite) {
      EXPECT_EQ(ABoite.NCheckBox().GetTitreMessage(), u"Une erreur est survenue"_s);
      EXPECT_EQ(ABoite.NCheckBox().GetTexteMessage(), u"panne de test"_s);
      EXPECT_EQ(ABoite.NCheckBox().Controle(NomBoutonEnvoyerRapport) != nullptr, C.Bouton) << C.Url.toStdString();
    });
    Rapports->TraiterException(nullptr, Exception(u"panne de test"_s));
  }
}

// The button asks for the circumstances, then sends: "<", ">" and "'" of the comment become blanks, accents
// stay; a cancelled comment still sends the report, with an empty comment; the box closed without the
// button sends nothing.
TEST_F(GestionRapportErreurAppGraphiqueEssai, CommentaireEtEnvoiDepuisLeBouton) {
  // Declared first so that it is destroyed last, after the server and the sessions that use paths
  // inside it.
  const TEnvironnementPrive Environnement;
  DeclarerMetaInfosGestionRapportErreur();
  // The server's certificate is signed by a root made for the test, and that root goes into the
  // ROOT store so the HTTPS client can accept the chain. Both PEM files must exist before the
  // server is built from their paths.
  const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai rapport graphique"));
  OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
  EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Environnement.Chemin(u"serveur.pem"_s),
            Environnement.Chemin(u"cle.pem"_s));
  TServeurHttpEssai Serveur(Environnement.Chemin(u"serveur.pem"_s), Environnement.Chemin(u"cle.pem"_s));
  TypeOptionsCPUrl& Hote = OptionsCommunProduits().RapportErreurTest;
  // Declared after the server and before the sessions, so on leaving the test the report object
  // and sessions go first, then the option is restored and the services are finalised, and the
  // server stops last.
  const TALaSortie Remise([&Hote, Avant = Hote] {
    Hote = Avant;
    TServicesApplication::Finaliser();
  });
  // The port is known only once the server runs, so the address is built here and not in a
  // constant.
  Hote = {true, u"https://localhost:%1/rapport-erreur.php"_s.arg(Serveur.Port())};
  const IRef<IInformationApplication> Information(::Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion(),
      TypePlateforme::win64, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune));
  const IRef<TSessionsClientsHttp> Sessions =
      ::Creer<TSessionsClientsHttp>(Environnement.Chemin(u"Commun"_s) + u"/"_s, u"Essai/1.0"_s);
  const IRef<TGestionRapportErreurAppGraphique> Rapports(
      ::Creer<TGestionRapportErreurAppGraphique>(Information.Get(), Sessions.Get()));

  // Bouton presses the send button, Valider confirms the comment or cancels it, Saisi is typed and
  // Envoye is expected in the report. Each forbidden character becomes one blank, with no merging:
  // " <b> l'aperçu" gives "  b  l aperçu", two blanks on either side of the b.
  const struct {
    const char* Nom;
    bool Bouton;
    bool Valider;
    String Saisi;
    String Envoye;
  } Cas[] = {
      {"commentaire", true, true, u"Écran « principal » <b> l'aperçu"_s, u"Écran « principal »  b  l aperçu"_s},
      {"commentaire annulé", true, false, u"non envoyé"_s, String()},
      {"sans le bouton", false, false, String(), String()},
  };
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    QuandModaleOuverte<TZvInformationNCheckBox>([&LCas](TZvInformationNCheckBox& ABoite) {
      if (!LCas.Bouton) return;
      // The second wait is set up from inside the first box and before the click, because Click
      // opens the comment window and does not return until it closes.
      QuandModaleOuverte<TFicheMemo>([&LCas](TFicheMemo& AFiche) {
        EXPECT_EQ(AFiche.GetCaption(), u"Envoi du rapport d'erreur"_s);
        AFiche.MemoTexte().AffecterTexte(LCas.Saisi);
        (LCas.Valider ? AFiche.BtnValider() : AFiche.BtnAnnule()).Click();
      });
      auto* const Bouton = dynamic_cast<TButtonControl*>(ABoite.NCheckBox().Controle(NomBoutonEnvoyerRapport));
      // A fatal assertion leaves only this lambda: it prevents the null dereference below, while
      // the test itself carries on after the box.
      ASSERT_NE(Bouton, nullptr);
      Bouton->Click();
    });
    Rapports->TraiterException(nullptr, Exception(u"panne de test"_s));
    // A report that is due gets a long bound, which a slow machine may need. When none is due the
    // wait runs to its end, so it is kept short.
    const TServeurHttpEssai::TRapportRecu Recu = Serveur.RapportRecu(LCas.Bouton ? 30000 : 300);
    if (!LCas.Bouton) {
      EXPECT_TRUE(Recu.Corps.isEmpty());
      continue;
    }
    // Stops the test here, since the checks below would only fail one after another on an empty
    // document.
    ASSERT_FALSE(Recu.Corps.isEmpty());
    EXPECT_EQ(Recu.TypeContenu, "application/xml; charset=\"utf-8\"");
    const IDOMElement Document = IDOMDocument::DepuisOctets(Recu.Corps).documentElement();
    EXPECT_EQ(TXMLUtils::ValeurTexte(Document, u"ClassName"_s, {}), u"Exception"_s);
    EXPECT_EQ(TXMLUtils::ValeurTexte(Document, u"CauseTechnique"_s, {}), u"panne de test"_s);
    // For the cancelled case this proves that the text typed before cancelling, "non envoyé",
    // stays out of the report.
    EXPECT_EQ(TXMLUtils::ValeurTexte(Document, u"Commentaire"_s, {}), LCas.Envoye);
  }
}
