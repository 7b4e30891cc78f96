// The assistance window over a provider of the tests' own: which actions get a button and where, the columns of
// the answers, the footer's disabled controls, the clicks, the close button and the actions freed with the window.
#include "gui/assistance/FicheCPAssistance.h"

#include "fenetres/fenetres/ZvFlowPanel.h"
#include "graphisme/fondation/GestionSkin.h"
#include "graphisme/images/ChargementImages.h"
#include "graphisme/images/ZvPNGImage.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "support/BoucleApplicationEssai.h"
#include "support/FournisseurAssistanceEssai.h"
#include "support/ModaleEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {

using enum TypeGenreVisibiliteActionAssistance;

class FicheCPAssistance : public TEssaiBoucleApplication {
protected:
  TFicheAssistance& Ouvrir() {
    FFiche = TPossede<TFicheAssistance>(
        new TFicheAssistance(nullptr, nullptr, IRef<IFournisseurActionsAssistance>(FFournisseur)));
    FFiche->Show();
    return *FFiche;
  }

  static QStringList Libelles(TWinControl* ABande) {
    QStringList Resultat;
    for (TFlatBoutonAssistance* const Bouton : TFicheAssistance::Boutons(ABande))
      Resultat.append(Bouton->GetCaption());
    return Resultat;
  }

  const IRef<TFournisseurAssistanceEssai> FFournisseur = Creer<TFournisseurAssistanceEssai>();
  TPossede<TFicheAssistance> FFiche;
};

}  // namespace

// Each band shows its visible actions in list order; the current topics only when there are some, and then the
// last five; a disabled action shows as a normal button.
TEST_F(FicheCPAssistance, LesBandesMontrentLesActionsVisibles) {
  FFournisseur->Reponses = {GVAA_Visible, GVAA_Invisible, GVAA_VisibleDisabled};
  FFournisseur->Services = {GVAA_Invisible, GVAA_Visible};
  TFicheAssistance& Fiche = Ouvrir();
  EXPECT_FALSE(Fiche.GetFlowQuestions()->GetVisible());
  EXPECT_EQ(Libelles(Fiche.GetFlowReponses()), QStringList({u"R1"_s, u"R3"_s}));
  for (TFlatBoutonAssistance* const Bouton : TFicheAssistance::Boutons(Fiche.GetFlowReponses()))
    EXPECT_TRUE(Bouton->GetEnabled());
  EXPECT_EQ(Libelles(Fiche.GetFlowService()), QStringList({u"S2"_s}));
  // The bands hold their buttons: nothing is cut at the bottom.
  for (TWinControl* const Bande :
       {static_cast<TWinControl*>(Fiche.GetFlowReponses()), static_cast<TWinControl*>(Fiche.GetFlowService())})
    for (TFlatBoutonAssistance* const Bouton : TFicheAssistance::Boutons(Bande))
      EXPECT_LE(Bouton->Top() + Bouton->Height(), Bande->ClientHeight());

  FFournisseur->Questions.assign(8, GVAA_Visible);
  TFicheAssistance& AvecQuestions = Ouvrir();
  EXPECT_TRUE(AvecQuestions.GetFlowQuestions()->GetVisible());
  EXPECT_EQ(Libelles(AvecQuestions.GetFlowQuestions()), QStringList({u"Q4"_s, u"Q5"_s, u"Q6"_s, u"Q7"_s, u"Q8"_s}));
}

// Every text reads on its background: the white title on the header, each button's caption on its face, with
// the console's pale neutral colours as with a skin's saturated ones; the maker's logo is a picture of the program.
TEST_F(FicheCPAssistance, LesTextesSeLisentSurLeursFonds) {
  FFournisseur->Questions = {GVAA_Visible};
  FFournisseur->Reponses = {GVAA_Visible};
  FFournisseur->Services = {GVAA_Visible};
  const IRef<IGestionSkin> Skin = Creer<TGestionSkin>();
  for (const TJeuxCouleurs& Jeu : {JeuCouleursNeutre(), JeuCouleursIdentiteKiv()}) {
    SCOPED_TRACE(Jeu.Nom.toStdString());
    Skin->SetJeuCouleur(NumeroSkinParDefaut, Jeu);
    FFiche = TPossede<TFicheAssistance>(
        new TFicheAssistance(nullptr, Skin.Get(), IRef<IFournisseurActionsAssistance>(FFournisseur)));
    EXPECT_GE(RapportContraste(FFiche->GetColor(), clWhite), 3.0);
    for (TWinControl* const Bande :
         {static_cast<TWinControl*>(FFiche->GetFlowQuestions()), static_cast<TWinControl*>(FFiche->GetFlowReponses()),
          static_cast<TWinControl*>(FFiche->GetFlowService())})
      for (TFlatBoutonAssistance* const Bouton : TFicheAssistance::Boutons(Bande))
        EXPECT_GE(RapportContraste(Bouton->Font().GetColor(), Bouton->GetFaceColor()), 2.5)
            << Bouton->GetCaption().toStdString();
  }
  EXPECT_EQ(ChargerPngRessource(ImageLogoFicheAssistance)->Width(), 32);
}

// Seven answers share the band's width in seven columns; six or eight in six.
TEST_F(FicheCPAssistance, ColonnesDesReponses) {
  for (const auto& [Nombre, Colonnes] : {std::pair{6, 6}, {7, 7}, {8, 6}}) {
    FFournisseur->Reponses.assign(std::size_t(Nombre), GVAA_Visible);
    TFicheAssistance& Fiche = Ouvrir();
    const std::vector<TFlatBoutonAssistance*> Boutons = TFicheAssistance::Boutons(Fiche.GetFlowReponses());
    ASSERT_EQ(Boutons.size(), std::size_t(Nombre));
    const TMargins Marges = Boutons[0]->Margins();
    EXPECT_EQ(Boutons[0]->Width(),
              (Fiche.GetFlowReponses()->ClientWidth() - Colonnes * (Marges.Left + Marges.Right) - 1) / Colonnes)
        << Nombre;
    // One row holds exactly the columns.
    EXPECT_EQ(Boutons[std::size_t(Colonnes) - 1]->Top(), Boutons[0]->Top()) << Nombre;
    if (Nombre > Colonnes) {
      EXPECT_GT(Boutons[std::size_t(Colonnes)]->Top(), Boutons[0]->Top()) << Nombre;
    }
  }
}

// The footer: flat buttons then links, right-aligned; a disabled action is a disabled control there; a hidden one
// has none.
TEST_F(FicheCPAssistance, PiedDePage) {
  FFournisseur->Footers = {GVAA_Visible, GVAA_VisibleDisabled, GVAA_VisibleDisabled, GVAA_Invisible};
  TFicheAssistance& Fiche = Ouvrir();
  QStringList Controles;
  for (Integer I = 0; I < Fiche.GetPanelFooter()->ControlCount(); ++I) {
    TControl* const Controle = Fiche.GetPanelFooter()->Controls(I);
    if (auto* const Bouton = dynamic_cast<TFlatBoutonAssistance*>(Controle))
      Controles.append(u"bouton "_s + Bouton->GetCaption() + (Bouton->GetEnabled() ? u""_s : u" inactif"_s));
    else if (auto* const Lien = dynamic_cast<TLabelLienAssistance*>(Controle))
      Controles.append(u"lien "_s + Lien->GetCaption() + (Lien->GetEnabled() ? u""_s : u" inactif"_s));
  }
  Controles.sort();
  EXPECT_EQ(Controles, QStringList({u"bouton F1"_s, u"bouton F3 inactif"_s, u"lien F2 inactif"_s}));
}

// A click on a button runs its action; the close button closes the window, which frees every action.
TEST_F(FicheCPAssistance, ClicsEtFermeture) {
  FFournisseur->Reponses = {GVAA_Visible, GVAA_Visible};
  FFournisseur->Services = {GVAA_Visible};
  FFournisseur->Footers = {GVAA_Visible, GVAA_Visible};
  const std::shared_ptr<TJournalActionsEssai> Journal = FFournisseur->Journal;
  QuandModaleOuverte<TFicheAssistance>([](TFicheAssistance& AFiche) {
    Cliquer(*TFicheAssistance::Boutons(AFiche.GetFlowReponses())[1]);
    Cliquer(*TFicheAssistance::Boutons(AFiche.GetFlowService())[0]);
    for (Integer I = 0; I < AFiche.GetPanelFooter()->ControlCount(); ++I)
      if (auto* const Lien = dynamic_cast<TLabelLienAssistance*>(AFiche.GetPanelFooter()->Controls(I))) Cliquer(*Lien);
    Cliquer(*AFiche.GetBtnClose());
    EXPECT_NE(AFiche.GetModalResult(), mrNone);
  });
  {
    const TPossede<TFicheAssistance> Fiche(
        new TFicheAssistance(nullptr, nullptr, IRef<IFournisseurActionsAssistance>(FFournisseur)));
    EXPECT_EQ(Journal->Vivantes, 5);
    Fiche->ShowModal();
  }
  EXPECT_EQ(Journal->Executees, QStringList({u"R2"_s, u"S1"_s, u"F2"_s}));
  EXPECT_EQ(Journal->Vivantes, 0);
}
