/*
 * Declares the options of the sample record by hand, pairing each field of the process-wide record
 * with the same field of FDefauts and passing ARelire on unchanged. Paths are written in full, and
 * a group is announced before the options whose paths begin with its name. Paths and descriptions
 * repeat the names and texts of the record's own option tables, so a change on one side has to be
 * made on the other.
 */
#include "objets/options/OptionsWrapperTest.h"

#include "objets/metainfo/DescriptionTypes.h"

void TOptionsWrapperTest::DeclarerOptions(bool ARelire) {
  TypeTestOptionsParametrables& LOptions = TestOptionsParametrables();
  TypeMesOptionsTest& Mes = LOptions.MesOptions;
  TypeMesOptionsTest& MesDefaut = FDefauts.MesOptions;
  TypeTesOptionsTest& Tes = LOptions.TesOptions;
  TypeTesOptionsTest& TesDefaut = FDefauts.TesOptions;

  DeclarerOption(u"NotreBool"_s, LOptions.NotreBool, FDefauts.NotreBool, u"ce que fait ce booleen"_s, ARelire);
  DeclarerOption(u"NotreInt"_s, LOptions.NotreInt, FDefauts.NotreInt, u"une valeur entière"_s, ARelire);

  DeclarerSousOptions(u"MesOptions"_s);
  DeclarerOption(u"MesOptions.MaChaine"_s, Mes.MaChaine, MesDefaut.MaChaine, u"chaine pour test"_s, ARelire);
  // A one-byte enumeration: its ordinal is its only byte.
  DeclarerOptionEnum(u"MesOptions.MonEnum"_s, reinterpret_cast<Byte&>(Mes.MonEnum),
                     reinterpret_cast<Byte&>(MesDefaut.MonEnum), u"enum pour test"_s, TypeInfo<TypeEnumPourTest>(),
                     ARelire);
  // Bytes and stored size both come from the set itself, so a new declared size needs no change
  // here.
  DeclarerOptionSet(u"MesOptions.MesSemaines"_s, Mes.MesSemaines.Octets.data(), MesDefaut.MesSemaines.Octets.data(),
                    u"des semaines"_s, Mes.MesSemaines.TailleStockee, nullptr, ARelire);
  DeclarerOption(u"MesOptions.UnCardinal"_s, Mes.UnCardinal, MesDefaut.UnCardinal, u"un cardinal"_s, ARelire);
  DeclarerOption(u"MesOptions.UnInt64"_s, Mes.UnInt64, MesDefaut.UnInt64, u"un Int64"_s, ARelire);
  DeclarerOption(u"MesOptions.UnDouble"_s, Mes.UnDouble, MesDefaut.UnDouble, u"un Double"_s, ARelire);

  DeclarerSousOptions(u"TesOptions"_s);
  // Unlike its neighbour, this set is passed with type information instead of a size.
  DeclarerOptionSet(u"TesOptions.TonSetOfType"_s, &Tes.TonSetOfType, &TesDefaut.TonSetOfType, u"set of typé"_s,
                    TypeInfo<TypeSetOfPourTest>(), ARelire);
  DeclarerOptionSet(u"TesOptions.TonSetOfNonType"_s, Tes.TonSetOfNonType.Octets.data(),
                    TesDefaut.TonSetOfNonType.Octets.data(), u"set of non typé"_s, Tes.TonSetOfNonType.TailleStockee,
                    nullptr, ARelire);
  DeclarerOption(u"TesOptions.UneDate"_s, Tes.UneDate, TesDefaut.UneDate, u"une date"_s, ARelire);
}
