// The error box of the console: the sending is offered only once a report host is set.

#include "console/application/GestionRapportErreurAppGraphique.h"

#include "application/ImplInformationApplication.h"
#include "gui/dialogues/ZvNCheckBox.h"
#include "objets/options/OptionsCommunProduits.h"
#include "plateforme/ALaSortie.h"
#include "support/BoucleApplicationEssai.h"
#include "support/ModaleEssai.h"

class GestionRapportErreurAppGraphiqueEssai : public TEssaiBoucleApplication {};

TEST_F(GestionRapportErreurAppGraphiqueEssai, LEnvoiSeulementVersUnHoteRegle) {
  DeclarerMetaInfosGestionRapportErreur();
  const IRef<IInformationApplication> Information(::Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion(),
      TypePlateforme::win64, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune));
  const IRef<TGestionRapportErreurAppGraphique> Rapports(
      ::Creer<TGestionRapportErreurAppGraphique>(Information.Get(), nullptr));
  TypeOptionsCPUrl& Hote = OptionsCommunProduits().RapportErreurTest;
  const TALaSortie Remise([&Hote, Avant = Hote] { Hote = Avant; });
  struct Cas {
    bool Active;
    String Url;
    bool Bouton;
  };
  const Cas LCas[] = {
      {false, u"https://127.0.0.1:1/rapport-erreur.php"_s, false},
      {true, u"http://127.0.0.1:1/rapport-erreur.php"_s, false},
      {true, u"https://127.0.0.1:1/rapport-erreur.php"_s, true},
  };
  for (const Cas& C : LCas) {
    Hote = {C.Active, C.Url};
    QuandModaleOuverte<TZvInformationNCheckBox>([&C](TZvInformationNCheckBox& ABoite) {
      EXPECT_EQ(ABoite.NCheckBox().GetTitreMessage(), u"Une erreur est survenue"_s);
      EXPECT_EQ(ABoite.NCheckBox().GetTexteMessage(), u"panne de test"_s);
      EXPECT_EQ(ABoite.NCheckBox().Controle(NomBoutonEnvoyerRapport) != nullptr, C.Bouton) << C.Url.toStdString();
    });
    Rapports->TraiterException(nullptr, Exception(u"panne de test"_s));
  }
}
