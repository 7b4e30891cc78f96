#pragma once
// Certificate stores ("MY", "ROOT", "CA" ...) of the current user or of the machine: one folder per store
// under the registry roots (certificats/<NOM>), one PKCS#12 file per certificate named after its SHA-1
// thumbprint, holding its private key and friendly name when it has them. PEM or DER files dropped into
// the folder are read too. Key files are created readable by their owner alone.

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"
#include "securite/certificats/Certificat.h"

#include <QList>

inline constexpr TChaineRessource MagasinCertificats_RS_AjoutImpossible{
    u"Échec de l'ajout d'un certificat dans un magasin de certificats [0x%0:.8x] : %1:s",
    u"MagasinCertificats_RS_AjoutImpossible"};
inline constexpr TChaineRessource MagasinCertificats_RS_SuppressionImpossible{
    u"Échec de la suppression d'un certificat d'un magasin de certificats [0x%0:.8x] : %1:s",
    u"MagasinCertificats_RS_SuppressionImpossible"};
inline constexpr TChaineRessource MagasinCertificats_RS_OuvertureImpossible{
    u"Impossible d'ouvrir le magasin de certificats \"%0:s\" [0x%1:.8x] : %2:s",
    u"MagasinCertificats_RS_OuvertureImpossible"};

struct IMagasinCertificats : IInterface {
  static constexpr TGUID IID = TGUID::De("{EFB255D9-8E5D-4655-94E5-687C46936CA1}");

  // The store's folder.
  virtual String GetHandle() = 0;
  // In the order of the file names; unreadable files are skipped.
  virtual QList<IRef<ICertificat>> GetCertificats() = 0;
  // Writes the certificate, replacing the one with the same thumbprint, and returns the stored copy; with
  // ASddlClePrivee not empty and a private key, applies those rights to the file.
  virtual IRef<ICertificat> Ajouter(ICertificat& ACertificat, const String& ASddlClePrivee) = 0;
  // The certificate gives up its context; its file is removed from this store.
  virtual void Supprimer(ICertificat& ACertificat) = 0;
  // By MD5 (16 bytes), SHA-1 (20) or SHA-256 (32) thumbprint; another length raises "La valeur de
  // hachage n'a pas la taille attendue". Nil when absent.
  virtual IRef<ICertificat> ChercherParEmpreinte(const TBytes& AEmpreinte) = 0;
  // The first certificate whose subject contains ATexte, whatever the case; nil when none.
  virtual IRef<ICertificat> ChercherParSujet(const String& ATexte) = 0;
  // The first certificate of that issuer and serial, the issuer's text read in its order, then reversed.
  virtual IRef<ICertificat> ChercherParEmetteurEtNumeroSerie(const String& AEmetteur, const TBytes& ANumeroSerie) = 0;

protected:
  ~IMagasinCertificats() = default;
};

// Opens the store, creating its folder when missing; a failure raises
// MagasinCertificats_RS_OuvertureImpossible.
IRef<IMagasinCertificats> OuvrirMagasinSysteme(const String& ANom, bool AMachineLocale);
