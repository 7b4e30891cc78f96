#pragma once
// The SMTP settings and the sender account in an application parameter file shared by the users of the
// machine: "Config.xcfg" of the maker's "Commun" folder, or the application's shared file when the scope
// asks for it. The file holds secrets (obfuscated only): it is kept to the application's group.

#include "application/I_InformationApplication.h"
#include "application/ListePersistanceParametresApplicatif.h"
#include "courrier/parametres/I_StrategiesParametresSMTP.h"
#include "noyau/modele/ObjetInterfacable.h"

inline constexpr TChaineRessource StrategiesParametresSMTPXCFG_RS_ErreurEcriture_S{
    u"Erreur lors de l'écriture du fichier stockant les paramètres SMTP.\r\n\r\nVeuillez vérifier que vous avez les "
    u"droits nécessaires sur le répertoire :\r\n%s",
    u"StrategiesParametresSMTPXCFG_RS_ErreurEcriture_S"};
inline constexpr TChaineRessource StrategiesParametresSMTPXCFG_RS_SansFichierPartage{
    u"Le fichier de paramètres partagé de l'application n'est pas ouvert : les paramètres SMTP ne peuvent pas y "
    u"être lus ou écrits.",
    u"StrategiesParametresSMTPXCFG_RS_SansFichierPartage"};

// What both strategies share: which file, and how it is written.
class TStrategieParametresSMTPXCFG : public TObjetInterfacable {
  NORVIK_CLASSE(TStrategieParametresSMTPXCFG, TObjetInterfacable);

protected:
  // APortee may be nil.
  TStrategieParametresSMTPXCFG(const IRef<IInfosPorteeStockageParametresMessagerie>& APortee,
                               const IRef<IInformationApplication>& AInformationApplication,
                               const IRef<IDossierSpecial>& ADossierSpecial,
                               const IRef<IListePersistanceParametresApplicatif>& AListePersistances);

  // Opened each time: another user may have changed it.
  IRef<IPersistanceParametresApplicatif> OuvrirFichier();
  // Exception (StrategiesParametresSMTPXCFG_RS_ErreurEcriture_S) naming the folder when it cannot be written.
  void EcrireFichier(const IRef<IPersistanceParametresApplicatif>& APersistance);

private:
  String Dossier();
  bool Partage();
  String NomFichierPropre();

  IRef<IInfosPorteeStockageParametresMessagerie> FPortee;
  IRef<IInformationApplication> FInformationApplication;
  IRef<IDossierSpecial> FDossierSpecial;
  IRef<IListePersistanceParametresApplicatif> FListePersistances;
};

class TStrategieConfigSMTPXCFG final : public TImplemente<TStrategieParametresSMTPXCFG, IStrategieConfigSmtp> {
  NORVIK_CLASSE(TStrategieConfigSMTPXCFG, TStrategieParametresSMTPXCFG);

  TStrategieConfigSMTPXCFG(const IRef<IInfosPorteeStockageParametresMessagerie>& APortee,
                           const IRef<IInformationApplication>& AInformationApplication,
                           const IRef<IDossierSpecial>& ADossierSpecial,
                           const IRef<IListePersistanceParametresApplicatif>& AListePersistances)
      : TImplemente(APortee, AInformationApplication, ADossierSpecial, AListePersistances) {}

  // Never raises: the default settings, unconfirmed, when the file holds none or cannot be read.
  TypeConfigSmtp LireConfigSmtp() override;
  void EcrireConfigSmtp(const TypeConfigSmtp& AConfig) override;
};

class TStrategieComptesExpediteurXCFG final
    : public TImplemente<TStrategieParametresSMTPXCFG, IStrategieComptesExpediteur> {
  NORVIK_CLASSE(TStrategieComptesExpediteurXCFG, TStrategieParametresSMTPXCFG);

  TStrategieComptesExpediteurXCFG(const IRef<IInfosPorteeStockageParametresMessagerie>& APortee,
                                  const IRef<IInformationApplication>& AInformationApplication,
                                  const IRef<IDossierSpecial>& ADossierSpecial,
                                  const IRef<IListePersistanceParametresApplicatif>& AListePersistances)
      : TImplemente(APortee, AInformationApplication, ADossierSpecial, AListePersistances) {}

  // Never raises; one account at most is stored.
  TypeComptesExpediteur LireComptesExpediteur() override;
  // The first account only.
  void EcrireComptesExpediteur(const TypeComptesExpediteur& AComptes) override;
};
