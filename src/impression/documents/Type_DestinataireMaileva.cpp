/*
 * Writes one recipient's postal fields and sending options as child elements of the node it is
 * given, in a fixed order: the texts, the switches, then the postage and the rest.
 */
#include "impression/documents/Type_DestinataireMaileva.h"

#include "objets/xml/XMLUtils.h"

void TypeDestinataireMaileva::SaveToXMLNode(const IDOMNode& ANoeudPere) const {
  // Naming std::pair on the first entry fixes the list's element type, and the plain braces after
  // it convert to that type. An element name can differ from its member's, as CP for CodePostal,
  // so renaming a member must leave the string alone.
  for (const auto& [Nom, Valeur] : {std::pair{u"Civ"_s, Civ},
                                    {u"Nom"_s, Nom},
                                    {u"Prenom"_s, Prenom},
                                    {u"Civ2"_s, Civ2},
                                    {u"Nom2"_s, Nom2},
                                    {u"Prenom2"_s, Prenom2},
                                    {u"NomEntite"_s, NomEntite},
                                    {u"AdrLigne1"_s, AdresseLigne1},
                                    {u"AdrLigne2"_s, AdresseLigne2},
                                    {u"AdrLigne3"_s, AdresseLigne3},
                                    {u"AdrLigne4"_s, AdresseLigne4},
                                    {u"CP"_s, CodePostal},
                                    {u"Ville"_s, Ville}})
    TXMLUtils::AjouterNoeudTexte(ANoeudPere, Nom, Valeur);
  if (!Pays.isEmpty()) TXMLUtils::AjouterNoeudTexte(ANoeudPere, u"Pays"_s, Pays);
  for (const auto& [Nom, Valeur] : {std::pair{u"Coul"_s, EnCouleur},
                                    {u"Reduc"_s, AvecReduction},
                                    {u"FPaysage"_s, FormatPaysage},
                                    {u"RV"_s, RectoVerso},
                                    {u"PND"_s, PND}})
    TXMLUtils::AjouterNoeudBool(ANoeudPere, Nom, Valeur);
  // The postage goes out as the number that GetOrdinalAffranchissement gives, not as the name of
  // its enumerator.
  TXMLUtils::AjouterNoeudInt(ANoeudPere, u"Affranchissement"_s, GetOrdinalAffranchissement(Affranchissement));
  TXMLUtils::AjouterNoeudBool(ANoeudPere, u"AjusterAffranchissement"_s, AjusterAffranchissement);
  TXMLUtils::AjouterNoeudBool(ANoeudPere, u"AjoutPageGarde"_s, AjoutPageDeGarde);
  TXMLUtils::AjouterNoeudCard(ANoeudPere, u"NPages"_s, NombrePages);
  TXMLUtils::AjouterNoeudTexte(ANoeudPere, u"Email"_s, Email);
  TXMLUtils::AjouterNoeudBool(ANoeudPere, u"Destinataire2AAfficherEnPremier"_s, Destinataire2AAfficherEnPremier);
}
