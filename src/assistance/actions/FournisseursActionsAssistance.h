#pragma once
// The two assistance providers of the console: an administered server of the product family (knowledge
// base, forum, mail to support, update download, customer account and the product's assistance information),
// and the remote-server list entry (knowledge base only). The factory that the banners use is registered by
// Declarer. Main thread only.

#include "assistance/actions/ActionsAssistanceServeur.h"
#include "console/bandeau/I_FabriqueFournisseursAssistance.h"
#include "noyau/modele/ObjetInterfacable.h"

// The installation's customer number, as the support-mail wizard keeps it for this product, country and
// version; empty when none is known.
String NumeroClientInstallation(IInformationApplication& AInformationApplication);

// The PROFIL of the assistance-information request: "ADMIN" for a server administrator, else "PERS".
String ProfilSessionCourante(IAccesseurLectureSessionCourante* AAccesseur);

class TFournisseurActionsAssistanceAdminServeurOrx
    : public TImplemente<TObjetInterfacable, IFournisseurActionsAssistance> {
  NORVIK_CLASSE(TFournisseurActionsAssistanceAdminServeurOrx, TObjetInterfacable);

  // The services come from the extension registry; ALanceur runs the support-mail wizard (none: no mail).
  TFournisseurActionsAssistanceAdminServeurOrx(TEntiteAdministrable* AEntite, const String& ANomImage,
                                               TLanceurAssistantCourrierAssistance ALanceur);

  String GetNomImage() override { return FNomImage; }
  TypeActionsAssistance<TActionQuestion> GetQuestions() override { return {}; }
  TypeActionsAssistance<TActionReponse> GetReponses() override;
  TypeActionsAssistance<TActionService> GetServices() override;
  TypeActionsAssistance<TActionFooter> GetFooters() override { return {}; }
  // After a failure of the service, the Internet connection is checked with the user.
  TypeErreurAccesAssistance GetInfosAssistance(std::vector<TypeInfoImportante>& AInfos, String& AMessage) override;
  TPossede<TActionService> GetActionAccesEspaceClient() override;

  const TypeDonneesActionAssistanceCP& GetDonneesCP() const { return FDonneesCP; }

protected:
  ~TFournisseurActionsAssistanceAdminServeurOrx() override = default;

private:
  const String FNomImage;
  TypeDonneesActionAssistanceCP FDonneesCP;
  TypeDonneesActionAssistanceAdminServeur FDonneesAS;
  const TLanceurAssistantCourrierAssistance FLanceur;
};

class TFournisseurActionsAssistanceListeServeursADistance final
    : public TImplemente<TObjetInterfacable, IFournisseurActionsAssistance> {
  NORVIK_CLASSE(TFournisseurActionsAssistanceListeServeursADistance, TObjetInterfacable);

  TFournisseurActionsAssistanceListeServeursADistance(TEntiteAdministrable* AEntite, const String& ANomImage);

  String GetNomImage() override { return FNomImage; }
  TypeActionsAssistance<TActionQuestion> GetQuestions() override { return {}; }
  TypeActionsAssistance<TActionReponse> GetReponses() override;
  TypeActionsAssistance<TActionService> GetServices() override { return {}; }
  TypeActionsAssistance<TActionFooter> GetFooters() override { return {}; }
  // No request: the service is taken as unavailable.
  TypeErreurAccesAssistance GetInfosAssistance(std::vector<TypeInfoImportante>& AInfos, String& AMessage) override;
  TPossede<TActionService> GetActionAccesEspaceClient() override { return nullptr; }

protected:
  ~TFournisseurActionsAssistanceListeServeursADistance() override = default;

private:
  const String FNomImage;
  TypeDonneesActionAssistanceCP FDonneesCP;
};

class TFabriqueFournisseursAssistance final : public TImplemente<TObjetInterfacable, IFabriqueFournisseursAssistance> {
  NORVIK_CLASSE(TFabriqueFournisseursAssistance, TObjetInterfacable);

  explicit TFabriqueFournisseursAssistance(TLanceurAssistantCourrierAssistance ALanceur)
      : TImplemente(true), FLanceur(std::move(ALanceur)) {}

  IRef<IFournisseurActionsAssistance> CreerFournisseurServeur(TEntiteAdministrable* AEntite,
                                                              const String& ANomImage) override;
  IRef<IFournisseurActionsAssistance> CreerFournisseurListeServeurs(TEntiteAdministrable* AEntite,
                                                                    const String& ANomImage) override;

  // Registered in the extension registry, in place of any other.
  static void Declarer(TLanceurAssistantCourrierAssistance ALanceur);
  static void Retirer();

protected:
  ~TFabriqueFournisseursAssistance() override = default;

private:
  const TLanceurAssistantCourrierAssistance FLanceur;
};
