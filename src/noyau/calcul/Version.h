#pragma once
// Version numbers: any number of unsigned numbers, most significant first, compared number by number.
// Copies share their array; no operation changes the numbers of an existing version in place. Their
// declared comparer is in objets/DeclarationsVersion.h.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <compare>
#include <initializer_list>

inline constexpr TChaineRessource Version_RS_NumerosInvalides{u"Numéros de version invalides.",
                                                              u"Version_RS_NumerosInvalides"};
inline constexpr TChaineRessource Version_RS_ErreurLectureVersion_SDS{
    u"Impossible de lire les informations de version du fichier %s\r\n%s (%d)", u"Version_RS_ErreurLectureVersion_SDS"};
inline constexpr TChaineRessource Version_RS_VersionAbsente{
    u"aucun marqueur de version valide n'a été trouvé dans le fichier", u"Version_RS_VersionAbsente"};
inline constexpr TChaineRessource Version_RS_ModuleInconnu{u"ce module n'est pas chargé", u"Version_RS_ModuleInconnu"};

// Our executables carry their version as the text MarqueurVersion followed by one to four decimal numbers
// of at most 65535 separated by dots ("NORVIK_VERSION=1.2.3.4"), the first such text in the file's bytes
// being the file's version.
inline constexpr char MarqueurVersion[] = "NORVIK_VERSION=";

struct TypeVersion {
  QList<Cardinal> Numeros;

  static TypeVersion Create(std::initializer_list<Cardinal> ANumeros);
  static TypeVersion CreerDepuisTableau(const QList<Cardinal>& ANumeros);

  // The first ANombre numbers: at most as many as there are, or exactly ANombre (0 for the missing ones).
  QList<Cardinal> GetNumeros(Integer ANombre, bool AExact) const;
  // 0 beyond the end.
  Cardinal GetNumero(Integer APosition) const;
  Cardinal GetMajeur() const;
  // The first two numbers, the second shifted right by 8 bits.
  TypeVersion GetVersionMajeure() const;
  // Exactly four numbers, the fourth above 127.
  bool EstVersionSpeciale() const;
  static void SupprimerZerosFinaux(QList<Cardinal>& ANumeros);

  // The numbers from APremier on, joined by ASeparateur.
  String VersChaine(const String& ASeparateur = u"."_s, Integer APremier = 0) const;
  // Each run of decimal digits is one number, any other character separating runs; a run of ten digits or
  // more answers false with the empty version.
  static bool TryParse(const String& ATexte, TypeVersion& AVersion);

  // Empty; one byte per number when the first is below 255 and the others at most 255; else 255 then four
  // bytes per number, most significant first.
  TBytes VersOctets() const;
  // Raises Exception(Version_RS_NumerosInvalides) when a long form is not 1 plus a multiple of 4 bytes.
  static TypeVersion CreerDepuisOctets(const TBytes& AOctets);

  // The version marked in the file (see MarqueurVersion), without trailing zeros; raises Exception
  // (Version_RS_ErreurLectureVersion_SDS) when the file cannot be read or holds no valid marker.
  static TypeVersion DepuisFichier(const String& ANomFichier);
  // DepuisFichier of the file of a module opened with dlopen.
  static TypeVersion DepuisModule(void* AModule);

  // Number by number; a version that is a prefix of the other is the smaller.
  Integer Comparer(const TypeVersion& AAutre) const;
  friend bool operator==(const TypeVersion& A, const TypeVersion& B) { return A.Comparer(B) == 0; }
  friend std::strong_ordering operator<=>(const TypeVersion& A, const TypeVersion& B) { return A.Comparer(B) <=> 0; }
};
BOOST_DESCRIBE_STRUCT(TypeVersion, (), (Numeros))
