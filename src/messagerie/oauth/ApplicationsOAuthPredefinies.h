#pragma once
// The application registrations that the program offers for Microsoft's hosted mail service: the maker's
// (code and device grants) and a ministry's (code grant, for the identifiers of its mail domains). Their
// values are configuration of the installation, never in the source: the local machine's key
// CleApplicationsOAuth holds the hosts, the scope's resource, the ministry's domains and label as texts, and
// the two client identifiers and the secret as binary values in the obfuscated form of OffusquerChaine, so
// that none of them is stored in clear. Nothing configured: no preset is offered.

#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"

#include <QStringList>

inline const String CleApplicationsOAuth = u"SOFTWARE\\Norvik\\ApplicationsOAuth"_s;

struct TypeApplicationsOAuthPredefinies {
  // Microsoft's SMTP host; the presets apply only to it (ignoring case).
  String HoteSmtp;
  // The host of Microsoft's identity platform, version 2.0.
  String HoteIdentite;
  // The address of Microsoft's mail resource, before "/SMTP.Send".
  String RessourceMessagerie;
  QStringList DomainesMinistere;
  String LibelleMinistere;
  TypeLoginOffusque IdClientNorvik;
  TypeLoginOffusque IdClientMinistere;
  TypeMotDePasseOffusque SecretClientMinistere;
};

// Values "HoteSmtp", "HoteIdentite", "RessourceMessagerie", "DomainesMinistere" (";" between two),
// "LibelleMinistere", and the binary "IdClientNorvik", "IdClientMinistere", "SecretClientMinistere". A value
// absent or damaged reads as empty.
TypeApplicationsOAuthPredefinies LireApplicationsOAuthPredefinies();
