/*
 * Checks the register that gives each waiting subscriber a number and routes responses, exceptions
 * and endings to it by that number. One group of tests uses a subscriber that writes what it
 * receives to a journal, which shows both the events and their order. The last test uses the
 * synchronous subscriber, which turns the same events into a returned block of bytes or a raised
 * exception.
 */
#include "objets/invocation/GestionnaireReponsesServicesInvocables.h"

#include "support/AttenteEssai.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <limits>

namespace {

// Writes each event as one line of text: a response "b" for method -1 becomes "reponse -1 b", and
// a normal end with no message becomes "fin 0 " with its trailing space.
class TAbonneJournal final : public TImplemente<TObjetInterfacable, IAbonneReponseServiceInvocable> {
  NORVIK_CLASSE(TAbonneJournal, TObjetInterfacable);
  explicit TAbonneJournal(QStringList& AJournal) : TImplemente(true), FJournal(AJournal) {}
  void SurReponse(Integer AIndiceMethode, const IRef<IContexteSerialisation>&, const TBytes& AOctets,
                  Integer) override {
    FJournal << u"reponse %1 %2"_s.arg(AIndiceMethode).arg(QString::fromLatin1(AOctets));
  }
  void SurException(std::unique_ptr<Exception> AException) override {
    FJournal << u"exception "_s + AException->Message();
  }
  void SurFin(bool AInterrompu, const String& AMessage) override {
    FJournal << u"fin %1 %2"_s.arg(AInterrompu).arg(AMessage);
  }

private:
  // Belongs to the fixture, so the lines can still be read after the manager has let go of the
  // subscriber.
  QStringList& FJournal;
};

class GestionnaireReponses : public ::testing::Test {
protected:
  Integer Abonner() { return FGestionnaire->Abonner(Creer<TAbonneJournal>(FJournal)); }

  IRef<TGestionnaireReponsesServicesInvocables> FGestionnaire = Creer<TGestionnaireReponsesServicesInvocables>();
  QStringList FJournal;
};

TEST_F(GestionnaireReponses, LesNumerosVontDeUnAuMaximumSansReprendreUnNumeroPris) {
  EXPECT_EQ(Abonner(), 1);
  EXPECT_EQ(Abonner(), 2);
  // Puts the counter one below the maximum: the next number is the maximum itself, and the one
  // after it starts again from 1 instead of overflowing.
  FGestionnaire->SetCompteur(std::numeric_limits<Integer>::max() - 1);
  EXPECT_EQ(Abonner(), std::numeric_limits<Integer>::max());
  // 1 and 2 still wait: the counter passes over them.
  EXPECT_EQ(Abonner(), 3);
}

TEST_F(GestionnaireReponses, ChaqueReponseVaASonAbonne) {
  const Integer Premier = Abonner();
  const Integer Second = Abonner();
  // A callback's call leaves its subscriber registered; a result ends it.
  FGestionnaire->DistribuerReponse(Premier, 4, nullptr, "a", 0);
  // Index -1 marks the result: the subscriber gets the response, then its end, and the number is
  // released. The same number used again below reaches nobody, which is why "perdu" is not in the
  // journal.
  FGestionnaire->DistribuerReponse(Premier, -1, nullptr, "b", 0);
  FGestionnaire->DistribuerReponse(Premier, -1, nullptr, "perdu", 0);
  FGestionnaire->DistribuerException(Second, std::make_unique<Exception>(u"raté"_s));
  FGestionnaire->DistribuerException(Second, std::make_unique<Exception>(u"perdue"_s));
  EXPECT_EQ(FJournal,
            (QStringList{u"reponse 4 a"_s, u"reponse -1 b"_s, u"fin 0 "_s, u"exception raté"_s, u"fin 0 "_s}));
  EXPECT_TRUE(FGestionnaire->EstVide());
  FGestionnaire->Terminer(0, true, u"rien"_s);

  // Ending all, and the recent numbers only.
  FJournal.clear();
  Abonner();
  // Draws the line between old and recent: the subscriber above is now old, and the next one is
  // the only one that EchouerNumerosRecents ends.
  FGestionnaire->OublierNumerosRecents();
  const Integer Recent = Abonner();
  FGestionnaire->EchouerNumerosRecents(u"annexes illisibles"_s);
  EXPECT_EQ(FJournal, QStringList{u"fin 1 annexes illisibles"_s});
  FGestionnaire->DistribuerReponse(Recent, -1, nullptr, "tard", 0);
  // Number 0 stands for every subscriber still waiting, here the old one alone.
  FGestionnaire->Terminer(0, true, u"fermé"_s);
  EXPECT_EQ(FJournal, (QStringList{u"fin 1 annexes illisibles"_s, u"fin 1 fermé"_s}));
  EXPECT_TRUE(FGestionnaire->EstVide());
}

TEST_F(GestionnaireReponses, LAbonneSynchroneRendLeResultatOuLException) {
  TAttenteEssai Attente;
  const auto Attendre = [&](bool AInterruptible, std::function<void(Integer)> AReponse) {
    const IRef<IAbonneReponseSynchrone> Abonne = Creer<TAbonneReponseServiceInvocableSynchrone>(AInterruptible);
    const Integer Numero = FGestionnaire->Abonner(Abonne);
    // The reply is given from inside the wait, on the same thread, so the subscriber is already
    // registered and waiting when it comes. Numero is copied because each call of Attendre has its
    // own.
    Attente.Pas = [&, Numero] { AReponse(Numero); };
    return Abonne->Attendre(&Attente, 500);
  };
  EXPECT_EQ(Attendre(true, [&](Integer N) { FGestionnaire->DistribuerReponse(N, -1, nullptr, "ok", 0); }), "ok");
  // One wait was enough, and it was asked for the whole delay given to Attendre.
  EXPECT_EQ(Attente.Delais, QList<Int64>{500});
  EXPECT_LEVE(
      Attendre(true,
               [&](Integer N) { FGestionnaire->DistribuerException(N, std::make_unique<EConvertError>(u"x"_s)); }),
      EConvertError, u"x"_s);
  EXPECT_LEVE(Attendre(true, [&](Integer N) { FGestionnaire->Terminer(N, true, u"Le canal est fermé."_s); }), Exception,
              u"Le canal est fermé."_s);

  // The application stops: an interruptible wait ends, another keeps waiting for its response.
  Attente.Arret = true;
  EXPECT_LEVE_EXACTE(Attendre(true, [](Integer) {}), EAbort, RS_AttenteInterrompue.Chaine());
  Integer Pas = 0;
  // Arret is still true here, yet the wait goes through three steps until the response comes.
  EXPECT_EQ(Attendre(false,
                     [&](Integer N) {
                       if (++Pas == 3) FGestionnaire->DistribuerReponse(N, -1, nullptr, "enfin", 0);
                     }),
            "enfin");
}

}  // namespace
