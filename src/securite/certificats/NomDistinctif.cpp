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
constexpr TAlias Alias[] = {{"S", "ST"}, {"E", "emailAddress"}, {"G", "GN"}, {"T", "title"}};

String NomAttribut(const ASN1_OBJECT* AObjet, TypeChaineNom AType) {
  char tampon[128];
  const int nid = OBJ_obj2nid(AObjet);
  if (AType == TypeChaineNom::X500Name && nid != NID_undef) {
    const char* court = OBJ_nid2sn(nid);
    for (const TAlias& alias : Alias)
      if (qstrcmp(court, alias.Bibliotheque) == 0)
        return QString::fromLatin1(alias.Texte);
    return QString::fromLatin1(court);
  }
  OBJ_obj2txt(tampon, sizeof tampon, AObjet, 1);
  return QString::fromLatin1(tampon);
}

String Quoter(const String& AValeur) {
  const bool quoter = AValeur.contains(u',') || AValeur.contains(u'+') || AValeur.contains(u'=') ||
                      AValeur.contains(u'"') || AValeur.contains(u';') || AValeur.contains(u'\n') ||
                      AValeur.startsWith(u' ') || AValeur.endsWith(u' ');
  if (!quoter)
    return AValeur;
  String resultat = AValeur;
  return u'"' + resultat.replace(u"\""_s, u"\"\""_s) + u'"';
}

// Cuts "K=V, K="V, W"" into its pairs; false when malformed.
bool Decouper(const String& ATexte, QList<QPair<String, String>>& APaires) {
  qsizetype i = 0;
  const qsizetype n = ATexte.size();
  while (i < n) {
    while (i < n && ATexte[i] == u' ')
      ++i;
    const qsizetype egal = ATexte.indexOf(u'=', i);
    if (egal <= i)
      return false;
    const String cle = ATexte.mid(i, egal - i).trimmed();
    i = egal + 1;
    String valeur;
    if (i < n && ATexte[i] == u'"') {
      for (++i;; ++i) {
        if (i >= n)
          return false;
        if (ATexte[i] == u'"') {
          if (i + 1 < n && ATexte[i + 1] == u'"')
            ++i;
          else
            break;
        }
        valeur += ATexte[i];
      }
      ++i;
      while (i < n && ATexte[i] == u' ')
        ++i;
    } else {
      qsizetype fin = i;
      while (fin < n && ATexte[fin] != u',' && ATexte[fin] != u';')
        ++fin;
      valeur = ATexte.mid(i, fin - i).trimmed();
      i = fin;
    }
    if (i < n && ATexte[i] != u',' && ATexte[i] != u';')
      return false;
    ++i;
    APaires.append({cle, valeur});
  }
  return !APaires.isEmpty();
}

} // namespace

String NomVersTexte(const X509_NAME* ANom, TypeChaineNom AType) {
  QStringList parties;
  for (int i = 0; i < X509_NAME_entry_count(ANom); ++i) {
    const X509_NAME_ENTRY* entree = X509_NAME_get_entry(ANom, i);
    unsigned char* utf8 = nullptr;
    const int longueur = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(entree));
    const POctetsOpenSsl octets(utf8);
    const String valeur = longueur >= 0 ? QString::fromUtf8(reinterpret_cast<const char*>(utf8), longueur) : String();
    if (AType == TypeChaineNom::SimpleName)
      parties.append(Quoter(valeur));
    else
      parties.append(NomAttribut(X509_NAME_ENTRY_get_object(entree), AType) + u'=' + Quoter(valeur));
  }
  return parties.join(u", "_s);
}

X509_NAME* TexteVersNom(const String& ATexte, bool AInverse) {
  QList<QPair<String, String>> paires;
  if (!Decouper(ATexte, paires))
    return nullptr;
  if (AInverse)
    std::reverse(paires.begin(), paires.end());
  PX509_NAME nom(X509_NAME_new());
  for (const auto& [cle, valeur] : paires) {
    QByteArray attribut = cle.toLatin1();
    for (const TAlias& alias : Alias)
      if (attribut == alias.Texte)
        attribut = alias.Bibliotheque;
    const QByteArray octets = valeur.toUtf8();
    if (X509_NAME_add_entry_by_txt(nom.get(), attribut.constData(), MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(octets.constData()),
                                   static_cast<int>(octets.size()), -1, 0) != 1) {
      OublierErreursOpenSsl();
      return nullptr;
    }
  }
  return nom.release();
}
