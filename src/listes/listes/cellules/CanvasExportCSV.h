#pragma once
// A canvas that paints nothing: while a list exports, measures or describes its cells, their painting goes
// here and leaves the texts, the extent and the pictures that it would have drawn. Painting code knows it
// by HandleAllocated being false. One canvas per operation, reused cell after cell. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"
#include "vcl/graphiques/CanvasQt.h"

class TGraphic;

// What the canvas collects: the texts, the extent, a cell record, the texts and the last picture.
enum class TModeExport : Byte { meCSV, meCalcSize, meCalcInfoCell, meInfosCell };

class TCanvasExportCSV final : public TCanvas {
public:
  // AFontReference is the painting canvas's font, with which every text is measured; the paddings are the
  // grid's space inside cells and after pictures.
  TCanvasExportCSV(const TFont& AFontReference, Integer ACellPadding, Integer APicPadding, TModeExport AMode);

  bool HandleAllocated() const override { return false; }
  void TextOut(Integer AX, Integer AY, const String& ATexte) override { AjouterTexte(AX, AY, ATexte); }
  void TextRect(const TRect& ARect, Integer, Integer, const String& ATexte) override {
    AjouterTexte(ARect.Left, ARect.Top, ATexte);
  }
  // With the font of creation, whatever style a cell set on this canvas.
  TSize TextExtent(const String& ATexte) override { return Mesurer(ATexte); }

  // Before each cell.
  void PrepareNextCellExportCSV(const TRect& ARect);
  void ViderInfos();
  // The text's measured size, or (0, 0) when nothing was measured.
  TSize AjouterTexte(Integer AX, Integer AY, const String& ATexte);
  void AjouterHtml(const String& AHtml);
  // A picture drawn at (AX, AY) at its size, or stretched over ARect. Painting code that knows it exports
  // calls them on this canvas itself: the base canvas's own draw nothing here.
  void Draw(Integer AX, Integer AY, const TGraphic& AGraphique);
  void StretchDraw(const TRect& ARect, const TGraphic& AGraphique);
  void UpdateRect(const TRect& ARect);
  // The width needed from the cell's left edge.
  Integer GetWidth() const { return FRect.Width() + FMinOffset - FCellRect.Left; }
  String GetTexte() const;

  const TGraphic* Graphic() const { return FGraphic; }
  const TypeInfosCell& InfoCell() const { return FInfoCell; }
  TModeExport ModeExport() const { return FModeExport; }
  Integer CellPadding() const { return FCellPadding; }
  Integer PicPadding() const { return FPicPadding; }

protected:
  TRect RectPeripherique() const override { return TRect(); }
  QPainter* PeintreBrut() override { return nullptr; }

private:
  TSize Mesurer(const String& ATexte);
  void EnregistrerImage(const TRect& ARect, const TGraphic& AGraphique);

  String FTextes;
  const TGraphic* FGraphic = nullptr;
  // Measures with the font of creation, whatever style a cell set on this canvas.
  TCanvasQt FMesure;
  TRect FRect;
  Integer FMinOffset = 0;
  TRect FCellRect;
  bool FEncodeHtml = false;
  Integer FCellPadding;
  Integer FPicPadding;
  TModeExport FModeExport;
  TypeInfosCell FInfoCell;
};
