/*
 * Converts between persisted server records and displayed rows, and gives the table its texts and
 * its order. Charger pulls records from the shared list through AffServeurDepuis; ServeurDepuis
 * makes the return trip. Nothing here writes to the persisted list.
 */
#include "console/distants/TableAffServeurADistance.h"

#include "plateforme/Locale.h"

TypeAffServeurADistance AffServeurDepuis(const TypeServeurAdministreADistance& AServeur) {
  // Positional initialisation: the values must follow the declaration order of the struct. The
  // leading 0 is FValeurTri, a placeholder until EcrireReference sets the rank.
  return TypeAffServeurADistance{
      0, AServeur.Nom, AServeur.AdresseServeur, AServeur.PortServeur, AServeur.Description, AServeur.Identifiant};
}

TypeServeurAdministreADistance ServeurDepuis(const TypeAffServeurADistance& AServeur) {
  TypeServeurAdministreADistance Serveur;
  Serveur.Identifiant = AServeur.IdentifiantUnique;
  Serveur.AdresseServeur = AServeur.NomDomaine;
  Serveur.PortServeur = AServeur.Port;
  Serveur.Nom = AServeur.Nom;
  Serveur.Description = AServeur.Description;
  return Serveur;
}

String TitreColonneServeur(Integer AColonne) {
  switch (AColonne) {
  case ColonneServeurNom: return ListeServeursADistance_RS_ColonneNom.Chaine();
  case ColonneServeurNomDomaine: return ListeServeursADistance_RS_ColonneNomDomaine.Chaine();
  case ColonneServeurPort: return ListeServeursADistance_RS_ColonnePort.Chaine();
  case ColonneServeurDescription: return ListeServeursADistance_RS_ColonneDescription.Chaine();
  default: return String();
  }
}

// The text names the member that GetReference and EcrireReference use, so renaming that member
// means changing it here too.
TTableAffServeurADistance::TTableAffServeurADistance(const IRef<IListeServeursAdministresADistance>& AListe)
    : TTableAff(u"FValeurTri"_s), FListe(AListe) {}

void TTableAffServeurADistance::Charger() {
  Vider();
  for (const TypeServeurAdministreADistance& Serveur : FListe->GetServeurs())
    Ajouter(AffServeurDepuis(Serveur));
}

void TTableAffServeurADistance::AjouterOuModifier(const TypeAffServeurADistance& AServeur, Cardinal& ANumero) {
  // ANumero receives the number of a new row, so a second call with the same variable goes to
  // Ecrire and does not add a duplicate.
  if (ANumero == 0)
    ANumero = Ajouter(AServeur);
  else
    Ecrire(ANumero, AServeur);
}

Integer TTableAffServeurADistance::Comparer(const TypeAffServeurADistance& A, const TypeAffServeurADistance& B) {
  // Names that differ only in case compare as equal (0); neither the host nor the port breaks the
  // tie.
  return AnsiCompareText(A.Nom, B.Nom);
}

String TTableAffServeurADistance::GetTexte(Integer AColonne, const TypeAffServeurADistance& AServeur) {
  switch (AColonne) {
  case ColonneServeurNom: return AServeur.Nom;
  case ColonneServeurNomDomaine: return AServeur.NomDomaine;
  case ColonneServeurPort: return String::number(AServeur.Port);
  case ColonneServeurDescription: return AServeur.Description;
  default: return String();
  }
}
