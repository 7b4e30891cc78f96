#pragma once
// Distinguished names of certificates as text: relative names in their encoded order joined by ", ",
// values holding a separator, a quote or outer blanks put in double quotes (inner quotes doubled).

#include "plateforme/Types.h"

struct X509_name_st;

// The forms of a name's text (the values of the Windows CERT_*_NAME_STR constants).
enum class TypeChaineNom : Cardinal {
  SimpleName = 1,  // values only
  OidName = 2,     // "2.5.4.3=valeur"
  X500Name = 3,    // "CN=valeur"
};

String NomVersTexte(const X509_name_st* ANom, TypeChaineNom AType);
// The name encoded from a text of the OID or X.500 form, its relative names in the text's order or, with
// AInverse, in the reverse order; nullptr when the text is malformed. The caller frees the result.
X509_name_st* TexteVersNom(const String& ATexte, bool AInverse);
