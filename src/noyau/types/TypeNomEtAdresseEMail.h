#pragma once
// Senders and recipients of mails, and their header text "name" <address>. Names and addresses come from
// users: the record takes any text, and the address is checked where it is written into a header, so that
// nothing in it may end the quoted name, the angle brackets or the header line.

#include "noyau/types/TypeGenreDestinataireEMail.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Types.h"

#include <QList>
#include <QStringList>

#include <array>

NORVIK_DECLARER_EXCEPTION(EAdresseEMailIncorrecte, EArgumentException);

struct TypeNomEtAdresseEMail {
  // Never holds a double quote, an angle bracket, a backslash or a control character once built.
  String Nom;
  // Not checked here: FormaterNomEtAdresse refuses an address that is not a plain local@domain one.
  String Adresse;

  TypeNomEtAdresseEMail() = default;
  // Cleans the name; the address is kept as given.
  TypeNomEtAdresseEMail(const String& ANom, const String& AAdresse);

  // A copy whose strings have buffers of their own.
  TypeNomEtAdresseEMail Dupliquer() const;

  // Double quotes, "<", ">", "\", control characters and line or paragraph separators become "_": the
  // length stays.
  static String RemplacerCaracteresIndesirables(const String& ANom);
  // local@domain: dot-atom local part, domain of letter, digit and hyphen labels; no blank, control
  // character, quote, bracket, comma or semicolon anywhere.
  static bool EstAdresseValide(const String& AAdresse);

  // FormaterNomEtAdresse.
  explicit operator String() const;
};

// "Nom" <adresse>, or the address alone for an empty name. The fields are public, so the name is cleaned and
// the address checked again here (EAdresseEMailIncorrecte).
String FormaterNomEtAdresse(const TypeNomEtAdresseEMail& ANomEtAdresse);

using TypeNomsEtAdressesEMail = QList<TypeNomEtAdresseEMail>;

// The recipients by kind.
struct TypeDestinatairesEMail {
  std::array<TypeNomsEtAdressesEMail, 3> FListes;

  TypeNomsEtAdressesEMail& operator[](TypeGenreDestinataireEMail AGenre) { return FListes[std::size_t(AGenre)]; }
  const TypeNomsEtAdressesEMail& operator[](TypeGenreDestinataireEMail AGenre) const {
    return FListes[std::size_t(AGenre)];
  }
};

QStringList FormaterNomsEtAdresses(const TypeNomsEtAdressesEMail& ANomsEtAdresses);
// The direct recipients, then the copies, then the blind copies.
QStringList GetDestinatairesFormates(const TypeDestinatairesEMail& ADestinataires);
