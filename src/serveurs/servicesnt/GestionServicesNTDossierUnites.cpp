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

bool ProcessusVivant(qint64 APid) { return APid > 0 && (::kill(static_cast<pid_t>(APid), 0) == 0 || errno == EPERM); }

void Ecrire(const String& AFichier, const QByteArray& AContenu, const String& ANom) {
  QSaveFile Fichier(AFichier);
  if (!Fichier.open(QIODevice::WriteOnly) || Fichier.write(AContenu) != AContenu.size() || !Fichier.commit())
    throw EGestionServicesNT(GestionServicesNT_RS_Unite_SS, {ANom, Fichier.errorString()});
}

}  // namespace

TGestionServicesNTDossierUnites::TGestionServicesNTDossierUnites(const String& ADossier, Int64 ADelaiArretMs)
    : TImplemente(true), FDossier(ADossier), FDelaiArretMs(ADelaiArretMs) {}

String TGestionServicesNTDossierUnites::Unite(const String& ANom) const {
  if (ANom.isEmpty() || ANom.startsWith(u'.') || ANom.contains(u'/') || ANom.contains(QChar()))
    throw EGestionServicesNT(GestionServicesNT_RS_Nom_S, {ANom});
  return FDossier + u'/' + ANom + u".json"_s;
}

String TGestionServicesNTDossierUnites::FichierPid(const String& ANom) const {
  return FDossier + u'/' + ANom + u".pid"_s;
}

qint64 TGestionServicesNTDossierUnites::Processus(const String& ANom) const {
  QFile Fichier(FichierPid(ANom));
  if (!Fichier.open(QIODevice::ReadOnly)) return 0;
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

void TGestionServicesNTDossierUnites::Creer(const TypeDefinitionServiceNT& ADefinition) {
  if (ADefinition.CheminExecutable.isEmpty()) throw EGestionServicesNT(GestionServicesNT_RS_CheminExecutable);
  if (ServiceNTEstInstalle(ADefinition.Nom))
    throw EGestionServicesNT(GestionServicesNT_RS_DejaInstalle_S, {ADefinition.Nom});
  if (!QDir().mkpath(FDossier)) throw EGestionServicesNT(GestionServicesNT_RS_Unite_SS, {ADefinition.Nom, FDossier});
  QJsonArray Arguments{ADefinition.CheminExecutable};
  for (const String& Argument : ADefinition.Arguments)
    Arguments.append(Argument);
  const QJsonObject Contenu{
      {u"Titre"_s, ADefinition.Titre}, {u"Description"_s, ADefinition.Description}, {u"Arguments"_s, Arguments}};
  Ecrire(Unite(ADefinition.Nom), QJsonDocument(Contenu).toJson(), ADefinition.Nom);
}

void TGestionServicesNTDossierUnites::Demarrer(const String& ANom) {
  QFile Fichier(Unite(ANom));
  if (!Fichier.open(QIODevice::ReadOnly)) throw EGestionServicesNT(GestionServicesNT_RS_Inconnu_S, {ANom});
  if (Processus(ANom) != 0) return;
  QStringList Arguments;
  for (const QJsonValue& Argument : QJsonDocument::fromJson(Fichier.readAll()).object().value(u"Arguments"_s).toArray())
    Arguments.append(Argument.toString());
  if (Arguments.isEmpty() || Arguments.first().isEmpty())
    throw EGestionServicesNT(GestionServicesNT_RS_Unite_SS, {ANom, Fichier.fileName()});
  const String Programme = Arguments.takeFirst();
  qint64 Pid = 0;
  if (!QProcess::startDetached(Programme, Arguments, QFileInfo(Programme).absolutePath(), &Pid))
    throw EGestionServicesNT(GestionServicesNT_RS_Demarrage_SS, {ANom, Programme});
  Ecrire(FichierPid(ANom), QByteArray::number(Pid), ANom);
}

void TGestionServicesNTDossierUnites::Arreter(const String& ANom) {
  if (!ServiceNTEstInstalle(ANom)) throw EGestionServicesNT(GestionServicesNT_RS_Inconnu_S, {ANom});
  const qint64 Pid = Processus(ANom);
  if (Pid != 0) {
    ::kill(static_cast<pid_t>(Pid), SIGTERM);
    QElapsedTimer Chrono;
    Chrono.start();
    while (ProcessusVivant(Pid) && Chrono.elapsed() < FDelaiArretMs)
      QThread::msleep(20);
    if (ProcessusVivant(Pid)) ::kill(static_cast<pid_t>(Pid), SIGKILL);
  }
  QFile::remove(FichierPid(ANom));
}

void TGestionServicesNTDossierUnites::Supprimer(const String& ANom) {
  Arreter(ANom);
  QFile::remove(Unite(ANom));
}
