#pragma once
// The update client of a console that administers servers: besides offering their version, it launches an
// installed version that can connect to them, or installs one beside the running one. It launches only an
// executable of the installation tree (InstallationSvcMaj.h), whatever the service answers.

#include "gui/misesajour/ClientSvcMajGraphique.h"

inline constexpr TChaineRessource ClientSvcMajGraphiqueSecondaire_RS_CompatibleInstallee{
    u"La version compatible étant déjà installée, elle va être lancée.",
    u"ClientSvcMajGraphiqueSecondaire_RS_CompatibleInstallee"};
inline constexpr TChaineRessource ClientSvcMajGraphiqueSecondaire_RS_InstallerCompatible_S{
    u"Voulez-vous installer la version compatible %s ?", u"ClientSvcMajGraphiqueSecondaire_RS_InstallerCompatible_S"};

class TClientSvcMajGraphiqueSecondaire final : public TClientSvcMajGraphique {
  NORVIK_CLASSE(TClientSvcMajGraphiqueSecondaire, TClientSvcMajGraphique);

  using TClientSvcMajGraphique::TClientSvcMajGraphique;

  // True when the compatible version was launched and the application asked to terminate. Every exception
  // leaves, the silent abort of the low-level client's checks included.
  bool InstallerVersionCompatible(const TypeVersion& AVersion) override;

protected:
  ~TClientSvcMajGraphiqueSecondaire() override = default;
  bool EstSecondaire() const override { return true; }

private:
  // Checks the executable, launches it from its folder and asks the application to terminate.
  static void Lancer(const String& AExecutable);
};
