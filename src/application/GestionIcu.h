#pragma once
// The ICU manager. ICU is linked, so "loaded" means the option ComparaisonsParIcu was on when the manager
// was created. Every comparison of the process already goes through ICU (plateforme/Locale.h), so there is
// no comparison of the system to intercept. Comparers may be used from any thread once created.

#include "application/I_GestionIcu.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource RS_ErreurComposantIcu_DS{u"Erreur dans le composant ICU (%1:s, code %0:d)",
                                                           u"RS_ErreurComposantIcu_DS"};
inline constexpr TChaineRessource RS_LcidInconnu_D{u"Identifiant de langue inconnu : 0x%.4x (LCIDToLocaleName)",
                                                   u"RS_LcidInconnu_D"};

inline constexpr Cardinal LOCALE_INVARIANT = 127;

// The locale name of a Windows locale identifier ("fr-FR" for 0x040C), "" for LOCALE_INVARIANT; Exception
// (RS_LcidInconnu_D) for an identifier ICU does not know.
String LocaleDeLcid(Cardinal ALcid);
// True for the empty name.
inline bool EstLocaleInvariante(const String& ALocale) { return ALocale.isEmpty(); }

class TGestionIcu final : public TImplemente<TObjetInterfacable, IGestionIcu> {
  NORVIK_CLASSE(TGestionIcu, TObjetInterfacable);

  // Reads ComparaisonsParIcu; with it on, initialises ICU and raises RS_ErreurComposantIcu_DS when it fails.
  TGestionIcu();

  bool EstIcuCharge() override { return FIcuCharge; }
  IRef<IComparateurChaines> CreerComparateurLcid(TypeForceComparaison AForce, Cardinal ALcid) override;
  // An ICU comparer raises RS_ErreurComposantIcu_DS when its collator cannot be opened or set.
  IRef<IComparateurChaines> CreerComparateur(TypeForceComparaison AForce, const String& ALocale) override;

private:
  bool FIcuCharge = false;
};

// The process's own comparison at that strength (the locale is the process's language).
IRef<IComparateurChaines> CreerComparateurNatif(TypeForceComparaison AForce);
// An ICU collator of that locale and strength.
IRef<IComparateurChaines> CreerComparateurIcu(TypeForceComparaison AForce, const String& ALocale);
