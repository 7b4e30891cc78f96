#pragma once
// The selection window: one selection list over a row of buttons, placed beside the control that asked for a
// choice, sized to what the list wants to show, and answering a modal result: mrOk after validation, mrCancel
// after cancelling or closing, mrAbort when the content cannot be shown, the list aborts its validation or the
// application stops during a non-modal wait; mrNone from a self-destroying non-modal run. The window hosts its
// list (IContainerListeSelec). Main thread only; a non-modal run waits in the application's nested wait.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "listes/selection/ZvListeSelec.h"

#include <functional>

class TZvButton;
class TPanel;
class TZvCustomSkinPanel;

inline constexpr TChaineRessource ZvSelec_RS_Annuler{u"Annuler", u"ZvSelec_RS_Annuler"};
inline constexpr TChaineRessource ZvSelec_RS_Valider{u"Valider", u"ZvSelec_RS_Valider"};
inline constexpr TChaineRessource ZvSelec_RS_Fermer{u"Fermer", u"ZvSelec_RS_Fermer"};

enum class TypeOptionSelec : Byte {
  cSelecModale,
  cSelecResterSurPerteFocus,
  cSelecAutodetruire,
  cSelecDetruireContenu,
  cSelecResizeable,
  cSelecAvecBoutonFermer,
  cSelecSansAdapterHauteur,
  cSelecSansAdapterLargeur
};
BOOST_DESCRIBE_ENUM(TypeOptionSelec, cSelecModale, cSelecResterSurPerteFocus, cSelecAutodetruire, cSelecDetruireContenu,
                    cSelecResizeable, cSelecAvecBoutonFermer, cSelecSansAdapterHauteur, cSelecSansAdapterLargeur)
using TypeOptionsSelec = TypeSet<TypeOptionSelec>;

enum class TypeResultatActionCustom : Byte { cActionNeutre, cActionMajGarderSelection, cActionMajOublierSelection };
// Receives the client rectangle of the inner list.
using TypeActionCustom = std::function<TypeResultatActionCustom(const TRect& ARect)>;

// Where a window of ALargeur × AHauteur goes against AControle (screen coordinates) within the work area
// AZone: 5 pixels right of and below it, moved back into the area, above or to the left of the control when
// it overflows both ways, its height cut (not below 20) rather than leaving the area's top.
TRect PlacerContreRectDansZone(const TRect& AControle, const TRect& AZone, Integer ALargeur, Integer AHauteur);

class TZvSelec : public TComposantImplemente<TZvSkinForm, IContainerListeSelec> {
  NORVIK_CLASSE(TZvSelec, TZvSkinForm);

public:
  // Against ARect (screen coordinates); an empty rectangle means the standard placement. Raises the extension
  // registry's error when no skin service is registered.
  TZvSelec(const String& ATitre, const TRect& ARect);
  static TZvSelec* CreateSurControle(const String& ATitre, const TControl* AControle);

  // Shown exactly when ACaption is not empty.
  void SetBoutonCustom(const String& ACaption, TypeActionCustom AAction);
  // A control shown above, below or beside the list (not owned).
  void SetControleParallele(TControl* AControle, TAlign AAlign, bool AAjuster);
  Integer Executer(TContenuSelec* AContenu, TypeOptionsSelec AOptions, TypeOptionsListeSelec AOptionsListe);
  // AResultat: the user-checked rows, ascending; emptied for mrCancel.
  void ExecuterEnumeration(QList<Integer>& AResultat, TContenuSelec* AContenu, Integer ANombre,
                           const QList<Integer>& ASelection, TModalResult& AModalResult, TypeOptionsSelec AOptions,
                           TypeOptionsListeSelec AOptionsListe);

  TListeSelec* GetListeSelec() const { return FListeSelec; }
  TZvButton& BoutonValider() const { return *FBoutonValider; }
  TZvButton& BoutonFermer() const { return *FBoutonFermer; }
  TZvButton& BoutonCustom() const { return *FBoutonCustom; }
  // The rectangle the window must not cover; empty once placed.
  const TRect& GetRectControle() const { return FRectControle; }

  void SurChangementSelection(IListeSelec* AListe) override;
  void SurFinValidation(IListeSelec* AListe, TypeEtatValidation AEtat) override;
  void SurEditionEffectuee(IListeSelec*, Integer, Integer) override {}
  void SurEdition(IListeSelec* AListe, bool AEnCours) override;
  void SurDemandeTaille(IListeSelec* AListe, Integer ALargeur, Integer AHauteur) override;

  void Fermer(TModalResult AModalResult);

protected:
  ~TZvSelec() override;

  bool ProprietaireEstModal() override { return FRectControle.IsEmpty(); }
  TypeAjustementsZone AjusterAZoneDeTravail() override { return {}; }
  void DoClose(TCloseAction& AAction) override;
  void VisibleChanged() override;
  void Resize() override;
  // A non-modal window closes when it loses the activation, unless told to stay.
  bool event(QEvent* AEvenement) override;

private:
  Integer Afficher();
  void SurAffichage();
  void PlacerContreRect();
  void Redimensionner(bool AAvecControle, bool AForcerHauteur);
  void Dimensionner(Integer AHauteurMin, Integer ALargeur, Integer AHauteur);
  // A sizeable window that overflows the bottom of the work area: the list gives up rows down to AHauteurMin,
  // else the window moves up. True when the window then fits.
  bool AjusterHauteurAEcran(Integer AHauteurMin);
  // The smallest window that keeps the buttons, the parallel control and the list's minimum height.
  void AppliquerContraintes();
  void DisposerControleParallele();
  TRect ZoneDeTravail() const;
  Integer LargeurBoutons() const;
  Integer LargeurHorsListe() const;
  Integer HauteurHorsListe() const;
  void BoutonValiderClick();
  void BoutonFermerClick();
  void BoutonCustomClick();

  TPanel* FPanelBoutons;
  TZvButton* FBoutonFermer;
  TZvButton* FBoutonValider;
  TZvButton* FBoutonCustom;
  TZvCustomSkinPanel* FPanelPrincipal;
  TListeSelec* FListeSelec = nullptr;
  TypeOptionsSelec FOptions;
  TRect FRectControle;
  Integer FLargeurHorsListe = 0;
  Integer FHauteurHorsListe = 0;
  Integer FLargeurDemandee = 0;
  TControl* FControleParallele = nullptr;
  Integer FHauteurControle = 0;
  Integer FLargeurControle = 0;
  TAlign FAlignControle = TAlign::alNone;
  bool FEnExecution = false;
  TypeActionCustom FActionCustom;
  bool FDimensionnement = false;
  bool FHauteurAjustee = false;
};
