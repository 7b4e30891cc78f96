/*
 * Runs a byte search over a table of cases, expecting the first match's position, or -1 without
 * one.
 */
#include "securite/chiffrement/RechercheOctets.h"

#include <gtest/gtest.h>

TEST(PositionOctets, Cas) {
  struct Cas {
    QByteArray motif;
    QByteArray buffer;
    Integer attendu;
  };
  // Lengths are passed explicitly because of the last row, whose zero bytes would end a C string.
  const Cas LCas[] = {
      {"abc", "ab", -1},
      {"abc", "abcabc", 0},
      {"cab", "abcabc", 2},
      {"bcd", "abcabc", -1},
      {"c", "abc", 2},
      {"", "abc", 0},
      {QByteArray("\0\1", 2), QByteArray("\1\0\1", 3), 1},
  };
  for (const Cas& C : LCas)
    EXPECT_EQ(PositionOctets(C.motif.constData(), static_cast<Integer>(C.motif.size()), C.buffer.constData(),
                             static_cast<Integer>(C.buffer.size())),
              C.attendu)
        << C.motif.toHex().constData() << " dans " << C.buffer.toHex().constData();
}
