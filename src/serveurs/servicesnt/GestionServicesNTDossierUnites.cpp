/*
 * Runs services without a service manager, keeping their whole state in files of one folder. Creer
 * writes a JSON unit; Demarrer reads it back and starts the program under a detached shell, which
 * leaves the process number and later the exit status in two files beside it. The other methods
 * work out the state from those files and from whether the process still lives, so another
 * instance on the same folder sees the same services. Demarrer and Arreter block the calling
 * thread while they wait.
 */
#include "serveurs/servicesnt/GestionServicesNTDossierUnites.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QThread>

#include <cerrno>
#include <csignal>

namespace {

// Signal 0 only tests that the process exists; EPERM means that it exists but belongs to another
// user. Zero and negative numbers are refused first, because kill would take them for process
// groups.
bool ProcessusVivant(qint64 APid) { return APid > 0 && (::kill(static_cast<pid_t>(APid), 0) == 0 || errno == EPERM); }

// QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
// half-written unit under the final name.
void Ecrire(const String& AFichier, const QByteArray& AContenu, const String& ANom) {
  QSaveFile Fichier(AFichier);
  if (!Fichier.open(QIODevice::WriteOnly) || Fichier.write(AContenu) != AContenu.size() || !Fichier.commit())
    throw EGestionServicesNT(GestionServicesNT_RS_Unite_SS, {ANom, Fichier.errorString()});
}

// Started detached: runs the service, writes its process's number at once and its exit status at its end.
constexpr char16_t ScriptLanceur[] =
    u"pid=$1; statut=$2; shift 2; \"$@\" & echo $! > \"$pid.tmp\" && mv \"$pid.tmp\" \"$pid\"; wait $!; "
    u"echo $? > \"$statut\"";

QJsonArray Tableau(const QStringList& ATextes) {
  QJsonArray Resultat;
  for (const String& Texte : ATextes)
    Resultat.append(Texte);
  return Resultat;
}

QStringList Textes(const QJsonValue& ATableau) {
  QStringList Resultat;
  for (const QJsonValue& Valeur : ATableau.toArray())
    Resultat.append(Valeur.toString());
  return Resultat;
}

}  // namespace

TGestionServicesNTDossierUnites::TGestionServicesNTDossierUnites(const String& ADossier, Int64 ADelaiArretMs)
    : TImplemente(true), FDossier(ADossier), FDelaiArretMs(ADelaiArretMs) {}

String TGestionServicesNTDossierUnites::Unite(const String& ANom) const {
  // The name becomes a file name, so a path separator, a leading dot or a null character is
  // refused. FichierPid and FichierStatut do not check it: call Unite first, as the public methods
  // do, directly or through ServiceNTEstInstalle.
  if (ANom.isEmpty() || ANom.startsWith(u'.') || ANom.contains(u'/') || ANom.contains(QChar()))
    throw EGestionServicesNT(GestionServicesNT_RS_Nom_S, {ANom});
  return FDossier + u'/' + ANom + u".json"_s;
}

String TGestionServicesNTDossierUnites::FichierPid(const String& ANom) const {
  return FDossier + u'/' + ANom + u".pid"_s;
}

String TGestionServicesNTDossierUnites::FichierStatut(const String& ANom) const {
  return FDossier + u'/' + ANom + u".statut"_s;
}

qint64 TGestionServicesNTDossierUnites::Processus(const String& ANom) const {
  QFile Fichier(FichierPid(ANom));
  if (!Fichier.open(QIODevice::ReadOnly)) return 0;
  // An empty or unreadable number converts to 0, which counts as no process.
  const qint64 Pid = Fichier.readAll().trimmed().toLongLong();
  return ProcessusVivant(Pid) ? Pid : 0;
}

bool TGestionServicesNTDossierUnites::ServiceNTEstInstalle(const String& ANom) {
  return QFileInfo(Unite(ANom)).isFile();
}

Cardinal TGestionServicesNTDossierUnites::EtatDuServiceNT(const String& ANom) {
  if (!ServiceNTEstInstalle(ANom)) return SERVICE_ETAT_INCONNU;
  return Processus(ANom) != 0 ? SERVICE_RUNNING : SERVICE_STOPPED;
}

bool TGestionServicesNTDossierUnites::LireServiceNT(const String& ANom, TypeDefinitionServiceNT& ADefinition,
                                                    TypeEtatServiceNT& AEtat) {
  QFile Fichier(Unite(ANom));
  if (!Fichier.open(QIODevice::ReadOnly)) return false;
  // Content that is not a JSON object reads as empty texts; the service still counts as installed,
  // but Demarrer refuses it for want of a program.
  const QJsonObject Contenu = QJsonDocument::fromJson(Fichier.readAll()).object();
  QStringList Arguments = Textes(Contenu.value(u"Arguments"_s));
  // The array holds the executable first, as Creer wrote it; taking it off leaves the service's
  // own arguments.
  const String Executable = Arguments.isEmpty() ? String() : Arguments.takeFirst();
  ADefinition = {
      ANom,      Contenu.value(u"Titre"_s).toString(),  Contenu.value(u"Description"_s).toString(), Executable,
      Arguments, Contenu.value(u"Compte"_s).toString(), Textes(Contenu.value(u"Dependances"_s))};
  AEtat = TypeEtatServiceNT();
  // The unit holds no start type, so the same one is reported for each service.
  AEtat.ModeDemarrage = SERVICE_AUTO_START;
  AEtat.Etat = Processus(ANom) != 0 ? SERVICE_RUNNING : SERVICE_STOPPED;
  QFile Statut(FichierStatut(ANom));
  // The status belongs to a finished run, so it is read only when stopped: a file holding 101
  // gives the code 1001. Without the file, as before a first run, the code stays 0.
  if (AEtat.Etat == SERVICE_STOPPED && Statut.open(QIODevice::ReadOnly))
    AEtat.CodeSortie = CodeSortieSpecifique(Statut.readAll().trimmed().toInt());
  return true;
}

QStringList TGestionServicesNTDossierUnites::ListerServicesNT() {
  QStringList Resultat;
  // completeBaseName removes only the last suffix, so "a.b.json" gives back the service "a.b".
  for (const QFileInfo& Fichier : QDir(FDossier).entryInfoList({u"*.json"_s}, QDir::Files, QDir::Name))
    Resultat << Fichier.completeBaseName();
  return Resultat;
}

void TGestionServicesNTDossierUnites::Creer(const TypeDefinitionServiceNT& ADefinition) {
  if (ADefinition.CheminExecutable.isEmpty()) throw EGestionServicesNT(GestionServicesNT_RS_CheminExecutable);
  // The checks come before the folder is made, so a refused definition leaves nothing on disk.
  VerifierDefinitionServiceNT(ADefinition);
  if (ServiceNTEstInstalle(ADefinition.Nom))
    throw EGestionServicesNT(GestionServicesNT_RS_DejaInstalle_S, {ADefinition.Nom});
  if (!QDir().mkpath(FDossier)) throw EGestionServicesNT(GestionServicesNT_RS_Unite_SS, {ADefinition.Nom, FDossier});
  QJsonArray Arguments{ADefinition.CheminExecutable};
  for (const String& Argument : ADefinition.Arguments)
    Arguments.append(Argument);
  const QJsonObject Contenu{{u"Titre"_s, ADefinition.Titre},
                            {u"Description"_s, ADefinition.Description},
                            {u"Compte"_s, ADefinition.Compte},
                            {u"Dependances"_s, Tableau(ADefinition.Dependances)},
                            {u"Arguments"_s, Arguments}};
  Ecrire(Unite(ADefinition.Nom), QJsonDocument(Contenu).toJson(), ADefinition.Nom);
}

void TGestionServicesNTDossierUnites::Demarrer(const String& ANom) {
  QFile Fichier(Unite(ANom));
  if (!Fichier.open(QIODevice::ReadOnly)) throw EGestionServicesNT(GestionServicesNT_RS_Inconnu_S, {ANom});
  // Starting a running service does nothing and raises nothing.
  if (Processus(ANom) != 0) return;
  const QStringList Arguments = Textes(QJsonDocument::fromJson(Fichier.readAll()).object().value(u"Arguments"_s));
  if (Arguments.isEmpty() || Arguments.first().isEmpty())
    throw EGestionServicesNT(GestionServicesNT_RS_Unite_SS, {ANom, Fichier.fileName()});
  const String Programme = Arguments.first();
  // Under the launching shell a program that cannot run would still fork: refuse it here, as a direct start would.
  if (!QFileInfo(Programme).isExecutable())
    throw EGestionServicesNT(GestionServicesNT_RS_Demarrage_SS, {ANom, Programme});
  // The wait below recognises the start by the process file appearing, so one left by an earlier
  // run would end it at once. The old exit status goes too, so it is not taken for that of the new
  // run.
  QFile::remove(FichierPid(ANom));
  QFile::remove(FichierStatut(ANom));
  // After the script, "sh" fills $0, and the two files are $1 and $2. The script's "shift 2" then
  // leaves the executable and its arguments as "$@", passed on without being split or interpreted
  // again.
  const QStringList Lanceur =
      QStringList{u"-c"_s, String::fromUtf16(ScriptLanceur), u"sh"_s, FichierPid(ANom), FichierStatut(ANom)} +
      Arguments;
  // Success here only means that the shell started. The service gets its executable's folder as
  // working directory.
  if (!QProcess::startDetached(u"/bin/sh"_s, Lanceur, QFileInfo(Programme).absolutePath()))
    throw EGestionServicesNT(GestionServicesNT_RS_Demarrage_SS, {ANom, Programme});
  // The shell writes the number as soon as the service is forked.
  QElapsedTimer Chrono;
  Chrono.start();
  // Waits at most five seconds. The script renames a finished temporary file into place, so the
  // number is complete as soon as the file exists.
  while (!QFileInfo::exists(FichierPid(ANom)) && Chrono.elapsed() < 5000)
    QThread::msleep(5);
  if (!QFileInfo::exists(FichierPid(ANom)))
    throw EGestionServicesNT(GestionServicesNT_RS_Demarrage_SS, {ANom, Programme});
}

void TGestionServicesNTDossierUnites::Arreter(const String& ANom) {
  if (!ServiceNTEstInstalle(ANom)) throw EGestionServicesNT(GestionServicesNT_RS_Inconnu_S, {ANom});
  const qint64 Pid = Processus(ANom);
  if (Pid != 0) {
    ::kill(static_cast<pid_t>(Pid), SIGTERM);
    QElapsedTimer Chrono;
    Chrono.start();
    // The launching shell waits for the service and so collects it once it ends; an ended process
    // that nobody collected would still look alive to this loop.
    while (ProcessusVivant(Pid) && Chrono.elapsed() < FDelaiArretMs)
      QThread::msleep(20);
    if (ProcessusVivant(Pid)) ::kill(static_cast<pid_t>(Pid), SIGKILL);
  }
  // Without its file, a number that the system later gives to another process cannot be taken for
  // this service.
  QFile::remove(FichierPid(ANom));
}

void TGestionServicesNTDossierUnites::Supprimer(const String& ANom) {
  // Raises for a bad name or a service that is not installed, before anything is removed. The unit
  // goes last, so the service stays listed until the other files have been dealt with.
  Arreter(ANom);
  QFile::remove(FichierStatut(ANom));
  QFile::remove(Unite(ANom));
}
