#pragma once
// Line breaks: rewriting them in one style and word-wrapping text to a width.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource SautsDeLigne_RS_LargeurIncorrecte_D{
    u"Largeur de coupure des lignes incorrecte (%d) : elle doit valoir au moins 1",
    u"SautsDeLigne_RS_LargeurIncorrecte_D"};

// LF alone, or CR LF.
enum class TTextLineBreakStyle : std::uint8_t { tlbsLF, tlbsCRLF };
// The program's texts (mails, exports) are written with CR LF whatever the platform.
inline constexpr TTextLineBreakStyle DefaultTextLineBreakStyle = TTextLineBreakStyle::tlbsCRLF;

// Every CR, LF or CR LF rewritten in the style's form.
String AjusterFinsDeLigne(const String& ATexte, TTextLineBreakStyle AStyle);
String AjusterFinsDeLigneDefaut(const String& ATexte);
// Each existing line (separated by ASautDeLigne) is wrapped on its own: cut after the last blank at or
// before AMaxLargeur, or at AMaxLargeur when there is none. AMaxLargeur below 1 raises
// EArgumentOutOfRangeException.
String CouperLignes(const String& ATexte, const String& ASautDeLigne, Integer AMaxLargeur);
String CouperLignesStyle(const String& ATexte, Integer AMaxLargeur, TTextLineBreakStyle AStyle);
String CouperLignesDefaut(const String& ATexte, Integer AMaxLargeur);
