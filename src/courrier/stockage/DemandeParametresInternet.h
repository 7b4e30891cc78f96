#pragma once
// Asks the user for the mail settings, through the editor that the store holds, when they are missing or
// unusable. Main thread only.

#include "courrier/envoi/I_StockageParametresInternet.h"
#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource DemandeParametresInternet_RS_EchecActualisation{
    u"L'actualisation des jetons OAuth pour l'envoi des e-mails a échoué.",
    u"DemandeParametresInternet_RS_EchecActualisation"};

class TDemandeParametresInternet {
public:
  // Stores the settings when the user confirms them: true then. ATraceur may be nil.
  static bool EditerParametres(IStockageParametresInternet* AStockageParametresInternet,
                               bool AMasquerCopieSauvegardeMail, TCustomTraceur* ATraceur);
  // The sending objects of a run from the registered store, after asking the user to complete the settings
  // or to edit them when the token refresh failed; EAbort with the reason when the user cancels.
  static TypeParametresEmail GetParametresEmailAvecDemande();
};
