/*
 * Checks the object built from a descriptor text: its attributes, its descriptor and the exception
 * raised when the text cannot be parsed. The attributes structure points at the descriptor that
 * the object also returns directly, so the two views must agree.
 */
#include "securite/droits/DroitsWindows.h"

#include "plateforme/Exceptions.h"
#include "securite/certificats/MessageProtectionPolicy.h"
#include "securite/droits/Administrateur.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(DroitsWindows, AttributsDuDescripteur) {
  const IRef<IDroitsWindows> Droits = CreerDroitsWindows(u"D:NO_ACCESS_CONTROL"_s, true);
  const TAttributsSecurite* Attributs = Droits->GetAttributsSecurite();
  EXPECT_EQ(Attributs->Longueur, sizeof(TAttributsSecurite));
  EXPECT_TRUE(Attributs->HeritageHandle);
  EXPECT_EQ(Attributs->Descripteur, Droits->GetDescripteurSecurite());
  EXPECT_TRUE(Droits->GetDescripteurSecurite()->DaclNulle);
  EXPECT_EQ(Droits->GetTailleDescripteur(), static_cast<Integer>(sizeof(TDescripteurSecurite)));
  EXPECT_FALSE(CreerDroitsWindows(u"D:(A;;GA;;;OW)"_s, false)->GetAttributsSecurite()->HeritageHandle);
}

TEST(DroitsWindows, TexteIncorrectNommeLaFaute) {
  EXPECT_LEVE(CreerDroitsWindows(u"D:(A;;GA;;;XX)"_s, false), Exception,
              u"Le descripteur de sécurité n'a pas pu être créé [0x00000016] : compte inconnu à la position 3"_s);
}

TEST(DroitsWindows, AdministrateurEtConseil) {
  // The expected value is computed from the effective user id, so the test holds whether it is run
  // as root or as an ordinary user.
  EXPECT_EQ(EstMembreAdministrateurs(), geteuid() == 0);
  EXPECT_TRUE(ConseilProtectionPolicy().isEmpty());
}
