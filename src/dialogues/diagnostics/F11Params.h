#pragma once
// The structure spy's options, kept in memory from one opening to the next during a run.

#include "vcl/controles/I_InfoDebug.h"

#include "dialogues/diagnostics/EspionCadreControle.h"

struct TF11Params {
  TypeEnsembleDebugGenerique InfosDebug{TypeDebugGenerique::dgErreur, TypeDebugGenerique::dgRecommande,
                                        TypeDebugGenerique::dgInfos};
  bool Efficience = true;
  bool Images = true;
  bool AfficherInvisibles = true;
  TypeModeSurimpression ModeSurimpression = TypeModeSurimpression::msEnfants;

  bool operator==(const TF11Params&) const = default;
};
