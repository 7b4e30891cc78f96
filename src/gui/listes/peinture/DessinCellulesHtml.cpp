/*
 * Draws cells whose content is HTML: from a string, from a document the caller keeps, or from
 * plain text wrapped in markup so that found words can be highlighted. The three paths end in
 * DessinerDocumentHtml, which marks the selection or the found words, settles the background, then
 * draws or exports. The string and plain text paths reuse one document created on first use, so
 * its content lasts only until the next such cell. The font travels through the canvas: it is set
 * there first and then copied into the document.
 */
#include "gui/listes/peinture/DessinCellules.h"

#include "gui/html/ZvDrawHTML.h"
#include "gui/html/ZvHTMLUtils.h"

namespace {

void MarquerSelection(const std::vector<THtmlContent*>& ANoeuds, bool ASelection) {
  for (THtmlContent* const Noeud : ANoeuds)
    Noeud->FSelected = ASelection;
}

}  // namespace

TDessinCellules::TDessinCellules(TSupportDessinCellules& ASupport) : FSupport(ASupport) {}

TDessinCellules::~TDessinCellules() = default;

THtmlDocument& TDessinCellules::DocumentPropre() {
  if (!FDocument) FDocument = TPossede<THtmlDocument>(new THtmlDocument());
  return *FDocument;
}

void TDessinCellules::PreparerDocumentHtml(THtmlDocument& ADocument) {
  FSupport.AppliquerPoliceNormale();
  const TFont& Police = FSupport.GetCanvasDessin().Font();
  ADocument.FDocMargin = 0;
  ADocument.SetDefaultFont(Police.GetName(), Police.GetSize(), Police.GetStyle());
  ADocument.FLineSpacing = THtmlDocument::TypeLineSpacing::lsTiny;
}

TRect TDessinCellules::DrawStdHTML(const TRect& ARect, const String& AHtml, TListKivDrawState AState, bool ASansFond) {
  const TTraceDessin Trace(FSupport, u"DrawStdHTML");
  if (AHtml.isEmpty()) {
    FillStdCell(ARect, AState);
    return ARect;
  }
  THtmlDocument& Document = DocumentPropre();
  PreparerDocumentHtml(Document);
  Document.AffecterHTML(AHtml);
  return DessinerDocumentHtml(ARect, Document, AState, TModeHtml::mhTexte, ASansFond);
}

TRect TDessinCellules::DrawStdHTMLCache(const TRect& ARect, THtmlDocument& ADocument, TListKivDrawState AState,
                                        bool ASansFond) {
  const TTraceDessin Trace(FSupport, u"DrawStdHTMLCache");
  return DessinerDocumentHtml(ARect, ADocument, AState, TModeHtml::mhCache, ASansFond);
}

TRect TDessinCellules::DessinerDocumentHtml(const TRect& ARect, THtmlDocument& ADocument, TListKivDrawState AState,
                                            TModeHtml AMode, bool ASansFond) {
  if (ADocument.HTMLString().isEmpty()) {
    FillStdCell(ARect, AState);
    return TRect();
  }
  // The shared document was already prepared by the method that filled it. Preparing it again here
  // would undo the lsMemo spacing that DessinerTexteHtmlSurligne sets after that step.
  if (&ADocument != FDocument.Get()) PreparerDocumentHtml(ADocument);
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  const QStringList& Mots = FSupport.MotsRecherche();
  bool Selection = AState.Contient(TKivDrawState::gdSelected);
  ADocument.FFontColor = AdapterCouleurListe(AState - TListKivDrawState{TKivDrawState::gdSelected}, 0);
  if (!ADocument.DocumentReady()) ADocument.PrepareDocument();
  if (Mots.isEmpty()) {
    MarquerSelection(ADocument.Noeuds(), Selection);
  } else {
    // The found words carry the highlight: the cell is painted as not selected.
    ADocument.SearchWords(Mots, {});
    MarquerSelection(ADocument.Noeuds(), false);
    Selection = false;
  }
  const TListKivDrawState Etat = Selection ? AState : AState - TListKivDrawState{TKivDrawState::gdSelected};
  const TFont& Police = Canvas.Font();
  // Copies the canvas font once more, which is how the AStyle set by DessinerTexteHtmlSurligne
  // gets into the document.
  ADocument.SetDefaultFont(Police.GetName(), Police.GetSize(), Police.GetStyle());
  if (AMode == TModeHtml::mhTexteSurligne) {
    if (!ASansFond) ADocument.FColors[TypeFontColorStyle::fcsBkg] = Canvas.Brush().GetColor();
  } else if (ASansFond) {
    ADocument.FColors[TypeFontColorStyle::fcsBkg] = clNone;
  } else {
    ADocument.FColors[TypeFontColorStyle::fcsBkg] = FSupport.GetCouleurFond(Etat);
    FillStdCell(ARect, Etat);
  }
  TRect Zone = ARect;
  if (AMode != TModeHtml::mhTexteSurligne) {
    const Integer Marge = GetEcart4();
    const Integer H = HauteurLigne();
    Zone.Left += Marge;
    // With a margin of 4 and a line of 13, a cell 15 high that fails HauteurSuffisante starts its
    // text 1 below the top, centred; a cell that passes starts it at 4.
    Zone.Top += HauteurSuffisante(ARect, Marge, H) ? Marge : (ARect.Height() - H) / 2;
  }
  TypeDrawOptions Options{TypeDrawOption::doForceFontSize, TypeDrawOption::doCompactMode};
  if (ASansFond) Options.Include(TypeDrawOption::doDoNotEraseBkg);
  TypeDrawErrors Erreurs;
  // In an export the document is measured, or handed over as markup or plain text. The rectangle
  // returned is empty because nothing is drawn on the cell's canvas.
  if (TCanvasExportCSV* const Export = FSupport.CanvasExport()) {
    switch (Export->ModeExport()) {
    case TModeExport::meCalcSize: {
      Options.Include(TypeDrawOption::doCalcSize);
      const TRect Taille = ADocument.Draw(FSupport.GetCanvasFenetre(), Zone, Options, Erreurs);
      Export->UpdateRect(Rect(Zone.Left, Zone.Top, Taille.Right, Taille.Bottom));
      break;
    }
    case TModeExport::meCalcInfoCell: Export->AjouterHtml(ADocument.HTMLString()); break;
    case TModeExport::meCSV:
    case TModeExport::meInfosCell:
      // The document's own text, as its drawing would write it.
      Export->AjouterTexte(Zone.Left, Zone.Top, ADocument.ToPlainText(true, true));
      break;
    }
    return TRect();
  }
  return ADocument.Draw(Canvas, Zone, Options, Erreurs);
}

TRect TDessinCellules::DessinerTexteHtmlSurligne(const TRect& ARect, const String& ATexte, TListKivDrawState AState,
                                                 TAlignment AAlign, TFontStyles AStyle) {
  const String Style = AAlign == TAlignment::taRightJustify ? u"text-align: right;"_s
                       : AAlign == TAlignment::taCenter     ? u"text-align: center;"_s
                                                            : String();
  THtmlDocument& Document = DocumentPropre();
  PreparerDocumentHtml(Document);
  Document.AffecterHTML(Format(u"<div style=\"%s\">%s</div>"_s, {Style, TexteVersHtml(ATexte)}));
  // Must follow PreparerDocumentHtml, which calls AppliquerPoliceNormale; in the other order
  // AStyle could be lost before the document reads the font.
  FSupport.GetCanvasDessin().Font().SetStyle(AStyle);
  Document.FLineSpacing = THtmlDocument::TypeLineSpacing::lsMemo;
  // ASansFond is true here, so neither the cell nor the document's background colour is set: the
  // caller's background shows behind the text.
  return DessinerDocumentHtml(ARect, Document, AState, TModeHtml::mhTexteSurligne, true);
}
