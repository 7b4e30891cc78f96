/*
 * Presents the machine's certificates as an ordinary store: reading goes to the public copies on
 * disk, adding goes through an import request of TAdminConfigHttp. The list is read again from the
 * folder at each call, so a search sees what an import has just added.
 */
#include "serveurs/confighttp/MagasinMachineParAide.h"

#include "securite/certificats/Certificat.h"
#include "securite/certificats/ExportPem.h"
#include "securite/chiffrement/HandlesAlgorithmes.h"

TMagasinMachineParAide::TMagasinMachineParAide(TAdminConfigHttp& AAdmin) : TImplemente(true), FAdmin(AAdmin) {}

String TMagasinMachineParAide::GetHandle() { return FAdmin.Stock().Dossier() + u"/magasin"_s; }

QList<IRef<ICertificat>> TMagasinMachineParAide::GetCertificats() { return FAdmin.Stock().CertificatsPublics(); }

IRef<ICertificat> TMagasinMachineParAide::Ajouter(ICertificat& ACertificat, const String&) {
  // The certificate comes first, then its key if it has one. The PEM text is made here without a
  // password, hence the empty one given to the import.
  TBytes Pem = CertificatEnPem(ACertificat);
  if (ACertificat.PossedeClePrivee()) Pem += ClePriveeEnPem(ACertificat);
  FAdmin.ImporterCertificats(Pem, {});
  // Read back from the public copies, so the object returned is not ACertificat; null if no copy
  // has its thumbprint.
  return ChercherParEmpreinte(ACertificat.GetEmpreinte(PH_SHA1));
}

void TMagasinMachineParAide::Supprimer(ICertificat&) { throw ENotSupportedException(u"Supprimer"_s); }

IRef<ICertificat> TMagasinMachineParAide::ChercherParEmpreinte(const TBytes& AEmpreinte) {
  for (const IRef<ICertificat>& Certificat : GetCertificats())
    if (Certificat->GetEmpreinte(PH_SHA1) == AEmpreinte) return Certificat;
  return {};
}

IRef<ICertificat> TMagasinMachineParAide::ChercherParSujet(const String& ATexte) {
  // The first match in the order of file names is returned; an empty text matches the first
  // certificate.
  for (const IRef<ICertificat>& Certificat : GetCertificats())
    if (Certificat->GetNomSujet(TypeChaineNom::SimpleName).contains(ATexte, Qt::CaseInsensitive)) return Certificat;
  return {};
}

IRef<ICertificat> TMagasinMachineParAide::ChercherParEmetteurEtNumeroSerie(const String& AEmetteur,
                                                                           const TBytes& ANumeroSerie) {
  for (const IRef<ICertificat>& Certificat : GetCertificats())
    if (Certificat->CorrespondAEmetteurEtNumeroSerie(AEmetteur, ANumeroSerie)) return Certificat;
  return {};
}
