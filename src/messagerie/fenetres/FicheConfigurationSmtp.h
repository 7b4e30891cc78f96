#pragma once
// The SMTP settings window opened from the Internet settings window: the mail settings frame, and the copy
// of one of the administered server's mail profiles into it. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "messagerie/fenetres/FrameParametresMessagerie.h"
#include "messagerie/profils/ServiceApp_ProfilsMessagerie.h"

class TZvButton;
class TZvPopupMenu;

inline constexpr TChaineRessource FicheConfigurationSmtp_RS_Titre{u"Paramètres du serveur SMTP",
                                                                  u"FicheConfigurationSmtp_RS_Titre"};
inline constexpr TChaineRessource FicheConfigurationSmtp_RS_RecuperationProfils{
    u"Récupérer un profil d'envoi d'e-mails", u"FicheConfigurationSmtp_RS_RecuperationProfils"};
inline constexpr TChaineRessource FicheConfigurationSmtp_RS_Annuler{u"Annuler", u"FicheConfigurationSmtp_RS_Annuler"};
inline constexpr TChaineRessource FicheConfigurationSmtp_RS_Valider{u"Valider", u"FicheConfigurationSmtp_RS_Valider"};

class TFicheConfigurationSmtp final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheConfigurationSmtp, TZvSkinForm);

  // AServiceProfils may be nil; a service that cannot be read counts as one without profile.
  TFicheConfigurationSmtp(TComponent* AOwner, const IRef<IInformationApplication>& AInformationApplication,
                          const IRef<ISessionsClientsHttp>& ASessionsHttp, const IRef<IAttente>& AAttente,
                          const IRef<IServiceProfilsMessagerie>& AServiceProfils, const TypeParametresSmtp& AParametres,
                          bool AAnciennesVersionsTLS);

  // The frame's settings.
  TypeConfigSmtp GetConfigSmtp() { return FFrame->GetConfigSmtp(); }
  // The menu of the profiles, in the order of their names, under the button.
  void btnRecuperationProfilsClick();
  void btnValiderClick();

  // Sorted by name.
  const TArrayProfilMessagerie& Profils() const { return FProfils; }
  TFrameParametresMessagerie& Frame() { return *FFrame; }
  TZvCustomSkinPanel& pnlProfilsMessagerie() { return *FpnlProfilsMessagerie; }
  TZvButton& btnRecuperationProfils() { return *FbtnRecuperationProfils; }
  TZvPopupMenu& popupChoixProfil() { return *FpopupChoixProfil; }
  TZvButton& btnValider() { return *FbtnValider; }
  TZvButton& btnAnnuler() { return *FbtnAnnuler; }

protected:
  ~TFicheConfigurationSmtp() override = default;

private:
  void LireProfils(const IRef<IServiceProfilsMessagerie>& AServiceProfils);

  TArrayProfilMessagerie FProfils;
  TFrameParametresMessagerie* FFrame;
  TZvCustomSkinPanel* FpnlProfilsMessagerie;
  TZvButton* FbtnRecuperationProfils;
  TZvPopupMenu* FpopupChoixProfil;
  TZvCustomSkinPanel* FpnlBoutons;
  TZvButton* FbtnAnnuler;
  TZvButton* FbtnValider;
};
