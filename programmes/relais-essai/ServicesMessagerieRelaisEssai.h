#pragma once
// The mail services of the stand-in relay, from the "Messagerie" entry of its state file (see
// etat-relais-essai.json): the mail profiles (IServiceProfilsMessagerie; the relay assigns the identifiers
// "P1", "P2"... to the profiles added), whether the relay sends mails itself and the journal of its mail runs
// (IServiceEnvoiMailServeur; each run written as a TResultatEnvoiCourrier event, "HIST" category). The
// failures asked for by "Defaillances" apply: services absent, methods that raise.

#include "ServicesAdministrationRelaisEssai.h"
#include "ServicesPagesRelaisEssai.h"

#include "courrier/parametres/ParametresInternet.h"

inline constexpr TChaineRessource RelaisEssai_RS_ProfilInconnu_S{u"Le profil d'envoi d'e-mails %s n'existe pas.",
                                                                 u"RelaisEssai_RS_ProfilInconnu_S"};
inline constexpr TChaineRessource RelaisEssai_RS_ProfilExistant_S{u"Un profil d'envoi d'e-mails nommé %s existe déjà.",
                                                                  u"RelaisEssai_RS_ProfilExistant_S"};

struct TEnvoiRelaisEssai {
  Byte GenreUtilisateur = 0;
  Integer IdentUtilisateur = 0;
  Integer NombreSucces = 0;
  Integer NombreEchecs = 0;
  QStringList Destinataires;
  QStringList Erreurs;
};

struct TEtatMessagerieRelaisEssai {
  TArrayProfilMessagerie Profils;
  Integer DernierIdentifiant = 0;
  bool PermetEnvoi = false;
  QList<TEnvoiRelaisEssai> Envois;
  // What the consoles asked of the journal: the categories and index of each GetJournal.
  QStringList JournauxDemandes;
};

// Reads the "Messagerie" entry of the state file's root; raises std::exception for a wrong shape.
void LireEtatMessagerieRelaisEssai(const boost::json::object& ARacine, TEtatMessagerieRelaisEssai& AEtat);
// The same from the state file; EConvertError RelaisEssai_RS_EtatIllisible_SS when it cannot be read.
TEtatMessagerieRelaisEssai LireEtatMessagerieRelaisEssai(const String& AFichier);
void DeclarerServicesMessagerieRelaisEssai();
// Serves both services on AServeur for ATypesDeClient, but those absent from APages.
void RecenserServicesMessagerieRelaisEssai(const IRef<TInterlocuteur>& AServeur, TEtatMessagerieRelaisEssai& AEtat,
                                           const TEtatPagesRelaisEssai& APages, Cardinal ATypesDeClient);
// The service object itself, for the tests that call it over the bytes of a call.
IRef<IInterface> CreerServicesMessagerieRelaisEssai(TEtatMessagerieRelaisEssai& AEtat,
                                                    const TEtatPagesRelaisEssai& APages);
