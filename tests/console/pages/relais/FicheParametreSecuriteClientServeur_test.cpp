// The layout of the security page of a relay, without a server behind it.

#include "console/pages/relais/FicheParametreSecuriteClientServeur.h"

#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "gui/controles/ZvLabel.h"
#include "gui/controles/ZvStdCtrls.h"
#include "gui/fondation/AdaptationDPI.h"
#include "vcl/graphiques/CanvasQt.h"

#include "support/FicheEssai.h"

using PageSecuriteRelais = TEssaiSurFiche;

// At the width the console gives its pages by default, the descriptions of every level wrap within their
// panel, one under the other, whole.
TEST_F(PageSecuriteRelais, DescriptionsDuNiveauALaLigne) {
  FFiche->SetBounds(0, 0, AdapterDPIEcran(LargeurFormePrincipale - LargeurBarreServeurs - LargeurBarreNavigation),
                    AdapterDPIEcran(HauteurFormePrincipale - HauteurBandeauServeur));
  auto* const Page = new TFicheParametreSecuriteClientServeur(FFiche.Get(), nullptr);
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
