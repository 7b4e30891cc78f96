/*
 * Drives the colouring of a main screen and its text-only button on real widgets. SetUp puts a
 * tool bar inside a band, and the tests then pass these through the colouring and activation
 * functions and read the resulting colours back. The last test follows one button from
 * construction, through parenting, to the mouse entering it.
 */
#include "fenetres/fenetres/TuningEcranPrincipaux2022.h"

#include "controles/controles/ZvComCtrls.h"
#include "fenetres/fenetres/ZvPanelTitre.h"

#include "support/FicheEssai.h"

#include <QApplication>
#include <QEnterEvent>

namespace {

// A tool bar of the neutral colour set in a band on the form.
class TEssaiEcranPrincipal : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    FBande = new TBorderPanel(FFiche.Get());
    FBarre = new TZvToolBar(FBande);
    FBarre->SetParent(FBande);
  }

  TBorderPanel* FBande = nullptr;
  TZvToolBar* FBarre = nullptr;
};

TEST_F(TEssaiEcranPrincipal, LaBandeEtSesBoutonsPrennentLaCouleurSombre) {
  EXPECT_EQ(FBande->Height(), 24);
  EXPECT_EQ(FBande->GetAlign(), TAlign::alTop);
  auto* const Titre = Creer<TZvPanelTitre>();
  auto* const Bouton = new TBoutonSansImageEcranPrincipaux(FBande, u"Aide"_s, clRed, clWhite, clSilver);
  TBorderPanel* const Panneaux[] = {FBande};
  TZvCustomPanelTitre* const Titres[] = {Titre};
  TZvFlatBoutonImage* const Boutons[] = {Bouton};
  // The bar supplies the colour; the three arrays list what receives it, so the checks below
  // compare each kind of control with the bar's own dark tone.
  AppliquerCouleursEcranPrincipal(FBarre, Panneaux, Titres, Boutons);
  const TColor Sombre = TColor(0x4B4B4B);
  // ASSERT stops the test here, since the remaining checks would mean nothing if the colour set
  // held another tone.
  ASSERT_EQ(FBarre->FJeuCouleurs.Sombre, Sombre);
  EXPECT_EQ(FBarre->FCouleurFond, Sombre);
  EXPECT_EQ(FBarre->GetColor(), Sombre);
  EXPECT_EQ(FBande->GetColor(), Sombre);
  EXPECT_EQ(Titre->GetColor(), Sombre);
  EXPECT_EQ(Bouton->GetFaceColor(), Sombre);
}

TEST_F(TEssaiEcranPrincipal, LesTextesDeLaBarreSuiventLActivationDeLaFenetre) {
  SuivreActivationCadreFenetre(FFiche.Get(), FBarre);
  FFiche->Show();
  QApplication::setActiveWindow(FFiche.Get());
  QApplication::processEvents();
  EXPECT_EQ(FBarre->FCouleurTexte, CouleurTexteBarreActive);
  QApplication::setActiveWindow(nullptr);
  QApplication::processEvents();
  EXPECT_EQ(FBarre->FCouleurTexte, CouleurTexteBarreInactive);
  // Activating a second time shows that the link still works after a full on and off cycle.
  QApplication::setActiveWindow(FFiche.Get());
  QApplication::processEvents();
  EXPECT_EQ(FBarre->FCouleurTexte, CouleurTexteBarreActive);
}

TEST_F(TEssaiEcranPrincipal, LeBoutonPrendSaPoliceEtSaHauteurUneFoisPlace) {
  auto* const Bouton = new TBoutonSansImageEcranPrincipaux(FFiche.Get(), u"Aide"_s, clRed, clWhite, clSilver);
  // The caption and font given to the button stay unapplied until it has a parent.
  EXPECT_NE(Bouton->Font().GetName(), u"Tahoma"_s);
  EXPECT_EQ(Bouton->GetCaption(), String());
  Bouton->SetParent(FBande);
  // With the band's 24 pixels, the button is 20 high.
  EXPECT_EQ(Bouton->Height(), FBande->Height() - 4);
  EXPECT_EQ(Bouton->Font().GetName(), u"Tahoma"_s);
  EXPECT_EQ(Bouton->Font().GetSize(), 9);
  EXPECT_EQ(Bouton->Font().GetStyle(), TFontStyles{TFontStyle::fsBold});
  EXPECT_EQ(Bouton->GetCaption(), u"Aide"_s);
  EXPECT_EQ(Bouton->GetCouleurTexteCourante(), clSilver);
  // The enter event is sent directly, so the hover colour does not depend on where the real
  // pointer is.
  QEnterEvent Entree(QPointF(2, 2), QPointF(2, 2), QPointF(Bouton->mapToGlobal(QPoint(2, 2))));
  QApplication::sendEvent(Bouton, &Entree);
  EXPECT_EQ(Bouton->GetCouleurTexteCourante(), clWhite);
}

}  // namespace
