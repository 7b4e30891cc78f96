#pragma once
// The one place through which the program creates, reads, writes, indents and saves XML documents.
// Class methods only, no state: they work on the nodes given. DOM failures (EDOMException) pass through.
//
// Readers whose names begin with Valeur never raise for a missing node or a malformed value: they give
// the default. Booleans are written "true" and "false"; on reading, "true" in any case or "1" is true.

#include "objets/xml/DomXml.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Types.h"

class TStream;

inline constexpr TChaineRessource XMLUtils_RS_BaliseNonFermee{u"Balise non fermée", u"XMLUtils_RS_BaliseNonFermee"};
inline constexpr TChaineRessource XMLUtils_RS_CommentaireNonFerme{u"Commentaire non fermé",
                                                                  u"XMLUtils_RS_CommentaireNonFerme"};
inline constexpr TChaineRessource XMLUtils_RS_TropDeBalisesFermantes{u"Trop de balises fermantes",
                                                                     u"XMLUtils_RS_TropDeBalisesFermantes"};
inline constexpr TChaineRessource XMLUtils_RS_BooleenXsdIncorrect{
    u"%s n'est pas une valeur correcte pour un type xsd:boolean.", u"XMLUtils_RS_BooleenXsdIncorrect"};
inline constexpr TChaineRessource XMLUtils_RS_DateXsdIncorrecte{
    u"'%s' n'est pas une date xsd:dateTime correcte (AAAA-MM-JJThh:mm:ss.mmm, suivi ou non de Z ou de ±hh:mm)",
    u"XMLUtils_RS_DateXsdIncorrecte"};

class TXMLUtils final {
public:
  TXMLUtils() = delete;

  static IDOMDocument NouveauDocument();
  // The declaration version 1.0, UTF-8, then an empty root element ARacine.
  static IDOMDocument NouveauDocumentAvecRacine(const String& ARacine);
  // The document's text, indented by FormaterXML when AFormater, its declaration saying UTF-8.
  static String DocumentEnChaine(const IDOMDocument& ADocument, bool AFormater);
  // The indented text in UTF-8 with its byte-order mark, put in place by RemplacerFichier
  // (noyau/fichiers/RemplacementFichier.h): a failure leaves the former file whole, and a symbolic link named
  // AFichier is replaced, never written through. EFCreateError when the file cannot be written.
  static void SauverDocument(const IDOMDocument& ADocument, const String& AFichier);
  // UTF-8 without byte-order mark, at the stream's position.
  static void SauverDocument(const IDOMDocument& ADocument, TStream& AFlux, bool AFormater);
  // One tag per line, tabs, CR LF; an element holding only text stays on one line, its text trimmed.
  // Raises Exception "Balise non fermée", "Commentaire non fermé" or "Trop de balises fermantes".
  static String FormaterXML(const String& AContenu);
  // Prepends the declaration with CR LF when the text has none, else makes its encoding UTF-8.
  static void ForcerEncodageUTF8(String& AXml);

  // Empty for a nil node, a node without attributes or a missing attribute.
  static String ValeurAttribut(const IDOMNode& ANoeud, const String& AAttributName);
  // The target is the first node AXPath selects under ANoeud, or ANoeud for an empty AXPath: for an
  // element its first text child (CDATA skipped), for another node its value; ADefaut otherwise.
  static String ValeurTexte(const IDOMNode& ANoeud, const String& AXPath, const String& ADefaut);
  // ValeurTexte trimmed, as SauverDocument writes every text (FormaterXML): for the files this program saves,
  // so that a reading agrees with the next one.
  static String ValeurTexteSansBlancs(const IDOMNode& ANoeud, const String& AXPath);
  static bool ValeurBool(const IDOMNode& ANoeud, const String& AXPath, bool ADefaut);
  static bool ValeurAttributBool(const IDOMNode& ANoeud, const String& AAttributName, bool ADefaut);
  static Integer ValeurInt(const IDOMNode& ANoeud, const String& AXPath, Integer ADefaut);
  static Integer ValeurTexteInt(const IDOMNode& ANoeud, Integer ADefaut);
  static Integer ValeurAttributInt(const IDOMNode& ANoeud, const String& AAttributName, Integer ADefaut);
  // Only values from 0 to 4294967295.
  static Cardinal ValeurCardinal(const IDOMNode& ANoeud, const String& AXPath, Cardinal ADefaut);
  static Cardinal ValeurTexteCardinal(const IDOMNode& ANoeud, Cardinal ADefaut);
  static Int64 ValeurInt64(const IDOMNode& ANoeud, const String& AXPath, Int64 ADefaut);

  static IDOMNode SelectionnerNoeud(const IDOMNode& ANoeud, const String& AXPath);
  static IDOMNodeList SelectionnerNoeuds(const IDOMNode& ANoeud, const String& AXPath);
  static bool ExisteNoeud(const IDOMNode& ANoeud, const String& AXPath);

  // An empty value removes the attribute. Nodes other than elements have no attributes here: no effect.
  static void AffecterAttribut(const IDOMNode& ANoeud, const String& AAttributName, const String& AValeur);
  // On an element the namespace is not used: the attribute is set or removed by its name.
  static void AffecterAttributNS(const IDOMNode& ANoeud, const String& ANamespace, const String& AAttributName,
                                 const String& AValeur);
  // Replaces the value of the first text child, or removes it for an empty value, or appends a text child.
  static void AffecterTexte(const IDOMNode& ANoeud, const String& AValeur);
  // xsd:dateTime to the millisecond, "Z" unless AHeureLocale and the local offset at that date is not 0.
  static void AffecterDateTime(const IDOMNode& ANoeud, TDateTime AValeur, bool AHeureLocale);

  static IDOMNode AjouterNoeudFils(const IDOMNode& ANoeudPere, const IDOMNode& ANoeudFils);
  // ANoeudPere must belong to a document: a document node itself has none (EDOMException).
  static IDOMNode AjouterNoeudFils(const IDOMNode& ANoeudPere, const String& ANomFils);
  static IDOMNode AjouterNoeudFilsNS(const IDOMNode& ANoeudPere, const String& ANamespace, const String& ANomFils);
  // The text is set only when AValeur is not empty.
  static IDOMNode AjouterNoeudTexte(const IDOMNode& ANoeudPere, const String& ANomFils, const String& AValeur);
  // The date is written only when it is not 0.
  static IDOMNode AjouterNoeudDatetime(const IDOMNode& ANoeudPere, const String& ANomFils, TDateTime ADate,
                                       bool AHeureLocale);
  static IDOMNode AjouterNoeudCard(const IDOMNode& ANoeudPere, const String& ANomFils, Cardinal AValeur);
  static IDOMNode AjouterNoeudInt(const IDOMNode& ANoeudPere, const String& ANomFils, Integer AValeur);
  static IDOMNode AjouterNoeudInt64(const IDOMNode& ANoeudPere, const String& ANomFils, Int64 AValeur);
  static IDOMNode AjouterNoeudBool(const IDOMNode& ANoeudPere, const String& ANomFils, bool AValeur);
  static void SupprimerNoeud(const IDOMNode& ANoeud);
};

// Strict xsd:boolean: "true" or "1", "false" or "0"; EConvertError otherwise.
bool LireBooleenXml(const String& AValeur);

// xsd:dateTime to the millisecond: "Z", or the local offset at that date when AHeureLocale and it is not 0.
String DateTimeEnXsd(TDateTime AValeur, bool AHeureLocale);
// The reverse of DateTimeEnXsd, the decimals of the seconds optional (1 to 3) and the zone too (a time without
// one is local): the instant in local time unless AGarderUtc. EConvertError for any other text or a field out
// of range.
TDateTime XsdEnDateTime(const String& ATexte, bool AGarderUtc);
