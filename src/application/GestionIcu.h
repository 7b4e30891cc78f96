#pragma once
// The ICU manager. ICU is linked, so "loaded" means the option ComparaisonsParIcu was on when the manager
// was created. Loaded, it installs for its lifetime a process-wide interceptor through which every
// comparison of plateforme/Locale.h passes: plain ICU collation of the user's language in place of the word
// sort. Comparers and the interceptor may be used from any thread once created.

#include "application/I_GestionIcu.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Locale.h"
#include "plateforme/Possession.h"

inline constexpr TChaineRessource RS_ErreurComposantIcu_DS{u"Erreur dans le composant ICU (%1:s, code %0:d)",
                                                           u"RS_ErreurComposantIcu_DS"};
inline constexpr TChaineRessource RS_LcidInconnu_D{u"Identifiant de langue inconnu : 0x%.4x (LCIDToLocaleName)",
                                                   u"RS_LcidInconnu_D"};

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

protected:
  // Removes the interceptor it installed.
  ~TGestionIcu() override;

private:
  bool FIcuCharge = false;
  IRef<IIntercepteurCompareString> FIntercepteur;
};

// The three ICU comparers of one locale.
class TJeuComparateursChaines final : public TObject {
  NORVIK_CLASSE(TJeuComparateursChaines, TObject);

  explicit TJeuComparateursChaines(const String& ALocale);

  // Primary with IgnorerAccents, else secondary with IgnorerCasse, else identical.
  IComparateurChaines& GetComparateur(TOptionsComparaison AOptions) const;

protected:
  ~TJeuComparateursChaines() override = default;

private:
  IRef<IComparateurChaines> FComparateurPrimaire;
  IRef<IComparateurChaines> FComparateurSecondaire;
  IRef<IComparateurChaines> FComparateurIdentique;
};

// Compares in the user's language (the process's language when created) whatever locale is asked for,
// except the invariant one (LOCALE_INVARIANT or ""), compared by ICU's root.
class TIntercepteurCompareStringIcu final : public TImplemente<TObjetInterfacable, IIntercepteurCompareString> {
  NORVIK_CLASSE(TIntercepteurCompareStringIcu, TObjetInterfacable);

  TIntercepteurCompareStringIcu();

  int CompareStringW(Cardinal ALcid, TOptionsComparaison AOptions, QStringView A, QStringView B) override;
  int CompareStringEx(const String& ALocale, TOptionsComparaison AOptions, QStringView A, QStringView B) override;

protected:
  ~TIntercepteurCompareStringIcu() override = default;

private:
  // An empty text is ordered by the lengths alone, without ICU.
  static int Comparer(const TJeuComparateursChaines& AJeu, TOptionsComparaison AOptions, QStringView A, QStringView B);

  const String FLocaleUtilisateur;
  const TPossede<TJeuComparateursChaines> FJeuComparateursUtilisateur;
  const TPossede<TJeuComparateursChaines> FJeuComparateursInvariant;
};

// The platform's comparison at that strength in the system's collation of ALocale, or in the process's language
// when the system does not have that locale (or for the invariant name); never intercepted.
IRef<IComparateurChaines> CreerComparateurNatif(TypeForceComparaison AForce, const String& ALocale);
// An ICU collator of that locale and strength.
IRef<IComparateurChaines> CreerComparateurIcu(TypeForceComparaison AForce, const String& ALocale);
