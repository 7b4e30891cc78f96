/*
 * Converts between UTF-16 text and bytes in UTF-8, UTF-16 of either byte order and Windows-1252.
 * Callers take a shared encoding from a static accessor; GetString hands a pointer and a length to
 * the virtual Decoder, and GetBytes goes the other way. Apart from the ASCII shortcuts, both
 * directions write into a buffer sized beforehand for the worst case, so each capacity must bound
 * what its loop emits. GetBufferEncoding chooses an encoding by its byte-order mark, and
 * LireTexteSelonBom decodes what follows that mark.
 */
#include "plateforme/Encodage.h"

#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"

#include <array>
#include <initializer_list>

namespace {

constexpr char16_t CRemplacement = 0xFFFD;

bool EstSurrogatHaut(char16_t AUnite) { return AUnite >= 0xD800 && AUnite <= 0xDBFF; }
bool EstSurrogatBas(char16_t AUnite) { return AUnite >= 0xDC00 && AUnite <= 0xDFFF; }

const Byte* OctetsDe(const TBytes& AOctets) { return reinterpret_cast<const Byte*>(AOctets.constData()); }

// Texts are decoded into a buffer of the largest possible length, then cut to what was written.
class TamponTexte {
public:
  // FCurseur points into FTexte, so FTexte must stay declared first and must not be reallocated
  // while writing. Ajouter checks no bound.
  explicit TamponTexte(qsizetype ACapacite) : FTexte(ACapacite, Qt::Uninitialized), FCurseur(Debut()) {}
  void Ajouter(char16_t AUnite) { *FCurseur++ = AUnite; }
  void AjouterPoint(char32_t APoint) {
    if (APoint < 0x10000) {
      Ajouter(static_cast<char16_t>(APoint));
    } else {
      // 0xD7C0 is 0xD800 less 0x40, which removes the 0x10000 offset in the same addition: U+1F600
      // gives 0xD7C0 + 0x7D = D83D, then DE00.
      Ajouter(static_cast<char16_t>(0xD7C0 + (APoint >> 10)));
      Ajouter(static_cast<char16_t>(0xDC00 | (APoint & 0x3FF)));
    }
  }
  // Callable only on an rvalue because it gives the buffer away and leaves the cursor useless: it
  // must be the last call.
  String Texte() && {
    FTexte.truncate(FCurseur - Debut());
    return std::move(FTexte);
  }

private:
  char16_t* Debut() { return reinterpret_cast<char16_t*>(FTexte.data()); }
  String FTexte;
  char16_t* FCurseur;
};

class TamponOctets {
public:
  explicit TamponOctets(qsizetype ACapacite) : FOctets(ACapacite, Qt::Uninitialized), FCurseur(Debut()) {}
  void Ajouter(unsigned AOctet) { *FCurseur++ = static_cast<Byte>(AOctet); }
  TBytes Octets() && {
    FOctets.truncate(FCurseur - Debut());
    return std::move(FOctets);
  }

private:
  Byte* Debut() { return reinterpret_cast<Byte*>(FOctets.data()); }
  TBytes FOctets;
  Byte* FCurseur;
};

class TUTF8Encoding final : public TEncoding {
public:
  TBytes GetBytes(const String& ATexte) const override;
  TBytes GetPreamble() const override { return TBytes("\xEF\xBB\xBF", 3); }

protected:
  String Decoder(const Byte* AOctets, qsizetype ANombre) const override;
};

TBytes TUTF8Encoding::GetBytes(const String& ATexte) const {
  const auto* LUnites = reinterpret_cast<const char16_t*>(ATexte.utf16());
  const qsizetype Nombre = ATexte.size();
  // ASCII text, the usual case, is its own UTF-8.
  char16_t Union = 0;
  // A unit of 0x80 or more leaves a high bit in the union, so one test after the loop covers the
  // whole text. Empty text gives 0 and takes the shortcut.
  for (qsizetype I = 0; I < Nombre; ++I)
    Union |= LUnites[I];
  if (Union < 0x80) return ATexte.toLatin1();
  // Three bytes per unit are enough: a single unit needs at most three, and a surrogate pair needs
  // four for its two units.
  TamponOctets Sortie(ATexte.size() * 3);
  for (qsizetype I = 0; I < Nombre; ++I) {
    // A pair is joined and its low half consumed by the ++I: D83D DE00 becomes U+1F600, written F0
    // 9F 98 80. A lone half, even at the end of the text, becomes U+FFFD.
    char32_t LPoint = LUnites[I];
    if (EstSurrogatHaut(LUnites[I]) && I + 1 < Nombre && EstSurrogatBas(LUnites[I + 1]))
      LPoint = 0x10000 + ((LPoint - 0xD800) << 10) + (LUnites[++I] - 0xDC00);
    else if (EstSurrogatHaut(LUnites[I]) || EstSurrogatBas(LUnites[I]))
      LPoint = CRemplacement;
    if (LPoint < 0x80) {
      Sortie.Ajouter(LPoint);
    } else if (LPoint < 0x800) {
      Sortie.Ajouter(0xC0 | (LPoint >> 6));
      Sortie.Ajouter(0x80 | (LPoint & 0x3F));
    } else if (LPoint < 0x10000) {
      Sortie.Ajouter(0xE0 | (LPoint >> 12));
      Sortie.Ajouter(0x80 | ((LPoint >> 6) & 0x3F));
      Sortie.Ajouter(0x80 | (LPoint & 0x3F));
    } else {
      Sortie.Ajouter(0xF0 | (LPoint >> 18));
      Sortie.Ajouter(0x80 | ((LPoint >> 12) & 0x3F));
      Sortie.Ajouter(0x80 | ((LPoint >> 6) & 0x3F));
      Sortie.Ajouter(0x80 | (LPoint & 0x3F));
    }
  }
  return std::move(Sortie).Octets();
}

// The well-formed sequences of the Unicode standard: the length announced by the lead byte and the range of
// the second byte (the others are 80..BF). Length 0 marks a byte that cannot start a sequence.
struct SequenceUtf8 {
  int Longueur;
  Byte Bas;
  Byte Haut;
};

// The narrowed second bytes refuse overlong forms (after E0 and F0), surrogates (after ED) and
// values above U+10FFFF (after F4). ED must be tested before the E1..EF range that contains it.
constexpr SequenceUtf8 SequenceDe(Byte AOctet) {
  if (AOctet >= 0xC2 && AOctet <= 0xDF) return {2, 0x80, 0xBF};
  if (AOctet == 0xE0) return {3, 0xA0, 0xBF};
  if (AOctet == 0xED) return {3, 0x80, 0x9F};
  if (AOctet >= 0xE1 && AOctet <= 0xEF) return {3, 0x80, 0xBF};
  if (AOctet == 0xF0) return {4, 0x90, 0xBF};
  if (AOctet >= 0xF1 && AOctet <= 0xF3) return {4, 0x80, 0xBF};
  if (AOctet == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// An ill-formed sequence gives one U+FFFD for its longest valid prefix (its maximal subpart), as Windows does.
String TUTF8Encoding::Decoder(const Byte* AOctets, qsizetype ANombre) const {
  Byte Union = 0;
  for (qsizetype I = 0; I < ANombre; ++I)
    Union |= AOctets[I];
  if (Union < 0x80) return String::fromLatin1(reinterpret_cast<const char*>(AOctets), ANombre);
  // One unit per byte is enough: a four-byte sequence gives two units, and each U+FFFD consumes at
  // least one byte.
  TamponTexte Sortie(ANombre);
  qsizetype I = 0;
  while (I < ANombre) {
    const Byte Tete = AOctets[I];
    if (Tete < 0x80) {
      Sortie.Ajouter(Tete);
      ++I;
      continue;
    }
    const SequenceUtf8 Sequence = SequenceDe(Tete);
    if (Sequence.Longueur == 0) {
      Sortie.Ajouter(CRemplacement);
      ++I;
      continue;
    }
    // The mask keeps the payload bits of the lead byte, 0x0F for length 3: E2 82 AC goes 0x2,
    // 0x82, 0x20AC.
    char32_t LPoint = Tete & (0x7F >> Sequence.Longueur);
    int Lus = 1;
    while (Lus < Sequence.Longueur && I + Lus < ANombre) {
      const Byte Suite = AOctets[I + Lus];
      const Byte LBas = Lus == 1 ? Sequence.Bas : 0x80;
      const Byte LHaut = Lus == 1 ? Sequence.Haut : 0xBF;
      // The refused byte is not consumed and starts the next turn: E2 82 41 gives one U+FFFD, then
      // "A".
      if (Suite < LBas || Suite > LHaut) break;
      LPoint = (LPoint << 6) | (Suite & 0x3F);
      ++Lus;
    }
    if (Lus == Sequence.Longueur)
      Sortie.AjouterPoint(LPoint);
    else
      Sortie.Ajouter(CRemplacement);
    // Lus is at least 1, so the loop always advances, even on a sequence cut by the end of the
    // input.
    I += Lus;
  }
  return std::move(Sortie).Texte();
}

// UTF-16 in either byte order; an odd last byte is dropped.
template <bool GrosBoutiste>
class TUTF16Encoding final : public TEncoding {
public:
  TBytes GetBytes(const String& ATexte) const override {
    TamponOctets Sortie(ATexte.size() * 2);
    for (const QChar Caractere : ATexte) {
      const char16_t Unite = Caractere.unicode();
      // Units are copied without checking surrogates, so a lone half survives a round trip. U+20AC
      // is written AC 20 in little-endian order.
      Sortie.Ajouter(GrosBoutiste ? Unite >> 8 : Unite & 0xFF);
      Sortie.Ajouter(GrosBoutiste ? Unite & 0xFF : Unite >> 8);
    }
    return std::move(Sortie).Octets();
  }
  TBytes GetPreamble() const override { return GrosBoutiste ? TBytes("\xFE\xFF", 2) : TBytes("\xFF\xFE", 2); }

protected:
  String Decoder(const Byte* AOctets, qsizetype ANombre) const override {
    // The division rounds down just as the loop condition skips an odd last byte: 5 bytes give 2
    // units.
    TamponTexte Sortie(ANombre / 2);
    for (qsizetype I = 0; I + 1 < ANombre; I += 2) {
      const unsigned Premier = AOctets[I];
      const unsigned Second = AOctets[I + 1];
      Sortie.Ajouter(static_cast<char16_t>(GrosBoutiste ? (Premier << 8) | Second : (Second << 8) | Premier));
    }
    return std::move(Sortie).Texte();
  }
};

// Windows-1252 from 0x80 to 0x9F; the five unassigned bytes map to the C1 controls of the same value, as Windows
// maps them, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> CWindows1252 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

class TANSIEncoding final : public TEncoding {
public:
  TBytes GetBytes(const String& ATexte) const override;
  TBytes GetPreamble() const override { return {}; }

protected:
  String Decoder(const Byte* AOctets, qsizetype ANombre) const override {
    TamponTexte Sortie(ANombre);
    for (qsizetype I = 0; I < ANombre; ++I) {
      const Byte Octet = AOctets[I];
      Sortie.Ajouter(Octet >= 0x80 && Octet < 0xA0 ? CWindows1252[Octet - 0x80] : char16_t{Octet});
    }
    return std::move(Sortie).Texte();
  }

private:
  // Outside 80..9F the byte equals the unit; otherwise the table index gives it: U+0153 is at 28,
  // hence 0x9C.
  static int OctetDe(char16_t AUnite) {
    if (AUnite < 0x80 || (AUnite >= 0xA0 && AUnite <= 0xFF)) return AUnite;
    for (std::size_t I = 0; I < CWindows1252.size(); ++I)
      if (CWindows1252[I] == AUnite) return static_cast<int>(0x80 + I);
    return '?';
  }
};

TBytes TANSIEncoding::GetBytes(const String& ATexte) const {
  TamponOctets Sortie(ATexte.size());
  const auto* LUnites = reinterpret_cast<const char16_t*>(ATexte.utf16());
  for (qsizetype I = 0; I < ATexte.size(); ++I) {
    // A surrogate pair is one character: one "?".
    if (EstSurrogatHaut(LUnites[I]) && I + 1 < ATexte.size() && EstSurrogatBas(LUnites[I + 1])) ++I;
    Sortie.Ajouter(static_cast<unsigned>(OctetDe(LUnites[I])));
  }
  return std::move(Sortie).Octets();
}

}  // namespace

TEncoding* TEncoding::UTF8() {
  static TUTF8Encoding SEncodage;
  return &SEncodage;
}

TEncoding* TEncoding::Unicode() {
  static TUTF16Encoding<false> SEncodage;
  return &SEncodage;
}

TEncoding* TEncoding::BigEndianUnicode() {
  static TUTF16Encoding<true> SEncodage;
  return &SEncodage;
}

TEncoding* TEncoding::ANSI() {
  static TANSIEncoding SEncodage;
  return &SEncodage;
}

TEncoding* TEncoding::Default() { return UTF8(); }

// No mark is removed here: EF BB BF decoded as UTF-8 yields a leading U+FEFF.
String TEncoding::GetString(const TBytes& AOctets) const { return Decoder(OctetsDe(AOctets), AOctets.size()); }

String TEncoding::GetString(const TBytes& AOctets, qsizetype AIndex, qsizetype ACount) const {
  if (AIndex < 0 || AIndex > AOctets.size()) throw EArgumentOutOfRangeException(SByteIndexOutOfBounds, {AIndex});
  // Subtracting from the size, with AIndex already checked, avoids the overflow that AIndex +
  // ACount could cause. AIndex equal to the size is accepted with a count of 0.
  if (ACount < 0 || ACount > AOctets.size() - AIndex) throw EArgumentOutOfRangeException(SInvalidCharCount, {ACount});
  return Decoder(OctetsDe(AOctets) + AIndex, ACount);
}

Integer TEncoding::GetBufferEncoding(const TBytes& AOctets, TEncoding*& AEncoding, TEncoding* ADefaut) {
  if (AEncoding != nullptr) {
    const TBytes Preambule = AEncoding->GetPreamble();
    // An empty preamble matches any input and also returns 0, so 0 does not tell whether a mark
    // was missing or the encoding has none.
    return AOctets.startsWith(Preambule) ? static_cast<Integer>(Preambule.size()) : 0;
  }
  // No mark is a prefix of another, so the order of candidates does not affect the result.
  for (TEncoding* Candidat : {UTF8(), Unicode(), BigEndianUnicode()}) {
    const TBytes Preambule = Candidat->GetPreamble();
    if (AOctets.startsWith(Preambule)) {
      AEncoding = Candidat;
      return static_cast<Integer>(Preambule.size());
    }
  }
  AEncoding = ADefaut;
  return 0;
}

String LireTexteSelonBom(const TBytes& AOctets) {
  // Null asks for detection, and the UTF-8 default ensures a usable pointer afterwards. FF FE 41
  // 00 gives LDebut 2 and the text "A"; a mark alone gives empty text.
  TEncoding* LEncodage = nullptr;
  const Integer LDebut = TEncoding::GetBufferEncoding(AOctets, LEncodage, TEncoding::UTF8());
  return LEncodage->GetString(AOctets, LDebut, AOctets.size() - LDebut);
}
