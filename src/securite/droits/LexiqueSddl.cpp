/*
 * Cuts an SDDL text with a single cursor, FPosition, which the reading methods move past what they
 * consume. A reader takes a section letter, then either an account or the list flags and the
 * entries, asking EntreeSuivante before each LireEntree. Faults go to the derived class's Echouer,
 * which must not return, because the code after each check relies on it.
 */
#include "securite/droits/LexiqueSddl.h"

#include "plateforme/Format.h"

String TLexiqueSddl::TexteFaute(const char16_t* AMotif, qsizetype APosition) {
  return Format(u"%s à la position %d"_s, {AMotif, static_cast<int>(APosition) + 1});
}

bool TLexiqueSddl::DebutSection(qsizetype AIndice) const {
  // The colon decides: in "O:BAG:SY" the section after the account starts at index 4. The bound
  // comes first because it covers both reads.
  return AIndice + 1 < FTexte.size() && FTexte[AIndice + 1] == u':' && QStringView(u"OGDS").contains(FTexte[AIndice]);
}

QChar TLexiqueSddl::LireSection() {
  if (!DebutSection(FPosition)) Echouer(u"section inconnue", FPosition);
  const QChar Section = FTexte[FPosition];
  FPosition += 2;
  return Section;
}

String TLexiqueSddl::LireJusquASection() {
  qsizetype Fin = FPosition;
  while (Fin < FTexte.size() && !DebutSection(Fin))
    ++Fin;
  const String Morceau = FTexte.mid(FPosition, Fin - FPosition);
  FPosition = Fin;
  return Morceau;
}

String TLexiqueSddl::LireDrapeauxListe() {
  qsizetype Fin = FPosition;
  while (Fin < FTexte.size() && FTexte[Fin] != u'(' && !DebutSection(Fin))
    ++Fin;
  const String Drapeaux = FTexte.mid(FPosition, Fin - FPosition);
  // "PAI" is consumed as P, then AI. FPosition has not moved yet, so a fault gives the start of
  // the flags.
  for (QStringView Reste = Drapeaux; !Reste.isEmpty();) {
    if (Reste.startsWith(u"NO_ACCESS_CONTROL"))
      Reste = Reste.sliced(17);
    else if (Reste.startsWith(u"AI") || Reste.startsWith(u"AR"))
      Reste = Reste.sliced(2);
    else if (Reste.startsWith(u'P'))
      Reste = Reste.sliced(1);
    else
      Echouer(u"drapeau de liste inconnu", FPosition);
  }
  FPosition = Fin;
  return Drapeaux;
}

bool TLexiqueSddl::EntreeSuivante() {
  if (FinDuTexte() || DebutSection(FPosition)) return false;
  if (FTexte[FPosition] != u'(') Echouer(u"entrée attendue", FPosition);
  return true;
}

TEntreeLexiqueSddl TLexiqueSddl::LireEntree() {
  TEntreeLexiqueSddl Entree;
  Entree.Debut = FPosition;
  const qsizetype Fin = FTexte.indexOf(u')', FPosition);
  if (Fin < 0) Echouer(u"entrée non fermée", Entree.Debut);
  // Empty fields count: "(A;;GA;;;WD)" gives six.
  Entree.Champs = FTexte.mid(Entree.Debut + 1, Fin - Entree.Debut - 1).split(u';');
  if (Entree.Champs.size() != 6) Echouer(u"entrée sans ses six champs", Entree.Debut);
  Entree.Texte = FTexte.mid(Entree.Debut, Fin - Entree.Debut + 1);
  FPosition = Fin + 1;
  return Entree;
}
