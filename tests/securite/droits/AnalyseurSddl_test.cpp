/*
 * Checks how a security descriptor text is reduced to the mode bits, the null-DACL flag and, on
 * failure, a French error message. The first table gives each accepted text with its expected
 * mode; the second pairs refused texts with the exact message. Both tests hand AnalyserSddl a
 * fresh descriptor and error string for each case, so no result carries over to the next.
 */
#include "securite/droits/AnalyseurSddl.h"

#include <gtest/gtest.h>

TEST(AnalyseurSddl, TextesVersModes) {
  struct Cas {
    String sddl;
    Cardinal mode;
    bool nulle;
  };
  // Modes are octal owner, group and other digits. GRGW for OW with GR for WD gives 6, 4 and 4, so
  // 0644. A denial wins even when it follows the grant: GA then a denied GW for WD leaves 5 in
  // each digit. An empty list gives 0, whereas a text with no D: section gives 0700.
  const Cas LCas[] = {
      {u"D:NO_ACCESS_CONTROL"_s, 0777, true},
      // Network logons do not exist for local objects: their denial leaves everyone's access.
      {u"D:(D;;GA;;;NU)(A;;GA;;;WD)"_s, 0777, false},
      {u"D:P(A;;GA;;;SY)(A;;GA;;;BA)"_s, 0700, false},
      {u"D:(A;;GRGW;;;OW)(A;;GR;;;WD)"_s, 0644, false},
      {u"D:(A;;GA;;;WD)(D;;GW;;;WD)"_s, 0555, false},
      {u"D:(A;;0x1F01FF;;;CO)(A;;0x80000000;;;BU)"_s, 0744, false},
      {u"O:BAG:SYD:(A;;FA;;;BA)"_s, 0700, false},
      {u"D:PAI(A;OICI;GA;;;SY)S:(AU;SA;GA;;;WD)"_s, 0700, false},
      {u"D:"_s, 0, false},
      {u"O:BA"_s, 0700, false},
  };
  for (const Cas& C : LCas) {
    TDescripteurSecurite Descripteur;
    String Erreur;
    ASSERT_TRUE(AnalyserSddl(C.sddl, Descripteur, Erreur)) << C.sddl.toStdString() << " : " << Erreur.toStdString();
    EXPECT_EQ(Descripteur.Mode, C.mode) << C.sddl.toStdString();
    EXPECT_EQ(Descripteur.DaclNulle, C.nulle) << C.sddl.toStdString();
  }
}

TEST(AnalyseurSddl, TextesIncorrects) {
  struct Cas {
    String sddl;
    String erreur;
  };
  const Cas LCas[] = {
      // Faults are placed where the text goes wrong, as the access-control editor places them.
      {u"X:(A;;GA;;;WD)"_s, u"section inconnue à la position 1"_s},
      {u"O:XX"_s, u"compte inconnu à la position 3"_s},
      {u"D:(A;;GA;;;WD)x"_s, u"entrée attendue à la position 15"_s},
      {u"D:(A;;GA;;;XX)"_s, u"compte inconnu à la position 3"_s},
      {u"D:(A;;ZZ;;;WD)"_s, u"droit inconnu à la position 3"_s},
      {u"D:(A;;GA;;WD)"_s, u"entrée sans ses six champs à la position 3"_s},
      {u"D:(A;;GA;;;WD"_s, u"entrée non fermée à la position 3"_s},
      {u"D:(OA;;GA;;;WD)"_s, u"type d'entrée non géré à la position 3"_s},
      {u"D:Q(A;;GA;;;WD)"_s, u"drapeau de liste inconnu à la position 3"_s},
  };
  for (const Cas& C : LCas) {
    TDescripteurSecurite Descripteur;
    String Erreur;
    EXPECT_FALSE(AnalyserSddl(C.sddl, Descripteur, Erreur)) << C.sddl.toStdString();
    EXPECT_EQ(Erreur, C.erreur) << C.sddl.toStdString();
  }
}
