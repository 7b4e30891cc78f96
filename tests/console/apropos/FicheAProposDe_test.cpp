// The about box with the product's banner missing, as this program ships it: its control hidden, the layout
// unchanged; the flags ship with the program.

#include "console/apropos/FicheAProposDe.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "application/ImplInformationApplication.h"
#include "console/apropos/FicheMentionsLegales.h"
#include "controles/controles/ZvLabel.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/ALaSortie.h"
#include "support/ApplicationWidgets.h"
#include "support/ModaleEssai.h"
#include "support/SourisEssai.h"

namespace {

IRef<IInformationApplication> Information(TypePaysDistribution APays) {
  return IRef<IInformationApplication>(::Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion(),
      TypePlateforme::win64, APays, TypeOrigineEnvironnementDeploiement::OED_Aucune));
}

}  // namespace

// "FR" shows no flag, another country its own. The missing banner keeps its place, so the notice starts under
// it; the name stays centred.
TEST(FicheAProposDe, ImagesManquantesMasqueesSansChangerLaDisposition) {
  ApplicationWidgets();
  for (const TypePaysDistribution Pays : {TypePaysDistribution::FRANCE, TypePaysDistribution::SUISSE}) {
    const TPossede<TFicheAProposDeKiv> Fiche(new TFicheAProposDeKiv(nullptr));
    Fiche->Initialiser(Information(Pays));
    EXPECT_FALSE(Fiche->GetImageBandeau()->GetVisible());
    EXPECT_EQ(Fiche->GetImageDrapeau()->GetVisible(), Pays != TypePaysDistribution::FRANCE);
    // The product's icon is drawn with the program: it shows.
    EXPECT_TRUE(Fiche->GetImageIcone()->GetVisible());
    EXPECT_EQ(Fiche->GetPanelCopyRight()->Top(), AdapterDPIEcran(201));
    EXPECT_TRUE(Fiche->GetLabelNomApplication()->GetCaption().endsWith(u" (64bit)"_s));
    const TZvLabel* const Nom = Fiche->GetLabelNomApplication();
    const Integer Centre = Fiche->GetPanelCopyRight()->Left() + Nom->Left() + Nom->Width() / 2;
    EXPECT_NEAR(Centre, Fiche->ClientWidth() / 2, 1);
    EXPECT_EQ(Fiche->ClientWidth(), AdapterDPIEcran(391) + 2 * AdapterDPIEcran(10));
    EXPECT_EQ(Fiche->ClientHeight(),
              Fiche->GetPanelFermer()->Top() + Fiche->GetPanelFermer()->Height() + AdapterDPIEcran(5));
  }
}

// The credits link opens the legal notices on the product's title with one version number.
TEST(FicheAProposDe, LeLienDesCreditsNommeLeProduit) {
  ApplicationWidgets();
  TBoucleApplication Boucle;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                      IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
  const TALaSortie Retrait([] { TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID); });
  const IRef<IInformationApplication> LInformation = Information(TypePaysDistribution::FRANCE);
  const TPossede<TFicheAProposDeKiv> Fiche(new TFicheAProposDeKiv(nullptr));
  Fiche->Initialiser(LInformation);
  String Explication;
  QuandModaleOuverte<TFicheMentionsLegales>([&](TFicheMentionsLegales& AFiche) {
    Explication = AFiche.GetLabelExplication()->GetCaption();
    AFiche.Close();
  });
  Cliquer(*Fiche->GetLabelCredits());
  EXPECT_EQ(Explication,
            IntroductionMentionsLegales(Integer(ComposantsExternes().size()), LInformation->GetLibelleVersion(1, 0)));
  EXPECT_NE(LInformation->GetLibelleVersion(1, 0), LInformation->GetLibelleVersion(1, OLV_NomApplication));
}
