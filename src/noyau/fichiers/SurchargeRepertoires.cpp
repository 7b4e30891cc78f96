#include "noyau/fichiers/SurchargeRepertoires.h"

#include "noyau/fichiers/I_SurchargeRepertoiresWindows.h"
#include "noyau/systeme/ObjRegistre.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Registre.h"

#include <QFileInfo>

void EnregistrerSurchargesRepertoires(ISurchargeRepertoiresWindows* ASurcharges) {
  TCleRegistre cle;
  if (cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleSurchargesRepertoires, true, true) != 0) return;
  for (const String& nom : ASurcharges->GetNomsSurcharges())
    if (const int erreur = cle.EcrireValeur(nom, TValeurRegistre::Chaine(ASurcharges->GetSurcharge(nom))))
      throw ERegistryException(SRegSetDataFailed, {nom, CleSurchargesRepertoires, SysErrorMessage(erreur)});
}

void LireSurchargesRepertoires(String& ADonneesApplications, String& ADocuments, const String& AExecutable) {
  // A missing key or value reads as "": the system's own folders stay in force.
  TRegistre registre;
  const String executable = AExecutable.isEmpty() ? CheminExecutableCourant() : AExecutable;
  const String dossierExecutable = executable.left(executable.lastIndexOf(u'/') + 1);
  ADonneesApplications = registre.LireClef(CleSurchargesRepertoires, dossierExecutable);
  if (ADonneesApplications.isEmpty())
    ADonneesApplications = registre.LireClef(CleSurchargesRepertoires, SurchargeDonneesCommunes);
  ADocuments = registre.LireClef(CleSurchargesRepertoires, SurchargeDocuments);
}

String CheminExecutableCourant() { return QFileInfo(u"/proc/self/exe"_s).canonicalFilePath(); }
