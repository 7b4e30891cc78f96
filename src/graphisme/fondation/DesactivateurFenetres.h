#pragma once
// Disables every visible form of the application while a long operation runs (behind a wait window) and
// enables them again afterwards, the active one made active again. Main thread only.

#include "noyau/interfaces/I_RequeteFenetreDesactivable.h"
#include "noyau/modele/ObjetInterfacable.h"

#include <QPointer>

#include <vector>

class QWidget;

struct IDesactivateurFenetres : IInterface {
  static constexpr TGUID IID = TGUID::De("{C33A8B64-364F-40F4-AC22-31E21A0477E6}");

  virtual void DesactiverFenetres() = 0;
  virtual void ReactiverFenetres() = 0;

protected:
  ~IDesactivateurFenetres() = default;
};

class TDesactivateurFenetres final : public TImplemente<TObjetInterfacable, IDesactivateurFenetres> {
  NORVIK_CLASSE(TDesactivateurFenetres, TObjetInterfacable);

  TDesactivateurFenetres() : TImplemente(true) {}

  // The visible, enabled forms of the screen that do not ask to stay enabled.
  void DesactiverFenetres() override;
  // Last disabled first, those still there; then the form that was active becomes active again.
  void ReactiverFenetres() override;

protected:
  // Enables what it disabled.
  ~TDesactivateurFenetres() override;

private:
  std::vector<QPointer<QWidget>> FFenetres;
  Integer FIndiceActive = -1;
};

// Freed with its last reference.
IRef<IDesactivateurFenetres> CreerDesactivateurFenetres();
