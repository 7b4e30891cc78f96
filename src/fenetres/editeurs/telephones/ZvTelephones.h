#pragma once
// The editor of a person's telephone numbers: one line per kind of number (landline, mobile, office, fax)
// with the kind's glyph, a dialling-code edit, a number edit and, on the mobile line, an "SMS" box by which
// the person accepts text messages. It keeps the numbers (digits only), shows the kinds asked for, sizes
// itself to its lines at the next paint and reports each typed change by kind. Main thread only.

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/editions/ZvTelephoneEdit.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"

#include "noyau/types/TypeTelephone.h"

#include <array>

inline constexpr TChaineRessource ZvTelephones_RS_SMS{u"SMS", u"ZvTelephones_RS_SMS"};
inline constexpr TChaineRessource ZvTelephones_RS_Telephones{u"Téléphones", u"ZvTelephones_RS_Telephones"};

using TProcedureNumeroDuGenreChanged = std::function<void(TypeGenreTelephone AGenre, const String& AValeur)>;
using TProcedureIndicatifDuGenreChanged = std::function<void(TypeGenreTelephone AGenre, const String& AValeur)>;
using TProcedureAccepteSMSChanged = std::function<void(bool AAccepteSMS)>;

// The icon-font glyph of a kind.
TypeCodeChar GlypheGenreTelephone(TypeGenreTelephone AGenre);

class TZvTelephonesEdit;

// One line: the dialling code and the number of one kind, and the SMS box that only the mobile line shows.
// Its number and code are written into the edits at MettreAJour; only typing and clicks notify.
class TPanelTelephoneEdition : public TZvCustomSkinPanel {
  NORVIK_CLASSE(TPanelTelephoneEdition, TZvCustomSkinPanel);

  TPanelTelephoneEdition(TZvTelephonesEdit* AOwner, TypeGenreTelephone AGenre);

  TypeGenreTelephone GetGenre() const { return FGenre; }
  const String& GetNumero() const { return FNumero; }
  void SetNumero(const String& AValeur) { FNumero = AValeur; }
  const String& GetIndicatif() const { return FIndicatif; }
  void SetIndicatif(const String& AValeur) { FIndicatif = AValeur; }
  bool GetGestionSMS() const { return FGestionSMS; }
  void SetGestionSMS(bool AValeur);
  bool GetAccepteSMS() const { return FAccepteSMS; }
  void SetAccepteSMS(bool AValeur);
  TZvNumTelephoneEdit* GetEditNumero() const { return FEditNumero; }
  TZvIndiceTelephoniqueEdit* GetEditIndicatif() const { return FEditIndicatif; }
  TZvCheckBox* GetCaseSMS() const { return FCaseSMS; }

  // The edits take the number and code when their digits differ; the SMS box shows on the mobile line with
  // GestionSMS, enabled and ticked only while there is a number.
  void MettreAJour();
  // The edits' widths for the panel's font.
  void AjusterLargeurs();
  // The right edge of the number edit, with the SMS box when it shows.
  Integer GetLargeurUtile() const;

  void ChangeScale(Integer AM, Integer AD) override;

  TNotifyEvent FSurAccepteSMS;
  TNotifyEvent FSurNumero;
  TNotifyEvent FSurIndicatif;

protected:
  ~TPanelTelephoneEdition() override = default;

  void Paint() override;

private:
  void SurEditionNumero();
  void SurEditionIndicatif();
  void SurClicSMS();

  TZvIndiceTelephoniqueEdit* FEditIndicatif;
  TZvNumTelephoneEdit* FEditNumero;
  TZvCheckBox* FCaseSMS;
  String FNumero;
  String FIndicatif;
  TypeGenreTelephone FGenre;
  bool FGestionSMS = false;
  bool FAccepteSMS = false;
  // Set while MettreAJour writes the edits, whose changes are then not the user's.
  bool FEnMiseAJour = false;
};

class TZvTelephonesEdit : public TZvCustomSkinPanel {
  NORVIK_CLASSE(TZvTelephonesEdit, TZvCustomSkinPanel);

  explicit TZvTelephonesEdit(TComponent* AOwner);

  // Empties the four numbers.
  void Vider();
  const String& GetNumero(TypeGenreTelephone AGenre) const { return Telephone(AGenre).GetNumero(); }
  const String& GetIndicatif(TypeGenreTelephone AGenre) const { return Telephone(AGenre).GetIndicatif(); }
  // A new layout only when the digits change.
  void SetNumero(TypeGenreTelephone AGenre, const String& AValeur);
  void SetIndicatif(TypeGenreTelephone AGenre, const String& AValeur);
  TypeGenresTelephones GetGenreTelephones() const { return FGenreTelephones; }
  void SetGenreTelephones(TypeGenresTelephones AValeur);
  bool GetGestionSMS() const { return FGestionSMS; }
  void SetGestionSMS(bool AValeur);
  TPanelTelephoneEdition* Ligne(TypeGenreTelephone AGenre) const { return FPanneaux[std::size_t(AGenre)]; }
  TZvLabel* GetLibelle() const { return FLibelle; }
  bool GetMiseEnPageDemandee() const { return FMiseEnPageDemandee; }
  // What the next paint does when a layout is due: the lines updated, the control sized to them.
  void MettreEnPage();

  void ChangeScale(Integer AM, Integer AD) override;

  TProcedureNumeroDuGenreChanged NumeroDuGenreChanged;
  TProcedureIndicatifDuGenreChanged IndicatifDuGenreChanged;
  TProcedureAccepteSMSChanged AccepteSMSChanged;

protected:
  ~TZvTelephonesEdit() override = default;

  void Paint() override;

private:
  const TypeTelephone& Telephone(TypeGenreTelephone AGenre) const { return FTelephones[std::size_t(AGenre)]; }
  bool AffecterNumero(TypeGenreTelephone AGenre, const String& AValeur);
  bool AffecterIndicatif(TypeGenreTelephone AGenre, const String& AValeur);
  void DemanderMiseAJour();
  void MettreAJourPanneaux();
  void SurNumeroChange(TPanelTelephoneEdition* ALigne);
  void SurIndicatifChange(TPanelTelephoneEdition* ALigne);
  void SurAccepteSMSChange(TPanelTelephoneEdition* ALigne);

  bool FGestionSMS = false;
  bool FAccepteSMS = false;
  TZvLabel* FLibelle;
  bool FEnMiseAJour = false;
  std::array<TypeTelephone, 4> FTelephones;
  bool FMiseEnPageDemandee = true;
  // Owned by the control as its components, in kind order.
  std::array<TPanelTelephoneEdition*, 4> FPanneaux{};
  TypeGenresTelephones FGenreTelephones{TypeGenreTelephone::TGTFixe, TypeGenreTelephone::TGTMobile,
                                        TypeGenreTelephone::TGTBureau};
};
