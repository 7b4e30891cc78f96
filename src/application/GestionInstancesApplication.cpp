#include "application/GestionInstancesApplication.h"

#include "noyau/systeme/GestionMessagesWindowsInterProcessus.h"
#include "plateforme/Format.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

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

String DossierCreneaux(bool AGlobal) {
  String Racine = AGlobal ? QDir::tempPath() : qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (Racine.isEmpty()) Racine = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return Racine + u"/norvik-instances/"_s;
}

}  // namespace

TGestionInstancesApplication::TGestionInstancesApplication(IInformationApplication* AInformation, bool AGlobal,
                                                           Integer ANombreNumeros, const String& ASuffixe)
    : TImplemente(true),
      FGlobal(AGlobal),
      FNom(NomDeBase(AInformation, AGlobal, ANombreNumeros, ASuffixe)),
      FMessage(RecenserMessageWindows(FNom)) {}

TGestionInstancesApplication::~TGestionInstancesApplication() {
  if (FDescripteur >= 0) close(FDescripteur);
}

String TGestionInstancesApplication::NomCreneau(Integer ACreneau) const {
  return ACreneau <= 1 ? FNom : FNom + String::number(ACreneau);
}

String TGestionInstancesApplication::CheminCreneau(Integer ACreneau) const {
  // The name holds "\" and blanks; its digest makes a short file name.
  const QByteArray Empreinte = QCryptographicHash::hash(NomCreneau(ACreneau).toUtf8(), QCryptographicHash::Sha256);
  return DossierCreneaux(FGlobal) + String::fromLatin1(Empreinte.left(16).toHex()) + u".instance"_s;
}

int TGestionInstancesApplication::PrendreCreneau(Integer ACreneau) const {
  const String Chemin = CheminCreneau(ACreneau);
  const String Dossier = Chemin.left(Chemin.lastIndexOf(u'/'));
  // Global slots must be visible to every account, which may then only read them; local ones are private.
  const mode_t ModeDossier = FGlobal ? 01777 : 0700;
  if (mkdir(QFile::encodeName(Dossier).constData(), ModeDossier) == 0 && FGlobal)
    chmod(QFile::encodeName(Dossier).constData(), ModeDossier);
  const QByteArray Fichier = QFile::encodeName(Chemin);
  int Descripteur = open(Fichier.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, FGlobal ? 0644 : 0600);
  // A slot file of another account: reading is enough to lock it.
  if (Descripteur < 0 && errno == EACCES) Descripteur = open(Fichier.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (Descripteur < 0) return -1;
  if (flock(Descripteur, LOCK_EX | LOCK_NB) != 0) {
    close(Descripteur);
    return -1;
  }
  return Descripteur;
}

bool TGestionInstancesApplication::ReserverInstance(Integer ANombreMax) {
  for (Integer Creneau = 1; Creneau <= ANombreMax; ++Creneau) {
    const int Descripteur = PrendreCreneau(Creneau);
    if (Descripteur >= 0) {
      if (FDescripteur >= 0) close(FDescripteur);
      FDescripteur = Descripteur;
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
    const int Descripteur = PrendreCreneau(Creneau);
    if (Descripteur < 0) return true;
    close(Descripteur);
  }
  return false;
}
