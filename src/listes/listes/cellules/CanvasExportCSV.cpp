/*
 * Stands in for a painting canvas and keeps what cells would have drawn. Text and picture calls
 * end in AjouterTexte and EnregistrerImage, where the mode decides whether they join FTextes,
 * enlarge FRect or fill FInfoCell. PrepareNextCellExportCSV must come before each cell, since
 * texts and extent accumulate until it clears them. Results are read afterwards through GetTexte,
 * GetWidth, Graphic and InfoCell.
 */
#include "listes/listes/cellules/CanvasExportCSV.h"

#include "html/ZvHTMLUtils.h"
#include "graphisme/images/ZvPNGImage.h"
#include "vcl/graphiques/Images.h"

#include <algorithm>

TCanvasExportCSV::TCanvasExportCSV(const TFont& AFontReference, Integer ACellPadding, Integer APicPadding,
                                   TModeExport AMode)
    : FCellPadding(ACellPadding), FPicPadding(APicPadding), FModeExport(AMode) {
  // Set before ViderInfos, which copies the measuring font into the canvas's own font.
  FMesure.Font().Assign(AFontReference);
  ViderInfos();
}

void TCanvasExportCSV::PrepareNextCellExportCSV(const TRect& ARect) {
  ViderInfos();
  FCellRect = ARect;
}

void TCanvasExportCSV::ViderInfos() {
  FTextes.clear();
  FGraphic = nullptr;
  FRect = TRect();
  // Drops the style that the previous cell's painting may have left on the canvas.
  Font().Assign(FMesure.Font());
  FMinOffset = 0;
}

TSize TCanvasExportCSV::Mesurer(const String& ATexte) { return FMesure.TextExtent(ATexte); }

TSize TCanvasExportCSV::AjouterTexte(Integer AX, Integer AY, const String& ATexte) {
  const String Texte = ATexte.trimmed();
  if (Texte.isEmpty()) return {0, 0};
  auto Joindre = [this](const String& AAjout) {
    FTextes = FTextes.isEmpty() ? AAjout : FTextes.trimmed() + u' ' + AAjout;
  };
  switch (FModeExport) {
  case TModeExport::meCSV:
  case TModeExport::meInfosCell: Joindre(Texte); return {0, 0};
  case TModeExport::meCalcSize: {
    const TSize Taille = Mesurer(Texte);
    if (Taille.cx > 0) UpdateRect(Rect(AX, AY, AX + Taille.cx, AY + Taille.cy));
    return Taille;
  }
  case TModeExport::meCalcInfoCell: {
    // Once HTML has come in, plain text is encoded to join it and no longer measured.
    if (FEncodeHtml) {
      Joindre(TexteVersHtml(Texte));
      return {0, 0};
    }
    const TSize Taille = Mesurer(Texte);
    if (Taille.cx > 0) UpdateRect(Rect(AX, AY, AX + Taille.cx, AY + Taille.cy));
    Joindre(Texte);
    return Taille;
  }
  }
  return {0, 0};
}

void TCanvasExportCSV::AjouterHtml(const String& AHtml) {
  if (FModeExport != TModeExport::meCalcInfoCell) return;
  FInfoCell.CreateHtmlStd(AHtml);
  // The text gathered so far is encoded once, on the first HTML piece; doing it again would escape
  // the markup already added.
  if (!FEncodeHtml) {
    FEncodeHtml = true;
    FTextes = TexteVersHtml(FTextes);
  }
  FTextes = FTextes + u' ' + AHtml;
}

void TCanvasExportCSV::UpdateRect(const TRect& ARect) {
  if (FRect.IsEmpty()) {
    FRect = ARect;
    FMinOffset = ARect.Left;
    return;
  }
  // The height of a "0" serves as the gap between overlapping pieces, which are counted side by
  // side: widths 50 and 40 with a height of 15 give 105. Heights add up less their overlap: 20 and
  // 20 sharing 10 give 30.
  const Integer G = Mesurer(u"0"_s).cy;
  const TRect Inter = Rect(std::max(ARect.Left, FRect.Left), std::max(ARect.Top, FRect.Top),
                           std::min(ARect.Right, FRect.Right), std::min(ARect.Bottom, FRect.Bottom));
  if (!Inter.IsEmpty()) {
    FRect.SetWidth(FRect.Width() + ARect.Width() + G);
    FRect.SetHeight(FRect.Height() + ARect.Height() - Inter.Height());
  } else {
    // Pieces that do not overlap take their bounding box. Only the size goes into FRect; the
    // leftmost edge is kept in FMinOffset, from which GetWidth counts.
    const TRect Union = Rect(std::min(ARect.Left, FRect.Left), std::min(ARect.Top, FRect.Top),
                             std::max(ARect.Right, FRect.Right), std::max(ARect.Bottom, FRect.Bottom));
    FRect.SetWidth(Union.Width());
    FRect.SetHeight(Union.Height());
  }
  FMinOffset = std::min(FMinOffset, ARect.Left);
}

String TCanvasExportCSV::GetTexte() const {
  if (FModeExport == TModeExport::meCalcInfoCell && FEncodeHtml) return MarquerHtmlNorvik(FTextes, FRect.Width());
  return FTextes;
}

void TCanvasExportCSV::Draw(Integer AX, Integer AY, const TGraphic& AGraphique) {
  EnregistrerImage(Rect(AX, AY, AX + AGraphique.Width() + FPicPadding, AY + AGraphique.Height()), AGraphique);
}

void TCanvasExportCSV::StretchDraw(const TRect& ARect, const TGraphic& AGraphique) {
  EnregistrerImage(ARect, AGraphique);
}

void TCanvasExportCSV::EnregistrerImage(const TRect& ARect, const TGraphic& AGraphique) {
  FGraphic = &AGraphique;
  if (FModeExport != TModeExport::meCalcSize && FModeExport != TModeExport::meCalcInfoCell) return;
  UpdateRect(ARect);
  const auto* const Png = dynamic_cast<const TZvPngImage*>(&AGraphique);
  if (Png == nullptr) return;
  // A picture met before any text goes to the left of the cell, one met after text to the right.
  FInfoCell.AddElementsToCell(
      {TElementInfo::CreatePng(Png->GetNomRessource(), String(), TVerticalAlignment::taVerticalCenter)},
      FTextes.isEmpty() ? TAlignment::taLeftJustify : TAlignment::taRightJustify);
}
