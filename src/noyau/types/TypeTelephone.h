#pragma once
// Telephone number of the contact data: a country dialling code and a number, both kept as digits only.

#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeGenreTelephone : std::uint8_t { TGTFixe, TGTMobile, TGTBureau, TGTFax };
BOOST_DESCRIBE_ENUM(TypeGenreTelephone, TGTFixe, TGTMobile, TGTBureau, TGTFax)
using TypeGenresTelephones = TypeSet<TypeGenreTelephone>;

// Only the characters "0" to "9" of the text, in order.
String GarderChiffres(const String& ATexte);

// Edit mask of the number: six right-aligned pairs of optional digits.
String MasqueNumeroTelephone();

struct TypeTelephone {
  TypeTelephone() = default;
  TypeTelephone(const String& AInd, const String& ANum);

  void SetIndicatif(const String& AIndicatif);
  const String& GetIndicatif() const { return FIndicatif; }
  // Keeps the last 12 digits: longer entries usually carry an international prefix in front.
  void SetNumero(const String& ANumero);
  const String& GetNumero() const { return FNumero; }

  // "06 12 34 56 78"; the number's own digits, grouped by pairs from the right.
  String NumeroFormate() const;
  // "(+ 33)".
  String IndicatifFormate() const;
  // At least one digit that is not 0, whatever the dialling code.
  bool EstNumeroValide() const;

  friend bool operator==(const TypeTelephone&, const TypeTelephone&) = default;

private:
  String FIndicatif;
  String FNumero;
};
