#pragma once
// Path helpers: absolute paths against a base folder, the common folder of two paths, environment
// variables in paths, and the program's own folder. Folders end with "/".

#include "plateforme/Types.h"

// The path unchanged when it begins with "/" or when the base is empty, else the base with a trailing "/"
// followed by the path; with ADevelopper, made absolute against the current folder and "." and ".."
// resolved without touching the disk.
String CheminAbsolu(const String& ABase, const String& AChemin, bool ADevelopper);
// The longest common folder, ending with "/"; empty when there is none. Case-sensitive, as Linux paths.
String DossierCommun(const String& ACheminA, const String& ACheminB);
// Every %NAME% replaced by the variable's value; an undefined variable is left as written.
String DevelopperVariablesEnvironnement(const String& ATexte);

// The program's folder. In the development layout ".../bin/<Configuration>/linux64/program", Nom is the
// "bin" folder, Plateforme "linux64" and Configuration the folder between them.
struct TypeNomEtPlateformeDossierBin {
  String Nom;
  String Plateforme;
  String Configuration;

  // Fills the record from the module's file when Nom is still empty.
  void Init(bool AExePrincipal);
  // The same, from a given file name.
  void InitDepuisFichier(const String& ANomFichier);
};

// Cached on first use, one record for the main executable and one for the module holding this code
// (the same file in this program); filled on the main thread while starting.
TypeNomEtPlateformeDossierBin GetNomEtPlateformeDossierBin(bool AExePrincipal);
String GetRepertoireProgramme(bool AExePrincipal);
// Nom, then the sub-folder and "/" when given, then Plateforme and "/" when not empty.
String CheminSousDossierProgramme(const String& ASousDossier, bool AExePrincipal);
