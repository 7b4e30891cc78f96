#include "securite/chiffrement/RechercheOctets.h"

#include <gtest/gtest.h>

TEST(PositionOctets, Cas) {
  struct Cas {
    QByteArray motif;
    QByteArray buffer;
    Integer attendu;
  };
  const Cas cas[] = {
      {"abc", "ab", -1},
      {"abc", "abcabc", 0},
      {"cab", "abcabc", 2},
      {"bcd", "abcabc", -1},
      {"c", "abc", 2},
      {"", "abc", 0},
      {QByteArray("\0\1", 2), QByteArray("\1\0\1", 3), 1},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(PositionOctets(c.motif.constData(), static_cast<Integer>(c.motif.size()), c.buffer.constData(),
                             static_cast<Integer>(c.buffer.size())),
              c.attendu)
        << c.motif.toHex().constData() << " dans " << c.buffer.toHex().constData();
}
