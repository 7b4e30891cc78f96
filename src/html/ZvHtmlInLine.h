#pragma once
// The inline nodes: text runs, spans and the other phrase kinds, links, line breaks and rules, pictures,
// icon-font glyphs and the form controls, with their attributes and form values.

#include "html/ZvHtmlNoeud.h"

#include <memory>

class TBitmap;
class TGraphic;

inline constexpr TChaineRessource ZvHtmlInLine_RS_TailleMetafichier_DD{
    u"Métafichier de %d × %d pixels : trop petit ou trop grand pour une image HTML.",
    u"ZvHtmlInLine_RS_TailleMetafichier_DD"};

class THtmlInLine : public THtmlContent {
public:
  NORVIK_CLASSE(THtmlInLine, THtmlContent);

  explicit THtmlInLine(TypeHtmlInLine AKind);

  bool EstBloc() const override { return false; }
  String TypeToString() const override;
  bool InheritsFontColor() const override;
  void AssignDrawFunc() override;
  bool AccepteStyle() const override;
  // A textarea takes text only: nullptr for any other kind.
  THtmlInLine* AddInlineChild(TypeHtmlInLine AKind) override;
  void ApplyAttribute(const String& APropriete, Integer AAttribut, const String& AValeur) override;
  // Then the background of the nearest inline ancestor that has one.
  void InheritStyles() override;
  // At most the document's line spacing.
  Integer BorderSize() const override;
  // Only the kinds that draw a frame.
  bool HasBorder() const override;
  // A textarea measures its rows and columns in the canvas font.
  TSize GetSize(const TRect& AZone, bool ARemplir) const override;
  Integer GetLineHeight(Integer AHauteurTexte, Integer AInterligne) const override;
  TRect GetContentRect(const TRect& AZone, const TPoint& APosition) const override;
  String DebugLine(bool AAvecArbreParent) const override;
  String InfosToString() const override;
  // One rectangle per line of the content, line breaks left out, widened by the paddings and the border.
  bool GetBorderRects(std::vector<TRect>& ARects) const override;

  TypeHtmlInLine Kind() const { return FKind; }

  // Form values: the setters act on inputs only and mark the node updated when the value changes.
  String Value() const;
  void SetValue(const String& AValeur);
  bool Disabled() const;
  void SetDisabled(bool AValeur);
  void SetChecked(bool AValeur);
  void SetDown(bool AValeur);
  // The text of a run, select, option or text area; a span gives its descendants' texts.
  String ClearText() const;
  void SetClearText(const String& ATexte);
  // The glyph of a glyph or input node in a state.
  TypeInfoChar GetInfoChar(TypePelmFontState AEtat) const;
  // The picture of an image or input node: the program's, else the embedded one; nullptr without.
  const TGraphic* Image() const;

  TypeHtmlInLine FKind;
  TypeDrawFunc FDrawFunc = TypeDrawFunc::dfNone;
  String FValue;
  String FClearText;
  // The pieces of the text as the layout cut them.
  std::vector<String> FTextArray;
  String FName;
  bool FChecked = false;
  bool FDisabled = false;
  bool FDown = false;
  bool FReadOnly = false;
  Integer FRows = 0;
  Integer FCols = 0;
  Integer FMaxLength = 1024;
  Integer FInputSize = 0;
  TypeInputAttribute FInputType = TypeInputAttribute::iaText;
  TypeUrlType FUrlType = TypeUrlType::utDefault;
  // The picture embedded in "src" (or, printed, the program's PNG laid on the page's colour), and the program's
  // picture named by "resourceid" (not owned).
  std::unique_ptr<TBitmap> FImageIntegree;
  const TGraphic* FPng = nullptr;
  Integer FInputGraphicWidth = 0;
  TypeCodeChar FPelmCode = 0;
  TypePelmFontSuperposition FPelmSuperPos = TypePelmFontSuperposition::fsNone;
  TypePelmFontColor FPelmSupClr = TypePelmFontColor::fcNone;
  String FPelmStateText;
  bool FPelmDetourForce = false;
  TColor FPelmDetourColor = clNone;
  bool FPelmFontRondBlancEnDessous = false;
  TypeCodeChar FFullFrmPelmCode = 0;
  TypePelmFontColor FFullFrmPelmClr = TypePelmFontColor::fcNone;
  TypePelmFontRatio FFullFrmPelmRatio = TypePelmFontRatio::rGrand;
  bool FFullFrmDetour = false;
  // The pointer is over the node.
  bool Over = false;

protected:
  ~THtmlInLine() override;
  void AppliquerDefautsDuGenre() override;

private:
  void AppliquerLien();
  void ChargerImageIntegree(const String& AValeur);
  void ImprimerPngSurFondPage();
};
