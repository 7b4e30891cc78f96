/*
 * Converts X.509 names to text and back. NomVersTexte walks the entries in encoded order, names
 * each attribute when the form asks for it and quotes the values that need it. TexteVersNom does
 * the reverse: Decouper splits the text into pairs, then each pair is added to a new name. Both
 * directions read the same alias table, one from right to left, the other from left to right.
 */
#include "securite/certificats/NomDistinctif.h"

#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/HandlesOpenSsl.h"

#include <openssl/objects.h>
#include <openssl/x509.h>

#include <QStringList>

#include <algorithm>

namespace {

// The short names that the X.500 form writes differently from the library.
struct TAlias {
  const char* Texte;
  const char* Bibliotheque;
};
// No Bibliotheque entry equals a Texte entry, so the loop in TexteVersNom, which does not stop at
// a match, replaces a key at most once: "S" becomes "ST" and stays so.
constexpr TAlias Alias[] = {{"S", "ST"}, {"E", "emailAddress"}, {"G", "GN"}, {"T", "title"}};

String NomAttribut(const ASN1_OBJECT* AObjet, TypeChaineNom AType) {
  char Tampon[128];
  const int Nid = OBJ_obj2nid(AObjet);
  if (AType == TypeChaineNom::X500Name && Nid != NID_undef) {
    const char* Court = OBJ_nid2sn(Nid);
    for (const TAlias& LAlias : Alias)
      if (qstrcmp(Court, LAlias.Bibliotheque) == 0) return QString::fromLatin1(LAlias.Texte);
    return QString::fromLatin1(Court);
  }
  OBJ_obj2txt(Tampon, sizeof Tampon, AObjet, 1);
  return QString::fromLatin1(Tampon);
}

String Quoter(const String& AValeur) {
  // These are the characters that would change how Decouper cuts the text, plus "+" and line
  // feeds; outer blanks count because Decouper trims unquoted values. For example A "B" is written
  // "A ""B""".
  const bool Quoter = AValeur.contains(u',') || AValeur.contains(u'+') || AValeur.contains(u'=') ||
                      AValeur.contains(u'"') || AValeur.contains(u';') || AValeur.contains(u'\n') ||
                      AValeur.startsWith(u' ') || AValeur.endsWith(u' ');
  if (!Quoter) return AValeur;
  String Resultat = AValeur;
  return u'"' + Resultat.replace(u"\""_s, u"\"\""_s) + u'"';
}

// Cuts "K=V, K="V, W"" into its pairs; false when malformed.
bool Decouper(const String& ATexte, QList<QPair<String, String>>& APaires) {
  qsizetype I = 0;
  const qsizetype N = ATexte.size();
  while (I < N) {
    while (I < N && ATexte[I] == u' ')
      ++I;
    const qsizetype Egal = ATexte.indexOf(u'=', I);
    if (Egal <= I) return false;
    const String Cle = ATexte.mid(I, Egal - I).trimmed();
    I = Egal + 1;
    String Valeur;
    if (I < N && ATexte[I] == u'"') {
      // A doubled quote yields one quote and a single one closes the value: "a""b" reads as a"b.
      // Text that ends before the closing quote is malformed.
      for (++I;; ++I) {
        if (I >= N) return false;
        if (ATexte[I] == u'"') {
          if (I + 1 < N && ATexte[I + 1] == u'"')
            ++I;
          else
            break;
        }
        Valeur += ATexte[I];
      }
      ++I;
      while (I < N && ATexte[I] == u' ')
        ++I;
    } else {
      qsizetype Fin = I;
      while (Fin < N && ATexte[Fin] != u',' && ATexte[Fin] != u';')
        ++Fin;
      Valeur = ATexte.mid(I, Fin - I).trimmed();
      I = Fin;
    }
    // Matters after a quoted value, where only blanks may precede the separator: CN="a"b is
    // refused.
    if (I < N && ATexte[I] != u',' && ATexte[I] != u';') return false;
    ++I;
    APaires.append({Cle, Valeur});
  }
  return !APaires.isEmpty();
}

}  // namespace

String NomVersTexte(const X509_NAME* ANom, TypeChaineNom AType) {
  QStringList Parties;
  for (int I = 0; I < X509_NAME_entry_count(ANom); ++I) {
    const X509_NAME_ENTRY* Entree = X509_NAME_get_entry(ANom, I);
    unsigned char* Utf8 = nullptr;
    const int Longueur = ASN1_STRING_to_UTF8(&Utf8, X509_NAME_ENTRY_get_data(Entree));
    // The library allocates the UTF-8 buffer, so this handle frees it on each turn. When the
    // conversion fails, Longueur is negative and the value becomes an empty text.
    const POctetsOpenSsl Octets(Utf8);
    const String Valeur = Longueur >= 0 ? QString::fromUtf8(reinterpret_cast<const char*>(Utf8), Longueur) : String();
    if (AType == TypeChaineNom::SimpleName)
      Parties.append(Quoter(Valeur));
    else
      Parties.append(NomAttribut(X509_NAME_ENTRY_get_object(Entree), AType) + u'=' + Quoter(Valeur));
  }
  return Parties.join(u", "_s);
}

X509_NAME* TexteVersNom(const String& ATexte, bool AInverse) {
  QList<QPair<String, String>> Paires;
  if (!Decouper(ATexte, Paires)) return nullptr;
  if (AInverse) std::reverse(Paires.begin(), Paires.end());
  // The handle owns the name until the final release, so a refused pair frees what was already
  // built.
  PX509_NAME Nom(X509_NAME_new());
  for (const auto& [Cle, Valeur] : Paires) {
    QByteArray Attribut = Cle.toLatin1();
    for (const TAlias& LAlias : Alias)
      if (Attribut == LAlias.Texte) Attribut = LAlias.Bibliotheque;
    const QByteArray Octets = Valeur.toUtf8();
    // Position -1 with set 0 appends each pair as a relative name of its own. The attribute may be
    // a short name, a long name or a dotted OID. One refused pair abandons the whole name.
    if (X509_NAME_add_entry_by_txt(Nom.get(), Attribut.constData(), MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(Octets.constData()),
                                   static_cast<int>(Octets.size()), -1, 0) != 1) {
      OublierErreursOpenSsl();
      return nullptr;
    }
  }
  return Nom.release();
}
