/*
 * Turns each HTML mail into a complete SMTP text under one sender and one date, emptying the
 * source mails on the way. The sender is worked out once, before the loop, from the account and
 * the method's substitute.
 */
#include "courrier/envoi/ImplConvertisseurEMail.h"

#include "plateforme/Format.h"

TConvertisseurEMail::TConvertisseurEMail(const TypeParametresSmtp& AParametres)
    : TImplemente(true), FParametres(AParametres) {}

TypeCourriersSmtp TConvertisseurEMail::Convertir(const TListeCourriersHtml& ACourriers,
                                                 const TypeNomEtAdresseEMail& AExpediteurSubstitut,
                                                 bool /*AInhiberCopieCourrier*/) {
  TypeInfoExpediteurSmtp Compte = FParametres.GetInfoExpediteur();
  if (!AExpediteurSubstitut.Adresse.isEmpty()) {
    // Must precede the replacement of NomEtAdresse below: replies still go to the account's own
    // address.
    Compte.AdresseReponse = Compte.NomEtAdresse.Adresse;
    String Nom = Compte.NomEtAdresse.Nom;
    // Without both names the account's name stays as it is, even empty.
    if (!AExpediteurSubstitut.Nom.isEmpty() && !Nom.isEmpty())
      Nom = Format(ConvertisseurEMail_RS_NomVia, {Nom, AExpediteurSubstitut.Nom});
    Compte.NomEtAdresse = TypeNomEtAdresseEMail(Nom, AExpediteurSubstitut.Adresse);
  }
  // One date for the whole batch.
  const String Date = TCourrierHtml::GetDateRfc822();
  TypeCourriersSmtp Resultat;
  Resultat.reserve(qsizetype(ACourriers.size()));
  for (const TPossede<TCourrierHtml>& Courrier : ACourriers) {
    Courrier->Finaliser(Date);
    const String Texte = Courrier->EntetesEtContenu(Compte);
    Resultat.append(TypeCourrierSmtp::Create(Courrier->Identifiant(), Compte.NomEtAdresse, Courrier->Destinataires(),
                                             Courrier->Objet(), Courrier->AvecAttachement(), Texte, String()));
    // Last, once the text has been built from the sections; this keeps the sections of converted
    // mails from piling up in memory.
    Courrier->Vider();
  }
  return Resultat;
}

IRef<IConvertisseurEMail> TInstanciateurConvertisseurStandard::CreerConvertisseur(
    const TypeParametresSmtp& AParametres) {
  return Creer<TConvertisseurEMail>(AParametres);
}
