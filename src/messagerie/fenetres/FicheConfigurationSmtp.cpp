/*
 * Wraps the mail settings frame in a modal window with Valider and Annuler, and offers the
 * server's mail profiles as a menu. The constructor reads and sorts the profiles once, and the
 * menu is rebuilt from that list at each click. Choosing a profile copies its settings into the
 * frame, and nothing goes back to the service. The caller reads the settings from the frame after
 * a modal result of OK.
 */
#include "messagerie/fenetres/FicheConfigurationSmtp.h"

#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "controles/menus/ZvPopupMenu.h"
#include "plateforme/Locale.h"

#include <algorithm>

namespace {

constexpr Integer HauteurPanneau = 30;
constexpr Integer LargeurBouton = 80;
constexpr Integer LargeurBoutonProfils = 240;

}  // namespace

TFicheConfigurationSmtp::TFicheConfigurationSmtp(TComponent* AOwner,
                                                 const IRef<IInformationApplication>& AInformationApplication,
                                                 const IRef<ISessionsClientsHttp>& ASessionsHttp,
                                                 const IRef<IAttente>& AAttente,
                                                 const IRef<IServiceProfilsMessagerie>& AServiceProfils,
                                                 const TypeParametresSmtp& AParametres, bool AAnciennesVersionsTLS)
    : TZvSkinForm(AOwner, FicheConfigurationSmtp_RS_Titre.Chaine()),
      FFrame(new TFrameParametresMessagerie(this, AInformationApplication, ASessionsHttp, AAttente, AParametres,
                                            AAnciennesVersionsTLS)),
      FpnlProfilsMessagerie(NouveauPanneau(this, TAlign::alTop, AdapterDPIEcran(HauteurPanneau))),
      FpopupChoixProfil(new TZvPopupMenu(this)),
      FpnlBoutons(NouveauPanneau(this, TAlign::alBottom, AdapterDPIEcran(HauteurPanneau))) {
  SetName(u"FicheConfigurationSmtp"_s);
  SetPosition(TPosition::poOwnerFormCenter);
  FbtnRecuperationProfils =
      NouveauBoutonAligne(FpnlProfilsMessagerie, FicheConfigurationSmtp_RS_RecuperationProfils.Chaine(), TAlign::alLeft,
                          AdapterDPIEcran(LargeurBoutonProfils), [this](TObject*) { btnRecuperationProfilsClick(); });
  // Right-aligned: the first one placed is the rightmost.
  FbtnAnnuler = NouveauBoutonAligne(FpnlBoutons, FicheConfigurationSmtp_RS_Annuler.Chaine(), TAlign::alRight,
                                    AdapterDPIEcran(LargeurBouton));
  FbtnAnnuler->SetModalResult(mrCancel);
  FbtnAnnuler->SetCancel(true);
  // Unlike Annuler, this button gets no modal result of its own: btnValiderClick sets it, and only
  // once the frame has accepted its contents.
  FbtnValider = NouveauBoutonAligne(FpnlBoutons, FicheConfigurationSmtp_RS_Valider.Chaine(), TAlign::alRight,
                                    AdapterDPIEcran(LargeurBouton), [this](TObject*) { btnValiderClick(); });
  FbtnValider->SetDefault(true);
  FFrame->SetParent(this);
  // Width() - ClientWidth() is what the borders take: with a frame of 500, a window of 320 and a
  // client area of 304, the new width is 516. The frame must still have its own size here, so it
  // is aligned to the client area only afterwards.
  TCustomForm::SetBounds(
      Left(), Top(), FFrame->Width() + Width() - ClientWidth(),
      FpnlProfilsMessagerie->Height() + FpnlBoutons->Height() + FFrame->Height() + Height() - ClientHeight());
  FFrame->SetAlign(TAlign::alClient);
  LireProfils(AServiceProfils);
  FpnlProfilsMessagerie->SetVisible(!FProfils.isEmpty());
}

void TFicheConfigurationSmtp::LireProfils(const IRef<IServiceProfilsMessagerie>& AServiceProfils) {
  if (!AServiceProfils) return;
  try {
    FProfils = AServiceProfils->RecupererListe();
  } catch (const Exception&) {
    // An unreachable server only hides the profiles.
    FProfils.clear();
  }
  // A stable sort, so profiles of the same name stay in the order in which the service gave them.
  std::stable_sort(FProfils.begin(), FProfils.end(), [](const TypeProfilMessagerie& A, const TypeProfilMessagerie& B) {
    return AnsiCompareStr(A.Nom, B.Nom) < 0;
  });
}

void TFicheConfigurationSmtp::btnRecuperationProfilsClick() {
  FpopupChoixProfil->Items()->Clear();
  // Each entry keeps only its index. That index stays right because FProfils is filled and sorted
  // in the constructor and not changed afterwards.
  for (qsizetype I = 0; I < FProfils.size(); ++I)
    FpopupChoixProfil->AjouterItem(FProfils[I].Nom,
                                   [this, I](TObject*) { FFrame->SetConfigSmtp(FProfils[I].ConfigSmtp); });
  // The button's bottom left corner in screen coordinates, where the menu opens.
  const TPoint Point = FbtnRecuperationProfils->ClientToScreen({0, FbtnRecuperationProfils->Height()});
  FpopupChoixProfil->Popup(Point.X, Point.Y);
}

void TFicheConfigurationSmtp::btnValiderClick() {
  if (FFrame->Validation()) SetModalResult(mrOk);
}
