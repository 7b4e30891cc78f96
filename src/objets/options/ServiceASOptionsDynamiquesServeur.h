#pragma once
// A relay server's dynamic options: the console fetches the server's option stores as one XML text, root
// "root", one element "optionsdyn" (attribute "nom": the options' name) per option set, edits them with
// the server's own wrappers and sends them back.

#include "objets/invocation/InterfaceInvocable.h"

#include <QList>

class TOptionsWrapper;

// SetFluxXML: AOptionsASauvegarder, AFichiersOptionsASupprimer are the names of the option sets whose file
// the server writes or deletes; they travel as open arrays.
NORVIK_INTERFACE_INVOCABLE(IServiceASOptionsDynamiquesServeur, "{D2717159-AA7F-4608-873E-FE5CB836054A}",
                           (String, GetFluxXML, )  //
                           (void, SetFluxXML,
                            (const String&, AFluxXML)                        //
                            (std::span<const String>, AOptionsASauvegarder)  //
                            (std::span<const String>, AFichiersOptionsASupprimer)));

// The flux of AWrappers in their order, without indentation; each wrapper first refreshed from its record
// (AActualiser) or its record first bound to its store.
String ConstruireFluxOptionsDynamiques(const QList<TOptionsWrapper*>& AWrappers, bool AActualiser);
// Each element of AFlux read by the wrapper of that exact name; the others skipped.
void LireFluxOptionsDynamiques(const String& AFlux, const QList<TOptionsWrapper*>& AWrappers);
