/*
 * Stores folder overrides as values of one local-machine registry key and reads them back, a value
 * named after the program's own folder coming before the shared one.
 */
#include "noyau/fichiers/SurchargeRepertoires.h"

#include "noyau/fichiers/I_SurchargeRepertoiresWindows.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/ObjRegistre.h"
#include "plateforme/Registre.h"

#include <QFileInfo>

void EnregistrerSurchargesRepertoires(ISurchargeRepertoiresWindows* ASurcharges) {
  TCleRegistre Cle;
  if (Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleSurchargesRepertoires, true, true) != 0) return;
  // The first value that cannot be written raises and ends the loop, so the names after it are not
  // written.
  for (const String& Nom : ASurcharges->GetNomsSurcharges())
    if (const int Erreur = Cle.EcrireValeur(Nom, TValeurRegistre::Chaine(ASurcharges->GetSurcharge(Nom))))
      throw ERegistryException(SRegSetDataFailed, {Nom, CleSurchargesRepertoires, SysErrorMessage(Erreur)});
}

void LireSurchargesRepertoires(String& ADonneesApplications, String& ADocuments, const String& AExecutable) {
  // A missing key or value reads as "": the system's own folders stay in force.
  TRegistre Registre;
  const String Executable = AExecutable.isEmpty() ? CheminExecutableCourant() : AExecutable;
  // "/opt/app/prog" gives "/opt/app/"; the final "/" is part of the value's name, so an override
  // stored without it is not matched.
  const String DossierExecutable = Executable.left(Executable.lastIndexOf(u'/') + 1);
  ADonneesApplications = Registre.LireClef(CleSurchargesRepertoires, DossierExecutable);
  if (ADonneesApplications.isEmpty())
    ADonneesApplications = Registre.LireClef(CleSurchargesRepertoires, SurchargeDonneesCommunes);
  ADocuments = Registre.LireClef(CleSurchargesRepertoires, SurchargeDocuments);
}

String CheminExecutableCourant() { return QFileInfo(u"/proc/self/exe"_s).canonicalFilePath(); }
