#pragma once
// The console's send protection: the recipients outside the maker's domains are listed to the user, who
// confirms or cancels the whole run. Off the main thread, or with no message handler, nothing is shown and
// the run is refused.

#include "courrier/envoi/ImplProtectionEnvoi.h"
#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource ProtectionEnvoiCasParCas_RS_Confirmation_S{
    u"Veuillez confirmer ou annuler l'envoi de courriers électroniques à ces adresses : %s",
    u"ProtectionEnvoiCasParCas_RS_Confirmation_S"};
inline constexpr TChaineRessource ProtectionEnvoiCasParCas_RS_Titre{
    u"Message interne : confirmation d'envoi de courriers électroniques à des adresses hors Norvik",
    u"ProtectionEnvoiCasParCas_RS_Titre"};

class TProtectionEnvoiCasParCas final : public TProtectionEnvoi {
  NORVIK_CLASSE(TProtectionEnvoiCasParCas, TProtectionEnvoi);

  // Freed with its last reference; outside recipients are submitted to the user.
  TProtectionEnvoiCasParCas() : TProtectionEnvoi(false) {}

protected:
  ~TProtectionEnvoiCasParCas() override = default;

  // True when the user answers OK.
  bool ConfirmerEnvoiHorsDomaines(const QStringList& AAdresses) override;
};

class TInstanciateurProtectionEnvoiCasParCas final : public TInstanciateurProtectionEnvoi {
  NORVIK_CLASSE(TInstanciateurProtectionEnvoiCasParCas, TInstanciateurProtectionEnvoi);

  TInstanciateurProtectionEnvoiCasParCas() = default;

protected:
  ~TInstanciateurProtectionEnvoiCasParCas() override = default;

  IRef<IProtectionEnvoi> CreerProtection() override { return Creer<TProtectionEnvoiCasParCas>(); }
};
