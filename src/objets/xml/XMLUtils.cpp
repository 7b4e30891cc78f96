/*
 * Creates, reads, changes and writes XML documents through the DOM handles, keeping no state
 * between calls. The typed readers get their text from ValeurTexte or ValeurAttribut and convert
 * it, falling back on the caller's default; the typed writers turn the value into text and pass
 * through AjouterNoeudFils and AffecterTexte. Output takes one path: DocumentEnChaine serialises,
 * indents on request with FormaterXML and then has ForcerEncodageUTF8 settle the declaration,
 * before SauverDocument encodes the result. The date functions convert between TDateTime and XSD
 * text, with or without a zone.
 */
#include "objets/xml/XMLUtils.h"

#include "noyau/fichiers/RemplacementFichier.h"
#include "noyau/texte/Chaine.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Format.h"
#include "plateforme/Locale.h"
#include "plateforme/Nombres.h"

#include <QRegularExpression>
#include <cmath>

namespace {

const String DeclarationUtf8 = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s;

// The document that must create ANoeud's new children, since appendChild takes nodes of the same
// document only. A document node has no owner document and so raises here: a root element is
// created from the document itself, as NouveauDocumentAvecRacine does.
IDOMDocument DocumentDe(const IDOMNode& ANoeud) {
  IDOMDocument Document = ANoeud.ownerDocument();
  if (!Document) throw EDOMException(DomXml_RS_SansDocument, {ANoeud.nodeName()});
  return Document;
}

// Lenient reading: "TRUE" and "1" are true, and other text is false rather than an error.
// LireBooleenXml is the strict counterpart.
bool EstVrai(const String& ATexte) { return AnsiSameText(ATexte, u"true"_s) || ATexte == u"1"_s; }

// The value of the attribute ANom="..." (or '...') inside ADeclaration: the position of its first
// character and its length, or false.
bool ChercherValeurDeclaration(const String& ADeclaration, const String& ANom, qsizetype& ADebut,
                               qsizetype& ALongueur) {
  // Double quotes are tried first, then single ones. ADebut may be changed even when the result is
  // false, so callers use the positions only after true.
  for (const QChar Guillemet : {QChar(u'"'), QChar(u'\'')}) {
    const String Motif = ANom + u'=' + Guillemet;
    const qsizetype Position = ADeclaration.indexOf(Motif);
    if (Position < 0) continue;
    ADebut = Position + Motif.size();
    const qsizetype Fin = ADeclaration.indexOf(Guillemet, ADebut);
    if (Fin < 0) continue;
    ALongueur = Fin - ADebut;
    return true;
  }
  return false;
}

// The text already declares UTF-8 when it comes back from DocumentEnChaine, so the declaration and
// these bytes agree.
TBytes TexteEnOctets(const IDOMDocument& ADocument, bool AFormater) {
  return TEncoding::UTF8()->GetBytes(TXMLUtils::DocumentEnChaine(ADocument, AFormater));
}

}  // namespace

IDOMDocument TXMLUtils::NouveauDocument() { return IDOMDocument::Nouveau(); }

IDOMDocument TXMLUtils::NouveauDocumentAvecRacine(const String& ARacine) {
  IDOMDocument Document = IDOMDocument::Nouveau();
  // The declaration is appended before the root because XML allows it only at the very start of
  // the text.
  Document.appendChild(Document.createProcessingInstruction(u"xml"_s, u"version=\"1.0\" encoding=\"UTF-8\""_s));
  Document.appendChild(Document.createElement(ARacine));
  return Document;
}

String TXMLUtils::DocumentEnChaine(const IDOMDocument& ADocument, bool AFormater) {
  String Texte = ADocument.xml();
  if (AFormater) Texte = FormaterXML(Texte);
  // Done last, on the indented or the plain text alike, whatever encoding the document itself
  // declared.
  ForcerEncodageUTF8(Texte);
  return Texte;
}

void TXMLUtils::SauverDocument(const IDOMDocument& ADocument, const String& AFichier) {
  // The file form is indented and starts with the UTF-8 byte order mark; the stream form below
  // writes no mark and leaves indentation to the caller.
  const TBytes Octets = TEncoding::UTF8()->GetPreamble() + TexteEnOctets(ADocument, true);
  RemplacerFichier(AFichier, Octets);
}

void TXMLUtils::SauverDocument(const IDOMDocument& ADocument, TStream& AFlux, bool AFormater) {
  AFlux.WriteBuffer(TexteEnOctets(ADocument, AFormater));
}

// Copies the text tag by tag, putting a CRLF and one tab per open element before each tag, except
// a closing tag that directly follows its opening tag and text. So <a><b>x</b><c/></a> gives <a>,
// then <b>x</b> and <c/> on lines of their own with one tab, then </a> without a tab.
String TXMLUtils::FormaterXML(const String& AContenu) {
  String Resultat;
  String Indentation;
  // True from an opening tag until the next tag of any kind other than an opening one; text in
  // between leaves it set, which keeps <b>x</b> on one line.
  bool JusteOuvert = false;
  qsizetype Position = 0;
  for (;;) {
    qsizetype Balise = AContenu.indexOf(u'<', Position);
    // CDATA sections stay inside the text run, however many follow each other.
    while (Balise >= 0 && QStringView(AContenu).mid(Balise, 3) == u"<![") {
      // A "<" inside a CDATA section is not a tag, so the search resumes after the section's
      // "]]>".
      const qsizetype FinCdata = AContenu.indexOf(u"]]>"_s, Balise);
      if (FinCdata < 0) throw Exception(XMLUtils_RS_BaliseNonFermee);
      Balise = AContenu.indexOf(u'<', FinCdata + 3);
    }
    // The run between the previous tag and this one, or up to the end of the text when no tag is
    // left.
    Resultat += Rogner(QStringView(AContenu).mid(Position, (Balise < 0 ? AContenu.size() : Balise) - Position));
    if (Balise < 0) return Resultat;

    // A comment or a processing instruction may hold "<" and ">": each ends only at its own closing.
    qsizetype FinBalise;
    // Comments, processing instructions and self-closing tags are leaves: they take a line but
    // leave the depth unchanged.
    bool Feuille = true;
    bool Fermante = false;
    if (QStringView(AContenu).mid(Balise, 3) == u"<!-") {
      // Starting after the four characters of "<!--" keeps the opening's own dashes from being
      // taken for the closing. FinBalise ends on the ">" in all three branches, hence the 2 added
      // here and the 1 below.
      FinBalise = AContenu.indexOf(u"-->"_s, Balise + 4);
      if (FinBalise < 0) throw Exception(XMLUtils_RS_CommentaireNonFerme);
      FinBalise += 2;
    } else if (QStringView(AContenu).mid(Balise, 2) == u"<?") {
      FinBalise = AContenu.indexOf(u"?>"_s, Balise + 2);
      if (FinBalise < 0) throw Exception(XMLUtils_RS_BaliseNonFermee);
      ++FinBalise;
    } else {
      FinBalise = AContenu.indexOf(u'>', Balise);
      if (FinBalise < 0) throw Exception(XMLUtils_RS_BaliseNonFermee);
      Fermante = AContenu[Balise + 1] == u'/';
      Feuille = !Fermante && AContenu[FinBalise - 1] == u'/';
    }
    if (Fermante) {
      // Indentation holds one tab per open element, so an empty one means that this closing tag
      // has no opening tag.
      if (Indentation.isEmpty()) throw Exception(XMLUtils_RS_TropDeBalisesFermantes);
      Indentation.chop(1);
      if (JusteOuvert)
        JusteOuvert = false;
      else
        Resultat += u"\r\n"_s + Indentation;
    } else if (Feuille) {
      JusteOuvert = false;
      // The first tag gets no line break, so the text does not begin with an empty line, which
      // would also put the declaration out of place.
      if (!Resultat.isEmpty()) Resultat += u"\r\n"_s + Indentation;
    } else {
      if (!Resultat.isEmpty()) Resultat += u"\r\n"_s + Indentation;
      Indentation += u'\t';
      JusteOuvert = true;
    }
    Resultat += QStringView(AContenu).mid(Balise, FinBalise + 1 - Balise);
    Position = FinBalise + 1;
  }
}

// Makes the text declare UTF-8, by adding a declaration, replacing the encoding named in it or
// inserting one. Only the text changes, not the document.
void TXMLUtils::ForcerEncodageUTF8(String& AXml) {
  // A leading processing instruction of another target is not the declaration.
  if (!AXml.startsWith(u"<?xml"_s) || AXml.size() < 6 || AXml[5] > u' ') {
    // "<?xml-stylesheet" arrives here because its sixth character is "-", not a blank. The size
    // test comes first to keep that index in range.
    AXml.prepend(DeclarationUtf8 + u"\r\n"_s);
    return;
  }
  const qsizetype FinDeclaration = AXml.indexOf(u"?>"_s, 2);
  if (FinDeclaration < 0) return;
  const String Declaration = AXml.left(FinDeclaration);
  qsizetype Debut = 0;
  qsizetype Longueur = 0;
  if (ChercherValeurDeclaration(Declaration, u"encoding"_s, Debut, Longueur)) {
    // Positions found in Declaration hold in AXml too, as it is its beginning. "utf-8" in any case
    // is left as written.
    if (QStringView(Declaration).mid(Debut, Longueur).compare(u"UTF-8", Qt::CaseInsensitive) != 0)
      AXml.replace(Debut, Longueur, u"UTF-8"_s);
    return;
  }
  // XML wants the encoding after the version and before "standalone". In <?xml version="1.0"?> the
  // value starts at 15 and has 3 characters, so the insertion is at 19, just past the closing
  // quote. Without a version it goes right before "?>".
  const qsizetype Insertion =
      ChercherValeurDeclaration(Declaration, u"version"_s, Debut, Longueur) ? Debut + Longueur + 1 : FinDeclaration;
  AXml.insert(Insertion, u" encoding=\"UTF-8\""_s);
}

String TXMLUtils::ValeurAttribut(const IDOMNode& ANoeud, const String& AAttributName) {
  const IDOMElement Element = IDOMElement::Depuis(ANoeud);
  return Element ? Element.getAttribute(AAttributName) : String();
}

// An empty AXPath reads ANoeud itself. For an element the result is its first direct text child:
// CDATA sections and the text of nested elements are not looked at. ADefaut serves for a nil node,
// no match or an element without text, but an attribute or text node that is found gives its value
// even when empty.
String TXMLUtils::ValeurTexte(const IDOMNode& ANoeud, const String& AXPath, const String& ADefaut) {
  if (!ANoeud) return ADefaut;
  const IDOMNode Cible = AXPath.isEmpty() ? ANoeud : ANoeud.selectNode(AXPath);
  if (!Cible) return ADefaut;
  if (Cible.nodeType() != TypeNoeudDom::ELEMENT_NODE) return Cible.nodeValue();
  for (const IDOMNode& Fils : Cible.childNodes())
    if (Fils.nodeType() == TypeNoeudDom::TEXT_NODE) return Fils.nodeValue();
  return ADefaut;
}

String TXMLUtils::ValeurTexteSansBlancs(const IDOMNode& ANoeud, const String& AXPath) {
  return ValeurTexte(ANoeud, AXPath, String()).trimmed();
}

bool TXMLUtils::ValeurBool(const IDOMNode& ANoeud, const String& AXPath, bool ADefaut) {
  const String Texte = ValeurTexte(ANoeud, AXPath, String());
  // The default replaces only missing or empty text: "no" gives false even when ADefaut is true.
  return Texte.isEmpty() ? ADefaut : EstVrai(Texte);
}

bool TXMLUtils::ValeurAttributBool(const IDOMNode& ANoeud, const String& AAttributName, bool ADefaut) {
  const String Texte = ValeurAttribut(ANoeud, AAttributName);
  return Texte.isEmpty() ? ADefaut : EstVrai(Texte);
}

Integer TXMLUtils::ValeurInt(const IDOMNode& ANoeud, const String& AXPath, Integer ADefaut) {
  Integer Valeur;
  // Valeur is read only after a successful conversion; text that TryStrToInt rejects gives ADefaut
  // without raising.
  return TryStrToInt(ValeurTexte(ANoeud, AXPath, String()), Valeur) ? Valeur : ADefaut;
}

Integer TXMLUtils::ValeurTexteInt(const IDOMNode& ANoeud, Integer ADefaut) {
  return ValeurInt(ANoeud, String(), ADefaut);
}

Integer TXMLUtils::ValeurAttributInt(const IDOMNode& ANoeud, const String& AAttributName, Integer ADefaut) {
  Integer Valeur;
  return TryStrToInt(ValeurAttribut(ANoeud, AAttributName), Valeur) ? Valeur : ADefaut;
}

Cardinal TXMLUtils::ValeurCardinal(const IDOMNode& ANoeud, const String& AXPath, Cardinal ADefaut) {
  Int64 Valeur;
  // Read in 64 bits because values above 2147483647 do not fit an Integer. 4294967295 is accepted,
  // while 4294967296 and -1 give ADefaut.
  if (!TryStrToInt64(ValeurTexte(ANoeud, AXPath, String()), Valeur) || Valeur < 0 || Valeur > 0xFFFFFFFFLL)
    return ADefaut;
  return Cardinal(Valeur);
}

Cardinal TXMLUtils::ValeurTexteCardinal(const IDOMNode& ANoeud, Cardinal ADefaut) {
  return ValeurCardinal(ANoeud, String(), ADefaut);
}

Int64 TXMLUtils::ValeurInt64(const IDOMNode& ANoeud, const String& AXPath, Int64 ADefaut) {
  Int64 Valeur;
  return TryStrToInt64(ValeurTexte(ANoeud, AXPath, String()), Valeur) ? Valeur : ADefaut;
}

IDOMNode TXMLUtils::SelectionnerNoeud(const IDOMNode& ANoeud, const String& AXPath) {
  return ANoeud.selectNode(AXPath);
}

IDOMNodeList TXMLUtils::SelectionnerNoeuds(const IDOMNode& ANoeud, const String& AXPath) {
  return ANoeud.selectNodes(AXPath);
}

bool TXMLUtils::ExisteNoeud(const IDOMNode& ANoeud, const String& AXPath) { return bool(ANoeud.selectNode(AXPath)); }

void TXMLUtils::AffecterAttribut(const IDOMNode& ANoeud, const String& AAttributName, const String& AValeur) {
  // Nodes other than elements carry no attributes and are left alone.
  if (ANoeud.nodeType() != TypeNoeudDom::ELEMENT_NODE) return;
  const IDOMElement Element = IDOMElement::Depuis(ANoeud);
  // An empty value removes the attribute; ValeurAttribut then still returns empty text, as it does
  // for an absent one.
  if (AValeur.isEmpty())
    Element.removeAttribute(AAttributName);
  else
    Element.setAttribute(AAttributName, AValeur);
}

// The namespace is not used: the attribute is set under AAttributName as a qualified name.
void TXMLUtils::AffecterAttributNS(const IDOMNode& ANoeud, const String&, const String& AAttributName,
                                   const String& AValeur) {
  AffecterAttribut(ANoeud, AAttributName, AValeur);
}

// Changes the first text child only, the one ValeurTexte reads, and leaves child elements and
// CDATA sections in place. Removing inside the loop is possible because childNodes returns a
// snapshot.
void TXMLUtils::AffecterTexte(const IDOMNode& ANoeud, const String& AValeur) {
  for (const IDOMNode& Fils : ANoeud.childNodes()) {
    if (Fils.nodeType() != TypeNoeudDom::TEXT_NODE) continue;
    if (AValeur.isEmpty())
      ANoeud.removeChild(Fils);
    else
      Fils.setNodeValue(AValeur);
    return;
  }
  // With no text child yet, the text goes after the existing children; an empty value adds
  // nothing.
  if (!AValeur.isEmpty()) ANoeud.appendChild(DocumentDe(ANoeud).createTextNode(AValeur));
}

void TXMLUtils::AffecterDateTime(const IDOMNode& ANoeud, TDateTime AValeur, bool AHeureLocale) {
  AffecterTexte(ANoeud, DateTimeEnXsd(AValeur, AHeureLocale));
}

IDOMNode TXMLUtils::AjouterNoeudFils(const IDOMNode& ANoeudPere, const IDOMNode& ANoeudFils) {
  // appendChild moves the node, so a child that already has a place in the tree leaves it.
  return ANoeudPere.appendChild(ANoeudFils);
}

IDOMNode TXMLUtils::AjouterNoeudFils(const IDOMNode& ANoeudPere, const String& ANomFils) {
  // The new element is outside the tree until appendChild places it last among the children.
  return ANoeudPere.appendChild(DocumentDe(ANoeudPere).createElement(ANomFils));
}

IDOMNode TXMLUtils::AjouterNoeudFilsNS(const IDOMNode& ANoeudPere, const String& ANamespace, const String& ANomFils) {
  return ANoeudPere.appendChild(DocumentDe(ANoeudPere).createElementNS(ANamespace, ANomFils));
}

IDOMNode TXMLUtils::AjouterNoeudTexte(const IDOMNode& ANoeudPere, const String& ANomFils, const String& AValeur) {
  const IDOMNode Noeud = AjouterNoeudFils(ANoeudPere, ANomFils);
  if (!AValeur.isEmpty()) AffecterTexte(Noeud, AValeur);
  return Noeud;
}

IDOMNode TXMLUtils::AjouterNoeudDatetime(const IDOMNode& ANoeudPere, const String& ANomFils, TDateTime ADate,
                                         bool AHeureLocale) {
  const IDOMNode Noeud = AjouterNoeudFils(ANoeudPere, ANomFils);
  // A zero date leaves the element empty instead of writing a date, so a reader can tell it from a
  // real one.
  if (ADate.Valeur() != 0) AffecterDateTime(Noeud, ADate, AHeureLocale);
  return Noeud;
}

IDOMNode TXMLUtils::AjouterNoeudCard(const IDOMNode& ANoeudPere, const String& ANomFils, Cardinal AValeur) {
  return AjouterNoeudTexte(ANoeudPere, ANomFils, QString::number(AValeur));
}

IDOMNode TXMLUtils::AjouterNoeudInt(const IDOMNode& ANoeudPere, const String& ANomFils, Integer AValeur) {
  return AjouterNoeudTexte(ANoeudPere, ANomFils, QString::number(AValeur));
}

IDOMNode TXMLUtils::AjouterNoeudInt64(const IDOMNode& ANoeudPere, const String& ANomFils, Int64 AValeur) {
  return AjouterNoeudTexte(ANoeudPere, ANomFils, QString::number(AValeur));
}

IDOMNode TXMLUtils::AjouterNoeudBool(const IDOMNode& ANoeudPere, const String& ANomFils, bool AValeur) {
  return AjouterNoeudTexte(ANoeudPere, ANomFils, AValeur ? u"true"_s : u"false"_s);
}

// The node leaves the tree but its handles stay valid as long as the document lives.
void TXMLUtils::SupprimerNoeud(const IDOMNode& ANoeud) { ANoeud.parentNode().removeChild(ANoeud); }

// Accepts exactly the four XSD spellings, in lower case: "TRUE" raises here, though ValeurBool
// reads it as true.
bool LireBooleenXml(const String& AValeur) {
  if (AValeur == u"true"_s || AValeur == u"1"_s) return true;
  if (AValeur == u"false"_s || AValeur == u"0"_s) return false;
  throw EConvertError(XMLUtils_RS_BooleenXsdIncorrect, {AValeur});
}

String DateTimeEnXsd(TDateTime AValeur, bool AHeureLocale) {
  Word Annee, Mois, Jour, Heure, Minute, Seconde, Milli;
  DecodeDateTime(AValeur, Annee, Mois, Jour, Heure, Minute, Seconde, Milli);
  String Texte = Format(u"%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3d"_s,
                        {int(Annee), int(Mois), int(Jour), int(Heure), int(Minute), int(Seconde), int(Milli)});
  // The offset in minutes is the local time less its UTC equivalent. Day fractions are inexact, so
  // it is rounded: one hour is about 0.041667 day, giving 60. Without AHeureLocale the value is
  // written unconverted with "Z", so it must already be in UTC.
  const int Decalage = AHeureLocale ? int(std::lround((AValeur - LocalToUTC(AValeur)) * 24 * 60)) : 0;
  if (Decalage == 0) return Texte + u'Z';
  // The sign is written apart, so the division works on the absolute value: -210 gives "-03:30".
  const int Absolu = std::abs(Decalage);
  return Texte + Format(u"%s%.2d:%.2d"_s, {Decalage > 0 ? u'+' : u'-', Absolu / 60, Absolu % 60});
}

TDateTime XsdEnDateTime(const String& ATexte, bool AGarderUtc) {
  static const QRegularExpression Motif(
      u"^([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})(?:\\.([0-9]{1,3}))?(?:(Z)|([+-])([0-9]{2}):([0-9]{2}))?$"_s);
  const QRegularExpressionMatch Trouve = Motif.match(ATexte);
  if (!Trouve.hasMatch()) throw EConvertError(XMLUtils_RS_DateXsdIncorrecte, {ATexte});
  // Groups have at most four digits and so fit a Word; a group that took no part in the match
  // reads as 0.
  const auto Champ = [&](int AIndice) { return Word(Trouve.capturedView(AIndice).toUShort()); };
  // ".5" is half a second, not 5 ms.
  const Word Milli = Word(Trouve.captured(7).leftJustified(3, u'0').toUShort());
  TDateTime Jour, Heure;
  if (!TryEncodeDate(Champ(1), Champ(2), Champ(3), Jour) || !TryEncodeTime(Champ(4), Champ(5), Champ(6), Milli, Heure))
    throw EConvertError(XMLUtils_RS_DateXsdIncorrecte, {ATexte});
  // In a negative TDateTime the time still counts away from zero: day -1 at 06:00 is -1.25, not
  // -0.75.
  const TDateTime Ecrite(Jour.Valeur() < 0 ? Jour.Valeur() - Heure.Valeur() : Jour.Valeur() + Heure.Valeur());
  // Without a zone, the time is local.
  if (!Trouve.hasCaptured(8) && !Trouve.hasCaptured(9)) return AGarderUtc ? LocalToUTC(Ecrite) : Ecrite;
  const int Signe = Trouve.capturedView(9) == u"-" ? -1 : 1;
  const Int64 Decalage = Trouve.hasCaptured(8) ? 0 : Signe * (Champ(10) * 60 + Champ(11));
  // The written time is ahead of UTC by the offset, so the offset is subtracted: 12:00+02:00 has
  // an offset of 120 minutes and becomes 10:00 UTC.
  const TDateTime Utc = IncMillisecond(Ecrite, -Decalage * 60 * MSecsPerSec);
  return AGarderUtc ? Utc : UTCToLocal(Utc);
}
