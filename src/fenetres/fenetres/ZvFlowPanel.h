#pragma once
// The library's flow panel: the VCL's, skinned. Main thread only.

#include "fenetres/fenetres/ZvPanneauHabille.h"

class TZvCustomFlowPanel : public TPanneauHabille<TCustomFlowPanel> {
  NORVIK_CLASSE(TZvCustomFlowPanel, TCustomFlowPanel);
  using TPanneauHabille::TPanneauHabille;

protected:
  ~TZvCustomFlowPanel() override = default;
};

using TZvFlowPanel = TZvCustomFlowPanel;
