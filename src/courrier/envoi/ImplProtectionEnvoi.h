#pragma once
// The send protection: a run whose sender account has an address in one of the maker's own mail domains
// may reach only recipients of those domains; the others stop the run, or are submitted to a subclass's
// decision. Domains compare on the address's domain, ignoring case: a display name never lets a recipient
// pass, nor does a longer domain that merely starts with the maker's.

#include "courrier/envoi/I_InstanciateurProtectionEnvoi.h"
#include "noyau/modele/ObjetInterfacable.h"

class TProtectionEnvoi : public TImplemente<TObjetInterfacable, IProtectionEnvoi> {
  NORVIK_CLASSE(TProtectionEnvoi, TObjetInterfacable);

  // Freed with its last reference. ARefuserHorsDomaines: any recipient outside the domains refuses the
  // run; otherwise those recipients go to ConfirmerEnvoiHorsDomaines.
  explicit TProtectionEnvoi(bool ARefuserHorsDomaines);

  // Every recipient of every kind, blind copies included. True without mails.
  bool Autoriser() override;
  void SetCourriers(const TListeCourriersHtml* ACourriers) override { FCourriers = ACourriers; }

  // The address's domain is one of the maker's.
  static bool EstAdresseDomainesNorvik(const String& AAdresse);

protected:
  ~TProtectionEnvoi() override = default;

  // AAdresses: the outside recipients in their header text form, sorted, each once. True here.
  virtual bool ConfirmerEnvoiHorsDomaines(const QStringList& AAdresses);

private:
  const TListeCourriersHtml* FCourriers = nullptr;
  const bool FRefuserHorsDomaines;
};

class TInstanciateurProtectionEnvoi : public TImplemente<TObjetInterfacable, IInstanciateurProtectionEnvoi> {
  NORVIK_CLASSE(TInstanciateurProtectionEnvoi, TObjetInterfacable);

  // Freed with its last reference.
  TInstanciateurProtectionEnvoi() : TImplemente(true) {}

  // CreerProtection when the sender account's address is in the maker's domains, else nil.
  IRef<IProtectionEnvoi> CreerProtectionEnvoi(const TypeParametresSmtp& AParametres) override;

protected:
  ~TInstanciateurProtectionEnvoi() override = default;

  // A refusing protection here.
  virtual IRef<IProtectionEnvoi> CreerProtection();
};
