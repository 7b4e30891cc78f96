/*
 * Builds a panel of controls that have no window of their own and are drawn on the panel's canvas.
 * The constructor creates each through Ajouter, which adds the control and an empty rectangle to
 * two parallel lists, then fills that rectangle through Placer. The indices given to Placer are
 * literal numbers, so they must follow the order of creation. Paint goes through both lists to
 * hide, size and position the controls again on each call. The integer edit stands apart, as a
 * real child control outside both lists.
 */
#include "PanneauBoutonsDessines.h"

#include "controles/controles/ZvEditEntier.h"
#include "controles/controlesdessines/ZvDrawButton.h"
#include "controles/controlesdessines/ZvDrawCheckbox.h"
#include "controles/controlesdessines/ZvDrawCombobox.h"
#include "controles/controlesdessines/ZvDrawEdit.h"
#include "controles/controlesdessines/ZvDrawGroupButtons.h"
#include "controles/controlesdessines/ZvDrawZoneRects.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"

#include "plateforme/Possession.h"

#include <vector>

namespace {

class TPanneauBoutonsDessines final : public TCustomControl {
  NORVIK_CLASSE(TPanneauBoutonsDessines, TCustomControl);

  explicit TPanneauBoutonsDessines(TComponent* AOwner);

protected:
  void Paint() override;

private:
  // Adds to both lists together, which keeps them the same length and lets one index serve for
  // both. The list keeps the control; the pointer returned is for setting it up.
  template <class T>
  T* Ajouter() {
    auto* const Controle = Creer<T>(this, &Canvas(), &Canvas(), false, crHandPoint);
    FControles.emplace_back(Controle);
    FPlaces.emplace_back();
    return Controle;
  }
  // The index isn't checked: it must be that of a control already added, counting from 0.
  void Placer(size_t AIndice, const TRect& ARect) { FPlaces[AIndice] = ARect; }

  std::vector<TPossede<TDrawControl>> FControles;
  std::vector<TRect> FPlaces;
};

TPanneauBoutonsDessines::TPanneauBoutonsDessines(TComponent* AOwner) : TCustomControl(AOwner) {
  InitialiserPoliceStandard(&Canvas().Font());
  auto* const Image = Ajouter<TDrawImage>();
  Image->SetInfoChar(
      TypeInfoChar::CreateFull(C_icon_serveur, TypePelmFontSuperposition::fsCheckAll, TVerticalAlignment::taAlignBottom,
                               TypePelmFontColor::fcNone, TypePelmFontState::efsNormal),
      24, 0);
  Placer(0, Bounds(232, 8, 24, 24));

  auto* const Valider = Ajouter<TDrawButton>();
  Valider->SetCaractere(C_icon_ok, 22, 0);
  Valider->SetLibelle(u"Valider"_s);
  // A width or height of 0 tells Paint to leave that dimension to the control, so this button is
  // given only its position.
  Placer(1, Bounds(262, 8, 0, 0));

  auto* const Plus = Ajouter<TDrawButton>();
  Plus->SetTaillePicto(22, 0);
  Plus->SetPlus(true);
  Placer(2, Bounds(354, 8, 0, 0));

  auto* const Bas = Ajouter<TDrawButton>();
  Bas->SetLibelle(u"Enfoncé"_s);
  Bas->SetDown(true);
  Placer(3, Bounds(384, 8, 0, 0));

  auto* const Inactif = Ajouter<TDrawButton>();
  Inactif->SetLibelle(u"Inactif"_s);
  Inactif->SetActif(false);
  Placer(4, Bounds(466, 8, 0, 0));

  auto* const Zone = Ajouter<TTransparentZoneClick>();
  Zone->SetCouleurs(TCtrlColors::CreateOne(clNone, GetCouleurFondPale()));
  Zone->SetHint(u"Zone de clic"_s);
  Placer(5, Bounds(532, 8, 22, 22));

  auto* const Proportions = Ajouter<TDrawZoneRects>();
  Proportions->SetAfficherNumeros(true);
  const std::pair<double, TColor> Valeurs[] = {
      {5, GetCouleurVert(false)}, {3, GetCouleurOrange(false)}, {2, GetCouleurRouge(false)}};
  for (const auto& [Valeur, Couleur] : Valeurs) {
    TDrawZoneRects::TZoneRect Zone;
    Zone.FValue = Valeur;
    Zone.FColor = Couleur;
    Proportions->GetZones().push_back(Zone);
  }
  Placer(6, Bounds(232, 44, 150, 0));

  auto* const Groupe = Ajouter<TDrawGroupButtons>();
  Groupe->SetModeGroupement(TDrawGroupButtons::mgIndependants);
  Groupe->SetLargeurAuto(false);
  const char16_t* Jours[] = {u"Lun", u"Mar", u"Mer", u"Jeu"};
  for (const char16_t* Jour : Jours) {
    TDrawGroupButtons::TGroupButton Bouton;
    Bouton.FCaption = QString::fromUtf16(Jour);
    Bouton.FActiveClr = TDrawGroupButtons::TGroupButtonColor::clrBlue;
    Groupe->GetBoutons().push_back(Bouton);
  }
  // The buttons are reached by index, so this must follow the loop that adds them: 1 is "Mar" and
  // 3 is "Jeu".
  Groupe->GetBoutons()[1].FChecked = true;
  Groupe->GetBoutons()[3].FCompteurMulti = 2;
  Groupe->GetBoutons()[3].FChecked = true;
  Placer(7, Bounds(392, 44, 160, 0));

  auto* const Calendrier = Ajouter<TDrawZoneRects>();
  Calendrier->SetDisposition(TDrawZoneRects::dzCalendrier);
  Calendrier->SetAfficherNumeros(true);
  Calendrier->SetCouleursCalendrier(GetCouleurBleuClair(false), GetCouleurBleu(false), GetCouleurGrise());
  // Days 3 to 6 are selected, and the remainder test marks days 7 and 14.
  for (Integer Jour = 1; Jour <= 14; ++Jour) {
    TDrawZoneRects::TZoneRect Zone;
    Zone.FNumeroAffiche = Jour;
    if (Jour >= 3 && Jour <= 6) Zone.FStates.Include(TDrawZoneState::zsSelected);
    if (Jour % 7 == 0) Zone.FStates.Include(TDrawZoneState::zsFerie);
    Calendrier->GetZones().push_back(Zone);
  }
  // Created directly and not through Ajouter, because it is handed to the calendar. Adding it to
  // the lists would take index 9 and shift the controls that follow.
  auto* const Ajout = Creer<TDrawButton>(this, &Canvas(), &Canvas(), false, crHandPoint);
  Ajout->SetCaractere(C_icon_plus, 16, 0);
  Calendrier->SetBouton(TPossede<TDrawButton>(Ajout));
  Placer(8, Bounds(232, 80, 320, 0));

  auto* const Case = Ajouter<TDrawCheckbox>();
  Case->SetLibelle(u"Cochée"_s);
  Case->SetCoche(true);
  Placer(9, Bounds(232, 120, 0, 0));

  auto* const Radio = Ajouter<TDrawRadioButton>();
  Radio->SetLibelle(u"Choix"_s);
  Radio->SetCoche(true);
  Placer(10, Bounds(312, 120, 0, 0));

  auto* const Interrupteur = Ajouter<TDrawToggleSwitch>();
  Interrupteur->SetTextes(u"Non"_s, u"Oui"_s);
  Interrupteur->SetCoche(true);
  Placer(11, Bounds(392, 120, 0, 0));

  auto* const Saisie = Ajouter<TDrawEdit>();
  Saisie->SetGenre(TypeValeurDrawEdit::vdeNombreUnite);
  Saisie->SetDecimales(1);
  Saisie->SetValeur(12.5);
  Saisie->SetTexte(u"km"_s);
  Placer(12, Bounds(232, 146, 80, 0));

  auto* const Liste = Ajouter<TDrawCombobox>();
  Liste->Elements() << u"Lundi"_s << u"Mardi"_s << u"Mercredi"_s;
  Liste->SetIndiceSelection(1);
  Placer(13, Bounds(322, 146, 110, 0));

  // A child control with its own bounds, which Paint never touches. It starts 10 pixels after the
  // combo box, whose right edge is at 432.
  auto* const Entier = new TZvEditEntier(this);
  Entier->SetParent(this);
  Entier->SetBounds(442, 146, 60, 22);
  Entier->SetBornes(false, 1, 999);
  Entier->SetValeur(42);
}

// Works in passes: all controls are hidden and their origin reset before the background is filled,
// then each is shown and placed in order of creation, and the mouse state is updated last, once
// all positions are known.
void TPanneauBoutonsDessines::Paint() {
  TCanvas& C = Canvas();
  for (TPossede<TDrawControl>& Controle : FControles) {
    Controle->SetOrigine({0, 0});
    Controle->SetVisible(false);
  }
  C.Brush().SetColor(GetCouleurFondClair());
  C.FillRect(ClientRect());
  for (size_t I = 0; I < FControles.size(); ++I) {
    TDrawControl* const Controle = FControles[I].Get();
    const TRect& Place = FPlaces[I];
    Controle->SetVisible(true);
    // Only dimensions above zero are imposed. The zone bar, placed with a width of 150 and a
    // height of 0, gets the width and keeps its own height.
    if (Place.Width() > 0) Controle->SetLargeur(Place.Width());
    if (Place.Height() > 0) Controle->SetHauteur(Place.Height());
    Controle->SetPosition({Place.Left, Place.Top});
  }
  for (TPossede<TDrawControl>& Controle : FControles)
    if (Controle->GetVisible()) Controle->SetEtatSouris(false, C.TextExtent(u"0"_s));
}

}  // namespace

// The caller sees only the base class, and still has to set the parent, alignment and height.
TCustomControl* CreerPanneauBoutonsDessines(TComponent* AOwner) { return new TPanneauBoutonsDessines(AOwner); }
