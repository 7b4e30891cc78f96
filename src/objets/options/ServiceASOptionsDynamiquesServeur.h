#pragma once
// A relay server's dynamic options: the console fetches the server's option stores as one XML text, root
// "root", one element "optionsdyn" (attribute "nom": the options' name) per option set, edits them with
// the server's own wrappers and sends them back.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

#include <QList>
#include <QStringList>

class TOptionsWrapper;

struct IServiceASOptionsDynamiquesServeur : IInterface {
  static constexpr TGUID IID = TGUID::De("{D2717159-AA7F-4608-873E-FE5CB836054A}");

  virtual String GetFluxXML() = 0;
  // AOptionsASauvegarder, AFichiersOptionsASupprimer: the names of the option sets whose file the server
  // writes or deletes.
  virtual void SetFluxXML(const String& AFluxXML, const QStringList& AOptionsASauvegarder,
                          const QStringList& AFichiersOptionsASupprimer) = 0;

protected:
  ~IServiceASOptionsDynamiquesServeur() = default;
};

// The flux of AWrappers in their order, without indentation; each wrapper first refreshed from its record
// (AActualiser) or its record first bound to its store.
String ConstruireFluxOptionsDynamiques(const QList<TOptionsWrapper*>& AWrappers, bool AActualiser);
// Each element of AFlux read by the wrapper of that exact name; the others skipped.
void LireFluxOptionsDynamiques(const String& AFlux, const QList<TOptionsWrapper*>& AWrappers);
