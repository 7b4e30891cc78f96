#pragma once
// The application-wide duration service: the display form chosen for durations, one formatter of each
// kind, and the conversions between durations, minutes, units and texts. Main thread only: the formatters
// are created on first use without a lock. The application registers one tool in the extension registry
// under IOutilDuree's GUID (RecenserOutilDuree); every user fetches it from there.

#include "objets/durees/FormatDureeEnChaine.h"
#include "noyau/modele/ObjetInterfacable.h"

#include <QList>

#include <memory>
#include <span>

class TFormateurDureeEnHeuresEtMinutes;
class TFormateurDureeEnHeuresEtMinutesEtSecondes;
class TFormateurDureeEnHeuresEtCentiemes;
class TFormateurDureeEnHeuresEtCentiemesMinimise;
class TFormateurDureeEnSequences;
class TFormateurDureeEnPlaces;
class TFormateurDureePourDebogage;

struct IOutilDuree : IOutilDureeCP {
  static constexpr TGUID IID = TGUID::De("{B70DA47C-0BEE-4650-AFB0-8A784F9C10EA}");

  // Bits of the options of NombreUnites.
  static constexpr Byte ArrondiInferieur = 1;
  static constexpr Byte ArrondiSuperieur = 2;  // used when ArrondiInferieur is absent
  static constexpr Byte AuMoinsUneUnite = 8;

  virtual TypeFormatDureeEnChaine GetFormat() const = 0;
  virtual void SetFormat(TypeFormatDureeEnChaine AFormat) = 0;
  virtual Cardinal GetDureeSequence() const = 0;
  virtual void SetDureeSequence(Cardinal AMinutes) = 0;
  virtual void SetDureePlace(Integer AMinutes) = 0;
  // Raised to at least 1; returns the number kept.
  virtual Integer SetNombrePlace(Integer ANombre) = 0;

  virtual QString DureeEnChaineHeuresMinutes(TypeDuree ADuree) const = 0;
  virtual IRef<IErreur> TryChaineEnDureeHeuresMinutes(const QString& AChaine, TypeDuree& ADuree) const = 0;
  virtual QString DureeEnChaineHeuresMinutesSecondes(TypeDuree ADuree) const = 0;
  virtual QString DureeEnChaineHeuresCentiemes(TypeDuree ADuree) const = 0;
  virtual IRef<IErreur> TryChaineEnDureeHeuresCentiemes(const QString& AChaine, TypeDuree& ADuree) const = 0;
  virtual QString DureeEnChaineHeuresCentiemesMinimise(TypeDuree ADuree) const = 0;
  virtual QString ProduitEnChaine(double ANombre, TypeDuree ADureeUnite) const = 0;
  virtual QString UnitesEnChaine(double AValeur, Integer AUnitesParHeure) const = 0;
  virtual QString MinutesEnChaine(Integer AMinutes) const = 0;
  // Whole minutes of the reading in the current form; 0 when it fails.
  virtual Integer ChaineEnMinutes(const QString& AChaine) const = 0;
  virtual Integer ChaineEnMinutesAvecErreur(const QString& AChaine, bool& AEchec) const = 0;
  virtual QString MinutesEnChaineHeuresMinutes(Integer AMinutes) const = 0;
  virtual QString DureeEnChaineDebogage(TypeDuree ADuree) const = 0;
  virtual QString DureeEnChaineSequences(TypeDuree ADuree) const = 0;
  virtual IRef<IErreur> TryChaineEnDureeSequences(const QString& AChaine, TypeDuree& ADuree) const = 0;
  virtual QString DureeEnChainePlaces(TypeDuree ADuree) const = 0;
  virtual IRef<IErreur> TryChaineEnDureePlaces(const QString& AChaine, TypeDuree& ADuree) const = 0;
  // The current form restricted to clock forms: hundredths, or hours and minutes for the sequence form;
  // the place form has none (no text, and every reading fails).
  virtual QString DureeEnChaineHoraire(TypeDuree ADuree) const = 0;
  virtual IRef<IErreur> TryChaineEnDureeHoraire(const QString& AChaine, TypeDuree& ADuree) const = 0;
  // The whole number of units AUnite in ADuree; an exact multiple is counted exactly whatever the rounding.
  virtual Integer NombreUnites(TypeDuree ADuree, TypeDuree AUnite, Byte AOptions) const = 0;
  virtual TypeDuree ArrondirAuMultiple(TypeDuree ADuree, TypeDuree AUnite, Byte AOptions) const = 0;
  virtual Integer NombreUnitesDuProduit(Cardinal ANombre, TypeDuree AUnite, TypeDuree AAutreUnite,
                                        Byte AOptions) const = 0;
  virtual double Multiplier(double A, double B) const = 0;
  // Rounded down with tolerance; 2147483647 when AUnite is 0.
  virtual Integer NombreEntierDUnites(TypeDuree ADuree, TypeDuree AUnite) const = 0;
  virtual TypeDuree UnitesEnDuree(double AValeur, Integer AUnitesParHeure) const = 0;
  // Whole units, halves up.
  virtual Integer DureeEnUnites(TypeDuree ADuree, Integer AUnitesParHeure) const = 0;
  virtual Integer NombreDemiUnites(double AHeures, TypeDuree AUnite) const = 0;
  virtual TypeDuree SommeDurees(std::span<const TypeDuree> ADurees) const = 0;
  // Sorted in the total order of reals, so that invalid durations have a place.
  virtual QList<TypeDuree> TrierDurees(std::span<const TypeDuree> ADurees, bool ACroissant) const = 0;

protected:
  ~IOutilDuree() = default;
};

// Answers IOutilDuree only; a list cell keeps it as an IOutilDureeCP by converting that reference.
class TOutilDuree final : public TImplemente<TObjetInterfacable, IOutilDuree> {
  NORVIK_CLASSE(TOutilDuree, TObjetInterfacable);

  // Freed at its last release.
  TOutilDuree();

  QString DureeEnChaine(TypeDuree ADuree) const override;
  IRef<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const override;
  QString DureeEnChaineSelonFormat(TypeDuree ADuree, TypeFormatDureeEnChaine AFormat) const override;

  TypeFormatDureeEnChaine GetFormat() const override { return FFormat; }
  void SetFormat(TypeFormatDureeEnChaine AFormat) override { FFormat = AFormat; }
  Cardinal GetDureeSequence() const override;
  void SetDureeSequence(Cardinal AMinutes) override;
  void SetDureePlace(Integer AMinutes) override;
  Integer SetNombrePlace(Integer ANombre) override;

  QString DureeEnChaineHeuresMinutes(TypeDuree ADuree) const override;
  IRef<IErreur> TryChaineEnDureeHeuresMinutes(const QString& AChaine, TypeDuree& ADuree) const override;
  QString DureeEnChaineHeuresMinutesSecondes(TypeDuree ADuree) const override;
  QString DureeEnChaineHeuresCentiemes(TypeDuree ADuree) const override;
  IRef<IErreur> TryChaineEnDureeHeuresCentiemes(const QString& AChaine, TypeDuree& ADuree) const override;
  QString DureeEnChaineHeuresCentiemesMinimise(TypeDuree ADuree) const override;
  QString ProduitEnChaine(double ANombre, TypeDuree ADureeUnite) const override;
  QString UnitesEnChaine(double AValeur, Integer AUnitesParHeure) const override;
  QString MinutesEnChaine(Integer AMinutes) const override;
  Integer ChaineEnMinutes(const QString& AChaine) const override;
  Integer ChaineEnMinutesAvecErreur(const QString& AChaine, bool& AEchec) const override;
  QString MinutesEnChaineHeuresMinutes(Integer AMinutes) const override;
  QString DureeEnChaineDebogage(TypeDuree ADuree) const override;
  QString DureeEnChaineSequences(TypeDuree ADuree) const override;
  IRef<IErreur> TryChaineEnDureeSequences(const QString& AChaine, TypeDuree& ADuree) const override;
  QString DureeEnChainePlaces(TypeDuree ADuree) const override;
  IRef<IErreur> TryChaineEnDureePlaces(const QString& AChaine, TypeDuree& ADuree) const override;
  QString DureeEnChaineHoraire(TypeDuree ADuree) const override;
  IRef<IErreur> TryChaineEnDureeHoraire(const QString& AChaine, TypeDuree& ADuree) const override;
  Integer NombreUnites(TypeDuree ADuree, TypeDuree AUnite, Byte AOptions) const override;
  TypeDuree ArrondirAuMultiple(TypeDuree ADuree, TypeDuree AUnite, Byte AOptions) const override;
  Integer NombreUnitesDuProduit(Cardinal ANombre, TypeDuree AUnite, TypeDuree AAutreUnite,
                                Byte AOptions) const override;
  double Multiplier(double A, double B) const override;
  Integer NombreEntierDUnites(TypeDuree ADuree, TypeDuree AUnite) const override;
  TypeDuree UnitesEnDuree(double AValeur, Integer AUnitesParHeure) const override;
  Integer DureeEnUnites(TypeDuree ADuree, Integer AUnitesParHeure) const override;
  Integer NombreDemiUnites(double AHeures, TypeDuree AUnite) const override;
  TypeDuree SommeDurees(std::span<const TypeDuree> ADurees) const override;
  QList<TypeDuree> TrierDurees(std::span<const TypeDuree> ADurees, bool ACroissant) const override;

private:
  ~TOutilDuree() override;

  const TCustomFormateurDuree& Formateur(TypeFormatDureeEnChaine AFormat) const;
  const TFormateurDureeEnHeuresEtMinutes& HeuresMinutes() const;
  const TFormateurDureeEnHeuresEtMinutesEtSecondes& HeuresMinutesSecondes() const;
  const TFormateurDureeEnHeuresEtCentiemes& HeuresCentiemes() const;
  const TFormateurDureeEnHeuresEtCentiemesMinimise& HeuresCentiemesMinimise() const;
  TFormateurDureeEnSequences& Sequences() const;
  TFormateurDureeEnPlaces& Places() const;
  const TFormateurDureePourDebogage& Debogage() const;

  TypeFormatDureeEnChaine FFormat = TypeFormatDureeEnChaine::fdcHeuresMinutes;
  mutable std::unique_ptr<TFormateurDureeEnHeuresEtMinutes> FHeuresMinutes;
  mutable std::unique_ptr<TFormateurDureeEnHeuresEtMinutesEtSecondes> FHeuresMinutesSecondes;
  mutable std::unique_ptr<TFormateurDureeEnHeuresEtCentiemes> FHeuresCentiemes;
  mutable std::unique_ptr<TFormateurDureeEnHeuresEtCentiemesMinimise> FHeuresCentiemesMinimise;
  mutable std::unique_ptr<TFormateurDureeEnSequences> FSequences;
  mutable std::unique_ptr<TFormateurDureeEnPlaces> FPlaces;
  mutable std::unique_ptr<TFormateurDureePourDebogage> FDebogage;
};

// Creates the application's tool and registers it under IOutilDuree's GUID; called once while the
// application initialises, on the thread that owns the extension registry. EListError when a tool is
// already registered.
void RecenserOutilDuree();
// Removes the registration while the application finalises (the tool goes with its last reference);
// nothing when none is registered.
void RetirerOutilDuree();
