#pragma once
// The check made before the console sends a mail. Main thread only.

#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource UtilitaireCP_ConnexionSMTP_RS_ACompleter{
    u"Veuillez compléter vos paramètres de connexion au serveur de messagerie.",
    u"UtilitaireCP_ConnexionSMTP_RS_ACompleter"};

class TUtilitaireMailSMTP final {
public:
  TUtilitaireMailSMTP() = delete;

  // True when mails may be sent: they go through the server, or the stored settings are complete; otherwise
  // the administrator is asked to complete them until they are, or until the editor is cancelled (false).
  static bool VerificationParamSMTP();
};
