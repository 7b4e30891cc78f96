#include "application/GestionIcu.h"

#include "objets/options/OptionsLibrairies.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

using enum TypeForceComparaison;

IRef<IGestionIcu> Gestion(bool AIcu) {
  const bool Avant = std::exchange(OptionsLibrairies().ComparaisonsParIcu, AIcu);
  IRef<IGestionIcu> Resultat(Creer<TGestionIcu>());
  OptionsLibrairies().ComparaisonsParIcu = Avant;
  return Resultat;
}

TEST(GestionIcu, ForcesDesComparateurs) {
  for (const bool Icu : {true, false}) {
    const IRef<IGestionIcu> LGestion = Gestion(Icu);
    EXPECT_EQ(LGestion->EstIcuCharge(), Icu);
    const IRef<IComparateurChaines> Primaire = LGestion->CreerComparateur(FC_Primaire, u"fr-FR"_s);
    const IRef<IComparateurChaines> Secondaire = LGestion->CreerComparateur(FC_Secondaire, u"fr-FR"_s);
    const IRef<IComparateurChaines> Identique = LGestion->CreerComparateurLcid(FC_Identique, 0x040C);
    EXPECT_EQ(Secondaire->Compare(u"a", u"A"), 0) << Icu;
    EXPECT_NE(Secondaire->Compare(u"é", u"e"), 0) << Icu;
    for (const char16_t* Texte : {u"A", u"é", u"É"})
      EXPECT_EQ(Primaire->Compare(u"e", Texte) == 0, Texte[0] != u'A');
    EXPECT_NE(Identique->Compare(u"a", u"A"), 0) << Icu;
    EXPECT_LT(Identique->Compare(u"côte", u"coter"), 0) << Icu;
    // An empty text is first, without a collator.
    EXPECT_LT(Primaire->Compare(u"", u"a"), 0) << Icu;
    EXPECT_GT(Primaire->Compare(u"a", u""), 0) << Icu;
    EXPECT_EQ(Primaire->Compare(u"", u""), 0) << Icu;
  }
}

TEST(GestionIcu, LocalesDesIdentifiantsWindows) {
  EXPECT_EQ(LocaleDeLcid(0x040C), u"fr-FR"_s);
  EXPECT_EQ(LocaleDeLcid(0x0409), u"en-US"_s);
  EXPECT_EQ(LocaleDeLcid(LOCALE_INVARIANT), u""_s);
  EXPECT_TRUE(EstLocaleInvariante(LocaleDeLcid(LOCALE_INVARIANT)));
  EXPECT_LEVE(LocaleDeLcid(0x7FFF), Exception, u"Identifiant de langue inconnu : 0x7FFF (LCIDToLocaleName)"_s);
  // The invariant locale is ICU's root.
  EXPECT_EQ(Gestion(true)->CreerComparateurLcid(FC_Secondaire, LOCALE_INVARIANT)->Compare(u"b", u"B"), 0);
}

}  // namespace
