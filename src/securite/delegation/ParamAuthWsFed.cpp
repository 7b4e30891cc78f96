/*
 * Writes a TypeParamAuthWsFed record as child elements of a node and reads one back. Attribute
 * claims are keyed by the enumerator's ordinal and group filters by a name from a table parallel
 * to the profiles, so the order of the attribute enumeration is part of the stored form. Fields
 * are assigned one after another while reading, so an error raised midway leaves the earlier ones
 * changed.
 */
#include "securite/delegation/ParamAuthWsFed.h"

#include "objets/xml/XMLUtils.h"
#include "plateforme/Nombres.h"

#include <iterator>

namespace {

constexpr int CNombreAttributs = static_cast<int>(TypeNamespacesAttributs::Nombre);
constexpr int CNombreProfils = static_cast<int>(std::size(CNomsFiltresProfils));

// An unchecked cast: callers keep AIndice within the attributes, by their loop bounds or by the
// range test in LireXML.
TypeAttributUtilisateurWsFed Attribut(int AIndice) { return static_cast<TypeAttributUtilisateurWsFed>(AIndice); }
TypeProfilUtilisateur Profil(int AIndice) { return static_cast<TypeProfilUtilisateur>(AIndice); }

}  // namespace

void TypeParamAuthWsFed::EcrireXML(const IDOMNode& ANoeud) const {
  TXMLUtils::AjouterNoeudInt(ANoeud, u"Version"_s, 1);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"URLMetadataServeur"_s, URLMetadataServeur);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"RechercheParIdentite"_s, RechercheParIdentite);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"LoginDirect"_s, LoginDirect);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"AccesInvite"_s, AccesInviteSansWsFed);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"LoginDirectToutLeTemps"_s, DirectToutLeTemps);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"LoginDirectPasDeReponse"_s, DirectPasDeReponse);
  const IDOMNode Correspondances = TXMLUtils::AjouterNoeudFils(ANoeud, u"Correspondances"_s);
  for (int I = 0; I < CNombreAttributs; ++I) {
    if (NamespacesAttributs[Attribut(I)].isEmpty()) continue;
    const IDOMNode Noeud =
        TXMLUtils::AjouterNoeudTexte(Correspondances, u"Attribut"_s, NamespacesAttributs[Attribut(I)]);
    // The ordinal is the key: auwfNom is written as Type="1", and inserting an enumerator before
    // it would shift the meaning of stored documents.
    TXMLUtils::AffecterAttribut(Noeud, u"Type"_s, String::number(I));
  }
  for (int I = 0; I < CNombreProfils; ++I)
    if (!FiltresGroupes[Profil(I)].Valeurs.isEmpty())
      EcrireFiltreValeurs(ANoeud, QString::fromUtf16(CNomsFiltresProfils[I]), FiltresGroupes[Profil(I)].Valeurs);
}

void TypeParamAuthWsFed::LireXML(const IDOMNode& ANoeud) {
  URLMetadataServeur = TXMLUtils::ValeurTexte(ANoeud, u"URLMetadataServeur"_s, String());
  FEmpreinteSHA1Chiffrement = TXMLUtils::ValeurTexte(ANoeud, u"EmpreinteSHA1"_s, String());
  RechercheParIdentite = TXMLUtils::ValeurBool(ANoeud, u"RechercheParIdentite"_s, false);
  LoginDirect = TXMLUtils::ValeurBool(ANoeud, u"LoginDirect"_s, false);
  AccesInviteSansWsFed = TXMLUtils::ValeurBool(ANoeud, u"AccesInvite"_s, false);
  DirectToutLeTemps = TXMLUtils::ValeurBool(ANoeud, u"LoginDirectToutLeTemps"_s, false);
  DirectPasDeReponse = TXMLUtils::ValeurBool(ANoeud, u"LoginDirectPasDeReponse"_s, false);
  FEntityId = TXMLUtils::ValeurTexte(ANoeud, u"EntityId"_s, String());
  for (const IDOMNode& Noeud : TXMLUtils::SelectionnerNoeuds(ANoeud, u"Correspondances/Attribut"_s)) {
    const Integer Type = StrToInt(TXMLUtils::ValeurAttribut(Noeud, u"Type"_s));
    // A type of another version has no attribute here.
    if (Type < 0 || Type >= CNombreAttributs) continue;
    // Attributes with no element keep the value they had before the call, and of two elements with
    // the same type the last one wins.
    NamespacesAttributs[Attribut(Type)] = TXMLUtils::ValeurTexte(Noeud, String(), String());
  }
  for (int I = 0; I < CNombreProfils; ++I)
    FiltresGroupes[Profil(I)].Valeurs = LireFiltreValeurs(ANoeud, QString::fromUtf16(CNomsFiltresProfils[I]));
  if (TXMLUtils::ExisteNoeud(ANoeud, u"UrlLogin"_s)) UrlLogin = TXMLUtils::ValeurTexte(ANoeud, u"UrlLogin"_s, String());
  const IDOMNodeList NoeudsClaims = TXMLUtils::SelectionnerNoeuds(ANoeud, u"Claim"_s);
  if (NoeudsClaims.isEmpty()) return;
  // Cleared so that the claims read replace the old list instead of being appended to it.
  Claims.clear();
  for (const IDOMNode& Noeud : NoeudsClaims)
    Claims << TypeClaim{TXMLUtils::ValeurTexte(Noeud, u"Uri"_s, String()),
                        TXMLUtils::ValeurTexte(Noeud, u"Description"_s, String())};
}
