#pragma once
// The fonts of the GUI: "Arial" in three kinds, and the global size level (0 to 3) of the lists, which adds
// as many points to the base size of a kind. Calls with no font do nothing. Main thread only.

#include "vcl/graphiques/Graphics.h"

enum class TypeFontName : Byte { fontDefault, fontSmall, fontChasseFixe };

inline constexpr const char16_t* NomPoliceGui = u"Arial";

// "Arial", "Small Fonts", "Courier New".
String GetNomPolice(TypeFontName AGenre);

void InitialiserPolice(TFont* AFont, TFontStyles AStyle, Integer ATaille, TColor ACouleur);
// "Arial", normal, 8 points, the theme's text colour.
void InitialiserPoliceStandard(TFont* AFont);
// "Arial", bold, 8 points; the window-text colour becomes the theme's text colour.
void InitialiserPoliceGras(TFont* AFont, TColor ACouleur);
// "Arial", normal, 9 points, window text.
void AppliquerPoliceNormale(TFont* AFont);
// "Arial", normal, 8 points plus the current level's increment, the theme's text colour.
void AppliquerPoliceAgrandie(TFont* AFont);

Integer GetNiveauTaillePolice();
void SetNiveauTaillePolice(Integer ANiveau);
Integer GetTaillePoliceSelonNiveau(Integer ANiveau, TypeFontName AGenre);
// The level whose size is ATaille for that kind; 0 when none is.
Integer GetNiveauSelonTaillePolice(Integer ATaille, TypeFontName AGenre);
