#pragma once
// The only place where wait windows are made, shown, changed and freed, each known by a GUID. A deferred
// factory makes a window only when it is first shown: meanwhile it keeps what was asked of it, with the
// other windows already disabled, and replays it on the new window. Main thread only.

#include "fenetres/fenetres/ZvMerePatience.h"

#include "noyau/modele/ObjetInterfacable.h"

#include <QPointer>

#include <functional>
#include <map>

// What a window not made yet will need, and what was changed meanwhile.
struct TypeInfoCreationDiffereeMerePatience {
  // The owner a dialog would have now; the other windows disabled at once.
  TypeInfoCreationDiffereeMerePatience(TZvPatienceOptions AOptions, const String& ACaption);
  // The owner of the start while it shows, else the owner a dialog would have now.
  TCustomForm* Proprietaire() const;

  QPointer<TCustomForm> ProprietaireInit;
  IRef<IDesactivateurFenetres> DesactivateurFenetres;
  TZvPatienceOptions Options;
  String Caption;
  String ChangeTitre;
  String TexteInfo;
  Integer ValeurMin = 0;
  Integer ValeurMax = 0;
  Integer Valeur = 0;
  bool ChangeTitreModifie = false;
  bool TexteInfoModifie = false;
  bool ValeurMinModifiee = false;
  bool ValeurMaxModifiee = false;
  bool ValeurModifiee = false;
};

class TFabriqueMerePatience final
    : public TImplemente<TObjetInterfacable, IFabriqueMerePatience, IFabriqueProgressionAsyncLocale> {
  NORVIK_CLASSE(TFabriqueMerePatience, TObjetInterfacable);

  explicit TFabriqueMerePatience(bool ADifferee) : TImplemente(true), FDifferee(ADifferee) {}

  void Oublier(const TGUID& AIdentifiant) override;

  // Every operation on an unknown GUID does nothing; Interruption then answers true.
  void Instancier(const TGUID& AIdentifiant, TZvPatienceOptions AOptions, const String& ACaption) override;
  void Liberer(const TGUID& AIdentifiant) override;
  void Afficher(const TGUID& AIdentifiant) override;
  void Masquer(const TGUID& AIdentifiant) override;
  void SetChangeTitre(const TGUID& AIdentifiant, const String& ATexte) override;
  void SetTexteInfo(const TGUID& AIdentifiant, const String& ATexte) override;
  void SetValeur(const TGUID& AIdentifiant, Integer AValeur) override;
  void SetValeurMin(const TGUID& AIdentifiant, Integer AValeur) override;
  void SetValeurMax(const TGUID& AIdentifiant, Integer AValeur) override;
  void SetOptions(const TGUID& AIdentifiant, TZvPatienceOptions AOptions) override;
  bool Interruption(const TGUID& AIdentifiant) override;
  void NettoyerInterruption(const TGUID& AIdentifiant) override;
  QRect GetScreenRect(const TGUID& AIdentifiant) override;

  // nullptr when none, or not made yet.
  TZvMerePatience* Fenetre(const TGUID& AIdentifiant) const;

protected:
  // The windows stay with their owners.
  ~TFabriqueMerePatience() override = default;

private:
  TypeInfoCreationDiffereeMerePatience* Differee(const TGUID& AIdentifiant);
  // A change to the window of that GUID, or to what its pending creation will replay.
  void Transmettre(const TGUID& AIdentifiant, const std::function<void(TZvMerePatience&)>& AFenetre,
                   const std::function<void(TypeInfoCreationDiffereeMerePatience&)>& ADifferee);

  const bool FDifferee;
  std::map<TGUID, TZvMerePatience*> FFenetres;
  std::map<TGUID, TypeInfoCreationDiffereeMerePatience> FCreationsDifferees;
};

// A progress factory over a new wait-window factory.
IRef<IFabriqueProgression> CreerFabriqueMerePatience(bool ADifferee);
// A wait window made at once; it goes with the last reference.
IRef<IProgression> CreerFenetrePatience(TZvPatienceOptions AOptions, const String& ACaption);
