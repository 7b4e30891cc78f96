/*
 * Pins the numeric values of the message flags and of three combined words, so that changing a
 * constant fails here instead of between two peers.
 */
#include "objets/invocation/DrapeauxMessages.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

// A peer reads the same word: every value is the one on the wire, and each bit has one meaning.
TEST(DrapeauxMessages, ValeursDuFil) {
  const struct {
    const char* Nom;
    Integer Valeur;
    Integer SurLeFil;
  } LCas[] = {
      {"Declaration", CMessageDeclaration, 0x1},
      {"Retrait", CMessageRetrait, 0x2},
      {"Requete", CMessageRequete, 0x4},
      {"Reponse", CMessageReponse, 0x8},
      {"Notification", CMessageNotification, 0x10},
      {"AttenteLot", CMessageAttenteLot, 0x20},
      {"RenvoiSource", CMessageRenvoiSource, 0x40},
      {"ChiffrementInitial", CMessageChiffrementInitial, 0x100},
      {"Compresse", CMessageCompresse, 0x400},
      {"RoutageSilencieux", CMessageRoutageSilencieux, 0x1000},
      {"CibleUnique", CMessageCibleUnique, 0x2000},
      {"Sonde", CMessageSonde, 0x4000},
      {"SansDonneesAnnexes", CMessageSansDonneesAnnexes, 0x8000},
      {"SansReponse", CMessageSansReponse, 0x80000},
      {"Callback", CMessageCallback, 0x100000},
      {"OctetsIntermediaire", CMessageOctetsIntermediaire, 0x200000},
      {"SignalIntermediaire", CMessageSignalIntermediaire, 0x400000},
      {"SansSession", CMessageSansSession, 0x800000},
      {"SupprimableAvantCle", CMessageSupprimableAvantCle, 0x1000000},
      {"AttenteNonInterruptible", CMessageAttenteNonInterruptible, 0x40000000},
  };
  // Collects the bits met so far; a flag that reuses one of them fails even if its own row agrees
  // with its constant.
  Cardinal Vus = 0;
  for (const auto& UnCas : LCas) {
    EXPECT_EQ(UnCas.Valeur, UnCas.SurLeFil) << UnCas.Nom;
    // std::popcount accepts only unsigned types, hence the cast from Integer.
    const auto Bit = static_cast<Cardinal>(UnCas.Valeur);
    EXPECT_EQ(std::popcount(Bit), 1) << UnCas.Nom;
    EXPECT_EQ(Vus & Bit, 0u) << UnCas.Nom;
    Vus |= Bit;
  }
}

TEST(DrapeauxMessages, MessagesDeRoutage) {
  // 0x521 is 0x400 + 0x100 + 0x20 + 0x1: Compresse, ChiffrementInitial, AttenteLot and
  // Declaration.
  EXPECT_EQ(CAutorisationsDeclaration, 0x521);
  // 0x122 is 0x100 + 0x20 + 0x2: a withdrawal shares two bits with a declaration but does not have
  // Compresse.
  EXPECT_EQ(CAutorisationsRetrait, 0x122);
  // 0x4000 + 0x100: Sonde with ChiffrementInitial.
  EXPECT_EQ(CAutorisationsSonde, 0x4100);
}

}  // namespace
