#pragma once
// Integers with thousands separators, and code addresses as text.

#include "plateforme/Types.h"

// Groups of three digits from the right, separated by FormatSettings.ThousandSeparator (process-wide).
// Not defined for the smallest Int64.
String EntierAvecSeparateurMilliers(Int64 AValeur);
// 16 upper-case hexadecimal digits.
String AdresseEnHexa(UInt64 AAdresse);
// "module+offset": the file name of the loaded module holding the address, and the offset from its load
// base in upper-case hexadecimal; empty (or AdresseEnHexa with AHexaSinon) outside every module.
String DescriptionAdresseCode(UInt64 AAdresse, bool AHexaSinon);
// DescriptionAdresseCode of the address that raised the exception being handled (with AHexaSinon); "" outside
// a handler or for an exception that is not an Exception.
String DescriptionAdresseException();
