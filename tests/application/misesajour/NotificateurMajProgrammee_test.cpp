/*
 * Checks when a scheduled update is announced to a subscriber and when its cancellation is. A test
 * arms the notifier with a time of day, moves a fake tick forward and runs Executer, and the
 * subscriber notes each call as a line of text. An announcement is made once for the long delay,
 * from 7200 seconds before the due time, and once for the short one, from 300 seconds. The
 * schedule lapses 180 seconds after the due time, and a cancellation is reported only if something
 * was announced before.
 */
#include "application/misesajour/NotificateurMajProgrammee.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/Possession.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// In milliseconds. The clock hooks take plain functions without arguments, so the fake time has to
// live in globals.
Int64 GTick = 0;
// 2026-12-15 10:00 local time.
TDateTime GMaintenant;

Int64 TickEssai() { return GTick; }
TDateTime NowEssai() { return GMaintenant; }

// Writes each announcement down as a line.
class TAbonneNote final : public TImplemente<TObjetInterfacable, IAbonneClientSvcMaj> {
  NORVIK_CLASSE(TAbonneNote, TObjetInterfacable);

public:
  TAbonneNote() : TImplemente(true) {}
  void SurArretPourMaj() override { Lignes << u"arret"_s; }
  // Product and kind are not noted; a line reads "long 7200 6.1.2": delay kind, seconds left,
  // version.
  void SurMajProgrammee(TypeProduitNorvik, TypeGenreApplicationNorvik, const TypeVersion& AVersion,
                        Integer ANbSecondesAvantMaj, TypeNatureDelaiAvantMaj ANatureDelai) override {
    Lignes << u"%1 %2 %3"_s.arg(ANatureDelai == TypeNatureDelaiAvantMaj::ndmDelaiCourt ? u"court"_s : u"long"_s)
                  .arg(ANbSecondesAvantMaj)
                  .arg(AVersion.VersChaine());
  }
  void SurMajAnnulee() override { Lignes << u"annulee"_s; }

  QStringList Lignes;

protected:
  // Protected, so an instance is let go through its references and not by a direct delete.
  ~TAbonneNote() override = default;
};

class NotificateurMajProgrammee : public testing::Test {
protected:
  // Resets both clocks before each test, since the globals keep the values left by the previous
  // one.
  void SetUp() override {
    GTick = 1000000;
    GMaintenant = EncodeDate(2026, 12, 15) + EncodeTime(10, 0, 0, 0).Valeur();
    THorlogeApplication::Definir(&TickEssai);
    THorlogeApplication::DefinirNow(&NowEssai);
  }
  // Unhooks the fake functions so that they do not stay in use after the test.
  void TearDown() override {
    THorlogeApplication::Definir(nullptr);
    THorlogeApplication::DefinirNow(nullptr);
  }
  // The hour AMinutes minutes after now.
  static Integer HeureDans(Integer AMinutes) { return 600 + AMinutes; }
  // Moves the tick alone; the wall clock stays at 10:00. The countdown in these tests therefore
  // follows the tick once a schedule is armed.
  static void Avancer(Int64 AMillisecondes) { GTick += AMillisecondes; }

  // Must stay declared before the notifier, whose initializer uses it. Both are built before SetUp
  // installs the fake clock, so a schedule can be armed only in the test body.
  IRef<TAbonneNote> Abonne{Creer<TAbonneNote>()};
  TPossede<TNotificateurMajProgrammee> Notificateur{
      new TNotificateurMajProgrammee(IRef<IAbonneClientSvcMaj>(Abonne.Get()))};
  const TypeVersion Version = TypeVersion::Create({6, 1, 2});
};

// The due time is 10800 seconds away. After 3600 s, 7200 are left and the long notice goes out;
// after 10500 s, 300 are left and the short one follows. At 179 s past the due time nothing new is
// said, and one second later the cancellation is.
TEST_F(NotificateurMajProgrammee, DeuxAnnoncesPuisAnnulationApresLEcheance) {
  Notificateur->SetProchaineMaj(TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, Version,
                                HeureDans(180));
  Notificateur->Executer();
  EXPECT_TRUE(Abonne->Lignes.isEmpty());
  Avancer(3600000);
  Notificateur->Executer();
  // A second run at the same instant must not repeat the notice.
  Notificateur->Executer();
  Avancer(6900000);
  Notificateur->Executer();
  Avancer(300000 + 179000);
  Notificateur->Executer();
  EXPECT_EQ(Abonne->Lignes, QStringList({u"long 7200 6.1.2"_s, u"court 300 6.1.2"_s}));
  Avancer(1000);
  Notificateur->Executer();
  Notificateur->Executer();
  EXPECT_EQ(Abonne->Lignes.mid(2), QStringList({u"annulee"_s}));
}

TEST_F(NotificateurMajProgrammee, PremiereAnnonceSelonLeDelai) {
  struct TCas {
    Int64 Decalage;  // milliseconds from the due instant when the step runs
    QStringList Attendu;
  };
  // Both limits are inclusive. One millisecond before the short limit the seconds still read 300
  // but the kind is long, so the kind cannot be taken from the rounded seconds. A late first run
  // still announces, with negative seconds such as -179, until 180000 ms, where the schedule
  // lapses in silence because nothing was announced.
  const TCas Cas[]{{-7200001, {}},
                   {-7200000, {u"long 7200 6.1.2"_s}},
                   {-300001, {u"long 300 6.1.2"_s}},
                   {-300000, {u"court 300 6.1.2"_s}},
                   {179000, {u"court -179 6.1.2"_s}},
                   {180000, {}}};
  for (const TCas& Un : Cas) {
    // Each case moves the tick, so it is reset here, and a new subscriber and notifier keep
    // earlier announcements out of the case.
    GTick = 1000000;
    const IRef<TAbonneNote> LAbonne(Creer<TAbonneNote>());
    const TPossede<TNotificateurMajProgrammee> LNotificateur(
        new TNotificateurMajProgrammee(IRef<IAbonneClientSvcMaj>(LAbonne.Get())));
    LNotificateur->SetProchaineMaj(TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, Version,
                                   HeureDans(300));
    // The schedule is 300 minutes away, which is the 5 * 3600000 ms used here, so the offset
    // counts from the due instant.
    Avancer(5 * 3600000 + Un.Decalage);
    TypeMajProgrammee Maj;
    EXPECT_EQ(LNotificateur->MajProgrammee(Maj), !Un.Attendu.isEmpty()) << Un.Decalage;
    LNotificateur->Executer();
    EXPECT_EQ(LAbonne->Lignes, Un.Attendu) << Un.Decalage;
  }
}

TEST_F(NotificateurMajProgrammee, AnnulationSeulementApresUneAnnonce) {
  // Arming cancels the former schedule: never announced, it leaves nothing to say.
  Notificateur->SetProchaineMaj(TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, Version,
                                HeureDans(600));
  Notificateur->SetProchaineMaj(TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, Version,
                                HeureDans(700));
  Notificateur->AnnulerMaj();
  Notificateur->Executer();
  EXPECT_TRUE(Abonne->Lignes.isEmpty());

  // At 60 minutes the long limit is already crossed, so the next run announces 3600 seconds at
  // once.
  Notificateur->SetProchaineMaj(TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, Version,
                                HeureDans(60));
  Notificateur->Executer();
  // Replacing an announced schedule owes the subscriber one cancellation, delivered on the next
  // run and not repeated by the one after. The new time, 600 minutes away, is too far off to be
  // announced itself.
  Notificateur->SetProchaineMaj(TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, Version,
                                HeureDans(600));
  Notificateur->Executer();
  Notificateur->Executer();
  EXPECT_EQ(Abonne->Lignes, QStringList({u"long 3600 6.1.2"_s, u"annulee"_s}));
}

TEST_F(NotificateurMajProgrammee, MemeHeureGardeLesAnnoncesEtPrendLaVersion) {
  Notificateur->SetProchaineMaj(TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, Version,
                                HeureDans(60));
  Notificateur->Executer();
  const TypeVersion Autre = TypeVersion::Create({6, 2});
  // Same hour, other version: this counts as an update of the current schedule, so there is
  // neither a cancellation nor a second notice, but a query returns the new version.
  Notificateur->SetProchaineMaj(TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, Autre,
                                HeureDans(60));
  Notificateur->Executer();
  EXPECT_EQ(Abonne->Lignes, QStringList({u"long 3600 6.1.2"_s}));
  TypeMajProgrammee Maj;
  ASSERT_TRUE(Notificateur->MajProgrammee(Maj));
  EXPECT_EQ(Maj.Version, Autre);
  EXPECT_EQ(Maj.Produit, TypeProduitNorvik::PZV_KIV);
  EXPECT_EQ(Maj.GenreApp, TypeGenreApplicationNorvik::GAN_AdminRelais);
  EXPECT_EQ(Maj.NbSecondesAvantMaj, 3600);
  EXPECT_EQ(Maj.NatureDelai, TypeNatureDelaiAvantMaj::ndmDelaiLong);
}

TEST_F(NotificateurMajProgrammee, HeurePasseeVisLeLendemain) {
  // The current minute already counts as past, so the update is due at 10:00 the next day, 24
  // hours ahead.
  Notificateur->SetProchaineMaj(TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, Version,
                                HeureDans(0));
  TypeMajProgrammee Maj;
  EXPECT_FALSE(Notificateur->MajProgrammee(Maj));
  EXPECT_TRUE(Maj.Version.Numeros.isEmpty());
  // 24 hours less 22 leaves 7200 seconds, just inside the long limit.
  Avancer(22 * 3600000);
  ASSERT_TRUE(Notificateur->MajProgrammee(Maj));
  EXPECT_EQ(Maj.NbSecondesAvantMaj, 7200);
  // Its step runs at idle time.
  TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
  EXPECT_EQ(Abonne->Lignes, QStringList({u"long 7200 6.1.2"_s}));
}

}  // namespace
