#pragma once
// File types offered by open and save dialogs, and the filter string they expect: pairs of a caption and a
// pattern list, all separated by "|".

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

#include <QList>

inline constexpr TChaineRessource RS_FiltreTous{u"Tous les fichiers", u"RS_FiltreTous"};

struct TypeDefinitionFiltre {
  String Titre;
  // With its leading dot: ".pdf".
  String Extension;
  // Empty when the type belongs to no group.
  String TitreRegroupement;

  TypeDefinitionFiltre() = default;
  TypeDefinitionFiltre(const String& ATitre, const String& AExtension, const String& ATitreRegroupement);
  void Init(const String& ATitre, const String& AExtension, const String& ATitreRegroupement);
};

struct TypeDefinitionsFiltre {
  // In the order the dialog shows them.
  QList<TypeDefinitionFiltre> FDefinitions;
  // An entry for every listed extension comes first (only with two definitions or more).
  bool FAvecFiltreTous = false;

  TypeDefinitionsFiltre() = default;
  TypeDefinitionsFiltre(const QList<TypeDefinitionFiltre>& ADefinitions, bool AAvecFiltreTous);

  Integer NombreFiltres() const;
  // ERangeError outside 0 .. NombreFiltres() - 1.
  TypeDefinitionFiltre Get(Integer AIndex) const;
  // Each group gets an entry just before its first member, listing all its members' extensions; every
  // definition also has its own entry.
  String ConstruireChaineFiltre() const;
};
