#include "vcl/formes/I_MessageSimple.h"

#include "vcl/formes/ApplicationNorvikFenetres.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Exceptions.h"

#include "support/ApplicationWidgets.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Answers every box with its own answer and writes down what it was asked.
class TGestionnaireEssai final : public TImplemente<TObjetInterfacable, IGestionMessageSimple> {
  NORVIK_CLASSE(TGestionnaireEssai, TObjetInterfacable);

  TGestionnaireEssai(QStringList& AJournal, Integer AReponse)
      : TImplemente(true), FJournal(AJournal), FReponse(AReponse) {}

  Integer AfficherMessage(bool AAfficher, const String& AMessage, const String& ATitre, Byte AGenre,
                          TMsgDlgButtons ABoutons, TControl* AControle, bool AAjusterLargeur, bool ALibererApres,
                          Byte ACaseACocher, Byte AOption) override {
    FJournal << u"%1 [%2|%3] genre %4 boutons %5 %6%7%8%9 option %10"_s.arg(FReponse)
                    .arg(AMessage, ATitre)
                    .arg(AGenre)
                    .arg(Boutons(ABoutons))
                    .arg(AAfficher)
                    .arg(AControle != nullptr)
                    .arg(AAjusterLargeur)
                    .arg(ALibererApres)
                    .arg(ACaseACocher * 10 + AOption);
    return FReponse;
  }
  Integer AfficherMessageAvecDelai(const String& AMessage, const String&, Integer ADelaiMs, Byte, TMsgDlgButtons, bool,
                                   Byte, Byte) override {
    FJournal << u"%1 [%2] délai %3"_s.arg(FReponse).arg(AMessage).arg(ADelaiMs);
    return FReponse;
  }
  Integer GetGenreGestionnaire() override { return 1; }

private:
  static QString Boutons(TMsgDlgButtons ABoutons) {
    QString Texte;
    for (const TMsgDlgBtn Bouton : {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel})
      Texte += ABoutons.Contient(Bouton) ? u'1' : u'0';
    return Texte;
  }

  QStringList& FJournal;
  Integer FReponse;
};

class MessageSimple : public ::testing::Test {
protected:
  void SetUp() override { ApplicationWidgets(); }
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }

  IRef<IGestionMessageSimple> Gestionnaire(Integer AReponse) {
    return IRef<IGestionMessageSimple>(Creer<TGestionnaireEssai>(FJournal, AReponse));
  }
  IRef<IPileGestionMessageSimple> EnregistrerPile(const IRef<IGestionMessageSimple>& AInitial) {
    IRef<IPileGestionMessageSimple> Pile(Creer<TPileGestionMessageSimple>(AInitial));
    TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID}, Pile);
    return Pile;
  }

  QStringList FJournal;
};

// Each routine makes its own request of the handler on top.
TEST_F(MessageSimple, RequetesDesRoutines) {
  EnregistrerPile(Gestionnaire(mrNo));
  EXPECT_EQ(PoserQuestion(u"Supprimer ?"_s, u"Suppression"_s), mrNo);
  AfficherErreur(u"Échec"_s, u"Erreur"_s, 1);
  AfficherInformation(u"Fini"_s);
  AfficherInformationAvecTitre(u"Fini"_s, u"Titre"_s);
  AfficherMessageSimpleEtendu(u"Attendre"_s, u"Titre"_s, 10000, 5, {TMsgDlgBtn::mbOK}, true, 0, 0);
  EXPECT_EQ(FJournal,
            QStringList({u"7 [Supprimer ?|Suppression] genre 1 boutons 1100 1001 option 0"_s,
                         u"7 [Échec|Erreur] genre 0 boutons 0001 1001 option 1"_s,
                         u"7 [Fini|] genre 3 boutons 0001 1001 option 0"_s,
                         u"7 [Fini|Titre] genre 3 boutons 0001 1001 option 0"_s, u"7 [Attendre] délai 10000"_s}));
}

// The handler pushed on top answers until it is popped; the one below answers again afterwards.
TEST_F(MessageSimple, EmpilerEtDepiler) {
  const IRef<IPileGestionMessageSimple> Pile = EnregistrerPile(Gestionnaire(mrYes));
  EXPECT_EQ(Pile->GetGenreGestionnaire(), 0);
  const IRef<IGestionMessageSimple> Dessus = Gestionnaire(mrCancel);
  Pile->Empiler(Dessus);
  EXPECT_EQ(PoserQuestion(u"Q"_s, u""_s), mrCancel);
  EXPECT_EQ(Pile->Depiler().Get(), Dessus.Get());
  EXPECT_EQ(PoserQuestion(u"Q"_s, u""_s), mrYes);
  // A nil handler on top answers 6, and 0 for the delayed box.
  Pile->Empiler(nullptr);
  EXPECT_EQ(AfficherErreur(u"E"_s, u""_s), mrYes);
  EXPECT_EQ(AfficherMessageSimpleEtendu(u"D"_s, u""_s, 10000, 5, {}, true, 0, 0), mrNone);
  EXPECT_EQ(FJournal.size(), 2);
}

// A stack made without a handler is empty: a message, or a pop, is an error of the list.
TEST_F(MessageSimple, PileVide) {
  const IRef<IPileGestionMessageSimple> Pile = EnregistrerPile(nullptr);
  EXPECT_LEVE(PoserQuestion(u"Q"_s, u""_s), EListError, RS_PileMessagesVide.Chaine());
  EXPECT_LEVE(Pile->Depiler(), EListError, RS_PileMessagesVide.Chaine());
}

// Without a registered stack, or off the main thread, nothing is shown and the answer is yes.
TEST_F(MessageSimple, SansGestionnaireRepondOui) {
  EXPECT_EQ(PoserQuestion(u"Q"_s, u""_s), mrYes);
  EnregistrerPile(Gestionnaire(mrNo));
  Integer Reponse = mrNone;
  std::thread([&] { Reponse = PoserQuestion(u"Q"_s, u""_s); }).join();
  EXPECT_EQ(Reponse, mrYes);
  EXPECT_TRUE(FJournal.isEmpty());
}

// The graphical level registers the stack over its handler for the run, and its failure boxes go through it.
class TApplicationFenetresEssai final : public TApplicationNorvikFenetres {
  NORVIK_CLASSE(TApplicationFenetresEssai, TApplicationNorvikFenetres);

  TApplicationFenetresEssai(const IRef<IGestionMessageSimple>& AGestionnaire)
      : TApplicationNorvikFenetres(nullptr, nullptr), FGestionnaire(AGestionnaire) {}

protected:
  TCustomForm* CreerFichePrincipale() override {
    EXPECT_TRUE(TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>(true));
    throw EConvertError(u"Fenêtre introuvable"_s);
  }
  IRef<IGestionMessageSimple> CreerGestionnaireMessageSimple() override { return FGestionnaire; }

private:
  IRef<IGestionMessageSimple> FGestionnaire;
};

TEST_F(MessageSimple, PileDeLApplicationFenetres) {
  TApplicationFenetresEssai* const LApplication = new TApplicationFenetresEssai(Gestionnaire(mrCancel));
  LApplication->Execute();
  LApplication->Free();
  EXPECT_EQ(FJournal, QStringList({u"2 [Fenêtre introuvable|] genre 3 boutons 0001 1001 option 0"_s}));
  EXPECT_FALSE(TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>(true));
}

}  // namespace
