// The window of the server's mail journal over the stand-in relay's mail service, reached as the console
// reaches its administered server: the journal window, titled with the product, shows the runs as their own
// class words them.
#include "messagerie/serveur/JournalEnvoiCourrier.h"

#include "ServicesMessagerieRelaisEssai.h"

#include "application/ImplInformationApplication.h"
#include "communication/interlocuteur/GestionnaireInterlocuteurs.h"
#include "communication/interlocuteur/Interlocuteur.h"
#include "console/journaux/FicheModaleJournalEvenements.h"
#include "console/journaux/TableAffEvenement.h"
#include "controles/controles/ZvStdCtrls.h"
#include "messagerie/DeclarationsMetaInfos.h"
#include "messagerie/serveur/ServiceApp_EnvoiMailServeur.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "support/BoucleApplicationEssai.h"
#include "support/InvocateurEssai.h"
#include "support/ModaleEssai.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

namespace {

// Each test runs with an application loop, needed to open a real window, and with its own manager
// and relay state. A test that publishes nothing gets the case of a console without a server.
class JournalEnvoiCourrier : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    // The loop is set up first and taken down last, so the manager and its servers come and go
    // while it is there.
    TEssaiBoucleApplication::SetUp();
    DeclarerMetaInfosMessagerie();
    DeclarerServicesMessagerieRelaisEssai();
    TSingletonDictionnaireExtensions::AjouterExtensions({IGestionnaireInterlocuteurs::IID},
                                                        IRef<IGestionnaireInterlocuteurs>(Gestionnaire));
  }
  void TearDown() override {
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
    Gestionnaire->RetirerTout();
    TEssaiBoucleApplication::TearDown();
  }

  // The administered server, published with the stand-in's mail services from the state AEtat.
  void PublierRelais(const char* AEtat) {
    const boost::json::value Racine = boost::json::parse(AEtat);
    LireEtatPagesRelaisEssai(Racine.as_object(), Pages);
    LireEtatMessagerieRelaisEssai(Racine.as_object(), Etat);
    const auto Servi = CreerProxyGenerique<IServiceEnvoiMailServeur>(0xFFFFFFFF, false);
    // The relay's service works on Etat itself, which lets a test read there what the window asked
    // for.
    Servi->SetService(CreerServicesMessagerieRelaisEssai(Etat, Pages));
    ListeServeur.AjouterProxy(Servi);
    const auto Client = CreerProxyGenerique<IServiceEnvoiMailServeur>(0xFFFFFFFF, false);
    Client->SetInvocateur(Creer<TInvocateurEssai>(ListeServeur));
    const IRef<TInterlocuteur> Serveur = Creer<TInterlocuteur>(2, nullptr, nullptr, false);
    Serveur->GetListeProxies().AjouterProxy(Client);
    Gestionnaire->Publier(Serveur);
  }

  const IRef<TGestionnaireInterlocuteurs> Gestionnaire = Creer<TGestionnaireInterlocuteurs>();
  // Declared before ListeServeur, so the states are destroyed after the list whose service works
  // on them.
  TEtatPagesRelaisEssai Pages;
  TEtatMessagerieRelaisEssai Etat;
  TListeProxiesServicesInvocables ListeServeur;
  // Handed to the function that opens the window, which takes from it the product named at the end
  // of the title, "Kiv".
  const IRef<IInformationApplication> Information =
      Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
                                     TypeVersion::Create({2024, 1, 0, 7}), TypePlateforme::win64,
                                     TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune);
};

TEST_F(JournalEnvoiCourrier, LaFenetreDuJournalMontreLesEnvois) {
  // One run entirely sent and one entirely failed, so that the two rows carry different sentences.
  PublierRelais(R"({"Messagerie": {"Envois": [
    {"GenreUtilisateur": 1, "IdentUtilisateur": 12, "Succes": 2, "Echecs": 0},
    {"GenreUtilisateur": 1, "IdentUtilisateur": 13, "Succes": 0, "Echecs": 1, "Destinataires": ["a@exemple.fr"],
     "Erreurs": ["550 inconnu"]}]}})");
  QStringList Messages;
  String Titre;
  // Prepared before the window opens, because the call that opens it returns only once it is
  // closed. The function given here runs in between: it reads the window, then closes it with its
  // own button.
  QuandModaleOuverte<TFicheModaleJournalEvenements>([&](TFicheModaleJournalEvenements& AFiche) {
    Titre = AFiche.GetCaption();
    ASSERT_NE(AFiche.Journal().GetTable(), nullptr);
    const IXiType<TypeAffEvenement>& Lignes = *AFiche.Journal().GetTable();
    // Rows marked FEstUnCumul are passed over, so that the messages kept are those of the runs
    // themselves.
    for (const auto& [Numero, Ligne] : Lignes)
      if (!Ligne.FEstUnCumul) Messages << Ligne.Msg;
    AFiche.BtnFermer().Click();
  });
  AfficherJournalEnvoiCourrier(nullptr, Information.Get());
  EXPECT_EQ(Titre, u"Journal d'envoi d'emails par le serveur Kiv"_s);
  // With value(0) a missing request reads as an empty string, which fails the comparison instead
  // of reading past the end of the list.
  EXPECT_EQ(Etat.JournauxDemandes.value(0), u"HIST,SECURITE/0"_s);
  // Makes the checks independent of the table's row order: "L'e-mail" sorts before "Les 2", since
  // the apostrophe comes before the letter e.
  Messages.sort();
  ASSERT_EQ(Messages.size(), 2);
  // Only the beginning is compared, because the row goes on after the summary, here with the
  // server's error.
  EXPECT_TRUE(Messages[0].startsWith(u"L'e-mail n'a pas pu être envoyé."_s)) << Messages[0].toStdString();
  EXPECT_TRUE(Messages[0].contains(u"550 inconnu"_s));
  EXPECT_EQ(Messages[1], u"Les 2 courriers électroniques ont été envoyés avec succès."_s);
}

// Without a server reached the window opens empty.
TEST_F(JournalEnvoiCourrier, SansServeurUneFenetreVide) {
  // A count the table cannot give: if the window never opened, -1 would remain and the test would
  // fail, where a start at 0 would pass.
  Integer Lignes = -1;
  QuandModaleOuverte<TFicheModaleJournalEvenements>([&](TFicheModaleJournalEvenements& AFiche) {
    Lignes = AFiche.Journal().GetTable()->GetNombreEvenementsAffiches();
    AFiche.BtnFermer().Click();
  });
  AfficherJournalEnvoiCourrier(nullptr, Information.Get());
  EXPECT_EQ(Lignes, 0);
}

}  // namespace
