// The layout of the security page of a relay, without a server behind it.

#include "console/pages/relais/FicheParametreSecuriteClientServeur.h"

#include "console/adressesip/FicheAjoutePlageIP.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "controles/controles/ZvComCtrls.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "dialogues/dialogues/ZvTraductionEditeur.h"
#include "fenetres/fenetres/ZvMessages.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/ALaSortie.h"
#include "vcl/graphiques/CanvasQt.h"

#include "support/BoucleApplicationEssai.h"
#include "support/FicheEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/SourisEssai.h"

#include <QTimer>

using PageSecuriteRelais = TEssaiSurFiche;

// At the width the console gives its pages by default, the descriptions of every level wrap within their
// panel, one under the other, whole.
TEST_F(PageSecuriteRelais, DescriptionsDuNiveauALaLigne) {
  FFiche->SetBounds(0, 0, AdapterDPIEcran(LargeurFormePrincipale - LargeurBarreServeurs - LargeurBarreNavigation),
                    AdapterDPIEcran(HauteurFormePrincipale - HauteurBandeauServeur));
  auto* const Page = new TFicheParametreSecuriteClientServeur(FFiche.Get(), nullptr, String());
  Page->SetParent(FFiche.Get());
  Page->SetAlign(TAlign::alClient);
  FFiche->Show();
  for (Integer Niveau = 1; Niveau <= 4; ++Niveau) {
    SCOPED_TRACE(Niveau);
    Page->TrackBarNiveau().SetPosition(Niveau);
    Integer Bas = Page->LabelTitreNiveau().Top() + Page->LabelTitreNiveau().Height();
    for (TZvLabel* const Description : Page->LabelsDescription()) {
      SCOPED_TRACE(Description->GetCaption().toStdString());
      const TWinControl* const Panneau = Description->GetParent();
      EXPECT_LE(Description->Left() + Description->Width(), Panneau->ClientWidth());
      EXPECT_LE(Description->Top() + Description->Height(), Panneau->ClientHeight());
      EXPECT_GE(Description->Top(), Bas);
      Bas = Description->Top() + Description->Height();
      TCanvasQt Mesure;
      Mesure.Font().Assign(Description->Font());
      TRect Texte = Rect(0, 0, Description->Width(), 0);
      Mesure.DrawText(Description->GetCaption(), Texte, Description->FlagsLegende() | DT_CALCRECT);
      EXPECT_LE(Texte.Width(), Description->Width());
      EXPECT_GE(Description->Height(), Texte.Height());
    }
  }
}

// The page's title bar offers its help, which the console ships: the button shows, hinted with the help's title,
// and opens the help text. The help tells of the addresses' tab: the other two tabs hide its button.
using AidePageSecuriteRelais = TEssaiBoucleApplication;

TEST_F(AidePageSecuriteRelais, LAideDuTitreEstLivree) {
  TSingletonDictionnaireExtensions::AjouterExtensions({IMonsieurFiche::IID},
                                                      IRef<IMonsieurFiche>(::Creer<TMonsieurFiche>()));
  const TALaSortie Retirer([] { TSingletonDictionnaireExtensions::SupprimerExtension(IMonsieurFiche::IID); });
  TJournalMessages Messages;
  const TPossede<TForm> Fiche(new TForm(nullptr));
  Fiche->SetBounds(0, 0, 800, 600);
  auto* const Page = new TFicheParametreSecuriteClientServeur(Fiche.Get(), nullptr, IdentifiantAideParametresSecurite);
  Page->SetParent(Fiche.Get());
  Page->SetAlign(TAlign::alClient);
  Fiche->Show();
  TZvBoutonTitre* const Bouton = Page->PanelTitre().GetBouton(BoutonAide);
  ASSERT_NE(Bouton, nullptr) << "pas de texte d'aide pour la page";
  EXPECT_EQ(Bouton->GetHint(), u"Paramètres de sécurité"_s);
  String Vu;
  QuandModaleOuverte<TZvMrFiche>([&Vu](TZvMrFiche& AAide) {
    Vu = AAide.GetPanelTitre()->GetCaption();
    Cliquer(*AAide.GetBouton(TZvBDBouton::ZvBFermer));
  });
  Bouton->Click();
  EXPECT_EQ(Vu, u"Paramètres de sécurité"_s);
  for (const Integer Onglet : {1, 2, 0}) {
    SCOPED_TRACE(Onglet);
    const TRect Rect = Page->PageControl().TabRect(Onglet);
    CliquerEn(&Page->PageControl(), QPoint(Rect.Left + 4, Rect.Top + 4));
    ASSERT_EQ(Page->PageControl().GetActivePageIndex(), Onglet);
    EXPECT_EQ(Bouton->GetVisible(), Onglet == 0);
  }
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
}

// A press on a block list's creation row opens the range dialog; a block validated is added and the dialog opens
// again for the next one; a cancelled dialog ends the creation.
using BlocsPageSecuriteRelais = TEssaiBoucleApplication;

TEST_F(BlocsPageSecuriteRelais, LigneDeCreationDesBlocs) {
  TJournalMessages Messages;
  const TPossede<TForm> Fiche(new TForm(nullptr));
  Fiche->SetBounds(0, 0, 800, 600);
  auto* const Page = new TFicheParametreSecuriteClientServeur(Fiche.Get(), nullptr, String());
  Page->SetParent(Fiche.Get());
  Page->SetAlign(TAlign::alClient);
  Fiche->Show();
  TZvSkinListe& Liste = Page->ListePrivilegiees();
  struct Cas {
    const char* Nom;
    QStringList Adresses;
  };
  const Cas Table[] = {
      {"annulé", {}},
      {"un bloc puis annulé", {u"192.168.1.0"_s}},
      {"deux blocs puis annulé", {u"10.0.0.1"_s, u"10.0.0.2"_s}},
  };
  for (const Cas& LCas : Table) {
    SCOPED_TRACE(LCas.Nom);
    // Each dialog takes the next address, the one after them is cancelled; past it the creation is stopped.
    Integer Dialogues = 0;
    QTimer Utilisateur;
    QObject::connect(&Utilisateur, &QTimer::timeout, [&] {
      auto* const Dialogue = dynamic_cast<TFicheAjoutePlageIP*>(QApplication::activeModalWidget());
      if (!Dialogue || Dialogue->GetModalResult() != mrNone) return;
      if (++Dialogues > LCas.Adresses.size()) {
        Dialogue->Close();
        return;
      }
      Dialogue->SaisirAdresseBloc(LCas.Adresses[Dialogues - 1]);
      Dialogue->BtnValider().Click();
    });
    Utilisateur.start(5);
    Integer Passes = 0;
    Liste.SurTerminerCreation = [&](TObject*) {
      if (++Passes <= LCas.Adresses.size()) return true;
      ADD_FAILURE() << "le dialogue revient après Annuler";
      return false;
    };
    const Integer Avant = Liste.GetRowCount();
    TNorvikListe* const Grille = Liste.GetListe();
    const TRect Cellule = Grille->Geometrie().CellRect(0, Grille->FixedRows() - 1, false);
    CliquerEn(Grille, QPoint((Cellule.Left + Cellule.Right) / 2, (Cellule.Top + Cellule.Bottom) / 2));
    EXPECT_EQ(Dialogues, LCas.Adresses.size() + 1);
    EXPECT_EQ(Liste.GetRowCount(), Avant + LCas.Adresses.size());
  }
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
}
