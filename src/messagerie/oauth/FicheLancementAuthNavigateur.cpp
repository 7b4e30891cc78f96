/*
 * Shows one authorisation address as a browser button, a QR code and a copyable text, and repeats
 * the same POST until the reply no longer says to wait. Showing the window starts the timer; a
 * tick runs tmPullTimer, which sends the request through Interroger and has EnAttente judge the
 * reply. FRequeteEnCours is set only while a poll runs: it holds off further ticks and lets the
 * cancel button and OnClose interrupt the request. The reply fields outlive the poll, so the
 * caller reads them after ShowModal; mrOk means that the waiting is over, not that access was
 * granted.
 */
#include "messagerie/oauth/FicheLancementAuthNavigateur.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "controles/graphes/ZvGaugeInfinie.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "http/client/ClientHttp.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/systeme/ProcessusExterne.h"
#include "noyau/traces/Trace.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"
#include "vcl/systeme/Clipboard.h"
#include "vcl/systeme/Timer.h"

#include <QPainter>
#include <QRegularExpression>

#include <qrencode.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// These sizes are scaled by AdapterDPIEcran where they are used, except ZoneCalme, which counts QR
// modules.
constexpr Integer Largeur = 420;
constexpr Integer TailleQRCode = 84;
constexpr Integer HauteurBouton = 28;
constexpr Integer Marge = 6;
constexpr Integer ZoneCalme = 2;
// The explanations are shown whole up to this height.
constexpr Integer HauteurMaxExplications = 300;
// "slow_down" asks for this much more between two polls.
constexpr Cardinal RalentissementMs = 5000;
// Searched for in the raw bytes of the reply, without parsing it; the quotes belong to the
// pattern, so a longer word that contains the same text does not match.
const QByteArray EnAttenteJson = QByteArrayLiteral("\"authorization_pending\"");
const QByteArray RalentirJson = QByteArrayLiteral("\"slow_down\"");

using PQRcode = std::unique_ptr<QRcode, decltype(&QRcode_free)>;

// A label wrapped to its width, as high as its text.
TZvLabel* Libelle(TWinControl* AParent, const String& ATexte) {
  TZvLabel* const Resultat = NouveauLibelle(AParent, ATexte);
  Resultat->SetWordWrap(true);
  Resultat->SetAutoSize(true);
  return Resultat;
}

// Stacks AControles in AParent from its top, after giving AParent room for all of them: aligned in a shorter
// parent, a control is squeezed into what is left and keeps that height.
void Empiler(const std::vector<TControl*>& AControles, TWinControl* AParent, Integer AMarge) {
  // The height that the parent already has is part of the sum, so the result may be too large;
  // AjusterHauteur fits it to the content when the window is shown.
  Integer Place = AParent->Height();
  for (const TControl* const Controle : AControles)
    Place += Controle->Height() + 2 * AMarge;
  AParent->SetHeight(Place);
  EmpilerEnHaut(AControles, AParent, AMarge);
}

}  // namespace

QImage CreerImageQRCode(const String& ATexte) {
  const QByteArray Utf8 = ATexte.toUtf8();
  // Version 0 lets the library choose the smallest symbol that holds the text, and the deleter
  // releases it on every return.
  const PQRcode Code(QRcode_encodeString8bit(Utf8.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
  if (!Code) return {};
  // The quiet zone is added on both sides: a symbol of 25 modules gives an image of 29 pixels.
  const int Cote = Code->width + 2 * ZoneCalme;
  QImage Image(Cote, Cote, QImage::Format_RGB32);
  Image.fill(0xFFFFFF);
  // The library stores one byte per module, row after row; only its lowest bit is the colour, the
  // others describe the module's role.
  for (int Y = 0; Y < Code->width; ++Y)
    for (int X = 0; X < Code->width; ++X)
      if ((Code->data[Y * Code->width + X] & 1) != 0) Image.setPixel(X + ZoneCalme, Y + ZoneCalme, 0x000000);
  return Image;
}

String MasquerSecretsOAuth(const String& ATexte) {
  // Group 1 keeps the member's name and the opening quote, so "code":"abc" becomes
  // "code":"********" and the trace stays readable.
  static const QRegularExpression MembresJson(
      uR"re(("(?:access_token|refresh_token|id_token|device_code|code|client_secret|control)"\s*:\s*")[^"]*")re"_s);
  // The name must follow the start of the text, "?" or "&", so a longer name that ends in "code"
  // is left alone; the value runs to the next "&" or blank. "?code=ab&x=1" becomes
  // "?code=********&x=1".
  static const QRegularExpression Parametres(
      uR"re((^|[?&])(code|state|client_secret|refresh_token|code_verifier|device_code|access_token)=[^&\s]*)re"_s);
  String Resultat = ATexte;
  Resultat.replace(MembresJson, u"\\1********\""_s);
  Resultat.replace(Parametres, u"\\1\\2=********"_s);
  return Resultat;
}

void TImageQRCode::SetImage(const QImage& AImage) {
  FImage = AImage;
  Invalidate();
}

void TImageQRCode::Paint() {
  // A text that could not be encoded gives a null image and leaves the area blank; the address and
  // the button still work.
  if (FImage.isNull()) return;
  QPainter* const Peintre = Canvas().Peintre();
  // The image has one pixel per module, so smoothing its enlargement would blur the edges between
  // black and white.
  Peintre->setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Square, whatever the control's width: a QR code stretched one way is no longer read.
  const Integer Cote = std::min(Width(), Height());
  // In a control 400 wide and 84 high, the square has a side of 84 and starts at x = 158.
  Peintre->drawImage(QRect((Width() - Cote) / 2, (Height() - Cote) / 2, Cote, Cote), FImage);
}

TFicheLancementAuthNavigateur::TFicheLancementAuthNavigateur(TComponent* AOwner, const String& ACode,
                                                             const String& AAdresse, IAttente* AAttente,
                                                             const TypeInterrogationAutorisation& AInterrogation,
                                                             TCustomTraceur* ATraceur, const String& AExplications)
    : TZvSkinForm(AOwner, FicheLancementAuthNavigateur_RS_Titre.Chaine()),
      FCode(ACode),
      FAdresse(AAdresse),
      FAttente(AAttente),
      FInterrogation(AInterrogation),
      FTraceur(ATraceur) {
  SetPosition(TPosition::poMainFormCenter);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  // Must come first: the next lines fill controls that it creates.
  CreerControles();
  HtlmViewerExplications->AffecterHTML(AExplications);
  edUrl->SetText(AAdresse);
  imgFlashCode->SetImage(CreerImageQRCode(AAdresse));
  tmPull = new TTimer(this);
  tmPull->SetEnabled(false);
  tmPull->SetInterval(AInterrogation.IntervalleMs);
  tmPull->OnTimer = [this](TObject*) { tmPullTimer(); };
  // The time limit runs from the moment the window appears, not from its construction. The height
  // is adjusted here because the explanations are loaded by now.
  OnShow = [this](TObject*) {
    AjusterHauteur();
    FDebut = THorlogeApplication::Maintenant();
    tmPull->SetEnabled(true);
  };
  // The timer is stopped before the request is interrupted, so no new poll can start in between.
  OnClose = [this](TObject*, TCloseAction&) {
    tmPull->SetEnabled(false);
    if (FRequeteEnCours) FRequeteEnCours->Interrompre();
  };
}

void TFicheLancementAuthNavigateur::CreerControles() {
  HtlmViewerExplications = new TZvHTMLViewer(this);
  HtlmViewerExplications->SetRemoveScroll(true);
  // Laid out at its width in the window, between the margins.
  HtlmViewerExplications->SetTailleAuto(AdapterDPIEcran(Largeur - 2 * Marge), AdapterDPIEcran(HauteurMaxExplications));
  PanelDemandes = new TZvSkinPanel(this);
  LabelDepuisCePoste = Libelle(PanelDemandes, FicheLancementAuthNavigateur_RS_DepuisCePoste.Chaine());
  btnNavigateur = NouveauBouton(PanelDemandes, FicheLancementAuthNavigateur_RS_Navigateur.Chaine(),
                                [this](TObject*) { btnNavigateurClick(); });
  btnNavigateur->SetHeight(AdapterDPIEcran(HauteurBouton));
  // Created empty and hidden; MontrerErreur reveals it at its place under the browser button.
  LabelErreur = Libelle(PanelDemandes, {});
  LabelErreur->Font().SetColor(TColor(0x0000FF));
  LabelErreur->SetVisible(false);
  LabelDepuisAutrePeripherique =
      Libelle(PanelDemandes, FicheLancementAuthNavigateur_RS_DepuisAutrePeripherique.Chaine());
  LabelQRCode = Libelle(PanelDemandes, FicheLancementAuthNavigateur_RS_QRCode.Chaine());
  imgFlashCode = new TImageQRCode(PanelDemandes);
  imgFlashCode->SetParent(PanelDemandes);
  imgFlashCode->SetWidth(AdapterDPIEcran(TailleQRCode));
  imgFlashCode->SetHeight(AdapterDPIEcran(TailleQRCode));
  LabelAdresse = Libelle(PanelDemandes, FicheLancementAuthNavigateur_RS_Adresse.Chaine());
  auto* const PanelUrl = new TZvSkinPanel(PanelDemandes);
  PanelUrl->SetHeight(AdapterDPIEcran(HauteurBouton));
  edUrl = new TZvEdit(PanelUrl);
  edUrl->SetParent(PanelUrl);
  edUrl->SetReadOnly(true);
  edUrl->SetAlign(TAlign::alClient);
  btnCopierUrl = NouveauAligne<TZvFlatBoutonImage>(PanelUrl, TAlign::alRight);
  btnCopierUrl->SetPelmFontGlyphe(GlypheCopier, clNone);
  btnCopierUrl->SetHint(FicheLancementAuthNavigateur_RS_Copier.Chaine());
  btnCopierUrl->SetShowHint(true);
  btnCopierUrl->OnClick = [this](TObject*) { btnCopierUrlClick(); };
  // The list gives the order from top to bottom. Half a margin goes above and below each control,
  // so with a scaled margin of 6, two neighbours are 3 + 3 apart.
  Empiler({LabelDepuisCePoste, btnNavigateur, LabelErreur, LabelDepuisAutrePeripherique, LabelQRCode, imgFlashCode,
           LabelAdresse, PanelUrl},
          PanelDemandes, AdapterDPIEcran(Marge) / 2);
  PanelAnnuler = new TZvSkinPanel(this);
  PanelAnnuler->SetHeight(AdapterDPIEcran(HauteurBouton + 2 * Marge));
  Jauge = new TZvGaugeInfinie(PanelAnnuler);
  Jauge->SetParent(PanelAnnuler);
  Jauge->SetStartAuto(true);
  Jauge->SetAlign(TAlign::alLeft);
  LabelPatience = Libelle(PanelAnnuler, FicheLancementAuthNavigateur_RS_Patience.Chaine());
  LabelPatience->SetAlign(TAlign::alClient);
  // The poll in flight waits in a nested loop: it is ended at once.
  btnAnnuler = NouveauBouton(PanelAnnuler, FicheLancementAuthNavigateur_RS_Annuler.Chaine(), [this](TObject*) {
    if (FRequeteEnCours) FRequeteEnCours->Interrompre();
  });
  btnAnnuler->SetAlign(TAlign::alRight);
  btnAnnuler->SetCancel(true);
  // The modal result closes the window; the click handler above only has to end the request.
  btnAnnuler->SetModalResult(mrCancel);
  // Comes last because it adds up the heights that the two panels received above.
  Empiler({HtlmViewerExplications, PanelDemandes, PanelAnnuler}, this, AdapterDPIEcran(Marge));
}

void TFicheLancementAuthNavigateur::AjusterHauteur() {
  // The panel is fitted before the window, whose own height depends on it.
  PanelDemandes->SetHeight(GetTailleControlesAlignes(PanelDemandes, true).cy);
  AjusterFicheAuContenu(*this, AdapterDPIEcran(Largeur));
}

// Read from the timer rather than from FInterrogation, so it includes what "slow_down" has added.
Cardinal TFicheLancementAuthNavigateur::GetIntervalle() const { return tmPull->GetInterval(); }

void TFicheLancementAuthNavigateur::MontrerErreur(const String& AMessage) {
  LabelErreur->SetCaption(AMessage);
  // When a message is already shown, only its text changes and the window keeps its height.
  if (LabelErreur->GetVisible()) return;
  LabelErreur->SetVisible(true);
  // Before the first display nothing is resized here, since OnShow does it.
  if (GetVisible()) AjusterHauteur();
}

// The tests run from left to right, so LancerProgramme is reached only when both checks accept the
// address. A refusal and a failed launch give the same message, and polling goes on.
void TFicheLancementAuthNavigateur::btnNavigateurClick() {
  // The address may come from the provider: only an https one goes to the desktop's opener.
  if (!FAdresse.startsWith(u"https://"_s, Qt::CaseInsensitive) || !SchemaUrlAutorise(FAdresse) ||
      !LancerProgramme(FAdresse, {}, {}, u"open"_s, false, false, nullptr))
    MontrerErreur(FicheLancementAuthNavigateur_RS_NavigateurImpossible.Chaine());
}

void TFicheLancementAuthNavigateur::btnCopierUrlClick() { Clipboard().SetAsText(FAdresse); }

void TFicheLancementAuthNavigateur::btnCopierCodeClick() { Clipboard().SetAsText(FCode); }

void TFicheLancementAuthNavigateur::tmPullTimer() {
  // Executer runs a nested loop in which the timer can fire again; a second poll would overwrite
  // FRequeteEnCours.
  if (FRequeteEnCours) return;
  // Checked before polling: with a limit of 900000 ms, the first tick at or after 15 minutes
  // closes the window without another request.
  if (FInterrogation.DureeMaxMs > 0 && THorlogeApplication::Maintenant() - FDebut >= FInterrogation.DureeMaxMs) {
    Terminer(mrAbort);
    return;
  }
  try {
    Interroger();
  } catch (const EAbort&) {
    // Closed while the poll was in flight.
    return;
  } catch (const Exception& E) {
    // The next tick polls again; one message, not one per tick.
    MontrerErreur(Format(FicheLancementAuthNavigateur_RS_EchecInterrogation.Chaine(), {E.Message()}));
    return;
  }
  // Cancelled while the poll ran: the user's answer stands.
  if (GetModalResult() == mrNone && !EnAttente()) Terminer(mrOk);
}

void TFicheLancementAuthNavigateur::Interroger() {
  const TPossede<TRequeteHttp> Requete(new TRequeteHttp(
      FInterrogation.Client, FAttente, u"POST"_s, FInterrogation.Chemin, FInterrogation.Https, false, u"HTTP/1.1"_s));
  FRequeteEnCours = Requete.Get();
  // Runs on an exception too, and before Requete is destroyed, since locals go in reverse order.
  // Otherwise the pointer would dangle and later ticks would all return at once.
  const TALaSortie Fin([this] { FRequeteEnCours = nullptr; });
  Requete->Executer(FInterrogation.Corps, FInterrogation.Entetes, true);
  // Copied because the request ends with this method. If Executer throws, the fields still hold
  // the previous reply.
  FStatut = Requete->GetStatutReponse();
  FTexteStatut = Requete->GetStrStatutReponse();
  FTypeContenu = Requete->GetTypeMimeReponse();
  FReponse = Requete->GetReponse();
  if (FTraceur) {
    FTraceur->TracerChaine(u"[TFicheLancementAuthNavigateur.tmPullTimer]"_s);
    FTraceur->TracerChaine(FStatut + u", "_s + FTypeContenu);
    FTraceur->TracerChaine(MasquerSecretsOAuth(QString::fromUtf8(FReponse)));
  }
}

// Any reply other than these two waiting answers, an error included, returns false and so ends the
// window with mrOk; the caller has to read the status.
bool TFicheLancementAuthNavigateur::EnAttente() {
  if (FStatut == u"428"_s || FReponse.contains(EnAttenteJson)) return true;
  if (!FReponse.contains(RalentirJson)) return false;
  // The increases add up and are not undone: 5000 ms becomes 10000, then 15000.
  tmPull->SetInterval(tmPull->GetInterval() + RalentissementMs);
  return true;
}

void TFicheLancementAuthNavigateur::Terminer(TModalResult AResultat) {
  // Stopped first, so that no tick polls again before the modal loop ends.
  tmPull->SetEnabled(false);
  SetModalResult(AResultat);
}
