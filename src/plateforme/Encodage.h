#pragma once
// The RTL's TEncoding and its singletons. Damaged bytes never fail: invalid UTF-8 decodes to U+FFFD per
// maximal ill-formed subpart, and the last byte of an odd-length UTF-16 buffer is dropped, as the RTL does.

#include "plateforme/Types.h"

class TEncoding {
public:
  TEncoding(const TEncoding&) = delete;
  TEncoding& operator=(const TEncoding&) = delete;
  virtual ~TEncoding() = default;

  // Created on first use, never freed by callers; safe to share between threads.
  static TEncoding* UTF8();
  // UTF-16 little-endian.
  static TEncoding* Unicode();
  static TEncoding* BigEndianUnicode();
  // Windows-1252; characters it cannot represent encode as "?".
  static TEncoding* ANSI();
  // UTF-8 on this platform.
  static TEncoding* Default();

  virtual TBytes GetBytes(const String& ATexte) const = 0;
  String GetString(const TBytes& AOctets) const;
  // ANombre bytes read in place.
  String GetString(const Byte* AOctets, qsizetype ANombre) const { return Decoder(AOctets, ANombre); }
  // EArgumentOutOfRangeException unless 0 <= AIndex, 0 <= ACount and AIndex + ACount <= size.
  String GetString(const TBytes& AOctets, qsizetype AIndex, qsizetype ACount) const;
  // The byte-order mark; empty for ANSI.
  virtual TBytes GetPreamble() const = 0;

  // Returns the length of the preamble that AOctets starts with. With AEncoding null on entry, detects a
  // UTF-8, UTF-16 LE or UTF-16 BE mark and sets AEncoding to it, or to ADefaut (returning 0) when none;
  // with AEncoding set, only checks for that encoding's mark.
  static Integer GetBufferEncoding(const TBytes& AOctets, TEncoding*& AEncoding, TEncoding* ADefaut = Default());

protected:
  TEncoding() = default;
  virtual String Decoder(const Byte* AOctets, qsizetype ANombre) const = 0;
};

// A whole text by its byte-order mark (UTF-8, UTF-16 LE, UTF-16 BE), UTF-8 without one; the mark is skipped.
String LireTexteSelonBom(const TBytes& AOctets);
