#pragma once
// Encodings of text: detection by byte-order mark, round trips through an encoding, and file names made
// from any text.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

class TEncoding;

inline constexpr TChaineRessource EncodageTexte_RS_NomFichierImpossible_S{
    u"Impossible de faire un nom de fichier valide à partir de « %s »", u"EncodageTexte_RS_NomFichierImpossible_S"};

// Frees AEncodage unless it is one of the shared standard encodings, and sets it to null.
void LibererEncodage(TEncoding*& AEncodage);
// Sets AEncodage from the mark at the head of AOctets (UTF-8, UTF-16 LE, UTF-16 BE), else to ADefaut;
// returns the mark's length (3, 2, 2 or 0). A null ADefaut stands for TEncoding::Default().
Integer DetecterEncodage(const TBytes& AOctets, TEncoding*& AEncodage, TEncoding* ADefaut);
// Encoded and decoded back, so that characters the encoding cannot hold are replaced as it replaces them.
String ConvertirParEncodage(const String& ATexte, TEncoding* AEncodage);

// ASCII only: ligatures expanded, accents dropped, blanks made "_", and control characters,
// ? * , " ~ / \ < > : | and characters without an ASCII form removed. Raises EConvertError
// (EncodageTexte_RS_NomFichierImpossible_S) when the result is empty, "." or "..".
String NomFichierValide(const String& ATexte);
// The same, keeping blanks.
String NomFichierValideAvecBlancs(const String& ATexte);
