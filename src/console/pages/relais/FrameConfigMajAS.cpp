#include "console/pages/relais/FrameConfigMajAS.h"

#include "console/pages/relais/DialoguesPages.h"

#include "gui/controles/ZvLabel.h"
#include "gui/controles/ZvRadioCheck.h"
#include "gui/controles/ZvStdCtrls.h"
#include "gui/fenetres/ZvPanelTitre.h"
#include "serveurs/relais/GestionServeurAdministreRelais.h"

namespace {

template <class T>
T* Placer(T* AControle, TWinControl* AParent) {
  AControle->SetParent(AParent);
  AControle->SetAlign(TAlign::alTop);
  return AControle;
}

String TexteVersion(const TypeVersion& AVersion) {
  return AVersion.Numeros.isEmpty() ? ConfigMajAS_RS_AucuneVersion.Chaine() : AVersion.VersChaine();
}

// "HH:MM" of a count of minutes after midnight.
String TexteHeure(Integer AMinutes) {
  return u"%1:%2"_s.arg(AMinutes / 60, 2, 10, QChar(u'0')).arg(AMinutes % 60, 2, 10, QChar(u'0'));
}

}  // namespace

TypeInformationsMajRelais LireInformationsMajRelais(TGestionServeurAdministreRelais& AEntite) {
  TypeInformationsMajRelais Informations;
  AEntite.GetService<IServiceASConfigMaj>()->GetInformations(TSortie<TypeParamClientSvcMaj>(Informations.Param),
                                                             TSortie<bool>(Informations.Connecte),
                                                             TSortie<TypeVersion>(Informations.MeilleureVersion));
  return Informations;
}

TFrameConfigMajAS::TFrameConfigMajAS(TComponent* AOwner, TGestionServeurAdministreRelais* AEntite,
                                     const TypeInformationsMajRelais& AInformations)
    : TComposantImplemente(AOwner),
      FEntite(AEntite),
      FParam(AInformations.Param),
      FConnecte(AInformations.Connecte),
      FMeilleureVersion(AInformations.MeilleureVersion) {
  CreerControles();
  Afficher();
  FEntite->AbonnerActualisation(this, false);
}

TFrameConfigMajAS::~TFrameConfigMajAS() { FEntite->DesabonnerActualisation(this, false); }

void TFrameConfigMajAS::CreerControles() {
  FPanelTitre = Placer(new TZvPanelTitre(this), this);
  FPanelTitre->SetCaption(ConfigMajAS_RS_Titre.Chaine());
  FLabelConnexion = Placer(new TZvLabel(this), this);
  FChkMajAutomatique = Placer(new TZvCheckBox(this), this);
  FChkMajAutomatique->SetCaption(ConfigMajAS_RS_MajAutomatique.Chaine());
  FChkMajAutomatique->OnClick = [this](TObject*) {
    ChangerOption(TypeOptionSvcMaj::osmMajAutomatique, FChkMajAutomatique->GetChecked());
  };
  FChkHeureFixe = Placer(new TZvCheckBox(this), this);
  FChkHeureFixe->OnClick = [this](TObject*) {
    ChangerOption(TypeOptionSvcMaj::osmMajHeureFixe, FChkHeureFixe->GetChecked());
  };
  FChkMajDemarrage = Placer(new TZvCheckBox(this), this);
  FChkMajDemarrage->SetCaption(ConfigMajAS_RS_MajDemarrage.Chaine());
  FChkMajDemarrage->OnClick = [this](TObject*) { ChangerMajDemarrage(FChkMajDemarrage->GetChecked()); };
  FLabelMeilleureVersion = Placer(new TZvLabel(this), this);
  FBtnRechercher = Placer(new TZvButton(this), this);
  FBtnRechercher->SetCaption(ConfigMajAS_RS_Rechercher.Chaine());
  FBtnRechercher->OnClick = [this](TObject*) { Rechercher(); };
  FLabelDerniereVersion = Placer(new TZvLabel(this), this);
}

IRef<IServiceASConfigMaj> TFrameConfigMajAS::Service() { return FEntite->GetService<IServiceASConfigMaj>(); }

void TFrameConfigMajAS::LireInformations() {
  const TypeInformationsMajRelais Informations = LireInformationsMajRelais(*FEntite);
  FParam = Informations.Param;
  FConnecte = Informations.Connecte;
  FMeilleureVersion = Informations.MeilleureVersion;
  Afficher();
}

void TFrameConfigMajAS::Afficher() {
  FLabelConnexion->SetCaption(FConnecte ? ConfigMajAS_RS_Connecte.Chaine() : ConfigMajAS_RS_NonConnecte.Chaine());
  const bool Automatique = FParam.OptionsMaj.Contient(TypeOptionSvcMaj::osmMajAutomatique);
  SetCheckedSansOnClick(FChkMajAutomatique, Automatique);
  SetCheckedSansOnClick(FChkHeureFixe, FParam.OptionsMaj.Contient(TypeOptionSvcMaj::osmMajHeureFixe));
  FChkHeureFixe->SetCaption(Format(ConfigMajAS_RS_HeureFixe_S, {TexteHeure(FParam.HeureMaj)}));
  FChkHeureFixe->SetEnabled(Automatique);
  SetCheckedSansOnClick(FChkMajDemarrage, FParam.MajDemarrage);
  FLabelMeilleureVersion->SetCaption(Format(ConfigMajAS_RS_MeilleureVersion_S, {TexteVersion(FMeilleureVersion)}));
  FBtnRechercher->SetEnabled(FConnecte);
}

void TFrameConfigMajAS::SetParam(const TypeParamClientSvcMaj& AParam) {
  Service()->SetParam(AParam);
  FParam = AParam;
}

void TFrameConfigMajAS::SetMeilleureVersion(const TypeVersion& AVersion) {
  Service()->SetMeilleureVersion(AVersion);
  FMeilleureVersion = AVersion;
}

TypeVersion TFrameConfigMajAS::ChercherDerniereVersion(bool AForcerInterrogation) {
  TypeVersion Version;
  Service()->ChercherDerniereVersionEx(AForcerInterrogation, TSortie<TypeVersion>(Version));
  return Version;
}

String TFrameConfigMajAS::GetJournal(const String& ACategories, Integer AIndiceJournal) {
  return Service()->GetJournal(ACategories, AIndiceJournal);
}

void TFrameConfigMajAS::ChangerOption(TypeOptionSvcMaj AOption, bool AValeur) {
  TypeParamClientSvcMaj Param = FParam;
  if (AValeur)
    Param.OptionsMaj.Include(AOption);
  else
    Param.OptionsMaj.Exclude(AOption);
  try {
    SetParam(Param);
  } catch (const Exception& E) {
    AfficherErreurPage(E.Message());
  }
  Afficher();
}

void TFrameConfigMajAS::ChangerMajDemarrage(bool AValeur) {
  TypeParamClientSvcMaj Param = FParam;
  Param.MajDemarrage = AValeur;
  try {
    SetParam(Param);
  } catch (const Exception& E) {
    AfficherErreurPage(E.Message());
  }
  Afficher();
}

void TFrameConfigMajAS::Rechercher() {
  try {
    FLabelDerniereVersion->SetCaption(
        Format(ConfigMajAS_RS_DerniereVersion_S, {TexteVersion(ChercherDerniereVersion(true))}));
  } catch (const Exception& E) {
    AfficherErreurPage(E.Message());
  }
}

TControl* TInstanciateurConfigMajAS::CreerFrame(TComponent* AOwner) {
  auto* const Relais = static_cast<TGestionServeurAdministreRelais*>(GetEntite());
  return new TFrameConfigMajAS(AOwner, Relais, LireInformationsMajRelais(*Relais));
}
