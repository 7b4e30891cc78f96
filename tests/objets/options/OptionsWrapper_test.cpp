/*
 * Checks the option wrappers, which tie a record of options to a property store, list that store
 * as names, types and texts, and exchange it with XML files. A test usually calls Actualiser to
 * fill the store from the record, finds an option by path with Indice, then writes a file and
 * loads it into a record reset or emptied beforehand. Changes do not cross by themselves: a
 * changed record needs Actualiser before it is saved, and a changed store needs RelierOptions
 * before the record shows it. The records behind OptionsLibrairies(), OptionsAdminServeur() and
 * their like are shared by the whole process, so the fixture puts them back after each test.
 * Server wrappers, with the AS suffix, carry a record of their own instead.
 */
#include "objets/options/OptionsWrapper.h"

#include "support/Environnement.h"
#include "noyau/fichiers/FichierCorrompu.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "noyau/fichiers/RepertoireInterneApplication.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "support/CheminsOptions.h"
#include "objets/options/OptionsWrapperAdminServeur.h"
#include "objets/options/OptionsWrapperCommunProduits.h"
#include "objets/options/OptionsWrapperLibrairies.h"
#include "objets/options/OptionsWrapperTest.h"
#include "objets/options/ServiceASOptionsDynamiquesServeur.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/DateHeure.h"
#include "plateforme/EnsembleNonType.h"
#include "plateforme/Nombres.h"
#include "plateforme/Possession.h"
#include "plateforme/TypeSet.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

template <class T>
using TWrapper = TPossede<T>;

// Linear search with an exact, case-sensitive comparison; -1 when the path is not listed. The
// table-driven tests assert that the index is not negative before using it, so a missing option
// stops the test with its path in the message.
Integer Indice(const TOptionsWrapper& AWrapper, const QString& APath) {
  for (Integer I = 0; I < AWrapper.NbOptions(); ++I)
    if (AWrapper.GetNomOption(I) == APath) return I;
  return -1;
}

// Writes raw bytes so that a test can produce XML no wrapper would write. ASSERT_TRUE needs a void
// function and leaves only this helper, not the calling test. The QFile destructor closes the
// file, so its content is on disk before the caller loads it.
void EcrireOctets(const QString& AFichier, const QByteArray& AOctets) {
  QFile Fichier(AFichier);
  ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
  Fichier.write(AOctets);
}

// As SauverFichier, at a path of the test's own: the internal folder is fixed once per process.
void SauverDans(TOptionsWrapper& AWrapper, const QString& AFichier) {
  // The root element carries the same name as in the hand-written files of these tests, and
  // EcrireXML adds the options beneath it.
  const IDOMDocument LDocument = TXMLUtils::NouveauDocumentAvecRacine(u"Options"_s);
  AWrapper.EcrireXML(LDocument.documentElement());
  TXMLUtils::SauverDocument(LDocument, AFichier);
}

// The ordinals 0, 1 and 2 are also bit positions in a set: Un and Trois give 0x05, all three give
// 0x07. The description supplies the names that appear in the option texts.
enum class TEnumEssai : Byte { Un, Deux, Trois };
BOOST_DESCRIBE_ENUM(TEnumEssai, Un, Deux, Trois)

// Sets bound through type information: one of a single byte whose last bits are no members, one of 18
// members stored in 4 bytes, one without member type.
struct TypeGroupeEnsembles {
  // The default is not empty, so a set left at its default can be told from one that was read as
  // empty.
  TypeProduitsNorvik Produits{TypeProduitNorvik::PZV_KIV};
  // Three bytes carry the ordinals 0 to 23, and all of those bits are kept since no element type
  // limits them.
  TEnsembleNonType<3> Bruts;
};
BOOST_DESCRIBE_STRUCT(TypeGroupeEnsembles, (), (Produits, Bruts))

struct TypeOptionsEnsembles {
  TypeSet<TEnumEssai> Petit{TEnumEssai::Deux};
  TypeGroupeEnsembles Groupe;
};
BOOST_DESCRIBE_STRUCT(TypeOptionsEnsembles, (), (Petit, Groupe))

}  // namespace

// Each entry pairs the name of a described field with the description of its option. The unnamed
// namespace is closed first because a template cannot be specialized from inside a namespace that
// does not enclose it.
template <>
struct AttributsOptions<TypeGroupeEnsembles> {
  static constexpr DeclOptionChamp Champs[] = {{"Produits", u"des produits"}, {"Bruts", u"set non typé"}};
};
// Groupe has no entry here, yet its fields still become options under its name: Petit,
// Groupe.Produits and Groupe.Bruts make the three options the test counts.
template <>
struct AttributsOptions<TypeOptionsEnsembles> {
  static constexpr DeclNomOptions Nom{u"Options Ensembles"};
  static constexpr DeclOptionChamp Champs[] = {{"Petit", u"set typé"}};
};

namespace {

// Binds a record that belongs to the caller. Loading a file writes through that pointer, so the
// record must outlive the use of the wrapper. The second argument is a freshly built record
// holding the initial values.
class TOptionsWrapperEnsembles final : public TOptionsWrapperRTTI<TypeOptionsEnsembles> {
  NORVIK_CLASSE(TOptionsWrapperEnsembles, TOptionsWrapperRTTI<TypeOptionsEnsembles>);

  explicit TOptionsWrapperEnsembles(TypeOptionsEnsembles* ARecord)
      : TOptionsWrapperRTTI(ARecord, TypeOptionsEnsembles()) {}
};

struct TypeOptionsEssai {
  // Too large for 32 bits, so a passage through an Integer would show in the text.
  Int64 Grand = 99999999999;
  double Reel = 3.5;
  TDateTime Date = EncodeDate(2001, 11, 5);
  Byte Ordinal = Byte(TEnumEssai::Deux);
  // Bits 1 to 3 of the first byte and bits 0 and 1 of the second, that is ordinals 1, 2, 3, 8 and
  // 9, shown as [1..3,8..9].
  std::array<Byte, 4> Ensemble{0x0E, 0x03, 0, 0};
  // Bits 0 and 2 are set, which the type information turns into [Un, Trois].
  std::array<Byte, 1> EnsembleType{0x05};
};

// Declared explicitly, as the developer dialog's test wrapper does.
class TOptionsWrapperEssai final : public TOptionsWrapper {
  NORVIK_CLASSE(TOptionsWrapperEssai, TOptionsWrapper);

  TOptionsWrapperEssai() { SetNom(u"Essai"_s); }
  // The group Mes is declared before the options whose paths begin with it. Each declaration pairs
  // a field of Options with the same field of Defauts, and ARelire is handed on unchanged to every
  // one of them.
  void DeclarerOptions(bool ARelire) override {
    DeclarerSousOptions(u"Mes"_s);
    DeclarerOption(u"Mes.Grand"_s, Options.Grand, Defauts.Grand, u"un Int64"_s, ARelire);
    DeclarerOption(u"Mes.Reel"_s, Options.Reel, Defauts.Reel, u"un Double"_s, ARelire);
    DeclarerOption(u"Mes.Date"_s, Options.Date, Defauts.Date, u"une date"_s, ARelire);
    DeclarerOptionEnum(u"Mes.Ordinal"_s, Options.Ordinal, Defauts.Ordinal, u"enum"_s, TypeInfo<TEnumEssai>(), ARelire);
    // With a null type the set is described by its size of 4 bytes alone, so it is listed as a
    // plain Set with ordinals; the next declaration passes a type and gets member names.
    DeclarerOptionSet(u"Ensemble"_s, Options.Ensemble.data(), Defauts.Ensemble.data(), u"set non typé"_s, 4, nullptr,
                      ARelire);
    DeclarerOptionSet(u"EnsembleType"_s, Options.EnsembleType.data(), Defauts.EnsembleType.data(), u"set typé"_s, 1,
                      TypeInfo<TypeSet<TEnumEssai>>(), ARelire);
  }

  // Both records start from the same member initializers, so every option begins at its default
  // value.
  TypeOptionsEssai Options;
  TypeOptionsEssai Defauts;
};

// Stands in for the input service: it keeps the caption and the names it was offered, then answers
// at once without asking a user.
class TSaisieEssai final : public TImplemente<TObjetInterfacable, IOptionSaisiesDiverses> {
  NORVIK_CLASSE(TSaisieEssai, TObjetInterfacable);

  TSaisieEssai() : TImplemente(true) {}
  bool SaisirValeur(TProprietes::TypeValeurProp& AValeur, const String& ACaption, TObject*,
                    const QStringList& AListeEnum, Integer) override {
    Caption = ACaption;
    Noms = AListeEnum;
    // The answer is an ordinal: 2 selects the third name offered, which moves xi.decalagenumeros
    // from cDecalageAucun to cDecalageFixe.
    AValeur = TProprietes::TypeValeurProp::DepuisInteger(2);
    return true;
  }

  QString Caption;
  QStringList Noms;
};

class OptionsWrapper : public TEssaiEnvironnementPrive {
protected:
  // One parameter after the program name is enough for files to be loaded without the question
  // that QuestionSansParametre checks.
  void SetUp() override { TLigneDeCommande::DefinirParametresSysteme(QStringList{u"prog"_s, u"-essai"_s}); }
  void TearDown() override {
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
    // The handler set by QuestionSansParametre captures local variables by reference. They are
    // gone once the test body ends, so the handler must not survive it.
    TOptionsWrapper::DefinirQuestionLecture({});
    // Without these resets, a value loaded or assigned by one test would still be in the shared
    // record when the next one starts.
    OptionsLibrairies() = OptionsLibrairiesParDefaut();
    OptionsAdminServeur() = OptionsAdminServeurParDefaut();
    OptionsCommunProduits() = OptionsCommunProduitsParDefaut();
    TestOptionsParametrables() = TestOptionsParametrablesParDefaut();
  }
};

// Follows one Boolean through its states: modifying it inverts the value in the store,
// RelierOptions carries it to the record, and RetablirValeurParDefaut brings the store back to the
// default. No input service is needed for a Boolean.
TEST_F(OptionsWrapper, ListeModificationEtRetourAuDefaut) {
  TWrapper<TOptionsWrapperAdminServeur> LAdmin(new TOptionsWrapperAdminServeur);
  EXPECT_EQ(LAdmin->Nom(), u"Options Admin Serveur"_s);
  LAdmin->Actualiser();
  ASSERT_EQ(LAdmin->NbOptions(), 2);
  EXPECT_EQ(LAdmin->GetNomOption(0), u"debug"_s);
  EXPECT_EQ(LAdmin->GetTypeOption(0), u"Boolean"_s);
  EXPECT_EQ(LAdmin->GetDescriptionOption(0), u"active le mode de debug"_s);
  EXPECT_EQ(LAdmin->GetValeurEnTexte(0), u"FALSE"_s);
  EXPECT_TRUE(LAdmin->EstValeurParDefaut(0));

  // The store only, until the options are bound again.
  EXPECT_TRUE(LAdmin->ModifierOption(0, nullptr));
  EXPECT_EQ(LAdmin->GetValeurEnTexte(0), u"TRUE"_s);
  EXPECT_FALSE(LAdmin->EstValeurParDefaut(0));
  EXPECT_FALSE(OptionsAdminServeur().debug);
  LAdmin->RelierOptions();
  EXPECT_TRUE(OptionsAdminServeur().debug);
  EXPECT_TRUE(LAdmin->RetablirValeurParDefaut(0));
  EXPECT_TRUE(LAdmin->EstValeurParDefaut(0));

  String LPath;
  TProprietes::TypeValeurProp LValeur = TProprietes::TypeValeurProp::DepuisInteger(5);
  // With two options, index 2 is one past the last. The call does not throw but clears both
  // results; the value 5 set beforehand makes that clearing visible.
  LAdmin->GetOptionNumero(2, LPath, LValeur);
  EXPECT_TRUE(LPath.isEmpty());
  EXPECT_EQ(LValeur, TProprietes::TypeValeurProp());

  TWrapper<TOptionsWrapperLibrairies> Lib(new TOptionsWrapperLibrairies);
  Lib->Actualiser();
  // This count follows the record: adding or removing an option there changes it.
  EXPECT_EQ(Lib->NbOptions(), 64);
  const Integer Decalage = Indice(*Lib, u"xi.decalagenumeros"_s);
  EXPECT_EQ(Lib->GetValeurEnTexte(Decalage), u"cDecalageAucun"_s);
  EXPECT_EQ(Lib->GetTypeOption(Decalage), u"TypeOptionDecalage"_s);
  EXPECT_EQ(Lib->GetValeurEnTexte(Indice(*Lib, u"Interlocuteur.DelaiAttenteMax"_s)), u"300000"_s);

  // A non-boolean option goes through the input service.
  TSaisieEssai* const Saisie = Creer<TSaisieEssai>();
  Lib->SetSaisie(Saisie);
  Lib->ModifierOption(Decalage, nullptr);
  EXPECT_EQ(Saisie->Caption, u"Modification de xi.decalagenumeros (TypeOptionDecalage)"_s);
  EXPECT_EQ(Saisie->Noms, (QStringList{u"cDecalageAucun"_s, u"cDecalageAleatoire"_s, u"cDecalageFixe"_s}));
  EXPECT_EQ(Lib->GetValeurEnTexte(Decalage), u"cDecalageFixe"_s);
}

// Covers the kinds of value that the two application records above do not show. Options are found
// by path, so their position in the list is not checked here.
TEST_F(OptionsWrapper, TextesDesAutresGenres) {
  TWrapper<TOptionsWrapperEssai> LEssai(new TOptionsWrapperEssai);
  LEssai->Actualiser();
  // The expected texts use display formats: a decimal comma for 3.5, and the member name rather
  // than the ordinal for an enumeration.
  const struct {
    QString Path;
    QString Type;
    QString Texte;
  } LCas[] = {
      {u"Mes.Grand"_s, u"Int64"_s, u"99999999999"_s},
      {u"Mes.Reel"_s, u"Double"_s, u"3,5"_s},
      {u"Mes.Date"_s, u"TDateTime"_s, DateToStr(EncodeDate(2001, 11, 5))},
      {u"Mes.Ordinal"_s, u"TEnumEssai"_s, u"Deux"_s},
      {u"Ensemble"_s, u"Set"_s, u"[1..3,8..9]"_s},
      {u"EnsembleType"_s, NomType(TypeInfo<TypeSet<TEnumEssai>>()), u"[Un, Trois]"_s},
  };
  for (const auto& Cas : LCas) {
    const Integer I = Indice(*LEssai, Cas.Path);
    ASSERT_GE(I, 0) << qPrintable(Cas.Path);
    EXPECT_EQ(LEssai->GetTypeOption(I), Cas.Type) << qPrintable(Cas.Path);
    EXPECT_EQ(LEssai->GetValeurEnTexte(I), Cas.Texte) << qPrintable(Cas.Path);
  }
}

// A file read over the record changes the options it holds and no other; a damaged file is set aside with
// its reason and leaves the record as it was.
TEST_F(OptionsWrapper, ChargementDUnFichier) {
  // Raison is a fragment that the reason file must contain. The refused files differ in where they
  // fail: a tag that is no known type, a Cardinal given for an Integer option, a text that is no
  // number, and XML cut off in the middle of a tag. A true Boolean is written as -1.
  const struct {
    QByteArray Contenu;
    QString Raison;  // empty: read
  } LCas[] = {
      {"<Options><Proprietes nom=\"xi\"><Boolean nom=\"debugxi\" val=\"-1\"/></Proprietes></Options>", {}},
      {"<Options><Chaine nom=\"x\"/></Options>", u"Tag de type inconnu : Chaine"_s},
      {"<Options><Cardinal nom=\"LimiteBlocsRangeurOnglets\" val=\"5\"/></Options>", u"Type mismatch"_s},
      {"<Options><Integer nom=\"LimiteBlocsRangeurOnglets\" val=\"abc\"/></Options>", u"'abc'"_s},
      {"<Options><Boolean", u"Document XML incorrect"_s},
  };
  const QString Fichier = Environnement.Chemin(u"Options Librairies.xml"_s);
  for (const auto& Cas : LCas) {
    SCOPED_TRACE(Cas.Contenu.constData());
    // The first case leaves debugxi true; without this reset the following ones, which expect
    // false, would see that value.
    OptionsLibrairies() = OptionsLibrairiesParDefaut();
    // Each case's copy under the first name: a copy already there would send the next one to another name.
    QFile::remove(NomCopieCorrompue(Fichier));
    EcrireOctets(Fichier, Cas.Contenu);
    TWrapper<TOptionsWrapperLibrairies> Wrapper(new TOptionsWrapperLibrairies);
    EXPECT_EQ(Wrapper->ChargerFichier(Fichier), Cas.Raison.isEmpty());
    // Only the readable file sets debugxi, so the empty reason serves as the expected value as
    // well.
    EXPECT_EQ(OptionsLibrairies().xi.debugxi, Cas.Raison.isEmpty());
    // Two of the refused files name this very option, with 5 and with abc; the default 3000 shows
    // that nothing of them reached the record.
    EXPECT_EQ(OptionsLibrairies().LimiteBlocsRangeurOnglets, 3000);
    // The first file contains the xi group but not this field, so a group that is present must not
    // reset the fields it leaves out.
    EXPECT_TRUE(OptionsLibrairies().xi.IgnoreCheckCurrent);
    if (Cas.Raison.isEmpty()) continue;
    // A refused file is moved away, so it no longer exists under its own name and the reason is
    // read from a separate file.
    EXPECT_FALSE(QFile::exists(Fichier));
    QFile LRaison(NomRaisonCorruption(Fichier));
    ASSERT_TRUE(LRaison.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(LRaison.readAll()).contains(Cas.Raison));
  }
  // The last case was set aside, so nothing is left at this path: loading a missing file returns
  // false.
  EXPECT_FALSE(TWrapper<TOptionsWrapperLibrairies>(new TOptionsWrapperLibrairies)->ChargerFichier(Fichier));

  // A wrapper of a server's options: zero where the flux says nothing.
  TWrapper<TOptionsWrapperLibrairiesAS> LServeur(new TOptionsWrapperLibrairiesAS);
  EcrireOctets(Fichier, LCas[0].Contenu);
  EXPECT_TRUE(LServeur->ChargerFichier(Fichier));
  EXPECT_TRUE(LServeur->Options().xi.debugxi);
  // The same file left 3000 in the application's record; here the record starts from zero, not
  // from the defaults.
  EXPECT_EQ(LServeur->Options().LimiteBlocsRangeurOnglets, 0);
  EXPECT_TRUE(LServeur->Options().GestionThemesVCL.fichier.isEmpty());
}

// Without parameters, the file is read only when the user says so.
TEST_F(OptionsWrapper, QuestionSansParametre) {
  const QString Fichier = Environnement.Chemin(u"Options Admin Serveur.xml"_s);
  EcrireOctets(Fichier, "<Options><Boolean nom=\"debug\" val=\"-1\"/></Options>");
  // Replaces the parameters given by SetUp, leaving only the program name.
  TLigneDeCommande::DefinirParametresSysteme(QStringList{u"prog"_s});
  QStringList LQuestions;
  bool LReponse = false;
  // LReponse is captured by reference, so changing it later changes the answer without installing
  // another handler.
  TOptionsWrapper::DefinirQuestionLecture([&](const String& AQuestion) {
    LQuestions.append(AQuestion);
    return LReponse;
  });
  TWrapper<TOptionsWrapperAdminServeur> Wrapper(new TOptionsWrapperAdminServeur);
  // A refusal makes the load return false and leaves the record alone. The file also stays in
  // place, since the second attempt reads it.
  EXPECT_FALSE(Wrapper->ChargerFichier(Fichier));
  EXPECT_FALSE(OptionsAdminServeur().debug);
  // One load asks exactly one question, and its text contains the class name of the wrapper.
  ASSERT_EQ(LQuestions.size(), 1);
  EXPECT_EQ(LQuestions[0], u"Voulez-vous lire le fichier xml (TOptionsWrapperAdminServeur) d'options alors que le "
                           u"logiciel a été compilé en mode release\r\net que le fichier xml ne contient pas "
                           u"forcément les options de production ?"_s);
  LReponse = true;
  EXPECT_TRUE(Wrapper->ChargerFichier(Fichier));
  EXPECT_TRUE(OptionsAdminServeur().debug);
}

// The option files lie in the application's internal folder; the start-up loader reads each registered one.
TEST_F(OptionsWrapper, FichiersDuDossierInterneEtChargementAuDemarrage) {
  // The common data folder is redirected below the test's own environment. This must be registered
  // before GetNomFichier is called, because the internal folder is then fixed for the process.
  const IRef<ISurchargeRepertoiresWindows> Surcharges(Creer<TSurchargeRepertoireWindows>());
  Surcharges->AjouterSurcharge(SurchargeDonneesCommunes, Environnement.Chemin(u"donnees"_s));
  EnregistrerSurchargesRepertoires(Surcharges.Get());

  TWrapper<TOptionsWrapperAdminServeur> Wrapper(new TOptionsWrapperAdminServeur);
  EXPECT_EQ(Wrapper->GetNomFichier(), GetRepertoireInterneApplication({}) + u"Options Admin Serveur.xml"_s);
  EXPECT_TRUE(Wrapper->GetNomFichier().startsWith(Environnement.Chemin(u"donnees/Norvik/_Interne/Applications/"_s)));
  Wrapper->Actualiser();
  // Only the store changes here, and SauverFichier writes the store. The record still says false,
  // so the true value found after the start-up load comes from the file.
  Wrapper->ModifierOption(0, nullptr);
  Wrapper->SauverFichier();
  const IDOMDocument LDocument = IDOMDocument::DepuisFichier(Wrapper->GetNomFichier());
  EXPECT_EQ(LDocument.documentElement().nodeName(), u"Options"_s);
  EXPECT_EQ(TXMLUtils::ValeurAttribut(LDocument.documentElement().firstChild(), u"nom"_s), u"debug"_s);

  // Registration comes first, since the loader goes through the registered wrappers only.
  RecenserOptionsWrappersObjets();
  ChargerOptionsAuDemarrage();
  EXPECT_TRUE(OptionsAdminServeur().debug);
  Wrapper->SupprimerFichier();
  EXPECT_FALSE(QFile::exists(Wrapper->GetNomFichier()));
}

TEST_F(OptionsWrapper, FluxDesOptionsDynamiques) {
  TWrapper<TOptionsWrapperLibrairiesAS> Lib(new TOptionsWrapperLibrairiesAS);
  TWrapper<TOptionsWrapperCommunProduitsAS> Commun(new TOptionsWrapperCommunProduitsAS);
  // Each wrapper gives one optionsdyn element under root, in the order of the list and marked with
  // the wrapper's name.
  const String Flux = ConstruireFluxOptionsDynamiques({Lib.Get(), Commun.Get()}, true);
  const IDOMDocument LDocument = IDOMDocument::DepuisTexte(Flux);
  EXPECT_EQ(LDocument.documentElement().nodeName(), u"root"_s);
  const IDOMNodeList Elements = LDocument.documentElement().childNodes();
  ASSERT_EQ(Elements.size(), 2);
  EXPECT_EQ(Elements[0].nodeName(), u"optionsdyn"_s);
  EXPECT_EQ(Elements[1].nodeName(), u"optionsdyn"_s);
  EXPECT_EQ(TXMLUtils::ValeurAttribut(Elements[0], u"nom"_s), u"Options Librairies"_s);
  EXPECT_EQ(TXMLUtils::ValeurAttribut(Elements[1], u"nom"_s), u"Options CommunProduits"_s);
  // Compares the raw text, which also fixes that no spaces or line breaks stand between the
  // elements.
  EXPECT_TRUE(Flux.contains(u"<root><optionsdyn nom=\"Options Librairies\"><Boolean "_s)) << qPrintable(Flux);

  // Read back by name into a server's wrapper; an unknown name is skipped.
  TWrapper<TOptionsWrapperLibrairiesAS> LServeur(new TOptionsWrapperLibrairiesAS);
  // The flux also holds the CommunProduits section, for which no wrapper is passed; it is passed
  // over without an error.
  LireFluxOptionsDynamiques(Flux, {LServeur.Get()});
  // The flux was built from a server wrapper that had loaded nothing, so it carries zero and not
  // the default 3000.
  EXPECT_EQ(LServeur->Options().LimiteBlocsRangeurOnglets, 0);
  LireFluxOptionsDynamiques(
      u"<root><optionsdyn nom=\"Options Librairies\"><Integer nom=\"LimiteBlocsRangeurOnglets\" val=\"7\"/>"
      u"</optionsdyn><optionsdyn nom=\"Inconnues\"/></root>"_s,
      {LServeur.Get()});
  EXPECT_EQ(LServeur->Options().LimiteBlocsRangeurOnglets, 7);
}

// A set field is stored by its stored bytes and read back through them: members outside the element type's
// range, which the bytes can carry, are dropped from a typed set and kept in an untyped one.
TEST_F(OptionsWrapper, EnsemblesLiesParInformationsDeType) {
  TypeOptionsEnsembles Source;
  Source.Petit = {TEnumEssai::Un, TEnumEssai::Trois};
  Source.Groupe.Produits = {TypeProduitNorvik::PZV_NONASSIGNE, TypeProduitNorvik::PZV_AUTRE17};
  // Bit 1 of the first byte and bit 7 of the second: ordinals 1 and 15, two separate values and
  // therefore no range in the text.
  Source.Groupe.Bruts.Octets = {0x02, 0x80, 0x00};
  TWrapper<TOptionsWrapperEnsembles> Wrapper(new TOptionsWrapperEnsembles(&Source));
  Wrapper->Actualiser();
  ASSERT_EQ(Wrapper->NbOptions(), 3);
  const struct {
    QString Path;
    QString Type;
    QString Texte;
  } LCas[] = {
      {u"Petit"_s, NomType(TypeInfo<TypeSet<TEnumEssai>>()), u"[Un, Trois]"_s},
      {u"Groupe.Produits"_s, NomType(TypeInfo<TypeProduitsNorvik>()), u"[PZV_NONASSIGNE, PZV_AUTRE17]"_s},
      {u"Groupe.Bruts"_s, u"Set"_s, u"[1,15]"_s},
  };
  for (const auto& Cas : LCas) {
    const Integer I = Indice(*Wrapper, Cas.Path);
    ASSERT_GE(I, 0) << qPrintable(Cas.Path);
    EXPECT_EQ(Wrapper->GetTypeOption(I), Cas.Type) << qPrintable(Cas.Path);
    EXPECT_EQ(Wrapper->GetValeurEnTexte(I), Cas.Texte) << qPrintable(Cas.Path);
    EXPECT_FALSE(Wrapper->EstValeurParDefaut(I)) << qPrintable(Cas.Path);
  }

  const QString Fichier = Environnement.Chemin(u"Options Ensembles.xml"_s);
  SauverDans(*Wrapper, Fichier);
  // The sets are emptied explicitly. A default-built record would already hold Deux and PZV_KIV,
  // and equality below must come from the file alone.
  TypeOptionsEnsembles Cible{{}, {{}, {}}};
  EXPECT_TRUE(TWrapper<TOptionsWrapperEnsembles>(new TOptionsWrapperEnsembles(&Cible))->ChargerFichier(Fichier));
  EXPECT_EQ(Cible.Petit, Source.Petit);
  EXPECT_EQ(Cible.Groupe.Produits, Source.Groupe.Produits);
  EXPECT_EQ(Cible.Groupe.Bruts, Source.Groupe.Bruts);

  // Two hexadecimal digits make a byte, so 64 of them are 32 bytes with every bit set, more than
  // any of the three sets can hold.
  const QByteArray TousLesBits = QByteArray(64, 'F');
  EcrireOctets(Fichier, "<Options><Set nom=\"Petit\">" + TousLesBits +
                            "</Set><Proprietes nom=\"Groupe\">"
                            "<Set nom=\"Produits\">" +
                            TousLesBits + "</Set><Set nom=\"Bruts\">" + TousLesBits + "</Set></Proprietes></Options>");
  EXPECT_TRUE(TWrapper<TOptionsWrapperEnsembles>(new TOptionsWrapperEnsembles(&Cible))->ChargerFichier(Fichier));
  EXPECT_EQ(Cible.Petit, (TypeSet<TEnumEssai>{TEnumEssai::Un, TEnumEssai::Deux, TEnumEssai::Trois}));
  // Bits 3 to 7 have no member in TEnumEssai and are gone: 0xFF has become 0x07.
  EXPECT_EQ(Cible.Petit.Octets(), TBytes(1, '\x07'));
  EXPECT_EQ(Cible.Groupe.Produits.Nombre(), 18);
  // Eighteen members fill two bytes and two bits of the third; the fourth byte is stored but stays
  // zero.
  EXPECT_EQ(Cible.Groupe.Produits.Octets(), QByteArray::fromHex("FFFF0300"));
  EXPECT_EQ(Cible.Groupe.Bruts.Octets, (std::array<Byte, 3>{0xFF, 0xFF, 0xFF}));
}

// Every annotated field is one option, sets included, and the whole record goes through its file; a
// server's wrapper reads the same file into its own record.
TEST_F(OptionsWrapper, CommunProduitsParSonFichier) {
  TWrapper<TOptionsWrapperCommunProduits> Wrapper(new TOptionsWrapperCommunProduits);
  EXPECT_EQ(Wrapper->Nom(), u"Options CommunProduits"_s);
  Wrapper->Actualiser();
  // The count depends on the annotated fields of the record, those of nested groups included, and
  // changes with them.
  EXPECT_EQ(Wrapper->NbOptions(), 149);
  EXPECT_EQ(Wrapper->GetValeurEnTexte(Indice(*Wrapper, u"AideContextuelleDyn.PaysDistributionActifs"_s)),
            u"[FRANCE, ITALIE, BELGIQUE, SUISSE, PAYSBAS, CANADA, USA]"_s);

  // This is a reference to the shared record, so the assignments below change what the wrapper is
  // bound to.
  TypeOptionsCommunProduits& LOptions = OptionsCommunProduits();
  LOptions.debug = true;
  LOptions.tracetacheauto.niveauarchivagebase = 7;
  LOptions.SMS.NomServeurTest = u"sms.essai"_s;
  LOptions.Cloud.SimulerAccident = TypeAccidentCloud::cAccidentCloudRefreshTokenForce;
  // Above 2147483647, so the value survives only if it is written and read as unsigned.
  LOptions.IdentUtilisateurSimuleConsoleHebergement = 4000000000u;
  LOptions.AideContextuelleDyn.ProduitsActifs = {TypeProduitNorvik::PZV_AUTRE17};
  LOptions.AideContextuelleDyn.PaysDistributionActifs = {TypePaysDistribution::MAROC};
  // A copy is needed because LOptions itself is reset to the defaults before the file is loaded.
  const TypeOptionsCommunProduits Modifiees = LOptions;
  const PTypeInfo LType = TypeInfo<TypeOptionsCommunProduits>();
  // Makes the later comparison meaningful: if the modified record equalled the defaults, a load
  // that did nothing would pass.
  ASSERT_NE(ContenuDe(LType, &Modifiees), ContenuDe(LType, &OptionsCommunProduitsParDefaut()));
  // The store was filled before the assignments; without this second call the file would hold the
  // old values.
  Wrapper->Actualiser();
  const QString Fichier = Environnement.Chemin(u"Options CommunProduits.xml"_s);
  SauverDans(*Wrapper, Fichier);

  LOptions = OptionsCommunProduitsParDefaut();
  EXPECT_TRUE(TWrapper<TOptionsWrapperCommunProduits>(new TOptionsWrapperCommunProduits)->ChargerFichier(Fichier));
  EXPECT_EQ(ContenuDe(LType, &OptionsCommunProduits()), ContenuDe(LType, &Modifiees));

  TWrapper<TOptionsWrapperCommunProduitsAS> LServeur(new TOptionsWrapperCommunProduitsAS);
  EXPECT_FALSE(LServeur->Options().AccueilENT_ChiffrerAttributPage);
  EXPECT_TRUE(LServeur->Options().AideContextuelleDyn.PaysDistributionActifs.EstVide());
  EXPECT_TRUE(LServeur->ChargerFichier(Fichier));
  // The server's record started from zero, so equality also shows that the file contains the
  // options left at their non-zero defaults, not just the modified ones.
  EXPECT_EQ(ContenuDe(LType, &LServeur->Options()), ContenuDe(LType, &Modifiees));
}

// The test wrapper declares its options one by one: a Double stays a Double, sets without type information
// show as plain sets; the sample record goes through the file as the others do.
TEST_F(OptionsWrapper, WrapperDeTest) {
  TWrapper<TOptionsWrapperTest> Wrapper(new TOptionsWrapperTest);
  EXPECT_TRUE(Wrapper->Nom().isEmpty());
  Wrapper->SetNom(u"Test"_s);
  Wrapper->Actualiser();
  // The number, double and date entries are as they appear in the list; the double and the date
  // are formatted by the same functions the platform offers, so they follow the current format
  // settings.
  const struct {
    QString Path;
    QString Type;
    QString Texte;
    QString Description;
  } LCas[] = {
      {u"NotreBool"_s, u"Boolean"_s, u"FALSE"_s, u"ce que fait ce booleen"_s},
      {u"NotreInt"_s, u"Integer"_s, u"3"_s, u"une valeur entière"_s},
      {u"MesOptions.MaChaine"_s, u"STRING"_s, u"Yep"_s, u"chaine pour test"_s},
      {u"MesOptions.MonEnum"_s, u"TypeEnumPourTest"_s, u"Deux"_s, u"enum pour test"_s},
      {u"MesOptions.MesSemaines"_s, u"Set"_s, u"[1..52]"_s, u"des semaines"_s},
      {u"MesOptions.UnCardinal"_s, u"Cardinal"_s, u"1500"_s, u"un cardinal"_s},
      {u"MesOptions.UnInt64"_s, u"Int64"_s, u"99999999999"_s, u"un Int64"_s},
      {u"MesOptions.UnDouble"_s, u"Double"_s, FloatToStr(3.141592653589793), u"un Double"_s},
      {u"TesOptions.TonSetOfType"_s, NomType(TypeInfo<TypeSetOfPourTest>()), u"[Un, Quatre]"_s, u"set of typé"_s},
      {u"TesOptions.TonSetOfNonType"_s, u"Set"_s, u"[1..3,8..9]"_s, u"set of non typé"_s},
      {u"TesOptions.UneDate"_s, u"TDateTime"_s, DateToStr(EncodeDate(2001, 11, 5)), u"une date"_s},
  };
  // Together with the lookup by path, the equal count means that no option is listed without a row
  // in this table.
  ASSERT_EQ(Wrapper->NbOptions(), Integer(std::size(LCas)));
  for (const auto& Cas : LCas) {
    const Integer I = Indice(*Wrapper, Cas.Path);
    ASSERT_GE(I, 0) << qPrintable(Cas.Path);
    EXPECT_EQ(Wrapper->GetTypeOption(I), Cas.Type) << qPrintable(Cas.Path);
    EXPECT_EQ(Wrapper->GetValeurEnTexte(I), Cas.Texte) << qPrintable(Cas.Path);
    EXPECT_EQ(Wrapper->GetDescriptionOption(I), Cas.Description) << qPrintable(Cas.Path);
    EXPECT_TRUE(Wrapper->EstValeurParDefaut(I)) << qPrintable(Cas.Path);
  }

  TypeTestOptionsParametrables& LOptions = TestOptionsParametrables();
  LOptions.MesOptions.MonEnum = TypeEnumPourTest::Sept;
  // 208 is 26 times 8, so it is bit 0 of byte 26, far from the default weeks 1 to 52; a set cut
  // short in the file would lose it.
  LOptions.MesOptions.MesSemaines.Inclure(208);
  LOptions.MesOptions.UnDouble = 2.5;
  LOptions.TesOptions.TonSetOfType = {TypeEnumPourTest::Cinq, TypeEnumPourTest::Sept};
  // The last bit of a 4-byte set, 0x80 in its last byte.
  LOptions.TesOptions.TonSetOfNonType.Inclure(31);
  const TypeTestOptionsParametrables Modifiees = LOptions;
  Wrapper->Actualiser();
  const QString Fichier = Environnement.Chemin(u"Test.xml"_s);
  SauverDans(*Wrapper, Fichier);

  LOptions = TestOptionsParametrablesParDefaut();
  // The wrapper that wrote the file reads it back, after the record it is bound to has returned to
  // its defaults.
  EXPECT_TRUE(Wrapper->ChargerFichier(Fichier));
  const PTypeInfo LType = TypeInfo<TypeTestOptionsParametrables>();
  EXPECT_EQ(ContenuDe(LType, &TestOptionsParametrables()), ContenuDe(LType, &Modifiees));
  EXPECT_EQ(LOptions.TesOptions.TonSetOfType, Modifiees.TesOptions.TonSetOfType);
}

}  // namespace
