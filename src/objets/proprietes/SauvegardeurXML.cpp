/*
 * Converts a property store to and from the child elements of an XML node. When reading, the store
 * is emptied, then the element name of each child selects a kind, the kind selects how the value
 * is converted, and the result is added under the attribute "nom". Writing goes the other way
 * through the same name table, so the order of that table and the ordinals of the kinds must
 * agree. A value goes either into the attribute "val" or into the element itself, and a nested
 * store recurses with a new saver placed on its own element.
 */
#include "objets/proprietes/SauvegardeurXML.h"

#include "noyau/texte/Hexa.h"
#include "noyau/texte/SautsDeLigne.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/FormatSettings.h"
#include "plateforme/Locale.h"
#include "plateforme/Nombres.h"

#include <array>
#include <memory>

using TypeTypeProp = TProprietes::TypeTypeProp;
using TypeValeurProp = TProprietes::TypeValeurProp;

namespace {

// Element names by kind ordinal.
constexpr std::array<const char16_t*, 10> NomsTypes{u"Integer", u"Cardinal",   u"Int64", u"Double", u"String",
                                                    u"Boolean", u"Proprietes", u"Set",   u"Blob",   u"TDateTime"};

// The index in the table is the kind's ordinal: "Set" is found at index 7 and gives the kind of
// ordinal 7. The comparison is case-sensitive, and AType is left unset when the result is false.
bool TypeDepuisNom(const String& ANom, TypeTypeProp& AType) {
  // Accepted on reading only: Ecrire names this kind "Double", so such an element changes its name
  // once saved again.
  if (ANom == u"Extended"_s) {
    AType = TypeTypeProp::tvDouble;
    return true;
  }
  for (std::size_t I = 0; I < NomsTypes.size(); ++I) {
    if (ANom == QStringView(NomsTypes[I])) {
      AType = TypeTypeProp(I);
      return true;
    }
  }
  return false;
}

// Built at the first call, then shared by reading and writing, so that numbers keep one notation
// whatever the user's regional settings.
const TFormatSettings& ReglagesPoint() {
  static const TFormatSettings Reglages = TFormatSettings::Invariant();
  return Reglages;
}

// The hexadecimal pairs of ATexte into ADestination, from the first, up to the first pair that is not
// hexadecimal or the end of the buffer.
void RemplirDepuisHexa(const String& ATexte, Byte* ADestination, qsizetype ATaille) {
  // A lone final digit is ignored: "A1B" fills one byte with 0xA1. Bytes not reached keep what the
  // caller put there, which is why LireValeur zeroes its buffers first.
  for (qsizetype I = 0; I < ATaille && 2 * I + 1 < ATexte.size(); ++I) {
    Byte Haut;
    Byte Bas;
    if (!ValeurChiffreHexa(ATexte[2 * I], Haut) || !ValeurChiffreHexa(ATexte[2 * I + 1], Bas)) return;
    ADestination[I] = Byte(Haut << 4 | Bas);
  }
}

// The RTL's StrToBool: a number is true when not 0; "True" and "False" in any case.
bool LireBooleen(const String& ATexte) {
  double Nombre;
  // Tried first because EcrireValeur writes booleans as "-1" and "0": -1 differs from 0 and reads
  // as true.
  if (TryStrToFloat(ATexte, Nombre, ReglagesPoint())) return Nombre != 0;
  if (ATexte.compare(u"True", Qt::CaseInsensitive) == 0) return true;
  if (ATexte.compare(u"False", Qt::CaseInsensitive) == 0) return false;
  throw EConvertError(SInvalidBoolean, {ATexte});
}

TypeValeurProp LireValeur(TypeTypeProp AType, const IDOMNode& ANoeud) {
  const String Val = TXMLUtils::ValeurAttribut(ANoeud, u"val"_s);
  switch (AType) {
  case TypeTypeProp::tvInteger: return TypeValeurProp::DepuisInteger(StrToInt(Val));
  // Going through 64 bits admits the upper half of the range, such as 4294967295, which a signed
  // 32-bit integer cannot hold. The last cast keeps the low 32 bits, so "-1" also gives
  // 4294967295.
  case TypeTypeProp::tvCardinal: return TypeValeurProp::DepuisCardinal(Cardinal(UInt64(StrToInt64(Val))));
  case TypeTypeProp::tvInt64: return TypeValeurProp::DepuisInt64(StrToInt64(Val));
  case TypeTypeProp::tvDouble: return TypeValeurProp::DepuisDouble(StrToFloat(Val, ReglagesPoint()));
  case TypeTypeProp::tvTDateTime: return TypeValeurProp::DepuisDateTime(TDateTime(StrToFloat(Val, ReglagesPoint())));
  case TypeTypeProp::tvBoolean: return TypeValeurProp::DepuisBoolean(LireBooleen(Val));
  case TypeTypeProp::tvString:
    // XML parsers reduce line ends to a single line feed, hence the adjustment after reading.
    return TypeValeurProp::DepuisString(AjusterFinsDeLigneDefaut(TXMLUtils::ValeurTexte(ANoeud, String(), String())));
  case TypeTypeProp::tvSet: {
    TProprietes::TypeByteSet Octets{};
    RemplirDepuisHexa(TXMLUtils::ValeurTexte(ANoeud, String(), String()), Octets.data(), qsizetype(Octets.size()));
    return TypeValeurProp::DepuisSet(Octets.data(), Integer(Octets.size()));
  }
  case TypeTypeProp::tvBlob: {
    const String Texte = TXMLUtils::ValeurTexte(ANoeud, String(), String());
    // The digit count alone fixes the size: "0A1B2C" gives 3 bytes. A pair that is not hexadecimal
    // stops the filling without shortening the blob, whose remaining bytes stay 0.
    TBytes Octets(Texte.size() / 2, '\0');
    RemplirDepuisHexa(Texte, reinterpret_cast<Byte*>(Octets.data()), Octets.size());
    return TypeValeurProp::DepuisBlob(Octets);
  }
  case TypeTypeProp::tvProprietes: {
    auto Imbrique = std::make_shared<TProprietes>();
    // Lire comes back to LireValeur for the children, so the recursion goes as deep as the stores
    // are nested.
    TSauvegardeurXML(ANoeud).Lire(*Imbrique);
    return TypeValeurProp::DepuisProprietes(std::move(Imbrique));
  }
  }
  return {};
}

// The text of "val", or empty for the kinds whose value is the element's content (written here).
String EcrireValeur(const TypeValeurProp& AValeur, const IDOMNode& ANoeud) {
  switch (AValeur.TypeProp) {
  case TypeTypeProp::tvInteger: return QString::number(AValeur.VInteger);
  case TypeTypeProp::tvCardinal: return QString::number(AValeur.VCardinal);
  case TypeTypeProp::tvInt64: return QString::number(AValeur.VInt64);
  case TypeTypeProp::tvDouble: return FloatToStr(AValeur.VDouble, ReglagesPoint());
  case TypeTypeProp::tvTDateTime: return FloatToStr(AValeur.VTDateTime.Valeur(), ReglagesPoint());
  case TypeTypeProp::tvBoolean: return AValeur.VBoolean ? u"-1"_s : u"0"_s;
  case TypeTypeProp::tvString: TXMLUtils::AffecterTexte(ANoeud, AValeur.EnString()); break;
  case TypeTypeProp::tvSet:
    TXMLUtils::AffecterTexte(ANoeud, OctetsVersHexa(AValeur.VSet.data(), AValeur.VSet.size(), true));
    break;
  case TypeTypeProp::tvBlob: TXMLUtils::AffecterTexte(ANoeud, TableauOctetsVersHexa(AValeur.VBlob, true)); break;
  case TypeTypeProp::tvProprietes: TSauvegardeurXML(ANoeud).Ecrire(*AValeur.VProprietes); break;
  }
  return {};
}

}  // namespace

Integer TSauvegardeurXML::Lire(TProprietes& AProps) {
  AProps.Vider();
  for (const IDOMNode& Fils : FNode.childNodes()) {
    const String Nom = Fils.localName();
    TypeTypeProp Type;
    if (!TypeDepuisNom(Nom, Type)) throw EExceptionSauvegardeurXML(SauvegardeurXML_RS_TagInconnu_S, {Nom});
    AProps.Ajouter(TXMLUtils::ValeurAttribut(Fils, u"nom"_s), LireValeur(Type, Fils));
  }
  return 0;
}

void TSauvegardeurXML::Ecrire(const TProprietes& AProps) {
  for (Integer I = 0; I < AProps.NbProprietes(); ++I) {
    String Nom;
    TypeValeurProp Valeur;
    AProps.GetPropNumero(I, Nom, Valeur);
    // The element has to exist before EcrireValeur runs, since texts, sets, blobs and nested
    // stores are written straight into it.
    const IDOMNode Element =
        TXMLUtils::AjouterNoeudFils(FNode, String::fromUtf16(NomsTypes[std::size_t(Valeur.TypeProp)]));
    const String Val = EcrireValeur(Valeur, Element);
    TXMLUtils::AffecterAttribut(Element, u"nom"_s, Nom);
    // An empty text means that the value already went into the element's content.
    if (!Val.isEmpty()) TXMLUtils::AffecterAttribut(Element, u"val"_s, Val);
  }
}

void TSauvegardeurXML::EcrireXML(const TProprietes& AProps, const IDOMNode& ANode) {
  TSauvegardeurXML(ANode).Ecrire(AProps);
}

Integer TSauvegardeurXML::LireXML(TProprietes& AProps, const IDOMNode& ANode) {
  return TSauvegardeurXML(ANode).Lire(AProps);
}
