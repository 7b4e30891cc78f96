/*
 * Keeps what a service is installed with in constant members and hands it out through the
 * interface's getters. GetTitre is not defined here, so a derived class has to supply it, and the
 * protected constructor leaves creation to such classes. DefinitionServiceNT then reads any
 * implementation of the interface, not only this one.
 */
#pragma once
// The values common to every kind of service parameters; the title is each kind's own. Fixed at construction.

#include "noyau/modele/ObjetInterfacable.h"
#include "serveurs/servicesnt/GestionServicesNT.h"
#include "serveurs/servicesnt/I_ParametresServicesNT.h"

inline constexpr TChaineRessource ParametresServiceNT_RS_TexteDistinctif_S{
    u"Le texte distinctif du serveur « %s » ne peut contenir ni guillemet ni caractère de contrôle",
    u"ParametresServiceNT_RS_TexteDistinctif_S"};

class TParametresServiceNT : public TImplemente<TObjetInterfacable, IParametresServicesNT> {
  NORVIK_CLASSE(TParametresServiceNT, TObjetInterfacable);

  String GetIdentifiant() override { return FIdentifiant; }
  String GetDescription() override { return FDescription; }
  String GetExecutable() override { return FExecutable; }
  String GetParametresLigneDeCommande() override { return FParametresLigneDeCommande; }
  QStringList GetArguments() override { return FArguments; }
  QStringList GetDependances() override { return FDependances; }
  String GetLogin() override { return FLogin; }

protected:
  // The parameters come in two forms, one text and a list. Neither is derived from the other here,
  // so the derived class must give two that say the same.
  TParametresServiceNT(const String& AIdentifiant, const String& ADescription, const String& AExecutable,
                       const String& AParametresLigneDeCommande, const QStringList& AArguments,
                       const QStringList& ADependances, const String& ALogin);
  ~TParametresServiceNT() override = default;

private:
  const String FIdentifiant;
  const String FDescription;
  const String FExecutable;
  const String FParametresLigneDeCommande;
  const QStringList FArguments;
  const QStringList FDependances;
  const String FLogin;
};

// What a backend is given to create the service of these parameters.
TypeDefinitionServiceNT DefinitionServiceNT(IParametresServicesNT& AParametres);
