/*
 * Loads and rewrites an XML list of local servers and executables, working on the whole document
 * each time: take the lock, parse the file into a tree, change the tree, save it, release the
 * lock. LireDocument is the common way in, and the empty document it returns stands for a missing
 * file as well as a damaged one. When the lock cannot be made, reading goes on but saves nothing,
 * while removing and recording stop. The element names that EcrireServeur writes must match those
 * the reading functions ask for.
 */
#include "serveurs/locaux/PersistanceInfosServeursAdministres.h"

#include "application/PersistanceParametresApplicatif.h"
#include "noyau/fichiers/FichierCorrompu.h"
#include "noyau/fichiers/I_DossierSpecial.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Locale.h"
#include "plateforme/NomsEnum.h"

#include <QDir>
#include <QFileInfo>

namespace {

// EConvertError naming the list's file when a number is not an unsigned integer.
TypeVersion LireVersion(const IDOMNode& ANoeud, const String& ANomFichier) {
  QList<Cardinal> Numeros;
  for (const IDOMNode& Numero : TXMLUtils::SelectionnerNoeuds(ANoeud, u"TypeVersion/Numero"_s)) {
    const String Texte = TXMLUtils::ValeurTexte(Numero, String(), String());
    // toUInt clears Ok for an empty, negative or non-decimal text: " 12 " is trimmed and gives 12,
    // while "-1" and "1a" throw. The 0 appended on failure is never used, as the exception drops
    // the list.
    bool Ok = false;
    Numeros.append(Texte.trimmed().toUInt(&Ok, 10));
    if (!Ok) throw EConvertError(PersistanceInfosServeurs_RS_NumeroVersion_SS, {ANomFichier, Texte});
  }
  return TypeVersion::CreerDepuisTableau(Numeros);
}

// The executable, version, platform and country that both kinds of entry carry.
void LireCommun(const IDOMNode& ANoeud, const String& ANomFichier, TypeInfosExecutable& AInfos) {
  EnumDepuisNom(TXMLUtils::ValeurTexteSansBlancs(ANoeud, u"PLATEFORME"_s), "TypePlateforme", AInfos.Plateforme);
  EnumDepuisNom(TXMLUtils::ValeurTexteSansBlancs(ANoeud, u"PAYSDISTRIBUTION"_s), "TypePaysDistribution",
                AInfos.PaysDistribution);
  AInfos.Version = LireVersion(ANoeud, ANomFichier);
}

// False, reading nothing else, when the entry's executable is no longer there.
bool ExecutablePresent(const IDOMNode& ANoeud, String& ACheminCompletExe) {
  // The path is handed back even when the result is false. isFile also refuses a folder found at
  // that path.
  ACheminCompletExe = TXMLUtils::ValeurTexteSansBlancs(ANoeud, u"CHEMINCOMPLETEXE"_s);
  return !ACheminCompletExe.isEmpty() && QFileInfo(ACheminCompletExe).isFile();
}

// CheminCompletExe is not set here: ExecutablePresent must have filled it in the same structure
// beforehand.
void LireServeur(const IDOMNode& ANoeud, const String& ANomFichier, TypeInfosServeurAdministre& AServeur) {
  // LireCommun fills a TypeInfosExecutable, which has these fields in common with the server's
  // structure but no shared base, hence the temporary and the copies.
  TypeInfosExecutable Commun;
  LireCommun(ANoeud, ANomFichier, Commun);
  AServeur.Version = Commun.Version;
  AServeur.Plateforme = Commun.Plateforme;
  AServeur.PaysDistribution = Commun.PaysDistribution;
  AServeur.NomTubeNomme = TXMLUtils::ValeurTexteSansBlancs(ANoeud, u"NOMTUBENOMME"_s);
  AServeur.Nom = TXMLUtils::ValeurTexteSansBlancs(ANoeud, u"NOM"_s);
  AServeur.Descriptif = TXMLUtils::ValeurTexteSansBlancs(ANoeud, u"DESCRIPTIF"_s);
  AServeur.IdentifiantServiceWindows = TXMLUtils::ValeurTexteSansBlancs(ANoeud, u"IDENTIFIANTSERVICEWINDOWS"_s);
  AServeur.GUID = TXMLUtils::ValeurTexteSansBlancs(ANoeud, u"GUID"_s);
}

// Appends without looking for an entry of the same key; EnregistrerServeur removes those first.
void EcrireServeur(const IDOMNode& AServeurs, const TypeInfosServeurAdministre& AServeur) {
  const IDOMNode Noeud = TXMLUtils::AjouterNoeudFils(AServeurs, u"SERVEUR"_s);
  TXMLUtils::AjouterNoeudTexte(Noeud, u"NOMTUBENOMME"_s, AServeur.NomTubeNomme);
  TXMLUtils::AjouterNoeudTexte(Noeud, u"NOM"_s, AServeur.Nom);
  TXMLUtils::AjouterNoeudTexte(Noeud, u"DESCRIPTIF"_s, AServeur.Descriptif);
  TXMLUtils::AjouterNoeudTexte(Noeud, u"IDENTIFIANTSERVICEWINDOWS"_s, AServeur.IdentifiantServiceWindows);
  TXMLUtils::AjouterNoeudTexte(Noeud, u"CHEMINCOMPLETEXE"_s, AServeur.CheminCompletExe);
  const IDOMNode Version = TXMLUtils::AjouterNoeudFils(Noeud, u"TypeVersion"_s);
  // One element per number, in order, because LireVersion rebuilds the version from their
  // sequence: 12, 0, 3 gives three "Numero" elements.
  for (const Cardinal Numero : AServeur.Version.Numeros)
    TXMLUtils::AjouterNoeudCard(Version, u"Numero"_s, Numero);
  TXMLUtils::AjouterNoeudTexte(Noeud, u"PLATEFORME"_s, NomDeEnum(AServeur.Plateforme));
  TXMLUtils::AjouterNoeudTexte(Noeud, u"PAYSDISTRIBUTION"_s, NomDeEnum(AServeur.PaysDistribution));
  TXMLUtils::AjouterNoeudTexte(Noeud, u"GUID"_s, AServeur.GUID);
}

// The path whose lock the file takes: its folder's real path, links and ".." resolved, when the folder exists.
String CheminVerrouillage(const String& ANomFichier) {
  const QFileInfo Fichier(ANomFichier);
  // canonicalFilePath is empty for a path that does not exist, so only the folder is resolved and
  // the file itself may still be missing. If "/a/lien" links to "/b", then "/a/lien/liste.xml" and
  // "/b/liste.xml" both give "/b/liste.xml".
  const String Dossier = QFileInfo(Fichier.absolutePath()).canonicalFilePath();
  return Dossier.isEmpty() ? QDir::cleanPath(Fichier.absoluteFilePath()) : Dossier + u'/' + Fichier.fileName();
}

}  // namespace

TPossede<TPersistanceInfosServeursAdministres> TPersistanceInfosServeursAdministres::Create(IDossierSpecial* ADossiers,
                                                                                            const String& AComposant) {
  // ODS_Creer asks for the folder before the constructor runs, so that CheminVerrouillage can
  // resolve it. The file name is joined without a separator, so the folder must end with one.
  const String Dossier = ADossiers->GetDossierApplicationNommee(
      AComposant, TypeRacineDossierSpecial::RDS_DonneesCommunes, TypeNiveauDossierSpecial::NDS_AppliVersionnee,
      ODS_Creer | ODS_SousDossierPays, String());
  return TPossede<TPersistanceInfosServeursAdministres>(
      new TPersistanceInfosServeursAdministres(Dossier + NomFichierInfosServeursAdministres));
}

TPersistanceInfosServeursAdministres::TPersistanceInfosServeursAdministres(const String& ANomFichier,
                                                                           Int64 ADelaiVerrouMs)
    : FNomFichier(ANomFichier), FDelaiVerrouMs(ADelaiVerrouMs), FVerrou(CheminVerrouillage(ANomFichier)) {}

// Callers set up the release only after this returns, so a refusal here does not release a lock
// that was never taken.
void TPersistanceInfosServeursAdministres::VerrouillerPourModifier() {
  if (!FVerrou.Acquerir(FDelaiVerrouMs))
    throw EVerrouParametres(PersistanceInfosServeurs_RS_SansVerrou_S, {FNomFichier});
}

String TPersistanceInfosServeursAdministres::GetCopieCorrompue() const {
  if (!FCopieCorrompue.isEmpty() && QFileInfo::exists(FCopieCorrompue)) return FCopieCorrompue;
  const String Copie = NomCopieCorrompue(FNomFichier);
  return QFileInfo::exists(Copie) ? Copie : String();
}

IDOMDocument TPersistanceInfosServeursAdministres::LireDocument() {
  // A missing file returns before the parsing, so it is not taken for a damaged one and nothing is
  // set aside.
  if (!QFileInfo(FNomFichier).isFile()) return IDOMDocument();
  String Raison;
  try {
    const IDOMDocument Document = IDOMDocument::DepuisFichier(FNomFichier);
    const IDOMElement Racine = Document.documentElement();
    // The root's name is compared in upper case: "root" and "Root" pass too.
    if (Racine && AnsiUpperCase(Racine.nodeName()) == u"ROOT"_s) return Document;
    Raison = PersistanceParametres_RS_RootInvalide;
  } catch (const EDOMException& E) {
    Raison = String(PersistanceParametres_RS_ErreurLecture) + u"\r\n"_s + E.Message();
  }
  // Reached by a parse error and by a wrong root alike. EFOpenError goes straight to the caller
  // instead, so a file that merely cannot be opened stays in place.
  FCopieCorrompue = MettreFichierDeCote(FNomFichier, Raison);
  return IDOMDocument();
}

TypeInfosServeurs TPersistanceInfosServeursAdministres::GetInfosServeursAdministres() {
  // False is not an error here, unlike in VerrouillerPourModifier: the result is kept to decide on
  // the release and on the save at the end.
  const bool Verrouille = FVerrou.Acquerir(FDelaiVerrouMs);
  const TALaSortie Liberer([&] {
    if (Verrouille) FVerrou.Liberer();
  });
  TypeInfosServeurs Resultat;
  IDOMDocument Document;
  try {
    Document = LireDocument();
  } catch (const EFOpenError&) {
    return Resultat;
  }
  if (!Document) return Resultat;
  const IDOMElement Racine = Document.documentElement();
  bool Elague = false;
  for (const IDOMNode& Noeud : TXMLUtils::SelectionnerNoeuds(Racine, u"SERVEURS/SERVEUR"_s)) {
    TypeInfosServeurAdministre Serveur;
    // The executable is tested before the entry is parsed, so a bad version number in an entry
    // about to be pruned does not fail the read.
    if (ExecutablePresent(Noeud, Serveur.CheminCompletExe)) {
      LireServeur(Noeud, FNomFichier, Serveur);
      Resultat.InfosServeursSignales.append(Serveur);
    } else {
      // Only the tree in memory changes here. If a later entry throws on its version number, the
      // save is not reached and the file keeps this entry.
      Noeud.parentNode().removeChild(Noeud);
      Elague = true;
    }
  }
  for (const IDOMNode& Noeud : TXMLUtils::SelectionnerNoeuds(Racine, u"EXECUTABLES/EXECUTABLE"_s)) {
    TypeInfosExecutable Executable;
    if (ExecutablePresent(Noeud, Executable.CheminCompletExe)) {
      LireCommun(Noeud, FNomFichier, Executable);
      Resultat.InfosExecutables.append(Executable);
    } else {
      Noeud.parentNode().removeChild(Noeud);
      Elague = true;
    }
  }
  // Without the lock, this account may not write the file. A console that may not write it still gets the
  // list; the next one that may prunes it.
  if (Elague && Verrouille) {
    try {
      TXMLUtils::SauverDocument(Document, FNomFichier);
    } catch (const EFCreateError&) {
    }
  }
  return Resultat;
}

bool TPersistanceInfosServeursAdministres::SupprimerServeur(const String& AIdentifiantServiceWindows) {
  VerrouillerPourModifier();
  const TALaSortie Liberer([this] { FVerrou.Liberer(); });
  IDOMDocument Document;
  try {
    Document = LireDocument();
  } catch (const EFOpenError&) {
    return false;
  }
  if (!Document) return false;
  // The first entry whose service name is equal, case included, is removed and the loop ends
  // there. EnregistrerServeur keeps a single entry per name, so one removal is enough.
  for (const IDOMNode& Noeud : TXMLUtils::SelectionnerNoeuds(Document.documentElement(), u"SERVEURS/SERVEUR"_s)) {
    if (TXMLUtils::ValeurTexteSansBlancs(Noeud, u"IDENTIFIANTSERVICEWINDOWS"_s) != AIdentifiantServiceWindows) continue;
    Noeud.parentNode().removeChild(Noeud);
    TXMLUtils::SauverDocument(Document, FNomFichier);
    return true;
  }
  return false;
}

void TPersistanceInfosServeursAdministres::EnregistrerServeur(const TypeInfosServeurAdministre& AServeur) {
  VerrouillerPourModifier();
  const TALaSortie Liberer([this] { FVerrou.Liberer(); });
  // EFOpenError is deliberately left to pass: treating an unreadable file as missing would replace
  // the whole list with this one server.
  IDOMDocument Document = LireDocument();
  if (!Document) Document = TXMLUtils::NouveauDocumentAvecRacine(u"ROOT"_s);
  const IDOMElement Racine = Document.documentElement();
  IDOMNode Serveurs = TXMLUtils::SelectionnerNoeud(Racine, u"SERVEURS"_s);
  if (!Serveurs) Serveurs = TXMLUtils::AjouterNoeudFils(Racine, u"SERVEURS"_s);
  // Goes through all the entries, so duplicates left in the file disappear as well. This must come
  // before EcrireServeur, or the new entry would be removed with the old ones; a server recorded
  // again therefore moves to the end.
  for (const IDOMNode& Noeud : TXMLUtils::SelectionnerNoeuds(Serveurs, u"SERVEUR"_s))
    if (TXMLUtils::ValeurTexteSansBlancs(Noeud, u"IDENTIFIANTSERVICEWINDOWS"_s) == AServeur.IdentifiantServiceWindows)
      Serveurs.removeChild(Noeud);
  EcrireServeur(Serveurs, AServeur);
  TXMLUtils::SauverDocument(Document, FNomFichier);
}
