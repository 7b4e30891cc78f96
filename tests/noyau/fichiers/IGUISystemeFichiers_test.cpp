/*
 * These tests build the filter string of a file dialog from a list of definitions and check
 * indexed access to that list. Each entry has the form "title (patterns)|patterns", and entries
 * are joined by "|".
 */
#include "noyau/fichiers/IGUISystemeFichiers.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(IGUISystemeFichiers, ChaineFiltre) {
  const TypeDefinitionFiltre A(u"A"_s, u".a"_s, {});
  const TypeDefinitionFiltre B(u"B"_s, u".b"_s, {});
  const TypeDefinitionFiltre AG(u"A"_s, u".a"_s, u"G"_s);
  const TypeDefinitionFiltre CG(u"C"_s, u".c"_s, u"G"_s);
  const TypeDefinitionFiltre DH(u"D"_s, u".d"_s, u"H"_s);
  const TypeDefinitionFiltre Eg(u"E"_s, u".e"_s, u"g"_s);
  // With AG, B, CG, the group G is written once, before A, and already holds *.a;*.c; C then
  // follows B without a second G. A group with a single member, such as H, still gets its own
  // entry, unlike the all-files one.
  const struct {
    QList<TypeDefinitionFiltre> Definitions;
    bool AvecFiltreTous;
    QString Attendu;
  } Cas[] = {
      {{}, true, u""_s},
      // The all-files entry needs two definitions.
      {{TypeDefinitionFiltre(u"T"_s, u".txt"_s, {})}, true, u"T (*.txt)|*.txt"_s},
      {{A, B}, true, u"Tous les fichiers (*.a;*.b)|*.a;*.b|A (*.a)|*.a|B (*.b)|*.b"_s},
      {{A, B}, false, u"A (*.a)|*.a|B (*.b)|*.b"_s},
      {{AG, B, CG}, false, u"G (*.a;*.c)|*.a;*.c|A (*.a)|*.a|B (*.b)|*.b|C (*.c)|*.c"_s},
      // Groups are told apart case-sensitively and each comes before its first member.
      {{B, DH, AG, Eg, CG},
       true,
       u"Tous les fichiers (*.b;*.d;*.a;*.e;*.c)|*.b;*.d;*.a;*.e;*.c|B (*.b)|*.b|H (*.d)|*.d|D (*.d)|*.d|"
       u"G (*.a;*.c)|*.a;*.c|A (*.a)|*.a|g (*.e)|*.e|E (*.e)|*.e|C (*.c)|*.c"_s},
  };
  for (const auto& C : Cas) {
    const TypeDefinitionsFiltre Filtres(C.Definitions, C.AvecFiltreTous);
    EXPECT_EQ(Filtres.ConstruireChaineFiltre(), C.Attendu);
  }
}

TEST(IGUISystemeFichiers, AccesAuxDefinitions) {
  TypeDefinitionFiltre D(u"X"_s, u".x"_s, u"Y"_s);
  // Init replaces all three fields, so the group Y given to the constructor is gone.
  D.Init(u"Texte"_s, u".txt"_s, {});
  const TypeDefinitionsFiltre Filtres({D, TypeDefinitionFiltre(u"Image"_s, u".png"_s, u"Images"_s)}, false);
  EXPECT_EQ(Filtres.NombreFiltres(), 2);
  EXPECT_EQ(Filtres.Get(0).Titre, u"Texte"_s);
  EXPECT_TRUE(Filtres.Get(0).TitreRegroupement.isEmpty());
  EXPECT_EQ(Filtres.Get(1).TitreRegroupement, u"Images"_s);
  // Valid indexes run from 0 to NombreFiltres() - 1; both sides are checked.
  EXPECT_THROW(Filtres.Get(2), ERangeError);
  EXPECT_THROW(Filtres.Get(-1), ERangeError);
}

}  // namespace
