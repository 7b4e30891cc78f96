// The about box with the product's banner missing, as this program ships it: its control hidden, the layout
// unchanged; the flags ship with the program.

#include "console/apropos/FicheAProposDe.h"

#include "application/ImplInformationApplication.h"
#include "controles/controles/ZvLabel.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "support/ApplicationWidgets.h"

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
