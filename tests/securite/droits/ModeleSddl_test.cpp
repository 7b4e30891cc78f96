#include "securite/droits/ModeleSddl.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

constexpr Cardinal Ecouter = 0x20000000;
constexpr Cardinal Deleguer = 0x40000000;

}  // namespace

// What the editor does not show comes back as written: owner, group, SACL, list and entry flags, numbers,
// SIDs, rights nobody offers.
TEST(ModeleSddl, TexteReluAlIdentique) {
  const String Textes[] = {
      u""_s,
      u"D:NO_ACCESS_CONTROL"_s,
      u"D:"_s,
      u"O:BAG:SYD:PAI(A;;GRGX;;;S-1-1-0)(A;CIID;GA;;;SY)S:AI(AU;SA;GA;;;WD)"_s,
      u"D:(D;;GA;;;NU)(A;;0x1F01FF;;;WD)(A;OICI;RPWPCC;;;BA)"_s,
      u"S:(AU;FA;GX;;;WD)O:S-1-5-21-1-2-3-1001"_s,
      u"D:(OA;;CR;ab721a53-1e2f-11d0-9819-00aa0040529b;;AU)(A;;268435456;;;BU)"_s,
  };
  for (const String& Texte : Textes)
    EXPECT_EQ(TModeleSddl(Texte).Ecrire(), Texte) << Texte.toStdString();
}

TEST(ModeleSddl, Modifications) {
  struct LCas {
    String Texte;
    String Compte;
    Cardinal Masque;
    TypeAutorisation Autorisation;
    String Attendu;
  };
  using enum TypeAutorisation;
  const LCas Cas[] = {
      {u"D:(A;;GX;;;WD)"_s, u"WD"_s, Deleguer, taAutoriser, u"D:(A;;GXGW;;;WD)"_s},
      {u"D:(A;;GXGW;;;WD)"_s, u"WD"_s, Ecouter, taAucune, u"D:(A;;GW;;;WD)"_s},
      {u"D:(A;;GX;;;WD)"_s, u"WD"_s, Ecouter, taAucune, u"D:"_s},
      {u"D:(A;;GX;;;WD)"_s, u"S-1-1-0"_s, Ecouter, taRefuser, u"D:(D;;GX;;;S-1-1-0)"_s},
      // Denials go before the grants, grants before the inherited entries.
      {u"D:(A;;GX;;;BU)"_s, u"WD"_s, Deleguer, taRefuser, u"D:(D;;GW;;;WD)(A;;GX;;;BU)"_s},
      {u"D:(A;;GX;;;BU)(A;ID;GX;;;WD)"_s, u"WD"_s, Ecouter, taAutoriser, u"D:(A;;GX;;;BU)(A;;GX;;;WD)(A;ID;GX;;;WD)"_s},
      // A null DACL becomes a real one at the first right set.
      {u"D:NO_ACCESS_CONTROL"_s, u"WD"_s, Ecouter, taAutoriser, u"D:(A;;GX;;;WD)"_s},
      {u"O:BA"_s, u"WD"_s, Ecouter, taAutoriser, u"O:BAD:(A;;GX;;;WD)"_s},
      {u"O:BAS:(AU;SA;GA;;;WD)"_s, u"BU"_s, Ecouter, taAutoriser, u"O:BAD:(A;;GX;;;BU)S:(AU;SA;GA;;;WD)"_s},
      // Only the changed entry is written again; the others, the SACL and the flags stay.
      {u"O:BAG:SYD:PAI(A;;GRGX;;;S-1-1-0)(A;CIID;GA;;;SY)S:AI(AU;SA;GA;;;WD)"_s, u"WD"_s, Ecouter, taAucune,
       u"O:BAG:SYD:PAI(A;;GR;;;S-1-1-0)(A;CIID;GA;;;SY)S:AI(AU;SA;GA;;;WD)"_s},
      {u"D:(A;;0x20000001;;;WD)"_s, u"WD"_s, Ecouter, taAucune, u"D:(A;;0x1;;;WD)"_s},
      {u"D:(A;;FA;;;WD)"_s, u"WD"_s, Ecouter, taAutoriser, u"D:(A;;FAGX;;;WD)"_s},
      // Another right of the entry's only code can only be written as a number.
      {u"D:(A;;KA;;;WD)"_s, u"WD"_s, 0x1, taAucune, u"D:(A;;0xf003e;;;WD)"_s},
      {u"D:(A;CI;GX;;;WD)(A;;GW;;;WD)"_s, u"WD"_s, Ecouter, taRefuser, u"D:(D;;GX;;;WD)(A;;GW;;;WD)"_s},
      // An inherit-only entry does not apply to the object itself.
      {u"D:(A;IO;GX;;;WD)"_s, u"WD"_s, Ecouter, taAutoriser, u"D:(A;IO;GX;;;WD)(A;;GX;;;WD)"_s},
      // Asking for the right as it is changes nothing, not even the order of the codes.
      {u"D:(A;;GWGX;;;WD)"_s, u"WD"_s, Ecouter, taAutoriser, u"D:(A;;GWGX;;;WD)"_s},
      {u"D:NO_ACCESS_CONTROL"_s, u"WD"_s, Ecouter, taAucune, u"D:NO_ACCESS_CONTROL"_s},
  };
  for (const LCas& C : Cas) {
    TModeleSddl Modele(C.Texte);
    Modele.SetAutorisation(C.Compte, C.Masque, C.Autorisation);
    EXPECT_EQ(Modele.Ecrire(), C.Attendu) << C.Texte.toStdString();
    EXPECT_EQ(Modele.GetAutorisation(C.Compte, C.Masque), C.Autorisation) << C.Texte.toStdString();
  }
}

// Accounts by their first form, the well-known ones named in French, deny winning over allow.
TEST(ModeleSddl, ComptesEtAutorisations) {
  TModeleSddl Modele(u"D:(A;;GXGW;;;S-1-1-0)(D;;GW;;;WD)(A;;GX;;;S-1-5-21-1-2-3-1001)(A;ID;GA;;;SY)"_s);
  EXPECT_FALSE(Modele.DaclNulle());
  EXPECT_EQ(Modele.Comptes(), QStringList({u"S-1-1-0"_s, u"S-1-5-21-1-2-3-1001"_s}));
  EXPECT_EQ(NomCompteSddl(u"S-1-1-0"_s), u"Tout le monde"_s);
  EXPECT_EQ(NomCompteSddl(u"BA"_s), u"Administrateurs"_s);
  EXPECT_EQ(NomCompteSddl(u"S-1-5-21-1-2-3-1001"_s), u"S-1-5-21-1-2-3-1001"_s);
  EXPECT_EQ(Modele.GetAutorisation(u"WD"_s, Ecouter), TypeAutorisation::taAutoriser);
  EXPECT_EQ(Modele.GetAutorisation(u"WD"_s, Deleguer), TypeAutorisation::taRefuser);
  EXPECT_EQ(Modele.GetAutorisation(u"SY"_s, Ecouter), TypeAutorisation::taAucune);

  Modele.RetirerCompte(u"WD"_s);
  EXPECT_EQ(Modele.Ecrire(), u"D:(A;;GX;;;S-1-5-21-1-2-3-1001)(A;ID;GA;;;SY)"_s);
  EXPECT_TRUE(TModeleSddl(u"D:NO_ACCESS_CONTROL"_s).DaclNulle());
  EXPECT_TRUE(EstCompteSddl(u"S-1-5-32-544"_s));
  EXPECT_FALSE(EstCompteSddl(u"S-1-"_s));
  EXPECT_FALSE(EstCompteSddl(u"XX"_s));
}

TEST(ModeleSddl, TextesInvalides) {
  struct LCas {
    String Texte;
    String Erreur;
  };
  const LCas Cas[] = {
      {u"X:(A;;GA;;;WD)"_s, u"section inconnue à la position 1"_s},
      {u"O:XX"_s, u"compte inconnu à la position 3"_s},
      {u"D:(A;;GA;;;XX)"_s, u"compte inconnu à la position 3"_s},
      {u"D:(A;;ZZ;;;WD)"_s, u"droit inconnu à la position 3"_s},
      {u"D:(A;;0xZ;;;WD)"_s, u"droit inconnu à la position 3"_s},
      {u"D:(A;;GA;;WD)"_s, u"entrée sans ses six champs à la position 3"_s},
      {u"D:(A;;GA;;;WD"_s, u"entrée non fermée à la position 3"_s},
      {u"D:(Q;;GA;;;WD)"_s, u"type d'entrée inconnu à la position 3"_s},
      {u"D:(A;QQ;GA;;;WD)"_s, u"drapeau d'entrée inconnu à la position 3"_s},
      {u"D:Q(A;;GA;;;WD)"_s, u"drapeau de liste inconnu à la position 3"_s},
      {u"D:(A;;GA;;;WD)x"_s, u"entrée attendue à la position 15"_s},
      {u"D:D:"_s, u"section en double à la position 3"_s},
  };
  for (const LCas& C : Cas)
    EXPECT_LEVE(TModeleSddl{C.Texte}, Exception,
                u"Le texte de sécurité \"%1\" est invalide : %2"_s.arg(C.Texte, C.Erreur));
}
