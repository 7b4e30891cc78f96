#pragma once
// The text of a document and the search in it: its plain text, the highlight of searched words, and what
// lies at a point of its last painting. The document owns it and answers for it.

#include "html/ArbreHtml.h"
#include "html/ZvHtmlBlock.h"
#include "html/ZvHtmlInLine.h"

#include <QStringList>

#include <optional>
#include <vector>

// The sensitivities of a word search.
BOOST_DESCRIBE_ENUM(TypeSearchSensitive, ssCaseSensitive, ssDiacriticsSensitive)
using TypeSearchSensitives = TypeSet<TypeSearchSensitive>;

class TRechercheHtml {
public:
  TRechercheHtml(TEtatDocumentHtml& ADocument, TArbreHtml& AArbre) : FDocument(ADocument), FArbre(AArbre) {}
  TRechercheHtml(const TRechercheHtml&) = delete;
  TRechercheHtml& operator=(const TRechercheHtml&) = delete;

  // The text of the tree, cached per filtering until the tree changes, or that of the source with its tags
  // blanked when it is not parsed; AForceDecode parses an unparsed source first.
  String ToPlainText(bool AForceDecode, bool AFiltrerIndentations);
  // The tree or a text changed: the cached plain texts no longer hold.
  void OublierTexteSimple();
  // Parses again, then splits the runs around each occurrence and puts it in a highlight; the text runs of
  // the occurrences, the last ones first.
  std::vector<THtmlInLine*> SearchWords(const QStringList& AWords, TypeSearchSensitives ASensibilites);

  // The hit tests over the rectangles of the last painting, the newest node first.
  bool HitTest(Integer AX, Integer AY, THtmlContent*& AHtmlContent) const;
  bool HitTestBlock(Integer AX, Integer AY, TypeHtmlsBlock ABlockTypes, THtmlBlock*& AHtmlBlock) const;
  bool HitTestInline(Integer AX, Integer AY, TypeHtmlsInLine AInlineTypes, THtmlInLine*& AHtmlInLine) const;
  void GetContentsAt(const TPoint& APt, std::vector<THtmlBlock*>& ABlocks, std::vector<THtmlInLine*>& AInlines) const;

  // The texts of the runs of the subtree, the node first.
  static String GetNodeText(const THtmlContent* AHC);

private:
  TEtatDocumentHtml& FDocument;
  TArbreHtml& FArbre;
  // The plain text, without and with the filtering of blanks.
  std::optional<String> FPlainText[2];
};
