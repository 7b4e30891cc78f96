#include "application/I_MessageSimple.h"

#include "vcl/formes/ApplicationNorvikFenetres.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Exceptions.h"

#include "application/GestionTraitementDiffere.h"
#include "support/ApplicationWidgets.h"
#include "support/BoucleQtTest.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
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
  // A nil handler on top gives the cancelling answer, and 0 for the delayed box.
  Pile->Empiler(nullptr);
  EXPECT_EQ(AfficherErreur(u"E"_s, u""_s), mrOk);
  EXPECT_EQ(AfficherMessageSimpleEtendu(u"D"_s, u""_s, 10000, 5, {}, true, 0, 0), mrNone);
  EXPECT_EQ(FJournal.size(), 2);
}

// A stack made without a handler is empty: a message, or a pop, is an error of the list.
TEST_F(MessageSimple, PileVide) {
  const IRef<IPileGestionMessageSimple> Pile = EnregistrerPile(nullptr);
  EXPECT_LEVE(PoserQuestion(u"Q"_s, u""_s), EListError, RS_PileMessagesVide.Chaine());
  EXPECT_LEVE(Pile->Depiler(), EListError, RS_PileMessagesVide.Chaine());
}

// A message that cannot be shown gets its cancelling answer, never yes.
TEST_F(MessageSimple, SansGestionnaireReponseAnnulation) {
  const struct {
    TMsgDlgButtons Boutons;
    Integer Reponse;
  } Cas[] = {
      {{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, mrNo},
      {{TMsgDlgBtn::mbCancel}, mrOk},
      {{TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}, mrCancel},
      {{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, mrCancel},
      {{TMsgDlgBtn::mbOK}, mrNo},
  };
  for (const auto& LCas : Cas) {
    EXPECT_EQ(AfficherMessageSimple(true, u"M"_s, u""_s, 5, LCas.Boutons, nullptr, false, true, 0, 0), LCas.Reponse);
    EXPECT_EQ(AfficherMessageSimpleEtendu(u"M"_s, u""_s, 10000, 5, LCas.Boutons, true, 0, 0), LCas.Reponse);
  }
  EXPECT_EQ(PoserQuestion(u"Q"_s, u""_s), mrNo);
  EXPECT_EQ(AfficherInformation(u"I"_s), mrOk);
  // A nil handler on top of a stack cannot show it either.
  EnregistrerPile(nullptr)->Empiler(nullptr);
  EXPECT_EQ(PoserQuestion(u"Q"_s, u""_s), mrNo);
}

// Asked off the main thread, the message is shown on the main thread by a deferred treatment, and the asking
// thread gets the user's answer.
class MessageSimpleAutreThread : public MessageSimple {
protected:
  void SetUp() override {
    MessageSimple::SetUp();
    TServicesApplication::SetBouclePrincipaleDisponible(true);
    FDiffere = Creer<TGestionTraitementDiffere>([] { return false; });
    TSingletonDictionnaireExtensions::AjouterExtensions({IGestionTraitementDiffere::IID}, FDiffere);
  }
  void TearDown() override {
    if (FThread.joinable()) FThread.join();
    if (FDiffere) FDiffere->Arreter();
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionTraitementDiffere::IID);
    FDiffere = nullptr;
    TServicesApplication::SetBouclePrincipaleDisponible(false);
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    MessageSimple::TearDown();
  }
  void Demander(std::function<Integer()> ADemande) {
    FRepondu = false;
    FThread = std::thread([this, Demande = std::move(ADemande)] {
      FReponse = Demande();
      FRepondu = true;
    });
  }
  // The request reaches the main thread's deferred treatments through its events.
  bool AttendreTraitement() {
    return TraiterEvenementsJusqua([this] { return FDiffere->ContientTraitements(); });
  }
  Integer Reponse() {
    FThread.join();
    return FReponse;
  }

  IRef<IGestionTraitementDiffere> FDiffere;
  std::thread FThread;
  Integer FReponse = mrNone;
  std::atomic<bool> FRepondu = false;
};

TEST_F(MessageSimpleAutreThread, AfficheParLeThreadPrincipal) {
  EnregistrerPile(Gestionnaire(mrYes));
  Demander([] { return PoserQuestion(u"Continuer ?"_s, u"Q"_s); });
  ASSERT_TRUE(AttendreTraitement());
  EXPECT_FALSE(FRepondu);
  // Shown at the idle pass, not where the event was handled.
  EXPECT_TRUE(FJournal.isEmpty());
  TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
  EXPECT_EQ(Reponse(), mrYes);
  EXPECT_EQ(FJournal, QStringList({u"6 [Continuer ?|Q] genre 1 boutons 1100 1001 option 0"_s}));
  // The delayed box crosses the same way.
  Demander([] { return AfficherMessageSimpleEtendu(u"D"_s, u""_s, 10000, 5, {TMsgDlgBtn::mbOK}, true, 0, 0); });
  ASSERT_TRUE(AttendreTraitement());
  TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
  EXPECT_EQ(Reponse(), mrYes);
  EXPECT_EQ(FJournal.last(), u"6 [D] délai 10000"_s);
}

// When the main thread cannot show it, the asking thread gets the cancelling answer and never hangs: no
// stack, no deferred treatments, the treatments stopped, the stack gone before its queue was drained.
TEST_F(MessageSimpleAutreThread, SansAffichageReponseAnnulation) {
  const auto Question = [] { return PoserQuestion(u"Q"_s, u""_s); };
  Demander(Question);
  EXPECT_EQ(Reponse(), mrNo);

  EnregistrerPile(Gestionnaire(mrYes));
  Demander(Question);
  ASSERT_TRUE(AttendreTraitement());
  FDiffere->Arreter();
  EXPECT_EQ(Reponse(), mrNo);

  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionTraitementDiffere::IID);
  Demander([] { return AfficherErreur(u"E"_s, u""_s); });
  ASSERT_TRUE(TraiterEvenementsJusqua([this] { return FRepondu.load(); }));
  EXPECT_EQ(Reponse(), mrOk);

  TSingletonDictionnaireExtensions::AjouterExtensions({IGestionTraitementDiffere::IID}, FDiffere);
  Demander(Question);
  // The stack goes before the main thread handles its events: the request, posted or not, is not shown.
  TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
  EXPECT_EQ(Reponse(), mrNo);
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
