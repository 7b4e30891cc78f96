#include "gui/http/FicheConfigClientsHttp.h"

#include "gui/controles/ZvLabel.h"
#include "gui/controles/ZvRadioCheck.h"
#include "gui/controles/ZvStdCtrls.h"
#include "gui/controles/editions/ZvCustomEdit.h"
#include "gui/fenetres/UtilDisposition.h"
#include "gui/fenetres/ZvBoiteDeDialogue.h"
#include "gui/fenetres/ZvSkinPanel.h"
#include "gui/fenetres/orthographe/FicheEditCustomDicts.h"
#include "gui/fondation/AdaptationDPI.h"
#include "gui/listes/composant/ZvSkinListe.h"
#include "gui/securite/ListeTextes.h"

#include "http/url/Type_UrlDecomposee.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"
#include "vcl/controles/Screen.h"
#include "vcl/formes/I_MessageSimple.h"

#include <QGuiApplication>
#include <QTextDocumentFragment>

using enum TypeGenreConfigProxyClientsHttp;

namespace {

constexpr Integer HauteurLigne = 26;
constexpr Integer LargeurLibelle = 170;
constexpr Integer LargeurBouton = 30;
constexpr Integer LargeurBoutonTexte = 170;
constexpr Integer Marge = 3;

String TexteOuDefaut(const String& ATexte, const TChaineRessource& ADefaut) {
  return ATexte.isEmpty() ? ADefaut.Chaine() : ATexte;
}

String Liste(const QStringList& ATextes, const TChaineRessource& ADefaut) {
  return TexteOuDefaut(ATextes.join(u", "_s), ADefaut);
}

String LibelleAccesDirect() {
  return Format(FicheConfigClientsHttp_RS_DeuxPoints.Chaine(), {FicheConfigClientsHttp_RS_AccesDirect.Chaine()});
}

TZvButton* NouveauBouton(TWinControl* AParent, const String& ACaption, Integer ALargeur, TNotifyEvent AOnClick) {
  auto* const Bouton = new TZvButton(AParent);
  Bouton->SetParent(AParent);
  Bouton->SetCaption(ACaption);
  Bouton->SetAutoSize(false);
  Bouton->SetWidth(AdapterDPIEcran(ALargeur));
  Bouton->SetAlign(TAlign::alRight);
  Bouton->SetAlignWithMargins(true);
  Bouton->OnClick = std::move(AOnClick);
  return Bouton;
}

// A row: a label, a read-only edit, and a button when AOnClick is given.
TZvSkinPanel* Ligne(TComponent* AOwner, const String& ALibelle, TZvEdit*& AEdit, TZvButton** ABouton,
                    TNotifyEvent AOnClick) {
  auto* const Panel = new TZvSkinPanel(AOwner);
  Panel->SetHeight(AdapterDPIEcran(HauteurLigne));
  auto* const Libelle = new TZvLabel(Panel);
  Libelle->SetParent(Panel);
  Libelle->SetCaption(ALibelle);
  Libelle->SetAutoSize(false);
  Libelle->SetWidth(AdapterDPIEcran(LargeurLibelle));
  Libelle->SetAlign(TAlign::alLeft);
  Libelle->SetAlignWithMargins(true);
  if (ABouton) *ABouton = NouveauBouton(Panel, u"..."_s, LargeurBouton, std::move(AOnClick));
  AEdit = new TZvEdit(Panel);
  AEdit->SetParent(Panel);
  AEdit->SetAlign(TAlign::alClient);
  AEdit->SetAlignWithMargins(true);
  AEdit->SetReadOnly(true);
  return Panel;
}

TZvLabel* Titre(TComponent* AOwner, const String& ATexte) {
  auto* const Libelle = new TZvLabel(AOwner);
  Libelle->SetCaption(ATexte);
  TFontStyles Styles = Libelle->Font().GetStyle();
  Styles.Include(TFontStyle::fsBold);
  Libelle->Font().SetStyle(Styles);
  return Libelle;
}

// A list of rows with "Fermer", and a second button when ABouton is not empty: true when it was pressed.
bool MontrerLignes(const String& ATitre, const QList<std::pair<String, Integer>>& AColonnes,
                   const QList<QStringList>& ALignes, const String& ABouton, Integer* ALigneChoisie) {
  const TPossede<TZvSkinForm> Fiche(new TZvSkinForm(nullptr, ATitre));
  Fiche->SetPosition(TPosition::poMainFormCenter);
  auto* const Liste = new TZvSkinListe(Fiche.Get());
  Liste->SetHeight(AdapterDPIEcran(240));
  auto* const Boutons = new TZvSkinPanel(Fiche.Get());
  Boutons->SetHeight(AdapterDPIEcran(28));
  EmpilerEnHaut({Liste, Boutons}, Fiche.Get(), AdapterDPIEcran(Marge));
  TListeTextes Lignes(*Liste, AColonnes);
  Lignes.SetLignes(ALignes, ALigneChoisie && !ALignes.isEmpty() ? 0 : -1);
  TZvButton* const Fermer = NouveauBouton(Boutons, BoiteDialogue_RS_Fermer, 90, {});
  Fermer->SetModalResult(mrCancel);
  Fermer->SetCancel(true);
  if (!ABouton.isEmpty()) NouveauBouton(Boutons, ABouton, LargeurBoutonTexte, {})->SetModalResult(mrOk);
  Integer Largeur = 0;
  for (const auto& Colonne : AColonnes)
    Largeur += Colonne.second;
  AjusterFicheAuContenu(*Fiche, AdapterDPIEcran(Largeur + 40));
  const bool Choisi = Fiche->ShowModal() == mrOk;
  if (ALigneChoisie) *ALigneChoisie = Choisi ? Lignes.GetLigneSelectionnee() : -1;
  return Choisi;
}

String LibelleEtat(TypeEtatTestConfigClientsHttp AEtat) { return GetLibellesEtatsTest().value(Integer(AEtat)); }

}  // namespace

class TFicheConfigClientsHttp::TAbonne final
    : public TImplemente<TObjetInterfacable, IAbonneChangementConfigClientsHttp> {
  NORVIK_CLASSE(TAbonne, TObjetInterfacable);

public:
  explicit TAbonne(TFicheConfigClientsHttp& AFiche) : TImplemente(true), FFiche(AFiche) {}
  void SurChangementConfig() override { FFiche.Afficher(); }

private:
  TFicheConfigClientsHttp& FFiche;
};

String TexteProposition(const TypePropositionModifConfigClientsHttp& AProposition) {
  const auto Gras = [](const TChaineRessource& ATexte) {
    return u"<b>"_s + ATexte.Chaine().toHtmlEscaped() + u"</b>"_s;
  };
  switch (AProposition.GenreConfigProxy) {
  case gcpConfigSysteme: return Gras(FicheConfigClientsHttp_RS_ConfigSysteme);
  case gcpConfigNorvik:
    return Gras(FicheConfigClientsHttp_RS_ConfigNorvik) + u"<br/><table><tr><td>"_s +
           FicheConfigClientsHttp_RS_PourHttp.Chaine().toHtmlEscaped() + u"</td><td>"_s +
           TexteOuDefaut(AProposition.ProxyHttpNorvik, FicheConfigClientsHttp_RS_PasDeProxy).toHtmlEscaped() +
           u"</td></tr><tr><td>"_s + FicheConfigClientsHttp_RS_PourHttps.Chaine().toHtmlEscaped() + u"</td><td>"_s +
           TexteOuDefaut(AProposition.ProxyHttpsNorvik, FicheConfigClientsHttp_RS_PasDeProxy).toHtmlEscaped() +
           u"</td></tr><tr><td>"_s + LibelleAccesDirect().toHtmlEscaped() + u"</td><td>"_s +
           Liste(AProposition.TabExceptionsProxiesNorvik, FicheConfigClientsHttp_RS_AucunServeur).toHtmlEscaped() +
           u"</td></tr></table>"_s;
  case gcpUrlConfig:
    return Gras(FicheConfigClientsHttp_RS_UrlConfig) + u"<br/>"_s + AProposition.UrlConfigProxies.toHtmlEscaped();
  case gcpWpad: return Gras(FicheConfigClientsHttp_RS_Wpad);
  }
  return {};
}

TFicheConfigClientsHttp::TFicheConfigClientsHttp(TComponent* AOwner, IConfigClientsHttp& AConfig, IAttente* AAttente)
    : TZvSkinForm(AOwner, FicheConfigClientsHttp_RS_Titre.Chaine()), FConfig(AConfig), FAttente(AAttente) {
  DemanderTexte = [](const String& ATitre, const String& AInvite, const String& ADefaut, String& ATexte) {
    return InputBox(ATitre, AInvite, ADefaut, ATexte);
  };
  AfficherResultats = [](const String& ATitre, const TypeTabResultatsTestsConfigClientsHttp& AResultats,
                         bool AProposerRecherche) {
    QList<QStringList> Lignes;
    for (const TypeResultatTestConfigClientsHttp& Resultat : AResultats)
      Lignes.append({Resultat.UrlTest, LibelleEtat(Resultat.Etat), Resultat.InfoCompl, Resultat.Proxy});
    return MontrerLignes(ATitre,
                         {{ResultatTest_RS_ColonneAdresse.Chaine(), 300},
                          {ResultatTest_RS_ColonneResultat.Chaine(), 90},
                          {ResultatTest_RS_ColonneDetail.Chaine(), 130},
                          {ResultatTest_RS_ColonneProxy.Chaine(), 200}},
                         Lignes, AProposerRecherche ? FicheConfigClientsHttp_RS_ChercherMeilleure.Chaine() : String(),
                         nullptr);
  };
  ChoisirProposition = [](const TypeTabPropositionsModifConfigClientsHttp& APropositions) {
    QList<QStringList> Lignes;
    for (const TypePropositionModifConfigClientsHttp& Proposition : APropositions)
      Lignes.append({QTextDocumentFragment::fromHtml(TexteProposition(Proposition)).toPlainText().simplified()});
    Integer Choix = -1;
    MontrerLignes(FicheConfigClientsHttp_RS_ModificationsSuggerees,
                  {{FicheConfigClientsHttp_RS_ColonneSuggestion.Chaine(), 560}}, Lignes,
                  BoiteDialogue_RS_Valider.Chaine(), &Choix);
    return Choix;
  };
  CreerControles();
  FConfig.VerifierChangementConfig(true);
  Afficher();
  FAbonne = IRef<IAbonneChangementConfigClientsHttp>(Creer<TAbonne>(*this));
  FConfig.AbonnerChangementConfig(FAbonne, false);
}

TFicheConfigClientsHttp::~TFicheConfigClientsHttp() { FConfig.DesabonnerChangementConfig(FAbonne); }

void TFicheConfigClientsHttp::CreerControles() {
  SetPosition(TPosition::poMainFormCenter);
  const auto Radio = [this](const TChaineRessource& ATexte, TypeGenreConfigProxyClientsHttp AGenre) {
    auto* const Bouton = new TZvRadioButton(this);
    Bouton->SetCaption(ATexte);
    Bouton->OnClick = [this, AGenre](TObject*) { ChoisirGenre(AGenre); };
    return Bouton;
  };
  FRadioSysteme = Radio(FicheConfigClientsHttp_RS_ConfigSysteme, gcpConfigSysteme);
  FRadioNorvik = Radio(FicheConfigClientsHttp_RS_ConfigNorvik, gcpConfigNorvik);
  FRadioUrlConfig = Radio(FicheConfigClientsHttp_RS_UrlConfig, gcpUrlConfig);
  FRadioWpad = Radio(FicheConfigClientsHttp_RS_Wpad, gcpWpad);
  FListeAuthentifiants = new TZvSkinListe(this);
  FListeAuthentifiants->SetHeight(AdapterDPIEcran(4 * 22 + 26));
  FLibelleAucunAuthentifiant = new TZvLabel(this);
  FLibelleAucunAuthentifiant->SetCaption(FicheConfigClientsHttp_RS_AucunAuthentifiant);
  auto* const PanelOublier = new TZvSkinPanel(this);
  PanelOublier->SetHeight(AdapterDPIEcran(HauteurLigne));
  FBoutonOublier = NouveauBouton(PanelOublier, FicheConfigClientsHttp_RS_Oublier, LargeurBoutonTexte,
                                 [this](TObject*) { OublierAuthentifiants(); });
  FCaseAnciennesVersionsTLS = new TZvCheckBox(this);
  FCaseAnciennesVersionsTLS->SetCaption(FicheConfigClientsHttp_RS_AnciennesVersionsTLS);
  FCaseAnciennesVersionsTLS->OnClick = [this](TObject*) {
    if (!FAffichageEnCours) FConfig.SetAnciennesVersionsTLS(FCaseAnciennesVersionsTLS->GetChecked());
  };
  auto* const PanelBoutons = new TZvSkinPanel(this);
  PanelBoutons->SetHeight(AdapterDPIEcran(28));
  TZvButton* const Fermer = NouveauBouton(PanelBoutons, BoiteDialogue_RS_Fermer, 90, {});
  Fermer->SetModalResult(mrOk);
  Fermer->SetCancel(true);
  FBoutonTester = NouveauBouton(PanelBoutons, FicheConfigClientsHttp_RS_Tester, LargeurBoutonTexte, [this](TObject*) {
    // Shift and Ctrl held together: straight to the search.
    const TShiftState Etat = EtatTouchesVcl(QGuiApplication::queryKeyboardModifiers());
    Tester(Etat == TShiftState{TShiftStateItem::ssShift, TShiftStateItem::ssCtrl});
  });
  EmpilerEnHaut(
      {Titre(this, FicheConfigClientsHttp_RS_ChoixProxy), FRadioSysteme,
       Ligne(this, FicheConfigClientsHttp_RS_PourHttp, FEditProxyHttpSysteme, nullptr, {}),
       Ligne(this, FicheConfigClientsHttp_RS_PourHttps, FEditProxyHttpsSysteme, nullptr, {}),
       Ligne(this, LibelleAccesDirect(), FEditExceptionsSysteme, nullptr, {}), FRadioNorvik,
       Ligne(this, FicheConfigClientsHttp_RS_PourHttp, FEditProxyHttpNorvik, &FBoutonProxyHttp,
             [this](TObject*) { ChoisirProxy(false); }),
       Ligne(this, FicheConfigClientsHttp_RS_PourHttps, FEditProxyHttpsNorvik, &FBoutonProxyHttps,
             [this](TObject*) { ChoisirProxy(true); }),
       Ligne(this, LibelleAccesDirect(), FEditExceptionsNorvik, &FBoutonExceptions,
             [this](TObject*) { ChoisirExceptions(); }),
       FRadioUrlConfig,
       Ligne(this, String(), FEditUrlConfig, &FBoutonUrlConfig, [this](TObject*) { ChoisirUrlConfig(); }), FRadioWpad,
       Titre(this, FicheConfigClientsHttp_RS_Authentification), FLibelleAucunAuthentifiant, FListeAuthentifiants,
       PanelOublier, Titre(this, FicheConfigClientsHttp_RS_SecuriteHttps), FCaseAnciennesVersionsTLS, PanelBoutons},
      this, AdapterDPIEcran(Marge));
  FAuthentifiants = std::make_unique<TListeTextes>(
      *FListeAuthentifiants, QList<std::pair<String, Integer>>{{FicheConfigClientsHttp_RS_ColonneProxy.Chaine(), 400}});
  FEditProxyHttpNorvik->OnDblClick = [this](TObject*) { ChoisirProxy(false); };
  FEditProxyHttpsNorvik->OnDblClick = [this](TObject*) { ChoisirProxy(true); };
  FEditExceptionsNorvik->OnDblClick = [this](TObject*) { ChoisirExceptions(); };
  FEditUrlConfig->OnDblClick = [this](TObject*) { ChoisirUrlConfig(); };
  AjusterFicheAuContenu(*this, AdapterDPIEcran(560));
}

TZvRadioButton* TFicheConfigClientsHttp::GetRadio(TypeGenreConfigProxyClientsHttp AGenre) const {
  switch (AGenre) {
  case gcpConfigSysteme: return FRadioSysteme;
  case gcpConfigNorvik: return FRadioNorvik;
  case gcpUrlConfig: return FRadioUrlConfig;
  case gcpWpad: return FRadioWpad;
  }
  return nullptr;
}

void TFicheConfigClientsHttp::Afficher() {
  FAffichageEnCours = true;
  const TALaSortie LFin([this] { FAffichageEnCours = false; });
  const TypeGenreConfigProxyClientsHttp Genre = FConfig.GetGenreConfigProxy();
  for (const auto Autre : {gcpConfigSysteme, gcpConfigNorvik, gcpUrlConfig, gcpWpad})
    GetRadio(Autre)->SetCheckedInterne(Autre == Genre);
  FEditProxyHttpSysteme->SetText(TexteOuDefaut(FConfig.GetProxyHttpSysteme(), FicheConfigClientsHttp_RS_PasDeProxy));
  FEditProxyHttpsSysteme->SetText(TexteOuDefaut(FConfig.GetProxyHttpsSysteme(), FicheConfigClientsHttp_RS_PasDeProxy));
  FEditExceptionsSysteme->SetText(
      Liste(FConfig.GetTabExceptionsProxiesSysteme(), FicheConfigClientsHttp_RS_AucunServeur));
  FEditProxyHttpNorvik->SetText(TexteOuDefaut(FConfig.GetProxyHttpNorvik(), FicheConfigClientsHttp_RS_PasDeProxy));
  FEditProxyHttpsNorvik->SetText(TexteOuDefaut(FConfig.GetProxyHttpsNorvik(), FicheConfigClientsHttp_RS_PasDeProxy));
  FEditExceptionsNorvik->SetText(
      Liste(FConfig.GetTabExceptionsProxiesNorvik(), FicheConfigClientsHttp_RS_AucunServeur));
  FEditUrlConfig->SetText(TexteOuDefaut(FConfig.GetUrlConfigProxies(), FicheConfigClientsHttp_RS_AdresseADefinir));
  for (TZvButton* const Bouton : {FBoutonProxyHttp, FBoutonProxyHttps, FBoutonExceptions})
    Bouton->SetEnabled(Genre == gcpConfigNorvik);
  FBoutonUrlConfig->SetEnabled(Genre == gcpUrlConfig);
  for (TZvEdit* const Edit : {FEditProxyHttpSysteme, FEditProxyHttpsSysteme, FEditExceptionsSysteme})
    Edit->SetEnabled(Genre == gcpConfigSysteme);
  for (TZvEdit* const Edit : {FEditProxyHttpNorvik, FEditProxyHttpsNorvik, FEditExceptionsNorvik})
    Edit->SetEnabled(Genre == gcpConfigNorvik);
  FEditUrlConfig->SetEnabled(Genre == gcpUrlConfig);
  FCaseAnciennesVersionsTLS->SetEnabled(!FConfig.GetUtiliserVersionsTLSDuSysteme());
  FCaseAnciennesVersionsTLS->SetChecked(FConfig.GetAnciennesVersionsTLS());
  QList<QStringList> Lignes;
  for (const String& Proxy : FConfig.GetTabProxiesAvecInfoAuth())
    Lignes.append({Proxy});
  FAuthentifiants->SetLignes(Lignes, Lignes.isEmpty() ? -1 : 0);
  FLibelleAucunAuthentifiant->SetVisible(Lignes.isEmpty());
  FBoutonOublier->SetEnabled(!Lignes.isEmpty());
}

void TFicheConfigClientsHttp::ChoisirGenre(TypeGenreConfigProxyClientsHttp AGenre) {
  if (FAffichageEnCours) return;
  FConfig.SetGenreConfigProxy(AGenre);
  Afficher();
}

bool TFicheConfigClientsHttp::Demander(const String& ATitre, const String& AInvite, const String& ADefaut,
                                       String& ATexte) {
  if (!DemanderTexte(ATitre, AInvite, ADefaut, ATexte)) return false;
  ATexte = ATexte.trimmed().left(LongueurMaxTexteConfigHttp);
  return true;
}

void TFicheConfigClientsHttp::ChoisirProxy(bool AHttps) {
  if (FConfig.GetGenreConfigProxy() != gcpConfigNorvik) return;
  String Proxy;
  if (!Demander(FicheConfigClientsHttp_RS_TitreProxies, FicheConfigClientsHttp_RS_InviteProxy,
                AHttps ? FConfig.GetProxyHttpsNorvik() : FConfig.GetProxyHttpNorvik(), Proxy))
    return;
  if (!Proxy.isEmpty() && !FConfig.GetTabProxiesConnus().contains(Proxy, Qt::CaseInsensitive))
    FConfig.AjouterProxyConnu(Proxy);
  if (AHttps)
    FConfig.SetProxyHttpsNorvik(Proxy);
  else
    FConfig.SetProxyHttpNorvik(Proxy);
  Afficher();
}

void TFicheConfigClientsHttp::ChoisirExceptions() {
  if (FConfig.GetGenreConfigProxy() != gcpConfigNorvik) return;
  String Texte;
  if (!Demander(FicheConfigClientsHttp_RS_AccesDirect, FicheConfigClientsHttp_RS_InviteExceptions,
                FConfig.GetTabExceptionsProxiesNorvik().join(u", "_s), Texte))
    return;
  QStringList Exceptions;
  for (const String& Exception : Texte.split(u',', Qt::SkipEmptyParts))
    if (!Exception.trimmed().isEmpty()) Exceptions.append(Exception.trimmed());
  for (const String& Exception : Exceptions)
    if (!FConfig.GetTabExceptionsProxiesConnues().contains(Exception, Qt::CaseInsensitive))
      FConfig.AjouterExceptionProxiesConnue(Exception);
  FConfig.SetTabExceptionsProxiesNorvik(Exceptions);
  Afficher();
}

void TFicheConfigClientsHttp::ChoisirUrlConfig() {
  if (FConfig.GetGenreConfigProxy() != gcpUrlConfig) return;
  String Url;
  if (!Demander(FicheConfigClientsHttp_RS_TitreUrlConfig, FicheConfigClientsHttp_RS_InviteUrl,
                FConfig.GetUrlConfigProxies(), Url) ||
      Url.isEmpty())
    return;
  TypeUrlDecomposee Decomposee;
  if (!Decomposee.TrySetUrlComplete(Url)) {
    AfficherErreur(Format(FicheConfigClientsHttp_RS_AdresseMalFormee.Chaine(), {Url}),
                   FicheConfigClientsHttp_RS_TitreUrlConfig);
    return;
  }
  if (!FConfig.GetTabUrlConfigProxiesConnues().contains(Url, Qt::CaseInsensitive))
    FConfig.AjouterUrlConfigProxiesConnue(Url);
  FConfig.SetUrlConfigProxies(Url);
  Afficher();
}

void TFicheConfigClientsHttp::OublierAuthentifiants() {
  const Integer Ligne = FAuthentifiants->GetLigneSelectionnee();
  if (Ligne < 0) return;
  FConfig.SupprimerInfoAuthDeProxies({FAuthentifiants->GetLignes().at(Ligne).first()});
  Afficher();
}

TypeTabResultatsTestsConfigClientsHttp TFicheConfigClientsHttp::TesterSousSablier() {
  Screen().SetCursor(crHourGlass);
  const TALaSortie LCurseur([] { Screen().SetCursor(crDefault); });
  return FConfig.TesterConfig(FAttente);
}

void TFicheConfigClientsHttp::Tester(bool ARechercherDeSuite) {
  if (!ARechercherDeSuite) {
    const TypeTabResultatsTestsConfigClientsHttp Resultats = TesterSousSablier();
    if (!AfficherResultats(FicheConfigClientsHttp_RS_TestConfigCourante, Resultats, AuMoinsUnEchec(Resultats))) return;
  }
  Rechercher();
}

void TFicheConfigClientsHttp::Rechercher() {
  TypeTabPropositionsModifConfigClientsHttp Propositions;
  {
    Screen().SetCursor(crHourGlass);
    const TALaSortie LCurseur([] { Screen().SetCursor(crDefault); });
    Propositions = FConfig.RechercherAutresConfigs(FAttente);
  }
  if (Propositions.isEmpty()) {
    AfficherInformation(FicheConfigClientsHttp_RS_AucuneMeilleure);
    return;
  }
  const Integer Choix = ChoisirProposition(Propositions);
  if (Choix >= 0 && Choix < Propositions.size()) FConfig.AppliquerPropositionModifConfig(Propositions[Choix]);
  Afficher();
}
