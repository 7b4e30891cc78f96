#pragma once
// What a control draws, from the image debugger's record (application/TracePngEcran.h), as an HTML table for
// the structure spy: the icon-font characters with their codes and glyph names, the PNG resources with
// their size, the raw texts. Main thread: the record is process-wide and nothing else may draw meanwhile.

#include "plateforme/Types.h"

#include <QStringList>

class TControl;

// Clears the record, has every drawing zone in the control draw its content again, paints the control with its
// children, and lists what was drawn; empty when nothing was recorded (always so while the libraries' spy option
// is off). The PNG rows show the pictures of the image cache, which must be registered.
String ImagesDessineesEnHtml(TControl* AControle);

// "#XXXX:" followed by a space and the glyph's name when the icon font knows the code.
String DescriptionCaracterePelm(char16_t ACode);
// Per character, its code text ("#XXXX") and its name text (a space and the name, or empty); false for an
// empty text.
bool DecomposerCaracteresPelm(const String& ATexte, QStringList& ACodes, QStringList& ANoms);
// "<td>code</td><td>name</td>" per character; "<td></td>" for an empty text.
String CellulesCaracteresPelm(const String& ATexte);
