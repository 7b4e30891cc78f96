/*
 * Builds an HTML report that compares, cell by cell, the hints given by the SurAccederHint handler
 * with those the list finds when that handler is detached. Each visible column gets its own tally,
 * which is turned into a suggestion and one table row. The heading is chosen at the end, from
 * whether any column showed a difference.
 */
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "html/ZvHTMLUtils.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "plateforme/ALaSortie.h"

namespace {

// The report stops a column after this many differences, duplicates or automatic tests.
constexpr Integer LimiteRapport = 200;

// Tally of one column. Exemple keeps the first difference met, and TestsAuto counts the automatic
// hints tried where the handler returned nothing.
struct TBilanColonne {
  Integer Differences = 0;
  Integer Doublons = 0;
  Integer TestsAuto = 0;
  bool HintAutoFonctionne = false;
  bool LargeurSup = false;
  String Exemple;
};

// Takes the tally by reference because it replaces Exemple when the handler never returned a text.
// The tests run from the emptiest case to the fullest, each relying on the ones before.
String Verdict(TBilanColonne& ABilan) {
  if (ABilan.Differences == 0 && ABilan.Doublons == 0) {
    ABilan.Exemple = u"SurAccederHint ne renvoie rien"_s;
    return ABilan.HintAutoFonctionne ? u"Le hint auto fonctionne"_s
                                     : Format(u"Stoppé à %d test auto, pas de données !"_s, {ABilan.TestsAuto});
  }
  if (ABilan.Differences == 0) return u"DOUBLONS (100%) => SurAccederHint inutile ?"_s;
  // Below the limit, the rows ran out or another counter stopped the column first, so the message
  // gives no count of differences.
  if (ABilan.Differences < LimiteRapport)
    return ABilan.Doublons == 0 ? u"Aucun doublon => SurAccederHint spécifique ?"_s
                                : u"Différence et doublons trouvés => SurAccederHint spécifique ou erreur ? ?"_s;
  if (ABilan.Doublons == 0)
    return Format(u"Stoppé à %d différences trouvées => SurAccederHint spécifique (à conserver) ?"_s,
                  {ABilan.Differences});
  return Format(u"Stoppé à %d différences trouvées, et %d doublons => SurAccederHint spécifique ou erreur ?"_s,
                {ABilan.Differences, ABilan.Doublons});
}

}  // namespace

String TZvCustomSkinListe::GetHintAutomatique(const TListCoord& ACell) {
  // The handler is taken out during the call, so GetHintCellule cannot use it, and is put back on
  // every exit. An Exception counts as an empty hint, which lets the report go on.
  const TSurAccederHintEvent Gestionnaire = std::exchange(SurAccederHint, nullptr);
  const TALaSortie Rattacher([this, &Gestionnaire] { SurAccederHint = Gestionnaire; });
  String Hint;
  try {
    GetHintCellule(ACell, Hint);
  } catch (const Exception&) {
    Hint.clear();
  }
  return Hint;
}

String TZvCustomSkinListe::RapportSurAccederHint() {
  if (!SurAccederHint) return String();
  const String Fonctionne = CodePelmFontVersHtml(59713, clGreen, String(), 0, String());
  const String NeFonctionnePas = CodePelmFontVersHtml(61553, clRed, String(), 0, String());
  DebuterOperationLongue();
  const TALaSortie Masquer([this] { MasquerSablier(); });
  const Integer Fixes = FListe->FixedRows();
  String Lignes;
  bool AvecDifference = false;
  // A local list keeps the indexes stable while the handler runs.
  const QList<TAbstractInfoColonneBase*> Colonnes = FListe->ColonnesVisibles();
  for (qsizetype I = 0; I < Colonnes.size(); ++I) {
    AfficherSablier(0, FListe->ColCount(), double(I));
    const String Nom = Colonnes[I]->Nom;
    TBilanColonne Bilan;
    for (Integer Row = Fixes; Row < FListe->RowCount(); ++Row) {
      // Each counter has its own limit, so 199 differences and 199 duplicates do not stop a column
      // yet.
      if (Bilan.Differences >= LimiteRapport || Bilan.Doublons >= LimiteRapport || Bilan.TestsAuto >= LimiteRapport)
        break;
      Integer LargeurSup = 0;
      // The handler counts columns and data rows from 1, while the grid counts from 0 and includes
      // its fixed rows. With one fixed row, the first data cell is (1, 1) here and {0, 1} for
      // GetHintAutomatique.
      const String Texte = SurAccederHint(this, Integer(I) + 1, Row - Fixes + 1, Nom, LargeurSup);
      Bilan.LargeurSup = Bilan.LargeurSup || LargeurSup > 0;
      if (!Texte.isEmpty()) {
        if (GetHintAutomatique({Integer(I), Row}) == Texte) {
          ++Bilan.Doublons;
        } else if (++Bilan.Differences == 1) {
          Bilan.Exemple = Format(u"Row %d, %s\r\n"_s, {Row, Texte});
        }
      } else if (!Bilan.HintAutoFonctionne) {
        ++Bilan.TestsAuto;
        Bilan.HintAutoFonctionne = !GetHintAutomatique({Integer(I), Row}).isEmpty();
      }
    }
    AvecDifference = AvecDifference || Bilan.Differences > 0;
    // Must run before Exemple is read below, since it may change it.
    const String Suggestion = Verdict(Bilan);
    const String Exemple = (Bilan.LargeurSup ? u"<span style=\"color: red;\"><b>LRG SUP !</span> "_s : String()) +
                           EncoderTexteHtml(Bilan.Exemple);
    Lignes += Format(u"<tr><td>%s</td><td>%d</td><td>%d</td><td>%s</td><td>%s</td><td>%s</td></tr>"_s,
                     {EncoderTexteHtml(Nom), Bilan.Doublons, Bilan.Differences, Exemple,
                      Bilan.HintAutoFonctionne ? Fonctionne : NeFonctionnePas, Suggestion});
  }
  // Reached when there is no visible column. A column without data rows still produces its line,
  // with 0 tests.
  if (Lignes.isEmpty()) return u"<div>Erreur données</div>"_s;
  const String Entete =
      AvecDifference ? u"<div>DessinerCellule : conserver seulement les hints non déductibles dans SurAccederHint</div>"
                       u"<div>GetInfosCell : renseigner seulement les hints non déductibles dans "
                       u"TypeInfosCell.HintCell</div>"_s
                     : u"<div>AUCUNE DIFFERENCE TROUVEE - Supprimer SurAccederHint ??"  // three marks, no trigraph
                       u"?</div>"_s;
  return Entete +
         u"<div style=\"color: red;\">Pour être sûr : pré-remplir qq lignes en entier, avec si possible toutes les "
         u"combinaisons métiers pouvant faire varier les hints</div><table border=\"1\"><tr><th>NomColonne</th>"
         u"<th>Doublons</th><th>Différents</th><th>SurAccederHint</th><th>Hint auto</th><th>Suggestion</th></tr>"_s +
         Lignes + u"</table>"_s;
}
