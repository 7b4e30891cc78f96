#pragma once
// The application's interlocutors published by role, so that any part of the program finds "the"
// interlocutor carrying a role, or the image of a remote one that carries it; and the subscribers told of
// client disconnections and of a connection being re-established.

#include "communication/interfaces/I_Interlocuteur.h"

#include <optional>

inline constexpr TChaineRessource RS_RolePartage{
    u"Deux interlocuteurs partageant le même rôle ne peuvent pas être publiés simultanément.", u"RS_RolePartage"};
inline constexpr TChaineRessource RS_InterlocuteurNonTrouve{u"Interlocuteur non trouvé.", u"RS_InterlocuteurNonTrouve"};

struct IGestionnaireInterlocuteurs : IInterface {
  static constexpr TGUID IID = TGUID::De("{D61B3A07-4E92-4C85-A3F0-8B27E5C914D6}");

  // Refuses an interlocutor sharing a role bit with one already published.
  virtual void Publier(const IRef<IInterlocuteur>& AInterlocuteur) = 0;
  // The first published interlocutor having one of ARoles; nil when none.
  virtual IRef<IInterlocuteur> GetInterlocuteurPublie(Cardinal ARoles) = 0;
  // Unpublishes and closes every one, in publication order.
  virtual void RetirerTout() = 0;
  // Unpublishes AInterlocuteur, left open, when it is published.
  virtual void Retirer(const IRef<IInterlocuteur>& AInterlocuteur) = 0;

protected:
  ~IGestionnaireInterlocuteurs() = default;
};

class TGestionnaireInterlocuteurs final : public TImplemente<TObjetInterfacable, IGestionnaireInterlocuteurs> {
  NORVIK_CLASSE(TGestionnaireInterlocuteurs, TObjetInterfacable);

  TGestionnaireInterlocuteurs() : TImplemente(true) {}

  void Publier(const IRef<IInterlocuteur>& AInterlocuteur) override;
  IRef<IInterlocuteur> GetInterlocuteurPublie(Cardinal ARoles) override;
  void RetirerTout() override;
  void Retirer(const IRef<IInterlocuteur>& AInterlocuteur) override;

protected:
  ~TGestionnaireInterlocuteurs() override;

private:
  QList<IRef<IInterlocuteur>> FPublies;
};

// Nil when no manager is registered in the extensions.
IRef<IInterlocuteur> GetInterlocuteurPublieDeRole(Cardinal ARoles);
// The interlocutor published for ARoles; otherwise, among the local interlocutors of the one published for
// ARolesIntermediaire (its images and the others it reaches), the first carrying one of ARoles; or nil.
IRef<IInterlocuteur> GetInterlocuteurDeRole(Cardinal ARoles, Cardinal ARolesIntermediaire);
// RS_InterlocuteurNonTrouve instead of nil.
IRef<IInterlocuteur> GetInterlocuteurDeRoleOuErreur(Cardinal ARoles, Cardinal ARolesIntermediaire);

NORVIK_INTERFACE_INVOCABLE(IAbonneDeconnexions, "{116812E6-6801-4EFB-9877-9D00C3BC14E9}",
                           (void, SurSuppressionIdentifiantImageClient,
                            (const TGUID&, AIdInterlocuteur)  //
                            (IRef<IInterlocuteur>, AInterlocuteur)));

// What the subscribers learn of a connection being re-established.
struct IInfosRetablissementConnexion : IInterface {
  static constexpr TGUID IID = TGUID::De("{8F4C2D19-6A3E-4B70-9D15-E2C7A05B38F1}");

  // The interlocutor whose connection is being re-established.
  virtual IRef<IInterlocuteur> GetInterlocuteur() = 0;

protected:
  ~IInfosRetablissementConnexion() = default;
};

enum class TypeRaisonSortieModeRetablissementConnexion : Byte {
  RSMRC_Connecte,
  RSMRC_ReconnexionImpossible,
  RSMRC_AbandonUtilisateur
};
BOOST_DESCRIBE_ENUM(TypeRaisonSortieModeRetablissementConnexion, RSMRC_Connecte, RSMRC_ReconnexionImpossible,
                    RSMRC_AbandonUtilisateur)

NORVIK_INTERFACE_INVOCABLE(IAbonneGestionRetablissementConnexion_, "{6F08245F-C64A-4945-979A-0F06F4506120}",
                           (void, SurEntreeModeRetablissementConnexion,
                            (const IRef<IInfosRetablissementConnexion>&, AInfosRetablissementConnexion)  //
                            (Integer, ANbMaxSecondes))                                                   //
                           (void, SurSortieModeRetablissementConnexion,
                            (TypeRaisonSortieModeRetablissementConnexion, ARaison)  //
                            (const IRef<IInfosRetablissementConnexion>&, AInfosRetablissementConnexion)));

struct IAbonneGestionRetablissementConnexion : IAbonneGestionRetablissementConnexion_ {
  static constexpr TGUID IID = TGUID::De("{1D73D31A-D006-42E2-BE9F-C44265289EBD}");

  virtual void Desabonner() = 0;

protected:
  ~IAbonneGestionRetablissementConnexion() = default;
};

// Base of the subscribers to re-establishments: subscribed, at the end, to the invoker it is given.
class TAbonneGestionRetablissementConnexion
    : public TImplemente<TObjetInterfacable, IAbonneGestionRetablissementConnexion> {
  NORVIK_CLASSE(TAbonneGestionRetablissementConnexion, TObjetInterfacable);

  void AfterConstruction() override;
  void Desabonner() override;

protected:
  // AInvocateur may be nil: the object is then subscribed nowhere.
  explicit TAbonneGestionRetablissementConnexion(
      std::optional<TInvocateurMultiple<IAbonneGestionRetablissementConnexion_>> AInvocateur)
      : TImplemente(true), FInvocateur(std::move(AInvocateur)) {}
  ~TAbonneGestionRetablissementConnexion() override = default;
  // The invokable parent is this same interface.
  bool GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) override;

private:
  std::optional<TInvocateurMultiple<IAbonneGestionRetablissementConnexion_>> FInvocateur;
};

// The invocable interfaces of this unit. Called at start-up.
void DeclarerMetaInfosGestionnaireInterlocuteurs();
