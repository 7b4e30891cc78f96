/*
 * Hands out the parts of a run of mails by passing the SMTP settings on to factories; no built
 * object is kept here. Sending methods come from constructors registered through
 * AjouterConstructeur, so registration has to precede the first request. The converter and the
 * protection come from the two instantiators given at construction.
 */
#include "courrier/envoi/ImplGestionnaireMethodeEnvoiEMail.h"

TGestionnaireMethodeEnvoiEMail::TGestionnaireMethodeEnvoiEMail(
    const IRef<IInstanciateurConvertisseurEMail>& AInstanciateurConvertisseur,
    const IRef<IInstanciateurProtectionEnvoi>& AInstanciateurProtection)
    : TImplemente(true),
      FInstanciateurConvertisseur(AInstanciateurConvertisseur),
      FInstanciateurProtection(AInstanciateurProtection) {}

IRef<IMethodeEnvoiEMail> TGestionnaireMethodeEnvoiEMail::GetMethodeEnvoiEMail(const TypeParametresSmtp& AParametres) {
  // The first constructor that accepts the settings wins, so registration order sets the priority
  // between overlapping ones.
  for (const IRef<IConstructeurMethodeEnvoiEMail>& Constructeur : FConstructeurs)
    if (Constructeur->PeutConstruire(AParametres)) return Constructeur->Construire(AParametres);
  // TypeParametresEmail treats a nil method as incomplete settings.
  return nullptr;
}

IRef<IConvertisseurEMail> TGestionnaireMethodeEnvoiEMail::GetConvertisseurEMail(const TypeParametresSmtp& AParametres) {
  return FInstanciateurConvertisseur->CreerConvertisseur(AParametres);
}

IRef<IProtectionEnvoi> TGestionnaireMethodeEnvoiEMail::GetProtectionEnvoi(const TypeParametresSmtp& AParametres) {
  // Nil also comes back from an instantiator that finds the sender's account outside the protected
  // domains, so callers handle one case for both.
  if (!FInstanciateurProtection) return nullptr;
  return FInstanciateurProtection->CreerProtectionEnvoi(AParametres);
}

void TGestionnaireMethodeEnvoiEMail::AjouterConstructeur(const IRef<IConstructeurMethodeEnvoiEMail>& AConstructeur) {
  FConstructeurs.push_back(AConstructeur);
}
