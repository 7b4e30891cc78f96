#pragma once
// The modal dialog of the library: a skinned form that hosts one control, sizes itself from it and from its
// caption, and shows below it a row of buttons chosen among seventeen kinds. The button that closed it is
// its answer. Escape chooses the cancelling button shown (Cancel, then No to all, then No), else Close.
// Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"

#include "plateforme/ChaineRessource.h"

#include <boost/describe/enum.hpp>

#include <array>

class TZvButton;
class TZvCustomSkinPanel;

enum class TZvBDBouton : Byte {
  ZvBAucun,
  ZvBYes,
  ZvBYesToAll,
  ZvBNo,
  ZvBNoToAll,
  ZvBCancel,
  ZvBOK,
  ZvBRetry,
  ZvBVoirDonnees,
  ZvBExtraireDonnees,
  ZvBFermer,
  ZvBCreer,
  ZvBInterrompre,
  ZvBExporter,
  ZvBRappErr,
  ZvBSuppression,
  ZvBInfo
};
BOOST_DESCRIBE_ENUM(TZvBDBouton, ZvBAucun, ZvBYes, ZvBYesToAll, ZvBNo, ZvBNoToAll, ZvBCancel, ZvBOK, ZvBRetry,
                    ZvBVoirDonnees, ZvBExtraireDonnees, ZvBFermer, ZvBCreer, ZvBInterrompre, ZvBExporter, ZvBRappErr,
                    ZvBSuppression, ZvBInfo)
using TZvBDBoutons = TypeSet<TZvBDBouton>;
inline constexpr std::size_t NombreZvBDBoutons = std::size_t(TZvBDBouton::ZvBInfo) + 1;

inline constexpr TChaineRessource BoiteDialogue_RS_Oui{u"&Oui", u"BoiteDialogue_RS_Oui"};
inline constexpr TChaineRessource BoiteDialogue_RS_OuiPourTous{u"Oui pour tous", u"BoiteDialogue_RS_OuiPourTous"};
inline constexpr TChaineRessource BoiteDialogue_RS_Non{u"&Non", u"BoiteDialogue_RS_Non"};
inline constexpr TChaineRessource BoiteDialogue_RS_NonPourTous{u"Non pour tous", u"BoiteDialogue_RS_NonPourTous"};
inline constexpr TChaineRessource BoiteDialogue_RS_Annuler{u"&Annuler", u"BoiteDialogue_RS_Annuler"};
inline constexpr TChaineRessource BoiteDialogue_RS_Valider{u"&Valider", u"BoiteDialogue_RS_Valider"};
inline constexpr TChaineRessource BoiteDialogue_RS_Reessayer{u"&Réessayer", u"BoiteDialogue_RS_Reessayer"};
inline constexpr TChaineRessource BoiteDialogue_RS_VoirDonnees{u"Voir les données concernées",
                                                               u"BoiteDialogue_RS_VoirDonnees"};
inline constexpr TChaineRessource BoiteDialogue_RS_ExtraireDonnees{u"Extraire les données concernées",
                                                                   u"BoiteDialogue_RS_ExtraireDonnees"};
inline constexpr TChaineRessource BoiteDialogue_RS_Fermer{u"&Fermer", u"BoiteDialogue_RS_Fermer"};
inline constexpr TChaineRessource BoiteDialogue_RS_Creer{u"&Créer", u"BoiteDialogue_RS_Creer"};
inline constexpr TChaineRessource BoiteDialogue_RS_Interrompre{u"&Interrompre", u"BoiteDialogue_RS_Interrompre"};
inline constexpr TChaineRessource BoiteDialogue_RS_Exporter{u"&Exporter", u"BoiteDialogue_RS_Exporter"};
inline constexpr TChaineRessource BoiteDialogue_RS_RapportErreur{u"&Envoyer le rapport",
                                                                 u"BoiteDialogue_RS_RapportErreur"};
inline constexpr TChaineRessource BoiteDialogue_RS_Suppression{u"&Confirmer la suppression",
                                                               u"BoiteDialogue_RS_Suppression"};

// The caption of a kind; empty for ZvBAucun and ZvBInfo.
String LibelleBouton(TZvBDBouton ABouton);

// The dialog's own hooks (CreerEntete, HauteurEntete, SetTitre) run from its constructor as the dialog's;
// a derived class that overrides them runs its own from its constructor, then CalculerTailleContenu.
class TZvCustomBoiteDeDialogue : public TZvSkinForm {
  NORVIK_CLASSE(TZvCustomBoiteDeDialogue, TZvSkinForm);

  // AControle is required: the dialog becomes its parent, not its owner, and gives it back unfreed.
  TZvCustomBoiteDeDialogue(TComponent* AOwner, TZvBDBoutons ABoutons, const String& ATitre, TControl* AControle);

  // Frees the buttons and makes those of ABoutons (ZvBAucun dropped); no button hides the row.
  void SetBoutons(TZvBDBoutons ABoutons);
  TZvBDBoutons GetBoutons() const { return FBoutons; }
  TZvButton* GetBouton(TZvBDBouton ABouton) const { return FBoutonsCrees[std::size_t(ABouton)]; }
  TZvCustomSkinPanel* GetPanelBoutons() const { return FPanelBoutons; }
  // The button that closed the dialog; ZvBAucun until then, and after a close by the title bar.
  TZvBDBouton GetBoutonChoisi() const { return FBoutonChoisi; }
  TControl* GetControle() const { return FControle; }
  // Fixes the content's size; the dialog no longer measures it.
  void SetTailleContenu(Integer ALargeur, Integer AHauteur);
  TSize GetTailleContenu() const { return FTailleContenu; }
  // Sizes the dialog from its content, at least 450 × 80 at 96 DPI with AAvecMinimum.
  void CalculerTailleContenu(bool AAvecMinimum);
  // Run before the dialog closes, when that kind's button is pressed; ignored for ZvBAucun.
  void SetOnClickBouton(TZvBDBouton ABouton, TNotifyEvent AEvenement);
  // The button of that kind, else the row; nothing when it cannot take the focus.
  void DonnerFocusBouton(TZvBDBouton ABouton);
  static TModalResult ResultatModal(TZvBDBouton ABouton);
  Integer GetEpaisseurCadre() const { return FEpaisseurCadre; }

  // The modal result of the button that closed it. An owner form holds the dialog above itself.
  TModalResult ShowModal();
  virtual void SetTitre(const String& ATitre);
  // Shows it modally; AAttendre has a meaning for the message boxes only.
  virtual void Afficher(bool AAttendre);

  void KeyDown(Word& AKey, TShiftState AShift) override;
  void ChangeScale(Integer AM, Integer AD) override;

protected:
  ~TZvCustomBoiteDeDialogue() override = default;

  // Above the embedded control: the message boxes' title panel.
  virtual void CreerEntete() {}
  virtual Integer HauteurEntete() { return 0; }
  // The help button of a title panel after the form's help key; run again before the dialog is placed.
  virtual void MettreAJourAide() {}
  void AvantPlacement() override;

  // The inner margin kept all around, inside which the content and the button row lie.
  Integer GetBorderWidth() { return Padding().Left; }
  void SetBorderWidth(Integer AValeur);

private:
  void CreerBoutons();
  void PlacerBoutons();
  void CalculerLargeurMinimale();
  void CliquerBouton(TObject* ASender);
  void Fermer(TZvBDBouton ABouton);

  TControl* FControle;
  TZvBDBoutons FBoutons;
  TZvCustomSkinPanel* FPanelBoutons = nullptr;
  std::array<TZvButton*, NombreZvBDBoutons> FBoutonsCrees{};
  std::array<Integer, NombreZvBDBoutons> FLargeursBoutons{};
  std::array<TNotifyEvent, NombreZvBDBoutons> FOnClickBoutons;
  TZvBDBouton FBoutonChoisi = TZvBDBouton::ZvBAucun;
  TSize FTailleContenu;
  bool FTailleAuto = true;
  Integer FEpaisseurCadre = 3;
};

// The general dialog: a single border, and a one-pixel frame when made borderless.
class TZvBoiteDeDialogueGenerale : public TZvCustomBoiteDeDialogue {
  NORVIK_CLASSE(TZvBoiteDeDialogueGenerale, TZvCustomBoiteDeDialogue);

  TZvBoiteDeDialogueGenerale(TComponent* AOwner, TZvBDBoutons ABoutons, const String& ATitre, TControl* AControle);

protected:
  ~TZvBoiteDeDialogueGenerale() override = default;
  void paintEvent(QPaintEvent* AEvenement) override;
};

// The nearest dialog among the parents of AControle (AControle excluded); nullptr when none.
TZvCustomBoiteDeDialogue* GetBoiteDeDialogue(TControl* AControle);
