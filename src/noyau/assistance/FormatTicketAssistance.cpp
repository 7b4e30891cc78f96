/*
 * Tries a support case number against three accepted forms and, when none fits, builds a message
 * with an example. The example's prefix is the caller's customer number if that is 1 to 19 digits,
 * otherwise a fixed default.
 */
#include "noyau/assistance/FormatTicketAssistance.h"

#include "plateforme/Format.h"

#include <QRegularExpression>

namespace {

// "[A|C|G]" also admits "|": the support tracking has always accepted it.
const QRegularExpression FormeCompte(u"^[1-9][0-9]{0,18}[\\-][A|C|G][1-9][0-9]{0,18}$"_s);
const QRegularExpression FormeDiese(u"^#\\d+$"_s);
const QRegularExpression FormeChiffres(u"^\\d+$"_s);
const QRegularExpression FormeNumeroClient(u"^[0-9]{1,19}$"_s);
const QRegularExpression ZerosDeTete(u"^0*"_s);

const String PrefixeExempleParDefaut = u"16335"_s;

}  // namespace

bool VerifierFormatNumTicket(const String& ANumTicket, const String& ANumeroClient, bool AObligatoire,
                             String& AMessage) {
  AMessage.clear();
  const String Ticket = ANumTicket.trimmed();
  // A required number left empty goes on, matches no form and gets the message.
  if (!AObligatoire && Ticket.isEmpty()) return true;
  for (const QRegularExpression* Forme : {&FormeCompte, &FormeDiese, &FormeChiffres})
    if (Forme->match(Ticket).hasMatch()) return true;
  const String NumeroClient = ANumeroClient.trimmed();
  String Prefixe = PrefixeExempleParDefaut;
  // Leading zeros are dropped, as an account number starts with 1 to 9: "00123" shows 123-A564.
  if (FormeNumeroClient.match(NumeroClient).hasMatch()) Prefixe = String(NumeroClient).remove(ZerosDeTete);
  AMessage = Format(FormatTicketAssistance_RS_FormatIncorrect_S, {Prefixe});
  return false;
}
