#pragma once
// The text of an HTML document as the viewer extracts it: the runs selected between two points (whole runs
// only, as the layout placed them), the selection as lines of text and as tinted bands, and the plain-text
// rendering of the whole tree with box-drawing characters. They only read the last layout.

#include "html/ZvDrawHTML.h"

#include <vector>

// One piece of text that the document drew in one rectangle, in document coordinates.
struct TRectTextInfo {
  String FTxtInfo;
  TRect FTxtRect;
};
// Kept sorted by top, then by left.
using TListTxtInfo = std::vector<TRectTextInfo>;

void TrierSelection(TListTxtInfo& AListe);

// The runs between APoint1 and APoint2, whichever is higher, in a band ALargeur wide: the runs of the first
// line from the upper point on, of the last line up to the lower point and every run between them; on one
// line, the runs that overlap the span between the points. Blank and rotated runs are never taken.
void CalculerSelectionHtml(const THtmlDocument& ADocument, const TPoint& APoint1, const TPoint& APoint2,
                           Integer ALargeur, TListTxtInfo& AListe);
// The runs in order, CR LF between two runs whose tops differ, nothing between runs of one line.
String TexteSelectionHtml(const TListTxtInfo& AListe);
// One band per line of the selection, from its first run to its last, grown by one pixel on each side.
std::vector<TRect> BandesSelectionHtml(const TListTxtInfo& AListe);
// The tree as plain text: boxes around tables and fieldsets, "● " before list items, "│ " after cells, the
// document parsed first when it has no nodes.
String TexteBrutHtml(THtmlDocument& ADocument);
