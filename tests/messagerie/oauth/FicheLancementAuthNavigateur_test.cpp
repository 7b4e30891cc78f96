// The polling window as shown: its explanations whole, its rows one under the other, and the QR code square
// whatever the control's shape, or a phone cannot read it.
#include "messagerie/oauth/FicheLancementAuthNavigateur.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"
#include "http/client/ClientHttp.h"
#include "plateforme/Possession.h"
#include "support/ApplicationWidgets.h"
#include "vcl/formes/Forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <vector>

// A wide, a tall and a square control hold the same code. The form is rendered to pixels and the
// dark ones measured, so the test sees the painted result and not a computed rectangle.
TEST(ImageQRCode, PeintCarreAuCentre) {
  ApplicationWidgets();
  const struct {
    Integer Largeur;
    Integer Hauteur;
  } Cas[] = {{300, 84}, {84, 200}, {84, 84}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(std::to_string(C.Largeur) + "x" + std::to_string(C.Hauteur));
    const TPossede<TForm> Fiche(new TForm(nullptr));
    // Larger than the biggest control on both axes, 300 wide and 200 high, so nothing is clipped
    // from the picture taken below.
    Fiche->SetBounds(0, 0, 400, 300);
    auto* const Image = new TImageQRCode(Fiche.Get());
    Image->SetParent(Fiche.Get());
    Image->SetBounds(0, 0, C.Largeur, C.Hauteur);
    Image->SetImage(CreerImageQRCode(u"https://connexion.exemple.fr/appareil?code=WDJB-MJHT"_s));
    const QImage Peinte = Fiche->grab(QRect(0, 0, C.Largeur, C.Hauteur)).toImage();
    QRect Modules;
    // The bounding box of the dark pixels is the code without its white margin, since three of its
    // corners carry dark finder patterns. The threshold of 64 leaves out the lighter greys of
    // smoothed edges. For 300x84 the centre must fall near (150, 42).
    for (int Y = 0; Y < Peinte.height(); ++Y)
      for (int X = 0; X < Peinte.width(); ++X)
        if (qGray(Peinte.pixel(X, Y)) < 64) Modules = Modules.united(QRect(X, Y, 1, 1));
    ASSERT_FALSE(Modules.isEmpty());
    EXPECT_NEAR(Modules.width(), Modules.height(), 1);
    EXPECT_NEAR(Modules.center().x(), C.Largeur / 2, 2);
    EXPECT_NEAR(Modules.center().y(), C.Hauteur / 2, 2);
  }
}

TEST(FicheLancementAuthNavigateur, LignesLesUnesSousLesAutres) {
  ApplicationWidgets();
  // Declared before the window, so destroyed after it: the window is given a bare pointer to this
  // client through Interrogation.
  const TPossede<TClientHttp> Client(new TClientHttp(nullptr, u"127.0.0.1"_s, 9));
  TypeInterrogationAutorisation Interrogation;
  Interrogation.Client = Client.Get();
  // No poll while the test looks.
  Interrogation.IntervalleMs = 600000;
  const TPossede<TFicheLancementAuthNavigateur> Fiche(new TFicheLancementAuthNavigateur(
      nullptr, u"WDJB-MJHT"_s, u"https://connexion.exemple.fr/appareil?code=WDJB-MJHT"_s, nullptr, Interrogation,
      nullptr, u"Première ligne des explications.<br/>Deuxième ligne des explications."_s));
  Fiche->Show();
  QApplication::processEvents();
  // The explanations hold two lines, so a viewer lower than two labels would cut the second one.
  EXPECT_GE(Fiche->HtlmViewerExplications->Height(), 2 * Fiche->LabelDepuisCePoste->Height());

  const TWinControl& Panneau = *Fiche->PanelDemandes;
  std::vector<const TControl*> Lignes;
  for (Integer I = 0; I < Panneau.ControlCount(); ++I)
    if (Panneau.Controls(I)->GetVisible()) Lignes.push_back(Panneau.Controls(I));
  // Sorted by position, since the order of the child controls need not be the order on screen. The
  // hidden ones were left out above, as their place says nothing of the visible rows.
  std::ranges::sort(Lignes, {}, &TControl::Top);
  EXPECT_EQ(Lignes.front(), Fiche->LabelDepuisCePoste);
  EXPECT_EQ(Lignes.back(), Fiche->edUrl->GetParent());
  // Starts at 1 because each row is compared with the one above it.
  for (std::size_t I = 1; I < Lignes.size(); ++I)
    EXPECT_GE(Lignes[I]->Top(), Lignes[I - 1]->Top() + Lignes[I - 1]->Height()) << I;
  EXPECT_LE(Lignes.back()->Top() + Lignes.back()->Height(), Panneau.Height());
  EXPECT_LE(Fiche->HtlmViewerExplications->Top() + Fiche->HtlmViewerExplications->Height(), Panneau.Top());
  EXPECT_LE(Panneau.Top() + Panneau.Height(), Fiche->PanelAnnuler->Top());
  EXPECT_LE(Fiche->PanelAnnuler->Top() + Fiche->PanelAnnuler->Height(), Fiche->ClientHeight());
}
