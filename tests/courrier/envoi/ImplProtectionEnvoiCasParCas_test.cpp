/*
 * Runs the case-by-case protection against a fake message handler and checks the question it shows
 * and what it makes of the answer. Repondre puts a stack holding the fake handler into the global
 * extension dictionary, where the protection finds it. Autoriser then builds a run of one mail and
 * asks for permission. The handler writes the boxes into the fixture's Journal, which the tests
 * read afterwards.
 */
#include "courrier/envoi/ImplProtectionEnvoiCasParCas.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "support/BoucleQtTest.h"
#include "application/I_MessageSimple.h"

#include <gtest/gtest.h>

namespace {

using enum TypeGenreDestinataireEMail;

// Answers every box with its own answer and notes the message, title, kind and buttons it was asked.
class TGestionnaireEssai final : public TImplemente<TObjetInterfacable, IGestionMessageSimple> {
  NORVIK_CLASSE(TGestionnaireEssai, TObjetInterfacable);

  // The journal is the fixture's and is held by reference, so this handler must not outlive the
  // fixture.
  TGestionnaireEssai(QStringList& AJournal, Integer AReponse)
      : TImplemente(true), FJournal(AJournal), FReponse(AReponse) {}

  Integer AfficherMessage(bool /*AAfficher*/, const String& AMessage, const String& ATitre, Byte AGenre,
                          TMsgDlgButtons ABoutons, TControl*, bool, bool, Byte, Byte) override {
    // Compares the whole set: one button more or less gives false.
    const bool OkAnnuler = ABoutons == TMsgDlgButtons{TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel};
    // The bool is written as 1 or 0, the last field of the expected text.
    FJournal << u"%1 | %2 | genre %3 | %4"_s.arg(AMessage, ATitre).arg(AGenre).arg(OkAnnuler);
    return FReponse;
  }
  Integer AfficherMessageAvecDelai(const String&, const String&, Integer, Byte, TMsgDlgButtons, bool, Byte,
                                   Byte) override {
    return FReponse;
  }
  Integer GetGenreGestionnaire() override { return 1; }

private:
  QStringList& FJournal;
  Integer FReponse;
};

class ProtectionEnvoiCasParCas : public ::testing::Test {
protected:
  void SetUp() override { ApplicationQtNoyau(); }
  // The dictionary outlives the test; a handler left there would keep a reference to a destroyed
  // Journal.
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }

  void Repondre(Integer AReponse) {
    const IRef<IPileGestionMessageSimple> Pile(
        Creer<TPileGestionMessageSimple>(IRef<IGestionMessageSimple>(Creer<TGestionnaireEssai>(Journal, AReponse))));
    TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID}, Pile);
  }

  // A run from a maker's account to these recipients.
  bool Autoriser(const QStringList& AAdresses) {
    TypeInfoExpediteurSmtp Compte;
    Compte.NomEtAdresse = {u"Moi"_s, u"moi@norvik.fr"_s};
    TypeParametresSmtp Parametres;
    Parametres.ComptesExpediteur.AjouterInfoExpediteur(Compte);
    const IRef<IInstanciateurProtectionEnvoi> Instanciateur = Creer<TInstanciateurProtectionEnvoiCasParCas>();
    const IRef<IProtectionEnvoi> Protection = Instanciateur->CreerProtectionEnvoi(Parametres);
    TListeCourriersHtml Courriers;
    Courriers.push_back(TPossede<TCourrierHtml>(new TCourrierHtml(u"F"_s)));
    for (const String& Adresse : AAdresses)
      Courriers[0]->AjouterDestinataireDeGenre({String(), Adresse}, gdeDirect);
    Protection->SetCourriers(&Courriers);
    const bool Resultat = Protection->Autoriser();
    // The protection was given the address of a local list, so it must let go of it before the
    // list is destroyed.
    Protection->SetCourriers(nullptr);
    return Resultat;
  }

  QStringList Journal;
};

TEST_F(ProtectionEnvoiCasParCas, LesAdressesHorsDomainesDansUneSeuleQuestion) {
  Repondre(mrOk);
  EXPECT_TRUE(Autoriser({u"c@exemple.fr"_s, u"a@norvik.fr"_s, u"b@exemple.fr"_s, u"a@exemple.fr"_s}));
  EXPECT_EQ(Journal, QStringList{u"Veuillez confirmer ou annuler l'envoi de courriers électroniques à ces adresses : "
                                 "a@exemple.fr, b@exemple.fr, c@exemple.fr | Message interne : confirmation d'envoi "
                                 "de courriers électroniques à des adresses hors Norvik | genre 5 | 1"_s});
}

TEST_F(ProtectionEnvoiCasParCas, AnnulerOuSansQuestionPossibleRefuse) {
  Repondre(mrCancel);
  EXPECT_FALSE(Autoriser({u"a@exemple.fr"_s}));
  EXPECT_EQ(Journal.size(), 1);
  // Inside the domains, no question.
  EXPECT_TRUE(Autoriser({u"a@norvik.com"_s}));
  // Still 1, the box of the refused run above: the journal is not emptied between runs.
  EXPECT_EQ(Journal.size(), 1);
  // No handler: nothing is shown, and the answer is not OK.
  TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
  EXPECT_FALSE(Autoriser({u"a@exemple.fr"_s}));
}

}  // namespace
