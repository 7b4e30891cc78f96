#include "objets/options/OptionsWrapperTest.h"

#include "objets/metainfo/DescriptionTypes.h"

void TOptionsWrapperTest::DeclarerOptions(bool ARelire) {
  TypeTestOptionsParametrables& LOptions = TestOptionsParametrables();
  TypeMesOptionsTest& LMes = LOptions.MesOptions;
  TypeMesOptionsTest& LMesDefaut = FDefauts.MesOptions;
  TypeTesOptionsTest& LTes = LOptions.TesOptions;
  TypeTesOptionsTest& LTesDefaut = FDefauts.TesOptions;

  DeclarerOption(u"NotreBool"_s, LOptions.NotreBool, FDefauts.NotreBool, u"ce que fait ce booleen"_s, ARelire);
  DeclarerOption(u"NotreInt"_s, LOptions.NotreInt, FDefauts.NotreInt, u"une valeur entière"_s, ARelire);

  DeclarerSousOptions(u"MesOptions"_s);
  DeclarerOption(u"MesOptions.MaChaine"_s, LMes.MaChaine, LMesDefaut.MaChaine, u"chaine pour test"_s, ARelire);
  // A one-byte enumeration: its ordinal is its only byte.
  DeclarerOptionEnum(u"MesOptions.MonEnum"_s, reinterpret_cast<Byte&>(LMes.MonEnum),
                     reinterpret_cast<Byte&>(LMesDefaut.MonEnum), u"enum pour test"_s, TypeInfo<TypeEnumPourTest>(),
                     ARelire);
  DeclarerOptionSet(u"MesOptions.MesSemaines"_s, LMes.MesSemaines.Octets.data(), LMesDefaut.MesSemaines.Octets.data(),
                    u"des semaines"_s, LMes.MesSemaines.TailleStockee, nullptr, ARelire);
  DeclarerOption(u"MesOptions.UnCardinal"_s, LMes.UnCardinal, LMesDefaut.UnCardinal, u"un cardinal"_s, ARelire);
  DeclarerOption(u"MesOptions.UnInt64"_s, LMes.UnInt64, LMesDefaut.UnInt64, u"un Int64"_s, ARelire);
  DeclarerOption(u"MesOptions.UnDouble"_s, LMes.UnDouble, LMesDefaut.UnDouble, u"un Double"_s, ARelire);

  DeclarerSousOptions(u"TesOptions"_s);
  DeclarerOptionSet(u"TesOptions.TonSetOfType"_s, &LTes.TonSetOfType, &LTesDefaut.TonSetOfType, u"set of typé"_s,
                    TypeInfo<TypeSetOfPourTest>(), ARelire);
  DeclarerOptionSet(u"TesOptions.TonSetOfNonType"_s, LTes.TonSetOfNonType.Octets.data(),
                    LTesDefaut.TonSetOfNonType.Octets.data(), u"set of non typé"_s, LTes.TonSetOfNonType.TailleStockee,
                    nullptr, ARelire);
  DeclarerOption(u"TesOptions.UneDate"_s, LTes.UneDate, LTesDefaut.UneDate, u"une date"_s, ARelire);
}
