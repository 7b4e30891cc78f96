#pragma once
// The forms that the number of a support case may take, checked before a support request or a support
// access is sent.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource FormatTicketAssistance_RS_FormatIncorrect_S{
    u"Le format du numéro de ticket est incorrect (exemple : %s-A564 ou #12356 ou 12356).",
    u"FormatTicketAssistance_RS_FormatIncorrect_S"};

// True when ANumTicket, trimmed, is an account number, a hyphen, A, C or G and a number ("123-A45"), a hash
// sign and digits, or digits alone; an empty number is accepted when not AObligatoire. Otherwise AMessage
// shows an example built on ANumeroClient when it is an account number, else on a fixed one.
bool VerifierFormatNumTicket(const String& ANumTicket, const String& ANumeroClient, bool AObligatoire,
                             String& AMessage);
