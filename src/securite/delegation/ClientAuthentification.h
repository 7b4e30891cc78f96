#pragma once
// The client side of one delegated authentication. The hosting program derives its clients from it; here it
// only keeps the journal its creator gives it.

#include "noyau/modele/ObjetInterfacable.h"
#include "objets/journaux/I_CustomJournal.h"

class TClientAuthentification : public TObjetInterfacable {
  NORVIK_CLASSE(TClientAuthentification, TObjetInterfacable);

  // Belongs to its creator (no automatic freeing). AJournal may be nil.
  explicit TClientAuthentification(const IRef<ICustomJournal>& AJournal)
      : TObjetInterfacable(false), FJournal(AJournal) {}

  IRef<ICustomJournal> GetJournal() const { return FJournal; }

protected:
  ~TClientAuthentification() override = default;

private:
  IRef<ICustomJournal> FJournal;
};
