/*
 * Exercises calls made through a proxy and the service descriptions behind them. A call on FProxy
 * becomes a block of parameters, FBoucle takes it to FImplementation in the same process and keeps
 * the request and reply bytes, and the out-values return to the caller's variables. The tests
 * compare the results with direct calls, pin the bytes, check the call layout held in the
 * description, and then check that declarations, calls or peer descriptions that do not fit are
 * refused. DeclarerExemple runs once before them, as the service is later looked up by its GUID.
 */
#include "objets/invocation/InterfaceInvocable.h"

#include "support/ExempleInvocable.h"
#include "support/Leve.h"
#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

#include <gtest/gtest.h>

namespace {

TBytes Hexa(const char* ATexte) { return QByteArray::fromHex(ATexte); }

class InterfaceInvocable : public ::testing::Test {
protected:
  static void SetUpTestSuite() { DeclarerExemple(); }

  // Members are built in declaration order: the implementation, the loop over it, then the proxy
  // over the loop. Destruction runs the other way, so the proxy is released while FBoucle, a plain
  // member, still exists.
  InterfaceInvocable() : FImplementation(Creer<TExemple>()), FBoucle(FImplementation->CommeInterface()) {
    FProxy = CreerProxyInvocable<IExemple>(FBoucle);
  }

  IRef<IExemple> Direct() { return IRef<IExemple>(FImplementation.Get()); }

  IRef<TExemple> FImplementation;
  TBoucleLocale FBoucle;
  IRef<IExemple> FProxy;
};

TEST_F(InterfaceInvocable, UnAppelParLeProxyDonneLesResultatsDeLAppelDirect) {
  // Both targets end in the same object, so a check that passes for "direct" and fails for "proxy"
  // points at the transport of a value, not at the method.
  for (IExemple* Cible : {Direct().Get(), FProxy.Get()}) {
    SCOPED_TRACE(Cible == FProxy.Get() ? "proxy" : "direct");
    EXPECT_EQ(Cible->Additionner(5, u"ab"_s), 7);
    String Texte = u"abc"_s;
    Integer Nombre = 0;
    Cible->Echanger(Texte, TSortie<Integer>(Nombre));
    EXPECT_EQ(Texte, u"cba"_s);
    EXPECT_EQ(Nombre, 3);
    const Integer Valeurs[] = {1, 2};
    EXPECT_EQ(Cible->Joindre(Valeurs, {u"x"_s}), u"x-1-2"_s);
    EXPECT_EQ(Cible->Joindre({}, {}), String());
    EXPECT_EQ(Cible->Mesurer(3, 1.5), 45);
    EXPECT_EQ(Cible->Deplacer(TPoint{10, u"p"_s}, TPetit{5, 2}), (TPoint{13, u"p!"_s}));
    // The caller keeps ownership of an object passed by value: the new content has to arrive in
    // this very object, and the test frees it.
    TBoite* const Boite = Creer<TBoite>();
    Boite->Contenu = 21;
    Cible->Doubler(Boite);
    EXPECT_EQ(Boite->Contenu, 42);
    Boite->Free();
    IRef<IValeur> LValeur = Creer<TValeur>(8);
    EXPECT_TRUE(Cible->Remplacer(LValeur, TSortie<Integer>(Nombre)));
    EXPECT_EQ(Nombre, 8);
    EXPECT_EQ(LValeur->GetValeur(), 9);
    // A null reference is a valid input for a var interface: the call returns false, yet leaves a
    // new object in the variable.
    IRef<IValeur> Nil;
    EXPECT_FALSE(Cible->Remplacer(Nil, TSortie<Integer>(Nombre)));
    EXPECT_EQ(Nombre, -1);
    EXPECT_EQ(Nil->GetValeur(), 0);
    EXPECT_EQ(Cible->Completer(TCouleurs{TCouleur::Rouge}, TCouleur::Bleu),
              (TCouleurs{TCouleur::Rouge, TCouleur::Bleu}));
    // 36 is 1 + 2 + 3 plus the bytes 0x0a and 0x14, that is 10 and 20.
    EXPECT_EQ(Cible->Sommer(TTroisMots{1, 2, 3}, Hexa("0a14")), 36);
    // An object received through an out parameter belongs to the caller, who must free it, whether
    // it came directly or through the proxy.
    TBoite* Cree = nullptr;
    Cible->Fabriquer(TSortie<TBoite*>(Cree));
    ASSERT_NE(Cree, nullptr);
    EXPECT_EQ(Cree->Contenu, 42);
    Cree->Free();
  }
  // Outside the loop on purpose of the count: this single call has no parameter and no result, and
  // must still reach the implementation once.
  FProxy->Rien();
  EXPECT_EQ(FImplementation->NombreRien, 1);
}

TEST_F(InterfaceInvocable, LesBlocsDeParametresSontCeuxDuFormat) {
  FProxy->Additionner(5, u"ab"_s);
  // Integers are four bytes, lowest byte first; a string is its byte count, then its bytes.
  EXPECT_EQ(FBoucle.Requete, Hexa("05000000"
                                  "02000000"
                                  "6162"));
  EXPECT_EQ(FBoucle.Reponse, Hexa("07000000"));

  // Out-values from the last parameter to the first.
  String Texte = u"é"_s;
  Integer Nombre = 0;
  FProxy->Echanger(Texte, TSortie<Integer>(Nombre));
  // The count is in UTF-8 bytes, not characters: one "é" gives 2. Nombre is a pure out parameter,
  // so the request has no place for it.
  EXPECT_EQ(FBoucle.Requete, Hexa("02000000c3a9"));
  EXPECT_EQ(FBoucle.Reponse, Hexa("01000000"
                                  "02000000c3a9"));

  // A var interface, an out integer, a Boolean result: B, then A's object re-created, then the result.
  IRef<IValeur> LValeur = Creer<TValeur>(8);
  FProxy->Remplacer(LValeur, TSortie<Integer>(Nombre));
  // An object starts with its class name in capitals, preceded by its length 7, then its content
  // 8.
  EXPECT_EQ(FBoucle.Requete, Hexa("07000000") + "TVALEUR" + Hexa("08000000"));
  EXPECT_EQ(FBoucle.Reponse, Hexa("08000000"
                                  "07000000") +
                                 "TVALEUR" +
                                 Hexa("09000000"
                                      "01"));

  // An empty open array is its high bound -1, an empty dynamic array the count 0.
  FProxy->Joindre({}, {});
  EXPECT_EQ(FBoucle.Requete, Hexa("ffffffff"
                                  "00000000"));

  // A fixed array of three words: six bytes, no count; a set of three members: its one byte.
  FProxy->Sommer(TTroisMots{1, 2, 3}, {});
  EXPECT_EQ(FBoucle.Requete, Hexa("010002000300"
                                  "00000000"));
  FProxy->Completer(TCouleurs{TCouleur::Vert}, TCouleur::Bleu);
  // Vert is bit 1 of the set, so the first byte is 0x02. Bleu travels as its ordinal 2, which is
  // also 0x02 but is not a set.
  EXPECT_EQ(FBoucle.Requete, Hexa("02"
                                  "02"));
  // Bit 1 for Vert and bit 2 for Bleu: 0x02 + 0x04 = 0x06.
  EXPECT_EQ(FBoucle.Reponse, Hexa("06"));

  // An object by value travels with its meta-information; only its content comes back.
  TBoite* const Boite = Creer<TBoite>();
  Boite->Contenu = 3;
  FProxy->Doubler(Boite);
  EXPECT_EQ(FBoucle.Requete, Hexa("06000000") + "TBOITE" + Hexa("03000000"));
  // This 6 is the content 3 doubled, not the name length seen in the request.
  EXPECT_EQ(FBoucle.Reponse, Hexa("06000000"));
  Boite->Free();
  FProxy->Doubler(nullptr);
  // A null object is the name "NIL" without content, and as there is no content to bring back the
  // reply is empty.
  EXPECT_EQ(FBoucle.Requete, Hexa("03000000") + "NIL");
  EXPECT_EQ(FBoucle.Reponse, TBytes());

  FProxy->Deplacer(TPoint{1, u"a"_s}, TPetit{2, 3});
  // Records go field by field without padding: TPoint takes 16 bytes in memory but 4 + 4 + 1 = 9
  // here, followed by the two words of TPetit.
  EXPECT_EQ(FBoucle.Requete, Hexa("01000000"
                                  "0100000061"
                                  "0200"
                                  "0300"));
  EXPECT_EQ(FBoucle.Reponse, Hexa("00000000"
                                  "020000006121"));
}

// One expected parameter position. Parametre -1 checks the method alone; for a method with a
// result, index 0 is the result and the declared parameters start at 1.
struct TCasDisposition {
  const char* Methode;
  Integer Parametre;
  Integer Offset;
  TypeModesParametre Modes;
  Integer TaillePile;
  Byte MasqueSse;
};

TEST_F(InterfaceInvocable, LaDescriptionSuitLaDispositionDeLAppel) {
  using enum TypeModeParametre;
  const IRef<IInfoServiceInvocable> Description =
      Interroger<IAvecInfoServiceInvocable>(FProxy.Get())->GetInfoServiceInvocable();
  EXPECT_EQ(Description->GetNomService(), u"IExemple"_s);
  // The three methods every interface inherits come first, so the service's own methods start at
  // number 3.
  EXPECT_EQ(Description->GetNombreMethodes(), 14);
  EXPECT_EQ(Description->GetMethode(1)->Nom, u"_AddRef"_s);
  // The lookup by name ignores case.
  EXPECT_EQ(Description->TrouverMethode(u"additionner"_s), Description->GetMethode(3));

  // Slots are 8 bytes, with the interface at 24 and the next one at 32. In Mesurer the interface,
  // A and B take positions 0, 1 and 2, so the double B gives the mask 1 << 2 = 4. In Joindre the
  // open array takes two slots, 40 and 48, which puts the last parameter at 56; five slots make 40
  // bytes, rounded up to 48 to keep the stack aligned on 16.
  const TCasDisposition CCas[] = {
      {"Rien", -1, 0, {}, 32, 0},
      // Integer result in the register, A then a double B.
      {"Mesurer", 0, 0, {mpSortant}, 32, 4},
      {"Mesurer", 1, 32, {mpEntrant}, 32, 4},
      {"Mesurer", 2, 40, {mpEntrant}, 32, 4},
      // A string result goes by reference in the first slot and takes register position 1.
      {"Joindre", 0, 32, {mpSortant, mpParReference}, 48, 0},
      {"Joindre", 1, 40, {mpEntrant}, 48, 0},
      {"Joindre", 2, 56, {mpEntrant}, 48, 0},
      // A const record of 16 bytes stays by reference, one of 4 bytes goes by value.
      {"Deplacer", 1, 40, {mpEntrant, mpParReference}, 32, 0},
      {"Deplacer", 2, 48, {mpEntrant}, 32, 0},
      // An object by value: its content comes back.
      {"Doubler", 0, 32, {mpEntrant, mpSortant}, 32, 0},
      {"Remplacer", 1, 32, {mpEntrant, mpSortant, mpParReference}, 32, 0},
      {"Remplacer", 2, 40, {mpSortant, mpParReference}, 32, 0},
      // A one-byte set by value fits a register.
      {"Completer", 1, 32, {mpEntrant}, 32, 0},
  };
  for (const TCasDisposition& LCas : CCas) {
    SCOPED_TRACE(std::string(LCas.Methode) + " " + std::to_string(LCas.Parametre));
    TInfoMethodeServiceInvocable* const LMethode = Description->TrouverMethode(QString::fromLatin1(LCas.Methode));
    EXPECT_EQ(LMethode->TaillePile, LCas.TaillePile);
    EXPECT_EQ(LMethode->OffsetInterface, 24);
    EXPECT_EQ(LMethode->MasqueSse, LCas.MasqueSse);
    if (LCas.Parametre < 0) continue;
    EXPECT_EQ(LMethode->GetParametre(LCas.Parametre)->Offset, LCas.Offset);
    EXPECT_EQ(LMethode->GetParametre(LCas.Parametre)->Modes, LCas.Modes);
  }
  // The modes deduced from the declaration keep a mark that the final Modes of the same parameter,
  // checked in the table, no longer has.
  EXPECT_EQ(Description->TrouverMethode(u"Completer"_s)->GetParametre(1)->ModesAPriori,
            (TypeModesParametre{mpEntrant, mpRegles32En64}));
  EXPECT_FALSE(Description->SansParametreSortant(false));
}

// A double is accepted as a parameter, as in Mesurer, but not as a result.
NORVIK_INTERFACE_INVOCABLE(IFlottant, "{1B2C3D4E-5F60-4718-8293-A4B5C6D7E8F9}", (double, Moyenne, (Integer, A)));
NORVIK_INTERFACE_INVOCABLE(IExempleAutre, "{7E5B3A10-94C2-4D6B-8F1E-2A3C4D5E6F70}",
                           (Integer, Additionner, (Integer, A)(String&, B)));

// Writes a description and reads it back in the same format, which gives a separate object such as
// a peer's description would be.
IRef<IInfoServiceInvocable> Relire(IInfoServiceInvocable* ADescription, TypeClasseFormatSerialisation AFormat) {
  TBytesStream LFlux;
  const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
  Formateur->EcrireObjet(IRef<IInterface>(ADescription), AFormat);
  // Writing leaves the stream at its end, so reading has to start again from the beginning.
  LFlux.SetPosition(0);
  return Interroger<IInfoServiceInvocable>(Formateur->LireObjet(AFormat));
}

TEST_F(InterfaceInvocable, LesErreursDeDeclarationEtDuPairSontRefusees) {
  EXPECT_LEVE(ConstruireDescriptionInvocable<IFlottant>(), Exception,
              u"Service IFlottant, méthode Moyenne : un résultat à virgule flottante ne peut pas être servi"_s);

  // Method numbers and coupling paths come from peers.
  EXPECT_THROW(ServirAppelService(FImplementation->CommeInterface(), IExemple::IID, 14, {}, nullptr, &TFSTout::Classe),
               ERangeError);
  // Number 1 is within range but is _AddRef, an inherited method that a peer may not call.
  EXPECT_THROW(ServirAppelService(FImplementation->CommeInterface(), IExemple::IID, 1, {}, nullptr, &TFSTout::Classe),
               Exception);
  // A is 5 and B an empty string, which uses eight bytes; the ninth, ff, is left over and makes
  // the call fail.
  EXPECT_THROW(ServirAppelService(FImplementation->CommeInterface(), IExemple::IID, 3, Hexa("0500000000000000ff"),
                                  nullptr, &TFSTout::Classe),
               Exception);
  const IRef<IInfoServiceInvocable> LNotre = ServiceInvocable(IExemple::IID).Description;
  TInfoMethodeServiceInvocable* const LMethode = LNotre->GetMethode(3);
  TConteneurParametre* Conteneurs[] = {LMethode->GetParametre(0)->CreerConteneur()};
  LMethode->InfoCouplages = {{{0, 1}, {0}}};
  EXPECT_THROW(LMethode->CouplerConteneurs(Conteneurs), ERangeError);
  // LNotre is compared with other descriptions further down, so the bad coupling must not stay in
  // it.
  LMethode->InfoCouplages.clear();
  // The container was created by hand, outside any call, so the test has to release it too.
  LMethode->GetParametre(0)->LibererValeur(Conteneurs[0], false);

  // A record without fields cannot be laid out.
  TSerialisateurParametreRecord* const SansChamps = Creer<TSerialisateurParametreRecord>();
  // This reference keeps the serialiser alive through the exception below and releases it at the
  // end of the test.
  const IRef<ISerialisateurAvecSousParametres> ReferenceSansChamps = SansChamps;
  EXPECT_THROW(SansChamps->Disposer(false), Exception);

  // A description read back matches ours in both forms; another one with our GUID does not.
  VerifierDescriptionRecue(*LNotre, *Relire(LNotre.Get(), &TFSTout::Classe));
  // The V1 form does not carry the element count of a fixed array: the difference is caught.
  const auto LV1 = Relire(LNotre.Get(), &TFSSerialisationGeneriqueV1::Classe);
  EXPECT_EQ(LV1->GetAutorisationsSpeciales(), 256);
  EXPECT_TRUE(LV1->TrouverMethode(u"Mesurer"_s)->AvecValeurRetour);
  // The expected 6 is three words of two bytes; without the element count the size read back is 0.
  EXPECT_LEVE(VerifierDescriptionRecue(*LNotre, *LV1), Exception,
              u"Service IExemple : la description reçue d'un pair diffère de la nôtre : méthode Sommer, "
              u"paramètre AMots, sérialiseurs incompatibles (taille 0 au lieu de 6)"_s);
  const IRef<IInfoServiceInvocable> LAutre = ConstruireDescriptionInvocable<IExempleAutre>();
  EXPECT_LEVE(VerifierDescriptionRecue(*LNotre, *LAutre), Exception,
              u"Service IExemple : la description reçue d'un pair diffère de la nôtre : 4 méthodes au lieu de 14"_s);
  // The V1 form does not carry the service's flags (they read 256): there is nothing to compare them with.
  VerifierDescriptionRecue(*LAutre, *Relire(LAutre.Get(), &TFSSerialisationGeneriqueV1::Classe));
}

TEST_F(InterfaceInvocable, UnResultatNommeAutrementQueResultNEnEstPasUn) {
  const IRef<IInfoServiceInvocable> Description = ConstruireDescriptionInvocable<IExempleAutre>();
  TInfoMethodeServiceInvocable* const LMethode = Description->GetMethode(3);
  // Only the name changes, and the flag is lost on reading: the V1 form recognises a result by the
  // exact name, and "result" in lower case does not match, unlike the lookup of methods.
  LMethode->GetParametre(0)->Nom = u"result"_s;
  EXPECT_FALSE(Relire(Description.Get(), &TFSSerialisationGeneriqueV1::Classe)->GetMethode(3)->AvecValeurRetour);
}

// Parameters whose declared type chooses the serialiser, and a peer's versions of them.
NORVIK_INTERFACE_INVOCABLE(IRappels, "{5DA119A7-EF0C-48C3-82CA-AAE905A51261}",
                           (void, Suivre,
                            (TCallback<IExemple>, ARappel)           //
                            (TTickCountRel<>, AEcheance)             //
                            (IRef<IFabriqueProgression>, AFabrique)  //
                            (const TGUID&, AGuid)));
// This variant and the next ones keep the GUID and the method of IRappels and change one thing
// each, so that each comparison has a single expected difference.
NORVIK_INTERFACE_INVOCABLE(IRappelsInterface, "{5DA119A7-EF0C-48C3-82CA-AAE905A51261}",
                           (void, Suivre,
                            (IRef<IExemple>, ARappel)                //
                            (TTickCountRel<>, AEcheance)             //
                            (IRef<IFabriqueProgression>, AFabrique)  //
                            (const TGUID&, AGuid)));
NORVIK_INTERFACE_INVOCABLE(IRappelsEntier, "{5DA119A7-EF0C-48C3-82CA-AAE905A51261}",
                           (void, Suivre,
                            (TCallback<IExemple>, ARappel)           //
                            (Int64, AEcheance)                       //
                            (IRef<IFabriqueProgression>, AFabrique)  //
                            (const TGUID&, AGuid)));
NORVIK_INTERFACE_INVOCABLE(IRappelsAsync, "{5DA119A7-EF0C-48C3-82CA-AAE905A51261}",
                           (void, Suivre,
                            (TCallback<IExemple>, ARappel)                     //
                            (TTickCountRel<>, AEcheance)                       //
                            (TCallback<IFabriqueProgressionAsync>, AFabrique)  //
                            (const TGUID&, AGuid)));
// The signature is that of IRappels; only the service's flags differ.
NORVIK_INTERFACE_INVOCABLE_AUTORISEE(IRappelsAutorise, "{5DA119A7-EF0C-48C3-82CA-AAE905A51261}", 0x8100,
                                     (void, Suivre,
                                      (TCallback<IExemple>, ARappel)           //
                                      (TTickCountRel<>, AEcheance)             //
                                      (IRef<IFabriqueProgression>, AFabrique)  //
                                      (const TGUID&, AGuid)));

TEST_F(InterfaceInvocable, LeTypeDeclareChoisitLeSerialiseurEtLePairDoitSuivre) {
  const IRef<IInfoServiceInvocable> Notre = ConstruireDescriptionInvocable<IRappels>();
  TInfoMethodeServiceInvocable* const Suivre = Notre->GetMethode(3);
  // Suivre has no result, so index 0 is its first declared parameter. The serialiser is reached
  // through an interface, and the cast to TObject gives access to its class name.
  const auto Classe = [&](Integer AParametre) {
    return dynamic_cast<TObject*>(Suivre->GetParametre(AParametre)->Serialisateur())->ClassName();
  };
  EXPECT_EQ(Classe(0), u"TSerialisateurParametreCallback"_s);
  EXPECT_EQ(Classe(1), u"TSerialisateurParametreTickCountRel"_s);
  EXPECT_EQ(Classe(2), u"TSerialisateurFabriqueProgression"_s);
  EXPECT_EQ(Classe(3), u"TSerialisateurParametreRecord"_s);
  EXPECT_EQ(Suivre->GetParametre(3)->Taille(), 16);
  VerifierDescriptionRecue(*Notre, *Relire(Notre.Get(), &TFSTout::Classe));

  // The message names our service, although each peer variant has another name: that difference
  // alone is not what gets reported.
  const QString Debut = u"Service IRappels : la description reçue d'un pair diffère de la nôtre : "_s;
  const struct {
    IRef<IInfoServiceInvocable> Pair;
    QString Difference;
  } CCas[] = {
      {ConstruireDescriptionInvocable<IRappelsInterface>(),
       u"méthode Suivre, paramètre ARappel, sérialiseurs incompatibles (TSerialisateurParametreInterface au lieu "
       u"de TSerialisateurParametreCallback)"_s},
      {ConstruireDescriptionInvocable<IRappelsEntier>(),
       u"méthode Suivre, paramètre AEcheance, sérialiseurs incompatibles (TSerialisateurParametreRaw au lieu de "
       u"TSerialisateurParametreTickCountRel)"_s},
      {ConstruireDescriptionInvocable<IRappelsAsync>(),
       u"méthode Suivre, paramètre AFabrique, sérialiseurs incompatibles (TSerialisateurParametreCallback au lieu "
       u"de TSerialisateurFabriqueProgression)"_s},
      {ConstruireDescriptionInvocable<IRappelsAutorise>(), u"autorisations du service 0x8100 au lieu de 0x0"_s},
  };
  // In each message the peer's value comes first and ours follows "au lieu de".
  for (const auto& LCas : CCas) {
    SCOPED_TRACE(LCas.Difference.toStdString());
    EXPECT_LEVE(VerifierDescriptionRecue(*Notre, *LCas.Pair), Exception, Debut + LCas.Difference);
  }
}

// Twelve members need twelve bits, so a set of them takes two bytes instead of one.
enum class TDouze : Byte { D0, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, D11 };
BOOST_DESCRIBE_ENUM(TDouze, D0, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, D11)
using TDouzes = TypeSet<TDouze>;

// A two-byte set sits on two bytes in the record but travels with an alignment of 1.
struct TRembourre {
  Byte A = 0;
  TDouzes S;
};
BOOST_DESCRIBE_STRUCT(TRembourre, (), (A, S))
struct TDecale {
  Byte A = 0;
  TDouzes S;
  Word W = 0;
};
BOOST_DESCRIBE_STRUCT(TDecale, (), (A, S, W))

TEST_F(InterfaceInvocable, UnEnregistrementQuOnNePeutEnvoyerChampParChampEstRefuse) {
  // Field by field, A and S take 1 + 2 = 3 bytes, while padding brings the record to 4. The size
  // is what gets reported, although the offset of S differs as well.
  EXPECT_LEVE(FabriquerSerialisateur<TRembourre>(), Exception,
              u"La taille du type enregisrement TRembourre n'a pas la valeur attendue."_s);
  // W hides the padding: the size is 6 both ways, since W is at 4 in either case. Only the offset
  // of S, 2 in memory against 1 when computed, shows the mismatch.
  EXPECT_LEVE(FabriquerSerialisateur<TDecale>(), Exception,
              u"Le décalage du champ TDecale.S n'a pas la valeur attendue."_s);
}

}  // namespace
