/*
 * Shows and edits the settings of an update client, in a simple or an advanced view fixed at
 * construction. CreerControles makes the controls of both views; InitialiserClientSvcMaj must then
 * supply the client, after which the Afficher methods load its state into them. Each change by the
 * user is read back by LireParametres and sent at once by Envoyer, so there is no separate
 * validation. The modes last read from the client and the hour in minutes are kept in fields,
 * because no control holds them in full.
 */
#include "console/misesajour/FrameConfigMaj.h"

#include "console/journaux/FicheModaleJournalEvenements.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/saisies/SaisieDuree.h"
#include "fenetres/fenetres/ZvCheckBoxGroupBox.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/TouchesDiagnostic.h"
#include "noyau/dates/Heures.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"
#include "serveurs/misesajour/InstallationSvcMaj.h"
#include "serveurs/servicesnt/DemandesServiceWindows.h"
#include "serveurs/servicesnt/ServiceControlManager.h"
#include "application/I_MessageSimple.h"

#include <cmath>

namespace {

constexpr Integer MinutesParJour = 1440;
// The best version's commercial name: four numbers, name form 1.
constexpr Integer NombreNumerosVersion = 4;
constexpr Byte FormeNomVersion = 1;
// The journal of the history, first page; the whole journal is asked with no category and the index -1.
const String CategorieHistorique = u"HIST"_s;
constexpr Integer IndiceJournalComplet = -1;
constexpr Integer Marge = 8;
constexpr Integer EcartHeure = 5;

// The top is computed before SetParent, so the control does not count itself: the first gets 0,
// the third 200 before scaling. The heights asked for in this frame stay below that step of 100.
template <class T>
T* Placer(T* AControle, TWinControl* AParent, Integer AHauteur) {
  // Below the controls already placed: the top keeps the order of creation when the controls are aligned.
  AControle->SetTop(AParent->ControlCount() * AdapterDPIEcran(100));
  AControle->SetParent(AParent);
  AControle->SetAlign(TAlign::alTop);
  AControle->SetHeight(AdapterDPIEcran(AHauteur));
  return AControle;
}

void Colorer(TControl& AControle, TColor ACouleur) {
  TFont Police = AControle.Font();
  Police.SetColor(ACouleur);
  AControle.SetFont(Police);
}

// The whole journal in one answer: its only page is the first.
class TSourceJournalComplet final : public TImplemente<TObjetInterfacable, ISourceJournalEvenements> {
  NORVIK_CLASSE(TSourceJournalComplet, TObjetInterfacable);

public:
  explicit TSourceJournalComplet(const IRef<ISourceJournalEvenements>& ASource) : TImplemente(true), FSource(ASource) {}
  // Any page after the first is empty; answering it with the whole journal again would repeat the
  // same events for a reader that asks page by page.
  IDOMDocument GetJournalDocument(const QStringList& ACategories, Integer APage) override {
    return APage == 0 ? FSource->GetJournalDocument(ACategories, IndiceJournalComplet) : IDOMDocument();
  }
  IDOMDocument GetDocumentExtrait(const QStringList& AValeurs) override {
    return FSource->GetDocumentExtrait(AValeurs);
  }

protected:
  ~TSourceJournalComplet() override = default;

private:
  const IRef<ISourceJournalEvenements> FSource;
};

}  // namespace

TFrameConfigMaj::TFrameConfigMaj(TComponent* AOwner, bool AVueAvancee)
    : TZvSkinFrame(AOwner), FVueAvancee(AVueAvancee) {
  CreerControles();
}

// The order of creation is the order on screen, from top to bottom. Controls of both views and
// both modes are created here, and AfficherParametres later shows those that apply.
void TFrameConfigMaj::CreerControles() {
  SetWidth(AdapterDPIEcran(460));
  FLabelConnecte = Placer(new TZvLabel(this), this, 20);
  FHlAction = Placer(new TZvLabel(this), this, 20);
  FHlAction->SetCaption(FrameConfigMaj_RS_DemarrerService.Chaine());
  FHlAction->SetCursor(crHandPoint);
  TFont Lien = FHlAction->Font();
  Lien.SetColor(clBlue);
  Lien.SetStyle({TFontStyle::fsUnderline});
  FHlAction->SetFont(Lien);
  FHlAction->OnClick = [this](TObject*) { DemarrerServiceMaj(); };

  FGbMajAutomatique = Placer(new TZvCheckBoxGroupBox(this), this, 76);
  FGbMajAutomatique->SetCaption(FrameConfigMaj_RS_ActiverMajAutomatique.Chaine());
  FRbMajHeureFixe = new TZvRadioButton(this);
  FRbMajDesQuePossible = new TZvRadioButton(this);
  Integer Haut = AdapterDPIEcran(24);
  for (TZvRadioButton* const Choix : {FRbMajHeureFixe, FRbMajDesQuePossible}) {
    Choix->SetParent(FGbMajAutomatique);
    Choix->SetLeft(AdapterDPIEcran(Marge + 8));
    Choix->SetTop(Haut);
    Haut += AdapterDPIEcran(24);
  }
  FRbMajHeureFixe->SetCaption(FrameConfigMaj_RS_MajHeureFixe.Chaine());
  FRbMajDesQuePossible->SetCaption(FrameConfigMaj_RS_MajDesQuePossible.Chaine());

  FPanelMajHeureFixe = Placer(new TZvSkinPanel(this), this, 26);
  FCbMajHeureFixe = new TZvCheckBox(this);
  FCbMajHeureFixe->SetParent(FPanelMajHeureFixe);
  FCbMajHeureFixe->SetLeft(0);
  FCbMajHeureFixe->SetTop(AdapterDPIEcran(3));
  FCbMajHeureFixe->SetCaption(FrameConfigMaj_RS_MajHeureFixe.Chaine());
  FCbMajDesQuePossible = Placer(new TZvCheckBox(this), this, 24);
  FCbMajDesQuePossible->SetCaption(FrameConfigMaj_RS_ActiverMajAutomatique.Chaine());
  FCbMajDemarrage = Placer(new TZvCheckBox(this), this, 24);

  // The hour stands right of the fixed-hour choice of the view, centred on it.
  TControl* const ChoixHeureFixe = FVueAvancee ? static_cast<TControl*>(FRbMajHeureFixe)
                                               : static_cast<TControl*>(FCbMajHeureFixe);
  // Its parent is that of the chosen control, so it appears and disappears with the group box in
  // the advanced view or with the panel in the simple one.
  FEdHeureMaj = new TZvPanelEdit(this);
  FEdHeureMaj->SetParent(ChoixHeureFixe->GetParent());
  FEdHeureMaj->SetBounds(ChoixHeureFixe->Left() + ChoixHeureFixe->Width() + AdapterDPIEcran(EcartHeure),
                         ChoixHeureFixe->Top() + (ChoixHeureFixe->Height() - AdapterDPIEcran(21)) / 2,
                         AdapterDPIEcran(60), AdapterDPIEcran(21));
  FEdHeureMaj->OnClick = [this](TObject*) { EditerHeureMaj(); };

  FPanelBoutons = Placer(new TZvSkinPanel(this), this, 34);
  FBtnRechercherMaj = new TZvButton(this);
  FBtnJournal = new TZvButton(this);
  FBtnRechercherMaj->SetCaption(FrameConfigMaj_RS_Rechercher.Chaine());
  FBtnJournal->SetCaption(FrameConfigMaj_RS_Journal.Chaine());
  Integer Gauche = 0;
  // Before scaling, the first button starts at 0 and the second at 233, that is 225 of width plus
  // the margin of 8.
  for (TZvButton* const Bouton : {FBtnRechercherMaj, FBtnJournal}) {
    Bouton->SetParent(FPanelBoutons);
    Bouton->SetBounds(Gauche, AdapterDPIEcran(4), AdapterDPIEcran(225), AdapterDPIEcran(26));
    Gauche += Bouton->Width() + AdapterDPIEcran(Marge);
  }
  // Kept so that the journal button can take this place when the search button is hidden.
  FGaucheBtnRechercher = FBtnRechercherMaj->Left();
  FBtnRechercherMaj->OnClick = [this](TObject*) { RechercherMaj(); };
  // The keys are read at the click, so the whole journal can be asked for from either view.
  FBtnJournal->OnClick = [this](TObject*) { OuvrirJournal(ShiftEtCtrlSeulsEnfonces()); };

  FLabelMeilleureVersion = Placer(new TZvLabel(this), this, 20);
  FLabelMeilleureVersion->SetWordWrap(true);
  Colorer(*FLabelMeilleureVersion, clRed);

  // One handler serves all the choices: whichever changes, the complete settings are read and
  // sent. It ignores clicks while there is no client.
  const auto Modification = [this](TObject*) { SurModifMajAutomatique(); };
  FGbMajAutomatique->SetOnCBClick(Modification);
  for (TButtonControl* const Case : std::initializer_list<TButtonControl*>{
           FRbMajHeureFixe, FRbMajDesQuePossible, FCbMajHeureFixe, FCbMajDesQuePossible, FCbMajDemarrage})
    Case->OnClick = Modification;
}

// AClient must not be nil, since it is used at once; AServicesMachine may be. DemarrerServiceMaj
// calls this again to refresh everything. The order matters: the messages of AfficherConnexion
// need FNomApplication, and the choice of buttons needs FModeDerniereVersion, which
// AfficherParametres reads.
void TFrameConfigMaj::InitialiserClientSvcMaj(const IRef<IClientSvcMaj>& AClient,
                                              const IRef<IGestionServicesNT>& AServicesMachine) {
  FClient = AClient;
  FServicesMachine = AServicesMachine;
  FNomApplication = FClient->GetInformationApplication()->GetNomApplication();
  FClient->AttendreConnexionServiceMaj();
  // Hidden at each call; AfficherConnexion shows it again only if the service is found stopped, so
  // the link goes away after a successful start.
  FHlAction->SetVisible(false);
  AfficherConnexion();
  AfficherParametres();
  // Outside the latest-version mode, a client that knows no best version gets no search button,
  // and the journal button moves into the free place.
  const bool SansMeilleureVersion = !FModeDerniereVersion && FClient->GetMeilleureVersion().Numeros.isEmpty();
  FBtnRechercherMaj->SetVisible(!SansMeilleureVersion);
  if (SansMeilleureVersion) FBtnJournal->SetLeft(FGaucheBtnRechercher);
  AfficherMeilleureVersion();
}

// True only when the service was found and reports SERVICE_STOPPED. With no service manager, a
// failed query or a service still starting, the answer is false and the client's own state is
// shown instead.
bool TFrameConfigMaj::ServiceMachineArrete() {
  if (!FServicesMachine) return false;
  TypeInfosServiceNT Infos;
  return TServiceControlManager::GetInfosServiceNT(*FServicesMachine, NomServiceMaj(), Infos, false) &&
         Infos.Etat == SERVICE_STOPPED;
}

void TFrameConfigMaj::AfficherConnexion() {
  // A stopped service takes precedence: its message and the start link replace whatever the client
  // would say about its connection.
  if (ServiceMachineArrete()) {
    FLabelConnecte->SetCaption(FrameConfigMaj_RS_ServiceArrete.Chaine());
    Colorer(*FLabelConnecte, CouleurMajNonConnecte);
    FLabelConnecte->SetVisible(true);
    FHlAction->SetVisible(true);
    return;
  }
  String Texte;
  TColor Couleur = clBlack;
  const bool Pret = FClient->EstPretAServir();
  if (Pret) {
    // The missing download service is reported in both views, while a normal connection is
    // mentioned only in the advanced one. In the simple view the text then stays empty and the
    // label is hidden.
    if (!FClient->ServiceTelechargementAccessible()) {
      Texte = Format(FrameConfigMaj_RS_SansInternet_S, {FNomApplication});
      Couleur = CouleurMajSansInternet;
    } else if (FVueAvancee) {
      Texte = Format(FrameConfigMaj_RS_Connecte_S, {FNomApplication});
      Couleur = CouleurMajConnecte;
    }
  } else {
    Texte = Format(FrameConfigMaj_RS_NonConnecte_S, {FNomApplication});
    Couleur = CouleurMajNonConnecte;
  }
  // Only the client's readiness counts here: without Internet access the buttons remain enabled.
  FBtnRechercherMaj->SetEnabled(Pret);
  FBtnJournal->SetEnabled(Pret);
  FLabelConnecte->SetCaption(Texte);
  Colorer(*FLabelConnecte, Couleur);
  FLabelConnecte->SetVisible(!Texte.isEmpty());
}

void TFrameConfigMaj::AfficherParametres() {
  const TypeParamClientSvcMaj Param = FClient->GetParam();
  FModeHeureFixe = Param.OptionsMaj.Contient(TypeOptionSvcMaj::osmMajHeureFixe);
  FModeDerniereVersion = Param.OptionsMaj.Contient(TypeOptionSvcMaj::osmDerniereVersion);
  const bool Automatique = Param.OptionsMaj.Contient(TypeOptionSvcMaj::osmMajAutomatique);

  // The advanced view shows the group box and the startup box. The simple view shows one
  // automatic-update box, with the hour in fixed-hour mode and without it otherwise, and adds the
  // startup box only in fixed-hour mode with the latest version.
  FGbMajAutomatique->SetVisible(FVueAvancee);
  FPanelMajHeureFixe->SetVisible(!FVueAvancee && FModeHeureFixe);
  FCbMajDesQuePossible->SetVisible(!FVueAvancee && !FModeHeureFixe);
  FCbMajDemarrage->SetVisible(FVueAvancee || (FModeHeureFixe && FModeDerniereVersion));

  // The state is loaded into every box, hidden ones included, without firing the click handlers.
  // Otherwise the first box set would send the client settings read from controls not yet loaded.
  FGbMajAutomatique->SetCBCheckedSansClic(Automatique);
  SetCheckedSansOnClick(FCbMajHeureFixe, Automatique);
  SetCheckedSansOnClick(FCbMajDesQuePossible, Automatique);
  SetCheckedSansOnClick(FRbMajHeureFixe, FModeHeureFixe);
  SetCheckedSansOnClick(FRbMajDesQuePossible, !FModeHeureFixe);
  SetCheckedSansOnClick(FCbMajDemarrage, Param.MajDemarrage);
  FCbMajDemarrage->SetCaption(FModeDerniereVersion ? Format(FrameConfigMaj_RS_MajDemarrage_S, {FNomApplication})
                                                   : FrameConfigMaj_RS_MajConnexion.Chaine());

  FHeureMaj = Param.HeureMaj;
  // The hour is held in minutes since midnight and formatted as a fraction of a day: 360 / 1440 =
  // 0.25, six in the morning.
  FEdHeureMaj->SetCaption(TCustomTime::FormatHeure(TDateTime(double(FHeureMaj) / MinutesParJour)));
  AppliquerDisponibilite();
}

void TFrameConfigMaj::ReafficherParametres() {
  if (!FClient) return;
  AfficherParametres();
  AfficherMeilleureVersion();
}

// The remaining case, the simple view without a fixed hour, needs nothing: the hour then lies in a
// hidden panel.
void TFrameConfigMaj::AppliquerDisponibilite() {
  if (FVueAvancee) {
    const bool Automatique = FGbMajAutomatique->GetCBChecked();
    FRbMajHeureFixe->SetEnabled(Automatique);
    FRbMajDesQuePossible->SetEnabled(Automatique);
    FEdHeureMaj->SetEnabled(Automatique && FRbMajHeureFixe->GetChecked());
  } else if (FModeHeureFixe) {
    FEdHeureMaj->SetEnabled(FCbMajHeureFixe->GetChecked());
  }
}

// Reads only the controls of the current view, since the hidden ones of the other view keep the
// values last loaded and may be out of date.
TypeParamClientSvcMaj TFrameConfigMaj::LireParametres() const {
  TypeParamClientSvcMaj Param;
  if (FVueAvancee) {
    if (FGbMajAutomatique->GetCBChecked()) Param.OptionsMaj.Include(TypeOptionSvcMaj::osmMajAutomatique);
    // Recorded even when the automatic update is off, so the chosen mode is not lost by unchecking
    // the group.
    if (FRbMajHeureFixe->GetChecked()) Param.OptionsMaj.Include(TypeOptionSvcMaj::osmMajHeureFixe);
  } else if (FModeHeureFixe) {
    // Unchecked, the mode stays the fixed hour: only the automatic update goes.
    Param.OptionsMaj.Include(TypeOptionSvcMaj::osmMajHeureFixe);
    if (FCbMajHeureFixe->GetChecked()) Param.OptionsMaj.Include(TypeOptionSvcMaj::osmMajAutomatique);
  } else if (FCbMajDesQuePossible->GetChecked()) {
    Param.OptionsMaj.Include(TypeOptionSvcMaj::osmMajAutomatique);
  }
  // No control shows this mode; it is carried over from the last reading, or any change sent would
  // remove it.
  if (FModeDerniereVersion) Param.OptionsMaj.Include(TypeOptionSvcMaj::osmDerniereVersion);
  Param.HeureMaj = FHeureMaj;
  // Read even when the box is hidden: it then still holds the client's value, which goes back
  // unchanged.
  Param.MajDemarrage = FCbMajDemarrage->GetChecked();
  return Param;
}

void TFrameConfigMaj::Envoyer() {
  try {
    FClient->SetParam(LireParametres());
  } catch (const Exception& E) {
    // The controls must not show settings that the client refused.
    AfficherErreur(E.Message(), String());
    // Reading the client again also restores FHeureMaj, so a refused hour is not sent with the
    // next change.
    AfficherParametres();
  }
}

void TFrameConfigMaj::SurModifMajAutomatique() {
  if (!FClient) return;
  AppliquerDisponibilite();
  Envoyer();
}

void TFrameConfigMaj::EditerHeureMaj() {
  if (!FClient) return;
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  // The hour editor works in fractions of a day, hence the conversion here and the reverse one
  // after it.
  TypeDuree Heure = TypeDuree(FHeureMaj) / MinutesParJour;
  String Texte;
  // When no hour is validated, the caption, the field and the client all keep the old one.
  if (!SaisirHeure(FEdHeureMaj, Touche, Heure, Texte)) return;
  FEdHeureMaj->SetCaption(Texte);
  // Rounded, not truncated: a fraction such as 389.9999 minutes must give 390, not lose a minute.
  FHeureMaj = Integer(std::lround(Heure * MinutesParJour));
  Envoyer();
}

void TFrameConfigMaj::RechercherMaj() {
  try {
    // A false result refreshes the best version shown. EAbort is caught first because it is a
    // silent cancellation; the general handler would show it as an error.
    if (!FClient->RechercherMiseAJour()) AfficherMeilleureVersion();
  } catch (const EAbort&) {
  } catch (const Exception& E) {
    AfficherErreur(E.Message(), String());
  }
}

// The label names a version only if it is strictly newer than the application's own; otherwise it
// is emptied.
void TFrameConfigMaj::AfficherMeilleureVersion() {
  const TypeVersion Meilleure = FClient->GetMeilleureVersion();
  const IRef<IInformationApplication> Information = FClient->GetInformationApplication();
  FLabelMeilleureVersion->SetCaption(
      Meilleure > Information->GetVersion()
          ? Format(FrameConfigMaj_RS_MeilleureVersion_S,
                   {Information->GetLibelleAutreVersion(Meilleure, NombreNumerosVersion, FormeNomVersion).trimmed()})
          : String());
  // The label is the last control from the top and may wrap over several lines, so its bottom edge
  // gives the height of the frame.
  SetHeight(FLabelMeilleureVersion->Top() + FLabelMeilleureVersion->Height());
}

void TFrameConfigMaj::OuvrirJournal(bool AToutLeJournal) {
  if (!FClient) return;
  const TPossede<TFicheModaleJournalEvenements> Fiche(new TFicheModaleJournalEvenements(nullptr));
  // The client is itself the journal's source; the wrapper is put around it only for the whole
  // journal, with no category filter.
  const IRef<ISourceJournalEvenements> Journal = FClient;
  if (AToutLeJournal)
    Fiche->Afficher(Creer<TSourceJournalComplet>(Journal), {});
  else
    Fiche->Afficher(Journal, {CategorieHistorique});
}

void TFrameConfigMaj::DemarrerServiceMaj() {
  if (!FServicesMachine) return;
  try {
    DemanderDemarrageServiceWindows(NomServiceMaj(), false, false);
  } catch (const Exception& E) {
    AfficherErreur(E.Message(), String());
  }
  // Runs after a failure as well: the state is read again, and the link returns if the service is
  // still stopped.
  InitialiserClientSvcMaj(FClient, FServicesMachine);
}
