/*
 * Manages services as systemd unit files in one folder and drives the systemd manager over D-Bus.
 * Whether a service is installed, and its definition, come from the file; its state, start type
 * and exit code come from the manager. The bus connection is opened at the first call that needs
 * it and shared by all later ones. Changes raise EGestionServicesNT when the manager refuses them,
 * while a property that cannot be read only leaves an unknown or zero value. Start and stop
 * requests return without waiting for the service to reach its state.
 */
#include "serveurs/servicesnt/GestionServicesNTSystemd.h"

#include "serveurs/servicesnt/UniteSystemd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <systemd/sd-bus.h>

#include <limits>

namespace {

constexpr char Destination[] = "org.freedesktop.systemd1";
constexpr char ObjetGestionnaire[] = "/org/freedesktop/systemd1";
constexpr char InterfaceGestionnaire[] = "org.freedesktop.systemd1.Manager";
constexpr char InterfaceUnite[] = "org.freedesktop.systemd1.Unit";
constexpr char InterfaceService[] = "org.freedesktop.systemd1.Service";

// Releases what sd-bus filled in, also when an exception passes.
struct TReponse {
  // Must start as the null error: the destructor frees it even when no call has filled it in. A
  // null message is accepted there as well.
  sd_bus_error Erreur = SD_BUS_ERROR_NULL;
  sd_bus_message* Message = nullptr;
  ~TReponse() {
    sd_bus_error_free(&Erreur);
    sd_bus_message_unref(Message);
  }
  String Texte(int ACode) const {
    // The manager's own words come first. Otherwise the code is a negative errno, so -13 is shown
    // as the system's text for error 13.
    return Erreur.message ? QString::fromUtf8(Erreur.message) : QString::fromLocal8Bit(std::strerror(-ACode));
  }
};

// Gives an empty text on failure, which the two conversions below turn into their unknown values.
String Propriete(sd_bus* ABus, const QByteArray& AObjet, const char* AInterface, const char* ANom) {
  TReponse Reponse;
  char* Valeur = nullptr;
  if (sd_bus_get_property_string(ABus, Destination, AObjet.constData(), AInterface, ANom, &Reponse.Erreur, &Valeur) < 0)
    return String();
  const String Resultat = QString::fromUtf8(Valeur);
  // sd-bus allocates the text and leaves it to the caller to free, hence the copy made just
  // before.
  std::free(Valeur);
  return Resultat;
}

// A failed unit counts as stopped, its exit code telling the rest, and a reloading one as still
// running. An empty or other text gives the unknown state.
Cardinal EtatDepuisSystemd(const String& AEtat) {
  if (AEtat == u"inactive"_s || AEtat == u"failed"_s) return SERVICE_STOPPED;
  if (AEtat == u"activating"_s) return SERVICE_START_PENDING;
  if (AEtat == u"deactivating"_s) return SERVICE_STOP_PENDING;
  if (AEtat == u"active"_s || AEtat == u"reloading"_s) return SERVICE_RUNNING;
  return SERVICE_ETAT_INCONNU;
}

Cardinal ModeDepuisSystemd(const String& AEtat) {
  // The prefix test also takes "enabled-runtime", and the one for masked units "masked-runtime". A
  // disabled unit can still be started by hand, hence the start on demand; others, such as
  // "static", are unknown.
  if (AEtat.startsWith(u"enabled"_s)) return SERVICE_AUTO_START;
  if (AEtat == u"disabled"_s) return SERVICE_DEMAND_START;
  if (AEtat.startsWith(u"masked"_s)) return SERVICE_DISABLED;
  return SERVICE_MODE_INCONNU;
}

}  // namespace

TGestionServicesNTSystemd::TGestionServicesNTSystemd(const String& ADossierUnites, bool ABusUtilisateur)
    : TImplemente(true), FDossier(ADossierUnites), FBusUtilisateur(ABusUtilisateur) {}

// Sends what is still queued before closing. A null connection, when no call needed the bus, is
// accepted.
TGestionServicesNTSystemd::~TGestionServicesNTSystemd() { sd_bus_flush_close_unref(FBus); }

String TGestionServicesNTSystemd::Fichier(const String& ANom) const { return FDossier + u'/' + NomUniteSystemd(ANom); }

sd_bus* TGestionServicesNTSystemd::Bus() {
  if (!FBus) {
    const int Code = FBusUtilisateur ? sd_bus_open_user(&FBus) : sd_bus_open_system(&FBus);
    if (Code < 0) {
      // Back to null so that the next call tries to connect again.
      FBus = nullptr;
      throw EGestionServicesNT(GestionServicesNTSystemd_RS_Bus_SS,
                               {u"D-Bus"_s, QString::fromLocal8Bit(std::strerror(-Code))});
    }
  }
  return FBus;
}

// The arguments given choose the D-Bus signature: StartUnit with a mode sends two strings, Reload
// with an empty unit sends none, ResetFailedUnit with a unit alone sends one. The reply is not
// read, so the job that a start or stop returns is not followed.
void TGestionServicesNTSystemd::AppelerGestionnaire(const char* AMethode, const String& AUnite, const char* AMode) {
  TReponse Reponse;
  const QByteArray Unite = AUnite.toUtf8();
  const int Code = AMode ? sd_bus_call_method(Bus(), Destination, ObjetGestionnaire, InterfaceGestionnaire, AMethode,
                                              &Reponse.Erreur, &Reponse.Message, "ss", Unite.constData(), AMode)
                   : AUnite.isEmpty()
                       ? sd_bus_call_method(Bus(), Destination, ObjetGestionnaire, InterfaceGestionnaire, AMethode,
                                            &Reponse.Erreur, &Reponse.Message, "")
                       : sd_bus_call_method(Bus(), Destination, ObjetGestionnaire, InterfaceGestionnaire, AMethode,
                                            &Reponse.Erreur, &Reponse.Message, "s", Unite.constData());
  if (Code < 0)
    throw EGestionServicesNT(GestionServicesNTSystemd_RS_Bus_SS,
                             {QString::fromLatin1(AMethode) + u' ' + AUnite, Reponse.Texte(Code)});
}

void TGestionServicesNTSystemd::RechargerUnites() { AppelerGestionnaire("Reload", String()); }

// The 1 after the signature is the length of the string array, which holds this unit alone. The 0
// that follows the name asks for a lasting change rather than one until the next boot; when
// enabling, the last 1 lets existing links be replaced.
void TGestionServicesNTSystemd::ActiverUnite(const String& AUnite, bool AActiver) {
  TReponse Reponse;
  const QByteArray Unite = AUnite.toUtf8();
  const int Code =
      AActiver ? sd_bus_call_method(Bus(), Destination, ObjetGestionnaire, InterfaceGestionnaire, "EnableUnitFiles",
                                    &Reponse.Erreur, &Reponse.Message, "asbb", 1, Unite.constData(), 0, 1)
               : sd_bus_call_method(Bus(), Destination, ObjetGestionnaire, InterfaceGestionnaire, "DisableUnitFiles",
                                    &Reponse.Erreur, &Reponse.Message, "asb", 1, Unite.constData(), 0);
  if (Code < 0)
    throw EGestionServicesNT(
        GestionServicesNTSystemd_RS_Bus_SS,
        {(AActiver ? u"EnableUnitFiles "_s : u"DisableUnitFiles "_s) + AUnite, Reponse.Texte(Code)});
}

// LoadUnit also finds a unit that the manager does not hold in memory, such as a stopped one.
// Gives an empty path when the call fails.
QByteArray TGestionServicesNTSystemd::CheminObjet(const String& AUnite) {
  TReponse Reponse;
  const QByteArray Unite = AUnite.toUtf8();
  if (sd_bus_call_method(Bus(), Destination, ObjetGestionnaire, InterfaceGestionnaire, "LoadUnit", &Reponse.Erreur,
                         &Reponse.Message, "s", Unite.constData()) < 0)
    return {};
  const char* Chemin = nullptr;
  if (sd_bus_message_read(Reponse.Message, "o", &Chemin) < 0) return {};
  // The path read points into the reply, which is released on return, so it is copied.
  return QByteArray(Chemin);
}

void TGestionServicesNTSystemd::LireEtat(const String& AUnite, TypeEtatServiceNT& AEtat) {
  // Starts from the unknown state, so whatever cannot be read below keeps its default. A bus that
  // cannot be opened still raises.
  AEtat = TypeEtatServiceNT();
  const QByteArray Objet = CheminObjet(AUnite);
  if (Objet.isEmpty()) return;
  AEtat.Etat = EtatDepuisSystemd(Propriete(Bus(), Objet, InterfaceUnite, "ActiveState"));
  AEtat.ModeDemarrage = ModeDepuisSystemd(Propriete(Bus(), Objet, InterfaceUnite, "UnitFileState"));
  TReponse Reponse;
  int32_t Statut = 0;
  // The type 'i' must match the 32-bit variable that receives the value. A service that left with
  // status 100 is reported with the code 1000.
  if (sd_bus_get_property_trivial(Bus(), Destination, Objet.constData(), InterfaceService, "ExecMainStatus",
                                  &Reponse.Erreur, 'i', &Statut) >= 0)
    AEtat.CodeSortie = CodeSortieSpecifique(Statut);
  // A pending service has until the manager's own time-out to move.
  const char* Delai = AEtat.Etat == SERVICE_START_PENDING  ? "TimeoutStartUSec"
                      : AEtat.Etat == SERVICE_STOP_PENDING ? "TimeoutStopUSec"
                                                           : nullptr;
  // systemd counts in microseconds: 90000000 becomes 90000 ms. An unlimited time-out is the
  // largest 64-bit value, so the result is capped at what a Cardinal holds. In a state that is not
  // pending the hint stays 0.
  uint64_t Microsecondes = 0;
  if (Delai && sd_bus_get_property_trivial(Bus(), Destination, Objet.constData(), InterfaceService, Delai,
                                           &Reponse.Erreur, 't', &Microsecondes) >= 0)
    AEtat.AttenteMs =
        static_cast<Cardinal>(std::min<uint64_t>(Microsecondes / 1000, std::numeric_limits<Cardinal>::max()));
}

// Decided from the file alone, without the bus. A unit file that LireUniteSystemd does not accept
// counts as not installed, so Demarrer, Arreter and Supprimer refuse to act on it.
bool TGestionServicesNTSystemd::ServiceNTEstInstalle(const String& ANom) {
  QFile Unite(Fichier(ANom));
  TypeDefinitionServiceNT Definition;
  return Unite.open(QIODevice::ReadOnly) && LireUniteSystemd(ANom, Unite.readAll(), Definition);
}

Cardinal TGestionServicesNTSystemd::EtatDuServiceNT(const String& ANom) {
  if (!ServiceNTEstInstalle(ANom)) return SERVICE_ETAT_INCONNU;
  TypeEtatServiceNT Etat;
  LireEtat(NomUniteSystemd(ANom), Etat);
  return Etat.Etat;
}

bool TGestionServicesNTSystemd::LireServiceNT(const String& ANom, TypeDefinitionServiceNT& ADefinition,
                                              TypeEtatServiceNT& AEtat) {
  QFile Unite(Fichier(ANom));
  if (!Unite.open(QIODevice::ReadOnly) || !LireUniteSystemd(ANom, Unite.readAll(), ADefinition)) return false;
  LireEtat(NomUniteSystemd(ANom), AEtat);
  return true;
}

QStringList TGestionServicesNTSystemd::ListerServicesNT() {
  QStringList Resultat;
  // The folder may hold units from elsewhere; the same reading test as in ServiceNTEstInstalle
  // keeps them out of the list.
  for (const QFileInfo& Unite : QDir(FDossier).entryInfoList({u"*.service"_s}, QDir::Files, QDir::Name)) {
    QFile Texte(Unite.filePath());
    TypeDefinitionServiceNT Definition;
    if (Texte.open(QIODevice::ReadOnly) && LireUniteSystemd(Unite.completeBaseName(), Texte.readAll(), Definition))
      Resultat << Unite.completeBaseName();
  }
  return Resultat;
}

void TGestionServicesNTSystemd::Creer(const TypeDefinitionServiceNT& ADefinition) {
  if (ADefinition.CheminExecutable.isEmpty()) throw EGestionServicesNT(GestionServicesNT_RS_CheminExecutable);
  // The text is made before the disk is touched, so an exception raised there leaves nothing
  // behind.
  const QByteArray Texte = TexteUniteSystemd(ADefinition, !FBusUtilisateur);
  // Tests for the file itself, not with ServiceNTEstInstalle: a unit that this class cannot read
  // as its own would count as not installed there, and must not be overwritten.
  if (QFileInfo::exists(Fichier(ADefinition.Nom)))
    throw EGestionServicesNT(GestionServicesNT_RS_DejaInstalle_S, {ADefinition.Nom});
  if (!QDir().mkpath(FDossier)) throw EGestionServicesNT(GestionServicesNT_RS_Unite_SS, {ADefinition.Nom, FDossier});
  QSaveFile Unite(Fichier(ADefinition.Nom));
  // The permissions are set before commit, so the unit appears under its name already complete and
  // readable by everyone.
  if (!Unite.open(QIODevice::WriteOnly) || Unite.write(Texte) != Texte.size() ||
      !Unite.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther) ||
      !Unite.commit())
    throw EGestionServicesNT(GestionServicesNT_RS_Unite_SS, {ADefinition.Nom, Unite.errorString()});
  // The manager works from what it has loaded, so it must read the folder again to know the new
  // unit.
  RechargerUnites();
  ActiverUnite(NomUniteSystemd(ADefinition.Nom), true);
}

void TGestionServicesNTSystemd::Demarrer(const String& ANom) {
  if (!ServiceNTEstInstalle(ANom)) throw EGestionServicesNT(GestionServicesNT_RS_Inconnu_S, {ANom});
  // With "replace", a job already queued for the unit that conflicts with this one gives way to
  // it.
  AppelerGestionnaire("StartUnit", NomUniteSystemd(ANom), "replace");
}

void TGestionServicesNTSystemd::Arreter(const String& ANom) {
  if (!ServiceNTEstInstalle(ANom)) throw EGestionServicesNT(GestionServicesNT_RS_Inconnu_S, {ANom});
  AppelerGestionnaire("StopUnit", NomUniteSystemd(ANom), "replace");
}

void TGestionServicesNTSystemd::Supprimer(const String& ANom) {
  if (!ServiceNTEstInstalle(ANom)) throw EGestionServicesNT(GestionServicesNT_RS_Inconnu_S, {ANom});
  const String Unite = NomUniteSystemd(ANom);
  // The unit goes even when the manager cannot stop it now: it then ends with its process.
  try {
    AppelerGestionnaire("StopUnit", Unite, "replace");
  } catch (const EGestionServicesNT&) {
  }
  // Disabling comes while the unit file is still there. If it raises, the file stays and the
  // deletion can be asked for again.
  ActiverUnite(Unite, false);
  if (!QFile::remove(Fichier(ANom))) throw EGestionServicesNT(GestionServicesNT_RS_Unite_SS, {ANom, Fichier(ANom)});
  // Makes the manager notice that the file is gone.
  RechargerUnites();
  // A unit that never failed has nothing to reset.
  try {
    // systemd keeps a failed unit in memory until it is reset, so a deleted service would
    // otherwise still show there as failed.
    AppelerGestionnaire("ResetFailedUnit", Unite);
  } catch (const EGestionServicesNT&) {
  }
}
