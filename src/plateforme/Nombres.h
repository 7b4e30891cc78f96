#pragma once
// The RTL's number conversions. Floats go through one decimal core, shared with Format: the double's
// 17 significant digits, rounded half away from zero at the requested digit as FloatToText does.
// Functions without a TFormatSettings use the process-wide FormatSettings.

#include "plateforme/Types.h"

struct TFormatSettings;

enum class TFloatFormat : std::uint8_t { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

QString IntToStr(Integer AValeur);
QString IntToStr(Int64 AValeur);
// Upper-case, at least ADigits digits; a negative value prints as its two's complement of its own width.
QString IntToHex(Integer AValeur, int ADigits);
QString IntToHex(Int64 AValeur, int ADigits);

// Leading blanks, a sign, decimal digits or a "$", "0x" or "x" hex prefix, nothing after. Hex takes the
// full unsigned range of the width ("$FFFFFFFF" is -1); decimal overflow is an error (EConvertError).
Integer StrToInt(const QString& ATexte);
bool TryStrToInt(const QString& ATexte, Integer& AValeur);
Integer StrToIntDef(const QString& ATexte, Integer ADefaut);
Int64 StrToInt64(const QString& ATexte);
bool TryStrToInt64(const QString& ATexte, Int64& AValeur);

// Blanks around, a sign, digits with the settings' decimal separator, an optional exponent; no thousands
// separator. Out of the double's range is an error (EConvertError).
double StrToFloat(const QString& ATexte);
double StrToFloat(const QString& ATexte, const TFormatSettings& AReglages);
bool TryStrToFloat(const QString& ATexte, double& AValeur);
bool TryStrToFloat(const QString& ATexte, double& AValeur, const TFormatSettings& AReglages);
double StrToFloatDef(const QString& ATexte, double ADefaut);
double StrToFloatDef(const QString& ATexte, double ADefaut, const TFormatSettings& AReglages);

// ffGeneral with 15 significant digits: "0,1", "1,5E-7", "1E15".
QString FloatToStr(double AValeur);
QString FloatToStr(double AValeur, const TFormatSettings& AReglages);
// APrecision: significant digits (1 to 18). ADigits: minimum exponent digits (0 to 4) for ffGeneral and
// ffExponent, decimals (0 to 18) for the others. ffFixed, ffNumber and ffCurrency fall back to ffGeneral
// when the integer part has more than APrecision digits.
QString FloatToStrF(double AValeur, TFloatFormat AFormat, int APrecision, int ADigits);
QString FloatToStrF(double AValeur, TFloatFormat AFormat, int APrecision, int ADigits,
                    const TFormatSettings& AReglages);
// The same text through the decimal core alone, without the short way that FloatToStrF takes for a few fixed
// decimals: its fallback, and what that short way must always agree with.
QString FloatToStrFParDecimales(double AValeur, TFloatFormat AFormat, int APrecision, int ADigits,
                                const TFormatSettings& AReglages);
// Pattern "#,##0.00;(#,##0.00);zero": '0' and '#' placeholders, '.', ',' for grouping, "E+0"/"E-0"
// exponents, quoted text; an empty pattern gives FloatToStr.
QString FormatFloat(const QString& AFormat, double AValeur);
QString FormatFloat(const QString& AFormat, double AValeur, const TFormatSettings& AReglages);
