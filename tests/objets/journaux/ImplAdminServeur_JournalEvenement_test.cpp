#include "objets/journaux/ImplAdminServeur_JournalEvenement.h"

#include "objets/xml/XMLUtils.h"
#include "support/DossierTemporaire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gives the same folder whatever root, level, name or context is asked for, so the journal lands
// in the temporary folder however it words its question. Setting the data folder is ignored for
// the same reason: nothing can move the journal away from where the fixture looks.
class TDossiersEssai final : public TImplemente<TObjetInterfacable, IDossierSpecial> {
  NORVIK_CLASSE(TDossiersEssai, TObjetInterfacable);

public:
  explicit TDossiersEssai(const String& ADossier) : TImplemente(true), FDossier(ADossier + u'/') {}
  String GetDossier(TypeRacineDossierSpecial, TypeNiveauDossierSpecial, Byte, const String&) override {
    return FDossier;
  }
  String GetDossierApplicationNommee(const String&, TypeRacineDossierSpecial, TypeNiveauDossierSpecial, Byte,
                                     const String&) override {
    return FDossier;
  }
  String GetDossierContexte(IContexteExecution*) override { return FDossier; }
  String GetDossierDonnees() override { return FDossier; }
  void SetDossierDonnees(const String&) override {}

private:
  String FDossier;
};

// Writes down what it saw of each event, marks its element and hides its message.
class TOffuscateurEssai final : public TImplemente<TObjetInterfacable, IOffuscateur> {
  NORVIK_CLASSE(TOffuscateurEssai, TObjetInterfacable);

public:
  TOffuscateurEssai() : TImplemente(true) {}
  void OffusquerElement(const IDOMElement& AElement) override {
    // The number of children is taken at the time of the call, so an entry "EVENT 0" proves that
    // the element was still childless. The attribute set afterwards is not a child and could not
    // change that number.
    Vus << u"%1 %2"_s.arg(AElement.nodeName()).arg(AElement.childNodes().size());
    AElement.setAttribute(u"offusque"_s, u"1"_s);
  }
  String OffusquerMessage(const String& AMessage) override {
    Vus << AMessage;
    return u"masqué"_s;
  }
  // Both methods append to this one list, so it records the order of the calls as well as their
  // content.
  QStringList Vus;
};

// Answers the file it is given and the values asked, as XML, or a text that is not XML.
class TExtracteurEssai final : public TImplemente<TObjetInterfacable, IExtracteurJournalEvenement> {
  NORVIK_CLASSE(TExtracteurEssai, TObjetInterfacable);

public:
  TExtracteurEssai() : TImplemente(true) {}
  String ExtraireTexte(const String& AFichier, const QStringList& AValeurs) override {
    // The whole list is compared: "illisible" among other values still gives well-formed XML. The
    // text returned here has an opening tag without its end, which no XML parser accepts.
    if (AValeurs == QStringList{u"illisible"_s}) return u"<EXTRAIT>"_s;
    // The file is reduced to its name, so the expected text does not depend on where the temporary
    // folder is.
    return u"<EXTRAIT FICHIER=\"%1\">%2</EXTRAIT>"_s.arg(QFileInfo(AFichier).fileName(), AValeurs.join(u','));
  }
};

class JournalOperationsEssai : public TEssaiDossierTemporaire {
protected:
  // Each call makes a new journal over the same folder, so a second one starts from the file that
  // the first one left.
  IRef<IAdminJournalEvenement> Journal() {
    const IRef<IDossierSpecial> Dossiers(Creer<TDossiersEssai>(Dossier()));
    return IRef<IAdminJournalEvenement>(Creer<TAdminServeurJournalEvenement>(Dossiers.Get()));
  }
  String CheminJournal(const String& ANom = u"JournalOperations.xml"_s) const {
    return Chemin(u"Journaux/JournalOperations/"_s + ANom);
  }
  static QStringList Messages(const IDOMNode& ANoeud) {
    QStringList Textes;
    // In XPath a leading // starts at the root of the tree that holds the node, so a document and
    // a page element can both be passed. The messages come in document order, which the tests rely
    // on for the first and last ones.
    for (const IDOMNode& Message : ANoeud.selectNodes(u"//EVENT/MESSAGE"_s))
      Textes << TXMLUtils::ValeurTexte(Message, String(), {});
    return Textes;
  }
  // Puts a journal in place before the object under test opens it. The folder is made first
  // because QFile does not create missing folders. A failed assertion leaves only this helper, not
  // the test that called it, and the file is closed when Fichier goes out of scope.
  void EcrireJournal(const QByteArray& AContenu) const {
    QDir().mkpath(QFileInfo(CheminJournal()).absolutePath());
    QFile Fichier(CheminJournal());
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write(AContenu);
  }
};

TEST_F(JournalOperationsEssai, NouveauJournalEtRacineIncorrecte) {
  // The empty array stands for "no file at all", not for an empty file. The two others are
  // well-formed XML with the wrong root, and XML that breaks off. The turns share one folder, so
  // each later content replaces the journal made by the turn before; in each case a fresh, empty
  // journal must result.
  for (const QByteArray& Existant : {QByteArray(), QByteArray("<AUTRE><EVENTS/></AUTRE>"), QByteArray("<ROOT>")}) {
    if (!Existant.isEmpty()) EcrireJournal(Existant);
    const auto LJournal = Journal();
    EXPECT_EQ(LJournal->GetNomFichier(), CheminJournal());
    const IDOMDocument Document = IDOMDocument::DepuisFichier(CheminJournal());
    EXPECT_EQ(Document.documentElement().nodeName(), u"ROOT"_s);
    EXPECT_EQ(TXMLUtils::ValeurTexte(Document, u"/ROOT/JOURNAUXPRECEDENTS/@INDICEMAX"_s, {}), u"0"_s);
    EXPECT_TRUE(Document.selectNode(u"/ROOT/EVENTS"_s));
    EXPECT_FALSE(Document.selectNode(u"/ROOT/EVENTS/EVENT"_s));
  }
  // The two unreadable journals are kept aside, whole.
  QList<QByteArray> Endommages;
  // The part after "endommage-" is left to a wildcard. Both copies must be found, so keeping the
  // second one aside may not overwrite the first.
  for (const QFileInfo& Fichier : QDir(Chemin(u"Journaux/JournalOperations"_s))
                                      .entryInfoList({u"JournalOperations.endommage-*.xml"_s}, QDir::Files)) {
    QFile Lu(Fichier.absoluteFilePath());
    ASSERT_TRUE(Lu.open(QIODevice::ReadOnly));
    Endommages << Lu.readAll();
  }
  // The order of the files depends on their names, so the contents are sorted instead: "<AUTRE>"
  // comes before "<ROOT>" because A is before R.
  std::sort(Endommages.begin(), Endommages.end());
  EXPECT_EQ(Endommages, (QList<QByteArray>{"<AUTRE><EVENTS/></AUTRE>", "<ROOT>"}));
}

TEST_F(JournalOperationsEssai, MilleEvenementsFontLaPremiereArchive) {
  const auto LJournal = Journal();
  // Once the thousandth event is in, exactly one archive exists and the events are split evenly: 1
  // to 500 in the archive, 501 to 1000 in the current file.
  for (int I = 1; I <= 1000; ++I)
    LJournal->AjouterEvenement({u"TRACE"_s}, I % 3, u"événement %1"_s.arg(I));
  const IDOMDocument Courant = IDOMDocument::DepuisFichier(CheminJournal());
  const QStringList Courants = Messages(Courant);
  // Fatal on purpose of the next lines: first() and last() need a list that is not empty.
  ASSERT_EQ(Courants.size(), 500);
  EXPECT_EQ(Courants.first(), u"événement 501"_s);
  EXPECT_EQ(Courants.last(), u"événement 1000"_s);
  // INDICEMAX was 0 in a new journal and is now the number of the latest archive, the same number
  // that ends the archive's file name.
  EXPECT_EQ(TXMLUtils::ValeurTexte(Courant, u"/ROOT/JOURNAUXPRECEDENTS/@INDICEMAX"_s, {}), u"1"_s);
  EXPECT_EQ(TXMLUtils::ValeurTexte(Courant, u"/ROOT/JOURNAUXPRECEDENTS/JOURNAL"_s, {}), u"JournalOperations_1.xml"_s);
  const IDOMDocument Archive = IDOMDocument::DepuisFichier(CheminJournal(u"JournalOperations_1.xml"_s));
  const QStringList Archives = Messages(Archive);
  ASSERT_EQ(Archives.size(), 500);
  EXPECT_EQ(Archives.first(), u"événement 1"_s);
  EXPECT_EQ(Archives.last(), u"événement 500"_s);
  // The list of earlier journals stays in the current file; an archive does not carry it.
  EXPECT_FALSE(Archive.selectNode(u"/ROOT/JOURNAUXPRECEDENTS"_s));

  // Pages count from the oldest: with one archive, page 0 is the archive and page 1 the current
  // file, hence a previous journal but no next one. The empty category list keeps the 500 events
  // unfiltered.
  const IDOMElement Page1 = LJournal->GetJournal({}, 1);
  ASSERT_TRUE(Page1);
  EXPECT_EQ(Page1.getAttribute(u"JOURNALPRECEDENT"_s), u"true"_s);
  EXPECT_EQ(Page1.getAttribute(u"JOURNALSUIVANT"_s), u"false"_s);
  EXPECT_EQ(Messages(Page1).size(), 500);
  // One past the last page is not an error: the element is null and the text form is empty.
  EXPECT_FALSE(LJournal->GetJournal({}, 2));
  EXPECT_TRUE(LJournal->GetJournalTexte({}, 2).isEmpty());
  const IDOMElement Page0 = LJournal->GetJournal({}, 0);
  EXPECT_EQ(Page0.getAttribute(u"JOURNALPRECEDENT"_s), u"false"_s);
  EXPECT_EQ(Page0.getAttribute(u"JOURNALSUIVANT"_s), u"true"_s);
}

TEST_F(JournalOperationsEssai, CategoriesEtSecrets) {
  const auto LJournal = Journal();
  LJournal->AjouterEvenement({u"TRACE"_s, u"PDF"_s}, 1, u"génération échouée"_s);
  LJournal->AjouterEvenement({u"abcd"_s}, 2, u"password=Secret-7 refusé"_s);
  LJournal->AjouterEvenement({u"AUTRE"_s}, 3, u"autre"_s);
  // An event is kept when one of its categories is asked for, so "PDF" finds the event that also
  // has "TRACE". The second name loses its punctuation before it is compared: a/b.c"d becomes abcd
  // and finds the second event.
  EXPECT_EQ(Messages(LJournal->GetJournal({u"PDF"_s, u"a/b.c\"d"_s}, 0)),
            (QStringList{u"génération échouée"_s, u"password=******** refusé"_s}));
  // Taken literally inside an XPath predicate, this name would close the quote and the bracket and
  // add a path to every element. It must find nothing, unlike an empty list, which filters
  // nothing.
  EXPECT_EQ(Messages(LJournal->GetJournal({u"\"]/..|//*[\""_s}, 0)), QStringList());
  EXPECT_EQ(LJournal->MarquerTexte(u"x"_s), u"<*x*>"_s);
  // The raw bytes are searched rather than the parsed messages: the password has to be masked
  // before the event is written, not when it is read.
  QFile Fichier(CheminJournal());
  ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly));
  EXPECT_FALSE(Fichier.readAll().contains("Secret-7"));
}

// The obfuscator sees each event's element before anything is stored in it, and its message; what it
// gives is what is stored. Taken away, the events are stored as given again.
TEST_F(JournalOperationsEssai, Offuscateur) {
  const auto LJournal = Journal();
  // The raw pointer gives access to Vus, which the interface does not offer. Reference keeps the
  // object alive to the end of the test, even after the journal has let go of it.
  auto* const Offuscateur = Creer<TOffuscateurEssai>();
  const IRef<IOffuscateur> Reference(Offuscateur);
  LJournal->SetOffuscateur(Reference);
  LJournal->AjouterEvenement({u"TRACE"_s}, 1, u"en clair"_s);
  EXPECT_EQ(Offuscateur->Vus, (QStringList{u"EVENT 0"_s, u"en clair"_s}));
  LJournal->SetOffuscateur(nullptr);
  LJournal->AjouterEvenement({u"TRACE"_s}, 2, u"suivant"_s);
  const IDOMDocument Document = IDOMDocument::DepuisFichier(CheminJournal());
  EXPECT_EQ(Messages(Document), (QStringList{u"masqué"_s, u"suivant"_s}));
  EXPECT_EQ(Document.selectNodes(u"//EVENT[@offusque=\"1\"]"_s).size(), 1);
  EXPECT_EQ(Offuscateur->Vus.size(), 2);
}

// Without extractor, no text and no document; with one, its text for the current file, and no document
// for a text that is not XML.
TEST_F(JournalOperationsEssai, Extracteur) {
  const auto LJournal = Journal();
  // A second interface of the same journal object, so an extractor set through LJournal also
  // changes what Source answers.
  const IRef<ISourceJournalEvenements> Source = Interroger<ISourceJournalEvenements>(LJournal);
  EXPECT_TRUE(LJournal->ExtraireTexte({u"a"_s}).isEmpty());
  EXPECT_FALSE(Source->GetDocumentExtrait({u"a"_s}));
  LJournal->SetExtracteur(IRef<IExtracteurJournalEvenement>(Creer<TExtracteurEssai>()));
  EXPECT_EQ(LJournal->ExtraireTexte({u"a"_s, u"b"_s}), u"<EXTRAIT FICHIER=\"JournalOperations.xml\">a,b</EXTRAIT>"_s);
  const IDOMDocument Extrait = Source->GetDocumentExtrait({u"c"_s});
  ASSERT_TRUE(Extrait);
  EXPECT_EQ(Extrait.documentElement().getAttribute(u"FICHIER"_s), u"JournalOperations.xml"_s);
  EXPECT_EQ(TXMLUtils::ValeurTexte(Extrait, u"/EXTRAIT"_s, {}), u"c"_s);
  // The extractor does give a text here, but it cannot be parsed; the result is a null document,
  // not an exception.
  EXPECT_FALSE(Source->GetDocumentExtrait({u"illisible"_s}));
}

TEST_F(JournalOperationsEssai, GrosFichierEtQuaranteNeufArchives) {
  // The archives are listed from newest to oldest, as the journal itself does. INDICEMAX is
  // absent, so the next number, 50, cannot come from that attribute.
  QByteArray Contenu = "<ROOT><JOURNAUXPRECEDENTS>";
  for (int I = 49; I >= 1; --I) {
    Contenu += "<JOURNAL>JournalOperations_" + QByteArray::number(I) + ".xml</JOURNAL>";
    QDir().mkpath(QFileInfo(CheminJournal()).absolutePath());
    // Opening for writing is enough to create an empty file, and the temporary QFile closes it at
    // the end of the statement. What matters later is whether the file exists, not what it holds.
    QFile(CheminJournal(u"JournalOperations_%1.xml"_s.arg(I))).open(QIODevice::WriteOnly);
  }
  Contenu += "</JOURNAUXPRECEDENTS><EVENTS>";
  // Nine messages of 60000 characters make more than 540000 bytes. Adding the tenth event then
  // starts an archive because of the size, since ten events are far from the thousand of the
  // earlier test.
  const QByteArray Long(60000, 'x');
  for (int I = 1; I <= 9; ++I)
    Contenu += "<EVENT><MESSAGE>" + QByteArray::number(I) + Long + "</MESSAGE></EVENT>";
  EcrireJournal(Contenu + "</EVENTS></ROOT>");

  const auto LJournal = Journal();
  LJournal->AjouterEvenement({}, 0, u"10"_s);
  const IDOMDocument Courant = IDOMDocument::DepuisFichier(CheminJournal());
  EXPECT_EQ(TXMLUtils::ValeurTexte(Courant, u"/ROOT/JOURNAUXPRECEDENTS/@INDICEMAX"_s, {}), u"50"_s);
  const IDOMNodeList Journaux = Courant.selectNodes(u"/ROOT/JOURNAUXPRECEDENTS/JOURNAL"_s);
  // The list stays at 49 names: number 50 enters at the front and number 1 drops off the end, its
  // file being deleted too.
  ASSERT_EQ(Journaux.size(), 49);
  EXPECT_EQ(TXMLUtils::ValeurTexte(Journaux.first(), String(), {}), u"JournalOperations_50.xml"_s);
  EXPECT_EQ(TXMLUtils::ValeurTexte(Journaux.last(), String(), {}), u"JournalOperations_2.xml"_s);
  EXPECT_FALSE(QFile::exists(CheminJournal(u"JournalOperations_1.xml"_s)));
  // The ten events are halved like the thousand were: five stay and five go to archive 50.
  EXPECT_EQ(Messages(Courant).size(), 5);
  EXPECT_EQ(Messages(IDOMDocument::DepuisFichier(CheminJournal(u"JournalOperations_50.xml"_s))).size(), 5);
}

}  // namespace
