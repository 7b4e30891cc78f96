/*
 * Holds the rules that the service backends share: how a stop reason travels as an exit status,
 * which texts and accounts a definition may carry, and how a definition is completed before it is
 * created. ExecuterGestionServiceWindows applies a request to whichever backend it is given, and
 * lets the backend's exceptions pass.
 */
#include "serveurs/servicesnt/GestionServicesNT.h"

namespace {

bool ContientControle(const String& ATexte) {
  return std::any_of(ATexte.begin(), ATexte.end(), [](QChar C) { return C.category() == QChar::Other_Control; });
}

}  // namespace

// RA_TropInstancesLancees has the value 2, so it gives 100 + 2 - 1 = 101.
int StatutSortieRaisonArret(TypeRaisonArretServiceNT ARaison) {
  return ARaison == TypeRaisonArretServiceNT::RA_NonSpecifiee
             ? 0
             : StatutSortieRaisonArretMin + static_cast<int>(ARaison) - 1;
}

// The reverse way: 101 gives reason 2, hence 1001 from the table. Status 0 gives -99 and 143 gives
// 44, both out of range, so they come back as they are. The table must stay in the order of the
// enum.
Cardinal CodeSortieSpecifique(int AStatutSortie) {
  const int Raison = AStatutSortie - StatutSortieRaisonArretMin + 1;
  if (Raison >= 1 && Raison <= static_cast<int>(TypeRaisonArretServiceNT::RA_ServeurMemeContexteExecution))
    return CodesSortieRaisonArret[Raison];
  return static_cast<Cardinal>(AStatutSortie);
}

void VerifierDefinitionServiceNT(const TypeDefinitionServiceNT& ADefinition) {
  QStringList Textes{ADefinition.Nom, ADefinition.Titre, ADefinition.Description, ADefinition.CheminExecutable,
                     ADefinition.Compte};
  Textes << ADefinition.Arguments << ADefinition.Dependances;
  // Arguments and dependencies are checked one by one like the other texts, and the first bad one
  // is named in the error. A line break in a title would otherwise begin a new line in a unit
  // file.
  for (const String& Texte : Textes)
    if (ContientControle(Texte)) throw EGestionServicesNT(GestionServicesNT_RS_Texte_SS, {ADefinition.Nom, Texte});
  if (ADefinition.Compte == u"root"_s || ADefinition.Compte == u"0"_s)
    throw EGestionServicesNT(GestionServicesNT_RS_CompteRoot_S, {ADefinition.Nom});
}

TypeDefinitionServiceNT DefinitionServiceInstalle(const TypeDefinitionServiceNT& ADefinition, bool AAjouterPrefixe) {
  // Works on a copy. Call it once per creation: a second pass would add the prefix and the switch
  // again.
  TypeDefinitionServiceNT Resultat = ADefinition;
  if (AAjouterPrefixe) Resultat.Titre = String::fromUtf16(PrefixeTitreServicesNorvik) + Resultat.Titre;
  Resultat.Arguments << u"-svc"_s;
  return Resultat;
}

void ExecuterGestionServiceWindows(IGestionServicesNT& AGestion, const TypeParamGestionServiceWindows& AParametres) {
  using enum TypeGenreActionServiceWindows;
  const String& Nom = AParametres.Definition.Nom;
  switch (AParametres.Action) {
  case GASW_Creation:
  case GASW_CreationDemarrage: {
    if (AParametres.Definition.CheminExecutable.isEmpty())
      throw EGestionServicesNT(GestionServicesNT_RS_CheminExecutable);
    AGestion.Creer(DefinitionServiceInstalle(AParametres.Definition, true));
    // Reached only when Creer did not raise, so a service that could not be created is not
    // started.
    if (AParametres.Action == GASW_CreationDemarrage) AGestion.Demarrer(Nom);
    break;
  }
  case GASW_Demarrage: AGestion.Demarrer(Nom); break;
  case GASW_Arret: AGestion.Arreter(Nom); break;
  case GASW_Suppression: AGestion.Supprimer(Nom); break;
  case GASW_Aucune:
  case GASW_SuppressionServicesWindowsNorvik: break;
  }
}
