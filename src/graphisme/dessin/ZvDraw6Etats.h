#pragma once
// The six states of a button face, windowed or drawn, and the face that goes with each.

#include "vcl/graphiques/Graphics.h"

// Also the order of the six images of a state strip.
enum class EnumFBITypeImage : Byte {
  FBITI_Normal,
  FBITI_Disabled,
  FBITI_Click,
  FBITI_Down,
  FBITI_MouseOn,
  FBITI_DownMouseOn
};

// The face colour of a state, from the grey palette.
TColor GetCouleurEtat(EnumFBITypeImage AEtat);
// Sets the canvas's brush, pen and font colour for a face in AEtat, as PreparerCanvas6Etats does, without
// painting: for a face already painted with the same arguments but its text colours.
void PreparerOutils6Etats(TCanvas& ACanvas, EnumFBITypeImage AEtat, bool AAvecCadre, bool AImageSeule,
                          TColor ACouleurFond, TColor ACouleurTexte, TColor ACouleurTexteEnfonce,
                          TColor ACouleurCrayon);
// Sets the canvas's brush, pen and font colour for a face in AEtat and paints it: the rectangle filled
// without frame, else an octagon with corners cut by 2 pixels. clNone leaves a colour to the state.
void PreparerCanvas6Etats(TCanvas& ACanvas, const TRect& ARect, EnumFBITypeImage AEtat, bool AAvecCadre,
                          bool AImageSeule, TColor ACouleurFond, TColor ACouleurTexte, TColor ACouleurTexteEnfonce,
                          TColor ACouleurCrayon);
