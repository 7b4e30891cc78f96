#pragma once
// Progress windows: their options, the progress service, and the factories that show one from another
// thread or another process, each window known by a GUID.

#include "plateforme/Interface.h"
#include "plateforme/TypeSet.h"

#include <boost/describe/enum.hpp>

#include <QRect>

enum class TZvPatienceOption : Byte {
  ZVPOAvecInterruption,
  ZVPOInfinie,
  ZVPODecroissant,
  ZVPOInfoSecondaire,
  ZVPOPourcentageProgression,
  ZVPOChiffreProgression,
  ZVPOAfficherRestant,
  ZVPOForcerProcessMessage
};
BOOST_DESCRIBE_ENUM(TZvPatienceOption, ZVPOAvecInterruption, ZVPOInfinie, ZVPODecroissant, ZVPOInfoSecondaire,
                    ZVPOPourcentageProgression, ZVPOChiffreProgression, ZVPOAfficherRestant, ZVPOForcerProcessMessage)

using TZvPatienceOptions = TypeSet<TZvPatienceOption>;

// One progress indicator; releasing the last reference frees its window.
struct IProgression : IInterface {
  static constexpr TGUID IID = TGUID::De("{6690DAC9-3298-4B0B-85A8-3BD4688EC613}");

  // The user asked, from the shown window, to stop.
  virtual bool Interrompu() = 0;
  virtual void NettoyerInterruption() = 0;
  virtual void SetChangeTitre(const String& ATexte) = 0;
  virtual void SetTexteInfo(const String& ATexte) = 0;
  virtual Integer GetValeur() = 0;
  virtual void SetValeur(Integer AValeur) = 0;
  virtual Integer GetValeurMin() = 0;
  virtual void SetValeurMin(Integer AValeur) = 0;
  virtual Integer GetValeurMax() = 0;
  virtual void SetValeurMax(Integer AValeur) = 0;
  virtual void Avancer(Integer APas) = 0;
  virtual TZvPatienceOptions GetOptions() = 0;
  virtual void SetOptions(TZvPatienceOptions AOptions) = 0;
  virtual bool EstAffiche() = 0;
  virtual QRect GetScreenRect() = 0;
  virtual void Afficher() = 0;
  virtual void Masquer() = 0;

protected:
  ~IProgression() = default;
};

// Invocable (method table in objets/InterfacesInvocablesNoyau.h): the methods keep this order,
// which numbers them.
struct IFabriqueProgressionAsync : IInterface {
  static constexpr TGUID IID = TGUID::De("{894EF628-A664-48B0-9B11-8D16CFE8ECC8}");

  virtual void Instancier(const TGUID& AIdentifiant, TZvPatienceOptions AOptions, const String& ATitre) = 0;
  virtual void Liberer(const TGUID& AIdentifiant) = 0;
  virtual void Afficher(const TGUID& AIdentifiant) = 0;
  virtual void Masquer(const TGUID& AIdentifiant) = 0;
  virtual void SetChangeTitre(const TGUID& AIdentifiant, const String& ATexte) = 0;
  virtual void SetTexteInfo(const TGUID& AIdentifiant, const String& ATexte) = 0;
  virtual void SetValeur(const TGUID& AIdentifiant, Integer AValeur) = 0;
  virtual void SetValeurMin(const TGUID& AIdentifiant, Integer AValeur) = 0;
  virtual void SetValeurMax(const TGUID& AIdentifiant, Integer AValeur) = 0;
  virtual void SetOptions(const TGUID& AIdentifiant, TZvPatienceOptions AOptions) = 0;

protected:
  ~IFabriqueProgressionAsync() = default;
};

// In the same process: the window can also be interrupted and placed.
struct IFabriqueProgressionAsyncLocale : IFabriqueProgressionAsync {
  static constexpr TGUID IID = TGUID::De("{A16925AC-5AF5-4EB9-A1DC-C386ED34862B}");

  virtual bool Interruption(const TGUID& AIdentifiant) = 0;
  virtual void NettoyerInterruption(const TGUID& AIdentifiant) = 0;
  virtual QRect GetScreenRect(const TGUID& AIdentifiant) = 0;

protected:
  ~IFabriqueProgressionAsyncLocale() = default;
};

struct IFabriqueProgression : IInterface {
  static constexpr TGUID IID = TGUID::De("{33FEF2AC-6559-4444-9872-F302E9D9EC63}");

  virtual IRef<IFabriqueProgressionAsync> GetFabriqueAsync() = 0;
  virtual IRef<IProgression> CreerProgression(TZvPatienceOptions AOptions, const String& ATitre) = 0;

protected:
  ~IFabriqueProgression() = default;
};
