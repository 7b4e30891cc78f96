#pragma once
// Parsing: the scanning of a source text and the decoding of a tag's attributes into its node. The
// document builds its tree with them (THtmlDocument::PrepareDocument).

#include "plateforme/Types.h"

#include <QString>

class THtmlContent;

// Character scanning over a text that ends with a null character.
bool IsEndOfText(const QChar* APosition);
const QChar* SkipChar(const QChar* APosition);
// The next position unless at the end; APasse tells whether it went beyond ALimite.
const QChar* SkipCharUntil(const QChar* APosition, const QChar* ALimite, bool& APasse);
// Empty unless ADebut comes before AFin.
String CopyRange(const QChar* ADebut, const QChar* AFin);
// Moves to the first character of ACaracteres or to the end; the text passed over when one was reached.
String ReadUntilChars(const QChar*& APosition, QStringView ACaracteres);

// The attribute text of one tag, from the character after the tag name up to its closing ">" (AFin), read
// into the node. An unquoted value ends the decoding of the tag.
void DecodeTagAttributes(THtmlContent* ANoeud, const QChar* ADebut, const QChar* AFin);
