#pragma once
// The smart search: an edit that, 150 ms after the last change of its text, ranks its entries against the
// typed words and shows the best in a drop-down under it, where the arrows, Enter, Escape and the mouse pick
// one. The owner fills the entries through IAccesSmartSearch and follows the search through the events. The
// delays read THorlogeApplication. Main thread only.

#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"
#include "listes/listes/recherche/ClassementRecherche.h"
#include "noyau/interfaces/I_SmartSearch.h"
#include "plateforme/RefFaible.h"
#include "vcl/graphiques/OwnerDrawState.h"

class TCanvas;
class TGraphic;
class TZvListBox;
class TZvSmartSearch;

using TUpdateValueEvent = std::function<void(TZvSmartSearch* ASender, const String& AText)>;
using TDropDownChangeEvent = std::function<void(TZvSmartSearch* ASender, const String& AItemString,
                                                TObject* AItemObject, TObject* APreviewer, Integer& APreviewHeight)>;
// Owner drawing of an entry: a graphic or a glyph given back goes before the text; clearing ADefaultDrawing
// leaves the entry as the handler drew it.
using TDropDownDrawItemEvent =
    std::function<void(TZvSmartSearch* ASender, TCanvas& ACnvs, Integer AItemIndex, const String& AItemString,
                       TObject* AItemObject, const TRect& ATxtRect, TOwnerDrawState AState, TGraphic*& AItemGraphic,
                       TypeInfoChar& APelmFontInfo, bool& ADefaultDrawing)>;
using TSearchDoneEvent =
    std::function<void(TZvSmartSearch* ASender, const String& AText, const TSearchResults& ASearchResults)>;

// The drop-down of the results: a window without activation under the edit.
class TZvListBoxForm final : public TZvCustomSkinPanel {
  NORVIK_CLASSE(TZvListBoxForm, TZvCustomSkinPanel);

public:
  TZvListBoxForm(TComponent* AOwner, TZvSmartSearch& AEdit);

  TZvListBox& ListBox() const { return *FListBox; }
  const QStringList& Elements() const { return FElements; }
  const TSearchResults& Resultats() const { return FResultats; }
  const String& TexteRecherche() const { return FTexteRecherche; }

  void ViderElements();
  Integer AjouterElement(const String& ATexte, TObject* AObjet);
  void ViderResultats();
  // Ranks the entries for ATexte, fills the list with the best and shows or hides the window.
  void Rechercher(const String& ATexte);
  void MettreAJourAffichage();
  void Afficher();
  void Masquer();
  void Positionner();
  Integer HauteurElement() const;
  // The object of the list's line AIndex.
  TObject* ObjetLigne(Integer AIndex) const;
  // Selected: the selection's colours, else the alternate background; the handler's graphic or glyph, then the
  // text with the searched words on light blue unless selected.
  void DessinerElement(TCanvas& ACanvas, Integer AIndex, const TRect& ARect, TOwnerDrawState AState);
  // The list's current entry becomes AIndex (-2: none, the edit is told so).
  void ChoisirElement(Integer AIndex, bool AValider);

protected:
  ~TZvListBoxForm() override = default;

  void MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) override;

private:
  TZvSmartSearch& FEdit;
  TZvListBox* FListBox;
  QStringList FElements;
  QList<TObject*> FObjets;
  QStringList FElementsNormalises;
  TSearchResults FResultats;
  String FTexteRecherche;
};

class TZvSmartSearch : public TZvEdit {
  NORVIK_CLASSE(TZvSmartSearch, TZvEdit);

public:
  // Posted to the drop-down (a new current entry), then answered to the edit, and posted to the edit when it
  // loses the focus.
  static constexpr Cardinal MessageSelection = 0x1401;
  static constexpr Cardinal MessageChoix = 0x1402;
  static constexpr Cardinal MessagePerteFocus = 0x1403;
  static constexpr Cardinal TimerRecherche = 300;
  static constexpr Integer DelaiRecherche = 150;

  explicit TZvSmartSearch(TComponent* AOwner);

  // The owner's access to the entries.
  IRef<IAccesSmartSearch> Acces();
  TZvListBoxForm& ListeDeroulante() const { return *FListe; }

  Integer GetDropDownItemHeight() const { return FDropDownItemHeight; }
  void SetDropDownItemHeight(Integer AValeur) { FDropDownItemHeight = std::max(AValeur, Integer(16)); }
  Integer MaxResults = 8;
  bool AutosizeListWidth = true;
  TypeSearchDepth SearchDepth = TypeSearchDepth::sdPosIndependant;
  bool AcceptDropDown = true;
  bool AutoComplete = false;
  bool GetShowResetButton() const { return FShowResetButton; }
  void SetShowResetButton(bool AValeur);
  bool GetAlwaysShowButton() const { return FAlwaysShowButton; }
  void SetAlwaysShowButton(bool AValeur);
  bool HighLightWords = true;
  Integer MinSearchLength = 2;
  bool RemplirListeResultats = true;

  TUpdateValueEvent OnUpdateValueNeeded;
  TNotifyEvent OnItemSelected;
  TDropDownChangeEvent OnDropDownChange;
  TDropDownDrawItemEvent OnDropDownDrawItem;
  TSearchDoneEvent OnSearchDone;

  const String& TexteSelectionne() const { return FTexteSelectionne; }
  TObject* ObjetSelectionne() const { return FObjetSelectionne; }
  // The text without a search.
  void SetTexteSansRecherche(const String& ATexte);
  virtual void LancerRecherche() { DemarrerTimerRecherche(); }
  virtual void FermerListe(bool AValider);
  void DemarrerTimerRecherche();
  void ArreterTimerRecherche() { KillTimer(TimerRecherche); }
  // Runs the search now when its delay is over; the timer comes here.
  void ServirRecherche();
  // The reset button: no text, no results.
  void Reinitialiser();
  void ValiderSelection();
  void Valider();

  void KeyDown(Word& AKey, TShiftState AShift) override;

protected:
  ~TZvSmartSearch() override;

  void Change() override;
  void DoExit() override;
  void TimerTick(Cardinal AId) override;
  void MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) override;
  bool AfficherZoneLaterale() override;
  void SurAppuiZoneLaterale(Int64 AParam1, Int64 AParam2) override;

private:
  class TAcces;
  friend class TZvListBoxForm;

  void InstallerBouton();
  void DeplacerSelection(Integer AIndex);

  TZvListBoxForm* FListe;
  IRef<IAccesSmartSearch> FAcces;
  Integer FDropDownItemHeight = 16;
  bool FShowResetButton = true;
  bool FAlwaysShowButton = false;
  bool FSansRecherche = false;
  String FDernierTexte;
  String FTexteSelectionne;
  TObject* FObjetSelectionne = nullptr;
  Int64 FEcheanceRecherche = 0;
  // Last, so that the owner's access is cut before the other members go.
  TCibleRefsFaibles<TZvSmartSearch> FCible{this};
};
