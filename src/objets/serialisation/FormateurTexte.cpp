/*
 * Turns values into text tokens and back, as an indented dump or as XML, and offers helpers that
 * return an object's text directly. The typed write methods all end in the virtual EcrireTexte,
 * and the typed reads start from the virtual LireTexte, so a derived form changes the layout by
 * overriding those two. XML reading parses the whole stream once into a flat list of nodes, then
 * moves a cursor along it. Reads must therefore come in the order of the writes.
 */
#include "objets/serialisation/FormateurTexte.h"

#include "noyau/texte/FluxTexte.h"
#include "noyau/texte/FragmentSgml.h"
#include "objets/serialisation/FormatSerialisation.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Nombres.h"
#include "plateforme/Possession.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr qsizetype CLongueurLigneBase64 = 76;

// The message as it stands, then the detail as a second sentence.
String AvecDetail(const TChaineRessource& AMessage, const String& ADetail) {
  return AMessage.Chaine() + u". "_s + ADetail;
}

// Parses at full width, then checks the range of T before narrowing: "200" read as a ShortInt
// exceeds 127 and throws SIntOverflow instead of wrapping to -56.
template <class T>
T EntierLu(const String& ATexte) {
  Int64 LValeur = 0;
  if (!TryStrToInt64(ATexte, LValeur)) throw EConvertError(SInvalidInteger, {ATexte});
  if (LValeur < std::numeric_limits<T>::min() || LValeur > std::numeric_limits<T>::max())
    throw EConvertError(SIntOverflow);
  return static_cast<T>(LValeur);
}

// Tries the signed parse first so that "-1" is reported as an overflow, not as bad syntax.
// "18446744073709551615" does not fit Int64 and takes the second branch; "300" read as a Byte
// passes the parse but fails the final range check.
template <class T>
T NaturelLu(const String& ATexte) {
  UInt64 LValeur = 0;
  Int64 Signe = 0;
  if (TryStrToInt64(ATexte, Signe)) {
    if (Signe < 0) throw EConvertError(SIntOverflow);
    LValeur = static_cast<UInt64>(Signe);
  } else {
    // Beyond Int64: only plain decimal digits remain possible.
    bool Ok = false;
    LValeur = ATexte.toULongLong(&Ok, 10);
    if (!Ok) throw EConvertError(SInvalidInteger, {ATexte});
  }
  if (LValeur > std::numeric_limits<T>::max()) throw EConvertError(SIntOverflow);
  return static_cast<T>(LValeur);
}

String Base64Mime(const TBytes& AOctets) {
  const String Base64 = QString::fromLatin1(AOctets.toBase64());
  String Texte;
  // Room for the line breaks too: 58 bytes give 80 characters, so 80 + 1 * 2 = 82, a line of 76,
  // CR LF and a line of 4. 57 bytes give exactly 76 characters and no break.
  Texte.reserve(Base64.size() + Base64.size() / CLongueurLigneBase64 * 2);
  for (qsizetype I = 0; I < Base64.size(); I += CLongueurLigneBase64) {
    if (I > 0) Texte += u"\r\n"_s;
    Texte += QStringView(Base64).mid(I, CLongueurLigneBase64);
  }
  return Texte;
}

// Line breaks and anything else outside the alphabet are skipped, as the MIME form asks.
TBytes DepuisBase64(const String& ATexte) { return TBytes::fromBase64(ATexte.toLatin1()); }

template <class FCreer, class FEcrire>
String TexteEcrit(FCreer ACreer, FEcrire AEcrire) {
  TFluxMemoireTexte LFlux;
  try {
    // The formatter is destroyed at the end of the try block, before the stream is read below.
    // ACreer must not give it ownership of LFlux, which is a local variable.
    const TPossede Formateur(ACreer(LFlux));
    AEcrire(*Formateur);
  } catch (const Exception& E) {
    return E.Message();
  }
  String Texte;
  LFlux.LireContenu(Texte, TEncoding::UTF8());
  return Texte;
}

TCustomFormateur* FormateurTrace(TStream& AFlux) {
  return Creer<TFormateurTexte>(TEncoding::UTF8(), &AFlux, false, String(), u"  "_s);
}

TCustomFormateur* FormateurXml(TStream& AFlux) { return Creer<TFormateurXml>(&AFlux, false); }

}  // namespace

TCustomFormateurTexte::TCustomFormateurTexte(TEncoding* AEncodage, TStream* AFlux, bool ALibererFlux,
                                             const String& APrefixe)
    : TCustomFormateur(AEncodage, AFlux, ALibererFlux), FPrefixe(APrefixe) {
  FReglages.DecimalSeparator = u'.';
}

void TCustomFormateurTexte::EcrireTexte(const String& ATexte) {
  TStream& LFlux = GetFlux();
  // The stream position, not a flag, decides on the prefix: a stream that already holds data gets
  // none, and one rewound to 0 gets it again. Even an empty first token writes it.
  const TBytes Octets = GetEncodage()->GetBytes(LFlux.GetPosition() == 0 ? FPrefixe + ATexte : ATexte);
  if (LFlux.Write(Octets.constData(), Octets.size()) != Octets.size()) throw Exception(RS_ErreurEcritureFlux);
}

void TCustomFormateurTexte::EcrireBoolean(bool AValeur) { EcrireTexte(AValeur ? u"true"_s : u"false"_s); }

bool TCustomFormateurTexte::LireBoolean() {
  const String Texte = LireTexte();
  if (Texte == u"true"_s) return true;
  if (Texte == u"false"_s) return false;
  throw EConvertError(RS_PasUnBooleen, {Texte});
}

ShortInt TCustomFormateurTexte::LireInt8() { return EntierLu<ShortInt>(LireTexte()); }
SmallInt TCustomFormateurTexte::LireInt16() { return EntierLu<SmallInt>(LireTexte()); }
Integer TCustomFormateurTexte::LireInt32() { return EntierLu<Integer>(LireTexte()); }
Int64 TCustomFormateurTexte::LireInt64() { return EntierLu<Int64>(LireTexte()); }
Byte TCustomFormateurTexte::LireUInt8() { return NaturelLu<Byte>(LireTexte()); }
Word TCustomFormateurTexte::LireUInt16() { return NaturelLu<Word>(LireTexte()); }
Cardinal TCustomFormateurTexte::LireUInt32() { return NaturelLu<Cardinal>(LireTexte()); }
UInt64 TCustomFormateurTexte::LireUInt64() { return NaturelLu<UInt64>(LireTexte()); }

void TCustomFormateurTexte::EcrireSingle(float AValeur) { EcrireDouble(AValeur); }

// The 15 digits written are more than a float needs: 0.1f is written as 0.100000001490116, which
// narrows back to the same float.
float TCustomFormateurTexte::LireSingle() { return static_cast<float>(LireDouble()); }

void TCustomFormateurTexte::EcrireDouble(double AValeur) { EcrireTexte(FloatToStr(AValeur, FReglages)); }

double TCustomFormateurTexte::LireDouble() { return StrToFloat(LireTexte(), FReglages); }

void TCustomFormateurTexte::EcrireDateTime(TDateTime AValeur, bool AEstUTC) {
  // The tolerance lets a date that is zero but for rounding take the short form.
  if (std::abs(AValeur.Valeur()) < 1e-12) return EcrireTexte(u"0"_s);
  EcrireTexte(DateTimeEnXsd(AValeur, !AEstUTC));
}

TDateTime TCustomFormateurTexte::LireDateTime(bool AEstUTC) {
  const String Texte = LireTexte();
  // Tested before the conversion, since "0" is not a valid xsd:dateTime.
  if (Texte == u"0"_s) return TDateTime();
  return XsdEnDateTime(Texte, AEstUTC);
}

QChar TCustomFormateurTexte::LireChar() {
  const String Texte = LireTexte();
  // Counts UTF-16 units, so an empty token is refused, and so is a character outside the basic
  // plane, which takes two.
  if (Texte.size() != 1) throw EConvertError(RS_NombreDeCaracteres, {Texte});
  return Texte[0];
}

void TCustomFormateurTexte::EcrireGUID(const TGUID& AValeur) { EcrireTexte(GUIDToString(AValeur)); }

TGUID TCustomFormateurTexte::LireGUID() { return StringToGUID(LireTexte()); }

void TCustomFormateurTexte::EcrireOctets(const TBytes& AValeur) { EcrireTexte(Base64Mime(AValeur)); }

TBytes TCustomFormateurTexte::LireOctets() { return DepuisBase64(LireTexte()); }

void TCustomFormateurTexte::EcrireTampon(const void* ATampon, Integer ANombre) {
  // The bytes are wrapped without a copy, so ATampon must stay valid until the call returns. A
  // negative count is written as no bytes.
  EcrireOctets(TBytes::fromRawData(static_cast<const char*>(ATampon), std::max(ANombre, 0)));
}

void TCustomFormateurTexte::LireTampon(void* ATampon, Integer ANombre) {
  const TBytes Octets = LireOctets();
  // Checked before the copy, so a wrong length leaves ATampon untouched. A negative ANombre always
  // throws.
  if (Octets.size() != ANombre) throw Exception(RS_ErreurLectureFlux);
  if (ANombre > 0) std::memcpy(ATampon, Octets.constData(), static_cast<std::size_t>(ANombre));
}

void TFormateurTexte::EcrireTexte(const String& ATexte) {
  // The qualified call reaches the stream; line breaks inside ATexte are not indented.
  TCustomFormateurTexte::EcrireTexte(FIndentation + ATexte + u"\r\n"_s);
}

void TFormateurTexte::EcrireDebutElement(const String& ANom) {
  // Written before the indentation grows, so the name lines up with its siblings and only its
  // content moves right.
  EcrireTexte(ANom);
  FIndentation += FUnite;
}

TFormateurXml::TFormateurXml(TStream* AFlux, bool ALibererFlux)
    : TCustomFormateurTexte(TEncoding::UTF8(), AFlux, ALibererFlux,
                            u"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s) {}

// Only strings and characters need escaping; the digits, GUIDs and Base64 of the other writers
// contain no markup characters.
void TFormateurXml::EcrireString(const String& AValeur) { EcrireTexte(EchapperXml(AValeur, false)); }

void TFormateurXml::EcrireDebutElement(const String& ANom) {
  EcrireTexte(u'<' + ANom + u'>');
  // Remembered as a stack, because EcrireFinElement receives no name and closes the innermost
  // element.
  FElementsOuverts.append(ANom);
}

void TFormateurXml::EcrireFinElement() {
  if (FElementsOuverts.isEmpty()) throw Exception(RS_BalisesDiscordantes);
  EcrireTexte(u"</"_s + FElementsOuverts.takeLast() + u'>');
}

void TFormateurXml::ChargerSiDebut() {
  TStream& LFlux = GetFlux();
  // Position 0 stands for "not parsed yet": rewinding the stream makes the next read parse again
  // and restart the cursor.
  if (LFlux.GetPosition() != 0) return;
  IDOMDocument Document;
  try {
    Document = IDOMDocument::DepuisFlux(LFlux);
  } catch (const EDOMException& E) {
    throw Exception(AvecDetail(RS_XmlMalForme, E.Message()));
  }
  // Elements and text nodes in document order: <A>1<B>x</B></A> gives A, "1", B, "x" at indices 0
  // to 3.
  FNoeuds = Document.selectNodes(u"//*|//text()"_s);
  FCurseur = 0;
}

String TFormateurXml::LireTexte() {
  ChargerSiDebut();
  // An empty string leaves no text node. In <S></S><N>5</N>, reading S's value finds the element
  // N, returns empty and leaves N for the next LireDebutElement.
  if (FCurseur >= FNoeuds.size() || FNoeuds[FCurseur].nodeType() != TypeNoeudDom::TEXT_NODE) return {};
  return FNoeuds[FCurseur++].nodeValue();
}

void TFormateurXml::LireDebutElement(const String& ANom) {
  ChargerSiDebut();
  if (FCurseur >= FNoeuds.size())
    throw Exception(
        AvecDetail(RS_NoeudInattendu, Format(RS_DetailNoeudInattendu, {ANom, u"la fin du document"_s, FCurseur})));
  const IDOMNode& LNoeud = FNoeuds[FCurseur];
  // A text node that was not read also lands here, so skipping a value makes the next element
  // fail. The cursor moves only after a match.
  if (LNoeud.nodeType() != TypeNoeudDom::ELEMENT_NODE || LNoeud.nodeName() != ANom)
    throw Exception(
        AvecDetail(RS_NoeudInattendu, Format(RS_DetailNoeudInattendu, {ANom, LNoeud.nodeName(), FCurseur})));
  ++FCurseur;
}

String TexteTraceObjet(const IRef<IInterface>& AObjet) {
  return TexteEcrit(FormateurTrace, [&](TCustomFormateur& F) { F.EcrireObjet(AObjet, &TFSPourTrace::Classe); });
}

String TexteTraceInstance(TObject* AObjet) {
  return TexteEcrit(FormateurTrace, [&](TCustomFormateur& F) { F.EcrireInstance(AObjet, &TFSPourTrace::Classe); });
}

String TexteXmlObjet(const IRef<IInterface>& AObjet) {
  // The XML form uses the trace format as well, so an object with IFSPourTrace writes its
  // description here, not its full content.
  return TexteEcrit(FormateurXml, [&](TCustomFormateur& F) { F.EcrireObjet(AObjet, &TFSPourTrace::Classe); });
}

String TexteXmlInstance(TObject* AObjet) {
  return TexteEcrit(FormateurXml, [&](TCustomFormateur& F) { F.EcrireInstance(AObjet, &TFSPourTrace::Classe); });
}
