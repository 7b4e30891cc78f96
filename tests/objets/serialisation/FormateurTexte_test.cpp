/*
 * Checks the text forms of serialisation: an indented trace meant for people, and XML that can be
 * read back. Trace and Xml each join a byte stream to a formatter, so a test writes through the
 * formatter and examines the text, or starts from a text and reads it. A family of marker classes
 * writes a different word through each serialisation interface, which shows the interface a format
 * picked and the one it falls back to. They also count live objects, so that the failure tests can
 * detect a leak. Tokens must not depend on the user's regional settings.
 */
#include "objets/serialisation/FormateurTexte.h"

#include "objets/serialisation/FormatSerialisation.h"
#include "objets/invocation/MethodesParametrees.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"
#include "plateforme/TypeSet.h"
#include "support/Environnement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <boost/describe/enum.hpp>

#include <functional>
#include <limits>
#include <string>

namespace {

enum class Couleur : Byte { rouge, vert, bleu };
BOOST_DESCRIBE_ENUM(Couleur, rouge, vert, bleu)

// Each interface writes its own mark, so that the text shows which one the format chose; reading records
// the mark of the interface that read. Always freed with the last reference; the count of live objects
// shows a leak.
class TTemoinTout : public TObjetSerialisable {
  NORVIK_CLASSE_SERIALISABLE(TTemoinTout, TObjetSerialisable);

  // The flag is ignored and the base receives true. The constructors of the derived markers go
  // through this one, so Vivants counts them as well.
  explicit TTemoinTout(bool = true) : TObjetSerialisable(true) { ++Vivants; }

  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) override {
    AFormateur.EcrireString(u"tout"_s);
  }
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) override {
    Lu = u"tout:"_s + AFormateur.LireString();
  }

  static inline int Vivants = 0;
  String Lu;

protected:
  // Protected, so a marker cannot be a local variable or be deleted from outside: it goes away
  // with its last reference.
  ~TTemoinTout() override { --Vivants; }
};

class TTemoinTrace final : public TImplemente<TTemoinTout, IFSPourTrace> {
  NORVIK_CLASSE_SERIALISABLE(TTemoinTrace, TTemoinTout);

  explicit TTemoinTrace(bool = true) {}
  // Two separate values, to tell the forms apart: the trace puts them on two lines, while XML
  // joins them as abc12.
  void EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation) override {
    AFormateur.EcrireString(u"abc"_s);
    AFormateur.EcrireInteger(12);
  }
};

class TTemoinV1 : public TImplemente<TTemoinTout, IFSSerialisationGeneriqueV1> {
  NORVIK_CLASSE_SERIALISABLE(TTemoinV1, TTemoinTout);

  explicit TTemoinV1(bool = true) {}
  void SerialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation) override {
    AFormateur.EcrireString(u"v1"_s);
  }
  void DeserialiserV1(IFormatter& AFormateur, TypeClasseFormatSerialisation) override {
    Lu = u"v1:"_s + AFormateur.LireString();
  }
};

// Inherits the V1 interface and adds its own, so a format has a real choice between them.
class TTemoinSousParametre final : public TImplemente<TTemoinV1, IFSSerialisationGeneriqueV1SousParametre> {
  NORVIK_CLASSE_SERIALISABLE(TTemoinSousParametre, TTemoinV1);

  explicit TTemoinSousParametre(bool = true) {}
  void SerialiserSousParametre(IFormatter& AFormateur, TypeClasseFormatSerialisation) override {
    AFormateur.EcrireString(u"sous-paramètre"_s);
  }
  void DeserialiserSousParametre(IFormatter& AFormateur, TypeClasseFormatSerialisation) override {
    Lu = u"sous-paramètre:"_s + AFormateur.LireString();
  }
};

// Its description fails half-way.
class TTemoinEnPanne final : public TImplemente<TTemoinTout, IFSPourTrace> {
  NORVIK_CLASSE_SERIALISABLE(TTemoinEnPanne, TTemoinTout);

  explicit TTemoinEnPanne(bool = true) {}
  void EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation) override {
    // Some text is already out when the exception is thrown; TexteObjet checks that it does not
    // appear in the result.
    AFormateur.EcrireString(u"début"_s);
    throw EConvertError(u"panne de description"_s);
  }
  // The content is an integer, which "x" is not.
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) override { AFormateur.LireInteger(); }
};

template <class T>
IRef<IInterface> Nouveau() {
  // The returned reference keeps the object alive. Having no parameters, each instance of this
  // template can stand in a case table as a function pointer.
  return Creer<T>(true)->CommeInterface();
}

// A formatter over its own bytes, freed at the end of the test.
template <class F>
class Sur {
public:
  template <class FCreer>
  Sur(const TBytes& AOctets, FCreer ACreer) : FFlux(AOctets), FFormateur(ACreer(FFlux)) {}
  F* operator->() const { return FFormateur.Get(); }
  F& operator*() const { return *FFormateur; }
  String Texte() const { return QString::fromUtf8(FFlux.Bytes()); }
  const TBytes& Octets() const { return FFlux.Bytes(); }

  // Declared before FFormateur, which receives this stream in the constructor and must be
  // destroyed first. It is public so that a test can rewind it.
  TBytesStream FFlux;

private:
  TPossede<F> FFormateur;
};

struct Trace : Sur<TFormateurTexte> {
  explicit Trace(const String& AIndentation = {}, const String& APrefixe = {})
      : Sur({}, [&](TStream& AFlux) {
          // The formatter takes the prefix before the indentation, the reverse of Trace's own
          // parameters.
          return Creer<TFormateurTexte>(TEncoding::UTF8(), &AFlux, false, APrefixe, AIndentation);
        }) {}
};

struct Xml : Sur<TFormateurXml> {
  explicit Xml(const TBytes& AOctets = {})
      : Sur(AOctets, [](TStream& AFlux) { return Creer<TFormateurXml>(&AFlux, false); }) {}
  explicit Xml(const char* AXml) : Xml(TBytes(AXml)) {}
};

// The last line gets its CR LF too, so the expected text ends like the written one.
String Lignes(std::initializer_list<QStringView> ALignes) {
  String LTexte;
  for (const QStringView LLigne : ALignes)
    LTexte += LLigne.toString() + u"\r\n"_s;
  return LTexte;
}

// The user's settings stay French (decimal comma) during the test, to show that tokens ignore them.
class ReglagesFrancais {
public:
  // The old settings are saved in the initialiser, before the body overwrites the global ones. The
  // destructor restores them even when a failed assertion leaves the test early.
  ReglagesFrancais() : FAnciens(FormatSettings) { FormatSettings = TFormatSettings::Francais(); }
  ~ReglagesFrancais() { FormatSettings = FAnciens; }

private:
  TFormatSettings FAnciens;
};

TEST(TCustomFormateurTexte, ChaqueValeurDevientSonJeton) {
  const ReglagesFrancais Reglages;
  // Three x bytes encode to eHh4, so 57 of them fill exactly 76 characters. The 58th byte, y,
  // starts a second line as eQ==.
  const String Ligne76 = u"eHh4"_s.repeated(19);
  const struct {
    const char* Cas;
    std::function<void(IFormatter&)> Ecrire;
    // Reals have at most 15 significant digits and a dot. A Single is widened first, so 0.1f shows
    // its own error as 0.100000001490116. A date of 1e-13 day is far below a millisecond and is
    // written as 0.
    String Attendu;
  } LCas[] = {
      {"booléens",
       [](IFormatter& F) {
         // EcrireBoolean writes lower-case words, whereas writing by type further down uses the
         // enumeration name "True".
         F.EcrireBoolean(true);
         F.EcrireBoolean(false);
       },
       Lignes({u"true", u"false"})},
      {"bornes des entiers",
       [](IFormatter& F) {
         F.EcrireInt8(-128);
         F.EcrireInt64(std::numeric_limits<Int64>::min());
         F.EcrireUInt64(std::numeric_limits<UInt64>::max());
       },
       Lignes({u"-128", u"-9223372036854775808", u"18446744073709551615"})},
      {"0.5 avec des réglages à virgule", [](IFormatter& F) { F.EcrireDouble(0.5); }, Lignes({u"0.5"})},
      {"petit nombre en exposant", [](IFormatter& F) { F.EcrireDouble(1.5e-7); }, Lignes({u"1.5E-7"})},
      {"15 chiffres significatifs", [](IFormatter& F) { F.EcrireDouble(-2.0 / 3.0); }, Lignes({u"-0.666666666666667"})},
      {"Single passé en Double", [](IFormatter& F) { F.EcrireSingle(0.1f); }, Lignes({u"0.100000001490116"})},
      {"date UTC", [](IFormatter& F) { F.EcrireDateTime(EncodeDateTime(2024, 1, 1, 12, 0, 0, 0), true); },
       Lignes({u"2024-01-01T12:00:00.000Z"})},
      {"date zéro", [](IFormatter& F) { F.EcrireDateTime(TDateTime(1e-13), false); }, Lignes({u"0"})},
      {"caractère", [](IFormatter& F) { F.EcrireChar(u'é'); }, Lignes({u"é"})},
      {"chaîne telle quelle", [](IFormatter& F) { F.EcrireString(u"a<b & c"_s); }, Lignes({u"a<b & c"})},
      {"GUID en majuscules", [](IFormatter& F) { F.EcrireGUID(TGUID::De("{00112233-4455-6677-8899-aabbccddeeff}")); },
       Lignes({u"{00112233-4455-6677-8899-AABBCCDDEEFF}"})},
      {"octets",
       [](IFormatter& F) {
         F.EcrireOctets(TBytes("abc"));
         // An empty array still produces a line, so a value does not vanish from the text.
         F.EcrireOctets({});
       },
       Lignes({u"YWJj", u""})},
      {"base64 coupé à 76 caractères", [](IFormatter& F) { F.EcrireOctets(TBytes(57, 'x') + "y"); },
       Lignes({Ligne76, u"eQ=="})},
      {"tampon", [](IFormatter& F) { F.EcrireTampon("ab", 2); }, Lignes({u"YWI="})},
      {"tableau d'entiers",
       [](IFormatter& F) {
         // The number of elements comes first, on its own line, then the elements.
         F.EcrireTableauInteger({7, -1});
       },
       Lignes({u"2", u"7", u"-1"})},
      // The rules common to every form: enumerations and sets by names, Boolean included.
      {"booléen par type", [](IFormatter& F) { EcrireParametre(F, true, 0); }, Lignes({u"True"})},
      {"énumération par type", [](IFormatter& F) { EcrireParametre(F, Couleur::bleu, 0); }, Lignes({u"bleu"})},
      {"ensemble par type",
       [](IFormatter& F) {
         // Sets follow the same pattern: the count, then one name per line in member order, even
         // without an option asking for names.
         EcrireParametre(F, TypeSet<Couleur>{Couleur::rouge, Couleur::bleu}, 0);
       },
       Lignes({u"2", u"rouge", u"bleu"})},
  };
  for (const auto& C : LCas) {
    Trace LTrace;
    C.Ecrire(*LTrace);
    EXPECT_EQ(LTrace.Texte(), C.Attendu) << C.Cas;
  }
}

// A set whose members range over 9..20: member 9 lies at bit 1 of the first byte.
TEST(TCustomFormateurTexte, UnEnsembleDecaleSEcritParNomsEtRefuseLesBitsHorsEtendue) {
  // The table starts at MinValue: index 0 is the name of member 9. It is static because LElement,
  // itself static, keeps its address.
  static const char* const Noms[] = {"n9", "n10", "n11", "n12", "n13", "n14", "n15", "n16", "n17", "n18", "n19", "n20"};
  static TTypeInfo LElement;
  LElement.Kind = TTypeKind::tkEnumeration;
  LElement.MinValue = 9;
  LElement.MaxValue = 20;
  LElement.NomsEnum = Noms;
  TTypeInfo LEnsemble;
  LEnsemble.Kind = TTypeKind::tkSet;
  LEnsemble.TypeElement = &LElement;
  LEnsemble.Taille = 4;

  // Member m is bit m - 8: member 19 is bit 11, that is bit 3 of the second byte, 0x08.
  Byte LValeur[4] = {0x02, 0x08, 0x00, 0x00};  // members 9 and 19
  Trace LTrace;
  LTrace->GetMethodesParametrees().EcrireValeur(LValeur, 0, &LEnsemble);
  EXPECT_EQ(LTrace.Texte(), Lignes({u"2", u"n9", u"n19"}));

  LValeur[0] = 0x01;  // member 8
  Trace Refus;
  EXPECT_THROW(Refus->GetMethodesParametrees().EcrireValeur(LValeur, 0, &LEnsemble), ERangeError);
}

TEST(TCustomFormateurTexte, LesReelsSansFormeNEcriventNiNeLisentRien) {
  for (const TFloatType LGenre : {TFloatType::ftCurr, TFloatType::ftExtended}) {
    TTypeInfo LType;
    LType.Kind = TTypeKind::tkFloat;
    LType.TypeReel = LGenre;
    // A recognisable value: reading must leave it alone although the XML contains a 7.
    double LValeur = 42.0;
    Trace LTrace;
    LTrace->GetMethodesParametrees().EcrireValeur(&LValeur, 0, &LType);
    EXPECT_TRUE(LTrace.Texte().isEmpty());
    Xml LXml("<v>7</v>");
    LXml->GetMethodesParametrees().LireValeur(&LValeur, 0, &LType);
    EXPECT_EQ(LValeur, 42.0);
  }
}

TEST(TCustomFormateurTexte, ChaqueValeurSeRelitSeuleDansSonElement) {
  const ReglagesFrancais Reglages;
  const TGUID LGuid = TGUID::De("{00112233-4455-6677-8899-AABBCCDDEEFF}");
  const TDateTime LDate = EncodeDateTime(2023, 12, 31, 23, 59, 58, 7);
  // 200 bytes give 268 base64 characters, more than one line of 76, so reading has to accept the
  // line breaks.
  const TBytes LLongs(200, '\xfe');
  Xml LEcriture;
  IFormatter& F = *LEcriture;
  // Each value needs its own element. Values written side by side merge into a single text, and a
  // read could not tell where one ends.
  const auto Element = [&](const std::function<void()>& AEcrire) {
    F.EcrireDebutElement(u"v"_s);
    AEcrire();
    F.EcrireFinElement();
  };
  // XML allows a single top-level element, hence this one around the values.
  F.EcrireDebutElement(u"racine"_s);
  Element([&] { F.EcrireBoolean(false); });
  Element([&] { F.EcrireInt16(-32768); });
  Element([&] { F.EcrireUInt32(4000000000u); });
  Element([&] { F.EcrireUInt64(std::numeric_limits<UInt64>::max()); });
  Element([&] { F.EcrireDouble(1.5e-7); });
  Element([&] { F.EcrireSingle(0.25f); });
  Element([&] { F.EcrireDateTime(LDate, true); });
  Element([&] { F.EcrireDateTime(TDateTime(), true); });
  Element([&] { F.EcrireChar(u'<'); });
  Element([&] { F.EcrireChar(u'&'); });
  Element([&] { F.EcrireString(u"a<b>&\"c\""_s); });
  Element([&] { F.EcrireString({}); });
  Element([&] { F.EcrireGUID(LGuid); });
  Element([&] { F.EcrireOctets(LLongs); });
  Element([&] { F.EcrireTampon("xyz", 3); });
  F.EcrireFinElement();

  Xml Lecture(LEcriture.Octets());
  IFormatter& L = *Lecture;
  // Enters the element, reads and leaves it. ALire must return something, which is why the
  // LireTampon call below returns a dummy 0.
  const auto Lire = [&](auto ALire) {
    L.LireDebutElement(u"v"_s);
    const auto LValeur = ALire();
    L.LireFinElement();
    return LValeur;
  };
  L.LireDebutElement(u"racine"_s);
  EXPECT_FALSE(Lire([&] { return L.LireBoolean(); }));
  EXPECT_EQ(Lire([&] { return L.LireInt16(); }), -32768);
  EXPECT_EQ(Lire([&] { return L.LireUInt32(); }), 4000000000u);
  EXPECT_EQ(Lire([&] { return L.LireUInt64(); }), std::numeric_limits<UInt64>::max());
  EXPECT_EQ(Lire([&] { return L.LireDouble(); }), 1.5e-7);
  EXPECT_EQ(Lire([&] { return L.LireSingle(); }), 0.25f);
  // A date is stored as a floating-point number, whose last bits may change on the way through
  // text, so it is not compared with plain equality.
  EXPECT_TRUE(SameDateTime(Lire([&] { return L.LireDateTime(true); }), LDate));
  EXPECT_EQ(Lire([&] { return L.LireDateTime(true); }), TDateTime());
  EXPECT_EQ(Lire([&] { return L.LireChar(); }), QChar(u'<'));
  EXPECT_EQ(Lire([&] { return L.LireChar(); }), QChar(u'&'));
  EXPECT_EQ(Lire([&] { return L.LireString(); }), u"a<b>&\"c\""_s);
  EXPECT_EQ(Lire([&] { return L.LireString(); }), String());
  EXPECT_EQ(Lire([&] { return L.LireGUID(); }), LGuid);
  EXPECT_EQ(Lire([&] { return L.LireOctets(); }), LLongs);
  char LTampon[3] = {};
  Lire([&] {
    L.LireTampon(LTampon, 3);
    return 0;
  });
  // The buffer has no terminating zero, so the length is given explicitly.
  EXPECT_EQ(std::string(LTampon, 3), "xyz");
}

TEST(TCustomFormateurTexte, UnJetonIncorrectEstRefuseAvecSonTexte) {
  // Two kinds of integer error are told apart: 300 is a valid number too large for a UInt8 and
  // overflows, while 18446744073709551616, which is 2^64, exceeds the widest type and is reported
  // as no integer at all. Booleans must be lower case, and real numbers need a dot.
  const struct {
    const char* Xml;
    std::function<void(IFormatter&)> Lire;
    const char16_t* Message;
    // The default suits the token errors; only the LireTampon case names another class.
    const char* Classe = "EConvertError";
  } LCas[] = {
      {"<v>TRUE</v>", [](IFormatter& F) { F.LireBoolean(); }, u"'TRUE' n'est pas une valeur booléenne"},
      {"<v>300</v>", [](IFormatter& F) { F.LireUInt8(); }, u"Débordement d'entier"},
      {"<v>-129</v>", [](IFormatter& F) { F.LireInt8(); }, u"Débordement d'entier"},
      {"<v>-1</v>", [](IFormatter& F) { F.LireCardinal(); }, u"Débordement d'entier"},
      {"<v>18446744073709551616</v>", [](IFormatter& F) { F.LireUInt64(); },
       u"'18446744073709551616' n'est pas une valeur entière correcte"},
      {"<v>12a</v>", [](IFormatter& F) { F.LireInteger(); }, u"'12a' n'est pas une valeur entière correcte"},
      {"<v>1,5</v>", [](IFormatter& F) { F.LireDouble(); }, u"'1,5' n'est pas une valeur à virgule flottante correcte"},
      {"<v>ab</v>", [](IFormatter& F) { F.LireChar(); },
       u"L'expression \"ab\" n'a pas le nombre de caractères attendu."},
      {"<v/>", [](IFormatter& F) { F.LireChar(); }, u"L'expression \"\" n'a pas le nombre de caractères attendu."},
      {"<v>YWJj</v>",
       [](IFormatter& F) {
         // YWJj decodes to three bytes, one fewer than requested.
         char T[4];
         F.LireTampon(T, 4);
       },
       u"Erreur de lecture du flux", "Exception"},
      {"<v>2024-02-30T00:00:00.000Z</v>", [](IFormatter& F) { F.LireDateTime(true); },
       u"'2024-02-30T00:00:00.000Z' n'est pas une date xsd:dateTime correcte (AAAA-MM-JJThh:mm:ss.mmm, suivi ou non de Z ou de ±hh:mm)"},
      {"<v>2024-01-01 00:00:00</v>", [](IFormatter& F) { F.LireDateTime(true); },
       u"'2024-01-01 00:00:00' n'est pas une date xsd:dateTime correcte (AAAA-MM-JJThh:mm:ss.mmm, suivi ou non de Z ou de ±hh:mm)"},
  };
  for (const auto& C : LCas) {
    Xml LXml(C.Xml);
    // Kept outside the check, so that an exception here is not mistaken for the expected one.
    LXml->LireDebutElement(u"v"_s);
    SCOPED_TRACE(C.Xml);
    EXPECT_LEVE_ET(C.Lire(*LXml), Exception, [&](const Exception& AException) {
      EXPECT_EQ(AException.Message(), QString::fromUtf16(C.Message));
      EXPECT_EQ(AException.NomClasse(), QString::fromLatin1(C.Classe));
    });
  }
}

TEST(TCustomFormateurTexte, UneDateLocaleGardeSonDecalageEtSeRelitALInstant) {
  // Fixes the time zone for the test. Paris is at +02:00 in July; without this the local offsets
  // would depend on the machine.
  const TFuseauHoraire Fuseau("Europe/Paris");
  const TDateTime Midi = EncodeDateTime(2024, 7, 1, 12, 0, 0, 0);
  Xml LEcriture;
  LEcriture->EcrireDebutElement(u"v"_s);
  LEcriture->EcrireDateTime(Midi, false);
  LEcriture->EcrireFinElement();
  // Only the end is compared because a byte order mark and the XML declaration come first.
  EXPECT_TRUE(LEcriture.Texte().endsWith(u"<v>2024-07-01T12:00:00.000+02:00</v>"_s));

  const struct {
    // The text may end in Z, an offset or nothing, and the fraction may be missing or short: .5
    // means 500 milliseconds. 05:30 at -04:30 is 10:00 UTC.
    const char* Xml;
    // Chooses the clock of the result, not how the text is understood: 12:00+02:00 reads as 12:00
    // when false and as 10:00 when true.
    bool EstUTC;
    TDateTime Attendu;
  } LCas[] = {
      {"<v>2024-07-01T12:00:00.000+02:00</v>", false, Midi},
      {"<v>2024-07-01T12:00:00.000+02:00</v>", true, EncodeDateTime(2024, 7, 1, 10, 0, 0, 0)},
      {"<v>2024-07-01T10:00:00Z</v>", false, Midi},
      {"<v>2024-07-01T05:30:00.5-04:30</v>", true, EncodeDateTime(2024, 7, 1, 10, 0, 0, 500)},
      // Without a zone the time is local.
      {"<v>2024-07-01T12:00:00</v>", false, Midi},
      {"<v>2024-07-01T12:00:00.000</v>", true, EncodeDateTime(2024, 7, 1, 10, 0, 0, 0)},
  };
  for (const auto& C : LCas) {
    Xml LXml(C.Xml);
    LXml->LireDebutElement(u"v"_s);
    EXPECT_TRUE(SameDateTime(LXml->LireDateTime(C.EstUTC), C.Attendu)) << C.Xml << " " << C.EstUTC;
  }
}

TEST(TCustomFormateurTexte, LaLectureParNomsSuitLOptionTolerante) {
  // Starts at the last member, so the rouge expected below shows that tolerance stores the first
  // member for an unknown name.
  Couleur LCouleur = Couleur::bleu;
  Xml Tolerant("<v>violet</v>");
  Tolerant->LireDebutElement(u"v"_s);
  LireParametre(*Tolerant, LCouleur, COptionTolerant);
  EXPECT_EQ(LCouleur, Couleur::rouge);
  Xml Strict("<v>violet</v>");
  Strict->LireDebutElement(u"v"_s);
  EXPECT_THROW(LireParametre(*Strict, LCouleur, 0), ERangeError);
}

TEST(TFormateurTexte, UnObjetSEcritIndenteLigneParLigne) {
  // The prefix appears once, before the first line, whereas the indentation is repeated for each
  // level of depth.
  Trace LTrace(u"  "_s, u"# "_s);
  LTrace->EcrireObjet(Nouveau<TTemoinTrace>(), &TFSPourTrace::Classe);
  EXPECT_EQ(LTrace.Texte(), u"# "_s + Lignes({u"Objet", u"  NomMetaInfo", u"    TTEMOINTRACE", u"  abc", u"  12"}));

  EXPECT_EQ(TexteTraceObjet(nullptr), Lignes({u"Objet", u"  NomMetaInfo", u"    NIL"}));
  // This helper uses two spaces per level and no prefix.
  EXPECT_EQ(TexteTraceObjet(Nouveau<TTemoinTrace>()),
            Lignes({u"Objet", u"  NomMetaInfo", u"    TTEMOINTRACE", u"  abc", u"  12"}));
}

TEST(TFormateurTexte, LaFormeTraceNeSeRelitPas) {
  Trace LTrace;
  LTrace->EcrireInteger(5);
  // Rewinds to the start, so that the 5 is really there to be read; the trace form still yields an
  // empty string, which is no valid integer.
  LTrace.FFlux.SetPosition(0);
  EXPECT_EQ(LTrace->LireString(), String());
  EXPECT_THROW(LTrace->LireInteger(), EConvertError);
}

// Which of the object's interfaces each format picks, and what it falls back to.
TEST(FormatsDeSerialisation, ChaqueFormatChoisitSonInterfaceOuSeRabat) {
  // A missing interface leads to the next more general one: the sub-parameter format falls back to
  // V1 and then to the plain form, and V1 and the trace fall back to the plain form. An object
  // that has both V1 and the sub-parameter interface still uses V1 when V1 is requested.
  const struct {
    const char* Cas;
    // A function rather than an object, so each case writes a marker of its own.
    IRef<IInterface> (*Objet)();
    TypeClasseFormatSerialisation Format;
    const char16_t* Contenu;
  } LCas[] = {
      {"trace sans IFSPourTrace", Nouveau<TTemoinTout>, &TFSPourTrace::Classe, u"tout"},
      {"trace", Nouveau<TTemoinTrace>, &TFSPourTrace::Classe, u"abc12"},
      {"V1 sans IFSSerialisationGeneriqueV1", Nouveau<TTemoinTout>, &TFSSerialisationGeneriqueV1::Classe, u"tout"},
      {"V1 d'un sous-paramètre", Nouveau<TTemoinSousParametre>, &TFSSerialisationGeneriqueV1::Classe, u"v1"},
      {"sous-paramètre avec V1 seul", Nouveau<TTemoinV1>, &TFSSerialisationGeneriqueV1SousParametre::Classe, u"v1"},
      {"sous-paramètre sans V1", Nouveau<TTemoinTout>, &TFSSerialisationGeneriqueV1SousParametre::Classe, u"tout"},
      {"sous-paramètre", Nouveau<TTemoinSousParametre>, &TFSSerialisationGeneriqueV1SousParametre::Classe,
       u"sous-paramètre"},
  };
  for (const auto& C : LCas) {
    Xml LXml;
    LXml->EcrireObjet(C.Objet(), C.Format);
    EXPECT_TRUE(LXml.Texte().endsWith(u"</NomMetaInfo>"_s + QString::fromUtf16(C.Contenu) + u"</Objet>"_s)) << C.Cas;
  }
}

TEST(FormatsDeSerialisation, ChaqueFormatRelitParSonInterfaceEtLaTraceNeRelitRien) {
  const struct {
    const char* Cas;
    TypeClasseFormatSerialisation Format;
    const char16_t* Lu;
  } LCas[] = {
      {"tout", &TFSTout::Classe, u"tout:x"},
      {"trace", &TFSPourTrace::Classe, u""},
      {"V1", &TFSSerialisationGeneriqueV1::Classe, u"v1:x"},
      {"sous-paramètre", &TFSSerialisationGeneriqueV1SousParametre::Classe, u"sous-paramètre:x"},
  };
  // Reading finds a class by its name, so it must be declared before the first read; an undeclared
  // name such as ABC is refused.
  TTemoinSousParametre::DeclarerMetaInfoClasse();
  for (const auto& C : LCas) {
    // The same text is read in each format. Only the mark left in Lu tells which interface did the
    // reading, and it stays empty for the trace.
    Xml LXml("<Objet><NomMetaInfo>TTEMOINSOUSPARAMETRE</NomMetaInfo>x</Objet>");
    const IRef<IInterface> LObjet = LXml->LireObjet(C.Format);
    auto* const Temoin = dynamic_cast<TTemoinTout*>(LObjet.Get());
    ASSERT_NE(Temoin, nullptr) << C.Cas;
    EXPECT_EQ(Temoin->Lu, QString::fromUtf16(C.Lu)) << C.Cas;
  }
}

TEST(TFormateurXml, LeDocumentTientSurUneLigneApresLaMarqueEtLaDeclaration) {
  Xml LXml;
  LXml->EcrireObjet(Nouveau<TTemoinTrace>(), &TFSPourTrace::Classe);
  // The escape \xBF stops at the < because that is not a hexadecimal digit; a letter from a to f
  // in its place would be taken into the escape.
  EXPECT_EQ(LXml.Octets(), TBytes("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                  "<Objet><NomMetaInfo>TTEMOINTRACE</NomMetaInfo>abc12</Objet>"));
  // The text returned here has the declaration but not the byte order mark that the stream starts
  // with.
  EXPECT_EQ(TexteXmlObjet(nullptr),
            u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Objet><NomMetaInfo>NIL</NomMetaInfo></Objet>"_s);
  // The name NIL reads back as a null object, so null survives the round trip.
  EXPECT_EQ(Xml(TexteXmlObjet(nullptr).toUtf8())->LireObjet(&TFSTout::Classe), nullptr);
}

TEST(TFormateurXml, ChainesEtCaracteresSontEchappes) {
  Xml LXml;
  LXml->EcrireDebutElement(u"r"_s);
  LXml->EcrireString(u"a<b"_s);
  LXml->EcrireChar(u'<');
  LXml->EcrireChar(u'&');
  // Quotes need no escaping inside element text and are written as they are.
  LXml->EcrireString(u"'\""_s);
  LXml->EcrireFinElement();
  EXPECT_TRUE(LXml.Texte().endsWith(u"<r>a&lt;b&lt;&amp;'\"</r>"_s)) << LXml.Texte().toStdString();
  Xml Lecture(LXml.Octets());
  Lecture->LireDebutElement(u"r"_s);
  // The four writes form one run of text, so a single LireString returns them all.
  EXPECT_EQ(Lecture->LireString(), u"a<b<&'\""_s);
}

// LireDebutElement looks only at the next node: asked for b while standing before a, it fails
// instead of searching deeper. Nodes are numbered from 0 in document order, text included, so the
// text of <a>t</a> is node 1.
TEST(TFormateurXml, LesErreursDeStructureSontSignalees) {
  const struct {
    const char* Xml;
    std::function<void(IFormatter&)> Agir;
    const char16_t* Message;
  } LCas[] = {
      {"",
       [](IFormatter& F) {
         F.EcrireDebutElement(u"a"_s);
         F.EcrireFinElement();
         // A second closing for a single opening.
         F.EcrireFinElement();
       },
       u"Des balises XML ouvrantes et fermantes ne concordent pas."},
      {"<a><b/></a>", [](IFormatter& F) { F.LireDebutElement(u"b"_s); },
       u"Type de noeud inattendu. Élément <b> attendu, a trouvé au nœud 0 du document."},
      {"<a>t</a>",
       [](IFormatter& F) {
         F.LireDebutElement(u"a"_s);
         F.LireDebutElement(u"b"_s);
       },
       u"Type de noeud inattendu. Élément <b> attendu, #text trouvé au nœud 1 du document."},
      {"<a/>",
       [](IFormatter& F) {
         F.LireDebutElement(u"a"_s);
         F.LireDebutElement(u"a"_s);
       },
       u"Type de noeud inattendu. Élément <a> attendu, la fin du document trouvé au nœud 1 du document."},
      {"<Objet><NomMetaInfo>ABC</NomMetaInfo></Objet>", [](IFormatter& F) { F.LireObjet(&TFSTout::Classe); },
       u"Les méta-informations de nom \"ABC\" sont incomplètes ou manquantes."},
  };
  for (const auto& C : LCas) {
    Xml LXml(C.Xml);
    EXPECT_LEVE(C.Agir(*LXml), Exception, QString::fromUtf16(C.Message)) << C.Xml;
  }
}

TEST(TFormateurXml, UnDocumentMalFormeOuAvecDoctypeEstRefuse) {
  for (const char* LTexte : {"<a><b></a>", "", "<!DOCTYPE a [<!ENTITY e \"xx\">]><a>&e;</a>"}) {
    // The formatter can be built on a bad text; the error appears at the first read. A DOCTYPE is
    // refused even though the rest of that document is well formed.
    Xml LXml(LTexte);
    EXPECT_LEVE(LXml->LireString(), Exception, CommencePar(u"XML mal formé. "_s)) << LTexte;
  }
}

TEST(TFormateurXml, UnObjetQuiEchoueALaLectureEstLibere) {
  // Without this declaration the reads would fail on the class name, before an object existed, and
  // the leak check would prove nothing.
  TTemoinEnPanne::DeclarerMetaInfoClasse();
  const int Avant = TTemoinTout::Vivants;
  const char* const LTexte = "<Objet><NomMetaInfo>TTEMOINENPANNE</NomMetaInfo>x</Objet>";
  // The object already exists when its content x fails to convert to an integer, so the reader
  // itself has to release it. LireInstance and LireObjet are both tried.
  EXPECT_THROW(Xml(LTexte)->LireInstance(&TFSTout::Classe), EConvertError);
  EXPECT_THROW(Xml(LTexte)->LireObjet(&TFSTout::Classe), EConvertError);
  EXPECT_EQ(TTemoinTout::Vivants, Avant);
}

TEST(TexteObjet, UneExceptionEnEcrivantDonneSonMessage) {
  const int Avant = TTemoinTout::Vivants;
  // The word written before the failure is dropped: the result is the exception's message alone,
  // and no exception reaches the caller.
  EXPECT_EQ(TexteTraceObjet(Nouveau<TTemoinEnPanne>()), u"panne de description"_s);
  EXPECT_EQ(TexteXmlObjet(Nouveau<TTemoinEnPanne>()), u"panne de description"_s);
  EXPECT_EQ(TTemoinTout::Vivants, Avant);

  TTemoinTout* const Instance = Creer<TTemoinTout>(true);
  // Holds a reference while the raw pointer is in use; the object is freed with its last
  // reference, and Instance does not count as one.
  const IRef<IInterface> Garde = Instance->CommeInterface();
  EXPECT_EQ(TexteTraceInstance(Instance), Lignes({u"Objet", u"  NomMetaInfo", u"    TTEMOINTOUT", u"  tout"}));
  EXPECT_EQ(TexteXmlInstance(Instance),
            u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Objet><NomMetaInfo>TTEMOINTOUT</NomMetaInfo>tout</Objet>"_s);
}

}  // namespace
