/*
 * The tests build journal events from XML attributes, or through the registry's factories, and
 * check the values and the French message line they give. An EVENT element names its class in the
 * metainfo attribute, and the registry turns that name into an object which then reads its fields
 * from the other attributes. One test sends each declared class through a write and a read. The
 * others go through tables of attribute sets with the expected line or the expected failure. The
 * fixture declares the event classes before each test, because deserialisation depends on them.
 */
#include "objets/misesajour/EvenementsSvcMaj.h"

#include "objets/metainfo/ListeMetaInfo.h"
#include "objets/serialisation/SerialisationXml.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Declared by each test: another test of the executable may finalise the registry.
class EvenementsSvcMaj : public testing::Test {
protected:
  void SetUp() override { DeclarerMetaInfosEvenementsSvcMaj(); }
};

using TAttributs = std::vector<std::pair<String, String>>;

// Builds the element by hand instead of serialising an event, so that a test can omit attributes
// or give them values the writer would not produce.
IDOMElement Element(const String& AMetaInfo, const TAttributs& AAttributs) {
  const IDOMDocument Document = IDOMDocument::Nouveau();
  IDOMElement Entree = Document.createElement(u"EVENT"_s);
  Document.appendChild(Entree);
  // An empty name leaves the attribute out altogether, which is how the MetaInfo test obtains an
  // element without a type.
  if (!AMetaInfo.isEmpty()) Entree.setAttribute(u"metainfo"_s, AMetaInfo);
  for (const auto& [Cle, Valeur] : AAttributs)
    Entree.setAttribute(Cle, Valeur);
  return Entree;
}

// Gives an empty reference when nothing was deserialised or when the object is not a journal
// event; conversion errors pass through to the caller.
IRef<IEvenementJournal> Lire(const String& AMetaInfo, const TAttributs& AAttributs) {
  return Interroger<IEvenementJournal>(TFSSerialisationXml::DeserialiserDepuisXml(Element(AMetaInfo, AAttributs)));
}

// A text for each kind of field that its reading keeps as it is, at the edge of its range.
String ValeurEssai(TEvenementSvcMaj& AEvenement, const String& ACle) {
  // The order matters, because the first text that survives is taken: a field that keeps any text
  // stops at 4294967295, a signed 32-bit field cannot hold that and goes on to -2147483648, and a
  // boolean or an enumeration goes further down.
  for (const String& Texte :
       {u"4294967295"_s, u"-2147483648"_s, u"True"_s, u"SRSW_Exception"_s, u"SEASW_ArretLongEnCours"_s}) {
    try {
      // Setting the value also prepares the event: when the text comes back unchanged the field
      // already holds it, so the caller can write the event without assigning its fields again.
      AEvenement.SetValeur(ACle, Texte);
      // Acceptance alone is not enough. A field may take a text and normalise it to something
      // else, and the round trip could then not be compared with the original text.
      if (AEvenement.GetValeur(ACle) == Texte) return Texte;
    } catch (const EConvertError&) {
      // Not this kind: the next text.
    }
  }
  // Reached only when none of the five texts came back unchanged.
  return u"%s : 50% « é »"_s;
}

// Goes through the published list of names, so a class added there is covered without a new test.
// Only the count has to be updated.
TEST_F(EvenementsSvcMaj, ChaqueClasseSEcritEtSeRelitALIdentique) {
  const QStringList Noms = NomsClassesEvenementsSvcMaj();
  ASSERT_EQ(Noms.size(), 54);
  for (const String& Nom : Noms) {
    SCOPED_TRACE(Nom.toStdString());
    const IRef<IMetaInfo> MetaInfo = TSingletonMetaInfo::GetMetaInfoParNom(Nom);
    ASSERT_TRUE(MetaInfo);
    // The factory comes from the registry entry, as it would for a class name found in a document.
    // The cast to the common base gives access to the keys and values by name.
    auto* const Modele =
        dynamic_cast<TEvenementSvcMaj*>(Interroger<IInstanciateurObjetSerialisable>(MetaInfo)->InstancierObjet(true));
    ASSERT_NE(Modele, nullptr);
    // Modele and Ecrit designate the same object: the pointer sets the fields, the reference is
    // what gets serialised. Modele is used only while Ecrit is in scope.
    const IRef<IEvenementJournal> Ecrit(Modele);
    TAttributs Attendus;
    for (const String& Cle : Modele->GetCles())
      Attendus.emplace_back(Cle, ValeurEssai(*Modele, Cle));

    const IDOMDocument Document = IDOMDocument::Nouveau();
    const IDOMElement Entree = Document.createElement(u"EVENT"_s);
    Document.appendChild(Entree);
    TFSSerialisationXml::SerialiserDansXml(Entree, IRef<IInterface>(Ecrit));
    // The class name is written in upper case. Reading still finds the class, since lookup by name
    // ignores case.
    EXPECT_EQ(Entree.getAttribute(u"metainfo"_s), Nom.toUpper());
    // One attribute for each key plus metainfo. A field written twice under different names, or
    // one missing from GetCles, would break the count.
    EXPECT_EQ(Entree.attributes().length(), Attendus.size() + 1);
    for (const auto& [Cle, Valeur] : Attendus)
      EXPECT_EQ(Entree.getAttribute(Cle), Valeur) << Cle.toStdString();

    const IRef<IEvenementJournal> Relu =
        Interroger<IEvenementJournal>(TFSSerialisationXml::DeserialiserDepuisXml(Entree));
    ASSERT_TRUE(Relu);
    // The copy is examined as a concrete event, because ClassName and GetValeur are needed to
    // prove that the exact class and each field came back.
    auto* const Copie = dynamic_cast<TEvenementSvcMaj*>(static_cast<IEvenementJournal*>(Relu.Get()));
    ASSERT_NE(Copie, nullptr);
    EXPECT_EQ(Copie->ClassName(), Nom);
    for (const auto& [Cle, Valeur] : Attendus)
      EXPECT_EQ(Copie->GetValeur(Cle), Valeur) << Cle.toStdString();
    // Equal fields should give equal lines; this also catches message state that the keys do not
    // carry.
    EXPECT_EQ(Relu->GetMessage(), Ecrit->GetMessage());
  }
}

// One reading case: the class name, the attributes given to it, and the exact line expected. An
// empty Ligne means that the event has no text to show, not that the reading failed.
struct TCasLigne {
  const char16_t* Classe;
  TAttributs Attributs;
  const char16_t* Ligne;
};

// Pins the wording to the character, including dashes, accents and quotes. A class appears several
// times when its line depends on its values, so each branch of the message has its own row.
TEST_F(EvenementsSvcMaj, Lignes) {
  // Attribute values are inserted literally: a product called "%s %d" must appear as such and not
  // act as a format. For TEvenementChangOpt, horaire counts minutes since midnight: 545 is 9 × 60
  // + 5, giving 9:05, with the minutes padded to two digits but not the hour, and 0 gives 0:00.
  // The time is shown only when majAuto and heureFixe are both true; booleans accept 1, true, TRUE
  // and True. An exitCode that is absent or not a number reads as 0.
  const std::vector<TCasLigne> Cas{
      {u"TEvenementNouvelleVersion",
       {{u"produit"_s, u"KIV"_s}, {u"version"_s, u"5.1"_s}},
       u"KIV – La nouvelle version 5.1 est disponible."},
      {u"TEvenementTraceInfo",
       {{u"produit"_s, u"KIV"_s}, {u"version"_s, u"5.1"_s}},
       u"Le produit 5.1 a interrogé le serveur de téléchargement. La réponse est : KIV."},
      {u"TEvenementPlaceDisponibleInsuffisante",
       {{u"produit"_s, u"KIV"_s}, {u"placelibre"_s, u"-3"_s}, {u"lecteur"_s, u"/var"_s}},
       u"KIV : Téléchargement annulé - La place disponible sur le lecteur /var est insuffisante (-3 Mo restant)"},
      {u"TEvenementErrConnecWinHttpV2",
       {{u"messageerreurhttp"_s, u"délai"_s}},
       u"Connexion internet impossible. Erreur http \"délai\""},
      {u"TEvenementErrTele",
       {{u"produit"_s, u"%s %d"_s}, {u"message"_s, u"a:b 100%"_s}},
       u"%s %d – Echec du téléchargement de la mise à jour : a:b 100%."},
      {u"TEvenementErrImp", {{u"erreurProc"_s, u"4294967295"_s}}, u"Erreur lors de l'installation : Erreur 4294967295."},
      {u"TEvenementEchecKillProc",
       {{u"processus"_s, u"p"_s}, {u"exitCode"_s, u"abc"_s}},
       u"p – L'arrêt du processus a échoué : 0."},
      {u"TEvenementEchecKillProc", {{u"processus"_s, u"p"_s}}, u"p – L'arrêt du processus a échoué : 0."},
      {u"TEvenementTimeOut", {{u"timeOut"_s, u"30"_s}}, u"L'installation a échoué : délai dépassé."},
      {u"TEvenementChangOpt",
       {{u"produit"_s, u"KIV"_s}, {u"majAuto"_s, u"1"_s}, {u"heureFixe"_s, u"TRUE"_s}, {u"horaire"_s, u"545"_s}},
       u"KIV – Activation de la mise à jour silencieuse à 9:05."},
      {u"TEvenementChangOpt",
       {{u"produit"_s, u"KIV"_s}, {u"majAuto"_s, u"true"_s}, {u"heureFixe"_s, u"True"_s}, {u"horaire"_s, u"549"_s}},
       u"KIV – Activation de la mise à jour silencieuse à 9:09."},
      {u"TEvenementChangOpt",
       {{u"produit"_s, u"KIV"_s}, {u"majAuto"_s, u"True"_s}, {u"heureFixe"_s, u"True"_s}, {u"horaire"_s, u"600"_s}},
       u"KIV – Activation de la mise à jour silencieuse à 10:00."},
      {u"TEvenementChangOpt",
       {{u"produit"_s, u"KIV"_s}, {u"majAuto"_s, u"True"_s}, {u"heureFixe"_s, u"True"_s}, {u"horaire"_s, u"0"_s}},
       u"KIV – Activation de la mise à jour silencieuse à 0:00."},
      {u"TEvenementChangOpt",
       {{u"produit"_s, u"KIV"_s}, {u"majAuto"_s, u"True"_s}, {u"heureFixe"_s, u"0"_s}, {u"horaire"_s, u"545"_s}},
       u"KIV – Activation de la mise à jour automatique."},
      {u"TEvenementChangOpt",
       {{u"produit"_s, u"KIV"_s}, {u"majAuto"_s, u"false"_s}, {u"heureFixe"_s, u"True"_s}, {u"horaire"_s, u"545"_s}},
       u"KIV – Désactivation de la mise à jour automatique."},
      {u"TEvenementRelServNT", {{u"raisonarret"_s, u"0"_s}}, u""},
      {u"TEvenementRelServNT",
       {{u"servNT"_s, u"relais"_s}, {u"message"_s, u"m"_s}, {u"statut"_s, u"SRSW_Echec"_s}, {u"raisonarret"_s, u"0"_s}},
       u"Echec du relancement du service Windows relais (raison inconnue)"},
      {u"TEvenementRelServNT",
       {{u"servNT"_s, u"relais"_s}, {u"message"_s, u"m"_s}, {u"statut"_s, u"srsw_echec"_s}, {u"raisonarret"_s, u"5"_s}},
       u"Relancement du service Windows relais impossible (raison 5)"},
      {u"TEvenementRelServNT",
       {{u"servNT"_s, u"relais"_s},
        {u"message"_s, u"m"_s},
        {u"statut"_s, u"SRSW_Exception"_s},
        {u"raisonarret"_s, u"5"_s}},
       u"Echec du relancement du service Windows relais (m)"},
      {u"TEvenementRelServNT",
       {{u"servNT"_s, u"relais"_s}, {u"statut"_s, u"SRSW_DemarrageLongEnCours"_s}, {u"raisonarret"_s, u"0"_s}},
       u"Relancement du service Windows relais : L'opération tarde à être effectuée."},
      {u"TEvenementRelServNT", {{u"servNT"_s, u"relais"_s}, {u"statut"_s, u"Autre"_s}, {u"raisonarret"_s, u"0"_s}}, u""},
      {u"TEvenementEchecServiceNT",
       {{u"servNT"_s, u"relais"_s}, {u"statut"_s, u"SEASW_Echec"_s}},
       u"Echec de l'arrêt du service Windows relais : raison inconnue"},
      {u"TEvenementEchecServiceNT",
       {{u"servNT"_s, u"relais"_s}, {u"message"_s, u"m"_s}, {u"statut"_s, u"SEASW_Exception"_s}},
       u"Echec de l'arrêt du service Windows relais : m"},
      {u"TEvenementEchecServiceNT",
       {{u"servNT"_s, u"relais"_s}, {u"statut"_s, u"SEASW_ArretLongEnCours"_s}},
       u"Echec de l'arrêt du service Windows relais : L'opération tarde à être effectuée."},
      {u"TEvenementEchecServiceNT", {{u"servNT"_s, u"relais"_s}}, u""},
      {u"TEvenementTelechargementLangue",
       {{u"natureevenement"_s, u"0"_s}, {u"url"_s, u"http://u"_s}, {u"fichier"_s, u"/f"_s}},
       u"Téléchargement réussi de http://u vers /f"},
      {u"TEvenementTelechargementLangue",
       {{u"natureevenement"_s, u"1"_s}, {u"codehttp"_s, u"404"_s}, {u"chaineerreur"_s, u"e"_s}, {u"url"_s, u"u"_s}},
       u"Echec téléchargement de u. Message d'erreur : e (code 404)"},
      {u"TEvenementTelechargementLangue",
       {{u"natureevenement"_s, u"1"_s}, {u"chaineerreur"_s, u"e"_s}, {u"url"_s, u"u"_s}},
       u"Echec téléchargement de u. Message d'erreur : e"},
      {u"TEvenementTelechargementLangue",
       {{u"natureevenement"_s, u"2"_s}, {u"chaineerreur"_s, u"e"_s}},
       u"Erreur inattendue lors du téléchargement de langues supplémentaires. Message d'erreur : e"},
      {u"TEvenementTelechargementLangue", {{u"natureevenement"_s, u"3"_s}, {u"chaineerreur"_s, u"e"_s}}, u""},
      {u"TEvenementUtilisationCacheTelechargement",
       {{u"exeinstallation"_s, u"x"_s}, {u"erreur"_s, u"e"_s}, {u"etape"_s, u"2"_s}},
       u"Echec étape 2 utilisation du cache téléchargement de x (e)"},
      {u"TEvenementUtilisationCacheTelechargement",
       {{u"exeinstallation"_s, u"x"_s}, {u"etape"_s, u"2"_s}},
       u"Réussite utilisation du cache téléchargement de x"},
      {u"TEvenementInstallationMajeure",
       {{u"produitmajeur"_s, u"K6"_s}, {u"erreur"_s, u"e"_s}, {u"chemininstall"_s, u"/opt"_s}},
       u"Echec installation K6 (e)"},
      {u"TEvenementInstallationMajeure",
       {{u"produitmajeur"_s, u"K6"_s}, {u"chemininstall"_s, u"/opt"_s}},
       u"Succès installation de K6 (/opt)"},
      {u"TEvenementInstallationMajeure",
       {{u"produitmajeur"_s, u"K6"_s}},
       u"Demande d'installation de la nouvelle version majeure K6"},
      {u"TEvenementFermeture", {{u"produit"_s, u"ignoré"_s}}, u"Fermeture du service de mise à jour."},
  };
  // The service rows depend on the status: with SRSW_Echec, a raisonarret of 0 gives "raison
  // inconnue" and 5 gives "raison 5", while SRSW_Exception shows the message instead. Status names
  // ignore case, and an absent or unknown one gives an empty line. For languages, natureevenement
  // 0, 1 and 2 select success, failure and unexpected error, and 3 gives nothing. The cache event
  // counts as failed as soon as erreur is present, whatever etape says.
  for (const TCasLigne& Un : Cas) {
    const IRef<IEvenementJournal> Evenement = Lire(QString::fromUtf16(Un.Classe), Un.Attributs);
    // Stops here if the class was not built, since the next line dereferences the event.
    ASSERT_TRUE(Evenement) << QString::fromUtf16(Un.Classe).toStdString();
    EXPECT_EQ(Evenement->GetMessage(), QString::fromUtf16(Un.Ligne)) << QString::fromUtf16(Un.Classe).toStdString();
  }
  // A fresh event stands at the first status.
  EXPECT_EQ(IRef<IEvenementJournal>(Creer<TEvenementRelServNT>())->GetMessage(),
            u"Relancement du service Windows  : Opération effectuée avec succès"_s);
  // The free function gives the same sentence as the connection error of the service, without
  // building an event.
  EXPECT_EQ(MessageErreurConnectiviteSvcMaj(-12029), u"Connexion internet impossible. Erreur http -12029."_s);
}

// Numeric and boolean fields are strict by default: a missing attribute is an error like a
// malformed one, and no default value is substituted.
TEST_F(EvenementsSvcMaj, ErreursDeLecture) {
  // The bounds are tested one step outside: 2147483648 exceeds a signed 32-bit codeErreur by one,
  // while 4294967296 and -1 fall on either side of the unsigned erreurProc. The TEvenementChangOpt
  // rows each remove or spoil one attribute, which shows that majAuto, heureFixe and horaire are
  // all required. "oui" is not an accepted boolean.
  const std::vector<std::pair<const char16_t*, TAttributs>> Cas{
      {u"TEvenementErrConnecWinHttp", {}},
      {u"TEvenementErrConnecWinHttp", {{u"codeErreur"_s, u"2147483648"_s}}},
      {u"TEvenementPlaceDisponibleInsuffisante", {{u"produit"_s, u"p"_s}, {u"placelibre"_s, u"dix"_s}}},
      {u"TEvenementUtilisationCacheTelechargement", {{u"exeinstallation"_s, u"x"_s}}},
      {u"TEvenementTelechargementLangue", {}},
      {u"TEvenementRelServNT", {{u"statut"_s, u"SRSW_Echec"_s}}},
      {u"TEvenementErrImp", {}},
      {u"TEvenementErrImp", {{u"erreurProc"_s, u"4294967296"_s}}},
      {u"TEvenementErrImp", {{u"erreurProc"_s, u"-1"_s}}},
      {u"TEvenementErrInstCreatProc", {}},
      {u"TEvenementTimeOut", {}},
      {u"TEvenementChangOpt", {{u"majAuto"_s, u"True"_s}, {u"heureFixe"_s, u"True"_s}}},
      {u"TEvenementChangOpt", {{u"heureFixe"_s, u"True"_s}, {u"horaire"_s, u"1"_s}}},
      {u"TEvenementChangOpt", {{u"majAuto"_s, u"oui"_s}, {u"heureFixe"_s, u"True"_s}, {u"horaire"_s, u"1"_s}}},
      {u"TEvenementChangOpt", {{u"majAuto"_s, u"True"_s}, {u"horaire"_s, u"1"_s}}},
  };
  // The exception must leave Lire itself, so a failed reading never yields a half-filled event.
  for (const auto& [Classe, Attributs] : Cas)
    EXPECT_THROW(Lire(QString::fromUtf16(Classe), Attributs), EConvertError)
        << QString::fromUtf16(Classe).toStdString();
}

TEST_F(EvenementsSvcMaj, MetaInfo) {
  // Without a metainfo attribute the result is an empty reference and no exception, unlike an
  // unknown name.
  EXPECT_FALSE(Lire(String(), {{u"produit"_s, u"KIV"_s}}));
  // The error repeats the name exactly as it stood in the document, which makes the faulty entry
  // easy to find.
  EXPECT_LEVE(Lire(u"TEvenementInexistant"_s, {}), Exception, u"Meta info inconnue TEvenementInexistant"_s);
  // A lower-case name is enough to find the class.
  const IRef<IEvenementJournal> Evenement = Lire(u"tevenementfintele"_s, {{u"produit"_s, u"KIV"_s}});
  ASSERT_TRUE(Evenement);
  EXPECT_EQ(Evenement->GetMessage(), u"KIV – Téléchargement de la mise à jour réussi."_s);
  // The event also exposes the XML serialisation interface, reached here from a plain IInterface
  // reference.
  EXPECT_TRUE(Interroger<IFSSerialisableXml>(IRef<IInterface>(Evenement)));
}

}  // namespace
