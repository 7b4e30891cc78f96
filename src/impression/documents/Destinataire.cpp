/*
 * Default answers for recipients: the base class refuses no output kind, and a phone number is
 * valid when TypeTelephone accepts its two parts.
 */
#include "impression/documents/Destinataire.h"

#include "impression/documents/Type_RefusDestinataire.h"
#include "noyau/types/TypeTelephone.h"

bool TDestinataire::EstDestinataireRefuse(TypeCibleRapport, std::vector<TypeRefusDestinataire>& ARaisonsRefus) {
  ARaisonsRefus.clear();
  return false;
}

bool TDestinataire::EstNumeroDeTelephoneValide(const String& ATelIndicatif, const String& ATelNumero) {
  return TypeTelephone(ATelIndicatif, ATelNumero).EstNumeroValide();
}
