/*
 * Shows the HTTP client configuration and lets the user change, test and repair it. The controls
 * hold no settings of their own: a handler writes to FConfig, then Afficher reads everything back,
 * and a subscription calls Afficher for changes made elsewhere. FAffichageEnCours marks that
 * refresh, so that handlers do not take it for the user's clicks. The three Choisir methods for
 * proxies, exceptions and addresses share ChoisirDansListe, while Tester leads to Rechercher,
 * which applies a better configuration. Dialogs and the file opener go through replaceable
 * function members, set before anything can call them.
 */
#include "graphisme/fondation/TouchesDiagnostic.h"
#include "gui/http/FicheConfigClientsHttp.h"

#include "gui/http/ContenuSelecProposition.h"
#include "gui/http/ContenuSelecResultat.h"
#include "gui/http/InfoColProxyAvecAuth.h"

#include "controles/controles/ZvBoutonElevation.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvBoiteDeDialogue.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "listes/listes/composant/SaisieTexteDansListe.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/selection/ZvSelec.h"

#include "noyau/systeme/ProcessusExterne.h"
#include "securite/droits/Administrateur.h"
#include "serveurs/servicesnt/DemandesServiceWindows.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"
#include "vcl/controles/Screen.h"
#include "application/I_MessageSimple.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using enum TypeGenreConfigProxyClientsHttp;

namespace {

constexpr Integer HauteurLigne = 26;
constexpr Integer LargeurLibelle = 170;
constexpr Integer LargeurBouton = 30;
constexpr Integer LargeurBoutonTexte = 170;
constexpr Integer Marge = 3;

// Gives an empty setting words of its own, so that a row never looks unfilled; the words are for
// display and are not stored.
String TexteOuDefaut(const String& ATexte, const TChaineRessource& ADefaut) {
  return ATexte.isEmpty() ? ADefaut.Chaine() : ATexte;
}

String Liste(const QStringList& ATextes, const TChaineRessource& ADefaut) {
  return TexteOuDefaut(ATextes.join(u", "_s), ADefaut);
}

String LibelleAccesDirect() {
  return Format(FicheConfigClientsHttp_RS_DeuxPoints.Chaine(), {FicheConfigClientsHttp_RS_AccesDirect.Chaine()});
}

// A row: a label, a read-only edit, and a button when AOnClick is given.
TZvSkinPanel* Ligne(TComponent* AOwner, const String& ALibelle, TZvEdit*& AEdit, TZvButton** ABouton,
                    TNotifyEvent AOnClick) {
  auto* const Panel = new TZvSkinPanel(AOwner);
  Panel->SetHeight(AdapterDPIEcran(HauteurLigne));
  TZvLabel* const Libelle = NouveauLibelle(Panel, ALibelle);
  Libelle->SetAutoSize(false);
  Libelle->SetWidth(AdapterDPIEcran(LargeurLibelle));
  Libelle->SetAlign(TAlign::alLeft);
  Libelle->SetAlignWithMargins(true);
  // Without ABouton no button is made and AOnClick is ignored, which is how the rows of the system
  // settings are built.
  if (ABouton)
    *ABouton =
        NouveauBoutonAligne(Panel, u"..."_s, TAlign::alRight, AdapterDPIEcran(LargeurBouton), std::move(AOnClick));
  AEdit = new TZvEdit(Panel);
  AEdit->SetParent(Panel);
  // The edit takes the width left by the label and the button, both aligned before it.
  AEdit->SetAlign(TAlign::alClient);
  AEdit->SetAlignWithMargins(true);
  AEdit->SetReadOnly(true);
  return Panel;
}

// AAction's answer, under the wait cursor.
template <class F>
auto SousSablier(F AAction) {
  Screen().SetCursor(crHourGlass);
  // Restores the cursor on every way out, an exception from AAction included.
  const TALaSortie LCurseur([] { Screen().SetCursor(crDefault); });
  return AAction();
}

}  // namespace

// Writes the traces to a file and answers its path, or an empty text when the folder or the file
// cannot be written completely.
String EcrireTracesAutoProxy(const String& ATraces) {
  // The traces name the user's proxies and addresses: a folder of their own, never a shared name.
  QTemporaryDir Dossier(QDir::tempPath() + u"/TracesAutoProxy-XXXXXX"_s);
  if (!Dossier.isValid()) return String();
  const String Chemin = Dossier.filePath(u"TracesAutoProxy.log"_s);
  QFile Fichier(Chemin);
  // The count compared is in UTF-8 bytes, not characters: "é" is one character but two bytes. The
  // flush brings out an error that buffering would hide, such as a full disk. On failure the
  // folder is still set to remove itself, so no partial file stays.
  if (!Fichier.open(QIODevice::WriteOnly) || Fichier.write(ATraces.toUtf8()) != ATraces.toUtf8().size() ||
      !Fichier.flush())
    return String();
  Fichier.close();
  // Done only once the file is complete: the folder must outlive this function, since the caller
  // opens the file afterwards.
  Dossier.setAutoRemove(false);
  return Chemin;
}

// Passes configuration changes on to the form. It holds a bare reference, so the form must
// unsubscribe it before it is destroyed.
class TFicheConfigClientsHttp::TAbonne final
    : public TImplemente<TObjetInterfacable, IAbonneChangementConfigClientsHttp> {
  NORVIK_CLASSE(TAbonne, TObjetInterfacable);

public:
  explicit TAbonne(TFicheConfigClientsHttp& AFiche) : TImplemente(true), FFiche(AFiche) {}
  void SurChangementConfig() override { FFiche.Afficher(); }

private:
  TFicheConfigClientsHttp& FFiche;
};

// Describes a proposal as HTML: a title in bold, then the proxies and exceptions for
// gcpConfigNorvik or the address for gcpUrlConfig. Each text is escaped before it joins the
// markup, including the words used for an empty setting. A proposal without an http proxy, for
// example, shows the words of FicheConfigClientsHttp_RS_PasDeProxy in that cell.
String TexteProposition(const TypePropositionModifConfigClientsHttp& AProposition) {
  const auto Gras = [](const TChaineRessource& ATexte) {
    return u"<b>"_s + ATexte.Chaine().toHtmlEscaped() + u"</b>"_s;
  };
  // There is no default case, so a kind added to the enumeration must be given its own; until then
  // it would give an empty text.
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

// Sets the replaceable functions, builds the controls, fills them, and subscribes last. Afficher
// writes to controls that CreerControles must have made, and a notification arriving before them
// would find null pointers.
TFicheConfigClientsHttp::TFicheConfigClientsHttp(TComponent* AOwner, IConfigClientsHttp& AConfig, IAttente* AAttente)
    : TZvSkinForm(AOwner, FicheConfigClientsHttp_RS_Titre.Chaine()), FConfig(AConfig), FAttente(AAttente) {
  SaisirTexte = [](TListeSelec* AListe, String& ATexte) {
    TypeToucheDeValidation Touche;
    return SaisirTexteDansListe(AListe->GetGrille(), LongueurMaxTexteConfigHttp, true, true, nullptr, Touche, ATexte);
  };
  OuvreurFichier = [](const String& AChemin) {
    LancerProgramme(AChemin, {}, String(), u"open"_s, false, false, nullptr);
  };
  // SaisirTexte is read at each call, so one replaced after construction is used here too. Traces
  // of a row opened in the results come back to OuvrirTraces.
  AfficherResultats = [this](const String& ATitre, const TypeTabResultatsTestsConfigClientsHttp& AResultats,
                             bool AAvecProxy, bool AProposerRecherche) {
    return TContenuSelecResultat::AfficherResultats(FConfig, ATitre, AResultats, AAvecProxy, AProposerRecherche,
                                                    SaisirTexte,
                                                    [this](const String& ATraces) { OuvrirTraces(ATraces); });
  };
  ChoisirProposition = &TContenuSelecProposition::Choisir;
  CreerControles();
  // Comes before the first Afficher, so that the form opens on what this check finds.
  FConfig.VerifierChangementConfig(true);
  Afficher();
  FAbonne = IRef<IAbonneChangementConfigClientsHttp>(Creer<TAbonne>(*this));
  FConfig.AbonnerChangementConfig(FAbonne, false);
}

TFicheConfigClientsHttp::~TFicheConfigClientsHttp() {
  // First of all: TAbonne refers to this form, and a later notification would make Afficher write
  // to controls being destroyed.
  FConfig.DesabonnerChangementConfig(FAbonne);
  // The rows belong to the column: the list lets go of them before the columns go.
  FListeAuthentifiants->SetInterfaceur({});
}

// Makes the controls, stacks them and sizes the form to them. It only builds: the values, the
// enabled states and the visibility of the empty-list label come from Afficher.
void TFicheConfigClientsHttp::CreerControles() {
  SetPosition(TPosition::poMainFormCenter);
  FCouleurActive = GetCouleurTexte(true);
  FCouleurInactive = GetCouleurTexte(false);
  const auto Radio = [this](const TChaineRessource& ATexte, TypeGenreConfigProxyClientsHttp AGenre) {
    auto* const Bouton = new TZvRadioButton(this);
    Bouton->SetCaption(ATexte);
    // The kind is captured by value, since the parameter is gone when the click comes.
    // ChoisirGenre filters out clicks raised while Afficher runs.
    Bouton->OnClick = [this, AGenre](TObject*) { ChoisirGenre(AGenre); };
    return Bouton;
  };
  FRadioSysteme = Radio(FicheConfigClientsHttp_RS_ConfigSysteme, gcpConfigSysteme);
  FRadioNorvik = Radio(FicheConfigClientsHttp_RS_ConfigNorvik, gcpConfigNorvik);
  FRadioUrlConfig = Radio(FicheConfigClientsHttp_RS_UrlConfig, gcpUrlConfig);
  FRadioWpad = Radio(FicheConfigClientsHttp_RS_Wpad, gcpWpad);
  FListeAuthentifiants = new TZvSkinListe(this);
  FListeAuthentifiants->SetHeight(AdapterDPIEcran(4 * 22 + 26));
  FColonneAuthentifiants = new TInfoColProxyAvecAuth(FListeAuthentifiants, 400);
  FListeAuthentifiants->SetFixedCols(0);
  // Deleting in the list and pressing the button below it take the same path, which works on the
  // selected rows.
  FListeAuthentifiants->SurSuppression = [this](TObject*) { OublierAuthentifiants(); };
  FListeAuthentifiants->OnDragTitle = [this](TObject*, Integer, Integer ARow) {
    // ARow counts the fixed rows and the column's proxies do not: with one fixed row, grid row 3
    // is proxy 2.
    return FColonneAuthentifiants->GetProxyALaLigne(ARow - FListeAuthentifiants->GetFixedRows());
  };
  FLibelleAucunAuthentifiant = new TZvLabel(this);
  FLibelleAucunAuthentifiant->SetCaption(FicheConfigClientsHttp_RS_AucunAuthentifiant);
  auto* const PanelOublier = new TZvSkinPanel(this);
  PanelOublier->SetHeight(AdapterDPIEcran(HauteurLigne));
  FBoutonOublier = NouveauBoutonAligne(PanelOublier, FicheConfigClientsHttp_RS_Oublier, TAlign::alRight,
                                       AdapterDPIEcran(LargeurBoutonTexte),
                                       [this](TObject*) { OublierAuthentifiants(); });
  FCaseAnciennesVersionsTLS = new TZvCheckBox(this);
  FCaseAnciennesVersionsTLS->SetCaption(FicheConfigClientsHttp_RS_AnciennesVersionsTLS);
  FCaseAnciennesVersionsTLS->OnClick = [this](TObject*) {
    // Skipped while Afficher sets the box, so that showing the setting does not write it back.
    if (!FAffichageEnCours) FConfig.SetAnciennesVersionsTLS(FCaseAnciennesVersionsTLS->GetChecked());
  };
  auto* const PanelCopier = new TZvSkinPanel(this);
  PanelCopier->SetHeight(AdapterDPIEcran(HauteurLigne));
  FBoutonCopier = NouveauBoutonAligne<TZvBoutonElevation>(PanelCopier, FicheConfigClientsHttp_RS_CopierVersSysteme,
                                                          TAlign::alRight, AdapterDPIEcran(2 * LargeurBoutonTexte),
                                                          [this](TObject*) { CopierVersSysteme(); });
  // The machine's settings are the administrator's to write: anyone else is asked through the desktop.
  FBoutonCopier->SetElevationRequired(!EstMembreAdministrateurs());
  auto* const PanelBoutons = new TZvSkinPanel(this);
  PanelBoutons->SetHeight(AdapterDPIEcran(28));
  TZvButton* const Fermer =
      NouveauBoutonAligne(PanelBoutons, BoiteDialogue_RS_Fermer, TAlign::alRight, AdapterDPIEcran(90));
  Fermer->SetModalResult(mrOk);
  Fermer->SetCancel(true);
  FBoutonTester = NouveauBoutonAligne(PanelBoutons, FicheConfigClientsHttp_RS_Tester, TAlign::alRight,
                                      AdapterDPIEcran(LargeurBoutonTexte), [this](TObject*) {
                                        // Shift and Ctrl held together: straight to the search.
                                        Tester(ShiftEtCtrlSeulsEnfonces());
                                      });
  // Room for the whole stack first: rows pushed past the bottom would all stand at the same place, and the
  // form, sized to its content afterwards, would lay them out again in the order they were created.
  SetHeight(AdapterDPIEcran(4000));
  // The order of this list is the order on screen. Its elements are evaluated from left to right,
  // and each Ligne call fills the edit and button pointers it is given. Those members are unusable
  // before this statement, so everything that sets handlers or colours on them has to stay below
  // it.
  EmpilerEnHaut({NouveauTitre(nullptr, FicheConfigClientsHttp_RS_ChoixProxy, 0, this),
                 FRadioSysteme,
                 Ligne(this, FicheConfigClientsHttp_RS_PourHttp, FEditProxyHttpSysteme, nullptr, {}),
                 Ligne(this, FicheConfigClientsHttp_RS_PourHttps, FEditProxyHttpsSysteme, nullptr, {}),
                 Ligne(this, LibelleAccesDirect(), FEditExceptionsSysteme, nullptr, {}),
                 FRadioNorvik,
                 Ligne(this, FicheConfigClientsHttp_RS_PourHttp, FEditProxyHttpNorvik, &FBoutonProxyHttp,
                       [this](TObject*) { ChoisirProxy(false); }),
                 Ligne(this, FicheConfigClientsHttp_RS_PourHttps, FEditProxyHttpsNorvik, &FBoutonProxyHttps,
                       [this](TObject*) { ChoisirProxy(true); }),
                 Ligne(this, LibelleAccesDirect(), FEditExceptionsNorvik, &FBoutonExceptions,
                       [this](TObject*) { ChoisirExceptions(); }),
                 PanelCopier,
                 FRadioUrlConfig,
                 Ligne(this, String(), FEditUrlConfig, &FBoutonUrlConfig, [this](TObject*) { ChoisirUrlConfig(); }),
                 FRadioWpad,
                 NouveauTitre(nullptr, FicheConfigClientsHttp_RS_Authentification, 0, this),
                 FLibelleAucunAuthentifiant,
                 FListeAuthentifiants,
                 PanelOublier,
                 NouveauTitre(nullptr, FicheConfigClientsHttp_RS_SecuriteHttps, 0, this),
                 FCaseAnciennesVersionsTLS,
                 PanelBoutons},
                this, AdapterDPIEcran(Marge));
  // A double-click does the same as the row's button. Afficher disables the buttons for the other
  // kinds but not the edits, so the Choisir methods test the kind again themselves.
  FEditProxyHttpNorvik->OnDblClick = [this](TObject*) { ChoisirProxy(false); };
  FEditProxyHttpsNorvik->OnDblClick = [this](TObject*) { ChoisirProxy(true); };
  FEditExceptionsNorvik->OnDblClick = [this](TObject*) { ChoisirExceptions(); };
  FEditUrlConfig->OnDblClick = [this](TObject*) { ChoisirUrlConfig(); };
  for (TZvEdit* const Edit : {FEditProxyHttpSysteme, FEditProxyHttpsSysteme, FEditExceptionsSysteme})
    Edit->SetColor(GetCouleurFond(true));
  // Last, once the whole stack is in place, it replaces the temporary height given above.
  AjusterFicheAuContenu(*this, AdapterDPIEcran(560));
}

// Afficher uses the result without testing it, so a new kind needs a case here as well as a place
// in the list that Afficher goes through.
TZvRadioButton* TFicheConfigClientsHttp::GetRadio(TypeGenreConfigProxyClientsHttp AGenre) const {
  switch (AGenre) {
  case gcpConfigSysteme: return FRadioSysteme;
  case gcpConfigNorvik: return FRadioNorvik;
  case gcpUrlConfig: return FRadioUrlConfig;
  case gcpWpad: return FRadioWpad;
  }
  return nullptr;
}

// Copies the whole configuration to the controls. It is called after each change made here and on
// each notification, so it must be able to run again at any time and must not write to FConfig.
void TFicheConfigClientsHttp::Afficher() {
  FAffichageEnCours = true;
  // Clears the flag even if a read throws; left set, it would make the radio buttons and the TLS
  // box ignore the user for good.
  const TALaSortie LFin([this] { FAffichageEnCours = false; });
  const TypeGenreConfigProxyClientsHttp Genre = FConfig.GetGenreConfigProxy();
  // All four buttons are set one by one, so the previous kind is unchecked as surely as the
  // current one is checked.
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
  // Choosing proxies or exceptions, and copying them to the system, make sense only while the
  // gcpConfigNorvik settings are the ones in use.
  for (TZvButton* const Bouton :
       std::initializer_list<TZvButton*>{FBoutonProxyHttp, FBoutonProxyHttps, FBoutonExceptions, FBoutonCopier})
    Bouton->SetEnabled(Genre == gcpConfigNorvik);
  FBoutonUrlConfig->SetEnabled(Genre == gcpUrlConfig);
  // The rows of the kinds not in use stay readable but take the inactive colour. With gcpWpad no
  // row is active, and all seven edits are grey.
  const auto Colorer = [this](std::initializer_list<TZvEdit*> AEdits, bool AActifs) {
    for (TZvEdit* const Edit : AEdits)
      Edit->Font().SetColor(AActifs ? FCouleurActive : FCouleurInactive);
  };
  Colorer({FEditProxyHttpSysteme, FEditProxyHttpsSysteme, FEditExceptionsSysteme}, Genre == gcpConfigSysteme);
  Colorer({FEditProxyHttpNorvik, FEditProxyHttpsNorvik, FEditExceptionsNorvik}, Genre == gcpConfigNorvik);
  Colorer({FEditUrlConfig}, Genre == gcpUrlConfig);
  // When the system decides the TLS versions, the box still shows the setting but cannot be
  // changed.
  FCaseAnciennesVersionsTLS->SetEnabled(!FConfig.GetUtiliserVersionsTLSDuSysteme());
  FCaseAnciennesVersionsTLS->SetChecked(FConfig.GetAnciennesVersionsTLS());
  // Read once, so that the list, the label for an empty list and the button agree with each other.
  const QStringList Proxies = FConfig.GetTabProxiesAvecInfoAuth();
  FColonneAuthentifiants->SetTabProxiesAvecInfoAuth(Proxies);
  FLibelleAucunAuthentifiant->SetVisible(Proxies.isEmpty());
  FBoutonOublier->SetEnabled(!Proxies.isEmpty());
}

void TFicheConfigClientsHttp::ChoisirGenre(TypeGenreConfigProxyClientsHttp AGenre) {
  // Without this test, a click raised while Afficher checks the buttons would set the kind again
  // and call Afficher from within itself.
  if (FAffichageEnCours) return;
  FConfig.SetGenreConfigProxy(AGenre);
  // Reads back what the configuration kept, and enables or greys the rows that go with the new
  // kind.
  Afficher();
}

// Runs one list of the configuration in a modal selection window placed on AControle. It answers
// true and fills AChoix only when the window is validated; otherwise AChoix is untouched.
// Cancelling drops the choice but not the additions, renames and deletions, which AListe's
// functions have already made in the configuration.
bool TFicheConfigClientsHttp::ChoisirDansListe(const String& ATitre, TypeListeTextesConfig AListe,
                                               const QStringList& AChoisis, bool AMultiple, TControl* AControle,
                                               const std::function<void(const String&)>& ATester, QStringList& AChoix) {
  // Declared before the window, so it is destroyed after it: the window uses the content for as
  // long as it exists. AListe is moved from here on.
  const TPossede<TContenuSelecTextesConfig> Contenu(
      Creer<TContenuSelecTextesConfig>(std::move(AListe), AChoisis, AMultiple, SaisirTexte));
  const TPossede<TZvSelec> Fenetre(TZvSelec::CreateSurControle(ATitre, AControle));
  TListeSelec* const Liste = Fenetre->GetListeSelec();
  Liste->InitialiserChoix({0}, {300}, {}, {});
  Liste->DefinirColonnesEditables({0}, {0});
  // The button appears only for lists that can be tested. Its function captures local variables by
  // reference, which holds because the window runs modally inside this call.
  if (ATester)
    Fenetre->SetBoutonCustom(FicheConfigClientsHttp_RS_TesterListe, [&](const TRect&) {
      // The row checked is the one chosen.
      const QList<Integer> Lignes = Liste->GetIndicesLignesCochees();
      // Nothing is tested unless exactly one existing row is checked; the upper bound also leaves
      // out a row that has no text in the content yet.
      if (Lignes.size() == 1 && Lignes.first() >= 0 && Lignes.first() < Contenu->Textes().size())
        ATester(Contenu->Textes().at(Lignes.first()));
      return TypeResultatActionCustom::cActionNeutre;
    });
  using enum TypeOptionListeSelec;
  if (Fenetre->Executer(
          Contenu.Get(), {TypeOptionSelec::cSelecModale, TypeOptionSelec::cSelecResizeable},
          {cSelecAvecCheck, cSelecAvecLigneNouveau, cSelecEditableDoubleClic, cSelecSupprAvecInfoFantome}) != mrOk)
    return false;
  // Executer has returned mrOk, so the content holds the validated choice rather than the one
  // given at the start.
  AChoix = Contenu->Choisis();
  return true;
}

// Chooses the proxy for http or for https. Both use the same known proxies; AHttps decides only
// the row checked at first, the button the window is placed on and the setting written.
void TFicheConfigClientsHttp::ChoisirProxy(bool AHttps) {
  if (FConfig.GetGenreConfigProxy() != gcpConfigNorvik) return;
  TypeListeTextesConfig Liste;
  // An empty text comes first and stands for no proxy: with one known proxy p, the rows are "" and
  // p, and the first shows the words given by Libelle. It is added at each read, so it is still
  // there after an edit or a deletion.
  Liste.Lire = [this] { return QStringList{String()} + FConfig.GetTabProxiesConnus(); };
  Liste.Modifiable = [this](const String& AProxy) { return FConfig.ProxyConnuModifiable(AProxy); };
  Liste.Ajouter = [this](const String& AProxy) { FConfig.AjouterProxyConnu(AProxy); };
  Liste.Renommer = [this](const String& AAncien, const String& ANouveau) {
    FConfig.RenommerProxyConnu(AAncien, ANouveau);
  };
  Liste.Supprimer = [this](const QStringList& AProxies) { FConfig.SupprimerTabProxiesConnus(AProxies); };
  Liste.Libelle = [](const String& AProxy) { return TexteOuDefaut(AProxy, FicheConfigClientsHttp_RS_PasDeProxy); };
  // Tests the checked proxy without choosing it.
  const auto Tester = [this](const String& AProxy) {
    const TypeTabResultatsTestsConfigClientsHttp Resultats =
        SousSablier([&] { return FConfig.TesterProxy(AProxy, FAttente); });
    AfficherResultats(AProxy.isEmpty() ? FicheConfigClientsHttp_RS_TestSansProxy.Chaine()
                                       : Format(FicheConfigClientsHttp_RS_TestProxy.Chaine(), {AProxy}),
                      Resultats, false, false);
  };
  QStringList Choix;
  // The list is single, so a validated choice holds exactly one text, possibly the empty one that
  // means no proxy.
  if (!ChoisirDansListe(FicheConfigClientsHttp_RS_TitreProxies, std::move(Liste),
                        {AHttps ? FConfig.GetProxyHttpsNorvik() : FConfig.GetProxyHttpNorvik()}, false,
                        AHttps ? FBoutonProxyHttps : FBoutonProxyHttp, Tester, Choix))
    return;
  if (AHttps)
    FConfig.SetProxyHttpsNorvik(Choix.value(0));
  else
    FConfig.SetProxyHttpNorvik(Choix.value(0));
  // Shows the proxy chosen; a cancelled window returns earlier and leaves the controls alone.
  Afficher();
}

// Chooses the servers reached without a proxy. It is the one multiple list of the form: the
// validated rows replace the whole set, and none checked empties it. It has no test button, and no
// rule beyond those of the content, which refuses empty texts.
void TFicheConfigClientsHttp::ChoisirExceptions() {
  if (FConfig.GetGenreConfigProxy() != gcpConfigNorvik) return;
  TypeListeTextesConfig Liste;
  Liste.Lire = [this] { return FConfig.GetTabExceptionsProxiesConnues(); };
  Liste.Modifiable = [this](const String& AException) { return FConfig.ExceptionProxiesConnueModifiable(AException); };
  Liste.Ajouter = [this](const String& AException) { FConfig.AjouterExceptionProxiesConnue(AException); };
  Liste.Renommer = [this](const String& AAncien, const String& ANouveau) {
    FConfig.RenommerExceptionProxiesConnue(AAncien, ANouveau);
  };
  Liste.Supprimer = [this](const QStringList& AExceptions) {
    FConfig.SupprimerTabExceptionsProxiesConnues(AExceptions);
  };
  QStringList Choix;
  if (!ChoisirDansListe(FicheConfigClientsHttp_RS_AccesDirect, std::move(Liste),
                        FConfig.GetTabExceptionsProxiesNorvik(), true, FBoutonExceptions, nullptr, Choix))
    return;
  FConfig.SetTabExceptionsProxiesNorvik(Choix);
  Afficher();
}

// Chooses the address of the automatic configuration. No Modifiable is given, so the user may
// rename or delete each row.
void TFicheConfigClientsHttp::ChoisirUrlConfig() {
  if (FConfig.GetGenreConfigProxy() != gcpUrlConfig) return;
  TypeListeTextesConfig Liste;
  Liste.Lire = [this] { return FConfig.GetTabUrlConfigProxiesConnues(); };
  Liste.Ajouter = [this](const String& AUrl) { FConfig.AjouterUrlConfigProxiesConnue(AUrl); };
  Liste.Renommer = [this](const String& AAncien, const String& ANouveau) {
    FConfig.RenommerUrlConfigProxiesConnue(AAncien, ANouveau);
  };
  Liste.Supprimer = [this](const QStringList& AUrls) { FConfig.SupprimerTabUrlConfigProxiesConnues(AUrls); };
  // A malformed address is refused before it reaches the configuration, with an error shown under
  // the title of this list.
  Liste.Accepter = [](const String& AUrl) {
    return AdresseConfigBienFormee(AUrl, FicheConfigClientsHttp_RS_TitreUrlConfig);
  };
  const auto Tester = [this](const String& AUrl) {
    const TypeTabResultatsTestsConfigClientsHttp Resultats =
        SousSablier([&] { return FConfig.TesterUrlConfig(AUrl, FAttente); });
    // The proxy column is asked for, since the automatic configuration may pick a different proxy
    // for each test address.
    AfficherResultats(Format(FicheConfigClientsHttp_RS_TestUrlConfig.Chaine(), {AUrl}), Resultats, true, false);
  };
  QStringList Choix;
  if (!ChoisirDansListe(FicheConfigClientsHttp_RS_TitreUrlConfig, std::move(Liste), {FConfig.GetUrlConfigProxies()},
                        false, FBoutonUrlConfig, Tester, Choix))
    return;
  // A single list validates only with one row checked, so the address is not emptied by validating
  // without a choice.
  FConfig.SetUrlConfigProxies(Choix.value(0));
  Afficher();
}

void TFicheConfigClientsHttp::OublierAuthentifiants() {
  // With nothing selected the configuration is left alone; this matters because the button is
  // enabled as soon as the list has a proxy, selected or not.
  const QStringList Proxies = FColonneAuthentifiants->GetProxiesSelectionnes();
  if (Proxies.isEmpty()) return;
  FConfig.SupprimerInfoAuthDeProxies(Proxies);
  Afficher();
}

// The machine-administration request carries the settings to the helper, which alone may write the machine's;
// it tells the user when it refuses or fails, and the kind then stays.
void TFicheConfigClientsHttp::CopierVersSysteme() {
  if (FConfig.GetGenreConfigProxy() != gcpConfigNorvik) return;
  try {
    // The configuration supplies the settings to copy and calls this function to have them
    // written. The request asks only for the change of the system's HTTP settings.
    FConfig.CopierConfigNorvikVersConfigSysteme([](const TypeInfoProxyHttp& AConfigProxy) {
      TypeParamConfigAdminWindows Demande;
      Demande.Titre = FicheConfigClientsHttp_RS_Titre.Chaine();
      Demande.ChangerConfigHttpSysteme = true;
      Demande.ConfigProxySysteme = AConfigProxy;
      ExecuterDemandeConfigAdminWindows(Demande);
    });
  } catch (const Exception& E) {
    AfficherErreur(E.Message(), FicheConfigClientsHttp_RS_Titre);
  }
  // Outside the try, so the form shows the configuration as it now stands whether the copy
  // succeeded or failed.
  Afficher();
}

void TFicheConfigClientsHttp::OuvrirTraces(const String& ATraces) {
  // A row without traces opens nothing, and no empty file is made.
  if (ATraces.isEmpty()) return;
  // An empty path means the writing failed: nothing is opened and no message is shown.
  // OuvreurFichier is tested too, as it can be replaced by an empty function.
  if (const String Chemin = EcrireTracesAutoProxy(ATraces); !Chemin.isEmpty() && OuvreurFichier) OuvreurFichier(Chemin);
}

// Tests the current configuration, then searches for a better one if the user asks for it from the
// results. With ARechercherDeSuite the test and its window are skipped.
void TFicheConfigClientsHttp::Tester(bool ARechercherDeSuite) {
  if (!ARechercherDeSuite) {
    const TypeTabResultatsTestsConfigClientsHttp Resultats =
        SousSablier([this] { return FConfig.TesterConfig(FAttente); });
    // The search is offered only when at least one test failed; after a full success the results
    // are just shown.
    if (!AfficherResultats(FicheConfigClientsHttp_RS_TestConfigCourante, Resultats, true, AuMoinsUnEchec(Resultats)))
      return;
  }
  // The user asked for this search in both cases, so finding nothing has to be said.
  Rechercher(true);
}

// Looks for other configurations and applies the one the user picks. AAnnoncerAucune decides
// whether an empty result is announced or passed over in silence.
void TFicheConfigClientsHttp::Rechercher(bool AAnnoncerAucune) {
  // The cursor is restored before the message or the choice is shown.
  const TypeTabPropositionsModifConfigClientsHttp Propositions =
      SousSablier([this] { return FConfig.RechercherAutresConfigs(FAttente); });
  if (Propositions.isEmpty()) {
    if (AAnnoncerAucune) AfficherInformation(FicheConfigClientsHttp_RS_AucuneMeilleure);
    return;
  }
  const Integer Choix = ChoisirProposition(Propositions);
  // A choice outside the list applies nothing: with three proposals, 0 to 2 are applied, while -1
  // or 3 leave the configuration as it is.
  if (Choix >= 0 && Choix < Propositions.size()) FConfig.AppliquerPropositionModifConfig(Propositions[Choix]);
  // Done even when nothing was applied, so the controls match the configuration after the search.
  Afficher();
}
