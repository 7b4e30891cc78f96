/*
 * Builds a mail record from its parts, copies it with fresh string buffers, and reduces its
 * recipient lists to the addresses.
 */
#include "courrier/mime/Type_CourrierSmtp.h"

#include <algorithm>

namespace {

// A plain QString copy shares the buffer and counts references; building from pointer and length
// allocates new characters.
String Copie(const String& ATexte) { return String(ATexte.constData(), ATexte.size()); }

}  // namespace

TypeCourrierSmtp TypeCourrierSmtp::Create(const String& AIdentifiant, const TypeNomEtAdresseEMail& AExpediteur,
                                          const TypeDestinatairesEMail& ADestinataires, const String& AObjet,
                                          bool AAvecAttachement, const String& ADonnees, const String& AComplErreur) {
  return {AIdentifiant, AExpediteur, ADestinataires, AObjet, AAvecAttachement, ADonnees, AComplErreur};
}

TypeCourrierSmtp TypeCourrierSmtp::Dupliquer() const {
  TypeCourrierSmtp Duplique{Copie(Identifiant), Expediteur.Dupliquer(), {}, Copie(Objet), AvecAttachement,
                            Copie(Donnees),     Copie(ComplErreur)};
  for (std::size_t Genre = 0; Genre < Destinataires.FListes.size(); ++Genre)
    for (const TypeNomEtAdresseEMail& Destinataire : Destinataires.FListes[Genre])
      Duplique.Destinataires.FListes[Genre] << Destinataire.Dupliquer();
  return Duplique;
}

QStringList TypeCourrierSmtp::AdressesDestinataires() const {
  QStringList Adresses;
  bool AvecDestinataire = false;
  for (const TypeNomsEtAdressesEMail& Liste : Destinataires.FListes) {
    // This looks at entries, not addresses: a recipient whose address is empty prevents the
    // exception yet adds nothing, so the result can be an empty list.
    AvecDestinataire = AvecDestinataire || !Liste.isEmpty();
    for (const TypeNomEtAdresseEMail& Destinataire : Liste)
      if (!Destinataire.Adresse.isEmpty()) Adresses << Destinataire.Adresse;
  }
  if (!AvecDestinataire) throw Exception(CourrierSmtp_RS_SansDestinataire);
  // std::unique drops only adjacent equals, so the sort must come first: b, a, B, a becomes B, a,
  // a, b, then B, a, b.
  std::sort(Adresses.begin(), Adresses.end());
  Adresses.erase(std::unique(Adresses.begin(), Adresses.end()), Adresses.end());
  return Adresses;
}
