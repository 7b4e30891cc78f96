#pragma once
// The modal window of an interactive OAuth2 grant: it offers the browser of this workstation, a QR code and a
// copyable address, and polls a URL on a timer until the authorisation is done, the user cancels or the
// grant's time is over. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "fenetres/fenetres/ZvSkinPanel.h"

#include "noyau/threads/I_Attente.h"
#include "vcl/controles/Controls.h"

#include <QImage>

class TClientHttp;
class TCustomTraceur;
class TRequeteHttp;
class TTimer;
class TZvButton;
class TZvEdit;
class TZvFlatBoutonImage;
class TZvGaugeInfinie;
class TZvHTMLViewer;
class TZvLabel;

inline constexpr TChaineRessource FicheLancementAuthNavigateur_RS_Titre{u"Demande d'autorisation",
                                                                        u"FicheLancementAuthNavigateur_RS_Titre"};
inline constexpr TChaineRessource FicheLancementAuthNavigateur_RS_DepuisCePoste{
    u"Authentification depuis ce poste", u"FicheLancementAuthNavigateur_RS_DepuisCePoste"};
inline constexpr TChaineRessource FicheLancementAuthNavigateur_RS_Navigateur{
    u"Faire la demande depuis mon navigateur", u"FicheLancementAuthNavigateur_RS_Navigateur"};
inline constexpr TChaineRessource FicheLancementAuthNavigateur_RS_DepuisAutrePeripherique{
    u"Authentification depuis un autre appareil", u"FicheLancementAuthNavigateur_RS_DepuisAutrePeripherique"};
inline constexpr TChaineRessource FicheLancementAuthNavigateur_RS_QRCode{u"... en flashant le code ci-dessous ...",
                                                                         u"FicheLancementAuthNavigateur_RS_QRCode"};
inline constexpr TChaineRessource FicheLancementAuthNavigateur_RS_Adresse{u"... en recopiant l'adresse ci-dessous ...",
                                                                          u"FicheLancementAuthNavigateur_RS_Adresse"};
inline constexpr TChaineRessource FicheLancementAuthNavigateur_RS_Copier{u"Copier dans le presse-paprier",
                                                                         u"FicheLancementAuthNavigateur_RS_Copier"};
inline constexpr TChaineRessource FicheLancementAuthNavigateur_RS_Patience{u"En attente de l'authentification",
                                                                           u"FicheLancementAuthNavigateur_RS_Patience"};
inline constexpr TChaineRessource FicheLancementAuthNavigateur_RS_Annuler{u"Annuler ma demande",
                                                                          u"FicheLancementAuthNavigateur_RS_Annuler"};
inline constexpr TChaineRessource FicheLancementAuthNavigateur_RS_NavigateurImpossible{
    u"Impossible de lancer votre navigateur par défaut", u"FicheLancementAuthNavigateur_RS_NavigateurImpossible"};
inline constexpr TChaineRessource FicheLancementAuthNavigateur_RS_EchecInterrogation{
    u"L'interrogation du serveur a échoué, elle sera refaite : %s",
    u"FicheLancementAuthNavigateur_RS_EchecInterrogation"};

// The glyph of the copy button in the icon font.
inline constexpr Integer GlypheCopier = 59718;

// The QR code of ATexte, one pixel per module, with a quiet zone of 2 modules, black on white; a null image
// when the text cannot be encoded.
QImage CreerImageQRCode(const String& ATexte);

// Masks the tokens, codes and secrets of an OAuth2 request or reply (JSON members and form or query
// parameters), for a trace.
String MasquerSecretsOAuth(const String& ATexte);

// The picture of the QR code, drawn as the largest square that the control holds, centred, without smoothing.
class TImageQRCode final : public TGraphicControl {
  NORVIK_CLASSE(TImageQRCode, TGraphicControl);
  using TGraphicControl::TGraphicControl;

  const QImage& GetImage() const { return FImage; }
  void SetImage(const QImage& AImage);

protected:
  ~TImageQRCode() override = default;
  void Paint() override;

private:
  QImage FImage;
};

// What the polling window needs to poll.
struct TypeInterrogationAutorisation {
  // Not owned; must outlive the window.
  TClientHttp* Client = nullptr;
  String Chemin;
  bool Https = true;
  String Entetes;
  TBytes Corps;
  Cardinal IntervalleMs = 5000;
  // The window closes with mrAbort once this much time has passed without an answer; 0: no limit.
  Int64 DureeMaxMs = 0;
};

class TFicheLancementAuthNavigateur : public TZvSkinForm {
  NORVIK_CLASSE(TFicheLancementAuthNavigateur, TZvSkinForm);

  // ACode: copied by btnCopierCodeClick; AAdresse: shown, encoded in the QR code and opened in the browser
  // (only an https address is opened). ATraceur may be nil; secrets are masked in its lines.
  TFicheLancementAuthNavigateur(TComponent* AOwner, const String& ACode, const String& AAdresse, IAttente* AAttente,
                                const TypeInterrogationAutorisation& AInterrogation, TCustomTraceur* ATraceur,
                                const String& AExplications);

  // Of the last poll.
  const String& GetStatut() const { return FStatut; }
  const String& GetTexteStatut() const { return FTexteStatut; }
  const String& GetTypeContenu() const { return FTypeContenu; }
  const TBytes& GetReponse() const { return FReponse; }
  Cardinal GetIntervalle() const;

  void btnNavigateurClick();
  void btnCopierUrlClick();
  void btnCopierCodeClick();
  // One tick of the timer: polls unless a poll is in flight.
  void tmPullTimer();

  TZvHTMLViewer* HtlmViewerExplications = nullptr;
  TZvSkinPanel* PanelDemandes = nullptr;
  TZvLabel* LabelDepuisCePoste = nullptr;
  TZvButton* btnNavigateur = nullptr;
  TZvLabel* LabelErreur = nullptr;
  TZvLabel* LabelDepuisAutrePeripherique = nullptr;
  TZvLabel* LabelQRCode = nullptr;
  TImageQRCode* imgFlashCode = nullptr;
  TZvLabel* LabelAdresse = nullptr;
  TZvEdit* edUrl = nullptr;
  TZvFlatBoutonImage* btnCopierUrl = nullptr;
  TZvSkinPanel* PanelAnnuler = nullptr;
  TZvGaugeInfinie* Jauge = nullptr;
  TZvLabel* LabelPatience = nullptr;
  TZvButton* btnAnnuler = nullptr;
  TTimer* tmPull = nullptr;

protected:
  ~TFicheLancementAuthNavigateur() override = default;

private:
  void CreerControles();
  void AjusterHauteur();
  void MontrerErreur(const String& AMessage);
  void Interroger();
  // Whether the reply says that the authorisation is still awaited; "slow_down" also lengthens the interval.
  bool EnAttente();
  void Terminer(TModalResult AResultat);

  String FCode;
  String FAdresse;
  IAttente* FAttente;
  TypeInterrogationAutorisation FInterrogation;
  TCustomTraceur* FTraceur;
  Int64 FDebut = 0;
  TRequeteHttp* FRequeteEnCours = nullptr;
  String FStatut;
  String FTexteStatut;
  String FTypeContenu;
  TBytes FReponse;
};
