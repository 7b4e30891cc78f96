/*
 * Loads a parameter file into an in-memory XML document, lets callers edit its nodes, and writes
 * the whole document back on request. The constructor reads at once, so a file that stays
 * unreadable yields no object. FDateFichier ties the steps together: reads and writes record the
 * file's date and inode, and EcrireFichier and VerifierModifExterne compare them with the disk to
 * detect another writer. Both tell the handler only after recording the new date, so a given
 * change is reported once. FLectureEchouee blocks writing between a failed read and the next
 * successful read or reset.
 */
#include "application/PersistanceParametresApplicatif.h"

#include "application/I_InformationApplication.h"
#include "application/SurveillantModificationFichier.h"
#include "noyau/fichiers/FichierCorrompu.h"
#include "noyau/fichiers/RemplacementFichier.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/fichiers/ZvPath.h"
#include "objets/options/OptionsLibrairies.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Encodage.h"
#include "plateforme/Format.h"
#include "plateforme/Locale.h"
#include "plateforme/Nombres.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/stat.h>

namespace {

// Five attempts have four pauses between them, so a file that stays unreadable costs about 400 ms
// of sleep before the exception.
constexpr Integer TentativesOuverture = 5;
constexpr unsigned long PauseOuvertureMs = 100;

// Position of the extension's "." in the file name part, or -1.
qsizetype PositionExtension(const String& ANomFichier) {
  // A dot in a folder name does not count: for "/a.b/config" the last dot is at 2 and the last
  // slash at 4, so the result is -1.
  const qsizetype LPoint = ANomFichier.lastIndexOf(u'.');
  return LPoint > ANomFichier.lastIndexOf(u'/') ? LPoint : -1;
}

String Extension(const String& ANomFichier) {
  const qsizetype LPoint = PositionExtension(ANomFichier);
  return LPoint < 0 ? String() : ANomFichier.mid(LPoint);
}

String SansExtension(const String& ANomFichier) {
  const qsizetype LPoint = PositionExtension(ANomFichier);
  return LPoint < 0 ? ANomFichier : ANomFichier.left(LPoint);
}

String NomSeul(const String& AChemin) { return AChemin.mid(AChemin.lastIndexOf(u'/') + 1); }

// Keeps the final slash, so a file name can be appended directly; a name without a slash gives an
// empty string, because -1 + 1 is 0.
String Dossier(const String& AChemin) { return AChemin.left(AChemin.lastIndexOf(u'/') + 1); }

TypeDateFichier DateDe(const String& ANomFichier) {
  struct stat Info {};
  // A file that cannot be examined gives the zero pair, which is also what FDateFichier holds
  // after reading an absent file. The two compare equal, so a file that is still absent does not
  // count as changed.
  if (stat(QFile::encodeName(ANomFichier).constData(), &Info) != 0) return {};
  // Seconds and nanoseconds are joined in one number: 2 s and 5 ns give 2000000005.
  return {Int64(Info.st_mtim.tv_sec) * 1000000000 + Info.st_mtim.tv_nsec, quint64(Info.st_ino)};
}

// The watcher's callback: holds the persistence without counting it (the persistence owns the watcher).
class TTraitementModifExternePersistanceApplicatif final
    : public TImplemente<TObjetInterfacable, ITraitementSurModificationFichier> {
  NORVIK_CLASSE(TTraitementModifExternePersistanceApplicatif, TObjetInterfacable);

  explicit TTraitementModifExternePersistanceApplicatif(IPersistanceParametresApplicatifPartages* APersistance)
      : TImplemente(true), FPersistance(APersistance) {}

  // The path is not needed: VerifierModifExterne compares dates itself, so a notification caused
  // by this object's own write is not reported.
  void SurModificationFichier(const String&) override { FPersistance->VerifierModifExterne(); }
  void SurErreurSurveillance(const String&, const Exception&) override {}

private:
  // Valid only while the watcher is attached; SetAvecServiceNorvikSurveillance(false), which the
  // destructor also calls, detaches it before the persistence disappears.
  IPersistanceParametresApplicatifPartages* FPersistance;
};

}  // namespace

TPersistanceParametresApplicatif::TPersistanceParametresApplicatif(const String& ANomFichier, const String& AVersion,
                                                                   TypeNiveauDossierSpecial ANiveau)
    : TImplemente(true), FNomFichier(ANomFichier), FVersion(AVersion), FNiveau(ANiveau), FVerrou(ANomFichier) {
  LireFichier();
}

// Stops the watch while the members it uses still exist; returns at once when nothing is watched.
TPersistanceParametresApplicatif::~TPersistanceParametresApplicatif() { SetAvecServiceNorvikSurveillance(false); }

// The level is NDS_Societe whatever the path, for CreateFichier too; that is the level under which
// a list would register the file.
IRef<IPersistanceParametresApplicatifPartages> TPersistanceParametresApplicatif::Create(const String& ANomFichier,
                                                                                        const String& AVersion) {
  return Creer<TPersistanceParametresApplicatif>(NomFichierDepuis(ANomFichier), AVersion,
                                                 TypeNiveauDossierSpecial::NDS_Societe);
}

IRef<IPersistanceParametresApplicatifPartages> TPersistanceParametresApplicatif::CreateFichier(
    IInformationApplication* AInformationApplication, const String& ANomFichier) {
  return Create(ANomFichier, AInformationApplication->GetVersion().VersChaine(u"."_s));
}

IRef<IPersistanceParametresApplicatifPartages> TPersistanceParametresApplicatif::CreateConfig(
    IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial,
    TypeNiveauDossierSpecial ANiveau) {
  const String LDossier = ADossierSpecial->GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes, ANiveau,
                                                      ODS_Creer | ODS_SousDossierPays, String());
  return Creer<TPersistanceParametresApplicatif>(CheminAbsolu(LDossier, u"config.xcfg"_s, true),
                                                 AInformationApplication->GetVersion().VersChaine(u"."_s), ANiveau);
}

IRef<IPersistanceParametresApplicatifPartages> TPersistanceParametresApplicatif::CreateApplication(
    IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial) {
  return Creer<TPersistanceParametresApplicatif>(NomFichierApplication(ADossierSpecial),
                                                 AInformationApplication->GetVersion().VersChaine(u"."_s),
                                                 TypeNiveauDossierSpecial::NDS_Application);
}

// With the executable "/opt/app/prog", an empty name gives "/opt/app/prog.xcfg" and "/data/" gives
// "/data/prog.xcfg"; other names come back unchanged.
String TPersistanceParametresApplicatif::NomFichierDepuis(const String& ANomFichier) {
  const String Executable = CheminExecutableCourant();
  if (ANomFichier.isEmpty()) return SansExtension(Executable) + u".xcfg"_s;
  if (ANomFichier.endsWith(u'/'))
    return CheminAbsolu(ANomFichier, SansExtension(NomSeul(Executable)) + u".xcfg"_s, true);
  return ANomFichier;
}

String TPersistanceParametresApplicatif::NomFichierApplication(IDossierSpecial* ADossierSpecial) {
  String Nom = SansExtension(NomSeul(CheminExecutableCourant()));
  String Suffixe;
  // An empty suffix counts as none, which avoids a name ending in "_"; with "test", "prog" becomes
  // "prog_test.xcfg".
  if (TLigneDeCommande::ValeurParam(u"ForcerSuffixeXFCGApp"_s, Suffixe) && !Suffixe.isEmpty())
    Nom = Format(u"%s_%s"_s, {Nom, Suffixe});
  return CheminAbsolu(ADossierSpecial->GetDossierDonnees(), Nom + u".xcfg"_s, true);
}

String TPersistanceParametresApplicatif::NomSauvegardeDatee(const String& ANomFichier, TDateTime AMaintenant) {
  // The stamp goes before the extension, so the copy stays in the same folder with the same file
  // type. In this format "mm" is the month and "nn" the minute.
  return Format(u"%s%s_%s%s"_s, {Dossier(ANomFichier), SansExtension(NomSeul(ANomFichier)),
                                 FormatDateTime(u"yyyy_mm_dd_hh_nn"_s, AMaintenant), Extension(ANomFichier)});
}

// TImplemente is given the derived interface only, so the IID of its base interface is answered
// here.
bool TPersistanceParametresApplicatif::GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) {
  if (AIID == IPersistanceParametresApplicatif::IID) {
    *AObjet = static_cast<IPersistanceParametresApplicatif*>(this);
    // The caller receives a counted reference, which it has to release.
    _AddRef();
    return true;
  }
  return TImplemente::GetInterfaceVirtuel(AIID, AObjet);
}

// Replaces the document object: nodes obtained earlier belong to the old document, and changes
// made to them are no longer written.
void TPersistanceParametresApplicatif::NouveauDocument() {
  FDocument = TXMLUtils::NouveauDocumentAvecRacine(u"ROOT"_s);
}

// The empty document comes first, so that GetNodeRoot still has a root if the lock or the read
// raises. A damaged file returns normally from LireSousVerrou and therefore clears the flag, which
// allows its replacement to be written.
void TPersistanceParametresApplicatif::LireFichier() {
  NouveauDocument();
  // Until this read succeeds, a write would replace the settings by an empty document.
  FLectureEchouee = true;
  TGardeVerrouParametres Garde(FVerrou);
  LireSousVerrou();
  FLectureEchouee = false;
}

void TPersistanceParametresApplicatif::LireSousVerrou() {
  // Judged by the copy on disk, so damage found by an earlier run is still reported until
  // EffacerCorruption removes that copy.
  FCorrompu = QFile::exists(NomCopieCorrompue(FNomFichier));
  FCopieMiseDeCote.clear();
  FDateFichier = {};
  // An absent file is no error: the empty document made by LireFichier stays, with the zero date.
  if (!QFileInfo::exists(FNomFichier)) return;

  TBytes Octets;
  TypeDateFichier Date;
  String Erreur;
  // A file past the setting is set aside unread: reading it would take memory and the lock out of all
  // measure.
  const Int64 TailleMax = Int64(OptionsLibrairies().TailleMaxFichierParametres) * 1024 * 1024;
  // Retries a failed open and a failed read alike, since another program may hold the file only
  // briefly; the loop is left by a complete read, a file set aside or the exception.
  for (Integer Tentative = 1;; ++Tentative) {
    QFile Fichier(FNomFichier);
    if (Fichier.open(QIODevice::ReadOnly)) {
      // Taken before the bytes are read: a change made in place during the read then leaves an
      // older date here, and the next comparison notices it.
      Date = DateDe(FNomFichier);
      if (Fichier.size() > TailleMax) {
        MettreDeCote(Format(PersistanceParametres_RS_TropGros_DD, {Fichier.size(), TailleMax}));
        return;
      }
      Octets = Fichier.readAll();
      // The size is checked again on what was really read, because the file may have grown since
      // the first check.
      if (Octets.size() > TailleMax) {
        MettreDeCote(Format(PersistanceParametres_RS_TropGros_DD, {Int64(Octets.size()), TailleMax}));
        return;
      }
      // readAll can return part of the content on an error, so the bytes are accepted only when
      // the device reports none.
      if (Fichier.error() == QFileDevice::NoError) break;
    }
    Erreur = Fichier.errorString();
    if (Tentative == TentativesOuverture)
      throw EPersistanceParametres(PersistanceParametres_RS_Illisible_SS, {FNomFichier, Erreur});
    QThread::msleep(PauseOuvertureMs);
  }

  IDOMDocument Document;
  try {
    Document = IDOMDocument::DepuisOctets(Octets);
  } catch (const EDOMException& E) {
    // Only parse errors are treated as damage; other exceptions leave the method, and LireFichier
    // keeps writing blocked.
    MettreDeCote(String(PersistanceParametres_RS_ErreurLecture) + u"\r\n"_s + E.Message());
    return;
  }
  const IDOMElement Racine = Document.documentElement();
  // The case of the name is ignored: "Root" is accepted as well as "ROOT".
  if (!Racine || AnsiUpperCase(Racine.nodeName()) != u"ROOT"_s) {
    MettreDeCote(PersistanceParametres_RS_RootInvalide);
    return;
  }
  // Document and date are replaced together, after the last check, so that the date always
  // describes the content in memory.
  FDocument = Document;
  FDateFichier = Date;
}

// Must be called with the lock held, as LireSousVerrou does, because it acts on the file itself.
void TPersistanceParametresApplicatif::MettreDeCote(const String& ARaison) {
  FCopieMiseDeCote = MettreFichierDeCote(FNomFichier, ARaison);
  NouveauDocument();
  FCorrompu = true;
  // Read again after setting aside, to record whatever is now at that path; with an older date,
  // the next write would be taken for a conflict when a handler is set.
  FDateFichier = DateDe(FNomFichier);
}

String TPersistanceParametresApplicatif::GetMessageMiseDeCote() {
  return FCopieMiseDeCote.isEmpty() ? String()
                                    : Format(PersistanceParametres_RS_MisDeCote_SS, {FNomFichier, FCopieMiseDeCote});
}

// Stamps the version, creates the folder, then compares and replaces the file under a single hold
// of the lock, so no process that respects the lock can write between the two steps.
bool TPersistanceParametresApplicatif::EcrireFichier() {
  if (FLectureEchouee) throw EPersistanceParametres(PersistanceParametres_RS_EcritureRefusee_S, {FNomFichier});
  GetNodeRoot().setAttribute(u"VERSION"_s, FVersion);
  const String LDossier = Dossier(FNomFichier);
  if (!LDossier.isEmpty() && !QDir().mkpath(LDossier))
    throw EPersistanceParametres(PersistanceParametres_RS_Dossier_S, {LDossier});
  bool Refusee = false;
  {
    TGardeVerrouParametres Garde(FVerrou);
    const TypeDateFichier Date = DateDe(FNomFichier);
    // Without a handler there is nobody to tell, so no comparison is made and the file is
    // replaced.
    if (FTraitement && Date != FDateFichier) {
      // Adopting the date seen makes the refusal happen once: if the handler does nothing, a
      // second call finds equal dates and writes over the other process's change.
      FDateFichier = Date;
      Refusee = true;
    } else {
      RemplacerFichier(FNomFichier, TEncoding::UTF8()->GetPreamble() +
                                        TEncoding::UTF8()->GetBytes(TXMLUtils::DocumentEnChaine(FDocument, true)));
      // The replacement has a new inode and time; without this line, the object's own write would
      // look like an external change.
      FDateFichier = DateDe(FNomFichier);
    }
  }
  if (!Refusee) return true;
  // Called after the lock is released, because the handler usually calls LireFichier, which takes
  // it again. The local reference keeps the handler alive even if it replaces itself through
  // SetTraitementModifExterne.
  const IRef<ITraitementModifExternePersistanceApplicatif> Traitement = FTraitement;
  Traitement->SurModificationExterne(this, true);
  return false;
}

TypeVersion TPersistanceParametresApplicatif::GetVersion() {
  const String Texte = GetNodeRoot().getAttribute(u"VERSION"_s);
  TypeVersion Version;
  if (Texte.isEmpty()) return Version;
  // "2.10.3" gives the numbers 2, 10 and 3.
  for (const String& Partie : Texte.split(u'.'))
    Version.Numeros.append(Cardinal(StrToInt(Partie)));
  return Version;
}

IDOMElement TPersistanceParametresApplicatif::GetNodeRoot() {
  return FDocument ? FDocument.documentElement() : IDOMElement();
}

// When nothing matches, ANoeud is null and AVersion keeps the caller's value; AModele is false in
// both cases.
bool TPersistanceParametresApplicatif::AtteindreNoeud(const String& ANom, IDOMNode& ANoeud, bool& AModele,
                                                      Integer& AVersion) {
  AModele = false;
  ANoeud = TXMLUtils::SelectionnerNoeud(GetNodeRoot(), ANom);
  if (!ANoeud) return false;
  AVersion = TXMLUtils::ValeurAttributInt(ANoeud, u"VERSION"_s, 1);
  return true;
}

IDOMNode TPersistanceParametresApplicatif::AjouterNoeud(const String& ANom, Integer AVersion, bool ARecreer) {
  const IDOMElement Racine = GetNodeRoot();
  IDOMNode LNoeud = TXMLUtils::SelectionnerNoeud(Racine, ANom);
  // Recreating drops the section's whole content and moves it to the end of the root. The removal
  // goes through the node's own parent, since an XPath may select below the root.
  if (LNoeud && ARecreer) {
    LNoeud.parentNode().removeChild(LNoeud);
    LNoeud = IDOMNode();
  }
  if (!LNoeud) LNoeud = TXMLUtils::AjouterNoeudFils(Racine, ANom);
  // Zero leaves an existing section's "VERSION" as it is.
  if (AVersion != 0) TXMLUtils::AffecterAttribut(LNoeud, u"VERSION"_s, IntToStr(AVersion));
  return LNoeud;
}

void TPersistanceParametresApplicatif::ReInitialiserDocument(bool AConserverAncienFichier) {
  if (AConserverAncienFichier) {
    // The lock is held for the copy only; EcrireFichier takes it again for the write.
    TGardeVerrouParametres Garde(FVerrou);
    // QFile::copy never replaces: the first backup of the minute stays.
    QFile::copy(FNomFichier, NomSauvegardeDatee(FNomFichier, Now()));
  }
  NouveauDocument();
  // Must precede EcrireFichier, which would raise after a failed read; discarding the old content
  // is what the caller asked for here.
  FLectureEchouee = false;
  EcrireFichier();
}

void TPersistanceParametresApplicatif::EffacerCorruption() {
  QFile::remove(NomCopieCorrompue(FNomFichier));
  FCorrompu = false;
}

void TPersistanceParametresApplicatif::SetAvecServiceNorvikSurveillance(bool AAvecServiceNorvik) {
  // Avoids registering a second watcher, and protects the stopping branch, which uses FService and
  // FSurveillant without testing them.
  if (AAvecServiceNorvik == GetAvecServiceNorvikSurveillance()) return;
  if (AAvecServiceNorvik) {
    const IRef<ITraitementSurModificationFichier> Traitement =
        Creer<TTraitementModifExternePersistanceApplicatif>(this);
    FSurveillant = Creer<TSurveillantModificationFichier>(FNomFichier, Traitement.Get(), FILE_NOTIFY_CHANGE_LAST_WRITE);
    // FService holds the counted reference that keeps the watcher alive; FSurveillant is a plain
    // pointer to the same object, used for its own methods.
    FService = FSurveillant;
    TServicesApplication::Ajouter(FService.Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                  TypePrioriteServiceNorvik::psiIndifferent, true);
  } else {
    FService->SetActif(false);
    // Detached before removal, so that a watcher still referenced elsewhere cannot call back into
    // this object.
    FSurveillant->DetacherTraitement();
    TServicesApplication::Enlever(FService.Get());
    FService = nullptr;
    FSurveillant = nullptr;
  }
}

void TPersistanceParametresApplicatif::VerifierModifExterne() {
  // Leaves before touching the date, so a handler set later is still told of a change made in the
  // meantime.
  if (!FTraitement) return;
  const TypeDateFichier Date = DateDe(FNomFichier);
  if (Date == FDateFichier) return;
  // Recorded before the call, so that one change is reported once; a write that follows is not
  // refused for it either. A handler that reads the file again sets the date itself.
  FDateFichier = Date;
  const IRef<ITraitementModifExternePersistanceApplicatif> Traitement = FTraitement;
  Traitement->SurModificationExterne(this, false);
}
