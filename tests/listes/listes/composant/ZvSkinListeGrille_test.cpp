#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "listes/listes/composant/AscenseursListe.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/controles/ControlesCellule.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/recherche/ZvSmartSearch.h"
#include "vcl/controles/StdCtrls.h"

#include "SkinListeEssai.h"
#include "support/BoucleQtTest.h"

#include <QApplication>

#include <functional>

#include <gtest/gtest.h>

class TEssaiListeGrille : public TEssaiListeSur<TZvSkinListe> {
protected:
  // The background of the second data row, selected, as the grid paints it.
  unsigned FondSelection() {
    TNorvikListe& Grille = *FListe->GetListe();
    Grille.SetLignesSelectionnees({2});
    const TRect Cellule = Grille.Geometrie().CellRect(0, Grille.FixedRows() + 1, false);
    return Grille.grab().toImage().pixel(Cellule.Right - 4, Cellule.Top + 2) & 0xFFFFFF;
  }
};

// The selection is blue while the form's focus is on the grid, on the list's search field or inside it; grey
// with the focus outside the list, and grey for a grid alone.
TEST_F(TEssaiListeGrille, CouleurDeLaSelectionSelonLeFocus) {
  Remplir({120});
  auto* const Dehors = Creer<TCustomEdit>();
  Dehors->SetBounds(0, 250, 100, 20);
  FFiche->Show();
  TNorvikListe& Grille = *FListe->GetListe();
  const unsigned Bleu = CouleurVersQColor(GetCouleurAccentuation()).rgb() & 0xFFFFFF;
  const unsigned Grise = CouleurVersQColor(Gris(7)).rgb() & 0xFFFFFF;
  struct TCas {
    const char* Nom;
    std::function<QWidget*()> Cible;
    unsigned Couleur;
  };
  const TCas Table[] = {
      {"grille", [&]() -> QWidget* { return &Grille; }, Bleu},
      {"dehors", [&]() -> QWidget* { return Dehors; }, Grise},
      {"champ de recherche",
       [&]() -> QWidget* {
         FListe->AfficherRecherche();
         return FListe->GetChampRecherche();
       },
       Bleu},
  };
  for (const TCas& Cas : Table) {
    SCOPED_TRACE(Cas.Nom);
    QWidget* const Cible = Cas.Cible();
    Cible->setFocus();
    ASSERT_TRUE(Cible->isAncestorOf(FFiche->focusWidget()) || FFiche->focusWidget() == Cible);
    EXPECT_EQ(FondSelection(), Cas.Couleur);
  }
}

// An open drop-down of a cell combo box closes when the list zooms, is refused the zoom, or lays itself out.
TEST_F(TEssaiListeGrille, LaListeDeroulanteDUneCelluleSeFerme) {
  Remplir({120});
  FFiche->Show();
  TNorvikListe& Grille = *FListe->GetListe();
  TCellComboBox* const Combo =
      Grille.DrawControls().AjouterComboBox(u"choix"_s, String(), nullptr, TypeDrawCtrlKind::dckInnerCells);
  Combo->Elements() = {u"un"_s, u"deux"_s};
  struct TCas {
    const char* Nom;
    bool Zoom;
    std::function<void()> Action;
  };
  const TCas Table[] = {
      {"zoom", true, [&] { FListe->GetAscenseurH()->BoutonZoomPlus()->Click(); }},
      {"zoom refusé", false, [&] { FListe->TraiterToucheRelachee(0x6B, {TShiftStateItem::ssCtrl}); }},
      {"disposition", true, [&] { FListe->SetWidth(FListe->Width() - 20); }},
  };
  for (const TCas& Cas : Table) {
    SCOPED_TRACE(Cas.Nom);
    FListe->SetAvecZoom(Cas.Zoom);
    Combo->Ouvrir();
    ASSERT_TRUE(Grille.DrawControls().EstListeDeroulanteVisible());
    Cas.Action();
    EXPECT_FALSE(Grille.DrawControls().EstListeDeroulanteVisible());
  }
}
