#pragma once
// The developer options of an administered server: read from the server as one XML text, edited by the
// caller's editor, sent back only when the editor is confirmed. Main thread only.

#include "serveurs/serveur/GestionServeurAdministre.h"

#include <QList>
#include <QStringList>

#include <functional>

class TOptionsWrapper;

// Edits the option sets; true when confirmed, with the names of the sets to save and of the files to delete.
using TEditionOptionsDynamiques =
    std::function<bool(const QList<TOptionsWrapper*>& AOptions, QStringList& AASauvegarder, QStringList& AASupprimer)>;

class TGestionOptionsDynamiques final : public TObject {
  NORVIK_CLASSE(TGestionOptionsDynamiques, TObject);

  // Takes the option sets; AServeur outlives the manager.
  TGestionOptionsDynamiques(TGestionServeurAdministre& AServeur, const QList<TOptionsWrapper*>& AOptions);

  // The failures of the remote calls and of the XML reading pass to the caller.
  void ChargerOptionsServeur(const TEditionOptionsDynamiques& AEditer);

protected:
  ~TGestionOptionsDynamiques() override;

private:
  TGestionServeurAdministre& FGestionServeurAdministre;
  QList<TOptionsWrapper*> FOptionsWrapper;
};
