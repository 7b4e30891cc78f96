#pragma once
// The named procedures through which every list paints a cell: background by draw state, then text,
// picture, icon-font glyph, shape or check mark, each returning the rectangle its content really takes. The
// grid's cell drawing, the columns and the selection lists call the same ones. While the grid exports, the
// texts go to the export canvas and nothing is painted. The procedures change the canvas's font and brush and
// leave them as painted; only FillStdCell restores the brush style. The hint areas recorded while painting
// stay until the grid empties them at its next paint. Main thread only.

#include "listes/listes/peinture/SupportDessinCellules.h"

#include "plateforme/Possession.h"
#include "plateforme/RefFaible.h"

#include <QList>

#include <vector>

class TGraphic;
class THtmlContent;
class THtmlDocument;

// Where a picture-and-text layout put its parts.
struct TypeZonesDessinCellule {
  TRect RectTexte;
  TRect RectImage;
  // Titles only: the title finally chosen does not fit beside the picture either.
  bool TitreDeborde = false;
  // The text and the picture do not fit side by side.
  bool TexteDeborde = false;
};

// A hint area recorded while painting; FPicto for a picture, glyph or shape.
struct TypeDrawHint {
  bool FPicto = false;
  String FTexte;
  TRect FRect;

  static TypeDrawHint CreateHint(const String& ATexte, const TRect& ARect, bool APicto) {
    return {APicto, ATexte, ARect};
  }
};

// Announces a procedure to the paint trace for the time of its call.
class TTraceDessin final {
public:
  TTraceDessin(TSupportDessinCellules& ASupport, const char16_t* ANom) : FSupport(ASupport) {
    FSupport.DebutTraceDessin(ANom);
  }
  ~TTraceDessin() { FSupport.FinTraceDessin(); }
  TTraceDessin(const TTraceDessin&) = delete;
  TTraceDessin& operator=(const TTraceDessin&) = delete;

private:
  TSupportDessinCellules& FSupport;
};

class TDessinCellules final {
public:
  // Brush style for the procedures that take none.
  static constexpr TBrushStyle BrosseParDefaut = TBrushStyle::bsSolid;
  // The margin that DrawStdCell turns into one cell margin.
  static constexpr Integer MargeParDefaut = -1;

  // How an HTML document is drawn: the text of a cell, a document kept by the caller, a plain text whose
  // search words are marked by the layout.
  enum class TModeHtml : Byte { mhTexte, mhCache, mhTexteSurligne };

  explicit TDessinCellules(TSupportDessinCellules& ASupport);
  ~TDessinCellules();
  TDessinCellules(const TDessinCellules&) = delete;
  TDessinCellules& operator=(const TDessinCellules&) = delete;

  Integer GetEcart2() const { return FSupport.AuZoom(2); }
  Integer GetEcart3() const { return FSupport.AuZoom(3); }
  Integer GetEcart4() const { return FSupport.AuZoom(4); }
  bool EstEnExport() const { return FSupport.CanvasExport() != nullptr; }

  // Colours.
  TColor GetCouleurCumul(TListKivDrawState AState, Integer ALevel, Integer ALevelCount) const;
  TColor GetCouleurTexteCumul(TListKivDrawState AState, Integer ALevel, Integer ALevelCount) const;
  void GetCouleursTotal(TListKivDrawState AState, TypeTotalStyle AStyle, TColor& AFond, TColor& ATexte) const;
  // With the total look, fills ARect with the total background (or the cell's own) and answers true.
  bool RemplirFondTotal(const TypeInfosCell& ACell, const TRect& ARect, TListKivDrawState AState);
  // gdAlternate1 when ARow lies an even distance from the first data row, else gdAlternate2.
  void AjouterEtatAlterne(Integer ARow, TListKivDrawState& AState) const;

  // The procedures.
  void FillStdCell(const TRect& ARect, TListKivDrawState AState);
  TRect DrawStdCell(const TRect& ARect, const String& ATexte, TListKivDrawState AState, TAlignment AAlign,
                    TFontStyles AStyle, TColor AFontColor, TBrushStyle ABrushStyle, TVerticalAlignment AVAlign,
                    Integer AMarge = MargeParDefaut);
  TRect DrawFixedCell(const TRect& ARect, const String& ATexte, TListKivDrawState AState, TAlignment AAlign,
                      TFontStyles AStyle, TColor AFontColor, TBrushStyle ABrushStyle, TVerticalAlignment AVAlign);
  TRect DrawShadeCell(const TRect& ARect, const String& ATexte, TListKivDrawState AState, TAlignment AAlign,
                      TFontStyles AStyle, Integer AMarge = MargeParDefaut);
  TypeZonesDessinCellule DrawPicShadeCell(const TRect& ARect, const TGraphic* AGraphic, TAlignment APicAlign,
                                          TVerticalAlignment APicVAlign, TListKivDrawState AState, const String& ATexte,
                                          TAlignment ATextAlign, TFontStyles AStyle, Integer AMarge = MargeParDefaut);
  void DrawDeactivatedCell(const TRect& ARect);
  TypeZonesDessinCellule DrawPicCell(const TRect& ARect, const TGraphic* AGraphic, TListKivDrawState AState,
                                     TAlignment APicAlign, TVerticalAlignment APicVAlign, const String& ATexte,
                                     TAlignment ATextAlign, TFontStyles AStyle, TColor AFontColor,
                                     TBrushStyle ABrushStyle);
  TypeZonesDessinCellule DrawPelmFontCell(const TRect& ARect, const TypeInfoChar& AGlyph, TListKivDrawState AState,
                                          TAlignment APicAlign, TVerticalAlignment APicVAlign, const String& ATexte,
                                          TAlignment ATextAlign, TFontStyles AStyle, TColor AFontColor,
                                          TBrushStyle ABrushStyle);
  TypeZonesDessinCellule DrawShapeCell(const TRect& ARect, const TShapeInfos& AShape, TListKivDrawState AState,
                                       TAlignment APicAlign, TVerticalAlignment APicVAlign, const String& ATexte,
                                       TAlignment ATextAlign, TFontStyles AStyle, TColor AFontColor,
                                       TBrushStyle ABrushStyle);
  TRect DrawPelmFontType(const TRect& ARect, const TypeInfoChar& AGlyph, TListKivDrawState AState, TAlignment AHAlign,
                         TVerticalAlignment AVAlign, TColor ABkgColor);
  TRect DrawShapePelmFont(const TRect& ARect, const TypeInfoChar& AGlyph, const TShapeInfos& AShape, TAlignment AHAlign,
                          TVerticalAlignment AVAlign);
  TRect DrawShapeText(const TRect& ARect, const String& ATexte, TypeCharShape AShape, const TCtrlColors& AColors,
                      TypePerimetre APerimetre, TAlignment AHAlign, TVerticalAlignment AVAlign);
  TRect DrawStdCumul(const TRect& ARect, const String& ATexte, TListKivDrawState AState, Integer ALevel,
                     Integer ALevelCount, TAlignment AAlign, TFontStyles AStyle, TColor AFontColor);
  TypeZonesDessinCellule DrawPicCumul(const TRect& ARect, const TGraphic* AGraphic, TAlignment APicAlign,
                                      TVerticalAlignment APicVAlign, TListKivDrawState AState, const String& ATexte,
                                      Integer ALevel, Integer ALevelCount, TAlignment ATextAlign);
  TRect DrawEditableCumul(const TRect& ARect, const String& ATexte, TListKivDrawState AState, TAlignment AAlign,
                          Integer ALevel, Integer ALevelCount, TFontStyles AStyle);
  TypeZonesDessinCellule DrawPicEditableCumul(const TRect& ARect, const TGraphic* AGraphic, TAlignment APicAlign,
                                              TVerticalAlignment APicVAlign, TListKivDrawState AState,
                                              const String& ATexte, Integer ALevel, Integer ALevelCount,
                                              TAlignment ATextAlign, TFontStyles AStyle);
  TRect DrawTotalCell(const TRect& ARect, const String& ATexte, TListKivDrawState AState, TAlignment AAlign,
                      TypeTotalStyle ATotalStyle, TFontStyles AStyle, TColor AFontColor, TVerticalAlignment AVAlign);
  TRect DrawEditableTotalCell(const TRect& ARect, const String& ATexte, TListKivDrawState AState, TAlignment AAlign,
                              TypeTotalStyle ATotalStyle, TFontStyles AStyle, TColor AFontColor);
  TRect DrawStdCoche(const TRect& ARect, TypeCocheSelec AKind, bool APetit);
  TRect DrawStdCocheTitle(const TRect& ARect, TypeCocheSelec AKind);
  // The HTML through the painter's own document; an empty text only fills the cell and answers it.
  TRect DrawStdHTML(const TRect& ARect, const String& AHtml, TListKivDrawState AState, bool ASansFond);
  // A document kept by the caller; in a selected cell AContenu (a node of that document, or nil for the
  // whole) alone is marked selected. A document that shows something is listed among the painted ones.
  TRect DrawStdHTMLCache(const TRect& ARect, THtmlDocument& ADocument, TListKivDrawState AState, THtmlContent* AContenu,
                         bool ASansFond);
  TRect DrawTitle(const TRect& ARect, const String& ATitre, const String& ATitreCourt, bool ALookPerso,
                  TColor AFrameColor, TColor AFontColor, TColor ABkgColor, TFontStyles AStyle);
  // A title with a picture, a glyph or a shape; the short title when the long one does not fit beside it.
  TypeZonesDessinCellule DrawPicTitle(const TRect& ARect, const TGraphic* AGraphic, TPicTextPosition APosition,
                                      const String& ATitre, const String& ATitreCourt);
  TypeZonesDessinCellule DrawPelmFontTitle(const TRect& ARect, const TypeInfoChar& AGlyph, TPicTextPosition APosition,
                                           const String& ATitre, const String& ATitreCourt);
  TypeZonesDessinCellule DrawShapeTitle(const TRect& ARect, const TShapeInfos& AShape, TPicTextPosition APosition,
                                        const String& ATitre, const String& ATitreCourt);
  TRect DrawTitleExt(const TRect& ARect, const String& ATitre, TColor AFrameColor, TAlignment AAlign,
                     TVerticalAlignment AVAlign, bool ALookPerso, TColor AFontColor, TColor ABkgColor,
                     TFontStyles AStyle);

  // The shared engines.
  TRect DessinerTexteCellule(const TRect& ARect, const String& ATexte, TListKivDrawState AState, Integer AMarge,
                             TAlignment AAlign, TVerticalAlignment AVAlign, TFontStyles AStyle, TOptionsTexte AOptions);
  TRect DessinerFondCelluleFixe(const TRect& ARect, const String& ATexte, TListKivDrawState AState, TColor ABandColor,
                                TAlignment AAlign, TColor AFontColor, TFontStyles AStyle);
  TRect DessinerDocumentHtml(const TRect& ARect, THtmlDocument& ADocument, TListKivDrawState AState,
                             THtmlContent* AContenuSelectionne, TModeHtml AMode, bool ASansFond);
  TypeZonesDessinCellule DessinerTitrePictoTexte(const TRect& ARect, const TGraphic* AGraphic,
                                                 const TypeInfoChar& AGlyph, const TShapeInfos& AShape,
                                                 TPicTextPosition APosition, const String& ATitre,
                                                 const String& ATitreCourt);
  // Exactly one of graphic, glyph and shape is used, in that order; none is DrawStdCell.
  TypeZonesDessinCellule DessinerCellulePictoTexte(const TRect& ARect, const TGraphic* AGraphic,
                                                   const TypeInfoChar& AGlyph, const TShapeInfos& AShape,
                                                   TAlignment APicAlign, TVerticalAlignment APicVAlign,
                                                   TListKivDrawState AState, const String& ATexte,
                                                   TAlignment ATextAlign, TFontStyles AStyle, TColor AFontColor,
                                                   TBrushStyle ABrushStyle, bool AAvecMarge);

  // Measures of the lists whose rows grow with their text.
  Integer GetHauteurTexte(Integer AWidth, const String& ATexte, TFontStyles AStyle);
  Integer AjouterMargesHauteur(Integer AHauteur) const;
  static bool HauteurSuffisante(const TRect& ARect, Integer AMarge, Integer ALineHeight) {
    return ARect.Height() >= ALineHeight + 2 * AMarge;
  }
  // Nil for csPasDeCoche or a picture missing from the cache.
  static const TGraphic* GetImageCoche(TypeCocheSelec AKind, bool APetit);
  // The picture of that name in the application's image cache; nil when it is missing, or when the
  // application registered no cache, so that the cell shows its text alone.
  static const TGraphic* GetImage(const String& ANom);

  // Hint areas: nothing is recorded while exporting or for an empty text.
  void AjouterDrawHint(const String& ATexte, const TRect& ARect, bool APicto);
  void AjouterDrawHintInfoChar(const TypeInfoChar& AGlyph, const TRect& ARect);
  void AjouterDrawHintForme(const TShapeInfos& AShape, const TRect& ARect);
  const QList<TypeDrawHint>& DrawHints() const { return FDrawHints; }
  void ViderDrawHints() { FDrawHints.clear(); }

  // The cached documents painted since the list was last emptied, in painting order, for the hit-tests of
  // links and hints; a document destroyed since is left out. The grid empties it at each paint and when an
  // entry opens in a cell.
  std::vector<THtmlDocument*> DocumentsAffiches() const;
  void ViderDocumentsAffiches() { FDocumentsAffiches.clear(); }

private:
  Integer HauteurLigne() const { return FSupport.TailleCaractere().cy; }
  // The text of one line with the search words on a light blue ground; false when none occurs in it.
  bool DessinerTexteSurligne(const TRect& ARect, const String& ATexte, TListKivDrawState AState, TAlignment AAlign,
                             Integer AHauteur, TRect& ARectTexte);
  TRect DessinerTexteHtmlSurligne(const TRect& ARect, const String& ATexte, TListKivDrawState AState, TAlignment AAlign,
                                  TFontStyles AStyle);
  THtmlDocument& DocumentPropre();
  void PreparerDocumentHtml(THtmlDocument& ADocument);
  // Puts the selection marks on the document unless those of its last painting already match.
  void MarquerSelectionDocument(THtmlDocument& ADocument, bool ASelection, THtmlContent* AContenu, bool ACache);
  void DeclarerDocumentAffiche(THtmlDocument& ADocument);
  // A picture, glyph or shape into APlace.
  TRect DessinerPicto(const TRect& APlace, const TGraphic* AGraphic, const TypeInfoChar& AGlyph,
                      const TShapeInfos& AShape, TListKivDrawState AState, Integer ALargeur, TAlignment AAlign,
                      TVerticalAlignment AVAlign);
  // The width of a shape holding its text fitted at the usable height; round shapes stay square. With
  // ADeuxCaracteres, only a rectangle holding two characters or more is wider than high.
  Integer LargeurForme(TypeCharShape AForme, const String& ATexte, const TCtrlColors& ACouleurs,
                       TypePerimetre APerimetre, Integer ALargeurMax, bool ADeuxCaracteres);
  // While exporting, the picture-and-text layout keeps the order of the screen.
  TypeZonesDessinCellule ExporterPictoTexte(const TRect& ARect, const TGraphic* AGraphic, const TypeInfoChar& AGlyph,
                                            const TShapeInfos& AShape, TAlignment APicAlign, const String& ATexte,
                                            TAlignment ATextAlign, TFontStyles AStyle, TColor AFontColor);
  TRect PlacerForme(const TRect& ARect, Integer ALargeur, TAlignment AHAlign, TVerticalAlignment AVAlign) const;

  TSupportDessinCellules& FSupport;
  QList<TypeDrawHint> FDrawHints;
  std::vector<TRefFaible<THtmlDocument>> FDocumentsAffiches;
  // Shared by the HTML cells without a document of their own and the marked texts.
  TPossede<THtmlDocument> FDocument;
};
