#pragma once
// The stand-in relay as a local server of the machine (-Serveur "<GUID>", as the service's command line
// gives it): its pipe becomes a machine pipe, it records its entry in the machine-wide list of local servers,
// then announces itself on the consoles' announcement pipe, as a relay installed as a service does.
//   -Serveur GUID           the server's identifier;
//   --liste-locale FICHIER  the machine-wide list (ListeServeursAdministrables.xml of the consoles);
//   --liste-consoles        the machine-wide list that the consoles of this relay's product, country and
//                           version read (that of the machine's common data folder);
//   --annonce TUBE          the consoles' announcement pipe (default: that of the consoles of this relay's
//                           product, country and version).
// Once it has said "Prêt", it prints "Annonce : faite" or "Annonce : aucune console".

#include "noyau/threads/I_Attente.h"

#include <functional>

struct TReglagesLocal {
  String Identifiant;
  String ListeLocale;
  String Annonce;
};

// True when AParametre is one of the local mode's options, read with AValeur.
bool LireOptionLocal(const String& AParametre, const std::function<String()>& AValeur, TReglagesLocal& AReglages);
// Before the relay listens on ATube: in local mode, it is a machine pipe.
void PreparerServeurLocal(const TReglagesLocal& AReglages, const String& ATube);
// Once it listens: the entry, then the announcement, waiting at most a few seconds for a console.
void AnnoncerServeurLocal(const TReglagesLocal& AReglages, const String& ATube, const IRef<IAttente>& AAttente);
