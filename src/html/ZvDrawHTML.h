#pragma once
// The HTML document: the root of the tree and the face of the engine. Its parts do the work by stage: the
// tree and its source (ArbreHtml), its text and search (RechercheHtml), the fonts and colours of a node
// (StylesHtml), the layout of blocks (MiseEnPageBlocs), of tables (MiseEnPageTables) and of inline boxes and
// form controls (MiseEnPageEnLigne), and the painting of shapes (PeintureHtml). Nodes and stages lie below
// the document and see it only as its state (EtatDocumentHtml), whose hooks it answers: it hands each node
// to the layout stage of its kind. The entries of a draw stay the document's own.

#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "html/ArbreHtml.h"
#include "html/EtatDocumentHtml.h"
#include "html/MiseEnPageBlocs.h"
#include "html/MiseEnPageEnLigne.h"
#include "html/MiseEnPageTables.h"
#include "html/RechercheHtml.h"
#include "html/StylesHtml.h"
#include "html/ZvHtmlBlock.h"
#include "html/ZvHtmlInLine.h"

#include "plateforme/RefFaible.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TCanvas;
class TGraphic;

inline constexpr TChaineRessource ZvDrawHTML_RS_PagesManquantes{
    u"Il faut d'abord faire appel à GetPagesHeights avant d'utiliser le mode multi-pages",
    u"ZvDrawHTML_RS_PagesManquantes"};
inline constexpr TChaineRessource ZvDrawHTML_RS_DepassementImpression{u"Dépassement de taille lors de l'impression !",
                                                                      u"ZvDrawHTML_RS_DepassementImpression"};
inline constexpr TChaineRessource ZvDrawHTML_RS_EcritureImpossible{u"Impossible d'écrire le fichier HTML %s : %s.",
                                                                   u"ZvDrawHTML_RS_EcritureImpossible"};

// deNotFinished: the source could not be parsed, the content did not fit or a page break ended the draw.
enum class TypeDrawError : Byte { deNotFinished };
BOOST_DESCRIBE_ENUM(TypeDrawError, deNotFinished)
using TypeDrawErrors = TypeSet<TypeDrawError>;

// The root of the tree and the keeper of every node in document order.
class THtmlDocument : public THtmlBlock, public TEtatDocumentHtml {
public:
  NORVIK_CLASSE(THtmlDocument, THtmlBlock);

  THtmlDocument();

  String TypeToString() const override { return QStringLiteral("html"); }

  // Every node but the document, in document order; the children own them.
  const std::vector<THtmlContent*>& Noeuds() const { return FArbre.Noeuds(); }

  // Empties the document: no source, no nodes, the default font and colours, not loaded, no page data.
  void Reset();
  const String& HTMLString() const { return FArbre.Source(); }
  // Reset, then the source; the tree is built by the next parse.
  void AffecterHTML(const String& AHTML);
  // Builds the tree from the source, comments and declarations first removed from it. Malformed HTML
  // gives what was read; true when a node was made. Past GuiNorvik.NombreMaxNoeudsHtml nodes, the rest of the
  // source is dropped, with one warning that says where.
  // With OnBackgroundReady assigned, the document's own back colour becomes none: the handler paints the
  // background.
  bool PrepareDocument();
  // A further source after the current tree, parsed apart and its nodes moved in.
  bool AppendDocument(const String& AHTML);
  bool DocumentReady() const { return FArbre.Pret(); }
  void SetDefaultFont(const String& ANom, Integer ATaille, TFontStyles AStyles);
  // Empties the document like Reset: the source must be given again.
  void SetCouleursAuto(bool AValeur);
  // Outside 0.25 to 8 ignored; near an integer, that integer.
  void SetZoomFactor(double AValeur);
  // The margin in device pixels.
  Integer DocMargin() const;

  // The text without its markup: that of the tree, cached per filtering until the tree changes, or that of
  // the source with its tags blanked when it is not parsed. AForceDecode parses an unparsed source first;
  // AFiltrerIndentations shortens runs of blanks.
  String ToPlainText(bool AForceDecode, bool AFiltrerIndentations) {
    return FRecherche.ToPlainText(AForceDecode, AFiltrerIndentations);
  }
  // Every node's rectangles over the painted document: blocks (tables by their layout, cells, others, then
  // their measuring rectangles dotted) and inlines.
  void ShowDebugBorders(TCanvas& ACanvas, bool ABlocks, bool AInlines) const;
  // The source as it stands, in UTF-8.
  void SaveToFile(const String& ANomFichier) const;

  // What lies at a point of the last painting: inputs and selects, then text areas, then any inline, then
  // any block, the newest first, then the document; false when nothing does.
  bool HitTest(Integer AX, Integer AY, THtmlContent*& AHtmlContent) const {
    return FRecherche.HitTest(AX, AY, AHtmlContent);
  }
  // The newest block of one of the kinds whose first rectangle holds the point.
  bool HitTestBlock(Integer AX, Integer AY, TypeHtmlsBlock ABlockTypes, THtmlBlock*& AHtmlBlock) const {
    return FRecherche.HitTestBlock(AX, AY, ABlockTypes, AHtmlBlock);
  }
  // The newest inline of one of the kinds whose zone holds the point.
  bool HitTestInline(Integer AX, Integer AY, TypeHtmlsInLine AInlineTypes, THtmlInLine*& AHtmlInLine) const {
    return FRecherche.HitTestInline(AX, AY, AInlineTypes, AHtmlInLine);
  }
  // Every node at the point, in document order.
  void GetContentsAt(const TPoint& APt, std::vector<THtmlBlock*>& ABlocks, std::vector<THtmlInLine*>& AInlines) const {
    FRecherche.GetContentsAt(APt, ABlocks, AInlines);
  }
  // Parses again, then puts each occurrence of the words in a highlight; the text runs of the occurrences,
  // the last ones first.
  std::vector<THtmlInLine*> SearchWords(const QStringList& AWords, TypeSearchSensitives ASensibilites) {
    return FRecherche.SearchWords(AWords, ASensibilites);
  }

  // Lays the document out in ARect and, unless measuring, paints it; the rectangle used. deNotFinished when
  // the source could not be parsed or the content did not fit.
  TRect Draw(TCanvas& ACanvas, const TRect& ARect, TypeDrawOptions AOptions, TypeDrawErrors& AErrors);
  // Paints one node again where the last painting put it, after a change of its state, on the canvas of
  // that painting.
  void ReDrawNode(THtmlContent* AHC, TCanvas& ACanvas);
  bool DrawNode(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX, bool ARedessin) final;
  bool DrawChildren(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX) final;

  // The node's font and colours on the canvas, its inherited styles taken first; the line is at least as
  // high as its text.
  void ApplyNodeFont(THtmlContent* ANoeud) { FStyles.ApplyNodeFont(ANoeud); }
  // Points, zoomed: the default size, or the node's own unless the draw forces the sizes, plus its change.
  Integer EffectiveFontSize(const THtmlContent* ANoeud) const { return FStyles.EffectiveFontSize(ANoeud); }

  // The texts of the runs of the subtree, the node first.
  static String GetNodeText(const THtmlContent* AHC) { return TRechercheHtml::GetNodeText(AHC); }

  Integer FDocMargin = -1;
  // Seconds, of the last draw.
  double LastDrawingTime() const { return FDrawingTime; }
  // Kept for the document's users; the layout and drawing never read it.
  TJeuxCouleurs JeuCouleur = JeuCouleursNeutre();
  // While painting, once the background is filled (or left as it is), before the content.
  std::function<void(THtmlDocument* ASender, TCanvas& ACanvas, const TRect& ADrawingRect)> OnBackgroundReady;
  // At the start of the document's destruction, its nodes still there.
  std::function<void(THtmlDocument* ASender)> OnDestroy;
  // A reference that goes nil when the document is destroyed, for those that list the painted documents.
  TRefFaible<THtmlDocument> RefFaible() const { return FCibleRefs.Ref(); }

protected:
  ~THtmlDocument() override;

private:
  void NoeudAttache(THtmlContent* ANoeud) override { FArbre.AjouterNoeud(ANoeud); }
  void RetirerDeLaListe(THtmlContent* ANoeud) override { FArbre.RetirerDeLaListe(ANoeud); }
  void OublierTexteSimple() override { FRecherche.OublierTexteSimple(); }
  // Hands the node to the layout part of its kind, by its drawing routine.
  bool LancerRoutine(THtmlContent* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);

  TArbreHtml FArbre{*this};
  TRechercheHtml FRecherche{*this, FArbre};
  TStylesHtml FStyles{*this};
  TMiseEnPageBlocs FBlocs{*this};
  TMiseEnPageTables FTables{*this};
  TMiseEnPageEnLigne FEnLigne{*this};
  TCibleRefsFaibles<THtmlDocument> FCibleRefs{this};
  double FDrawingTime = 0;
  // The picture of the image cache or of the program's resources of that name; nullptr when none loads.
  const TGraphic* ImageProgramme(const String& ANom);

  // The resource pictures loaded for "resourceid", by name in capitals; kept as long as the document, since
  // nodes moved in from an appended source point at them too.
  std::map<String, std::unique_ptr<TGraphic>> FImagesRessources;
};
