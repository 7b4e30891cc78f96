// Against the local SMTP server (aiosmtpd): the dialogue on its own thread, the reports served on the owner's.
#include "courrier/smtp/ThreadClientSmtp.h"

#include "support/Environnement.h"
#include "support/EssaisSmtp.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include <atomic>
#include <thread>

namespace {

// Counts the wake-ups of the owner.
class TReveilEssai final : public TImplemente<TObjetInterfacable, IReveilThread> {
  NORVIK_CLASSE(TReveilEssai, TObjetInterfacable);
  TReveilEssai() : TImplemente(true) {}
  void Reveiller(TThread*) override { ++Reveils; }
  void ActiverReveilSurInactiviteLongue() override {}
  void DesactiverReveilSurInactiviteLongue() override {}
  std::atomic<int> Reveils{0};

protected:
  ~TReveilEssai() override = default;
};

// Supplies one batch per request, in order; notes the threads its reports run on.
class TProprietaireEssai final : public TImplemente<TObjetInterfacable, ICallBackClientSmtp> {
  NORVIK_CLASSE(TProprietaireEssai, TObjetInterfacable);
  explicit TProprietaireEssai(QList<TypeCourriersSmtp> ALots) : TImplemente(true), Lots(std::move(ALots)) {}

  TypeCourriersSmtp DemanderApprovisionement() override {
    return Lots.isEmpty() ? TypeCourriersSmtp() : Lots.takeFirst();
  }
  void TraiterTrace(const String& ATrace) override {
    Noter();
    Traces.append(ATrace);
  }
  void TraiterErreur(const String& AErreur) override {
    Noter();
    Erreurs.append(AErreur);
  }
  void TraiterEchecCourrierEnvoye(const String& AErreur, const TypeCourrierSmtp& ACourrier) override {
    Noter();
    Echecs.append({AErreur, ACourrier.Identifiant});
  }
  void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp& ACourrier) override {
    Noter();
    Succes.append(ACourrier.Identifiant);
  }

  QList<TypeCourriersSmtp> Lots;
  QStringList Traces;
  QStringList Erreurs;
  QList<std::pair<String, String>> Echecs;
  QStringList Succes;
  bool AutreThread = false;

protected:
  ~TProprietaireEssai() override = default;

private:
  void Noter() { AutreThread |= std::this_thread::get_id() != FThread; }
  const std::thread::id FThread = std::this_thread::get_id();
};

class ThreadClientSmtp : public TEssaiEnvironnementPrive {
protected:
  TypeConfigSmtp Config() const {
    TypeConfigSmtp Resultat;
    Resultat.NomServeur = u"localhost"_s;
    Resultat.PortTcpServeur = FServeur.Port();
    Resultat.NomClient = u"poste.essai"_s;
    Resultat.SansChiffrement = true;
    Resultat.Confirmes = true;
    return Resultat;
  }

  // Supplies the first batch, starts the thread and, once it has ended (or, with ADrainer, while it runs),
  // serves the reports on this thread.
  static void Executer(TThreadClientSmtp& AThread, bool ADrainer) {
    AThread.Approvisionner();
    AThread.Start();
    const QDeadlineTimer Echeance(20000);
    while (!AThread.Finished() && !Echeance.hasExpired()) {
      if (ADrainer) AThread.ServirRapports();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(AThread.Finished());
    AThread.ServirRapports();
  }

  TServeurSmtpEssai FServeur;
};

}  // namespace

// The owner supplies the next batch while the client sends the first one; a batch that comes too late
// for the client stays with the thread. Every report reaches the owner's thread.
TEST_F(ThreadClientSmtp, LotsSuccessifs) {
  const IRef<TProprietaireEssai> Proprietaire = Creer<TProprietaireEssai>(QList<TypeCourriersSmtp>{
      {CourrierEssai(u"m1"_s, {u"lea@exemple.fr"_s})},
      {CourrierEssai(u"m2"_s, {u"zoe@exemple.fr"_s}), CourrierEssai(u"m3"_s, {u"refuse@exemple.fr"_s})}});
  TThreadClientSmtp Thread(Creer<TReveilEssai>(), Config(), Proprietaire);
  Executer(Thread, true);
  ASSERT_FALSE(Proprietaire->Succes.isEmpty());
  EXPECT_EQ(Proprietaire->Succes[0], u"m1"_s);
  QStringList Tous = Proprietaire->Succes;
  for (const auto& [Erreur, Identifiant] : Proprietaire->Echecs) {
    EXPECT_TRUE(Erreur.contains(u"550 5.1.1"_s)) << Erreur.toStdString();
    Tous.append(Identifiant);
  }
  for (const TypeCourrierSmtp& Courrier : Thread.RecupererCourriersNonSoumis())
    Tous.append(Courrier.Identifiant);
  Tous.sort();
  EXPECT_EQ(Tous, QStringList({u"m1"_s, u"m2"_s, u"m3"_s}));
  EXPECT_FALSE(Proprietaire->AutreThread);
  EXPECT_EQ(FServeur.Evenement()[u"a"_s].toArray(), QJsonArray({u"lea@exemple.fr"_s}));
}

// Nothing supplied: QUIT at once. Reports queued while the owner is busy wake it once, and arrive in order;
// the end wakes it again. The lines sent and received are traced with their end, "<cr><lf>".
TEST_F(ThreadClientSmtp, SansCourrierEtReveilUnique) {
  const IRef<TReveilEssai> Reveil = Creer<TReveilEssai>();
  const IRef<TProprietaireEssai> Proprietaire = Creer<TProprietaireEssai>(QList<TypeCourriersSmtp>());
  TThreadClientSmtp Thread(Reveil, Config(), Proprietaire);
  Executer(Thread, false);
  EXPECT_EQ(Reveil->Reveils, 2);
  ASSERT_GE(Proprietaire->Traces.size(), 10);
  EXPECT_TRUE(Proprietaire->Traces[0].startsWith(u"<- "_s));
  EXPECT_TRUE(Proprietaire->Traces.filter(u">> MAIL"_s).isEmpty());
  EXPECT_EQ(Proprietaire->Traces.filter(u">> QUIT"_s).size(), 1);
  const qsizetype Helo = Proprietaire->Traces.indexOf(u">> HELO poste.essai<cr><lf>"_s);
  EXPECT_GE(Helo, 0) << Proprietaire->Traces.join(u'\n').toStdString();
  EXPECT_LT(Helo, Proprietaire->Traces.indexOf(u">> QUIT<cr><lf>"_s));
  const QStringList Fin = Proprietaire->Traces.filter(u"<< 221"_s);
  ASSERT_EQ(Fin.size(), 1);
  EXPECT_TRUE(Fin.first().endsWith(u"<cr><lf>"_s)) << Fin.first().toStdString();
  EXPECT_TRUE(Proprietaire->Erreurs.isEmpty());
}

// Only the first interruption reaches the client; the mails are dropped, the reports still served.
TEST_F(ThreadClientSmtp, InterruptionUnique) {
  const IRef<TProprietaireEssai> Proprietaire =
      Creer<TProprietaireEssai>(QList<TypeCourriersSmtp>{{CourrierEssai(u"m1"_s, {u"lea@exemple.fr"_s})}});
  TThreadClientSmtp Thread(Creer<TReveilEssai>(), Config(), Proprietaire);
  Thread.DemanderInterruption(u"premier"_s);
  Thread.DemanderInterruption(u"second"_s);
  Executer(Thread, true);
  EXPECT_EQ(Proprietaire->Erreurs, QStringList({Format(ClientSmtp_RS_Interruption.Chaine(), {u"premier"_s})}));
  EXPECT_EQ(Proprietaire->Echecs, (QList<std::pair<String, String>>{{String(), u"m1"_s}}));
  EXPECT_EQ(Proprietaire->Traces.filter(u">> QUIT"_s).size(), 1);
}
