#pragma once
// What F11 calls: finds the control under a point of the screen and shows one structure spy over it at a
// time, keeping the spy's options from one opening to the next. Main thread only.

#include "dialogues/diagnostics/I_FicheEspionStructureF11.h"

#include "noyau/modele/ObjetInterfacable.h"

#include <QPointer>

class TInstanciateurF11 final : public TImplemente<TObjetInterfacable, IInstanciateurFicheEspionStructureF11> {
  NORVIK_CLASSE(TInstanciateurF11, TObjetInterfacable);

  TInstanciateurF11() : TImplemente(true) {}

  bool AfficherEspion() override;
  // Locates at APoint, then shows the spy modally when a control was found and none is open.
  bool AfficherEspionEn(const TPoint& APoint);
  // The deepest control of the application under APoint, disabled ones included, else the active form;
  // and the control that has the focus.
  void LocaliserControle(const TPoint& APoint);

  TControl* ControleSousCurseur() const { return FControleSousCurseur; }
  TControl* ControleFocus() const { return FControleFocus; }
  const TF11Params& Parametres() const { return FParametres; }
  bool EspionOuvert() const { return FFicheOuverte != nullptr; }
  IFicheEspionStructureF11* FicheOuverte() const { return FFicheOuverte; }

private:
  TF11Params FParametres;
  QPointer<TControl> FControleSousCurseur;
  QPointer<TControl> FControleFocus;
  IFicheEspionStructureF11* FFicheOuverte = nullptr;
};
