/*
 * Maps pipe names to socket files and decides which peer accounts a pipe's channel may have. Two
 * tables shared by the whole process, the machine pipes and the declared server accounts, are
 * keyed by lower-cased name. The first one chooses both the folder and the peer rule, so a pipe
 * must be declared before its path is computed or its folder prepared: declared later, it would be
 * looked for in another folder.
 */
#include "communication/pointsattache/NomsTubes.h"

#include "noyau/fichiers/DroitsDossierPartage.h"
#include "noyau/systeme/SocketsLocaux.h"
#include "plateforme/Format.h"
#include "plateforme/ObjRegistre.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// Guards both tables below. QMutex is not recursive, so a function holding it must not call
// another one that locks it, such as EstTubeMachine.
QMutex GVerrouTubesMachine;
QSet<String>& TubesMachine() {
  static QSet<String> Tubes;
  return Tubes;
}
QHash<String, String>& ComptesServeurs() {
  static QHash<String, String> Comptes;
  return Comptes;
}

// The account declared for the pipe's server, when one was.
bool CompteServeurDeclare(const String& ANomTube, String& ACompte) {
  const QMutexLocker Verrou(&GVerrouTubesMachine);
  const auto Trouve = ComptesServeurs().constFind(ANomTube.toLower());
  if (Trouve == ComptesServeurs().constEnd()) return false;
  ACompte = *Trouve;
  return true;
}

bool EstRootOuCompte(uid_t ACompte, const String& ANom) {
  // Root passes before the lookup, so a declared name unknown to the system still lets a root
  // server through.
  if (ACompte == 0) return true;
  std::vector<char> Tampon(16384);
  passwd Compte{};
  passwd* Trouve = nullptr;
  // getpwnam_r also returns 0 for an unknown name, with a null result, hence the second test. An
  // entry too large for the buffer fails and counts as no match.
  return getpwnam_r(QFile::encodeName(ANom).constData(), &Compte, Tampon.data(), Tampon.size(), &Trouve) == 0 &&
         Trouve != nullptr && Compte.pw_uid == ACompte;
}

// The group's number; false when the group does not exist.
bool LireGroupe(const String& ANom, gid_t& AGroupe, std::vector<String>& AMembres) {
  std::vector<char> Tampon(16384);
  group Groupe{};
  group* Trouve = nullptr;
  if (getgrnam_r(QFile::encodeName(ANom).constData(), &Groupe, Tampon.data(), Tampon.size(), &Trouve) != 0 ||
      Trouve == nullptr)
    return false;
  AGroupe = Groupe.gr_gid;
  // The member names point into Tampon, which ends with this function, so they are copied. The
  // list ends with a null pointer.
  for (char** Membre = Groupe.gr_mem; Membre != nullptr && *Membre != nullptr; ++Membre)
    AMembres.push_back(QFile::decodeName(*Membre));
  return true;
}

// The peer's process runs with the group as its own, or its account is a member of it.
bool EstMembreGroupeApplication(uid_t ACompte, gid_t AGroupe) {
  gid_t Groupe = 0;
  std::vector<String> Membres;
  if (!LireGroupe(GroupeApplication, Groupe, Membres)) return false;
  if (AGroupe == Groupe) return true;
  std::vector<char> Tampon(16384);
  passwd Compte{};
  passwd* Trouve = nullptr;
  if (getpwuid_r(ACompte, &Compte, Tampon.data(), Tampon.size(), &Trouve) != 0 || Trouve == nullptr) return false;
  // A group's member list commonly leaves out the accounts that have it as their primary group, so
  // that number is compared before the names.
  if (Compte.pw_gid == Groupe) return true;
  return std::find(Membres.begin(), Membres.end(), QFile::decodeName(Compte.pw_name)) != Membres.end();
}

}  // namespace

String DossierTubes() {
  const String Runtime = geteuid() == 0 && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") ? u"/run"_s
                                                                                          : DossierRuntime();
  return Runtime + u"/norvik-tubes"_s;
}

String DossierTubesMachine() {
  TRegistre Registre;
  const String Dossier = Registre.LireClef(CleTubesMachine, ValeurDossierTubesMachine);
  return Dossier.isEmpty() ? DossierTubesMachineParDefaut : Dossier;
}

void DeclarerTubeMachine(const String& ANomTube) {
  const QMutexLocker Verrou(&GVerrouTubesMachine);
  TubesMachine().insert(ANomTube.toLower());
}

void DeclarerCompteServeurTube(const String& ANomTube, const String& ACompte) {
  const QMutexLocker Verrou(&GVerrouTubesMachine);
  ComptesServeurs().insert(ANomTube.toLower(), ACompte);
}

bool EstTubeMachine(const String& ANomTube) {
  const QMutexLocker Verrou(&GVerrouTubesMachine);
  return TubesMachine().contains(ANomTube.toLower());
}

String CheminSocketTube(const String& ANomTube) {
  const String Prefixe = String::fromLatin1(PrefixeTube);
  if (!ANomTube.startsWith(Prefixe, Qt::CaseInsensitive) || ANomTube.size() == Prefixe.size()) return String();
  const QByteArray Empreinte = QCryptographicHash::hash(ANomTube.toLower().toUtf8(), QCryptographicHash::Sha256);
  const String Dossier = EstTubeMachine(ANomTube) ? DossierTubesMachine() : DossierTubes();
  // Half of the 32-byte digest is kept: 16 bytes give 32 hexadecimal characters, whatever the
  // length of the pipe name. Names that differ only in case give the same file.
  return Dossier + u'/' + String::fromLatin1(Empreinte.left(16).toHex());
}

Integer PreparerDossierTube(const String& ANomTube) {
  if (!EstTubeMachine(ANomTube)) return CreerDossierPrive(DossierTubes());
  struct stat Etat {};
  // lstat does not follow a link, so a link fails the S_ISDIR test and gives EACCES. The machine
  // folder is not created here: when it is missing, the result is ENOENT.
  if (lstat(QFile::encodeName(DossierTubesMachine()).constData(), &Etat) != 0) return errno;
  const bool Sur = S_ISDIR(Etat.st_mode) && (Etat.st_uid == geteuid() || Etat.st_uid == 0) &&
                   (Etat.st_mode & S_IWOTH) == 0;
  return Sur ? 0 : EACCES;
}

bool DecrireCanalTube(int ADescripteur, const String& ARole, const String& ANomTube, Int64 ACanal,
                      String& ADescription) {
  uid_t Compte = 0;
  gid_t Groupe = 0;
  if (!LireComptePair(ADescripteur, Compte, &Groupe)) return false;
  // This test comes on top of the next one and does not replace it: a server under the declared
  // account must still pass the account or group rule below.
  if (String CompteServeur; ARole == u"client"_s && CompteServeurDeclare(ANomTube, CompteServeur))
    if (!EstRootOuCompte(Compte, CompteServeur)) return false;
  if (!EstComptePairAutorise(Compte) && !(EstTubeMachine(ANomTube) && EstMembreGroupeApplication(Compte, Groupe)))
    return false;
  // Works on a copy because replace changes the string in place.
  String Nom = ANomTube;
  ADescription =
      Format(u"{\"type\":\"namedpipe\",\"role\":\"%0:s\",\"name\":\"%1:s\",\"id\":\"CN_%2:d\",\"uid\":%3:d}"_s,
             {ARole, Nom.replace(u'\\', u"\\\\"_s), ACanal, Int64(Compte)});
  return true;
}
