#pragma once
// Parsing: the scanning of a source text and the decoding of a tag's attributes into its node. The
// document's tree builds itself with them (TArbreHtml::PrepareDocument).

#include "plateforme/Types.h"

#include <QString>

class THtmlContent;

// Character scanning over a text that ends with a null character.
bool IsEndOfText(const QChar* APosition);
const QChar* SkipChar(const QChar* APosition);
// Empty unless ADebut comes before AFin.
String CopyRange(const QChar* ADebut, const QChar* AFin);

// The attribute text of one tag, from the character after the tag name up to its closing ">" (AFin), read
// into the node. An unquoted value ends the decoding of the tag.
void DecodeTagAttributes(THtmlContent* ANoeud, const QChar* ADebut, const QChar* AFin);
