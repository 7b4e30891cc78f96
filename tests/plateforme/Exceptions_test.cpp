/*
 * Checks the exception classes modelled on the Delphi RTL: their names, their inheritance, and
 * messages that are given directly, replaced or built from a format. Cloner and Relancer let an
 * exception outlive its handler and be thrown again later; both have to keep the dynamic class
 * even through a base reference or pointer.
 */
#include "plateforme/Exceptions.h"

#include "plateforme/FormatSettings.h"
#include "plateforme/MessagesRtl.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Exceptions, NomsDeClasseDelphi) {
  EXPECT_EQ(Exception(u"x"_s).NomClasse(), u"Exception"_s);
  EXPECT_EQ(EConvertError(u"x"_s).NomClasse(), u"EConvertError"_s);
  // Through the base, the dynamic class answers.
  const EFOpenError Ouverture(u"x"_s);
  const Exception& Base = Ouverture;
  EXPECT_EQ(Base.NomClasse(), u"EFOpenError"_s);
}

TEST(Exceptions, HierarchieDeLaRtl) {
  // EXPECT_THROW catches by the named type, so each line passes only if the thrown class derives
  // from it.
  EXPECT_THROW(throw EFOpenError(u"x"_s), EStreamError);
  EXPECT_THROW(throw EDivByZero(u"x"_s), EIntError);
  EXPECT_THROW(throw EArgumentOutOfRangeException(u"x"_s), EArgumentException);
  EXPECT_THROW(throw EZeroDivide(u"x"_s), Exception);
}

TEST(Exceptions, ClonerGardeLaClasseEtLeMessage) {
  std::unique_ptr<Exception> Copie;
  try {
    throw EFOpenError(u"fichier absent"_s);
  } catch (const Exception& E) {
    // Caught as the base, so copying E directly would keep only the Exception part.
    Copie = E.Cloner();
  }
  ASSERT_NE(dynamic_cast<EFOpenError*>(Copie.get()), nullptr);
  EXPECT_EQ(Copie->NomClasse(), u"EFOpenError"_s);
  EXPECT_EQ(Copie->Message(), u"fichier absent"_s);
}

TEST(Exceptions, RelancerGardeLaClasseDynamique) {
  std::unique_ptr<Exception> Gardee = ERangeError(u"hors limites"_s).Cloner();
  EXPECT_LEVE_EXACTE(Gardee->Relancer(), ERangeError, u"hors limites"_s);
}

TEST(Exceptions, WhatEstEnUtf8EtSuitLeMessage) {
  Exception E(SOperationAborted);
  // The literal is split because the "e" would otherwise be read as a further digit of the \xA9
  // escape.
  EXPECT_STREQ(E.what(), "Op\xC3\xA9ration abandonn\xC3\xA9"
                         "e");
  E.SetMessage(u"déjà changé"_s);
  EXPECT_EQ(E.Message(), u"déjà changé"_s);
  EXPECT_EQ(QString::fromUtf8(E.what()), u"déjà changé"_s);
  const Exception Copie = E;
  EXPECT_EQ(QString::fromUtf8(Copie.what()), u"déjà changé"_s);
}

TEST(Exceptions, CreateFmtFormateLeMessage) {
  // The settings are global, so they are saved here and put back for the tests that follow. French
  // settings give the decimal comma, and 0.25 to one decimal rounds up to 0,3.
  const TFormatSettings Sauve = FormatSettings;
  FormatSettings = TFormatSettings::Francais();
  const EListError E(SListIndexError, {12});
  EXPECT_EQ(E.Message(), u"Indice de liste hors limites (12)"_s);
  const EConvertError F(u"%s vaut %.1f"_s, {u"taux", 0.25});
  EXPECT_EQ(F.Message(), u"taux vaut 0,3"_s);
  FormatSettings = Sauve;
  // A broken format raises EConvertError from the constructor itself.
  EXPECT_THROW(Exception(u"%d"_s, {u"x"}), EConvertError);
}

}  // namespace
