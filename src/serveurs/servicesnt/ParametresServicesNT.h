#pragma once
// The service of one of several servers of a product on one machine: its name, "<base><major1><major2>Service"
// and the CRC of the server's identifier in hexadecimal, its arguments (-Serveur and the identifier) and its
// title; and the relay's own naming.

#include "application/I_InformationApplication.h"
#include "serveurs/servicesnt/GestionServicesNT.h"

struct TParametresServicesNTMultiServeur {
  IRef<IInformationApplication> Information;
  String Identifiant;
  String NomBase;
  String Libelle;
  String Description;
  String CheminExecutable;

  // Crc32_Old of the identifier.
  Cardinal Crc() const;
  String NomService() const;
  // " -Serveur "<identifiant>"", as a service's command line.
  String LigneDeCommande() const;
  QStringList Arguments() const;
  // The label, the two major numbers, the identifier and the CRC.
  String Titre() const;
  TypeDefinitionServiceNT Definition() const;
};

// "RelaisKIV", "Relais KIV", "Service du Relais KIV".
TParametresServicesNTMultiServeur ParametresServiceRelaisKiv(const IRef<IInformationApplication>& AInformation,
                                                             const String& AIdentifiant,
                                                             const String& ACheminExecutable);
