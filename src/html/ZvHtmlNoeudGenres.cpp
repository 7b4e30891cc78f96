// The base node's methods that create or recognise its kinds: blocks and inlines derive from it, so these
// are defined apart from it, above them.

#include "html/EtatDocumentHtml.h"
#include "html/ZvHtmlBlock.h"
#include "html/ZvHtmlInLine.h"

// CanAddChild is asked before the allocation, so a refusal raises with nothing to free. Attacher
// then gives the new node its parent, depth and defaults, and the caller gets a node already in
// the tree.
THtmlInLine* THtmlContent::AddInlineChild(TypeHtmlInLine AKind) {
  if (!CanAddChild()) throw Exception(ZvDrawHTML_RS_ErrorNoeudInterdit);
  auto* Enfant = new THtmlInLine(AKind);
  Attacher(Enfant);
  return Enfant;
}

// Climbs from the parent to the root. A value is taken only while the node's own is still neutral
// (0, empty, clNone or an Inherit value), so the nearest ancestor that sets it wins. The size
// delta adds up instead: inside a hiSub within a hiSup, with every delta at 0, the node ends at
// -2, and a second call would lower it again.
void THtmlContent::InheritStyles() {
  FRelativeHCHeight = nullptr;
  FCumulDeltaFtSize = false;
  FPreStyle = false;
  for (THtmlContent* Ancetre = FParent; Ancetre != nullptr; Ancetre = Ancetre->FParent) {
    if (FftSize == 0 && Ancetre->FftSize > 0) {
      FftSize = Ancetre->FftSize;
      FFtUnit = Ancetre->FFtUnit;
    }
    if (FDeltaFtSize == 0) FDeltaFtSize = Ancetre->FDeltaFtSize;
    if (FFontWeight == TypeFontWeight::fwInherit && Ancetre->FftStyles.Contient(TFontStyle::fsBold))
      FftStyles.Include(TFontStyle::fsBold);
    if (FFontStyle == TypeFontStyle::ftsInherit && Ancetre->FftStyles.Contient(TFontStyle::fsItalic))
      FftStyles.Include(TFontStyle::fsItalic);
    // The product keeps only underline and strike-out from the ancestor; its bold and italic go
    // through the two tests above.
    if (FTextDeco.Contient(TypeTextDecoration::tdInherit))
      FftStyles = FftStyles + Ancetre->FftStyles * TFontStyles{TFontStyle::fsUnderline, TFontStyle::fsStrikeOut};
    if (FOlAttribute == TypeOlAttribute::Numeric) FOlAttribute = Ancetre->FOlAttribute;
    if (FftName.isEmpty()) FftName = Ancetre->FftName;
    if (InheritsFontColor() && FColors[TypeFontColorStyle::fcsFont] == clNone)
      FColors[TypeFontColorStyle::fcsFont] = Ancetre->FColors[TypeFontColorStyle::fcsFont];
    if (FShadowText == TypeOnOffNot::NotDefined) {
      FShadowText = Ancetre->FShadowText;
      if (FShadowText == TypeOnOffNot::SetOn) {
        FShadowSize = Ancetre->FShadowSize;
        FShadowClr = Ancetre->FShadowClr;
      }
    }
    if (!FOverrideFtSize) FOverrideFtSize = Ancetre->FOverrideFtSize;
    if (!Ancetre->EstBloc()) {
      const TypeHtmlInLine Genre = static_cast<THtmlInLine*>(Ancetre)->FKind;
      if (Genre == TypeHtmlInLine::hiSub || Genre == TypeHtmlInLine::hiSup) {
        --FDeltaFtSize;
        FCumulDeltaFtSize = true;
      } else if (Genre == TypeHtmlInLine::hiPre) {
        FPreStyle = true;
      }
    } else if (static_cast<THtmlBlock*>(Ancetre)->FKind == TypeHtmlBlock::hbTh) {
      FftStyles.Include(TFontStyle::fsBold);
    }
    if (FOverflowAttribute == TypeOverflowAttribute::oaInherit) FOverflowAttribute = Ancetre->FOverflowAttribute;
    if (FTxtOverflowAttribute == TypeTxtOverflowAttr::toaInherit)
      FTxtOverflowAttribute = Ancetre->FTxtOverflowAttribute;
    if (FWhiteSpace == TypeWhiteSpace::whsInherit) FWhiteSpace = Ancetre->FWhiteSpace;
    // A percentage height needs a reference: the nearest ancestor with a height. A table without
    // one, met first, cancels the percentage, which also ends this search.
    if (FHeightPerCent > 0 && FRelativeHCHeight == nullptr) {
      if (Ancetre->FHeight > 0)
        FRelativeHCHeight = Ancetre;
      else if (Ancetre->EstBloc() && static_cast<THtmlBlock*>(Ancetre)->FKind == TypeHtmlBlock::hbTable)
        FHeightPerCent = 0;
    }
  }
  if (FRelativeHCHeight == nullptr) FHeightPerCent = 0;
}

// The search starts at the parent, so a block never returns itself. A found ancestor is cached;
// the fallback to the document's root is not, so a later call searches again.
THtmlBlock* THtmlContent::ParentBlock() const {
  if (FParentBlock != nullptr) return FParentBlock;
  for (THtmlContent* Ancetre = FParent; Ancetre != nullptr; Ancetre = Ancetre->FParent)
    if (Ancetre->EstBloc()) return FParentBlock = static_cast<THtmlBlock*>(Ancetre);
  return FEtat != nullptr ? static_cast<THtmlBlock*>(&FEtat->Racine()) : nullptr;
}

bool THtmlContent::TestBlockType(const THtmlContent* AHC, TypeHtmlsBlock ATypes) {
  // EstBloc must come before the cast, since FKind is read from the derived type. A null node
  // answers false.
  return AHC != nullptr && AHC->EstBloc() && ATypes.Contient(static_cast<const THtmlBlock*>(AHC)->FKind);
}

bool THtmlContent::TestInLineType(const THtmlContent* AHC, TypeHtmlsInLine ATypes) {
  return AHC != nullptr && !AHC->EstBloc() && ATypes.Contient(static_cast<const THtmlInLine*>(AHC)->FKind);
}

// The node itself counts, so a hiA passed in returns itself.
THtmlContent* THtmlContent::GetAHrefParent(THtmlContent* AHC) {
  for (THtmlContent* Noeud = AHC; Noeud != nullptr && !Noeud->EstBloc(); Noeud = Noeud->Parent())
    if (static_cast<THtmlInLine*>(Noeud)->FKind == TypeHtmlInLine::hiA) return Noeud;
  return nullptr;
}
