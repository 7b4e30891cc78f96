#pragma once
// The geometry of page layout: a block is a rectangle of a page canvas with a line grid (a reference line,
// a line height and a reserve kept free at the bottom) from which printables take the rectangles of lines
// and cells; the column layout of its cells; the grid of copies of a page on one sheet for cutting; and the
// rectangles where page numbers are written at the end of the run. Lengths are target pixels.

#include "impression/imprimante/Printers.h"
#include "impression/options/ImpressionOptions.h"

#include <vector>

inline constexpr TChaineRessource ImpressionBloc_RS_Page{u"Page", u"ImpressionBloc_RS_Page"};

// The columns of a block's cells; offsets are from the block's left edge.
class TColonnesImprimable {
public:
  virtual ~TColonnesImprimable() = default;

  virtual Integer GetNbColonnes() const = 0;
  virtual Integer GetOffsetColonne(Integer ANum) const = 0;
  virtual Integer GetLargeurColonne(Integer ANum) const = 0;
  Integer GetLargeurVisible() const { return FLargeurVisible; }
  virtual void SetLargeurVisible(Integer AValue) { FLargeurVisible = AValue; }

private:
  Integer FLargeurVisible = 0;
};

class TBlocImpression final {
public:
  // One line fills the block; no columns.
  void Reset(TCanvas* ACanvas, const TRect& ARect);
  // Reference line 0 at the top, no reserve.
  void InitPositions();

  TCanvas* Canvas() const { return FCanvas; }
  const TRect& Rect() const { return FRect; }
  Integer GetHauteurCellule() const { return FHauteurCellule; }
  // -1: the height left below the reference line.
  void SetHauteurCellule(Integer AValue);
  // The cell height must be positive.
  Integer GetNbLignesLibres() const;
  Integer GetNumLigneRef() const { return FNumLigneRef; }
  void SetNumLigneRef(Integer AValue) { FNumLigneRef = AValue; }
  Integer GetPosLigneRef() const { return FPosLigneRef; }
  void SetPosLigneRef(Integer AValue) { FPosLigneRef = AValue; }
  Integer GetReserve() const { return FReserve; }
  void SetReserve(Integer AValue) { FReserve = AValue; }
  const TColonnesImprimable* Colonnes() const { return FColonnes; }
  // Not owned; nullptr: the full width.
  void SetColonnes(const TColonnesImprimable* AColonnes) { FColonnes = AColonnes; }

  // ANumeroSuit: the reference line's number moves too.
  void AvancerLigneRef(Integer ADeltaLignes, bool ANumeroSuit);
  // ANbCols -1: up to the block's right edge. A column other than 0, or a count, needs a column layout.
  TRect GetCellulesParNombre(Integer ANumLigne, Integer ANumCol, Integer ANbLignes, Integer ANbCols) const;
  TRect GetLignes(Integer ANumLigne, Integer ANbLignes) const {
    return GetCellulesParNombre(ANumLigne, 0, ANbLignes, -1);
  }
  Integer PremierPixelYLibre() const { return FRect.Top + FPosLigneRef; }

private:
  TCanvas* FCanvas = nullptr;
  TRect FRect;
  TSize FTaille;
  Integer FReserve = 0;
  Integer FHauteurCellule = 0;
  Integer FNumLigneRef = 0;
  Integer FPosLigneRef = 0;
  const TColonnesImprimable* FColonnes = nullptr;
};

class TRepartiteurBloc final {
public:
  TRepartiteurBloc() = delete;

  // Columns × rows for ANbBlocTotal copies of a page; exchanged in landscape; 1 × 1 outside 1 to 64.
  static TSize RepartirBlocs(Integer ANbBlocTotal, TPrinterOrientation AOrientation);
  // The copy counts that fill their grid exactly.
  static const QList<Byte>& NbExactsPourRepartirBlocs();
};

class TReservationRectsNumeroPage final {
public:
  TPoliceImpression& Police() { return FPolice; }
  const TPoliceImpression& Police() const { return FPolice; }
  TAlignment Alignment() const { return FAlignement; }
  TFontStyles GetStyle() const { return FStyle; }
  void SetStyle(TFontStyles AValeur) { FStyle = AValeur; }
  // "%d/%d" with the page count, else "%d".
  bool GetAvecPageTotale() const { return FAvecPageTotale; }
  void SetAvecPageTotale(bool AValeur) { FAvecPageTotale = AValeur; }
  // StrPage and a space before the number.
  bool GetLibellePage() const { return FLibellePage; }
  void SetLibellePage(bool AValeur) { FLibellePage = AValeur; }
  bool GetAvecPageDeDocumentUnique() const { return FAvecPageDeDocumentUnique; }
  void SetAvecPageDeDocumentUnique(bool AValeur) { FAvecPageDeDocumentUnique = AValeur; }
  Integer Count() const { return Integer(FCouples.size()); }

  // Reserves a rectangle for the page, empty until DernierRect sets it.
  void AjouterPage(Integer ANumeroPage) { FCouples.push_back({ANumeroPage, RectParDefaut()}); }
  void Vider() { FCouples.clear(); }
  // The first reserved for the page; RectParDefaut when none.
  TRect GetRectPageNumero(Integer ANumeroPage) const;
  TRect GetDernierRect() const { return FCouples.empty() ? RectParDefaut() : FCouples.back().second; }
  // Nothing without a reservation.
  void SetDernierRect(const TRect& ARect);

  static TRect RectParDefaut() { return {}; }
  static String StrPage() { return ImpressionBloc_RS_Page; }

private:
  TPoliceImpression FPolice{8, 3};
  TAlignment FAlignement = TAlignment::taRightJustify;
  TFontStyles FStyle;
  bool FAvecPageTotale = true;
  bool FLibellePage = true;
  bool FAvecPageDeDocumentUnique = false;
  std::vector<std::pair<Integer, TRect>> FCouples;
};
