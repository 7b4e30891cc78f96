#pragma once
// The "Assistance" button of the main window's title panel: a text-only button in the colours of the skin's
// current set. Main thread only.

#include "fenetres/fenetres/TuningEcranPrincipaux2022.h"
#include "graphisme/fondation/I_GestionSkin.h"

inline constexpr TChaineRessource BoutonAssistance_RS_Assistance{u"Assistance", u"BoutonAssistance_RS_Assistance"};
inline const String NomBoutonAssistance = u"BtnAssistanceAdminConnexionSrvEcranPri"_s;

class TBoutonAssistance final : public TBoutonSansImageEcranPrincipaux {
  NORVIK_CLASSE(TBoutonAssistance, TBoutonSansImageEcranPrincipaux);

  // Added on the right of APanelTitre, which owns it. Without AGestionSkin, the neutral set.
  TBoutonAssistance(TZvCustomPanelTitre* APanelTitre, IGestionSkin* AGestionSkin);

protected:
  ~TBoutonAssistance() override = default;
};
