/*
 * Keeps the event journal as an XML document in memory and writes it whole to disk. FDocument and
 * FEvenements, its EVENTS node, are set together by Ouvrir, which additions and page reads call
 * first, so an opening that failed is tried again. An addition goes through Ajouter, then
 * Archiver, which moves older events out when the file is full, then Sauver. Reads go from
 * GetJournalTexte to GetJournal to GetJournalDocument, which builds a new document from the page
 * that DocumentPage finds.
 */
#include "objets/journaux/ImplAdminServeur_JournalEvenement.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/texte/FragmentSgml.h"
#include "noyau/traces/MasquageSecrets.h"
#include "objets/xml/XMLUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

const String CRacine = u"ROOT"_s;
const String CPrecedents = u"JOURNAUXPRECEDENTS"_s;
const String CIndiceMax = u"INDICEMAX"_s;
const String CJournal = u"JOURNAL"_s;
const String CEvenements = u"EVENTS"_s;
const String CEvenement = u"EVENT"_s;
const String CCategorie = u"CATEGORIE"_s;
const String CModeleArchive = u"JournalOperations_%d.xml"_s;

// The archive number of a file name "JournalOperations_7.xml": the part after the first "_", 0 when none.
Integer NumeroArchive(const String& ANom) {
  const String Base = QFileInfo(ANom).completeBaseName();
  const qsizetype Souligne = Base.indexOf(u'_');
  return Souligne < 0 ? 0 : Base.mid(Souligne + 1).toInt();
}

// The suffix tests the CATEGORIE children and steps back to their event: A and B give
// /CATEGORIE[.="A" or .="B"]/.. while an empty list adds no filter.
String FiltreCategories(const QStringList& ACategories) {
  if (ACategories.isEmpty()) return {};
  QStringList Termes;
  // A double quote would end the quoted value inside the path, so it is removed, along with
  // slashes and dots.
  for (String Categorie : ACategories)
    Termes << Format(u".=\"%s\""_s, {Categorie.remove(u'/').remove(u'.').remove(u'"')});
  return Format(u"/%s[%s]/.."_s, {CCategorie, Termes.join(u" or "_s)});
}

}  // namespace

TAdminServeurJournalEvenement::TAdminServeurJournalEvenement(IDossierSpecial* ADossiers)
    : TImplemente(true),
      FDossier(ADossiers->GetDossierDonnees() + u"Journaux/JournalOperations/"_s),
      FNomFichier(FDossier + u"JournalOperations.xml"_s) {
  try {
    Ouvrir();
    if (LimiterArchives(CNbFichiersMax - 1)) Sauver();
  } catch (const Exception&) {
    // The next addition tries again.
    FDocument = IDOMDocument();
  }
}

void TAdminServeurJournalEvenement::Ouvrir() {
  if (FDocument) return;
  try {
    if (QFileInfo::exists(FNomFichier)) {
      const IDOMDocument Document = IDOMDocument::DepuisFichier(FNomFichier);
      const IDOMElement Racine = Document.documentElement();
      const IDOMNode Evenements = Racine && Racine.nodeName() == CRacine ? Racine.selectNode(CEvenements) : IDOMNode();
      if (Evenements) {
        FDocument = Document;
        FEvenements = Evenements;
        const IDOMElement Liste = IDOMElement::Depuis(GetListeArchives());
        // A list without INDICEMAX gets it from the names it holds: archives 3 and 7 give 7, so
        // the next one takes 8.
        if (Liste && !Liste.hasAttribute(CIndiceMax)) {
          Integer Max = 0;
          for (const IDOMNode& Journal : Liste.selectNodes(CJournal))
            Max = std::max(Max, NumeroArchive(TXMLUtils::ValeurTexte(Journal, String(), {})));
          Liste.setAttribute(CIndiceMax, String::number(Max));
        }
        return;
      }
    }
  } catch (const Exception&) {
    // A damaged journal is replaced by a new one.
  }
  MettreDeCoteJournalEndommage();
  FDocument = TXMLUtils::NouveauDocumentAvecRacine(CRacine);
  const IDOMNode Racine = FDocument.documentElement();
  IDOMElement::Depuis(TXMLUtils::AjouterNoeudFils(Racine, CPrecedents)).setAttribute(CIndiceMax, u"0"_s);
  FEvenements = TXMLUtils::AjouterNoeudFils(Racine, CEvenements);
  Sauver();
}

// The unreadable file keeps its events under another name instead of being written over.
void TAdminServeurJournalEvenement::MettreDeCoteJournalEndommage() const {
  if (!QFileInfo::exists(FNomFichier)) return;
  const String Base = FDossier + u"JournalOperations.endommage-"_s +
                      FormatDateTime(u"yyyymmdd-hhnnss"_s, THorlogeApplication::Now());
  String Nom = Base + u".xml"_s;
  for (Integer N = 2; QFileInfo::exists(Nom); ++N)
    Nom = Base + u'-' + String::number(N) + u".xml"_s;
  QFile::rename(FNomFichier, Nom);
}

IDOMNode TAdminServeurJournalEvenement::GetListeArchives() const {
  return FDocument.documentElement().selectNode(CPrecedents);
}

void TAdminServeurJournalEvenement::Sauver() {
  QDir().mkpath(FDossier);
  TXMLUtils::SauverDocument(FDocument, FNomFichier);
}

void TAdminServeurJournalEvenement::AjouterEvenement(const QStringList& ACategories, Integer AStatut,
                                                     const String& AMessage) {
  Ajouter(ACategories, AStatut, AMessage, nullptr);
}

void TAdminServeurJournalEvenement::AjouterEvenementObjet(const QStringList& ACategories, Integer AStatut,
                                                          const IRef<IEvenementJournal>& AEvenement) {
  // GetMessage runs before Ajouter and its own try begin, hence this second guard.
  try {
    Ajouter(ACategories, AStatut, AEvenement ? AEvenement->GetMessage() : String(), AEvenement);
  } catch (const Exception&) {
    // The event is lost: the journal never fails its caller.
  }
}

void TAdminServeurJournalEvenement::Ajouter(const QStringList& ACategories, Integer AStatut, const String& AMessage,
                                            const IRef<IEvenementJournal>& AEvenement) {
  try {
    Ouvrir();
    const IDOMElement Evenement = FDocument.createElement(CEvenement);
    if (AEvenement) TFSSerialisationXml::SerialiserDansXml(Evenement, IRef<IInterface>(AEvenement));
    String Message = AMessage;
    if (FOffuscateur) {
      FOffuscateur->OffusquerElement(Evenement);
      Message = FOffuscateur->OffusquerMessage(Message);
    }
    for (const String& Categorie : ACategories)
      TXMLUtils::AjouterNoeudTexte(Evenement, CCategorie, Categorie);
    TXMLUtils::AjouterNoeudTexte(Evenement, u"STATUT"_s, String::number(AStatut));
    TXMLUtils::AjouterNoeudTexte(Evenement, u"MESSAGE"_s, MasquerSecrets(Message));
    TXMLUtils::AjouterNoeudTexte(Evenement, u"DATE"_s, DateTimeEnXsd(THorlogeApplication::Now(), true));
    // The event joins the document only once complete, so an earlier failure leaves no partial
    // event. If Sauver fails, the event stays in memory and goes out with the next save that
    // succeeds.
    FEvenements.appendChild(Evenement);
    Archiver();
    Sauver();
  } catch (const Exception&) {
    // The event is lost: the journal never fails its caller.
  }
}

void TAdminServeurJournalEvenement::Archiver() {
  try {
    const IDOMNodeList Evenements = FEvenements.selectNodes(CEvenement);
    const Integer Nombre = Integer(Evenements.size());
    // The size is that of the last save, without the new event. A file at the size limit with 301
    // events gives K = 150 and keeps 151; below the limit K is 500 and nothing moves before 1000
    // events. A single event in a file at the limit gives K = 0 and stays.
    const Integer K = QFileInfo(FNomFichier).size() >= CTailleMaxFichier ? Nombre / 2 : CNbEvenementsParArchive;
    if (Nombre < 2 * K || K == 0) return;
    // CNbFichiersMax counts the current file too: 48 archives kept, the new one and the current
    // file make 50.
    LimiterArchives(CNbFichiersMax - 2);
    const IDOMElement Liste = IDOMElement::Depuis(GetListeArchives());
    Integer Numero = Liste.getAttribute(CIndiceMax).toInt() + 1;
    // A leftover file with this number is deleted; if that fails, the next number is tried.
    while (QFileInfo::exists(FDossier + Format(CModeleArchive, {Numero})) &&
           !QFile::remove(FDossier + Format(CModeleArchive, {Numero})))
      ++Numero;
    const String NomArchive = Format(CModeleArchive, {Numero});
    // The archive starts as a full copy made through text, then loses the events from index K on
    // and the list of archives.
    const IDOMDocument Archive = IDOMDocument::DepuisTexte(TXMLUtils::DocumentEnChaine(FDocument, false));
    const IDOMNode EvenementsArchive = Archive.documentElement().selectNode(CEvenements);
    const IDOMNodeList Copies = EvenementsArchive.selectNodes(CEvenement);
    for (qsizetype I = Copies.size() - 1; I >= K; --I)
      EvenementsArchive.removeChild(Copies[I]);
    Archive.documentElement().removeChild(Archive.documentElement().selectNode(CPrecedents));
    // Saved before the events leave the current document: if this fails, they are still there.
    TXMLUtils::SauverDocument(Archive, FDossier + NomArchive);

    Liste.setAttribute(CIndiceMax, String::number(Numero));
    for (Integer I = 0; I < K; ++I)
      FEvenements.removeChild(Evenements[I]);
    // The new name has to come first, so the old entries are taken out and put back behind it: 7,
    // 6 becomes 8, 7, 6.
    std::vector<IDOMNode> Anciens;
    for (const IDOMNode& Journal : Liste.selectNodes(CJournal))
      Anciens.push_back(Liste.removeChild(Journal));
    TXMLUtils::AjouterNoeudTexte(Liste, CJournal, NomArchive);
    for (const IDOMNode& Ancien : Anciens)
      Liste.appendChild(Ancien);
  } catch (const Exception&) {
    // The events stay in the current file until the next addition.
  }
}

bool TAdminServeurJournalEvenement::LimiterArchives(Integer AMax) {
  const IDOMNode Liste = GetListeArchives();
  if (!Liste) return false;
  const IDOMNodeList Journaux = Liste.selectNodes(CJournal);
  bool Retire = false;
  // The oldest entries are at the end: with AMax 48 and 49 entries, only index 48 goes. A file
  // that cannot be deleted stops the loop and keeps its entry; one already missing just loses its
  // entry. Only the document in memory changes, so the caller has to save.
  for (qsizetype I = Journaux.size() - 1; I >= AMax; --I) {
    const String Fichier = FDossier + TXMLUtils::ValeurTexte(Journaux[I], String(), {});
    if (QFileInfo::exists(Fichier) && !QFile::remove(Fichier)) break;
    Liste.removeChild(Journaux[I]);
    Retire = true;
  }
  return Retire;
}

IDOMDocument TAdminServeurJournalEvenement::DocumentPage(Integer APage) const {
  if (APage == 0) return FDocument;
  if (APage < 0) return {};
  const IDOMNodeList Journaux = GetListeArchives().selectNodes(CJournal);
  if (APage > Journaux.size()) return {};
  const String Fichier = FDossier + TXMLUtils::ValeurTexte(Journaux[APage - 1], String(), {});
  if (!QFileInfo::exists(Fichier)) return {};
  return IDOMDocument::DepuisFichier(Fichier);
}

IDOMDocument TAdminServeurJournalEvenement::GetJournalDocument(const QStringList& ACategories, Integer APage) {
  try {
    Ouvrir();
    const IDOMDocument Page = DocumentPage(APage);
    if (!Page) return {};
    // A neighbour page counts as present only if it loads, so a damaged archive gives false
    // instead of failing the page asked for.
    const auto Existe = [this](Integer AAutre) {
      try {
        return bool(DocumentPage(AAutre));
      } catch (const Exception&) {
        return false;
      }
    };
    // Page numbers grow with age: JOURNALPRECEDENT tells of the newer page APage - 1 and
    // JOURNALSUIVANT of the older page APage + 1. Building through text gives the caller a
    // document apart from FDocument.
    String Texte = Format(u"<%s JOURNALPRECEDENT=\"%s\" JOURNALSUIVANT=\"%s\"><%s>"_s,
                          {CRacine, APage > 0 && Existe(APage - 1) ? u"true"_s : u"false"_s,
                           Existe(APage + 1) ? u"true"_s : u"false"_s, CEvenements});
    const String Chemin = Format(u"/%s/%s/%s%s"_s, {CRacine, CEvenements, CEvenement, FiltreCategories(ACategories)});
    for (const IDOMNode& Evenement : Page.selectNodes(Chemin))
      Texte += Evenement.xml();
    return IDOMDocument::DepuisTexte(Texte + Format(u"</%s></%s>"_s, {CEvenements, CRacine}));
  } catch (const Exception&) {
    return {};
  }
}

IDOMElement TAdminServeurJournalEvenement::GetJournal(const QStringList& ACategories, Integer APage) {
  const IDOMDocument Document = GetJournalDocument(ACategories, APage);
  return Document ? Document.documentElement() : IDOMElement();
}

String TAdminServeurJournalEvenement::GetJournalTexte(const QStringList& ACategories, Integer APage) {
  const IDOMElement Journal = GetJournal(ACategories, APage);
  return Journal ? Journal.xml() : String();
}

String TAdminServeurJournalEvenement::ExtraireTexte(const QStringList& AValeurs) {
  try {
    return FExtracteur ? FExtracteur->ExtraireTexte(FNomFichier, AValeurs) : String();
  } catch (const Exception&) {
    return {};
  }
}

IDOMDocument TAdminServeurJournalEvenement::GetDocumentExtrait(const QStringList& AValeurs) {
  try {
    const String Texte = ExtraireTexte(AValeurs);
    // Empty text, also the result of a missing or failing extractor, gives no document and never
    // reaches the parser.
    return Texte.isEmpty() ? IDOMDocument() : IDOMDocument::DepuisTexte(Texte);
  } catch (const Exception&) {
    return {};
  }
}
