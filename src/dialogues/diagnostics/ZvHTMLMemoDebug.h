#pragma once
// The editor in which a developer reads and changes the HTML of the program's rich texts: a rich edit in a
// fixed-pitch font that lays the source out one tag per line, colours tags, attribute names and quoted
// values, marks the tag names the HTML engine does not know, completes tag, attribute and style words in a
// drop-down list, and keeps the indentation on Home, Backspace and Return. AfficherSource shows a text in a
// modal window whose "Apply" hands the edited text back. Main thread only.

#include "controles/controles/ZvSuggestListBox.h"
#include "fenetres/fenetres/I_InstanciateursServicesComposants.h"
#include "fenetres/fenetres/ZvSkinForm.h"

#include "noyau/modele/ObjetInterfacable.h"

#include "vcl/controles/RichEdit.h"

class TZvButton;
class TZvHTMLMemoDebug;

inline constexpr TChaineRessource ZvHTMLMemoDebug_RS_Appliquer{u"Apply", u"ZvHTMLMemoDebug_RS_Appliquer"};
inline constexpr TChaineRessource ZvHTMLMemoDebug_RS_VersChaineCode{u"Convertir en chaîne de code",
                                                                    u"ZvHTMLMemoDebug_RS_VersChaineCode"};

// The words the editor completes and knows, from the HTML engine's name tables, in their order, duplicates
// kept.
const QStringList& MotsConnusHtml();
// One tag per line, indented by two blanks a level; each line ends with a line break.
String FormaterSourceHtml(const String& ASource);
// The lines as a quoted string expression: "  'first'", then "+ 'next'" on each further line, then ";".
String ConvertirEnChaineCode(const QStringList& ALignes);
// The word of ALigne around the caret at AX (characters before it), as 1-based positions of its first and
// last character; false when there is none.
bool BornesMotCourant(const String& ALigne, Integer AX, Integer& ADebut, Integer& AFin);

class TSuggestListBoxHTMLMemoDebug final : public TSuggestListBox {
  NORVIK_CLASSE(TSuggestListBoxHTMLMemoDebug, TSuggestListBox);

  TSuggestListBoxHTMLMemoDebug(TComponent* AOwner, TZvHTMLMemoDebug& AMemo);

  // Inserts the selected suggestion; hides the list when none is selected.
  void Valider() override;

protected:
  ~TSuggestListBoxHTMLMemoDebug() override = default;

private:
  TZvHTMLMemoDebug& FMemo;
};

class TZvHTMLMemoDebug final : public TComposantImplemente<TCustomRichEdit, IHTMLMemoDebug> {
  NORVIK_CLASSE(TZvHTMLMemoDebug, TCustomRichEdit);

  // The re-colouring timer, started again by each typed character once the text has been coloured.
  static constexpr Cardinal IdTimerColoration = 10;
  static constexpr Integer DelaiColoration = 200;

  explicit TZvHTMLMemoDebug(TComponent* AOwner);

  // Replaces the word under the caret by ATexte; a tag name being typed gets its closing tag after it.
  void InsererSuggestion(const String& ATexte) override;
  bool AfficherSource(const String& ATexte, TRect& ARect, TApplyProc AApply) override;

  // Lays the text out again, one tag per line, and colours it when asked; the caret keeps its line and column.
  void Formater(bool AColorier);
  // The whole text coloured; from then on the caret's line is coloured again 200 ms after typing stops.
  void ColorierTout();
  void RecolorierLigneCourante();
  // Shows the known words beginning with the word under the caret, when the caret is inside a tag.
  void AfficherSuggestions();

  TSuggestListBoxHTMLMemoDebug& ListeSuggestions() { return *FListeSuggestions; }
  bool ColorationActive() const { return FColorationActive; }
  // The caret: column and line, from 0.
  void PlacerCurseur(Integer AX, Integer AY);

  void KeyDown(Word& AKey, TShiftState AShift) override;
  void KeyPress(QChar& AKey) override;

protected:
  ~TZvHTMLMemoDebug() override = default;

  void DoExit() override;
  void TimerTick(Cardinal AId) override;

private:
  String GetLigneCourante() const;
  Integer GetPositionDebutLigne(Integer AY) const;
  String GetMotCourant();
  bool TraiterDebutLigne();
  bool TraiterRetourArriere();
  void IndenterNouvelleLigne();
  void RemplacerLigne(Integer AY, const String& ATexte);
  // Characters AFrom to ATo of the text, from 1.
  void ColorierPlage(Integer ADe, Integer AA, TColor ACouleur, bool AGras);
  void MarquerBaliseInconnue(Integer ADe, Integer AA);
  void ReinitialiserFormat();
  void ColorierLigne(Integer ADebut, const String& ALigne);
  bool EstMotConnu(const String& AMot) const;

  bool FColorationActive = false;
  TSuggestListBoxHTMLMemoDebug* FListeSuggestions;
  Integer FDebutMot = 0;
  Integer FFinMot = 0;
};

// The modal window of AfficherSource: the editor, "Apply" and the conversion into a string expression.
class TShowSourceForm final : public TZvSkinForm {
  NORVIK_CLASSE(TShowSourceForm, TZvSkinForm);

  TShowSourceForm(const String& ATexte, TApplyProc AApply);

  void AppliquerSource();
  void ConvertirEnChaineCode();
  void KeyDown(Word& AKey, TShiftState AShift) override;

  TZvButton* BtnApply;
  TZvButton* BtnToCodeString;
  TZvHTMLMemoDebug* FMemo;

protected:
  ~TShowSourceForm() override = default;

private:
  TApplyProc FProcAppliquer;
};

// The factory that the component services offer to the HTML viewer and the lists.
class TInstanciateurMemoDebugger final : public TImplemente<TObjetInterfacable, IInstanciateurMemoDebugger> {
  NORVIK_CLASSE(TInstanciateurMemoDebugger, TObjetInterfacable);

  TInstanciateurMemoDebugger() : TImplemente(true) {}

  IRef<IHTMLMemoDebug> Creer(TComponent* AOwner) override;
};
