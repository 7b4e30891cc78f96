/*
 * Checks the translation dictionary: which language answers for a key, how the French key tables
 * are parsed, what is refused while building, and how texts are personalised. Most tests build a
 * private dictionary from the small source below and choose languages through the calling thread's
 * preferences. Others install the process-wide singleton, which resource strings consult when they
 * are converted to String. Both the preferences and the singleton outlive a test, so the fixture
 * resets them.
 */
#include "noyau/traduction/Traduction.h"

#include "support/Leve.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

inline constexpr TChaineRessource Essai_RS_Bonjour{u"Bonjour", u"Essai_RS_Bonjour"};
// This key is in no table, so the conversion has to fall back on the text given here.
inline constexpr TChaineRessource Essai_RS_HorsModule{u"Absent du module", u"Essai_RS_HorsModule"};
inline constexpr TChaineRessource Essai_RS_Espaces{u" (inchangé)\nsuite ", u"Essai_RS_Espaces"};

// The #define lines give each key its number in the module; the tabbed lines give its French text
// as a wide C literal, whose escapes must be decoded. Resource 2 thus reads aA"b, a CRLF, then c.
const QByteArray CTableCles = "#define Essai_RS_Bonjour 00001\n#define Essai_RS_Echappe 00002\n"
                              "#define Essai_RS_SP_Nom 00003\n"
                              "\tEssai_RS_Bonjour,\tL\"Bonjour\"\n"
                              "\tEssai_RS_Echappe,\tL\"a\\x0041\\\"b\\r\\nc\"\n"
                              "\tEssai_RS_SP_Nom,\tL\"Nom\"\n";

// Each key is there for one path: Essai_RS_Echappe exists only in French, Essai_RS_SP_Nom has no
// 0x0407 text, and Essai_RS_Vide is an empty 0x0409 element absent from the key table.
TypeSourceTraductions Source(bool APrefixe = false) {
  TypeSourceTraductions LSource;
  LSource.Chaines = {
      {0x0409,
       u"<chaine numero=\"17\" cle=\"Essai_RS_Bonjour\">Hello &amp; welcome\r\n</chaine>"
       u"<chaine numero=\"18\" cle=\"Essai_RS_Vide\"/><chaine numero=\"19\" cle=\"Essai_RS_SP_Nom\">Name</chaine>"_s
           .toUtf8()},
      {0x0407, u"<chaine numero=\"17\" cle=\"Essai_RS_Bonjour\">Guten Tag</chaine>"_s.toUtf8()}};
  LSource.TablesCles = {{1, CTableCles}};
  LSource.AjouterPrefixe = APrefixe;
  return LSource;
}

class TraductionEssai : public ::testing::Test {
protected:
  void TearDown() override {
    DefinirLanguesPrefereesThread({});
    TSingletonDictionnaireTraductions::Finaliser();
  }
};

TEST_F(TraductionEssai, LanguesEtFrancaisAjoute) {
  const IRef<IDictionnaireTraductions> Dictionnaire(Creer<TDictionnaireTraductions>(Source()));
  // The source lists two languages in this order; French, 12, is added after them because its
  // texts come from the key tables.
  EXPECT_EQ(Dictionnaire->GetLangues(), (TypeLangues{0x0409, 0x0407, 12}));
  EXPECT_TRUE(Dictionnaire->EstCharge());
  EXPECT_EQ(Dictionnaire->GetTraductionRessource(1, 2), u"aA\"b\r\nc"_s);
  // An unknown number and an unknown module both answer an empty text rather than raising.
  EXPECT_TRUE(Dictionnaire->GetTraductionRessource(1, 4).isEmpty());
  EXPECT_TRUE(Dictionnaire->GetTraductionRessource(2, 1).isEmpty());
}

TEST_F(TraductionEssai, LanguesPrefereesPuisFrancais) {
  const IRef<IDictionnaireTraductions> Dictionnaire(Creer<TDictionnaireTraductions>(Source()));
  // The preferred languages are tried in order, then French. With 0x0407 before 0x0409,
  // Essai_RS_SP_Nom is missing from the first and found as "Name" in the second, while
  // Essai_RS_Echappe is in neither and comes from the key table. The first row also shows that the
  // case of a key does not matter.
  const struct {
    TypeLangues Preferees;
    QString Cle;
    QString Attendu;
  } Cas[] = {
      {{0x0407, 0x0409}, u"essai_rs_bonjour"_s, u"Guten Tag"_s},
      {{0x0407, 0x0409}, u"Essai_RS_SP_Nom"_s, u"Name"_s},
      {{0x0407, 0x0409}, u"Essai_RS_Echappe"_s, u"aA\"b\r\nc"_s},
      {{0x0409}, u"Essai_RS_Bonjour"_s, u"Hello & welcome"_s},
      {{0x0409}, u"Essai_RS_Vide"_s, QString()},
      {{0x0410}, u"Essai_RS_Bonjour"_s, u"Bonjour"_s},
      {{0x0410}, u"Essai_RS_Inconnue"_s, QString()},
  };
  for (const auto& [Preferees, Cle, Attendu] : Cas) {
    DefinirLanguesPrefereesThread(Preferees);
    EXPECT_EQ(Dictionnaire->GetTraductionDeCle(Cle), Attendu) << Cle.toStdString();
  }
  DefinirLanguesPrefereesThread({0x0410, 0x0409});
  // Only the preferred languages the dictionary holds are kept: 0x0410 is dropped. When none is
  // left, French alone remains.
  EXPECT_EQ(Dictionnaire->GetLanguesEvaluees(), TypeLangues{0x0409});
  DefinirLanguesPrefereesThread({0x0410});
  EXPECT_EQ(Dictionnaire->GetLanguesEvaluees(), TypeLangues{12});
}

TEST_F(TraductionEssai, NumerosDesCles) {
  const IRef<IDictionnaireTraductions> Dictionnaire(Creer<TDictionnaireTraductions>(Source(true)));
  DefinirLanguesPrefereesThread({0x0409});
  // The prefix is the numero of the element, 17, not the 00001 of the key table. Essai_RS_SP_Nom
  // gets no prefix although its element carries 19.
  EXPECT_EQ(Dictionnaire->GetTraductionDeCle(u"Essai_RS_Bonjour"_s), u"17 Hello & welcome"_s);
  EXPECT_EQ(Dictionnaire->GetTraductionDeCle(u"Essai_RS_SP_Nom"_s), u"Name"_s);
}

TEST_F(TraductionEssai, DoublonsRefuses) {
  TypeSourceTraductions LSource = Source();
  // The same key in a second module is refused even under another number.
  LSource.TablesCles.push_back({2, "#define Essai_RS_Bonjour 00009\n"});
  EXPECT_LEVE((void)Creer<TDictionnaireTraductions>(LSource), Exception,
              u"La clé de traduction Essai_RS_Bonjour est en doublon."_s);
  // Replacing the tables removes the first duplicate, so this failure comes only from two keys
  // sharing number 1 in one module.
  LSource.TablesCles = {{1, "#define Essai_RS_Un 00001\n#define Essai_RS_Deux 00001\n"}};
  EXPECT_LEVE((void)Creer<TDictionnaireTraductions>(LSource), Exception, Contient(u"ressource 1 du module 1"_s));
}

TEST_F(TraductionEssai, ChaineRessourceTraduiteParLeDictionnaire) {
  DefinirLanguesPrefereesThread({0x0407});
  // No dictionary is installed yet, so the conversion gives the program's own text. The lookup is
  // made at each conversion: the same constant follows the installation and the removal below.
  EXPECT_EQ(String(Essai_RS_Bonjour), u"Bonjour"_s);
  TSingletonDictionnaireTraductions::Installer(Source());
  EXPECT_EQ(String(Essai_RS_Bonjour), u"Guten Tag"_s);
  // A text newer than the module reads in French, never empty.
  EXPECT_EQ(String(Essai_RS_HorsModule), u"Absent du module"_s);
  TSingletonDictionnaireTraductions::Finaliser();
  EXPECT_EQ(String(Essai_RS_Bonjour), u"Bonjour"_s);
}

// The French of the module is the program's text trimmed, its line breaks made CRLF: the program's own is read,
// spaces at the ends and line breaks as written.
TEST_F(TraductionEssai, LeFrancaisDuModuleGardeLesEspacesDuProgramme) {
  TypeSourceTraductions LSource;
  LSource.Chaines = {{0x0409, "<chaine numero=\"1\" cle=\"Essai_RS_Espaces\">(unchanged)</chaine>"}};
  LSource.TablesCles = {{1, "#define Essai_RS_Espaces 00001\n\tEssai_RS_Espaces,\tL\" (inchang\\x00E9)\\nsuite \"\n"}};
  TSingletonDictionnaireTraductions::Installer(LSource);
  // The source has no texts listed for 0x040C, so the French is read.
  DefinirLanguesPrefereesThread({0x040C});
  EXPECT_EQ(String(Essai_RS_Espaces), u" (inchangé)\nsuite "_s);
  DefinirLanguesPrefereesThread({0x0409});
  EXPECT_EQ(String(Essai_RS_Espaces), u"(unchanged)"_s);
}

struct TPersonnalisationEssai final : TImplemente<TObjetInterfacable, IPersonnalisationTraductions> {
  NORVIK_CLASSE(TPersonnalisationEssai, TObjetInterfacable);
  TPersonnalisationEssai() : TImplemente(true) {}
  // Appends the language in decimal, so 0x0409 leaves " #1033" and a second pass over an already
  // changed text would show twice.
  void Personnaliser(String& ATexte, Word AIdLangue) override { ATexte += u" #"_s + String::number(AIdLangue); }
};

TEST_F(TraductionEssai, PersonnalisationRepartDuTexteInitial) {
  const IRef<IDictionnaireTraductions> Dictionnaire(Creer<TDictionnaireTraductions>(Source()));
  const IRef<IPersonnalisationTraductions> Personnalisation(Creer<TPersonnalisationEssai>());
  Dictionnaire->PersonnaliserTraductions(Personnalisation.Get(), 0x0409);
  // The second pass starts again from the initial text: the expected result carries a single "
  // #1033".
  Dictionnaire->PersonnaliserTraductions(Personnalisation.Get(), 0x0409);
  DefinirLanguesPrefereesThread({0x0409});
  EXPECT_EQ(Dictionnaire->GetTraductionDeCle(u"Essai_RS_Bonjour"_s), u"Hello & welcome #1033"_s);
}

// A personalisation that reads the dictionary from another thread and waits for it: the texts are personalised
// outside the dictionary's lock.
struct TPersonnalisationLectriceEssai final : TImplemente<TObjetInterfacable, IPersonnalisationTraductions> {
  NORVIK_CLASSE(TPersonnalisationLectriceEssai, TObjetInterfacable);
  explicit TPersonnalisationLectriceEssai(IDictionnaireTraductions* ADictionnaire)
      : TImplemente(true), FDictionnaire(ADictionnaire) {}
  void Personnaliser(String& ATexte, Word) override {
    // The launch policy forces another thread: a read on this one could pass through a re-entrant
    // lock and prove nothing.
    std::future<String> Lecture =
        std::async(std::launch::async, [this] { return FDictionnaire->GetTraductionDeCle(u"Essai_RS_SP_Nom"_s); });
    // The bound only ends a hang.
    if (Lecture.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      LectureBloquee = true;
      return;
    }
    ATexte += u" / "_s + Lecture.get();
  }
  // Not owned: the test's reference to the dictionary must outlive the calls made through this
  // pointer.
  IDictionnaireTraductions* FDictionnaire;
  bool LectureBloquee = false;
};

TEST_F(TraductionEssai, PersonnalisationQuiLitLeDictionnaire) {
  const IRef<IDictionnaireTraductions> Dictionnaire(Creer<TDictionnaireTraductions>(Source()));
  // The typed pointer is kept only to read LectureBloquee; the reference on the next line holds
  // the object.
  TPersonnalisationLectriceEssai* const Lectrice = Creer<TPersonnalisationLectriceEssai>(Dictionnaire.Get());
  const IRef<IPersonnalisationTraductions> Personnalisation(Lectrice);
  Dictionnaire->PersonnaliserTraductions(Personnalisation.Get(), 0x0407);
  EXPECT_FALSE(Lectrice->LectureBloquee) << "la personnalisation s'est faite sous le verrou du dictionnaire";
  DefinirLanguesPrefereesThread({0x0407});
  // "Nom" is French because it was read on the other thread, for which this test sets no
  // preference; 0x0407 is set only afterwards, on the test's own thread.
  EXPECT_EQ(Dictionnaire->GetTraductionDeCle(u"Essai_RS_Bonjour"_s), u"Guten Tag / Nom"_s);
}

}  // namespace
