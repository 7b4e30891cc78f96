#pragma once
// The library's own mouse cursors, by number in the screen's cursor list: loaded once, when the application
// runs its start-up hook, from the pictures of the program's resources "CURSOR/<name>". A number whose
// picture the program lacks shows the arrow. Main thread only.

#include "vcl/controles/Controls.h"

struct TypeCurseurNumerote {
  TCursor Numero;
  const char16_t* Nom;
};

// The 42 numbers and their resource names.
const std::vector<TypeCurseurNumerote>& CurseursLibrairie();

// The cursor of the flat buttons and of links.
extern const TCursor crCurseurClic;

// Stores the picture of every number that the program holds in the screen's cursor list. Chained to the
// application's start-up hook when the unit starts.
void ChargerCurseurs();
