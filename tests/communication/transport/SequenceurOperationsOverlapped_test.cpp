// The loop of a communication thread on its own: operations that end, fail at start, are cancelled or
// raise, and the time-out ticks of a bounded wait.

#include "communication/transport/SequenceurOperationsOverlapped.h"

#include "support/Leve.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Records each operation's completion and destruction as text in a journal owned by the test, so
// one ordered list shows what the sequencer did and when. The tests hand operations over by
// unique_ptr and keep raw pointers only to designate them. They then signal an end directly or
// through a Completion functor, and Boucler runs the loop on the test's own thread.
class TParamEssai final : public TParamOperationOverlapped {
public:
  TParamEssai(QStringList& AJournal, const QString& ANom, bool ALever = false)
      : FJournal(AJournal), FNom(ANom), FLever(ALever) {}
  ~TParamEssai() override { FJournal << FNom + u" libéré"_s; }
  void Terminer(Integer ACode, std::size_t ANombre) override {
    FJournal << QStringLiteral("%1 %2 %3").arg(FNom).arg(ACode).arg(ANombre);
    // Thrown after the journal entry, so the call stays visible even when it fails.
    if (FLever) throw Exception(u"échec du gestionnaire"_s);
  }

private:
  QStringList& FJournal;
  QString FNom;
  bool FLever;
};

TEST(SequenceurOperationsOverlapped, FinsEchecsAuDemarrageEtAnnulations) {
  QStringList Journal;
  TSequenceurOperationsOverlapped Sequenceur;
  auto* const Lecture = Sequenceur.AjouterParamOperation(std::make_unique<TParamEssai>(Journal, u"lecture"_s));
  auto* const Echec = Sequenceur.AjouterParamOperation(std::make_unique<TParamEssai>(Journal, u"echec"_s));
  auto* const Annulee = Sequenceur.AjouterParamOperation(std::make_unique<TParamEssai>(Journal, u"annulee"_s));
  Sequenceur.SignalerParamOperation(Echec, 2);
  // Cancelling does not replace the completion: the operation is freed once its end arrives, and
  // the journal gets its release without a Terminer entry.
  Annulee->Annuler();
  const auto FinAnnulee = Sequenceur.Completion(Annulee);
  const auto FinLecture = Sequenceur.Completion(Lecture);
  // Handlers posted to a context run by one thread execute in posting order, hence "annulee"
  // before "lecture".
  boost::asio::post(Sequenceur.Contexte(), [FinAnnulee] { FinAnnulee(ECANCELED, 0); });
  boost::asio::post(Sequenceur.Contexte(), [FinLecture] { FinLecture(0, 42); });
  Sequenceur.Boucler();
  EXPECT_EQ(Journal, (QStringList{u"echec 2 0"_s, u"echec libéré"_s, u"annulee libéré"_s, u"lecture 0 42"_s,
                                  u"lecture libéré"_s}));
  EXPECT_FALSE(Sequenceur.AvecOperations());
}

TEST(SequenceurOperationsOverlapped, AttenteBorneeAppelleLesCommandesAvecLeCodeDeDelai) {
  QStringList Journal;
  TSequenceurOperationsOverlapped Sequenceur;
  auto* const Operation = Sequenceur.AjouterParamOperation(std::make_unique<TParamEssai>(Journal, u"op"_s));
  const auto Fin = Sequenceur.Completion(Operation);
  Integer Ticks = 0;
  Sequenceur.SetAttenteMax(10);
  Sequenceur.SetTraitementCommandes([&](Integer ACode) {
    EXPECT_EQ(ACode, CodeAttenteDepassee);
    // Ticks one and two leave the operation pending; the third ends it from inside the handler,
    // and Boucler returns with no fourth tick.
    if (++Ticks == 3) Fin(0, 0);
  });
  Sequenceur.Boucler();
  EXPECT_EQ(Ticks, 3);
  EXPECT_EQ(Journal, (QStringList{u"op 0 0"_s, u"op libéré"_s}));
}

TEST(SequenceurOperationsOverlapped, GestionnaireQuiLeveSortDeLaBoucleApresAvoirLibereLOperation) {
  // Declared before the sequencer, so it outlives it: "autre" is still pending at the end and
  // writes its release here when destroyed.
  QStringList Journal;
  TSequenceurOperationsOverlapped Sequenceur;
  auto* const Operation = Sequenceur.AjouterParamOperation(std::make_unique<TParamEssai>(Journal, u"op"_s, true));
  Sequenceur.AjouterParamOperation(std::make_unique<TParamEssai>(Journal, u"autre"_s));
  Sequenceur.SignalerParamOperation(Operation, 0);
  EXPECT_LEVE(Sequenceur.Boucler(), Exception, u"échec du gestionnaire"_s);
  EXPECT_EQ(Journal, (QStringList{u"op 0 0"_s, u"op libéré"_s}));
  EXPECT_TRUE(Sequenceur.AvecOperations());
}

}  // namespace
