// Any bytes as the machine's list of local servers, read through the list's own reading from a file of a
// fresh folder: the reading ends and fails only with the conversion error of a version number; it gives only
// entries whose executable is there; and a second reading, after the first has pruned the file or set it
// aside, gives the same entries.
#include "serveurs/locaux/PersistanceInfosServeursAdministres.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool MemesExecutablesLocaux(const TypeInfosExecutable& A, const TypeInfosExecutable& B) {
  return A.CheminCompletExe == B.CheminCompletExe && A.Version.Numeros == B.Version.Numeros &&
         A.Plateforme == B.Plateforme && A.PaysDistribution == B.PaysDistribution;
}

bool MemesServeursLocaux(const TypeInfosServeurAdministre& A, const TypeInfosServeurAdministre& B) {
  return A.NomTubeNomme == B.NomTubeNomme && A.Nom == B.Nom && A.Descriptif == B.Descriptif &&
         A.IdentifiantServiceWindows == B.IdentifiantServiceWindows && A.CheminCompletExe == B.CheminCompletExe &&
         A.Version.Numeros == B.Version.Numeros && A.Plateforme == B.Plateforme &&
         A.PaysDistribution == B.PaysDistribution && A.GUID == B.GUID;
}

bool MemesListesLocales(const TypeInfosServeurs& A, const TypeInfosServeurs& B) {
  return std::equal(A.InfosExecutables.begin(), A.InfosExecutables.end(), B.InfosExecutables.begin(),
                    B.InfosExecutables.end(), MemesExecutablesLocaux) &&
         std::equal(A.InfosServeursSignales.begin(), A.InfosServeursSignales.end(), B.InfosServeursSignales.begin(),
                    B.InfosServeursSignales.end(), MemesServeursLocaux);
}

// The list as a new reader of the file finds it.
TypeInfosServeurs LireListeLocale(const String& AFichier) {
  TPersistanceInfosServeursAdministres Liste(AFichier, 1000);
  return Liste.GetInfosServeursAdministres();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  const QTemporaryDir Dossier;
  if (!Dossier.isValid()) std::abort();
  const String Fichier = Dossier.filePath(NomFichierInfosServeursAdministres);
  {
    QFile Sortie(Fichier);
    if (!Sortie.open(QIODevice::WriteOnly) ||
        Sortie.write(reinterpret_cast<const char*>(AData), qint64(ATaille)) != qint64(ATaille))
      std::abort();
  }
  TypeInfosServeurs Premiere;
  try {
    Premiere = LireListeLocale(Fichier);
  } catch (const EConvertError&) {
    return 0;
  }
  for (const TypeInfosServeurAdministre& Serveur : Premiere.InfosServeursSignales)
    if (!QFileInfo(Serveur.CheminCompletExe).isFile()) std::abort();
  for (const TypeInfosExecutable& Executable : Premiere.InfosExecutables)
    if (!QFileInfo(Executable.CheminCompletExe).isFile()) std::abort();
  if (!MemesListesLocales(Premiere, LireListeLocale(Fichier))) std::abort();
  return 0;
}
