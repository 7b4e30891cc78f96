/*
 * Converts filter values from a separated text to a list, and between a list and XML elements.
 */
#include "securite/delegation/UtilitaireAuthentification.h"

#include "objets/xml/XMLUtils.h"

TypeFiltreValeursAttribut LireValeursFiltre(const String& ATexte) {
  TypeFiltreValeursAttribut Filtre;
  for (const String& Partie : ATexte.split(u';')) {
    const String Valeur = Partie.trimmed();
    // Drops blanks and repeats: "b; a;;b" ends as a, b after the sort.
    if (!Valeur.isEmpty() && !Filtre.Valeurs.contains(Valeur)) Filtre.Valeurs << Valeur;
  }
  Filtre.Valeurs.sort();
  return Filtre;
}

void EcrireFiltreValeurs(const IDOMNode& ANoeud, const String& ANom, const QStringList& AValeurs) {
  // Created even for an empty list, which then reads back as empty.
  const IDOMNode Filtre = TXMLUtils::AjouterNoeudFils(ANoeud, ANom);
  for (const String& Valeur : AValeurs)
    TXMLUtils::AjouterNoeudTexte(Filtre, u"Valeur"_s, Valeur);
}

QStringList LireFiltreValeurs(const IDOMNode& ANoeud, const String& ANom) {
  QStringList Valeurs;
  // A "Valeur" without text selects no node and so adds nothing.
  for (const IDOMNode& Texte : TXMLUtils::SelectionnerNoeuds(ANoeud, ANom + u"/Valeur/text()"_s))
    Valeurs << Texte.nodeValue();
  return Valeurs;
}
