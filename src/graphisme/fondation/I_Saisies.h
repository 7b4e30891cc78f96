#pragma once
// The single in-place entry of the application (an editor drawn over a list cell or a field): whether one
// is open, how the last one ended, and, while one is open, a watch on the mouse that swallows a click
// anywhere else in the application before it reaches its target. Any operation that changes data first
// calls SortirSiEnSaisie. Main thread only.

#include "noyau/modele/ClasseFinalisable.h"
#include "plateforme/Interface.h"
#include "vcl/graphiques/TypesGraphiques.h"

#include <memory>

class QWidget;
class TControl;

enum class TEtatSaisie : Byte {
  esInit,
  esAnnulation,
  esError,
  esValidationParClavier,
  esValidationParClickAilleurs,
  esValidationParSortirSiEnSaisie
};

// The key that validates an entry, for the editors.
enum class TypeToucheDeValidation : Byte {
  tvAucune,
  tvRetour,
  tvTabulationAvant,
  tvTabulationArriere,
  tvFlecheHaut,
  tvFlecheBas,
  tvDebut,
  tvFin,
  tvPageHaut,
  tvPageBas,
  tvFlecheGauche,
  tvFlecheDroite
};

struct IControleDynamiqueSaisie : IInterface {
  static constexpr TGUID IID = TGUID::De("{58366D2B-98DB-4F02-993B-22A3F5383FA0}");

  virtual bool EstVisible() = 0;
  // The editor's window.
  virtual QWidget* GetHandle() = 0;
  virtual bool EstVide() = 0;

protected:
  ~IControleDynamiqueSaisie() = default;
};

// A control that adjusts the entry opened on it.
struct ISaisieCustomEdition : IInterface {
  static constexpr TGUID IID = TGUID::De("{41E52FF7-B0B9-4F26-8C85-4F2ED0BA151D}");

  virtual void AjusterRect(TRect& ARect, const TRect& ARectPropose) = 0;
  virtual Integer GetValeur() = 0;

protected:
  ~ISaisieCustomEdition() = default;
};

struct TypeGestionSaisieEnCours {
  IRef<IControleDynamiqueSaisie> ControleDynamiqueSaisie;
};

class TSingletonGestionSaisies final : public TClasseFinalisable {
public:
  // An editor: it becomes the open entry, the state esInit, and the mouse is watched. nullptr: the watch
  // ends and the entry is forgotten.
  static void AffecterControleDynamiqueSaisie(const IRef<IControleDynamiqueSaisie>& AControle);
  // An editor is registered and visible.
  static bool EstEnSaisie();
  // When an entry is open, records how it ends (esAnnulation with AAbandonner, else
  // esValidationParSortirSiEnSaisie); answers whether one was open.
  static bool SortirSiEnSaisie(bool AAbandonner);
  static TEtatSaisie GetEtatSaisie();
  // esInit clears the ended-by-keyboard flag, esValidationParClavier sets it.
  static void SetEtatSaisie(TEtatSaisie AEtat);
  static bool GetValideParClavier();
  // The rectangle of the control's ISaisieCustomEdition, else ARect.
  static TRect AjusterRectSaisie(TControl* AControle, const TRect& ARect);
  static Integer GetValeurSaisieCustom(TControl* AControle, Integer ADefaut);

  static void Finaliser();

private:
  struct TEtat;
  class TSurveillanceSouris;
  static TEtat& Etat();
  static std::unique_ptr<TEtat> FEtat;
};
