#pragma once
// The machine's certificate store "MY" as the console may use it without root's rights: it lists the public
// copies that the helper keeps (StockConfigHttp.h), and a certificate added to it is handed to the helper,
// with its private key, as PEM on the helper's standard input. The import and choice dialogs work on it as
// on any store. Removal is not offered. Main thread.

#include "noyau/modele/ObjetInterfacable.h"
#include "securite/certificats/MagasinCertificats.h"
#include "serveurs/confighttp/AdminConfigHttp.h"

class TMagasinMachineParAide final : public TImplemente<TObjetInterfacable, IMagasinCertificats> {
  NORVIK_CLASSE(TMagasinMachineParAide, TObjetInterfacable);

  // AAdmin must outlive the store.
  explicit TMagasinMachineParAide(TAdminConfigHttp& AAdmin);

  String GetHandle() override;
  QList<IRef<ICertificat>> GetCertificats() override;
  // Raises AdminConfigHttp_RS_EchecImport when the helper refuses; returns the public copy.
  IRef<ICertificat> Ajouter(ICertificat& ACertificat, const String& ASddlClePrivee) override;
  // ENotSupportedException.
  void Supprimer(ICertificat& ACertificat) override;
  IRef<ICertificat> ChercherParEmpreinte(const TBytes& AEmpreinte) override;
  IRef<ICertificat> ChercherParSujet(const String& ATexte) override;
  IRef<ICertificat> ChercherParEmetteurEtNumeroSerie(const String& AEmetteur, const TBytes& ANumeroSerie) override;

private:
  TAdminConfigHttp& FAdmin;
};
