#pragma once
// The block nodes: divisions and paragraphs, headings, lists, quotations, tables and their parts, fieldsets
// and captions, with their attributes, paddings and borders, and the line record of an aligned block.

#include "html/ZvHtmlLignes.h"
#include "html/ZvHtmlNoeud.h"

#include <memory>

// How a table's columns were sized: shrunk to fit, widened to the table's declared width, or natural.
enum class TypeTableLayout : Byte { tlCollapsed, tlExpanded, tlFixed };

// The layout of a table as its block keeps it: the table manager (ZvHtmlTableManager), which lays the
// block's cells out and so lies above the blocks.
class TDispositionTableHtml {
public:
  TDispositionTableHtml() = default;
  TDispositionTableHtml(const TDispositionTableHtml&) = delete;
  TDispositionTableHtml& operator=(const TDispositionTableHtml&) = delete;
  virtual ~TDispositionTableHtml() = default;

  TypeTableLayout Layout = TypeTableLayout::tlFixed;
};

class THtmlBlock : public THtmlContent {
public:
  NORVIK_CLASSE(THtmlBlock, THtmlContent);

  explicit THtmlBlock(TypeHtmlBlock AKind);

  bool EstBloc() const override { return true; }
  String TypeToString() const override;
  bool InheritsFontColor() const override { return true; }
  void AssignDrawFunc() override;
  bool AccepteStyle() const override;
  void ApplyAttribute(const String& APropriete, Integer AAttribut, const String& AValeur) override;
  // Then, for tables, rows and cells, the background and cell padding of the table parts around them.
  void InheritStyles() override;
  // Cells add the cell padding.
  Integer PaddingLeft(Integer ATotal) const override;
  Integer PaddingRight(Integer ATotal) const override;
  Integer PaddingTop() const override;
  Integer PaddingBottom() const override;
  // A cell right in a table takes at most half of the table's.
  Integer BorderSize() const override;
  TRect GetContentRect(const TRect& AZone, const TPoint& APosition) const override;
  // The explicit border rectangle, else the outer box of table parts, else the inner box.
  bool GetBorderRects(std::vector<TRect>& ARects) const override;
  // A fieldset draws its frame around its legend.
  void DrawBorders() override;
  // A laid-out table adds its layout.
  String DebugLine(bool AAvecArbreParent) const override;

  // Raises like AddInlineChild.
  THtmlBlock* AddBlockChild(TypeHtmlBlock AKind);
  // Exact tag names; the parser lowers them first.
  static bool FindBlockType(const String& ANom, TypeHtmlBlock& AKind);
  static bool FindInLineType(const String& ANom, TypeHtmlInLine& AKind);

  TypeHtmlBlock Kind() const { return FKind; }
  // "td" or "th".
  bool EstCellule() const;
  // tlFixed until the table is laid out.
  TypeTableLayout TableLayout() const;

  // The line record of a block aligned right, centred or justified: measuring records each line, painting
  // replays them. Measuring empties the record.
  void BeginLines();
  // Before a painting pass: the remainders of justification are spent again.
  void ResetJustify();
  // Records the line that ends at APosition, its last inline AInline.
  void EndLine(const THtmlInLine* AInline, const TRect& AZone, const TPoint& APosition);
  // The record of the next line (zeros past the last); the document's line begins.
  TypeLineInfo NextLine();

  TypeHtmlBlock FKind;
  TypeDrawFunc FDrawFunc = TypeDrawFunc::dfNone;
  Integer FRowSpan = 0;
  Integer FColSpan = 0;
  Integer FCellPadding = 1;
  // The layout of a table, made at its first drawing.
  std::unique_ptr<TDispositionTableHtml> FTM;
  // Absent until the block records lines.
  std::unique_ptr<std::vector<TypeLineInfo>> FLinesInfo;
  Integer FLinesIndex = 0;
  TRect FBkpLinesRect;
  bool FOffsetNextInline = false;
  Integer FWordsCount = 0;
  bool FEndingBlock = false;

protected:
  ~THtmlBlock() override;
  void AppliquerDefautsDuGenre() override;
};
