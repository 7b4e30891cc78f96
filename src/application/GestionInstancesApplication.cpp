/*
 * Limits how many instances of an application run at once by locking one file per slot. The
 * constructor builds a base name from the application's data, and the slot names, the lock file
 * paths and the activation message all derive from it, so processes compete only when they build
 * the same name. Reserving walks the slots from 1 and keeps the first lock it gets; testing for a
 * running instance takes each lock and lets it go at once.
 */
#include "application/GestionInstancesApplication.h"

#include "noyau/systeme/GestionMessagesWindowsInterProcessus.h"
#include "noyau/systeme/SocketsLocaux.h"
#include "plateforme/Format.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

String NomDeBase(IInformationApplication* AInformation, bool AGlobal, Integer ANombreNumeros, const String& ASuffixe) {
  QStringList Numeros;
  for (const Cardinal Numero : AInformation->GetVersion().GetNumeros(ANombreNumeros, true))
    Numeros << String::number(Numero);
  return (AGlobal ? u"Global\\"_s : u"Local\\"_s) + AInformation->GetNomApplication() + Numeros.join(u'.') +
         GetCodePaysDistribution(AInformation->GetPaysDistribution()) + ASuffixe;
}

}  // namespace

// FMessage is obtained from FNom, so FNom must stay declared before it.
TGestionInstancesApplication::TGestionInstancesApplication(IInformationApplication* AInformation, bool AGlobal,
                                                           Integer ANombreNumeros, const String& ASuffixe)
    : TImplemente(true),
      FGlobal(AGlobal),
      FNom(NomDeBase(AInformation, AGlobal, ANombreNumeros, ASuffixe)),
      FMessage(RecenserMessageWindows(FNom)) {}

String TGestionInstancesApplication::NomCreneau(Integer ACreneau) const {
  return ACreneau <= 1 ? FNom : FNom + String::number(ACreneau);
}

String TGestionInstancesApplication::CheminCreneau(Integer ACreneau) const {
  // The name holds "\" and blanks; its digest makes a short file name.
  const String Empreinte = String::fromLatin1(
      QCryptographicHash::hash(NomCreneau(ACreneau).toUtf8(), QCryptographicHash::Sha256).left(16).toHex());
  // Global slots lie in the machine's temporary folder, whose sticky bit keeps each account's files its own.
  if (FGlobal) return QDir::tempPath() + u"/norvik-instance-"_s + Empreinte;
  return DossierRuntime() + u"/norvik-instances/"_s + Empreinte;
}

// The lock lasts as long as the returned descriptor stays open. O_CLOEXEC keeps it out of programs
// this process starts, which could otherwise hold the slot after it has ended.
TDescripteurPossede TGestionInstancesApplication::PrendreCreneau(Integer ACreneau) const {
  const QByteArray Fichier = QFile::encodeName(CheminCreneau(ACreneau));
  // A folder that is not ours (or not private) could hold a slot file planted by another account.
  if (!FGlobal && CreerDossierPrive(DossierRuntime() + u"/norvik-instances"_s) != 0) return {};
  // A global slot stays readable by the other accounts, which is all flock needs.
  TDescripteurPossede Descripteur(
      open(Fichier.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, FGlobal ? 0644 : 0600));
  // EACCES means the file exists but refuses writing; the second attempt asks for reading only and
  // creates nothing.
  if (!Descripteur && errno == EACCES)
    Descripteur = TDescripteurPossede(open(Fichier.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  // LOCK_NB makes flock fail at once instead of waiting for the holder.
  if (!Descripteur || flock(Descripteur.Get(), LOCK_EX | LOCK_NB) != 0) return {};
  return Descripteur;
}

bool TGestionInstancesApplication::ReserverInstance(Integer ANombreMax) {
  for (Integer Creneau = 1; Creneau <= ANombreMax; ++Creneau) {
    if (TDescripteurPossede Descripteur = PrendreCreneau(Creneau)) {
      // Moving the descriptor into the member keeps the lock beyond this call; a local one would
      // free the slot on return.
      FDescripteur = std::move(Descripteur);
      return true;
    }
  }
  return false;
}

bool TGestionInstancesApplication::ControlerInstance(Integer ANombreMax, String& AMessage, bool ANotifier) {
  AMessage.clear();
  if (ReserverInstance(ANombreMax)) return true;
  AMessage = ANombreMax == 1 ? RS_InstanceUnique.Chaine() : Format(RS_InstancesMax_D, {ANombreMax});
  if (ANotifier && FMessage != 0) DiffuserMessageWindowsInterProcessus(FMessage, true);
  return false;
}

bool TGestionInstancesApplication::InstanceEnCours(Integer ANombreMax) {
  for (Integer Creneau = 1; Creneau <= ANombreMax; ++Creneau) {
    // A slot this process has reserved itself counts as well, since flock sets two separate
    // openings of a file against each other even within one process.
    if (!PrendreCreneau(Creneau)) return true;
  }
  return false;
}
