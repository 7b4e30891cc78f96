#pragma once
// The controls drawn in the cells of one grid: three owning lists by zone (the central cells, the fixed
// right columns, the fixed bottom rows), the operations that create each kind, register it and place it in
// its cell at each paint, the search by name, the radio groups across the zones, the title buttons of the
// columns and the shared drop-down of the combo boxes. The grid answers what the controls need of it
// through TSupportDrawControls. Main thread only.

#include "controles/controlesdessines/ZvDrawEdit.h"
#include "controles/controlesdessines/ZvDrawZoneRects.h"
#include "listes/listes/cellules/TypesListeNorvik.h"
#include "listes/listes/controles/ControlesCellule.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Possession.h"

#include <array>
#include <vector>

class TAutoCloseListBoxAbstractLinker;
class TPopupMenu;

inline constexpr TChaineRessource GestionnaireDrawControls_RS_OuvrirParametres{
    u"Ouvrir les paramètres", u"GestionnaireDrawControls_RS_OuvrirParametres"};
inline constexpr TChaineRessource GestionnaireDrawControls_RS_AfficherOptions{
    u"Afficher les options", u"GestionnaireDrawControls_RS_AfficherOptions"};

// What a click on a drawn control gives: the control and the click point.
using TDrawControlClickEvent = std::function<void(TDrawControl* ASender, Integer AX, Integer AY)>;

// What the grid answers for the controls of its cells.
class TSupportDrawControls {
public:
  virtual TWinControl* HoteDrawControls() = 0;
  // The off-screen picture's canvas and the window's, on which overlay controls paint.
  virtual TCanvas* CanvasImage() = 0;
  virtual TCanvas* CanvasFenetre() = 0;
  virtual Integer GetTailleImageCellule(Integer AGenre) = 0;
  virtual Integer GetEcart4() const = 0;
  virtual double FacteurZoom() const = 0;
  // Not while a creation or modification runs, the grid is busy or it paints for export.
  virtual bool PeutAgirDrawControl(TDrawControl* AControle) = 0;
  // Not while the grid reads a cell from a column.
  virtual bool PeutMontrerDrawControl(TDrawControl* AControle) = 0;
  // After a change of a control: the grid shows its picture again.
  virtual void ApresChangementDrawControl(TDrawControl* AControle) = 0;
  // The font and colours of a control before it draws.
  virtual void PreparerCanvasDrawControl(TDrawControl* AControle, TCanvas& ACanvas) = 0;
  virtual void RepeindreGrille() = 0;
  // The owning skinned panel's transient message.
  virtual void AfficherMessageTemporaire(const String& AMessage, Cardinal ADureeMs) = 0;

protected:
  ~TSupportDrawControls() = default;
};

// How a column or a selection list creates the controls of its cells.
struct IDrawControlManager : IInterface {
  static constexpr TGUID IID = TGUID::De("{8A359B96-55B7-437C-A25D-4A513AE6C697}");
  virtual TCellButton* AjouterBoutonPicto(const String& ANom, const String& APng, const String& AHint,
                                          TDrawControlClickEvent AClic, TypeDrawCtrlKind AKind) = 0;
  virtual TCellGroupedButton* AjouterGroupeBoutons(const String& ANom, TDrawGroupButtons::TGestionnaireClicBouton AClic,
                                                   TypeDrawCtrlKind AKind) = 0;
  virtual TDrawZoneRects* AjouterZoneRects(TDrawZoneRects::TGestionnaireRelachement AClic, TypeDrawCtrlKind AKind) = 0;
  virtual TCellComboBox* AjouterComboBox(const String& ANom, const String& AHint,
                                         TDrawCombobox::TGestionnaireChangement AChangement,
                                         TypeDrawCtrlKind AKind) = 0;
  virtual TCellButton* AjouterBoutonTexte(const String& ANom, const String& AHint, TDrawControlClickEvent AClic,
                                          TypeDrawCtrlKind AKind) = 0;
  virtual TCellButton* AjouterDrawPicto(const String& ANom, TypeCodeChar AGlyphe, const String& AHint,
                                        TDrawControlClickEvent AClic, Integer AWidth, Integer AHeight,
                                        TypeDrawCtrlKind AKind) = 0;
  virtual TCellButton* AjouterBoutonDeuxGlyphes(const String& ANom, TypeCodeChar AGlyphe, TypeCodeChar AGlypheEnfonce,
                                                const String& AHint, TDrawControlClickEvent AClic, Integer AWidth,
                                                Integer AHeight, TypeDrawCtrlKind AKind) = 0;
  virtual TCellButton* AjouterBoutonInfoChars(const String& ANom, const TypeInfoChar& AGlyphe,
                                              const TypeInfoChar& AGlypheEnfonce, const String& AHint,
                                              TDrawControlClickEvent AClic, Integer AWidth, Integer AHeight,
                                              TypeDrawCtrlKind AKind) = 0;
  virtual TCellButton* AjouterBoutonInfoChar(const String& ANom, const TypeInfoChar& AGlyphe, const String& AHint,
                                             TDrawControlClickEvent AClic, Integer AWidth, Integer AHeight,
                                             TypeDrawCtrlKind AKind) = 0;
  virtual TCellCheckbox* AjouterCheckbox(const String& ANom, const String& ACaption, const String& AHint,
                                         TDrawControlClickEvent AClic, TypeDrawCtrlKind AKind) = 0;
  virtual TCellRadioButton* AjouterRadioButton(const String& ANom, const String& ACaption, const String& AHint,
                                               Integer AGroupe, TDrawControlClickEvent AClic,
                                               TypeDrawCtrlKind AKind) = 0;
  virtual TCellToggleSwitch* AjouterToggleSwitch(const String& ANom, const String& ATexte1, const String& ATexte2,
                                                 const String& AHint, TDrawControlClickEvent AClic,
                                                 TypeDrawCtrlKind AKind) = 0;
  virtual TCellImage* AjouterImage(const String& ANom, const String& APng, const String& AHint,
                                   TypeDrawCtrlKind AKind) = 0;
  virtual TCellImage* AjouterImageInfoChar(const String& ANom, const TypeInfoChar& AGlyphe, const String& AHint,
                                           Integer ATaille, TypeDrawCtrlKind AKind) = 0;
  virtual TCellZoneClick* AjouterZoneClic(const String& ANom, const String& AHint, TDrawControlClickEvent AClic,
                                          TypeDrawCtrlKind AKind) = 0;
  virtual TDrawEdit* AjouterEdit(const String& ANom, const String& AHint, TDrawControlClickEvent AClic,
                                 TypeDrawCtrlKind AKind) = 0;
  virtual void ViderDrawControls() = 0;
  // The control's former place in the first list that held it, or -1 when none did.
  virtual Integer RetirerDrawControl(TDrawControl* AControle) = 0;
  virtual void RetirerDrawControlsDeClasse(TClass AClasse) = 0;

protected:
  ~IDrawControlManager() = default;
};

class TGestionnaireDrawControls final : public TImplemente<TObjetInterfacable, IDrawControlManager> {
  NORVIK_CLASSE(TGestionnaireDrawControls, TObjetInterfacable);

public:
  // Freed by its grid, which outlives it.
  explicit TGestionnaireDrawControls(TSupportDrawControls& ASupport);

  TCellButton* AjouterBoutonPicto(const String& ANom, const String& APng, const String& AHint,
                                  TDrawControlClickEvent AClic, TypeDrawCtrlKind AKind) override;
  TCellGroupedButton* AjouterGroupeBoutons(const String& ANom, TDrawGroupButtons::TGestionnaireClicBouton AClic,
                                           TypeDrawCtrlKind AKind) override;
  TDrawZoneRects* AjouterZoneRects(TDrawZoneRects::TGestionnaireRelachement AClic, TypeDrawCtrlKind AKind) override;
  TCellComboBox* AjouterComboBox(const String& ANom, const String& AHint,
                                 TDrawCombobox::TGestionnaireChangement AChangement, TypeDrawCtrlKind AKind) override;
  TCellButton* AjouterBoutonTexte(const String& ANom, const String& AHint, TDrawControlClickEvent AClic,
                                  TypeDrawCtrlKind AKind) override;
  TCellButton* AjouterDrawPicto(const String& ANom, TypeCodeChar AGlyphe, const String& AHint,
                                TDrawControlClickEvent AClic, Integer AWidth, Integer AHeight,
                                TypeDrawCtrlKind AKind) override;
  TCellButton* AjouterBoutonDeuxGlyphes(const String& ANom, TypeCodeChar AGlyphe, TypeCodeChar AGlypheEnfonce,
                                        const String& AHint, TDrawControlClickEvent AClic, Integer AWidth,
                                        Integer AHeight, TypeDrawCtrlKind AKind) override;
  TCellButton* AjouterBoutonInfoChars(const String& ANom, const TypeInfoChar& AGlyphe,
                                      const TypeInfoChar& AGlypheEnfonce, const String& AHint,
                                      TDrawControlClickEvent AClic, Integer AWidth, Integer AHeight,
                                      TypeDrawCtrlKind AKind) override;
  TCellButton* AjouterBoutonInfoChar(const String& ANom, const TypeInfoChar& AGlyphe, const String& AHint,
                                     TDrawControlClickEvent AClic, Integer AWidth, Integer AHeight,
                                     TypeDrawCtrlKind AKind) override;
  TCellCheckbox* AjouterCheckbox(const String& ANom, const String& ACaption, const String& AHint,
                                 TDrawControlClickEvent AClic, TypeDrawCtrlKind AKind) override;
  TCellRadioButton* AjouterRadioButton(const String& ANom, const String& ACaption, const String& AHint, Integer AGroupe,
                                       TDrawControlClickEvent AClic, TypeDrawCtrlKind AKind) override;
  TCellToggleSwitch* AjouterToggleSwitch(const String& ANom, const String& ATexte1, const String& ATexte2,
                                         const String& AHint, TDrawControlClickEvent AClic,
                                         TypeDrawCtrlKind AKind) override;
  TCellImage* AjouterImage(const String& ANom, const String& APng, const String& AHint,
                           TypeDrawCtrlKind AKind) override;
  TCellImage* AjouterImageInfoChar(const String& ANom, const TypeInfoChar& AGlyphe, const String& AHint,
                                   Integer ATaille, TypeDrawCtrlKind AKind) override;
  TCellZoneClick* AjouterZoneClic(const String& ANom, const String& AHint, TDrawControlClickEvent AClic,
                                  TypeDrawCtrlKind AKind) override;
  TDrawEdit* AjouterEdit(const String& ANom, const String& AHint, TDrawControlClickEvent AClic,
                         TypeDrawCtrlKind AKind) override;
  void ViderDrawControls() override;
  Integer RetirerDrawControl(TDrawControl* AControle) override;
  void RetirerDrawControlsDeClasse(TClass AClasse) override;

  // Connects the control to the grid and appends it to list ANumero, which then owns it.
  void DeclarerDrawControl(TDrawControl* AControle, Integer ANumero);
  static Integer GetIndiceListeDrawControls(TypeDrawCtrlKind AKind);
  static bool EstOverlay(TypeDrawCtrlKind AKind) {
    return AKind == TypeDrawCtrlKind::dckInnerCellsOverlay || AKind == TypeDrawCtrlKind::dckFixedCellsOverlay;
  }
  // AMode 1 adds the zone's overlay kind, 2 keeps only it; nil for a zone without controls.
  const std::vector<TDrawControl*>* GetListeDrawControls(TypeCadran AZone, Integer AMode,
                                                         TypeSet<TypeDrawCtrlKind>& AKinds) const;
  // The kind of a control found in a zone's list.
  static TypeDrawCtrlKind GetKindDrawControl(TDrawControl* AControle, TypeCadran AZone);
  // Activates the control and places it in ACell; its rectangle.
  TRect PlacerDrawControl(TDrawControl* AControle, const TRect& ACell, TAlignment AHAlign, bool AAvecMarge,
                          TVerticalAlignment AVAlign, bool ASansMarge);
  // Before a paint places them again: the controls of the picture are hidden.
  void MasquerDrawControls();
  // The red button that opens the HTML source of a cell in debug mode, among the central cells' controls.
  THtmlDebugButton* AjouterBoutonSourceHtml(const String& AHint, TDrawControlClickEvent AClic);
  // After the cells of a zone are painted: its hot controls of AKind lose their hot state.
  void RefroidirDrawControls(TypeCadran AZone, TypeDrawCtrlKind AKind, const TSize& ATailleCaractere);
  // The first control of the class bearing the name, lists 0 to 2 each from its start; nil when none.
  TDrawControl* ChercherDrawControl(const String& ANom, TClass AClasse) const;
  // EInvalidCast when the control of that name is not a button.
  TDrawButton* ChercherDrawButton(const String& ANom) const;
  // The title buttons of the columns, created once in AButton; later calls refresh the hint and caption.
  TDrawButton* AjouterBoutonTitreAction(const TypeInfoChar& AGlyphe, const String& AHint, TDrawControlClickEvent AClic,
                                        const String& ACaption, TDrawButton*& AButton);
  TDrawButton* AjouterBoutonTitreParametres(const String& AHint, TDrawControlClickEvent AClic, TDrawButton*& AButton);
  TDrawButton* AjouterBoutonTitrePopup(TPopupMenu* AMenu, const String& AHint, TDrawControlClickEvent AClic,
                                       TDrawButton*& AButton);
  bool EstListeDeroulanteVisible() const;
  void FermerListeDeroulante();
  // The open drop-down's selected item one item down (true) or up; false when none is open.
  bool DeplacerSelectionListeDeroulante(bool ABas);
  // A text that is not empty goes to the clipboard, then the message shows for 2500 ms.
  void CopierDansPressePapiers(const String& ATexte, const String& AMessage);

  TDrawControl* ControleSouris() const { return FControleSouris; }
  void SetControleSouris(TDrawControl* AControle) { FControleSouris = AControle; }
  const std::vector<TDrawControl*>& Liste(Integer ANumero) const { return FListes[std::size_t(ANumero)]; }

protected:
  ~TGestionnaireDrawControls() override;

private:
  template <class T>
  T* CreerControle(const String& ANom, const String& AHint, TypeDrawCtrlKind AKind);
  // Calls AClic with the point of the press.
  static void BrancherClic(TDrawControl* AControle, TDrawControlClickEvent AClic);
  // A checked radio button unchecks the others of its group, whatever their zone.
  void RadioChange(TDrawRadioButton* ARadio);
  void Liberer(TDrawControl* AControle);

  TSupportDrawControls& FSupport;
  std::array<std::vector<TDrawControl*>, 3> FListes;
  TDrawControl* FControleSouris = nullptr;
  TPossede<TAutoCloseListBoxAbstractLinker> FListeDeroulante;
};
