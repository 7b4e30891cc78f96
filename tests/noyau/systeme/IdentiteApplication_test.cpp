/*
 * Checks the application identity of the process: a default built from the executable's path, with
 * a known folder replaced by its GUID, and an explicit value that takes precedence. The identity
 * is state of the whole process, so the second test sets it before each check.
 */
#include "noyau/systeme/IdentiteApplication.h"

#include <gtest/gtest.h>

TEST(IdentiteApplication, CheminParDossiersConnus) {
  const TDossierConnu Dossiers[] = {
      {TGUID::De("{6D809377-6AF0-444B-8957-A3773F02200E}"), u"/opt"_s},
      {TGUID::De("{7C5A40EF-A0FB-4BFC-874A-C0F2E0B9FA8E}"), u"/usr/local/"_s},
  };
  struct TCas {
    String Executable;
    String Attendu;
  };
  // Folders match whatever the case and with or without a final slash, but only on whole names:
  // /optique does not count as inside /opt.
  const TCas Cas[] = {
      {u"/opt/App/App.bin"_s, u"{6D809377-6AF0-444B-8957-A3773F02200E}/App/App.bin"_s},
      {u"/OPT/App/App.bin"_s, u"{6D809377-6AF0-444B-8957-A3773F02200E}/App/App.bin"_s},
      {u"/usr/local/bin/admin"_s, u"{7C5A40EF-A0FB-4BFC-874A-C0F2E0B9FA8E}/bin/admin"_s},
      {u"/optique/admin"_s, u"/optique/admin"_s},
      {u"/home/moi/admin"_s, u"/home/moi/admin"_s},
  };
  for (const TCas& C : Cas)
    EXPECT_EQ(GetCheminModuleParDossiersConnus(C.Executable, Dossiers), C.Attendu);
}

TEST(IdentiteApplication, IdentiteDuProcessus) {
  // An empty identity is what lets the initialisation compute the default.
  SetAppUserModelIdProcessus(String());
  InitialiserAppUserModelIdProcessus();
  EXPECT_EQ(GetAppUserModelIdProcessus(), GetCheminModuleParDossiersConnus());

  SetAppUserModelIdProcessus(u"fixe"_s);
  // A value already set is kept.
  InitialiserAppUserModelIdProcessus();
  EXPECT_EQ(GetAppUserModelIdProcessus(), u"fixe"_s);

  // 140 characters are cut to 127 by dropping the middle: the first 63 and the last 64 remain.
  // Exactly 127 pass unchanged.
  const String Long = String(70, u'a') + String(70, u'b');
  SetAppUserModelIdProcessus(Long);
  EXPECT_EQ(GetAppUserModelIdProcessus(), String(63, u'a') + String(64, u'b'));
  EXPECT_EQ(GetAppUserModelIdProcessus().size(), 127);
  SetAppUserModelIdProcessus(String(127, u'c'));
  EXPECT_EQ(GetAppUserModelIdProcessus(), String(127, u'c'));
}
