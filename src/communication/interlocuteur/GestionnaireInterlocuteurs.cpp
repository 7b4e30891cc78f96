/*
 * Keeps the list of published interlocutors and searches it by role bits. The free functions reach
 * the manager through the extensions singleton, and can go on from a published intermediary to the
 * local interlocutors it reaches. The subscriber base joins its invoker once constructed and
 * leaves it through Desabonner.
 */
#include "communication/interlocuteur/GestionnaireInterlocuteurs.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"

TGestionnaireInterlocuteurs::~TGestionnaireInterlocuteurs() { RetirerTout(); }

void TGestionnaireInterlocuteurs::Publier(const IRef<IInterlocuteur>& AInterlocuteur) {
  const Cardinal Roles = AInterlocuteur->GetRoles();
  // One common bit is enough to refuse: with 0x3 published, 0x6 is refused because both hold 0x2,
  // while 0x4 passes. The test precedes the append, so a refusal leaves the list unchanged.
  for (const IRef<IInterlocuteur>& Publie : FPublies)
    if (Publie->GetRoles() & Roles) throw Exception(RS_RolePartage);
  FPublies.append(AInterlocuteur);
}

IRef<IInterlocuteur> TGestionnaireInterlocuteurs::GetInterlocuteurPublie(Cardinal ARoles) {
  for (const IRef<IInterlocuteur>& Publie : FPublies)
    if (Publie->GetRoles() & ARoles) return Publie;
  return nullptr;
}

void TGestionnaireInterlocuteurs::RetirerTout() {
  // The member list is emptied before the first Fermer, so a call coming back during the closing
  // finds nothing published; the local list holds the references until the loop ends.
  const QList<IRef<IInterlocuteur>> Publies = std::exchange(FPublies, {});
  for (const IRef<IInterlocuteur>& Publie : Publies)
    Publie->Fermer();
}

void TGestionnaireInterlocuteurs::Retirer(const IRef<IInterlocuteur>& AInterlocuteur) {
  FPublies.removeAll(AInterlocuteur);
}

IRef<IInterlocuteur> GetInterlocuteurPublieDeRole(Cardinal ARoles) {
  const auto Gestionnaire = TSingletonDictionnaireExtensions::Get<IGestionnaireInterlocuteurs>(true);
  return Gestionnaire ? Gestionnaire->GetInterlocuteurPublie(ARoles) : nullptr;
}

IRef<IInterlocuteur> GetInterlocuteurDeRole(Cardinal ARoles, Cardinal ARolesIntermediaire) {
  if (IRef<IInterlocuteur> Publie = GetInterlocuteurPublieDeRole(ARoles)) return Publie;
  const IRef<IInterlocuteur> Intermediaire = GetInterlocuteurPublieDeRole(ARolesIntermediaire);
  if (!Intermediaire) return nullptr;
  // Reached only when no published interlocutor carries the role, so a published one wins over an
  // image.
  for (const IRef<IInterlocuteur>& Local : Intermediaire->GetInterlocuteursLocaux())
    if (Local->GetRoles() & ARoles) return Local;
  return nullptr;
}

IRef<IInterlocuteur> GetInterlocuteurDeRoleOuErreur(Cardinal ARoles, Cardinal ARolesIntermediaire) {
  IRef<IInterlocuteur> Interlocuteur = GetInterlocuteurDeRole(ARoles, ARolesIntermediaire);
  if (!Interlocuteur) throw Exception(RS_InterlocuteurNonTrouve);
  return Interlocuteur;
}

void TAbonneGestionRetablissementConnexion::AfterConstruction() {
  // Subscribing takes a reference: the count must not fall back to 0 before construction ends.
  if (FInvocateur) FInvocateur->Abonner(IRef<IAbonneGestionRetablissementConnexion_>(this), false);
  TImplemente::AfterConstruction();
}

void TAbonneGestionRetablissementConnexion::Desabonner() {
  if (FInvocateur) FInvocateur->Desabonner(IRef<IAbonneGestionRetablissementConnexion_>(this));
}

bool TAbonneGestionRetablissementConnexion::GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) {
  // The class lists only the derived interface, so the IID of its invokable parent is answered
  // here, with a reference counted for the caller.
  if (AIID != IAbonneGestionRetablissementConnexion_::IID) return TImplemente::GetInterfaceVirtuel(AIID, AObjet);
  *AObjet = static_cast<IAbonneGestionRetablissementConnexion_*>(this);
  _AddRef();
  return true;
}

void DeclarerMetaInfosGestionnaireInterlocuteurs() {
  DeclarerServiceInvocable<IAbonneDeconnexions>();
  DeclarerServiceInvocable<IAbonneGestionRetablissementConnexion_>();
}
