// The look of the console's main window, the console run whole against a stand-in relay of the machine: the lock
// picture and the start button over the page area while the console is locked, gone once the administrator has
// logged in; the product's pictures and the main menu in the band; the label editing hidden when the product asks
// for it.

#include "console/apropos/FicheAProposDe.h"
#include "console/barre/BarreServeursAdministrables.h"
#include "controles/controles/ZvComCtrls.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "graphisme/dessin/ZvDrawingZone.h"
#include "support/ConsoleLogueeEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/RelaisEssai.h"
#include "support/SourisEssai.h"
#include "vcl/menus/Menus.h"

#include <QApplication>

namespace {

using TBaseConsoleEcran = TConsoleJusquaEssai<TApplicationAdminRelaisKiv>;

// The console program's look, with the label editing hidden and a start button, as a product may ask.
class TConsoleEcranEssai final : public TBaseConsoleEcran {
  NORVIK_CLASSE(TConsoleEcranEssai, TBaseConsoleEcran);
  using TBaseConsoleEcran::TBaseConsoleEcran;

protected:
  void PersonnaliserAffichage(bool AADistance, TypePersonnalisationAffichage& APersonnalisation,
                              TypePersonnalisationInstanciationServeursAdministres& AInstanciation) override {
    TBaseConsoleEcran::PersonnaliserAffichage(AADistance, APersonnalisation, AInstanciation);
    APersonnalisation.OcculterModificationLibelles = true;
    APersonnalisation.NomImageBoutonDemarrer = u"IconeAjouterServeur"_s;
    APersonnalisation.IdentifiantMFicheDemarrer = u"FicheDemarrerEssai"_s;
  }
};

class EcranPrincipalRelaisEssai : public ConsoleLogueeEssai {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ConsoleLogueeEssai::SetUp());
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s});
  }

  TJournalMessages Messages;
};

}  // namespace

// The administrator locks the open relay with the lock button: the lock picture and the start button cover the page
// area; the login through the same button takes them away.
TEST_F(EcranPrincipalRelaisEssai, ImageDeVerrouillageJusquALIdentification) {
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisEcran"_s,
                      {u"-Serveur"_s, u"{2B3C4D5E-6F7A-4B8C-9D0E-1F2A3B4C5D6E}"_s, u"--liste-consoles"_s,
                       u"--comptes"_s, FichierComptes});
  enum class TEtapeEcran { Ouverture, Verrouillage, Identification } Etape = TEtapeEcran::Ouverture;
  bool OuverteSansImage = false;
  bool BoutonDemarrerEnBasADroite = false;
  QColor CentreImage;
  QStringList Boutons;
  bool AvecImageProduit = false;
  bool LibellesOffertsDansLaBarre = true;
  auto* const Console = new TConsoleEcranEssai([&](TFormePrincipaleAdminServeur& AFenetre) {
    // A login asked for at the start is answered.
    RepondreMotDePasseEssai(Compte);
    TEntiteAdministrable* const Entite = AFenetre.GetEntiteCourante();
    if (!Entite || !Entite->EstAccessible() || !AFenetre.GetBoutonVerrou()->isVisible()) return false;
    TZvDrawingZone* const Zone = AFenetre.GetZoneVerrouillage();
    const TZvFlatBoutonImage* const Demarrer = AFenetre.GetBoutonDemarrer();
    switch (Etape) {
    case TEtapeEcran::Ouverture:
      if (Entite->EstVerrouille() || !AFenetre.GetFramePage()) return false;
      OuverteSansImage = !Zone->isVisible() && !Demarrer->isVisible();
      for (Integer I = 0; I < AFenetre.GetBarreOutils()->ButtonCount(); ++I)
        if (AFenetre.GetBarreOutils()->Buttons(I)->isVisible())
          Boutons << AFenetre.GetBarreOutils()->Buttons(I)->GetCaption();
      AvecImageProduit = AFenetre.GetImageProduit()->GetImage() != nullptr;
      if (TControleServeurAdministrable* const Controle =
              AFenetre.GetBarreServeurs()->GetControle(Entite->GetIdentifiantUnique()))
        LibellesOffertsDansLaBarre = Controle->MenuContextuel().Items()->Items(0)->GetVisible();
      Etape = TEtapeEcran::Verrouillage;
      Cliquer(*AFenetre.GetBoutonVerrou());
      return false;
    case TEtapeEcran::Verrouillage: {
      if (!Entite->EstVerrouille() || !Zone->isVisible()) return false;
      BoutonDemarrerEnBasADroite = Demarrer->isVisible() && Demarrer->Width() == 64 &&
                                   Demarrer->Left() + Demarrer->Width() + 20 == Zone->Width() &&
                                   Demarrer->Top() + Demarrer->Height() + 20 == Zone->Height();
      const QImage Image = Zone->grab().toImage();
      CentreImage = Image.pixelColor(Image.width() / 2, Image.height() / 2);
      Etape = TEtapeEcran::Identification;
      QuandModaleOuverte<TDlgVerificationMDP>([&](TDlgVerificationMDP&) { RepondreMotDePasseEssai(Compte); });
      Cliquer(*AFenetre.GetBoutonVerrou());
      return false;
    }
    case TEtapeEcran::Identification: break;
    }
    return !Entite->EstVerrouille() && !Zone->isVisible() && !Demarrer->isVisible();
  });
  Console->Execute();
  const bool Atteint = Console->Atteint;
  Console->Free();
  EXPECT_TRUE(Atteint) << int(Etape);
  EXPECT_TRUE(OuverteSansImage);
  EXPECT_TRUE(BoutonDemarrerEnBasADroite);
  // The padlock of the picture, in the middle of the page area.
  EXPECT_GT(CentreImage.blue(), 0xA0) << CentreImage.name().toStdString();
  EXPECT_LT(CentreImage.red(), 0x80) << CentreImage.name().toStdString();
  EXPECT_EQ(Boutons, QStringList({u"Fichier"_s, u"Configuration"_s}));
  EXPECT_TRUE(AvecImageProduit);
  EXPECT_FALSE(LibellesOffertsDansLaBarre);
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
}
