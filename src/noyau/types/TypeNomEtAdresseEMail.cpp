/*
 * Turns names and addresses into recipient strings, a quoted name followed by the address in angle
 * brackets. Building a pair cleans the name but accepts any address; the address is checked when
 * the pair is formatted, and a bad one raises an exception. Lists and full sets of recipients go
 * through the same single-pair routine, so one bad address aborts the whole result.
 */
#include "noyau/types/TypeNomEtAdresseEMail.h"

#include "plateforme/ChaineRessource.h"

#include <QStringView>

namespace {

constexpr TChaineRessource RS_AdresseIncorrecte{u"L'adresse électronique « %s » est incorrecte",
                                                u"RS_AdresseIncorrecte"};
// Argument 0 is the name and 1 the address, though the sentence shows the address first.
constexpr TChaineRessource RS_AdresseIncorrecteDe{u"L'adresse électronique « %1:s » de « %0:s » est incorrecte",
                                                  u"RS_AdresseIncorrecteDe"};

constexpr qsizetype LongueurAdresseMax = 254;
constexpr qsizetype LongueurPartieLocaleMax = 64;
constexpr qsizetype LongueurEtiquetteMax = 63;

bool EstLettreOuChiffreAscii(QChar C) {
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9');
}

// Internationalised addresses: any character beyond ASCII except blanks, controls and invisible formatting.
bool EstCaractereHorsAsciiAdmis(QChar C) {
  // Tests one UTF-16 unit at a time; surrogates pass, so characters beyond the basic plane are
  // admitted.
  return C.unicode() >= 0x80 && !C.isSpace() && C.category() != QChar::Other_Control &&
         C.category() != QChar::Other_Format;
}

bool EstCaractereLocal(QChar C) {
  return EstLettreOuChiffreAscii(C) || EstCaractereHorsAsciiAdmis(C) || QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(C);
}

// A dot-atom: atoms separated by single dots.
bool EstPartieLocaleValide(QStringView APartie) {
  if (APartie.isEmpty() || APartie.size() > LongueurPartieLocaleMax) return false;
  // Without these tests the loop below would let empty atoms through, as it accepts every dot.
  if (APartie.startsWith(u'.') || APartie.endsWith(u'.') || APartie.contains(u"..")) return false;
  for (QChar C : APartie)
    if (C != u'.' && !EstCaractereLocal(C)) return false;
  return true;
}

bool EstEtiquetteValide(QStringView AEtiquette) {
  if (AEtiquette.isEmpty() || AEtiquette.size() > LongueurEtiquetteMax) return false;
  if (AEtiquette.startsWith(u'-') || AEtiquette.endsWith(u'-')) return false;
  for (QChar C : AEtiquette)
    if (C != u'-' && !EstLettreOuChiffreAscii(C) && !EstCaractereHorsAsciiAdmis(C)) return false;
  return true;
}

bool EstDomaineValide(QStringView ADomaine) {
  // Splitting keeps empty parts, so an empty domain, a doubled dot or a trailing dot yields an
  // empty label and fails. A single label without a dot passes.
  for (QStringView Etiquette : ADomaine.split(u'.'))
    if (!EstEtiquetteValide(Etiquette)) return false;
  return true;
}

void VerifierAdresse(const QString& ANom, const QString& AAdresse) {
  if (TypeNomEtAdresseEMail::EstAdresseValide(AAdresse)) return;
  if (ANom.isEmpty()) throw EAdresseEMailIncorrecte(RS_AdresseIncorrecte, {AAdresse});
  throw EAdresseEMailIncorrecte(RS_AdresseIncorrecteDe, {ANom, AAdresse});
}

// Builds from the raw characters, which allocates new storage instead of sharing the counted
// buffer.
QString CopieIndependante(const QString& ATexte) { return QString(ATexte.constData(), ATexte.size()); }

}  // namespace

TypeNomEtAdresseEMail::TypeNomEtAdresseEMail(const String& ANom, const String& AAdresse)
    : Nom(RemplacerCaracteresIndesirables(ANom)), Adresse(AAdresse) {}

TypeNomEtAdresseEMail TypeNomEtAdresseEMail::Dupliquer() const {
  TypeNomEtAdresseEMail Copie;
  Copie.Nom = CopieIndependante(Nom);
  Copie.Adresse = CopieIndependante(Adresse);
  return Copie;
}

String TypeNomEtAdresseEMail::RemplacerCaracteresIndesirables(const String& ANom) {
  QString Resultat = ANom;
  // Characters are replaced one for one, so the length stays; line breaks are among the replaced
  // characters and cannot split the formatted text.
  for (QChar& C : Resultat) {
    const QChar::Category Categorie = C.category();
    if (C == u'"' || C == u'<' || C == u'>' || C == u'\\' || Categorie == QChar::Other_Control ||
        Categorie == QChar::Separator_Line || Categorie == QChar::Separator_Paragraph)
      C = u'_';
  }
  return Resultat;
}

bool TypeNomEtAdresseEMail::EstAdresseValide(const String& AAdresse) {
  // Exactly one @ makes the cut between local part and domain unambiguous. Lengths are in UTF-16
  // units, not bytes.
  if (AAdresse.size() > LongueurAdresseMax || AAdresse.count(u'@') != 1) return false;
  const qsizetype Arobase = AAdresse.indexOf(u'@');
  return EstPartieLocaleValide(QStringView(AAdresse).left(Arobase)) &&
         EstDomaineValide(QStringView(AAdresse).mid(Arobase + 1));
}

TypeNomEtAdresseEMail::operator String() const { return FormaterNomEtAdresse(*this); }

String FormaterNomEtAdresse(const TypeNomEtAdresseEMail& ANomEtAdresse) {
  // Cleaning again leaves a clean name unchanged and covers one assigned directly to the field;
  // done before the check, it also puts the cleaned name in the error message.
  const QString Nom = TypeNomEtAdresseEMail::RemplacerCaracteresIndesirables(ANomEtAdresse.Nom);
  VerifierAdresse(Nom, ANomEtAdresse.Adresse);
  if (Nom.isEmpty()) return ANomEtAdresse.Adresse;
  return u'"' + Nom + u"\" <"_s + ANomEtAdresse.Adresse + u'>';
}

QStringList FormaterNomsEtAdresses(const TypeNomsEtAdressesEMail& ANomsEtAdresses) {
  QStringList Resultat;
  Resultat.reserve(ANomsEtAdresses.size());
  for (const TypeNomEtAdresseEMail& N : ANomsEtAdresses)
    Resultat += FormaterNomEtAdresse(N);
  return Resultat;
}

QStringList GetDestinatairesFormates(const TypeDestinatairesEMail& ADestinataires) {
  QStringList Resultat;
  // Flattens the lists in their order; the result does not tell which list a recipient came from.
  for (const TypeNomsEtAdressesEMail& Liste : ADestinataires.FListes)
    Resultat += FormaterNomsEtAdresses(Liste);
  return Resultat;
}
