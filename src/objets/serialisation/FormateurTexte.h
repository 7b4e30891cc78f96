#pragma once
// The text forms of the formatter: each value becomes one text token, numbers with "." whatever the
// user's locale. TFormateurTexte is an indented dump for traces, written only (its reads give empty
// tokens); TFormateurXml writes elements and tokens on one line and reads them back through the DOM.

#include "objets/serialisation/CustomFormateur.h"
#include "objets/xml/DomXml.h"
#include "plateforme/FormatSettings.h"

inline constexpr TChaineRessource RS_PasUnBooleen{u"'%s' n'est pas une valeur booléenne", u"RS_PasUnBooleen"};
inline constexpr TChaineRessource RS_NombreDeCaracteres{u"L'expression \"%s\" n'a pas le nombre de caractères attendu.",
                                                        u"RS_NombreDeCaracteres"};
inline constexpr TChaineRessource RS_BalisesDiscordantes{u"Des balises XML ouvrantes et fermantes ne concordent pas.",
                                                         u"RS_BalisesDiscordantes"};
// The detail follows each of these messages as a second sentence.
inline constexpr TChaineRessource RS_XmlMalForme{u"XML mal formé", u"RS_XmlMalForme"};
inline constexpr TChaineRessource RS_NoeudInattendu{u"Type de noeud inattendu", u"RS_NoeudInattendu"};
inline constexpr TChaineRessource RS_DetailNoeudInattendu{u"Élément <%s> attendu, %s trouvé au nœud %d du document.",
                                                          u"RS_DetailNoeudInattendu"};

class TCustomFormateurTexte : public TCustomFormateur {
  NORVIK_CLASSE(TCustomFormateurTexte, TCustomFormateur);

  void EcrireBoolean(bool AValeur) override;
  // "true" or "false" exactly.
  bool LireBoolean() override;
  void EcrireInt8(ShortInt AValeur) override { EcrireTexte(String::number(AValeur)); }
  ShortInt LireInt8() override;
  void EcrireInt16(SmallInt AValeur) override { EcrireTexte(String::number(AValeur)); }
  SmallInt LireInt16() override;
  void EcrireInt32(Integer AValeur) override { EcrireTexte(String::number(AValeur)); }
  Integer LireInt32() override;
  void EcrireInt64(Int64 AValeur) override { EcrireTexte(String::number(AValeur)); }
  Int64 LireInt64() override;
  void EcrireUInt8(Byte AValeur) override { EcrireTexte(String::number(AValeur)); }
  Byte LireUInt8() override;
  void EcrireUInt16(Word AValeur) override { EcrireTexte(String::number(AValeur)); }
  Word LireUInt16() override;
  void EcrireUInt32(Cardinal AValeur) override { EcrireTexte(String::number(AValeur)); }
  Cardinal LireUInt32() override;
  void EcrireUInt64(UInt64 AValeur) override { EcrireTexte(String::number(AValeur)); }
  UInt64 LireUInt64() override;
  // Both as a Double: 15 significant digits, "1.5E-7" for small or large magnitudes.
  void EcrireSingle(float AValeur) override;
  float LireSingle() override;
  void EcrireDouble(double AValeur) override;
  double LireDouble() override;
  // "0" for the date 0; otherwise xsd:dateTime, with the local offset unless AEstUTC.
  void EcrireDateTime(TDateTime AValeur, bool AEstUTC) override;
  TDateTime LireDateTime(bool AEstUTC) override;
  void EcrireChar(QChar AValeur) override { EcrireTexte(String(AValeur)); }
  QChar LireChar() override;
  void EcrireString(const String& AValeur) override { EcrireTexte(AValeur); }
  String LireString() override { return LireTexte(); }
  void EcrireGUID(const TGUID& AValeur) override;
  TGUID LireGUID() override;
  // Base64 with CR LF every 76 characters.
  void EcrireOctets(const TBytes& AValeur) override;
  TBytes LireOctets() override;
  void EcrireTampon(const void* ATampon, Integer ANombre) override;
  // Exactly ANombre bytes must decode.
  void LireTampon(void* ATampon, Integer ANombre) override;

  // One token, in the formatter's encoding, preceded by the prefix at the start of the stream.
  virtual void EcrireTexte(const String& ATexte);
  // Empty here: the base form cannot be read.
  virtual String LireTexte() { return {}; }

protected:
  TCustomFormateurTexte(TEncoding* AEncodage, TStream* AFlux, bool ALibererFlux, const String& APrefixe);

private:
  TFormatSettings FReglages;
  String FPrefixe;
};

class TFormateurTexte final : public TCustomFormateurTexte {
  NORVIK_CLASSE(TFormateurTexte, TCustomFormateurTexte);

  TFormateurTexte(TEncoding* AEncodage, TStream* AFlux, bool ALibererFlux, const String& APrefixe,
                  const String& AIndentation)
      : TCustomFormateurTexte(AEncodage, AFlux, ALibererFlux, APrefixe), FUnite(AIndentation) {}

  // A line: the indentation, the text, CR LF.
  void EcrireTexte(const String& ATexte) override;
  // The name on its own line; what the element holds is indented one unit further.
  void EcrireDebutElement(const String& ANom) override;
  void LireDebutElement(const String&) override { FIndentation += FUnite; }
  void EcrireFinElement() override { FIndentation.chop(FUnite.size()); }
  void LireFinElement() override { FIndentation.chop(FUnite.size()); }

private:
  String FUnite;
  String FIndentation;
};

// UTF-8 with its mark and the XML declaration. The tokens run together: a value reads back on its own
// only when it is the sole text of its element. The first read at the start of the stream parses it all.
class TFormateurXml final : public TCustomFormateurTexte {
  NORVIK_CLASSE(TFormateurXml, TCustomFormateurTexte);

  TFormateurXml(TStream* AFlux, bool ALibererFlux);

  // Escaped, the character too: a bare "<" or "&" would leave a document that no longer parses.
  void EcrireString(const String& AValeur) override;
  void EcrireChar(QChar AValeur) override { EcrireString(String(AValeur)); }
  // The text node at the cursor, or empty (the cursor stays) when the cursor is on anything else.
  String LireTexte() override;
  void EcrireDebutElement(const String& ANom) override;
  // The node at the cursor must be the element ANom.
  void LireDebutElement(const String& ANom) override;
  void EcrireFinElement() override;
  // Closing tags are not nodes.
  void LireFinElement() override {}

private:
  void ChargerSiDebut();

  QStringList FElementsOuverts;
  IDOMNodeList FNoeuds;
  Integer FCurseur = 0;
};

// The text of an object written in the trace format, indented by two spaces or as XML. The message of
// an Exception raised while writing takes the place of the text.
String TexteTraceObjet(const IRef<IInterface>& AObjet);
String TexteTraceInstance(TObject* AObjet);
String TexteXmlObjet(const IRef<IInterface>& AObjet);
String TexteXmlInstance(TObject* AObjet);
