/*
 * Checks how a property store is written to XML and read back. Each test fills a TProprietes and
 * writes it under a root element with EcrireXML, or parses literal XML through Lire, then compares
 * the exact text, the enumerated leaves or the typed values. Dotted paths become nested Proprietes
 * elements; numbers and Booleans go into a val attribute, while strings, sets and blobs go into
 * the element's text. Reading replaces what the store held, so one store can serve several reads
 * in turn.
 */
#include "objets/proprietes/SauvegardeurXML.h"

#include "objets/xml/XMLUtils.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

using TypeValeurProp = TProprietes::TypeValeurProp;

// The leaves of a store, with their paths, in enumeration order.
QList<TProprietes::TypeCoupleEnumere> Feuilles(const TProprietes& AProps) {
  QList<TProprietes::TypeCoupleEnumere> Resultat;
  TEnumerateurProprietes Enumerateur = AProps.GetEnumerator();
  // Current is read only after MoveNext has returned true, so an empty store gives an empty list.
  while (Enumerateur.MoveNext())
    Resultat.append(Enumerateur.Current());
  return Resultat;
}

// The added root lets AContenu hold several sibling elements, or none, which XML does not allow at
// the top level of a document.
IDOMNode Lire(const String& AContenu, TProprietes& AProps) {
  const IDOMNode Racine = IDOMDocument::DepuisTexte(u"<Options>"_s + AContenu + u"</Options>"_s).documentElement();
  TSauvegardeurXML::LireXML(AProps, Racine);
  return Racine;
}

// The properties come out in alphabetical order, not in the order they were added. True is written
// as -1, and an empty string gives an element with neither text nor val.
TEST(SauvegardeurXML, FormeEcrite) {
  TProprietes Props;
  Props.Ajouter(u"NotreInt"_s, TypeValeurProp::DepuisInteger(5));
  Props.Ajouter(u"NotreBool"_s, TypeValeurProp::DepuisBoolean(true));
  Props.Ajouter(u"MesOptions.MaChaine"_s, TypeValeurProp::DepuisString(u"abc"_s));
  Props.Ajouter(u"Vide"_s, TypeValeurProp::DepuisString(String()));
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"Options"_s);
  TSauvegardeurXML::EcrireXML(Props, Document.documentElement());
  EXPECT_EQ(Document.documentElement().xml(),
            u"<Options><Proprietes nom=\"MesOptions\"><String nom=\"MaChaine\">abc</String></Proprietes>"
            "<Boolean nom=\"NotreBool\" val=\"-1\"/><Integer nom=\"NotreInt\" val=\"5\"/>"
            "<String nom=\"Vide\"/></Options>"_s);
}

TEST(SauvegardeurXML, AllerRetourDeChaqueType) {
  TProprietes Props;
  const Byte Ensemble[3] = {0x01, 0xA0, 0xFF};
  // 2147483648 does not fit an int, so the lowest value is reached by a subtraction; the Int64
  // minimum below needs the same form.
  Props.Ajouter(u"i"_s, TypeValeurProp::DepuisInteger(-2147483647 - 1));
  Props.Ajouter(u"c"_s, TypeValeurProp::DepuisCardinal(4294967295u));
  Props.Ajouter(u"g"_s, TypeValeurProp::DepuisInt64(-9223372036854775807LL - 1));
  Props.Ajouter(u"d"_s, TypeValeurProp::DepuisDouble(0.1));
  Props.Ajouter(u"e"_s, TypeValeurProp::DepuisDouble(-1.5e-300));
  Props.Ajouter(u"t"_s, TypeValeurProp::DepuisDateTime(TDateTime(45000.5)));
  Props.Ajouter(u"b"_s, TypeValeurProp::DepuisBoolean(false));
  // XML parsers reduce CR LF to LF, so getting this text back unchanged depends on the reader
  // restoring the pair.
  Props.Ajouter(u"s"_s, TypeValeurProp::DepuisString(u"ligne 1\r\nligne 2 < & é"_s));
  Props.AjouterSet(u"n.set"_s, Ensemble, 3);
  // The explicit length keeps the leading zero byte, at which a C string would end.
  Props.Ajouter(u"n.blob"_s, TypeValeurProp::DepuisBlob(TBytes("\x00\x7F\xFE", 3)));
  Props.Ajouter(u"n.vide"_s, TypeValeurProp::DepuisBlob(TBytes()));

  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"Options"_s);
  TSauvegardeurXML::EcrireXML(Props, Document.documentElement());
  // Going through the text form brings escaping and parsing into the comparison, not just the tree
  // in memory.
  const IDOMDocument Relu = IDOMDocument::DepuisTexte(TXMLUtils::DocumentEnChaine(Document, true));
  TProprietes Lu;
  // A leftover property: if reading added to the store instead of replacing it, there would be 12
  // leaves and not 11.
  Lu.Ajouter(u"ancien"_s, TypeValeurProp::DepuisInteger(1));
  EXPECT_EQ(TSauvegardeurXML::LireXML(Lu, Relu.documentElement()), 0);

  const auto Attendues = Feuilles(Props);
  const auto Obtenues = Feuilles(Lu);
  // Stops the test here on a mismatch, since the loop would index past a shorter list.
  ASSERT_EQ(Obtenues.size(), Attendues.size());
  for (qsizetype I = 0; I < Attendues.size(); ++I) {
    EXPECT_EQ(Obtenues[I].PathProp, Attendues[I].PathProp);
    EXPECT_TRUE(Obtenues[I].ValeurProp == Attendues[I].ValeurProp) << Attendues[I].PathProp.toStdString();
  }
  // 0.1 has no exact binary form, so plain equality shows that enough digits were written to
  // restore the same double.
  EXPECT_EQ(Lu.GetAvecException(u"d"_s).EnDouble(), 0.1);
  EXPECT_EQ(TXMLUtils::ValeurAttribut(Relu.selectNode(u"//Double[@nom='e']"_s), u"val"_s), u"-1.5E-300"_s);
}

TEST(SauvegardeurXML, TexteAvecEspacesEtSautsDeLigne) {
  TProprietes Lu;
  Lire(u"<String nom=\"s\">a\nb</String><String nom=\"v\"/>"_s, Lu);
  EXPECT_EQ(Lu.GetAvecException(u"s"_s).EnString(), u"a\r\nb"_s);
  EXPECT_EQ(Lu.GetAvecException(u"v"_s).EnString(), String());

  TProprietes Props;
  Props.Ajouter(u"s"_s, TypeValeurProp::DepuisString(u"  x  "_s));
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"Options"_s);
  TSauvegardeurXML::EcrireXML(Props, Document.documentElement());
  // Empties the store, so the value checked below can only come from the second read.
  Lire(String(), Lu);
  TSauvegardeurXML::LireXML(Lu,
                            IDOMDocument::DepuisTexte(TXMLUtils::DocumentEnChaine(Document, true)).documentElement());
  // Spaces around the text do not survive the round trip: "  x  " comes back as "x".
  EXPECT_EQ(Lu.GetAvecException(u"s"_s).EnString(), u"x"_s);
}

// Reading accepts more forms than writing produces: Boolean words in either case, non-zero numbers
// other than -1, the Extended tag, and hexadecimal text that is short, long or broken.
TEST(SauvegardeurXML, LectureDesFormesAdmises) {
  TProprietes Lu;
  Lire(u"<Boolean nom=\"v\" val=\"true\"/><Boolean nom=\"f\" val=\"FALSE\"/><Boolean nom=\"n\" val=\"2\"/>"
       "<Extended nom=\"x\" val=\"1.5\"/><Cardinal nom=\"c\" val=\"4294967297\"/>"
       "<Set nom=\"s\">05</Set><Set nom=\"l\">"_s +
           String(70, u'f') + u"</Set><Set nom=\"m\">01zz02</Set><Blob nom=\"b\">aB1</Blob>"_s,
       Lu);
  EXPECT_TRUE(Lu.GetAvecException(u"v"_s).EnBoolean());
  EXPECT_FALSE(Lu.GetAvecException(u"f"_s).EnBoolean());
  EXPECT_TRUE(Lu.GetAvecException(u"n"_s).EnBoolean());
  EXPECT_EQ(Lu.GetAvecException(u"x"_s).EnDouble(), 1.5);
  // 4294967297 is 2^32 + 1; only the low 32 bits are kept, which leaves 1.
  EXPECT_EQ(Lu.GetAvecException(u"c"_s).EnCardinal(), 1u);
  TProprietes::TypeByteSet Attendu{};
  Attendu[0] = 0x05;
  EXPECT_EQ(Lu.GetAvecException(u"s"_s).EnSet(), Attendu);
  // Seventy f digits make 35 bytes; the read does not fail, and the whole set ends up at FF.
  Attendu.fill(0xFF);
  EXPECT_EQ(Lu.GetAvecException(u"l"_s).EnSet(), Attendu);
  Attendu.fill(0);
  // In 01zz02 decoding stops at the first pair that is not hexadecimal, so the 02 after it is not
  // stored.
  Attendu[0] = 0x01;
  EXPECT_EQ(Lu.GetAvecException(u"m"_s).EnSet(), Attendu);
  // The odd last digit of aB1 is dropped, and both letter cases are accepted.
  EXPECT_EQ(Lu.GetAvecException(u"b"_s).EnBlob(), TBytes("\xAB"));
  Lire(String(), Lu);
  EXPECT_EQ(Lu.NbProprietes(), 0);
}

// Tag names are case-sensitive, while property names are not: a and A count as duplicates. A
// comment node is treated as an unknown tag whose name is empty.
TEST(SauvegardeurXML, ErreursDeLecture) {
  const struct {
    String Contenu;
    String Message;
  } Cas[] = {
      {u"<integer nom=\"i\" val=\"1\"/>"_s, u"Tag de type inconnu : integer"_s},
      {u"<!-- note --><Integer nom=\"i\" val=\"1\"/>"_s, u"Tag de type inconnu : "_s},
      {u"<Boolean nom=\"b\" val=\"yes\"/>"_s, u"'yes' n'est pas une valeur booléenne correcte"_s},
      {u"<Integer nom=\"i\" val=\"x\"/>"_s, u"'x' n'est pas une valeur entière correcte"_s},
      {u"<Integer nom=\"a\" val=\"1\"/><Integer nom=\"A\" val=\"2\"/>"_s,
       u"La liste de chaînes n'autorise pas les doublons"_s},
  };
  for (const auto& [Contenu, Message] : Cas) {
    TProprietes Lu;
    EXPECT_LEVE(Lire(Contenu, Lu), Exception, Message) << Contenu.toStdString();
  }
  TProprietes Lu;
  EXPECT_THROW(Lire(u"<Integer nom=\"a\" val=\"1\"/><Double nom=\"d\" val=\"1,5\"/>"_s, Lu), EConvertError);
  // A failed read is not rolled back: a was stored before d failed, and it stays.
  EXPECT_TRUE(Lu.ProprieteExiste(u"a"_s));
  EXPECT_THROW(Lire(u"<Tag/>"_s, Lu), EExceptionPropriete);
}

}  // namespace
