/*
 * Checks a manager that runs deferred treatments one at a time when the application's services are
 * invoked: dsiIdle serves the ordinary queue and dsiBouclePrincApp the main loop's queue. The
 * tests call Invoquer themselves instead of running an event loop, and each treatment writes its
 * name to a shared journal whose order is then compared. Invoquer returns false while another pass
 * is wanted at once and true when the loop may wait. The fixture declares the main loop available
 * before it creates the manager and withdraws it after letting the manager go.
 */
#include "application/GestionTraitementDiffere.h"

#include "ApplicationQtTest.h"
#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace {

using enum TypeEtatTraitementDiffere;
using enum TypeDeclenchementServiceNorvik;

// A treatment whose state, nesting permission and action are set by the test after it has been
// queued. It only borrows the journal, which must outlive it.
class TTraitementEssai final : public TTraitementDiffere {
  NORVIK_CLASSE(TTraitementEssai, TTraitementDiffere);

  TTraitementEssai(QStringList* AJournal, QString ANom) : TTraitementDiffere(ANom), FJournal(AJournal), FNom(ANom) {}

  bool Executer() override {
    // Logged before the action runs, so a treatment that throws still leaves its name in the
    // journal.
    FJournal->append(FNom);
    if (FAction) FAction();
    return true;
  }
  TypeEtatTraitementDiffere GetEtat(bool ATerminee) override {
    if (FLeverEtat) throw Exception(u"état illisible"_s);
    // FEtat counts only while the application runs; once it is terminated, the base class decides.
    return ATerminee ? TTraitementDiffere::GetEtat(true) : FEtat;
  }
  bool SurException(TypePhaseExceptionTraitementDiffere APhase, const Exception& E) override {
    // The phase is logged as a number: 0 when reading the state failed, 1 when the execution did.
    FJournal->append(u"%1 : exception %2 (%3)"_s.arg(FNom).arg(int(APhase)).arg(E.Message()));
    return true;
  }
  bool AutoriserImbrication() override { return FImbrication; }

  QStringList* FJournal;
  QString FNom;
  TypeEtatTraitementDiffere FEtat = etdPret;
  bool FLeverEtat = false;
  bool FImbrication = false;
  std::function<void()> FAction;
};

class GestionTraitementDiffere : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationQtTest();
    TServicesApplication::SetBouclePrincipaleDisponible(true);
    // The manager asks through this callback instead of receiving a copy of the flag, so a test
    // can end the application after the manager exists.
    FGestionObjet = Creer<TGestionTraitementDiffere>([this] { return FTerminee; });
    // FGestion keeps the object alive; the raw pointer only gives access to the concrete class and
    // is valid as long as that reference is held.
    FGestion = FGestionObjet;
  }
  void TearDown() override {
    FGestion = nullptr;
    TServicesApplication::SetBouclePrincipaleDisponible(false);
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }
  // The raw pointer returned is meant for setting up the treatment while it is still queued.
  TTraitementEssai* Ajouter(const QString& ANom, bool AFileBouclePrincipale = false) {
    TTraitementEssai* const Traitement = Creer<TTraitementEssai>(&FJournal, ANom);
    FGestion->AjouterTraitement(Traitement, AFileBouclePrincipale);
    return Traitement;
  }
  QStringList FJournal;
  bool FTerminee = false;
  TGestionTraitementDiffere* FGestionObjet = nullptr;
  IRef<IGestionTraitementDiffere> FGestion;
};

TEST_F(GestionTraitementDiffere, UnTraitementParFileEtParPasse) {
  Ajouter(u"a"_s);
  Ajouter(u"b"_s);
  Ajouter(u"boucle"_s, true);
  EXPECT_TRUE(FGestionObjet->EstTimerActif());
  EXPECT_TRUE(FGestion->ContientTraitement(u"boucle"_s));
  // False because "b" still waits. "boucle" is untouched, since an idle pass serves only its own
  // queue; the next two calls run "boucle", then "b", and each leaves its queue empty.
  EXPECT_FALSE(TServicesApplication::Invoquer(dsiIdle));
  EXPECT_EQ(FJournal, QStringList({u"a"_s}));
  EXPECT_TRUE(TServicesApplication::Invoquer(dsiBouclePrincApp));
  EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
  EXPECT_EQ(FJournal, QStringList({u"a"_s, u"boucle"_s, u"b"_s}));
  EXPECT_FALSE(FGestion->ContientTraitements());
  EXPECT_FALSE(FGestionObjet->EstTimerActif());
}

TEST_F(GestionTraitementDiffere, PasEncorePretResteEnFileAvecLeTimer) {
  TTraitementEssai* const PasPret = Ajouter(u"pas prêt"_s);
  PasPret->FEtat = etdPasEncore;
  Ajouter(u"prêt"_s);
  Ajouter(u"abandonné"_s)->FEtat = etdAbandonner;
  // The pass steps over the unready first entry and runs "prêt", so a treatment that is not ready
  // does not block those behind it.
  EXPECT_FALSE(TServicesApplication::Invoquer(dsiIdle));
  EXPECT_EQ(FJournal, QStringList({u"prêt"_s}));
  // Nothing ready: the pass reports done, so the loop may block; the timer asks again later.
  EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
  EXPECT_TRUE(FGestion->ContientTraitement(u"pas prêt"_s));
  EXPECT_FALSE(FGestion->ContientTraitement(u"abandonné"_s));
  EXPECT_TRUE(FGestionObjet->EstTimerActif());
  PasPret->FEtat = etdPret;
  // The same entry, never queued again, now runs; with the queue empty the timer stops.
  EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
  EXPECT_FALSE(FGestionObjet->EstTimerActif());
}

TEST_F(GestionTraitementDiffere, ExceptionsDesTraitements) {
  Ajouter(u"illisible"_s)->FLeverEtat = true;
  Ajouter(u"abandon"_s)->FAction = [] { throw EAbort(u"silence"_s); };
  Ajouter(u"erreur"_s)->FAction = [] { throw Exception(u"panne"_s); };
  // Two passes are enough for three treatments: a failed state query removes "illisible" without
  // using up the pass, so "abandon" runs in the first and "erreur" in the second. EAbort ends a
  // treatment silently, without a call to SurException.
  TServicesApplication::Invoquer(dsiIdle);
  TServicesApplication::Invoquer(dsiIdle);
  EXPECT_EQ(FJournal, QStringList({u"illisible : exception 0 (état illisible)"_s, u"abandon"_s, u"erreur"_s,
                                   u"erreur : exception 1 (panne)"_s}));
  EXPECT_FALSE(FGestion->ContientTraitements());
}

// A treatment that opens a nested loop (here: invokes the services again) keeps the others from running
// inside it, in both queues, unless it allows nesting.
TEST_F(GestionTraitementDiffere, ImbricationSeulementSiAutorisee) {
  for (const bool Imbrication : {false, true}) {
    FJournal.clear();
    TTraitementEssai* const Modal = Ajouter(u"modal"_s);
    Modal->FImbrication = Imbrication;
    // Runs while the outer pass is still inside Executer, as a modal dialog's own loop would.
    Modal->FAction = [] {
      TServicesApplication::Invoquer(dsiIdle);
      TServicesApplication::Invoquer(dsiBouclePrincApp);
    };
    Ajouter(u"suivant"_s);
    Ajouter(u"boucle"_s, true);
    TServicesApplication::Invoquer(dsiIdle);
    // With nesting allowed, the inner idle pass runs "suivant" and the inner main loop pass runs
    // "boucle", both before "modal" returns. Otherwise both stay queued.
    const QStringList LAttendu = Imbrication ? QStringList({u"modal"_s, u"suivant"_s, u"boucle"_s})
                                             : QStringList({u"modal"_s});
    EXPECT_EQ(FJournal, LAttendu) << "imbrication " << Imbrication;
    // After the first round "suivant" and "boucle" are still waiting; stopping drops them, and a
    // new manager gives the next round empty queues.
    FGestion->Arreter();
    FGestion = nullptr;
    FGestionObjet = Creer<TGestionTraitementDiffere>([this] { return FTerminee; });
    FGestion = FGestionObjet;
  }
}

TEST_F(GestionTraitementDiffere, ApplicationTermineeAbandonneEtArreterVide) {
  Ajouter(u"a"_s);
  bool LAppele = false;
  FGestion->AjouterCallback([&] { LAppele = true; }, false);
  FTerminee = true;
  // True with nothing executed: after termination the waiting treatment and callback are
  // discarded, not postponed.
  EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
  EXPECT_TRUE(FJournal.isEmpty());
  EXPECT_FALSE(LAppele);
  // Set back to running, so that what follows is due to Arreter and not to the termination flag.
  FTerminee = false;
  FGestion->AjouterCallback([&] { LAppele = true; }, false);
  FGestion->Arreter();
  EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
  EXPECT_FALSE(LAppele);
}

}  // namespace
