#pragma once
// The check box and the radio button of every form: the platform's behaviour, with a caption drawn through
// an HTML document of its own: the plain caption with its accelerator underlined, or, with HTMLCaption, the
// caption read as HTML (links, colours, glyphs, title tooltips, several lines). They size themselves to the
// caption, open a link of the caption on a click instead of changing state, and report the mouse over the
// caption's nodes. A link opens only when SchemaUrlAutorise accepts it; "tobject" is never read from a
// caption, which is text from anywhere. Main thread only.

#include "graphisme/dessin/ZvDrawTypes.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "html/ZvDrawHTML.h"
#include "vcl/controles/StdCtrls.h"

#include "plateforme/Possession.h"

using THitNodeEvent =
    std::function<bool(TObject* ASender, TShiftState AShiftState, const std::vector<THtmlBlock*>& AHtmlBlocks,
                       const std::vector<THtmlInLine*>& AHtmlInlines)>;
using TOnBeforeBrowse = std::function<void(TObject* ASender, THtmlContent* AHC, bool& AExecute, bool& ACheck)>;
// Opens an address that SchemaUrlAutorise accepted.
using TOuvreurLien = std::function<void(const String& AUrl)>;

// The plain caption as the document's source: "&&" an ampersand, the first single "&" underlining the
// character after it, later single ones and a last one dropped, the text escaped, inside a "pre" in Arial.
String LegendeVersHtml(const String& ACaption);

// The caption of one control and what the mouse did on it; the check box and the radio button each hold one.
class TLegendeHtml final {
public:
  explicit TLegendeHtml(TButtonControl* AControle, bool ARadio);

  THtmlDocument& Document() { return *FDocument; }
  const TRect& RectTexte() const { return FRectTexte; }
  const TRect& RectCase() const { return FRectCase; }
  THtmlContent* LienSurvole() const { return FLienSurvole; }

  // The caption as the document's source, unchanged with AHTMLCaption.
  void AffecterLegende(const String& ACaption, bool AHTMLCaption);
  // Lays the caption out; with ADimensionner the control takes its size, else it is painted on ACanvas.
  void Disposer(TCanvas& ACanvas, bool ADimensionner, TCheckDrawState AEtats, TAlignment AAlignement, bool AWordWrap,
                const TypeTailleSelonDPI& ATaille);
  void Appui(TShiftState AShift, TPoint APoint);
  // The link or input under the mouse gives the click cursor.
  void Survol(TShiftState AShift, TPoint APoint);
  // True when the click at APoint was taken by the caption: a link opened, or the hit-node event said so.
  bool Clic(TShiftState AShift, TPoint APoint);
  // The first title of an inline, else of a block, at the point; empty when none.
  String Bulle(TPoint APoint) const;

  THitNodeEvent HitNodeMouseDown;
  THitNodeEvent HitNodeMouseMove;
  THitNodeEvent HitNodeMouseUp;
  TOnBeforeBrowse OnBeforeBrowse;
  TOuvreurLien OuvreurLien;

private:
  bool AppelNoeud(const THitNodeEvent& AEvenement, TShiftState AShift, TPoint APoint) const;

  TButtonControl* FControle;
  bool FRadio;
  TPossede<THtmlDocument> FDocument;
  TRect FRectTexte;
  TRect FRectCase;
  TPoint FPointAppui;
  THtmlContent* FLienSurvole = nullptr;
};

// The state of a button control set from data: Checked changes, OnClick does not run.
void SetCheckedSansOnClick(TButtonControl* AControl, bool AChecked);

// What the check box and the radio button share over their VCL class: the caption's document, its layout
// and painting, its size, the mouse over it, its tooltips.
template <class TBase, bool ARadio>
class TCaseLegendeHtml : public TBase {
public:
  // 17 × 17, the standard font, sized to its caption.
  explicit TCaseLegendeHtml(TComponent* AOwner);

  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool AValeur);
  bool GetHTMLCaption() const { return FHTMLCaption; }
  void SetHTMLCaption(bool AValeur);
  // Design sizes at their DPI, read at the current one; 0: none.
  Integer GetTargetWidth() const { return FTaille.GetLargeurSelonDPI(); }
  void SetTargetWidth(Integer AValeur);
  Integer GetTargetHeight() const { return FTaille.GetHauteurSelonDPI(); }
  void SetTargetHeight(Integer AValeur);
  TLegendeHtml& Legende() { return FLegende; }

  void SetParent(TWinControl* AParent) override;
  void Loaded() override;
  void ChangeScale(Integer AM, Integer AD) override;
  // A click taken by the caption changes nothing.
  void ClicUtilisateur() override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void MouseMove(TShiftState AShift, Integer AX, Integer AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;

protected:
  ~TCaseLegendeHtml() override = default;

  // Checked (grayed for a check box), enabled, round for a radio button.
  TCheckDrawState Etats() const;
  void MettreAJourTaille();
  void Paint() override;
  void Resize() override;
  void TextChanged() override;
  void FontChanged() override;
  bool HintShow(THintInfo& AHintInfo) override;

private:
  TLegendeHtml FLegende;
  TypeTailleSelonDPI FTaille;
  bool FAutoSize = true;
  bool FHTMLCaption = false;
  bool FEnMiseAJour = false;
  TPoint FPointSouris;
};

class TZvCustomCheckBox : public TCaseLegendeHtml<TCustomCheckBox, false> {
  NORVIK_CLASSE(TZvCustomCheckBox, TCustomCheckBox);
  using TCaseLegendeHtml::TCaseLegendeHtml;

protected:
  ~TZvCustomCheckBox() override = default;
};

class TZvCheckBox : public TZvCustomCheckBox {
  NORVIK_CLASSE(TZvCheckBox, TZvCustomCheckBox);
  using TZvCustomCheckBox::TZvCustomCheckBox;

protected:
  ~TZvCheckBox() override = default;
};

// Checking it unchecks the radio buttons of its parent with the same GroupeIndex only; a tab stop follows
// the checked state and the checked state a tab stop.
class TZvRadioButton : public TCaseLegendeHtml<TRadioButton, true> {
  NORVIK_CLASSE(TZvRadioButton, TRadioButton);
  using TCaseLegendeHtml::TCaseLegendeHtml;

  // Checked without running Click, also when setting raises.
  void SetCheckedInterne(bool AChecked);
  Integer GetGroupeIndex() const { return FNumeroGroupe; }
  void SetGroupeIndex(Integer AValeur) { FNumeroGroupe = AValeur; }
  void SetTabStop(bool AValeur);

  void Click() override;

protected:
  ~TZvRadioButton() override = default;

  bool MemeGroupe(const TRadioButton* AAutre) const override;

private:
  Integer FNumeroGroupe = 0;
};
