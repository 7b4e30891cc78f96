#pragma once
// The database side of a support request, given by an application that works on databases: the data of the
// database in use and the zip file that carries it. The console has none. Main thread.

#include "noyau/calcul/Version.h"
#include "plateforme/Interface.h"

struct IInfoBasePourEnvoiAssistance : IInterface {
  static constexpr TGUID IID = TGUID::De("{E4B8AE22-3C96-4BB9-BF31-47E61B9D4EB9}");

  // The data below can be read.
  virtual bool BaseDisponible() = 0;
  // The path of the database in use.
  virtual String GetNomBase() = 0;
  virtual TypeVersion GetVersionBase() = 0;
  virtual String GetNomEtablissement() = 0;
  virtual String GetRneEtablissement() = 0;
  virtual String GetTypeDeVersion() = 0;
  virtual String GetNumeroClient() = 0;
  virtual bool GetVersionHebergee() = 0;
  // The bytes of the zip file of the database held in memory. ANbJours: the days of the consultation (0
  // without the wizard's second step); ARepertoire: the request's own folder.
  virtual bool PreparerBaseEnMemoire(Integer ANbJours, const String& ARepertoire, TBytes& AOctets) = 0;
  // The same for the database file ANomBase.
  virtual bool PreparerBaseDepuisFichier(Integer ANbJours, const String& ANomBase, const String& ARepertoire,
                                         bool AOption, TBytes& AOctets) = 0;
  // The databases' extension, their default folder below the user's documents and the file dialog's filter.
  virtual void GetParametresRecherche(String& AExtension, String& AEmplacementParDefaut, String& AFiltre) = 0;

protected:
  ~IInfoBasePourEnvoiAssistance() = default;
};
