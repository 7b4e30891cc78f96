#pragma once
// The SMTP settings and the sender account of the current user in the registry store; when the program's
// key holds nothing usable, defaults taken from Thunderbird. Obfuscated values are stored as their
// obfuscated bytes only, in a key readable by its owner alone. Each operation opens its own key.

#include "courrier/parametres/I_StrategiesParametresSMTP.h"
#include "noyau/modele/ObjetInterfacable.h"

inline constexpr TChaineRessource StrategiesParametresSMTPRegistre_RS_EcritureValeur_SS{
    u"Impossible d'écrire la valeur « %s » dans la clé « %s » du registre",
    u"StrategiesParametresSMTPRegistre_RS_EcritureValeur_SS"};

// "Software\Norvik\Parametres SMTP" of the current user.
extern const String CleRegistreParametresSmtp;

class TStrategieConfigSmtpRegistre final : public TImplemente<TObjetInterfacable, IStrategieConfigSmtp> {
  NORVIK_CLASSE(TStrategieConfigSmtpRegistre, TObjetInterfacable);

  TStrategieConfigSmtpRegistre() : TImplemente(true) {}

  // Never raises: the program's key, else Thunderbird, else the default settings.
  TypeConfigSmtp LireConfigSmtp() override;
  // ERegistryException naming the value when one cannot be written.
  void EcrireConfigSmtp(const TypeConfigSmtp& AConfig) override;
};

class TStrategieComptesExpediteurRegistre final : public TImplemente<TObjetInterfacable, IStrategieComptesExpediteur> {
  NORVIK_CLASSE(TStrategieComptesExpediteurRegistre, TObjetInterfacable);

  TStrategieComptesExpediteurRegistre() : TImplemente(true) {}

  // Never raises; one account at most is stored.
  TypeComptesExpediteur LireComptesExpediteur() override;
  // The first account only.
  void EcrireComptesExpediteur(const TypeComptesExpediteur& AComptes) override;
};
