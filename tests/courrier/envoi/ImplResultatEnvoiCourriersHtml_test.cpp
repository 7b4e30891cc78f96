/*
 * Checks the summary and the error state that a run's result derives from the mails counted in it.
 * Successes and failures are added one at a time, and the message, the totals and the list of
 * failed recipients are then computed from them. Errors are also kept as results below the run's
 * own, and a failed mail and an error below do not weigh the same.
 */
#include "courrier/envoi/ImplResultatEnvoiCourriersHtml.h"

#include <gtest/gtest.h>

namespace {

struct TCasResume {
  const char* Nom;
  Integer Succes;
  // One failed mail per element, for these recipients.
  QList<QStringList> Echecs;
  bool AvecCopie;
  String Attendu;
};

TEST(ResultatEnvoiCourriersHtml, Resume) {
  // With copies kept, half of the successes are copies: 4 gives 2, 2 gives 1, and 1 gives 0, so
  // the bracket is dropped. The total adds both kinds: 3 successes and 1 failure give 4, and "1/4"
  // failed.
  const TCasResume Cas[] = {
      {"copies au pluriel",
       4,
       {},
       true,
       u"Envoi d'e-mails : 4 (dont 2 copies pour conservation)\r\n\r\nL'envoi s'est bien déroulé."_s},
      {"une copie",
       2,
       {},
       true,
       u"Envoi d'e-mails : 2 (dont 1 copie pour conservation)\r\n\r\nL'envoi s'est bien déroulé."_s},
      {"un seul courrier copié", 1, {}, true, u"Envoi d'e-mails : 1\r\n\r\nL'envoi s'est bien déroulé."_s},
      {"un destinataire en échec",
       3,
       {{u"b@exemple.fr"_s}},
       false,
       u"Envoi d'e-mails : 4\r\n\r\nDes e-mails n'ont pas pu être envoyés : 1/4\r\n"
       "Le destinataire concerné est b@exemple.fr."_s},
      {"destinataires triés, chacun une fois",
       0,
       {{u"z@exemple.fr"_s, u"a@exemple.fr"_s}, {u"z@exemple.fr"_s}},
       false,
       u"Envoi d'e-mails : 2\r\n\r\nDes e-mails n'ont pas pu être envoyés : 2/2\r\n"
       "Les destinataires concernés sont :\r\n\ta@exemple.fr\r\n\tz@exemple.fr"_s},
      {"aucun courrier", 0, {}, false, u"Envoi d'e-mails : 0\r\n\r\nL'envoi s'est bien déroulé."_s},
  };
  for (const TCasResume& LCas : Cas) {
    const IRef<TResultatEnvoiCourriersHtml> Resultat = Creer<TResultatEnvoiCourriersHtml>();
    Resultat->SetConserverUneCopie(LCas.AvecCopie);
    for (Integer I = 0; I < LCas.Succes; ++I)
      Resultat->AjouterSucces();
    // A failure counts per mail, not per recipient: the first list of the sorted case has two
    // addresses and adds 1.
    for (const QStringList& Destinataires : LCas.Echecs)
      Resultat->AjouterEchec(String(), Destinataires);
    EXPECT_EQ(Resultat->GetMessage(), LCas.Attendu) << LCas.Nom;
    // A run without mails is not an error.
    EXPECT_EQ(Resultat->EstErreur(), !LCas.Echecs.isEmpty()) << LCas.Nom;
  }
}

TEST(ResultatEnvoiCourriersHtml, EchecsEtMessages) {
  const IRef<TResultatEnvoiCourriersHtml> Resultat = Creer<TResultatEnvoiCourriersHtml>();
  Resultat->AjouterSucces();
  Resultat->AjouterEchec(u"Destinataire refusé"_s, {u"b@exemple.fr"_s, u"a@exemple.fr"_s});
  Resultat->AjouterEchec(String(), {u"a@exemple.fr"_s});
  const IRef<IResultatEnvoiCourriersHtml> Compte(Resultat);
  EXPECT_EQ(Compte->GetNombreSucces(), 1);
  EXPECT_EQ(Compte->GetNombreEchecs(), 2);
  EXPECT_EQ(Compte->GetDestinatairesEnEchec(), QStringList({u"a@exemple.fr"_s, u"b@exemple.fr"_s}));
  // Only the non-empty message became an error below the result.
  const TTableauResultats Erreurs = Resultat->GetSousResultats();
  ASSERT_EQ(Erreurs.size(), 1);
  EXPECT_TRUE(Erreurs[0]->EstErreur());
  EXPECT_EQ(Erreurs[0]->GetMessage(), u"Destinataire refusé"_s);
}

// Only a failed mail makes the run an error: the error of a run that sent nothing, such as a connection test,
// stays below it for whoever reads the run's errors.
TEST(ResultatEnvoiCourriersHtml, SeulUnCourrierEnEchecEstUneErreur) {
  const IRef<TResultatEnvoiCourriersHtml> Resultat = Creer<TResultatEnvoiCourriersHtml>();
  Resultat->Ajouter(TErreur::CreateMessage(u"Connexion refusée"_s));
  // The error sits below the result, yet the result itself is not one until a mail fails.
  EXPECT_FALSE(Resultat->EstErreur());
  ASSERT_EQ(Resultat->GetSousResultats().size(), 1);
  EXPECT_TRUE(Resultat->GetSousResultats()[0]->EstErreur());
  Resultat->AjouterEchec(String(), {u"a@exemple.fr"_s});
  EXPECT_TRUE(Resultat->EstErreur());
}

}  // namespace
