/*
 * Lets the user edit the port and the multicast groups of the UDP search in three text fields. The
 * fields are the only store of the values being edited: Afficher writes them, GetParametres reads
 * them back. Leaving a field checks that field, and validating converts the three again and checks
 * both groups before the window may close. The caller's parameters change only after that.
 */
#include "gui/serveurs/FicheParametrageRechercheUDP.h"

#include "communication/adresses/AdressesIp.h"
#include "noyau/systeme/PortsTcp.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "serveurs/decouverte/AdresseMulticast.h"

#include "application/I_MessageSimple.h"

#include <QApplication>

namespace {

// The client area as designed at 96 DPI.
constexpr Integer LargeurClient = 340;
constexpr Integer HauteurBarreBoutons = 28;
constexpr Integer LargeurBouton = 90;
constexpr Integer Marge = 3;

// An empty address gives an empty field instead of going through the conversion.
String GroupeEnTexte(const TBytes& AAdresse) {
  return AAdresse.isEmpty() ? String() : AdresseIpEnChaine(AAdresse, TypeFormatIPv6::fiCompact);
}

// Returns nothing: a wrong address is reported by an exception, which the callers catch to show
// its message.
void VerifierGroupe(const TBytes& AAdresse, bool AIPv6) {
  if (AIPv6)
    VerifierAdresseMulticastIPv6(AAdresse);
  else
    VerifierAdresseMulticastIPv4(AAdresse);
}

}  // namespace

// The fields and buttons are created with the window as owner. The window is fitted to its content
// last, once the rows are stacked and the buttons placed.
TFicheParametrageRechercheUDP::TFicheParametrageRechercheUDP(TComponent* AOwner,
                                                             const TypeParametresRechercheUDPClient& AParametres,
                                                             const TypeParametresRechercheUDPClient& ADefauts)
    : TZvSkinForm(AOwner),
      FDefauts(ADefauts),
      FEditPort(new TZvEdit(this)),
      FEditGroupeIPv4(new TZvEdit(this)),
      FEditGroupeIPv6(new TZvEdit(this)),
      FBtnReinitialiser(new TZvButton(this)),
      FBtnAnnuler(new TZvButton(this)),
      FBtnValider(new TZvButton(this)) {
  SetName(u"FicheParametrageRechercheUDP"_s);
  SetPosition(TPosition::poMainFormCenter);
  SetCaption(FicheParametrageRechercheUDP_RS_Titre.Chaine());

  auto* const PanelBoutons = new TZvSkinPanel(this);
  PanelBoutons->SetHeight(AdapterDPIEcran(HauteurBarreBoutons));
  // The order here is the order on screen, from top to bottom, each label just above its field.
  const std::vector<TControl*> Lignes{
      NouveauLibelle(nullptr, FicheParametrageRechercheUDP_RS_Port.Chaine(), this),
      FEditPort,
      NouveauLibelle(nullptr, FicheParametrageRechercheUDP_RS_GroupeIPv4.Chaine(), this),
      FEditGroupeIPv4,
      NouveauLibelle(nullptr, FicheParametrageRechercheUDP_RS_GroupeIPv6.Chaine(), this),
      FEditGroupeIPv6,
      PanelBoutons};
  EmpilerEnHaut(Lignes, this, AdapterDPIEcran(Marge));

  FBtnReinitialiser->SetParent(PanelBoutons);
  FBtnReinitialiser->SetAlign(TAlign::alLeft);
  // Right-aligned: the first one placed is the rightmost.
  for (TZvButton* const Bouton : {FBtnValider, FBtnAnnuler}) {
    Bouton->SetParent(PanelBoutons);
    Bouton->SetAlign(TAlign::alRight);
  }
  for (TZvButton* const Bouton : {FBtnReinitialiser, FBtnValider, FBtnAnnuler}) {
    Bouton->SetAutoSize(false);
    Bouton->SetWidth(AdapterDPIEcran(LargeurBouton));
    Bouton->SetAlignWithMargins(true);
  }
  FBtnReinitialiser->SetCaption(FicheParametrageRechercheUDP_RS_Reinitialiser.Chaine());
  // Puts the defaults into the fields only. The caller sees them if the user then validates, and
  // cancelling still drops them.
  FBtnReinitialiser->OnClick = [this](TObject*) {
    Afficher(FDefauts);
    DonnerFocusSiPossible(FEditPort);
  };
  FBtnAnnuler->SetCaption(FicheParametrageRechercheUDP_RS_Annuler.Chaine());
  FBtnAnnuler->SetCancel(true);
  FBtnAnnuler->SetModalResult(mrCancel);
  FBtnValider->SetCaption(FicheParametrageRechercheUDP_RS_Valider.Chaine());
  FBtnValider->SetDefault(true);
  // Unlike "Annuler", this button has no modal result of its own: the window must stay open when a
  // check fails, so BtnValiderClick sets the result itself.
  FBtnValider->OnClick = [this](TObject*) { BtnValiderClick(); };

  FEditPort->OnExit = [this](TObject*) { SortiePort(); };
  FEditGroupeIPv4->OnExit = [this](TObject*) { SortieGroupe(*FEditGroupeIPv4, false); };
  FEditGroupeIPv6->OnExit = [this](TObject*) { SortieGroupe(*FEditGroupeIPv6, true); };
  Afficher(AParametres);

  AjusterFicheAuContenu(*this, AdapterDPIEcran(LargeurClient));
}

// The window is freed on each way out. Reading the fields after ShowModal is possible because
// closing does not destroy it.
bool TFicheParametrageRechercheUDP::Parametrer(TypeParametresRechercheUDPClient& AParametres,
                                               const TypeParametresRechercheUDPClient& ADefauts) {
  const TPossede<TFicheParametrageRechercheUDP> Fiche(
      new TFicheParametrageRechercheUDP(nullptr, AParametres, ADefauts));
  if (Fiche->ShowModal() != mrOk) return false;
  AParametres = Fiche->GetParametres();
  return true;
}

// Blanks around the entries are dropped before the conversion, as in the check made on leaving a
// group field.
TypeParametresRechercheUDPClient TFicheParametrageRechercheUDP::GetParametres() const {
  TypeParametresRechercheUDPClient Resultat;
  Resultat.PortUDP = ChaineEnPortTcp(FEditPort->GetText().trimmed());
  Resultat.AdresseMulticastIPv4 = ChaineEnAdresseIp(FEditGroupeIPv4->GetText().trimmed());
  Resultat.AdresseMulticastIPv6 = ChaineEnAdresseIp(FEditGroupeIPv6->GetText().trimmed());
  return Resultat;
}

void TFicheParametrageRechercheUDP::Afficher(const TypeParametresRechercheUDPClient& AParametres) {
  FEditPort->SetText(PortTcpEnChaine(AParametres.PortUDP));
  FEditGroupeIPv4->SetText(GroupeEnTexte(AParametres.AdresseMulticastIPv4));
  FEditGroupeIPv6->SetText(GroupeEnTexte(AParametres.AdresseMulticastIPv6));
}

bool TFicheParametrageRechercheUDP::FocusVers(std::initializer_list<const TZvButton*> ABoutons) {
  // Qt names the widget that gets the focus before the one that loses it hears of it.
  const QWidget* const Cible = QApplication::focusWidget();
  // The focus may sit on a widget inside the button, hence the ancestor test. With no focused
  // widget the answer is false and the field is checked.
  for (const TZvButton* const Bouton : ABoutons)
    if (Cible && (Cible == Bouton || Bouton->isAncestorOf(Cible))) return true;
  return false;
}

void TFicheParametrageRechercheUDP::SortiePort() {
  // An empty port is not refused at this point; its conversion is left to GetParametres.
  if (FocusVers({FBtnAnnuler}) || FEditPort->GetText().isEmpty()) return;
  Word Port = 0;
  String Message;
  const bool Accepte = ValiderPortTcpSaisi(FEditPort->GetText(), false, {}, Port, Message);
  if (!Accepte) {
    Refuser(*FEditPort, Message);
    return;
  }
  // An accepted port can still come with a message. It is shown as information and the focus is
  // not called back.
  if (!Message.isEmpty()) AfficherInformation(Message);
}

void TFicheParametrageRechercheUDP::SortieGroupe(TZvEdit& AEdit, bool AIPv6) {
  if (FocusVers({FBtnAnnuler, FBtnReinitialiser})) return;
  // The conversion is inside the try as well, so a text that is no address and an address of the
  // wrong kind are refused in the same way.
  try {
    VerifierGroupe(ChaineEnAdresseIp(AEdit.GetText().trimmed()), AIPv6);
  } catch (const Exception& E) {
    Refuser(AEdit, E.Message());
  }
}

// The field takes the focus back first, then the message opens.
void TFicheParametrageRechercheUDP::Refuser(TZvEdit& AEdit, const String& AMessage) {
  DonnerFocusSiPossible(&AEdit);
  AfficherErreur(AMessage, String());
}

void TFicheParametrageRechercheUDP::BtnValiderClick() {
  // A field left wrong (the check on leaving it showed why) keeps the window open.
  try {
    // Converting the fields is itself a check: a text that does not read raises here, before the
    // groups are looked at.
    const TypeParametresRechercheUDPClient Parametres = GetParametres();
    VerifierGroupe(Parametres.AdresseMulticastIPv4, false);
    VerifierGroupe(Parametres.AdresseMulticastIPv6, true);
  } catch (const Exception& E) {
    AfficherErreur(E.Message(), String());
    return;
  }
  // Reached only when nothing raised. It ends ShowModal with mrOk, on which Parametrer copies the
  // values.
  SetModalResult(mrOk);
}
