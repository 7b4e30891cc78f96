/*
 * Draws HTML in the cells of a list: a text parsed into the painter's own document, a document
 * kept by the caller, or a plain text wrapped so that its search words can be marked. The three
 * ways meet in DessinerDocumentHtml, which settles the selection marks and colours, fills the
 * ground, then paints or exports. Marks and colours are written on the document itself and outlive
 * the painting, so the next one first gives back the ground colour the last one replaced. Cached
 * documents painted on screen are then remembered by weak reference.
 */
#include "listes/listes/peinture/DessinCellules.h"

#include "html/ZvDrawHTML.h"
#include "html/ZvHTMLUtils.h"

#include <algorithm>

namespace {

void MarquerSelection(const std::vector<THtmlContent*>& ANoeuds, bool ASelection) {
  for (THtmlContent* const Noeud : ANoeuds)
    Noeud->FSelected = ASelection;
}

// Goes down to the last descendant, so that text nested under the chosen node is marked with it.
void SelectionnerSousArbre(THtmlContent* ANoeud) {
  ANoeud->FSelected = true;
  for (THtmlContent* const Enfant : ANoeud->ChildNodes())
    SelectionnerSousArbre(Enfant);
}

}  // namespace

TDessinCellules::TDessinCellules(TSupportDessinCellules& ASupport) : FSupport(ASupport) {}

TDessinCellules::~TDessinCellules() = default;

// Created at the first need, then reused from cell to cell: a caller sets the text before each
// drawing and keeps no node of it afterwards.
THtmlDocument& TDessinCellules::DocumentPropre() {
  if (!FDocument) FDocument = TPossede<THtmlDocument>(new THtmlDocument());
  return *FDocument;
}

// The normal font goes on the canvas first because the document's default font is read back from
// there; otherwise it would inherit the font left by the previous cell.
void TDessinCellules::PreparerDocumentHtml(THtmlDocument& ADocument) {
  FSupport.AppliquerPoliceNormale();
  const TFont& Police = FSupport.GetCanvasDessin().Font();
  ADocument.FDocMargin = 0;
  ADocument.SetDefaultFont(Police.GetName(), Police.GetSize(), Police.GetStyle());
  ADocument.FLineSpacing = THtmlDocument::TypeLineSpacing::lsTiny;
}

TRect TDessinCellules::DrawStdHTML(const TRect& ARect, const String& AHtml, TListKivDrawState AState, bool ASansFond) {
  const TTraceDessin Trace(FSupport, u"DrawStdHTML");
  // Handled here because DessinerDocumentHtml answers an empty rectangle for an empty text, where
  // this procedure answers the whole cell.
  if (AHtml.isEmpty()) {
    FillStdCell(ARect, AState);
    return ARect;
  }
  THtmlDocument& Document = DocumentPropre();
  PreparerDocumentHtml(Document);
  Document.AffecterHTML(AHtml);
  return DessinerDocumentHtml(ARect, Document, AState, nullptr, TModeHtml::mhTexte, ASansFond);
}

TRect TDessinCellules::DrawStdHTMLCache(const TRect& ARect, THtmlDocument& ADocument, TListKivDrawState AState,
                                        THtmlContent* AContenu, bool ASansFond) {
  const TTraceDessin Trace(FSupport, u"DrawStdHTMLCache");
  const TRect Resultat = DessinerDocumentHtml(ARect, ADocument, AState, AContenu, TModeHtml::mhCache, ASansFond);
  if (!EstEnExport()) DeclarerDocumentAffiche(ADocument);
  return Resultat;
}

void TDessinCellules::DeclarerDocumentAffiche(THtmlDocument& ADocument) {
  // Without text, or with a first rectangle of no height, there is nothing to hit. A document
  // painted in several cells is listed once, at the place of its first painting.
  if (ADocument.HTMLString().isEmpty() || ADocument.FRects.empty() || ADocument.FRects.front().Height() <= 0) return;
  for (const TRefFaible<THtmlDocument>& Ref : FDocumentsAffiches)
    if (Ref.Get() == &ADocument) return;
  FDocumentsAffiches.push_back(ADocument.RefFaible());
}

std::vector<THtmlDocument*> TDessinCellules::DocumentsAffiches() const {
  std::vector<THtmlDocument*> Documents;
  for (const TRefFaible<THtmlDocument>& Ref : FDocumentsAffiches)
    if (THtmlDocument* const Document = Ref.Get()) Documents.push_back(Document);
  return Documents;
}

// The whole document is marked when the cell is selected without AContenu, that node and its
// descendants when there is one, and nothing when the cell is not selected. MarquesSelection keeps
// what was set, so a cached document painted again in the same state skips the walk through its
// nodes.
void TDessinCellules::MarquerSelectionDocument(THtmlDocument& ADocument, bool ASelection, THtmlContent* AContenu,
                                               bool ACache) {
  THtmlDocument::TMarquesSelection& Marques = ADocument.MarquesSelection;
  // A node of another document, or of a tree parsed again since the caller took it, marks nothing.
  const std::vector<THtmlContent*>& Noeuds = ADocument.Noeuds();
  if (AContenu != nullptr && std::find(Noeuds.begin(), Noeuds.end(), AContenu) == Noeuds.end()) AContenu = nullptr;
  // An unselected cell records no node, so a differing AContenu does not force the marks to be
  // redone.
  THtmlContent* const Contenu = ASelection ? AContenu : nullptr;
  if (ACache && Marques.FValides && Marques.FSelectionne == ASelection && Marques.FContenu == Contenu) return;
  if (!ADocument.DocumentReady()) ADocument.PrepareDocument();
  MarquerSelection(ADocument.Noeuds(), ASelection && Contenu == nullptr);
  if (Contenu != nullptr) SelectionnerSousArbre(Contenu);
  // The saved ground is reset with the rest; DessinerDocumentHtml has already given the old one
  // back and saves the new one afterwards.
  Marques = {true, ASelection, Contenu, clNone};
}

TRect TDessinCellules::DessinerDocumentHtml(const TRect& ARect, THtmlDocument& ADocument, TListKivDrawState AState,
                                            THtmlContent* AContenuSelectionne, TModeHtml AMode, bool ASansFond) {
  if (ADocument.HTMLString().isEmpty()) {
    FillStdCell(ARect, AState);
    return TRect();
  }
  // The painter's own document was prepared by its caller. Preparing it again would undo the style
  // and line spacing chosen by DessinerTexteHtmlSurligne.
  if (&ADocument != FDocument.Get()) PreparerDocumentHtml(ADocument);
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  const QStringList& Mots = FSupport.MotsRecherche();
  bool Selection = AState.Contient(TKivDrawState::gdSelected);
  THtmlDocument::TMarquesSelection& Marques = ADocument.MarquesSelection;
  // Must come before the marks change, since they hold both the node and its saved colour. Without
  // it, a second selected painting would save the selection colour as the node's own.
  if (Marques.FContenu != nullptr) Marques.FContenu->FColors[TypeFontColorStyle::fcsBkg] = Marques.FFondContenu;
  ADocument.FFontColor = AdapterCouleurListe(AState - TListKivDrawState{TKivDrawState::gdSelected}, 0);
  if (Mots.isEmpty()) {
    // Words found for an earlier search go with a fresh parse.
    if (ADocument.FWordsSelected) ADocument.PrepareDocument();
    MarquerSelectionDocument(ADocument, Selection, AContenuSelectionne, AMode == TModeHtml::mhCache);
  } else {
    // The found words carry the highlight: the cell is painted as not selected.
    ADocument.SearchWords(Mots, {});
    MarquerSelection(ADocument.Noeuds(), false);
    Selection = false;
  }
  const TListKivDrawState SansSelection = AState - TListKivDrawState{TKivDrawState::gdSelected};
  const TListKivDrawState Etat = Selection ? AState : SansSelection;
  const TFont& Police = Canvas.Font();
  // Read again from the canvas, where DessinerTexteHtmlSurligne sets its style after the
  // preparation.
  ADocument.SetDefaultFont(Police.GetName(), Police.GetSize(), Police.GetStyle());
  if (AMode == TModeHtml::mhTexteSurligne) {
    if (!ASansFond) ADocument.FColors[TypeFontColorStyle::fcsBkg] = Canvas.Brush().GetColor();
  } else if (Selection && Marques.FContenu != nullptr) {
    // Only the marked part shows the selection, on the ground of the cell as if not selected.
    ADocument.FColors[TypeFontColorStyle::fcsBkg] = FSupport.GetCouleurFond(SansSelection);
    FillStdCell(ARect, SansSelection);
    Marques.FFondContenu = Marques.FContenu->FColors[TypeFontColorStyle::fcsBkg];
    Marques.FContenu->FColors[TypeFontColorStyle::fcsBkg] = FSupport.CouleurSelectionPeinture();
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
    // With a margin of 4 and a line of 16, a cell 24 high starts its text 4 down; one 20 high has
    // no room for both margins and centres the line, 2 down. A marked text keeps ARect as
    // received.
    Zone.Top += HauteurSuffisante(ARect, Marge, H) ? Marge : (ARect.Height() - H) / 2;
  }
  TypeDrawOptions Options{TypeDrawOption::doForceFontSize, TypeDrawOption::doCompactMode};
  if (ASansFond) Options.Include(TypeDrawOption::doDoNotEraseBkg);
  TypeDrawErrors Erreurs;
  if (TCanvasExportCSV* const Export = FSupport.CanvasExport()) {
    switch (Export->ModeExport()) {
    case TModeExport::meCalcSize: {
      Options.Include(TypeDrawOption::doCalcSize);
      // Measured on the window's canvas; the rectangle reported starts at the text's corner and
      // takes only its right and bottom from the measure.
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
  // Style and spacing follow PreparerDocumentHtml, which would replace both with the normal font
  // and lsTiny.
  FSupport.GetCanvasDessin().Font().SetStyle(AStyle);
  Document.FLineSpacing = THtmlDocument::TypeLineSpacing::lsMemo;
  return DessinerDocumentHtml(ARect, Document, AState, nullptr, TModeHtml::mhTexteSurligne, true);
}
