/*
 * These tests cover what the update service exchanges with its clients: error objects sent in
 * binary form, the list of class names allowed in that exchange, and the client settings stored as
 * an XML element. Errors are written to a memory stream and read back from it, then compared by
 * message. The settings are written under a parent element and read from it, with attention to
 * what happens to the caller's record when the element is absent or unreadable.
 */
#include "objets/misesajour/IntfSvcMaj.h"

#include "objets/misesajour/ErreursSvcMaj.h"
#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Declared by each test: another test of the executable may finalise the registry.
class ErreursSvcMaj : public testing::Test {
protected:
  void SetUp() override { DeclarerMetaInfosIntfSvcMaj(); }
};

// The error as a peer reads it back.
IRef<IErreur> Relire(const IRef<IErreur>& AErreur, TBytes* AOctets = nullptr) {
  TBytesStream LFlux;
  {
    // The inner block destroys the writer before the stream is measured and rewound.
    const TPossede Ecriture(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
    Ecriture->EcrireObjet(AErreur, &TFSTout::Classe);
  }
  // Only the first GetSize bytes are kept, so that spare room in the stream's buffer cannot
  // distort a comparison of sizes.
  if (AOctets) *AOctets = LFlux.Bytes().left(qsizetype(LFlux.GetSize()));
  // Writing leaves the position at the end; without this the reader would find nothing.
  LFlux.SetPosition(0);
  const TPossede Lecture(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
  return Interroger<IErreur>(Lecture->LireObjet(&TFSTout::Classe));
}

TEST_F(ErreursSvcMaj, MessagesEtRelecture) {
  // Each case holds a function rather than an object, so the error is created inside the loop,
  // just before it is checked.
  struct TCas {
    std::function<IRef<IErreur>()> Creer;
    const char16_t* Message;
  };
  const TCas Cas[]{
      {[] { return IRef<IErreur>(Creer<TSvcMajErreurVersionInexistante>(u"6.1"_s)); },
       u"La version 6.1 n'est pas disponible."},
      {[] { return IRef<IErreur>(Creer<TSvcMajErreurVersionEnCours>(u"6.1"_s)); },
       u"La version 6.1 est déjà en cours de téléchargement."},
      {[] { return IRef<IErreur>(Creer<TSvcMajErreurConnecWinHttp>(-12029)); },
       u"Connexion internet impossible. Erreur http -12029."},
      {[] { return IRef<IErreur>(Creer<TSvcMajErreurPlaceDisqueInsuffisante>(12, u"/var"_s)); },
       u"Le téléchargement a été annulé. La place disponible sur le lecteur /var est insuffisante (12 Mo restants)."},
      {[] { return IRef<IErreur>(Creer<TSvcMajErreurTypeMimeNonValide>(u"text/html"_s, u"<html>proxy</html>"_s)); },
       u"Le Type Mime n'est pas valide : text/html"},
      {[] { return IRef<IErreur>(Creer<TSvcMajErreurFichierNonSigne>(u"0x800B0100"_s)); },
       u"Le fichier reçu n'est pas correctement signé. Code Erreur : 0x800B0100"},
      {[] { return IRef<IErreur>(Creer<TSvcMajErreurInstallation>(u"%s 100%"_s)); },
       u"Au moins un processus en exécution empêche le lancement de l'installation. %s 100%"},
      {[] { return IRef<IErreur>(Creer<TSvcMajErreurSignature>()); },
       u"Le service de mise à jour ne peut pas vérifier les signatures numériques des exécutables qu'il télécharge "
       u"sur ce poste. Veuillez effectuer les mises à jour Windows."},
  };
  for (const TCas& Un : Cas) {
    const IRef<IErreur> Erreur = Un.Creer();
    EXPECT_EQ(Erreur->GetMessage(), QString::fromUtf16(Un.Message));
    const IRef<IErreur> Lue = Relire(Erreur);
    ASSERT_TRUE(Lue) << QString::fromUtf16(Un.Message).toStdString();
    // The peer must obtain the same text after reading, whether the class rebuilds it from its
    // fields or not.
    EXPECT_EQ(Lue->GetMessage(), QString::fromUtf16(Un.Message));
  }
  // The received content does not appear in the message, so the loop above cannot see whether it
  // was transmitted. It is checked through its own interface.
  const IRef<IErreurTypeMimeNonValide> Mime =
      Interroger<IErreurTypeMimeNonValide>(Relire(Creer<TSvcMajErreurTypeMimeNonValide>(u"t"_s, u"<p>x</p>"_s)));
  ASSERT_TRUE(Mime);
  EXPECT_EQ(Mime->GetContenu(), u"<p>x</p>"_s);
}

TEST_F(ErreursSvcMaj, SignatureSansChampEstLaPartieTErreurSeule) {
  TBytes Signature;
  TBytes Erreur;
  Relire(Creer<TSvcMajErreurSignature>(), &Signature);
  Relire(TErreur::CreateMessage(QString()), &Erreur);
  const QByteArray NomSignature = QByteArray("TSvcMajErreurSignature");
  // The two streams should differ only by the class name: "TSvcMajErreurSignature" has 22
  // characters and "TErreur" 7, so the first is 15 bytes longer. Its fixed sentence is therefore
  // not transmitted. Adding a field to the class would change the size and fail here.
  EXPECT_EQ(Signature.size() - qsizetype(NomSignature.size()), Erreur.size() - qsizetype(qstrlen("TErreur")));
}

TEST(IntfSvcMaj, ClassesAutorisees) {
  const QStringList Noms = NomsClassesAutoriseesSvcMaj();
  // The total equals the 54 event classes plus the eight error classes of the table above, so a
  // new class of either kind changes it.
  EXPECT_EQ(Noms.size(), 62);
  EXPECT_EQ(Noms.first(), u"TSvcMajErreurVersionInexistante"_s);
  EXPECT_TRUE(Noms.contains(u"TEvenementInstallationMajeure"_s));
  // The base class is not in the list; only the concrete errors are.
  EXPECT_FALSE(Noms.contains(u"TErreur"_s));
}

class ParamClientSvcMaj : public testing::Test {
protected:
  // Document must stay declared before Racine, which is initialised from it.
  IDOMDocument Document = IDOMDocument::DepuisTexte(u"<config/>"_s);
  IDOMElement Racine = Document.documentElement();
};

TEST_F(ParamClientSvcMaj, EcritUnSeulElement) {
  TypeParamClientSvcMaj Param;
  Param.OptionsMaj = {TypeOptionSvcMaj::osmMajAutomatique, TypeOptionSvcMaj::osmDerniereVersion};
  Param.HeureMaj = 450;
  Param.MajDemarrage = true;
  SerialiserParamClientSvcMajDansXml(Param, Racine);
  // The second writing must replace the first, which the child count proves, and must turn off the
  // options that are no longer set.
  Param.OptionsMaj = {TypeOptionSvcMaj::osmMajHeureFixe};
  SerialiserParamClientSvcMajDansXml(Param, Racine);
  EXPECT_EQ(Racine.childNodes().length(), 1);
  const IDOMElement Element = IDOMElement::Depuis(Racine.firstChild());
  EXPECT_EQ(Element.nodeName(), u"TypeParamClientSvcMajV1"_s);
  // Booleans are written as 0 for false and -1 for true, and options that are off are still
  // written.
  EXPECT_EQ(Element.getAttribute(u"MajAutomatique"_s), u"0"_s);
  EXPECT_EQ(Element.getAttribute(u"MajHeureFixe"_s), u"-1"_s);
  EXPECT_EQ(Element.getAttribute(u"MajDerniereVersion"_s), u"0"_s);
  EXPECT_EQ(Element.getAttribute(u"HeureMaj"_s), u"450"_s);
  EXPECT_EQ(Element.getAttribute(u"MajDemarrage"_s), u"-1"_s);
  // Three options, the hour and the start-up flag.
  EXPECT_EQ(Element.attributes().length(), 5);

  TypeParamClientSvcMaj Lu;
  // Starts with an option that the element turns off: reading has to clear it, not merely add
  // those that are set.
  Lu.OptionsMaj = {TypeOptionSvcMaj::osmMajAutomatique};
  ASSERT_TRUE(DeserialiserParamClientSvcMajDepuisXml(Lu, Racine));
  EXPECT_EQ(Lu, Param);
}

TEST_F(ParamClientSvcMaj, ElementAbsentOuIllisible) {
  TypeParamClientSvcMaj Param;
  Param.OptionsMaj = {TypeOptionSvcMaj::osmMajAutomatique};
  Param.HeureMaj = 3;
  const TypeParamClientSvcMaj Avant = Param;
  // An absent element is a normal case, reported by false, and leaves the record as it was.
  EXPECT_FALSE(DeserialiserParamClientSvcMajDepuisXml(Param, Racine));
  EXPECT_EQ(Param, Avant);

  // One text has an invalid boolean, the next lacks HeureMaj, the last lacks MajDemarrage. An
  // element that is present but incomplete raises an error instead of returning false.
  for (const char16_t* Texte :
       {u"<c><TypeParamClientSvcMajV1 MajAutomatique='oui' MajHeureFixe='0' MajDerniereVersion='0' HeureMaj='1' "
        u"MajDemarrage='0'/></c>",
        u"<c><TypeParamClientSvcMajV1 MajAutomatique='0' MajHeureFixe='0' MajDerniereVersion='0' "
        u"MajDemarrage='0'/></c>",
        u"<c><TypeParamClientSvcMajV1 MajAutomatique='0' MajHeureFixe='0' MajDerniereVersion='0' HeureMaj='1'/></c>"}) {
    const IDOMDocument Illisible = IDOMDocument::DepuisTexte(QString::fromUtf16(Texte));
    EXPECT_THROW(DeserialiserParamClientSvcMajDepuisXml(Param, Illisible.documentElement()), EConvertError);
    // Reading is all or nothing. In the last text HeureMaj='1' is valid, yet Param keeps its 3, so
    // nothing may be assigned before the whole element has been read.
    EXPECT_EQ(Param, Avant);
  }
}

}  // namespace
