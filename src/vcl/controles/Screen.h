#pragma once
// The screen as the VCL shows it: pixels per inch, work areas, the cursor of the whole application and
// the list of forms in creation order. One per process (Screen()), main thread only.

#include "vcl/controles/Controls.h"

#include <QCursor>

#include <map>
#include <vector>

class TCustomForm;

class TScreen final {
public:
  // The primary screen's logical PPI, or the value set for tests.
  Integer GetPixelsPerInch() const;
  // 0 goes back to the screen's value.
  void SetPixelsPerInchEssai(Integer APixelsPerInch) { FPixelsPerInchEssai = APixelsPerInch; }

  // The primary screen's area without panels and docks; the work area of the screen that holds APoint.
  TRect WorkAreaRect() const;
  TRect WorkAreaRect(const TPoint& APoint) const;
  TRect DesktopRect() const;

  // crDefault lets each control show its own.
  TCursor GetCursor() const { return FCursor; }
  void SetCursor(TCursor ACursor);
  // The program's own cursors, under positive numbers; a number without one gives the arrow.
  QCursor GetCursors(TCursor ANumero) const;
  void SetCursors(TCursor ANumero, const QCursor& ACurseur);
  bool CursorDefini(TCursor ANumero) const { return FCursors.contains(ANumero); }

  Integer CustomFormCount() const { return Integer(FForms.size()); }
  TCustomForm* CustomForms(Integer AIndex) const { return FForms.at(AIndex).Fiche; }
  // The form of the active window; nullptr when the application has none.
  TCustomForm* ActiveCustomForm() const;
  // The windowed control that has the focus, or holds the widget that has it (the open list of a combo
  // box); nullptr when none has.
  TWinControl* ActiveControl() const;

private:
  friend class TCustomForm;

  // A form with its window, which the active window is compared with.
  struct TFicheListee {
    TCustomForm* Fiche;
    const QWidget* Fenetre;
  };
  std::vector<TFicheListee> FForms;
  Integer FPixelsPerInchEssai = 0;
  TCursor FCursor = crDefault;
  std::map<TCursor, QCursor> FCursors;
};

TScreen& Screen();
