#pragma once
// The layout and painting of tables and their captions. The columns and cells of one table are its own
// TTableManager's; this part places the table among the blocks, with the steps it shares with them. The document
// hands it each table and caption by its drawing routine.

#include "html/MiseEnPageBlocs.h"

class TMiseEnPageTables {
public:
  explicit TMiseEnPageTables(TEtatDocumentHtml& ADocument) : FDocument(ADocument) {}
  TMiseEnPageTables(const TMiseEnPageTables&) = delete;
  TMiseEnPageTables& operator=(const TMiseEnPageTables&) = delete;

  // A paint measures again first when the table's area changed since its last measure.
  bool DrawTable(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawCaption(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);

private:
  TEtatDocumentHtml& FDocument;
  TMiseEnPageBlocs FBlocs{FDocument};
};
