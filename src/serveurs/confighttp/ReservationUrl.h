#pragma once
// One URL reservation of the relays' listening settings: a URL prefix and the rights, in SDDL, of the accounts
// that may listen on it or delegate it. TComparateurReservationsUrl gives their display order.

#include "http/url/Type_UrlDecomposee.h"

struct TypeReservationUrl {
  // As stored, such as "http://+:80/".
  String PrefixeUrl;
  String Sddl;
  // PrefixeUrl cracked; all empty when it does not decompose.
  TypeUrlDecomposee PrefixeUrlDecompose;

  // The record of a stored pair, its prefix cracked again.
  static TypeReservationUrl De(const String& APrefixeUrl, const String& ASddl);
};

// HTTPS before HTTP; host "+" first and "*" last, other hosts by the locale's case-sensitive order; port
// ascending; then path and extra part by the locale's order.
struct TComparateurReservationsUrl {
  static int Compare(const TypeReservationUrl& AGauche, const TypeReservationUrl& ADroite);
  bool operator()(const TypeReservationUrl& AGauche, const TypeReservationUrl& ADroite) const {
    return Compare(AGauche, ADroite) < 0;
  }
};
