#pragma once
// The hint window of the whole application: plain text, or rich text marked "<norvikhtml!>" (optionally
// followed by its width at 96 DPI in square brackets, 450 by default), drawn once into a picture kept while
// the text stays the same. A hint never takes more than 3/4 of the work area's width nor its height: red
// bands and arrows show what was cut. THintManager makes it the window of every hint. Main thread only.

#include "html/ZvDrawHTML.h"

#include "vcl/controles/Bulles.h"

#include <QImage>

#include "plateforme/Possession.h"

// Where the next hint's top-left corner goes (screen coordinates); the window frees it after use.
class TZvHintData final {
public:
  explicit TZvHintData(TPoint APoint) : FCursorPos(APoint) {}
  TPoint FCursorPos;
};

class TZvHintCommun : public THintWindow {
  NORVIK_CLASSE(TZvHintCommun, THintWindow);

  explicit TZvHintCommun(TComponent* AOwner);

  // Empty without an active form.
  TRect CalcHintRect(Integer AMaxWidth, const String& AHint, void* AData) override;
  // AData, when given, is a TZvHintData; else the rectangle's corner is the point. The window is kept in the
  // work area of the point's screen: above the point when it would pass the bottom, left of it when it
  // would pass the right edge.
  void ActivateHintData(const TRect& ARect, const String& AHint, void* AData) override;

  const QImage& Image() const { return FImage; }
  bool GetLargeurCoupee() const { return FLargeurCoupee; }
  bool GetHauteurCoupee() const { return FHauteurCoupee; }

protected:
  void Paint() override;

private:
  // The content rectangle brought into the work area; the cuts noted.
  void Limiter(TRect& AContenu, const TRect& AZone);
  void DessinerCoupures();

  TPossede<THtmlDocument> FDocument;
  QImage FImage;
  TRect FContenu;
  Integer FMargeH = 0;
  Integer FMargeV = 0;
  bool FLargeurCoupee = false;
  bool FHauteurCoupee = false;
};

// Owns the application's hint manager and gives it the window of the library for every hint.
class THintManager final {
public:
  THintManager();

private:
  TGestionnaireBulles FBulles;
};
