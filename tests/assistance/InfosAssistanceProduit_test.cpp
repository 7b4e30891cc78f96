// The request for the product's assistance information against the local HTTPS stand-in of the maker's web
// server: the document sent, the items kept from the reply, and each failure as its outcome.
#include "gui/assistance/InfosAssistanceProduit.h"

#include "application/AttentesApplication.h"
#include "http/sessions/SessionsClientsHttp.h"
#include "objets/options/OptionsCommunProduits.h"
#include "securite/certificats/MagasinCertificats.h"
#include "support/BoucleApplicationEssai.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/ServeurContactAssistanceEssai.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a private environment, its own certificate chain and HTTPS server, and fresh
// client sessions. The product options are global to the process, so they are saved in SetUp and
// put back in TearDown.
class InfosAssistanceProduit : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai infos"));
    // The server certificate is signed by this root, so the root has to be in the ROOT store for
    // the chain to be verified up to it.
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
    // Both PEM files must exist before the server is built, since it is given their paths.
    EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), FEnv.Chemin(u"serveur.pem"_s),
              FEnv.Chemin(u"cle.pem"_s));
    FServeur = std::make_unique<TServeurContactEssai>(FEnv.Chemin(u"serveur.pem"_s), FEnv.Chemin(u"cle.pem"_s));
    FAvant = OptionsCommunProduits();
  }
  void TearDown() override {
    // Without this, later tests in the same process would keep an address pointing at this test's
    // server.
    OptionsCommunProduits() = FAvant;
    TEssaiBoucleApplication::TearDown();
  }

  TypeErreurAccesAssistance Demander(const String& ACas, std::vector<TypeInfoImportante>& AInfos) {
    OptionsCommunProduits().ApiDemandeAutorisationAssitanceTest = {
        true, u"https://localhost:%1/tavu/%2"_s.arg(FServeur->Port()).arg(ACas)};
    IRef<IAttente> Attente;
    TSingletonDictionnaireExtensions::TryGet(Attente);
    return DemanderInfosAssistance(*FSessions, Attente.Get(), FDemande, AInfos);
  }

  // Must stay declared before FSessions, whose initialiser calls FEnv.Chemin; it is also destroyed
  // after the server and the sessions.
  TEnvironnementPrive FEnv;
  std::unique_ptr<TServeurContactEssai> FServeur;
  TypeOptionsCommunProduits FAvant;
  const IRef<TSessionsClientsHttp> FSessions =
      Creer<TSessionsClientsHttp>(FEnv.Chemin(u"Commun"_s) + u"/"_s, u"Essai/1.0"_s);
  // The customer number is text, so its leading zeros reach the document. The empty last field is
  // written as <SERVEURCONNECTE/>, not left out.
  const TypeDemandeInfosAssistance FDemande{u"00042"_s, u"Kiv"_s, u"2026.1.3"_s, u"Console"_s,
                                            u"ADMIN"_s, u"FR"_s,  u"fr"_s,       {}};
};

}  // namespace

// The document names the installation in order; the reply's items without a title or an https address are left
// out, an unknown glyph and an unreadable colour take their defaults.
TEST_F(InfosAssistanceProduit, DocumentEtElementsRetenus) {
  std::vector<TypeInfoImportante> Infos;
  EXPECT_EQ(Demander(u"infos"_s, Infos), TypeErreurAccesAssistance::eaaOK);
  const QList<QJsonObject> Requetes = FServeur->Requetes();
  ASSERT_EQ(Requetes.size(), 1);
  EXPECT_EQ(Requetes[0][u"type"_s].toString(), u"text/xml; charset=\"utf-8\""_s);
  // Only the part from <ROOT> on is compared; whatever precedes it in the body is left open.
  EXPECT_TRUE(Requetes[0][u"corps"_s].toString().contains(
      u"<ROOT><NUMEROCLIENT>00042</NUMEROCLIENT><PRODUIT>Kiv</PRODUIT><VERSION>2026.1.3</VERSION>"
      "<COMPOSANT>Console</COMPOSANT><PROFIL>ADMIN</PROFIL><PAYSDISTRIBUTION>FR</PAYSDISTRIBUTION>"
      "<LANGUE>fr</LANGUE><SERVEURCONNECTE/></ROOT>"_s))
      << Requetes[0][u"corps"_s].toString().toStdString();
  ASSERT_EQ(Infos.size(), 2u);
  EXPECT_EQ(Infos[0].Libelle, u"Nouveau relais"_s);
  EXPECT_EQ(Infos[0].URL, u"https://infos.exemple/relais"_s);
  EXPECT_EQ(Infos[0].PelmFont, u"C_icon_question"_s);
  EXPECT_EQ(Infos[0].FontColor, TColor(0x0000FF));
  EXPECT_EQ(Infos[0].PelmFColor, TColor(0x00FF00));
  EXPECT_EQ(Infos[1].Libelle, u"Maintenance"_s);
  EXPECT_EQ(Infos[1].PelmFont, u"C_icon_diffuser_info"_s);
  EXPECT_EQ(Infos[1].FontColor, CouleurInfoImportanteParDefaut);
}

// Every failure is the outcome, with no item.
TEST_F(InfosAssistanceProduit, Echecs) {
  for (const auto& [Cas, Attendu] : {std::pair{u"nonxml", TypeErreurAccesAssistance::eaaXmlIllisible},
                                     {u"statut500", TypeErreurAccesAssistance::eaaServiceIndisponible},
                                     {u"statut302", TypeErreurAccesAssistance::eaaServiceIndisponible}}) {
    // The list starts with one item, so finding it empty afterwards proves that a failed request
    // clears it.
    std::vector<TypeInfoImportante> Infos{TypeInfoImportante{}};
    EXPECT_EQ(Demander(String::fromUtf16(Cas), Infos), Attendu) << String::fromUtf16(Cas).toStdString();
    EXPECT_TRUE(Infos.empty());
    FServeur->Requetes();
  }
  // Back at its default value, the option no longer names the local server. The request is made
  // directly here because Demander would set the address again.
  OptionsCommunProduits().ApiDemandeAutorisationAssitanceTest = {};
  std::vector<TypeInfoImportante> Infos;
  IRef<IAttente> Attente;
  TSingletonDictionnaireExtensions::TryGet(Attente);
  EXPECT_EQ(DemanderInfosAssistance(*FSessions, Attente.Get(), FDemande, Infos),
            TypeErreurAccesAssistance::eaaServiceIndisponible);
}
