/*
 * Checks the standard conversion of HTML mails into SMTP mails, made of the recipients, the sender
 * and the full text with its headers. Helpers build an account and a list of two mails, run the
 * conversion and pick a header out of the resulting text. One test follows the order and content
 * of a batch; the other goes through the ways in which a substitute sender combines with the
 * account's name and reply address.
 */
#include "courrier/envoi/ImplConvertisseurEMail.h"

#include <gtest/gtest.h>

namespace {

using enum TypeGenreDestinataireEMail;

// An empty reply address means that the account sets none.
TypeParametresSmtp ParametresDuCompte(const String& ANom, const String& AAdresseReponse = String()) {
  TypeInfoExpediteurSmtp Compte;
  Compte.NomEtAdresse = {ANom, u"compte@exemple.fr"_s};
  Compte.AdresseReponse = AAdresseReponse;
  TypeParametresSmtp Parametres;
  Parametres.ComptesExpediteur.AjouterInfoExpediteur(Compte);
  return Parametres;
}

// Two mails: the first with a copy and a blind copy, the second with an attachment.
TListeCourriersHtml DeuxCourriers() {
  TListeCourriersHtml Courriers;
  for (int I = 0; I < 2; ++I) {
    TPossede<TCourrierHtml> Courrier(new TCourrierHtml(u"F"_s + String::number(I)));
    Courrier->SetIdentifiant(u"id"_s + String::number(I) + u"@exemple.fr"_s);
    Courrier->SetObjet(u"Objet "_s + String::number(I));
    Courrier->AjouterDestinataireDeGenre({String(), u"a@exemple.fr"_s}, gdeDirect);
    Courrier->SetContenuHtml(u"<html><body>Bonjour</body></html>"_s);
    // The mail now belongs to the list and Courrier is empty, so the additions below go through
    // Courriers.
    Courriers.push_back(std::move(Courrier));
  }
  Courriers[0]->AjouterDestinataireDeGenre({String(), u"copie@exemple.fr"_s}, gdeEnCopie);
  Courriers[0]->AjouterDestinataireDeGenre({String(), u"cachee@exemple.fr"_s}, gdeEnCopieCachee);
  Courriers[1]->AjouterPieceJointe(TBytes("abc"), u"a.txt"_s);
  return Courriers;
}

// Conversion empties the mails of their sections, so a list serves once. The default argument is
// built anew at each call, giving every case fresh mails.
TypeCourriersSmtp Convertir(const TypeParametresSmtp& AParametres, const TypeNomEtAdresseEMail& ASubstitut,
                            const TListeCourriersHtml& ACourriers = DeuxCourriers()) {
  const IRef<IInstanciateurConvertisseurEMail> Instanciateur = Creer<TInstanciateurConvertisseurStandard>();
  return Instanciateur->CreerConvertisseur(AParametres)->Convertir(ACourriers, ASubstitut, false);
}

// The value of a header of a mail's text.
String Entete(const TypeCourrierSmtp& ACourrier, const String& ANom) {
  // Takes the first line that begins with the name, a colon and a blank, and skips those two
  // characters: for From the value starts at 4 + 2 = 6. A folded header gives its first line only,
  // and a missing one an empty text.
  for (const String& Ligne : ACourrier.Donnees.split(u"\r\n"_s))
    if (Ligne.startsWith(ANom + u": "_s)) return Ligne.mid(ANom.size() + 2);
  return String();
}

TEST(ConvertisseurEMail, UnCourrierSmtpParCourrierDansLOrdre) {
  // Kept in a variable, unlike the default argument, so that the mails can be inspected after the
  // conversion.
  const TListeCourriersHtml Courriers = DeuxCourriers();
  const TypeCourriersSmtp Resultat = Convertir(ParametresDuCompte(u"Compte"_s), {}, Courriers);
  ASSERT_EQ(Resultat.size(), 2);
  EXPECT_EQ(Resultat[0].Identifiant, u"id0@exemple.fr"_s);
  EXPECT_EQ(Resultat[1].Objet, u"Objet 1"_s);
  EXPECT_FALSE(Resultat[0].AvecAttachement);
  EXPECT_TRUE(Resultat[1].AvecAttachement);
  // Blind copies stay in the recipient list, as the sending needs them.
  EXPECT_EQ(Resultat[0].Destinataires[gdeEnCopieCachee].at(0).Adresse, u"cachee@exemple.fr"_s);
  EXPECT_EQ(Resultat[0].Expediteur.Adresse, u"compte@exemple.fr"_s);
  EXPECT_EQ(Entete(Resultat[0], u"From"_s), u"\"Compte\" <compte@exemple.fr>"_s);
  EXPECT_TRUE(Resultat[0].ComplErreur.isEmpty());
  // One date for the whole batch.
  EXPECT_FALSE(Entete(Resultat[0], u"Date"_s).isEmpty());
  EXPECT_EQ(Entete(Resultat[0], u"Date"_s), Entete(Resultat[1], u"Date"_s));
  // The sections are gone once converted; the mails stay the batch's.
  for (const TPossede<TCourrierHtml>& Courrier : Courriers)
    EXPECT_EQ(Courrier->NombreSections(), 0);
}

TEST(ConvertisseurEMail, ExpediteurSubstitut) {
  struct TCas {
    const char* Nom;
    String NomCompte;
    TypeNomEtAdresseEMail Substitut;
    TypeNomEtAdresseEMail ExpediteurAttendu;
    String ReponseAttendue;
  };
  // A substitute replaces the address in From, and Reply-To then carries the account's own address
  // instead of its configured reply address. The account's name is kept, with "via" added when
  // both have one; an account without a name leaves the sender nameless, even if the substitute
  // has one.
  const TCas Cas[] = {
      {"sans substitut", u"Compte"_s, {}, {u"Compte"_s, u"compte@exemple.fr"_s}, u"reponse@exemple.fr"_s},
      {"substitut sans nom",
       u"Compte"_s,
       {String(), u"sub@exemple.fr"_s},
       {u"Compte"_s, u"sub@exemple.fr"_s},
       u"compte@exemple.fr"_s},
      {"compte sans nom",
       String(),
       {u"Serveur"_s, u"sub@exemple.fr"_s},
       {String(), u"sub@exemple.fr"_s},
       u"compte@exemple.fr"_s},
      {"deux noms",
       u"Compte"_s,
       {u"Serveur"_s, u"sub@exemple.fr"_s},
       {u"Compte via Serveur"_s, u"sub@exemple.fr"_s},
       u"compte@exemple.fr"_s},
  };
  for (const TCas& LCas : Cas) {
    // The account has a reply address in each case, so the expected Reply-To shows whether the
    // substitute displaced it.
    const TypeCourriersSmtp Resultat =
        Convertir(ParametresDuCompte(LCas.NomCompte, u"reponse@exemple.fr"_s), LCas.Substitut);
    EXPECT_EQ(Resultat[0].Expediteur.Nom, LCas.ExpediteurAttendu.Nom) << LCas.Nom;
    EXPECT_EQ(Resultat[0].Expediteur.Adresse, LCas.ExpediteurAttendu.Adresse) << LCas.Nom;
    // The header is compared with the formatted pair, which also covers the sender without a name.
    EXPECT_EQ(Entete(Resultat[0], u"From"_s), FormaterNomEtAdresse(LCas.ExpediteurAttendu)) << LCas.Nom;
    EXPECT_EQ(Entete(Resultat[0], u"Reply-To"_s), LCas.ReponseAttendue) << LCas.Nom;
  }
}

}  // namespace
