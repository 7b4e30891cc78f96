#include "noyau/threads/AttenteBloquante.h"

#include "support/Environnement.h"
#include "support/Leve.h"
#include "noyau/modele/ZvFactoryGUID.h"
#include "noyau/threads/ZvThread.h"
#include "noyau/dates/ZvTickCount.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <atomic>
#include <functional>
#include <sys/stat.h>

namespace {

Int64 Horloge = 0;
Int64 LireHorloge() { return Horloge; }

// An end condition given as a function of the number of the check (from 1).
class TConditionEssai final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionEssai, TObjetInterfacable);
  explicit TConditionEssai(std::function<bool(int)> AReponse) : TImplemente(true), FReponse(std::move(AReponse)) {}
  bool EstAtteinte(bool, bool) override { return FReponse(++FAppels); }

private:
  std::function<bool(int)> FReponse;
  int FAppels = 0;
};

void Attendre(IAttente* AAttente, Int64 ADelai, std::function<bool(int)> AReponse) {
  const IRef<IConditionFinDAttente> condition(Creer<TConditionEssai>(std::move(AReponse)));
  AAttente->Attendre(condition.Get(), ADelai);
}

class TEssaiThread final : public TZvThread {
public:
  TEssaiThread(const IRef<IReveilThread>& AReveil, std::function<void(TEssaiThread&)> ACorps)
      : TZvThread(AReveil, true), FCorps(std::move(ACorps)) {}
  ~TEssaiThread() override { WaitFor(); }
  using TZvThread::SignalerFinInitialisation;

protected:
  void Execute() override { FCorps(*this); }

private:
  std::function<void(TEssaiThread&)> FCorps;
};

}  // namespace

TEST(Attente, ConditionDeDelai) {
  Horloge = 1000;
  const IRef<IConditionFinDAttente> condition(Creer<TConditionAttenteDelai>(100, &LireHorloge));
  Horloge = 1100;
  EXPECT_FALSE(condition->EstAtteinte(false, true));
  Horloge = 1101;
  EXPECT_TRUE(condition->EstAtteinte(false, false));
  Horloge = 0;
  EXPECT_TRUE(condition->EstAtteinte(false, false)) << "une condition atteinte le reste";

  const IRef<IConditionFinDAttente> arret(Creer<TConditionAttenteDelai>(100, &LireHorloge));
  EXPECT_TRUE(arret->EstAtteinte(true, false));
  EXPECT_TRUE(arret->EstAtteinte(false, false));
}

TEST(Attente, AttendreDelai) {
  AttendreDelai(nullptr, 0, 1000);
  const IRef<IAttente> attente(new TAttenteBloquante);
  const Int64 debut = TickCountCourant();
  AttendreDelai(attente.Get(), 50, 0);
  EXPECT_GT(TickCountCourant() - debut, 50);
  EXPECT_FALSE(attente->EstEnAttente());
}

TEST(Attente, LesAttentesImbriqueesGardentLePlusPetitDelai) {
  TAttenteBloquante* objet = new TAttenteBloquante;
  const IRef<IAttente> attente(objet);
  std::vector<Int64> delais;
  Attendre(attente.Get(), 5000, [&](int) {
    delais.push_back(objet->DelaiSommeil());
    Attendre(attente.Get(), 2000, [&](int AAppel) {
      delais.push_back(objet->DelaiSommeil());
      // Set while nobody sleeps, the event ends the next sleep at once.
      attente->Reveiller(nullptr);
      return AAppel == 2;
    });
    delais.push_back(objet->DelaiSommeil());
    Attendre(attente.Get(), 0, [&](int) {
      delais.push_back(objet->DelaiSommeil());
      return true;
    });
    EXPECT_TRUE(attente->EstEnAttente());
    return true;
  });
  EXPECT_EQ(delais, (std::vector<Int64>{5000, 2000, 2000, 5000, 5000}));
  EXPECT_FALSE(attente->EstEnAttente());
  EXPECT_EQ(objet->DelaiSommeil(), 0);

  attente->ActiverReveilSurInactiviteLongue();
  EXPECT_EQ(objet->DelaiSommeil(), DelaiReveilSurInactiviteLongue);
  Attendre(attente.Get(), 1000, [&](int) {
    delais.push_back(objet->DelaiSommeil());
    return true;
  });
  EXPECT_EQ(delais.back(), 1000);
  attente->DesactiverReveilSurInactiviteLongue();
  EXPECT_EQ(objet->DelaiSommeil(), 0);
}

TEST(Attente, UneConditionQuiLeveRestaureLesCompteurs) {
  TAttenteBloquante* objet = new TAttenteBloquante;
  const IRef<IAttente> attente(objet);
  EXPECT_THROW(Attendre(attente.Get(), 300, [](int) -> bool { throw EConvertError(u"x"_s); }), EConvertError);
  EXPECT_FALSE(attente->EstEnAttente());
  EXPECT_EQ(objet->DelaiSommeil(), 0);
}

TEST(Attente, UnThreadReveilleCeluiQuiLeControle) {
  const IRef<IAttente> attente(new TAttenteBloquante);
  std::atomic<bool> fait{false};
  TEssaiThread thread(attente, [&](TEssaiThread& AThread) {
    AThread.SignalerFinInitialisation();
    fait = true;
    AThread.ReveillerControleur();
  });
  thread.Start();
  thread.AttendreFinInitialisation();
  const Int64 debut = TickCountCourant();
  // Without the wake-up this would sleep without limit.
  Attendre(attente.Get(), 0, [&](int) { return fait.load(); });
  EXPECT_LT(TickCountCourant() - debut, 5000);
}

TEST(Attente, FinDInitialisationManquee) {
  TEssaiThread echec(nullptr, [](TEssaiThread&) { throw EConvertError(u"port occupé"_s); });
  echec.Start();
  EXPECT_LEVE(echec.AttendreFinInitialisation(), EConvertError, u"port occupé"_s);
  TEssaiThread muet(nullptr, [](TEssaiThread&) {});
  muet.Start();
  EXPECT_LEVE(muet.AttendreFinInitialisation(), Exception, u"Aucun message"_s);
  // Signalled, then ended: the signal wins.
  TEssaiThread rapide(nullptr, [](TEssaiThread& AThread) { AThread.SignalerFinInitialisation(); });
  rapide.Start();
  rapide.WaitFor();
  EXPECT_NO_THROW(rapide.AttendreFinInitialisation());
}

TEST(ZvFactoryGUID, CreateGUID) {
  const QString premier = TZvFactoryGUID::CreateGUID();
  static const QRegularExpression forme(u"^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"_s);
  EXPECT_TRUE(forme.match(premier).hasMatch()) << premier.toStdString();
  EXPECT_NE(TZvFactoryGUID::CreateGUID(), premier);
}

TEST(ZvFactoryGUID, RepertoireAccessibleEnEcriture) {
  const TEnvironnementPrive environnement;
  const QString dossier = environnement.Chemin(u"d"_s);
  ASSERT_TRUE(QDir().mkpath(dossier));
  EXPECT_TRUE(EstRepertoireAccessibleEnEcriture(dossier));
  EXPECT_FALSE(EstRepertoireAccessibleEnEcriture(environnement.Chemin(u"absent"_s)));
  ASSERT_EQ(chmod(QFile::encodeName(environnement.Dossier.path()).constData(), 0755), 0);
  ASSERT_EQ(chmod(QFile::encodeName(dossier).constData(), 0555), 0);
  EXPECT_TRUE(ExecuterSansPrivileges([&] { return !EstRepertoireAccessibleEnEcriture(dossier); }));
  EXPECT_TRUE(QDir(dossier).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}
