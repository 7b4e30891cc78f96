/*
 * Checks which addresses count as the maker's, which senders get a protection, and what a
 * protection does with recipients outside those domains. Courriers builds the mails of a run from
 * lists of recipients, and the helper Autoriser lends them to a protection for the time of one
 * call. The standard protection is observed by its answer alone, while a derived one overrides the
 * confirmation step to note the addresses it receives.
 */
#include "courrier/envoi/ImplProtectionEnvoi.h"

#include <gtest/gtest.h>

namespace {

using enum TypeGenreDestinataireEMail;

// Notes what it is asked to confirm, and answers yes.
class TProtectionNotant final : public TProtectionEnvoi {
  NORVIK_CLASSE(TProtectionNotant, TProtectionEnvoi);

  TProtectionNotant() : TProtectionEnvoi(false) {}

  // One list per confirmation, so the size is also the number of questions.
  QList<QStringList> Demandes;

protected:
  bool ConfirmerEnvoiHorsDomaines(const QStringList& AAdresses) override {
    Demandes.append(AAdresses);
    return true;
  }
};

struct TDestinataire {
  TypeGenreDestinataireEMail Genre;
  TypeNomEtAdresseEMail NomEtAdresse;
};

// One mail per list of recipients.
TListeCourriersHtml Courriers(const QList<QList<TDestinataire>>& ADestinataires) {
  TListeCourriersHtml Resultat;
  for (const QList<TDestinataire>& Destinataires : ADestinataires) {
    TPossede<TCourrierHtml> Courrier(new TCourrierHtml(u"F"_s));
    for (const TDestinataire& Destinataire : Destinataires)
      Courrier->AjouterDestinataireDeGenre(Destinataire.NomEtAdresse, Destinataire.Genre);
    // Ownership passes to the list, which is why a new mail is created at each turn of the loop.
    Resultat.push_back(std::move(Courrier));
  }
  return Resultat;
}

bool Autoriser(IProtectionEnvoi& AProtection, const TListeCourriersHtml& ACourriers) {
  AProtection.SetCourriers(&ACourriers);
  const bool Resultat = AProtection.Autoriser();
  // Callers pass a temporary list that dies at the end of their statement, so the protection must
  // not keep its address.
  AProtection.SetCourriers(nullptr);
  return Resultat;
}

TypeParametresSmtp ParametresDe(const String& AAdresse) {
  TypeInfoExpediteurSmtp Compte;
  Compte.NomEtAdresse = {u"Moi"_s, AAdresse};
  TypeParametresSmtp Parametres;
  Parametres.ComptesExpediteur.AjouterInfoExpediteur(Compte);
  return Parametres;
}

// The domain is the address's, whatever its case; a look-alike domain or a display name does not pass.
TEST(ProtectionEnvoi, DomaineDeLAdresse) {
  // The whole domain is compared: "norvik.frx" and the subdomain "sous.norvik.fr" both fail, and
  // "@norvik.fr" fails for want of a name before the "@".
  const struct {
    String Adresse;
    bool Attendu;
  } Cas[] = {
      {u"a@norvik.fr"_s, true},
      {u"a@Norvik.FR"_s, true},
      {u"a@norvik-education.fr"_s, true},
      {u"a@norvik.fr.pirate.com"_s, false},
      {u"a@norvik.frx"_s, false},
      {u"a@sous.norvik.fr"_s, false},
      {u"norvik.fr"_s, false},
      {u"@norvik.fr"_s, false},
      {u"a@exemple.fr"_s, false},
  };
  for (const auto& LCas : Cas)
    EXPECT_EQ(TProtectionEnvoi::EstAdresseDomainesNorvik(LCas.Adresse), LCas.Attendu) << LCas.Adresse.toStdString();
}

TEST(ProtectionEnvoi, ProtectionSelonLExpediteur) {
  const IRef<IInstanciateurProtectionEnvoi> Instanciateur = Creer<TInstanciateurProtectionEnvoi>();
  EXPECT_FALSE(Instanciateur->CreerProtectionEnvoi(ParametresDe(u"moi@exemple.fr"_s)));
  // The address field holds an outside address followed by an inside one in angle brackets; that
  // is not enough to get a protection.
  EXPECT_FALSE(Instanciateur->CreerProtectionEnvoi(ParametresDe(u"moi@exemple.fr <moi@norvik.fr>"_s)));
  const IRef<IProtectionEnvoi> Protection = Instanciateur->CreerProtectionEnvoi(ParametresDe(u"moi@NORVIK.fr"_s));
  ASSERT_TRUE(Protection);
  // The standard protection refuses: even a blind copy, written in no header, stops the run.
  EXPECT_TRUE(Autoriser(*Protection, Courriers({{{gdeDirect, {String(), u"a@norvik.fr"_s}}}})));
  // One outside recipient is enough to refuse the run, though the other is inside.
  EXPECT_FALSE(Autoriser(*Protection, Courriers({{{gdeDirect, {String(), u"a@norvik.fr"_s}},
                                                  {gdeEnCopieCachee, {String(), u"b@exemple.fr"_s}}}})));
  // A display name showing the maker's domain lets nothing through.
  EXPECT_FALSE(Autoriser(*Protection, Courriers({{{gdeEnCopie, {u"x@norvik.fr"_s, u"b@exemple.fr"_s}}}})));
}

TEST(ProtectionEnvoi, ConfirmationDesAdressesHorsDomaines) {
  const IRef<TProtectionNotant> Protection = Creer<TProtectionNotant>();
  EXPECT_TRUE(Autoriser(*Protection, Courriers({{{gdeDirect, {String(), u"a@norvik.com"_s}}}})));
  // With no outside address the run is allowed without a question.
  EXPECT_TRUE(Protection->Demandes.isEmpty());

  EXPECT_TRUE(Autoriser(
      *Protection,
      Courriers({{{gdeDirect, {u"Zoé"_s, u"z@exemple.fr"_s}}, {gdeEnCopie, {String(), u"b@exemple.fr"_s}}},
                 {{gdeDirect, {String(), u"b@exemple.fr"_s}}, {gdeEnCopieCachee, {String(), u"a@norvik.eu"_s}}}})));
  ASSERT_EQ(Protection->Demandes.size(), 1);
  EXPECT_EQ(Protection->Demandes[0], QStringList({u"\"Zoé\" <z@exemple.fr>"_s, u"b@exemple.fr"_s}));
}

}  // namespace
